/*
 * Handles a tap on a summon card: it checks the wallet and the squad, takes the diamonds, has the
 * squad set-up place the unit, then closes the menus so that the board can be used again.
 */
#include "game/ui/SummonCardHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "game/level/GameManager.h"
#include "game/level/SoundHooks.h"
#include "game/ui/UiManager.h"

namespace game {

namespace {
const engine::OperationTable& SummonCardHandlerOperations() {
    static const engine::OperationTable table = engine::OperationTable::For<SummonCardHandler>().Add(
        "OnClickCardButton", &SummonCardHandler::OnClickCardButton);
    return table;
}
const engine::OperationTable::Registration kSummonCardHandlerOperations("SummonCardHandler", &SummonCardHandlerOperations);
}  // namespace

const engine::OperationTable* SummonCardHandler::Operations() const { return &SummonCardHandlerOperations(); }

void SummonCardHandler::OnClickCardButton() {
    UiManager* menus = UiManager::instance.Get();
    ENGINE_FAIL_COND_MSG(!menus, "SummonCardHandler: no menus to pay with.");
    if (menus->userDiamonds < diamonds) return;
    // The test is strict against 14, so with 14 children the 15th unit is still sold, and with 15
    // the tap is refused.
    if (player && player->ChildCount() > kMaxSquad) return;
    if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayDialCashRewardSfx();
    menus->userDiamonds -= diamonds;
    menus->UpdateDiamonds();
    if (GameManager* squad = GameManager::instance.Get()) {
        if (dragon) squad->AddNewDragon(level);
        else if (archer) squad->AddNewArcher(level);
    }
    menus->DisableMainMenu();
    if (Panel) Panel->SetActive(false);
    // Opening the summon panel raised this flag; the card closes the panel without going through
    // OnClickBackBtn, so it must clear the flag itself.
    UiManager::staticStopDragging = false;
}

}  // namespace game
