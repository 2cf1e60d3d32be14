/*
 * Runs the level's menus: wallet labels, buy buttons, tutorial, rare units, card tabs, result
 * panels and settings. SetUserCoins fills the fields from the level controller's saved data;
 * button handlers then change them and rewrite the labels concerned. Rewarded advertisements go
 * through RequestRewarded; for a unit the callback only raises a flag, which Update turns into a
 * delayed operation called by name. Dragons and archers share their code through tables of member
 * pointers. The static settings and offer turns survive a scene load, so the next menus object
 * picks them up.
 */
#include "game/ui/UiManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PulseAnimation.h"
#include "engine/ui/Text.h"
#include "game/level/AdsHooks.h"
#include "game/level/AnalyticsHooks.h"
#include "game/level/GameManager.h"
#include "game/level/HapticsHooks.h"
#include "game/level/LevelManager.h"
#include "game/level/SoundHooks.h"
#include "game/ui/ArrowMultiplier.h"
#include "game/ui/CashEffect.h"
#include "game/ui/RateUs.h"
#include "platform/android/AndroidActivity.h"
#include "platform/android/AndroidToast.h"

namespace game {

engine::Ref<UiManager> UiManager::instance;
// These three choices start as on. Toggle writes them and ApplySettingChoices applies them to a
// freshly loaded menu, whose own fields would otherwise forget what the player switched off.
bool UiManager::staticHaptics = true;
bool UiManager::staticSounds = true;
bool UiManager::staticMusic = true;
// The hot offer alternates between the two kinds: dragons have the first turn, and ConsumeHotOffer
// passes it on. CheckUserCoins shows the offer only on the button whose kind has the turn.
bool UiManager::staticDragonOffer = true;
bool UiManager::staticArcherOffer = false;
// True while the card or summon panel covers the board. The openers of those panels raise it; the
// back button and a summon card's purchase lower it, so a new way out of either panel must do so
// too.
bool UiManager::staticStopDragging = false;

namespace {

// The null test lets the handlers switch long lists of scene nodes without checking each
// reference; an unset one is skipped.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// Both the node and the child it returns are tested, so a null at either step changes nothing.
void SetChildActive(const engine::Ref<engine::Node>& node, int index, bool active) {
    if (!node) return;
    if (engine::Node* child = node->GetChild(index)) child->SetActive(active);
}

// The count test keeps an empty node from being asked for child -1.
void SetLastChildActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node && node->ChildCount() > 0) SetChildActive(node, node->ChildCount() - 1, active);
}

// Child 1 of a two-view node (grant buttons, cards) on, child 0 off, or the reverse.
void ShowSecondView(const engine::Ref<engine::Node>& node, bool second) {
    SetChildActive(node, 1, second);
    SetChildActive(node, 0, !second);
}

// Takes the cue as a member pointer so that the test for a missing sound manager is written once;
// without a manager the cue is dropped.
void Sound(void (SoundHooks::*cue)()) {
    if (SoundHooks* sound = SoundHooks::Instance()) (sound->*cue)();
}

void Click() { Sound(&SoundHooks::PlayButtonClickSfx); }

// Without an ads manager the caller simply goes on, because no reward hangs on an interstitial;
// compare RequestRewarded, which then grants nothing.
void Interstitial(const std::string& placement) {
    if (AdsHooks* ads = AdsHooks::Instance()) {
        ads->PlayInterstitialAd(placement);
    } else {
        engine::Log::Info("No ads manager: interstitial \"" + placement + "\" skipped.");
    }
}

// The call runs at once, before Report returns, so the lambdas passed in may capture locals by
// reference. Without an analytics object it does not run at all, so it must hold nothing but
// reporting.
template <class Call>
void Report(Call call) {
    if (AnalyticsHooks* analytics = AnalyticsHooks::Instance()) call(*analytics);
}

// The node draws above overlays: its own sorting canvas at `order`.
void RaiseDrawingOrder(const engine::Ref<engine::Node>& node, int order) {
    if (!node) return;
    auto* canvas = node->GetComponent<engine::Canvas>();
    // A canvas already on the node is reused, so raising the same node twice does not add a second
    // one.
    if (!canvas) canvas = node->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
}

void StartPulse(const engine::Ref<engine::Node>& node) {
    if (!node) return;
    if (auto* pulse = node->GetComponent<engine::PulseAnimation>()) pulse->Play();
}

// The component is destroyed rather than stopped. Once it is gone, StartPulse finds nothing to
// play on this node.
void RemovePulse(const engine::Ref<engine::Node>& node) {
    if (!node) return;
    if (auto* pulse = node->GetComponent<engine::PulseAnimation>()) engine::Engine::Current().Destroy(pulse);
}

// A short message to the player: an Android toast where the device runs an
// activity (elsewhere there is no toast), and a log line everywhere.
void TellPlayer(const std::string& text) {
    engine::Log::Info("Told the player: " + text);
    std::shared_ptr<platform::AndroidActivity> activity = platform::AndroidActivity::Current();
    if (!activity) return;
    // Android wants toasts made on the UI thread. The lambda holds copies of the text and of the
    // activity's shared pointer, because it may run after this function has returned.
    activity->RunOnUiThread([activity, text] {
        platform::AndroidToast::MakeText(*activity, text, platform::AndroidToast::kLengthShort).Show();
    });
}

// Without a squad set-up the cash counts as 0, so the result panels still get a number to show.
std::int32_t LevelCash() { return GameManager::instance ? GameManager::instance->levelCash : 0; }

// An unset reference becomes a JSON null rather than a missing key, so the snapshot has the same
// keys whatever the scene provides.
nlohmann::ordered_json NameOf(const engine::Node* node) {
    return node ? nlohmann::ordered_json(node->Name()) : nlohmann::ordered_json(nullptr);
}
template <class T>
nlohmann::ordered_json NameOf(const engine::Ref<T>& ref) {
    // Chosen at compile time: a node is named directly, while a component is named after the node
    // that carries it.
    if constexpr (std::is_same_v<T, engine::Node>) {
        return NameOf(ref.Get());
    } else {
        return NameOf(ref ? ref->NodePtr() : nullptr);
    }
}
// Null entries stay in the array as null, so positions match the indices of the vector.
nlohmann::ordered_json NamesOf(const std::vector<engine::Ref<engine::Node>>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& n : list) out.push_back(NameOf(n));
    return out;
}

}  // namespace

namespace {
const engine::OperationTable& UiManagerOperations() {
    // The strings are keys, odd spellings such as "DraganOfferActivted" included. Update and
    // StartCoinAnimation pass some of them to Invoke, so renaming an entry means changing those
    // strings as well; the compiler does not notice a mismatch.
    static const engine::OperationTable table =
        engine::OperationTable::For<UiManager>()
            .Add("OnDataLoaded", &UiManager::OnDataLoaded)
            .Add("SetUserCoins", &UiManager::SetUserCoins)
            .Add("ShowRarePanel", &UiManager::ShowRarePanel)
            .Add("UpdateDiamonds", &UiManager::UpdateDiamonds)
            .Add("FightingCoinsUpdate", &UiManager::FightingCoinsUpdate)
            .Add("DisableMainMenu", &UiManager::DisableMainMenu)
            .Add("EnableMainMenu", &UiManager::EnableMainMenu)
            .Add("OnClickBattleBtn", &UiManager::OnClickBattleBtn)
            .Add("SetFightTutorial", &UiManager::SetFightTutorial)
            .Add("ONClickSettingsButton", &UiManager::ONClickSettingsButton)
            .Add("ONClickmyCardButton", &UiManager::ONClickmyCardButton)
            .Add("ONClickSummonButton", &UiManager::ONClickSummonButton)
            .Add("ONClickAdGemsButton", &UiManager::ONClickAdGemsButton)
            .Add("OnClickBackBtn", &UiManager::OnClickBackBtn)
            .Add("Diamonds", &UiManager::Diamonds)
            .Add("OnClickAddDragon", &UiManager::OnClickAddDragon)
            .Add("OnClickAddArcher", &UiManager::OnClickAddArcher)
            .Add("CheckUserCoins", &UiManager::CheckUserCoins)
            .Add("SimpleAddDragon", &UiManager::SimpleAddDragon)
            .Add("AddSimpleArcher", &UiManager::AddSimpleArcher)
            .Add("DraganOfferActivted", &UiManager::DraganOfferActivted)
            .Add("AddOfferArcher", &UiManager::AddOfferArcher)
            .Add("OpenRarePanel", &UiManager::OpenRarePanel)
            .Add("OpenRareButtons", &UiManager::OpenRareButtons)
            .Add("OpenRareArcherPanel", &UiManager::OpenRareArcherPanel)
            .Add("OpenRareDragonPanel", &UiManager::OpenRareDragonPanel)
            .Add("OnClickRareArcherPanelButton", &UiManager::OnClickRareArcherPanelButton)
            .Add("OnCLickRareDragonPanelButton", &UiManager::OnCLickRareDragonPanelButton)
            .Add("OnClickRareArcher", &UiManager::OnClickRareArcher)
            .Add("OnClickRareDragon", &UiManager::OnClickRareDragon)
            .Add("SpawnRareArcher", &UiManager::SpawnRareArcher)
            .Add("SpawnRareDragon", &UiManager::SpawnRareDragon)
            .Add("SetCardPanel", &UiManager::SetCardPanel)
            .Add("SetSummonPanel", &UiManager::SetSummonPanel)
            .Add("OnClickMyCardArcherButton", &UiManager::OnClickMyCardArcherButton)
            .Add("OnClickMyCardDragonButton", &UiManager::OnClickMyCardDragonButton)
            .Add("OnClickSummonArcherButton", &UiManager::OnClickSummonArcherButton)
            .Add("OnClickSummonDragonButton", &UiManager::OnClickSummonDragonButton)
            .Add("NewWarriorUnlocked", &UiManager::NewWarriorUnlocked)
            .Add("ONClickNewWarriorPanelContinue", &UiManager::ONClickNewWarriorPanelContinue)
            .Add("Win", &UiManager::Win)
            .Add("Failed", &UiManager::Failed)
            .Add("UpdateAdCashValue", &UiManager::UpdateAdCashValue)
            .Add("OnClickRewardedClaim", &UiManager::OnClickRewardedClaim)
            .Add("ReloadScene", &UiManager::ReloadScene)
            .Add("AddRewardedCoins", &UiManager::AddRewardedCoins)
            .Add("AddRewardedDiamonds", &UiManager::AddRewardedDiamonds)
            .Add("StartCoinAnimation", &UiManager::StartCoinAnimation)
            .Add("disableCoinAnimation", &UiManager::disableCoinAnimation)
            .Add("OnCLickSettingSoundBtn", &UiManager::OnCLickSettingSoundBtn)
            .Add("OnCLickSettingMusicBtn", &UiManager::OnCLickSettingMusicBtn)
            .Add("OnCLickSettingHapticBtn", &UiManager::OnCLickSettingHapticBtn)
            .Add("OpenRateUs", &UiManager::OpenRateUs);
    return table;
}
// The registration gets the function, not the table. The table is a function-local static built on
// first use, so it does not matter whether the registration or Operations asks for it first.
const engine::OperationTable::Registration kUiManagerOperations("UiManager", &UiManagerOperations);
}  // namespace

const engine::OperationTable* UiManager::Operations() const { return &UiManagerOperations(); }

// Publishes this object as instance and registers it with MenuHooks. After a scene load the new
// menus replace the old ones in instance; OnDestroy takes back the registration, so the two
// MenuHooks calls must stay paired.
void UiManager::Awake() {
    instance = engine::Ref<UiManager>(this);
    MenuHooks::Register(this, this);
}

void UiManager::OnDestroy() { MenuHooks::Unregister(this); }

// ---------------------------------------------------------------- number format

namespace {
// `tenths` (a positive count of tenths) rounded to a whole count, halves away
// from zero, written as "W.T" and the suffix. The amount is divided in double
// precision, where a whole amount's half (1250 / 100 = 12.5) is exact; the
// single-precision quotient 1.25 would print as "1.2" under printf's
// round-half-even.
std::string ShortTenths(double tenths, const char* suffix) {
    // Rounding comes before the split so that a carry reaches the whole part: 12.5 rounds to 13,
    // digit 3, rest 1, text "1.3K"; 19.96 rounds to 20, digit 0, rest 2, text "2.0K".
    const double rounded = std::round(tenths);
    const double digit = std::fmod(rounded, 10.0);
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f.%.0f%s", (rounded - digit) / 10.0, digit, suffix);
    return buf;
}
}  // namespace

std::string UiManager::ShortNumber(float amount) {
    const double value = static_cast<double>(amount);
    // The lower bound is open: 1000 prints in full, while 1001 gives 10.01 tenths and prints as
    // "1.0K". Above a million the tenths are of a million, so 2500000 gives 25 and prints as
    // "2.5M".
    if (amount > 1000.0f && amount < 999999.0f) return ShortTenths(value / 100.0, "K");
    if (amount > 1000000.0f) return ShortTenths(value / 100000.0, "M");
    // The largest float has 39 digits before the point, so the buffer holds whatever a float
    // amount can print.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", std::round(value));
    return buf;
}

// A null label is skipped, so callers pass the scene's text references without testing them.
void UiManager::FormatCoins(engine::Text* text, float amount) {
    if (text) text->text = ShortNumber(amount);
}

// ---------------------------------------------------------------- wallet and main menu

void UiManager::UpdateDiamonds() {
    if (diamonds) diamonds->text = std::to_string(userDiamonds);
}

void UiManager::FightingCoinsUpdate() { FormatCoins(FightCoins, static_cast<float>(userCoins)); }

// The addition saturates, so a huge reward cannot wrap the wallet to a negative balance. Only the
// fighting panel's label is rewritten; the other wallet labels are refreshed by the panels that
// own them.
void UiManager::AddFightingCoins(std::int64_t coins) {
    userCoins = engine::SaturatingAdd<std::int64_t>(userCoins, coins);
    FightingCoinsUpdate();
}

void UiManager::DisableMainMenu() { SetActive(mainMenu, false); }

void UiManager::EnableMainMenu() { SetActive(mainMenu, true); }

void UiManager::SetUserCoins() {
    // The choices come first, so that a level started with sounds off is
    // silent from its very first cue.
    ApplySettingChoices();
    Sound(&SoundHooks::LevelLoadSfx);
    // The third battle since the last consumed offer opens the hot offers, because ConsumeHotOffer
    // sets the count back to 0. Both kinds are opened here; the turn flags decide which one shows.
    if (LevelManager::battleCount > 2) {
        dragonLimitedOffer = true;
        archerLimitedOffer = true;
    }
    LevelManager* levelManager = LevelManager::instance.Get();
    // Everything below reads the level controller, so without it the wallet, the prices and the
    // labels keep their earlier values. The settings and the offers above are applied either way.
    ENGINE_FAIL_COND_MSG(!levelManager, "UiManager::SetUserCoins: no level controller.");
    userCoins = levelManager->savedData.userCoins;
    userDiamonds = levelManager->savedData.userDiamonds;
    // Prices start from the level's own data at each load; the growth that Buy applies lasts only
    // as long as this menus object.
    dragonAmount = levelManager->level.initialDragonSpawnAmount;
    archerAmount = levelManager->level.initialArcherSpawnAmount;
    FormatCoins(adDragonBtnCoins, static_cast<float>(dragonAmount));
    FormatCoins(adArcherBtnCoins, static_cast<float>(archerAmount));
    FormatCoins(mainMenuCoins, static_cast<float>(userCoins));
    FormatCoins(summonPanelCoins, static_cast<float>(userCoins));
    FormatCoins(myCardPanelCoins, static_cast<float>(userCoins));
    FormatCoins(summonPanelDiamonds, static_cast<float>(userDiamonds));
    FormatCoins(myCardPanelDiamonds, static_cast<float>(userDiamonds));
    UpdateDiamonds();
    // Must follow the wallet and the prices, which it compares to decide whether a button sells
    // for coins or asks for an advertisement. It also reads the limited-offer flags set above.
    CheckUserCoins();

    // Rare units.
    const SaveObj& saved = levelManager->savedData;
    const std::int32_t loaded = levelManager->loadLevel;
    // Below the unlock level the rare buttons stay as the scene has them and no free panel opens.
    // At the unlock level itself they are shown.
    if (loaded < saved.rareUnlockLevel) return;
    SetActive(rareArcherBtn, true);
    SetActive(rareDragonBtn, true);
    // On level 11 the panel of the free archer opens by itself. The flag set here makes GrantRare
    // place the unit without an advertisement, and the second view of the grant button tells the
    // player so.
    if (saved.rareArcherFreeOnce && loaded == 11) {
        SetLastChildActive(rareArcherBtn, true);
        if (rareArcherPanel && rareArcherPanel->ChildCount() > 0) {
            const engine::Ref<engine::Node> first(rareArcherPanel->GetChild(0));
            SetChildActive(first, rareArcherPanel->ChildCount() - 1, true);
        }
        freeRareArcherActived = true;
        SetActive(rareDragonBtn, false);
        SetActive(rareArcherBtn, false);
        ShowSecondView(getArcherRewardBtn, true);
        SetActive(rareArcherPanel, true);
        OpenRarePanel();
    }
    // Level 12 does for the dragon what level 11 does for the archer. The two blocks test
    // different levels, so one load opens at most one free panel.
    if (saved.rareDragonFreeOnce && loaded == 12) {
        freeRareDragonActivated = true;
        if (rareDragonPanel && rareDragonPanel->ChildCount() > 0) {
            const engine::Ref<engine::Node> first(rareDragonPanel->GetChild(0));
            SetChildActive(first, rareDragonPanel->ChildCount() - 1, false);
        }
        SetLastChildActive(rareDragonBtn, true);
        ShowSecondView(getDragonRewardBtn, true);
        SetLastChildActive(rareArcherBtn, false);
        SetActive(rareDragonBtn, false);
        SetActive(rareArcherBtn, false);
        SetActive(rareDragonPanel, true);
        OpenRarePanel();
    }
}

void UiManager::OnDataLoaded() {
    // Without a level controller the level counts as 0, which takes the branch without a tutorial.
    const std::int32_t loaded = LevelManager::instance ? LevelManager::instance->loadLevel : 0;
    if (level) level->text = "LEVEL " + std::to_string(loaded);
    if (loaded == 1) {
        tutorial = true;
        SetActive(blackScreen, true);
        // The black screen covers the menu, and the raised order keeps the step's target above it.
        // TutorialDragonStep later raises the archer button in the same way.
        RaiseDrawingOrder(AdDragonBtn, kTutorialDrawingOrder);
        StartPulse(AdDragonBtn);
        // Hides what the first step does not use. TutorialDragonStep brings back the archer button
        // and SetFightTutorial the fight button.
        for (const auto* hidden : {&adArcherBtn, &fightBtn, &myCardBtn, &SummonBtn, &settingBtn, &coin, &diamond}) {
            SetActive(*hidden, false);
        }
        SetActive(DragonHand, true);
        SetActive(ArcherHand, false);
    } else {
        // Outside the tutorial the buy buttons must not draw attention, so their pulses are taken
        // away for this scene.
        RemovePulse(AdDragonBtn);
        RemovePulse(adArcherBtn);
    }
    // SetUserCoins applies the choices too. Applying them twice gives the same result, so the two
    // methods may be called in either order.
    ApplySettingChoices();
}

void UiManager::ApplySettingChoices() {
    // Only a choice that is off needs work here: a choice that is on leaves the field and its
    // settings row as they started.
    if (!staticHaptics) {
        gameHaptics = false;
        SetRow(hapticsSetting, false);
    }
    if (!staticMusic) {
        gameMusic = false;
        SetRow(musicSetting, false);
    }
    if (!staticSounds) {
        gameSounds = false;
        SetRow(soundSetting, false);
    }
}

void UiManager::OnClickBattleBtn() {
    // Ends the tutorial's hold: from this tap on TutorialHoldsTap lets the other buttons through,
    // even though tutorial itself stays true.
    tutorialFought = true;
    if (LevelManager* levelManager = LevelManager::instance.Get()) {
        levelManager->Battle();
    } else {
        engine::Log::Error("UiManager: no level controller to start the battle.");
    }
    SetActive(mainMenu, false);
    // The label is written before the panel opens, so the fight starts with the balance left after
    // the last purchase.
    FormatCoins(FightCoins, static_cast<float>(userCoins));
    Click();
    SetActive(fightingPanel, true);
}

bool UiManager::TutorialHoldsTap(const std::string& button) const {
    // While the first level's tutorial runs (until its FIGHT), a tap on any
    // main-menu button but the step's own target opens nothing: the targets
    // (the buy buttons, then the fight button) do not ask, the others do.
    if (!tutorial || tutorialFought) return false;
    engine::Log::Info("Tutorial: the tap on " + button + " waits until the tutorial is over.");
    return true;
}

// The drag hand has to go for the coach to move on, since StepLine tests tutorialHand before
// fightBtn and would otherwise keep asking for the drag.
void UiManager::SetFightTutorial() {
    SetActive(tutorialHand, false);
    SetActive(fightBtn, true);
}

void UiManager::ONClickSettingsButton() {
    if (TutorialHoldsTap("settingBtn")) return;
    Click();
    SetActive(settingsPanel, true);
}

void UiManager::ONClickmyCardButton() {
    if (TutorialHoldsTap("myCardBtn")) return;
    SetCardPanel();
    // The panel's wallet was last written at the level's start or a tab
    // change; a battle or a purchase since must not show an old balance.
    RefreshCardPanelWallet();
    Click();
    SetActive(myCardPanel, true);
    staticStopDragging = true;
    Interstitial("myCardButton");
}

void UiManager::ONClickSummonButton() {
    if (TutorialHoldsTap("SummonBtn")) return;
    // Also writes the summon panel's coins and diamonds, so unlike the card panel this one needs
    // no separate wallet refresh.
    SetSummonPanel();
    Click();
    SetActive(summonPanel, true);
    staticStopDragging = true;
    Interstitial("SummonButton");
}

void UiManager::ONClickAdGemsButton() {
    if (TutorialHoldsTap("adGemsBtn")) return;
    Click();
    SetActive(AdGemsPanel, true);
    Interstitial("AdGemsButton");
}

void UiManager::OnClickBackBtn() {
    // Read before the panels are closed below; afterwards both would report closed and the rare
    // buttons would not come back.
    const bool rarePanelOpen = (rareArcherPanel && rareArcherPanel->ActiveSelf()) ||
                               (rareDragonPanel && rareDragonPanel->ActiveSelf());
    Click();
    SetActive(settingsPanel, false);
    SetActive(summonPanel, false);
    SetActive(myCardPanel, false);
    SetActive(AdGemsPanel, false);
    SetActive(mainMenu, true);
    SetActive(rareArcherPanel, false);
    SetActive(rareDragonPanel, false);
    staticStopDragging = false;
    // Hides the buttons of rare units already granted and shows the models of the others. The
    // buttons of units not yet granted return only when the panel just closed was a rare one.
    OpenRareButtons();
    if (rarePanelOpen) ShowUngrantedRareButtons();
}

void UiManager::Diamonds() {
    userDiamonds = engine::SaturatingAdd<std::int32_t>(userDiamonds, 1000);
    UpdateDiamonds();
}

// Without a touch the answer is false, even when the pointer rests over a widget.
bool UiManager::PointerOverUi() { return engine::Input::TouchCount() > 0 && engine::Input::IsPointerOverUi(); }

// ---------------------------------------------------------------- per-frame step

void UiManager::Update() {
    // Each row ties a reward flag to the operation, the delay and the analytics event that follow
    // from it. The operation names must match entries of the operation table. A new advertised
    // unit needs a flag, a row here and an operation there.
    struct Grant {
        bool UiManager::*flag;
        const char* operation;
        float delay;
        void (AnalyticsHooks::*event)(const std::string&);
        const char* kind;
    };
    static const Grant grants[] = {
        {&UiManager::AddArcherOnAd, "AddSimpleArcher", kUnitGrantDelay, &AnalyticsHooks::RewardedCharacter, "Archer"},
        {&UiManager::AddDragonOnAd, "SimpleAddDragon", kUnitGrantDelay, &AnalyticsHooks::RewardedCharacter, "Dragon"},
        {&UiManager::AddOfferArcherOnAd, "AddOfferArcher", kUnitGrantDelay, &AnalyticsHooks::HotRewardedCharacter, "Archer"},
        {&UiManager::AddOfferDragonOnAd, "DraganOfferActivted", kUnitGrantDelay, &AnalyticsHooks::HotRewardedCharacter, "Dragon"},
        {&UiManager::AddRareArcherOnAd, "SpawnRareArcher", kRareGrantDelay, &AnalyticsHooks::SelectedRareCharacter, "Archer"},
        {&UiManager::AddRareDragonOnAd, "SpawnRareDragon", kRareGrantDelay, &AnalyticsHooks::SelectedRareCharacter, "Dragon"},
    };
    for (const Grant& g : grants) {
        if (!(this->*g.flag)) continue;
        // Lowered before the operation is scheduled, so one reward gives one call; left up, the
        // flag would schedule another in the next frame.
        this->*g.flag = false;
        Invoke(g.operation, g.delay);
        // The event goes out when the reward is seen, ahead of the delayed operation that places
        // the unit.
        Report([&](AnalyticsHooks& a) { (a.*g.event)(g.kind); });
    }
}

// Asks for a rewarded advertisement and runs the grant only on a positive answer. The grant is
// handed the menus as an argument instead of capturing this, because the answer may arrive after
// the scene has closed; callers should capture plain values only.
void UiManager::RequestRewarded(const std::string& placement, std::function<void(UiManager&)> grant) {
    AdsHooks* ads = AdsHooks::Instance();
    if (!ads) {
        engine::Log::Warning("No ads manager: rewarded \"" + placement + "\" not shown, nothing granted.");
        return;
    }
    // Held as a reference rather than a raw pointer, so that the callback can find out that the
    // menus are gone and refuse to pay.
    const engine::Ref<UiManager> self(this);
    // One answer per request: a second call of the same callback grants nothing.
    auto answered = std::make_shared<bool>(false);
    // The answered flag sits behind a shared pointer so that copies of the callback all see the
    // same answer, and it stays alive as long as one of them does.
    ads->PlayRewardedAd(
        [self, placement, answered, grant = std::move(grant)](bool rewarded) {
            // A negative answer also counts as the one answer: if the same request later reports a
            // reward, nothing is granted. Asking again means a new request with a flag of its own.
            if (*answered) {
                engine::Log::Warning("Rewarded \"" + placement + "\" answered twice; the second answer is ignored.");
                return;
            }
            *answered = true;
            if (!rewarded) return;
            if (!self) {
                engine::Log::Warning("Reward of \"" + placement + "\" arrived after its scene closed; nothing granted.");
                return;
            }
            grant(*self.Get());
        },
        placement);
}

// ---------------------------------------------------------------- buying and offers

// The dragon's and the archer's fields, so that buying, the advertisement
// modes and the hot offers are written once for both kinds.
struct UiManager::UnitKind {
    // The current price of the kind; Buy raises it after each unit placed for coins.
    std::int32_t UiManager::*price;
    // Set by CheckUserCoins once the balance is below the price. Buy then asks for an
    // advertisement and leaves the coins alone.
    bool UiManager::*adMode;
    bool UiManager::*limited;
    // Plain pointers, because the turns are static and outlive the menus. The two tables hold the
    // same pair crossed: one kind's turn is the other's otherTurn.
    bool* turn;
    bool* otherTurn;
    // True while the button shows the hot offer. It decides in Buy between the hot placement and
    // reward flag and the plain ones.
    bool UiManager::*activated;
    std::string UiManager::*hotIcon;
    std::string UiManager::*plainIcon;
    engine::Ref<engine::Image> UiManager::*icon;
    engine::Ref<engine::Image> UiManager::*hotViewIcon;
    engine::Ref<engine::Node> UiManager::*button;
    engine::Ref<engine::Text> UiManager::*priceLabel;
    const char* hotPlacement;
    bool UiManager::*hotReward;
    const char* plainPlacement;
    bool UiManager::*plainReward;
    // Returns true when the unit got a place on the board; coin purchases charge only on that
    // answer. The argument is the unit's level as the caller asks for it.
    bool (GameManager::*add)(std::int32_t);
    void (UiManager::*tutorialStep)();
};

const UiManager::UnitKind& UiManager::Dragons() {
    // Filled by position, so the entries must follow the field order of UnitKind. Neighbouring
    // fields often share a type, such as the two sprite names and the two icons, and a swap there
    // would still compile.
    static const UnitKind kind{&UiManager::dragonAmount, &UiManager::showdragonAd, &UiManager::dragonLimitedOffer,
                               &staticDragonOffer, &staticArcherOffer, &UiManager::dragonOfferAcitvated,
                               &UiManager::DragonHotImage, &UiManager::dragonAdImage, &UiManager::dragonBtnAdIcon,
                               &UiManager::dragonBtnHotIcon,
                               &UiManager::AdDragonBtn, &UiManager::adDragonBtnCoins, "HOtDragonOffer",
                               &UiManager::AddOfferDragonOnAd, "ClaimRewardedDragon", &UiManager::AddDragonOnAd,
                               &GameManager::AddNewDragon, &UiManager::TutorialDragonStep};
    return kind;
}

const UiManager::UnitKind& UiManager::Archers() {
    static const UnitKind kind{&UiManager::archerAmount, &UiManager::showArcherAd, &UiManager::archerLimitedOffer,
                               &staticArcherOffer, &staticDragonOffer, &UiManager::ArcherOfferActivated,
                               &UiManager::archerHotImage, &UiManager::archerAdImage, &UiManager::archerBtnAdIcon,
                               &UiManager::archerBtnHotIcon,
                               &UiManager::adArcherBtn, &UiManager::adArcherBtnCoins, "HOtArcherOfferRewarded",
                               &UiManager::AddOfferArcherOnAd, "ClaimRewardedArcher", &UiManager::AddArcherOnAd,
                               &GameManager::AddNewArcher, &UiManager::TutorialArcherStep};
    return kind;
}

// Turns each kind the balance cannot pay for to advertisement mode and picks the view and icon of
// its button. It is called at the level's start, from Buy and after a pair of units has been
// given.
void UiManager::CheckUserCoins() {
    for (const UnitKind* k : {&Dragons(), &Archers()}) {
        // A balance equal to the price still pays: with 100 coins and a price of 100 the button
        // stays as it is, at 99 it turns.
        if (userCoins >= this->*k->price) continue;
        this->*k->adMode = true;
        engine::Image* icon = (this->*k->icon).Get();
        const engine::Ref<engine::Node>& button = this->*k->button;
        engine::Image* shown = icon;
        // The hot offer needs both the open offer and the kind's turn. With both offers open and
        // the turn on dragons, an archer button that cannot be paid shows the plain advertisement.
        if (this->*k->limited && *k->turn) {
            this->*k->activated = true;
            if (icon) icon->spriteId = this->*k->hotIcon;
            // The hot view may have an icon of its own. If it does, that icon is the one in view
            // and is passed to the ads manager; if not, the ordinary icon stands in.
            if (engine::Image* hot = (this->*k->hotViewIcon).Get()) {
                hot->spriteId = this->*k->hotIcon;
                shown = hot;
            }
            // Child 0 of a buy button is its coin view, child 1 the plain advertisement view and
            // child 2 the hot offer.
            SetChildActive(button, 2, true);
            SetChildActive(button, 0, false);
        } else {
            if (icon) icon->spriteId = this->*k->plainIcon;
            SetChildActive(button, 1, true);
            SetChildActive(button, 0, false);
            SetChildActive(button, 2, false);
        }
        // The button's ad-aware component shows availability on the icon in view.
        if (AdsHooks* ads = AdsHooks::Instance(); ads && button) ads->AdIconUpdate(*button.Get(), shown);
    }
}

std::int32_t UiManager::GrownPrice(std::int32_t price) {
    // Rounded down to a whole price. The range tests below must come before the cast, because
    // converting a float outside the integer's range is undefined in C++.
    const float grown = std::floor(static_cast<float>(price) * kPriceGrowth);
    // The largest 32-bit value reads as 2^31 in single precision, so anything
    // from there up stops at the maximum instead of wrapping to a negative
    // price (which would pay the buyer).
    constexpr float kTwoTo31 = 2147483648.0f;
    if (grown >= kTwoTo31) return std::numeric_limits<std::int32_t>::max();
    if (grown < -kTwoTo31) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(grown);
}

// Looks only at buttons that still sell for coins. A kind already in advertisement mode may cost
// more than the balance without making Buy refresh the buttons again.
bool UiManager::CoinModeAboveBalance() const {
    return (!showdragonAd && userCoins < dragonAmount) || (!showArcherAd && userCoins < archerAmount);
}

// A tap takes one of three paths: ask for an advertisement, turn the button to advertisement mode,
// or place a unit and charge for it. The labels are rewritten after each of them.
void UiManager::Buy(const UnitKind& kind) {
    std::int32_t& price = this->*kind.price;
    if (this->*kind.adMode) {
        const bool hot = this->*kind.activated;
        // The reward flag is chosen at the tap and captured by the callback, so the player gets
        // what was offered even if the offer changes before the answer. The callback only raises
        // the flag; Update does the rest.
        bool UiManager::*reward = hot ? kind.hotReward : kind.plainReward;
        RequestRewarded(hot ? kind.hotPlacement : kind.plainPlacement, [reward](UiManager& m) { m.*reward = true; });
    } else if (userCoins < price) {
        // The balance never pays more than it holds: a coin-mode button whose
        // price it no longer covers turns to advertisement mode, charging nothing.
        CheckUserCoins();
    } else {
        // The unit is placed first and paid for only when the board took it. With 100 coins and a
        // price of 40, a full board leaves 100 and 40; a placed unit leaves 60 coins and a grown
        // price.
        const bool placed = GameManager::instance && (GameManager::instance.Get()->*kind.add)(0);
        if (placed) {
            userCoins -= price;
            price = GrownPrice(price);
            // Both kinds: a purchase of one may leave too little for the other.
            if (CoinModeAboveBalance()) CheckUserCoins();
        }
        if (tutorial) (this->*kind.tutorialStep)();
    }
    FormatCoins(mainMenuCoins, static_cast<float>(userCoins));
    FormatCoins(this->*kind.priceLabel, static_cast<float>(this->*kind.price));
    Sound(&SoundHooks::PlayPurchaseSfx);
}

void UiManager::OnClickAddDragon() { Buy(Dragons()); }

void UiManager::OnClickAddArcher() { Buy(Archers()); }

void UiManager::TutorialDragonStep() {
    // The tutorial buys a dragon, an archer and another dragon. The first call hands over to the
    // archer button, TutorialArcherStep hands back, and the second call ends the buying and shows
    // the drag hand.
    if (!dragonAdded) {
        dragonAdded = true;
        SetActive(AdDragonBtn, false);
        SetActive(adArcherBtn, true);
        RaiseDrawingOrder(adArcherBtn, kTutorialDrawingOrder);
        StartPulse(adArcherBtn);
        SetActive(ArcherHand, true);
        SetActive(DragonHand, false);
    } else {
        SetActive(tutorialHand, true);
        SetActive(AdDragonBtn, false);
        // The next step happens on the board, so the cover that singled out the buy buttons is
        // taken away.
        SetActive(blackScreen, false);
        SetActive(ArcherHand, false);
        SetActive(DragonHand, false);
    }
}

// Leaves dragonAdded true, so the next purchase of a dragon takes the second branch of
// TutorialDragonStep and the coach asks for one more dragon.
void UiManager::TutorialArcherStep() {
    SetActive(adArcherBtn, false);
    SetActive(AdDragonBtn, true);
    SetActive(DragonHand, true);
    SetActive(ArcherHand, false);
}

// Runs some time after a plain advertisement was rewarded. The wallet and the price stay
// untouched, because the unit was paid for by watching.
void UiManager::SimpleAddDragon() {
    if (GameManager::instance) GameManager::instance->AddNewDragon(0);
}

void UiManager::AddSimpleArcher() {
    if (GameManager::instance) GameManager::instance->AddNewArcher(0);
}

// Closes the offer for both kinds, not just the one taken, and passes the turn. With the battle
// count at 0 it takes three more battles before SetUserCoins opens offers again, and then the
// other kind is first.
void UiManager::ConsumeHotOffer(const UnitKind& kind) {
    this->*kind.activated = false;
    dragonLimitedOffer = false;
    archerLimitedOffer = false;
    *kind.turn = false;
    *kind.otherTurn = true;
    LevelManager::battleCount = 0;
}

void UiManager::DraganOfferActivted() {
    // Consumed before the routine starts, so that the CheckUserCoins call at the end of the pair
    // finds no open offer and puts the plain advertisement view back on the button.
    ConsumeHotOffer(Dragons());
    StartRoutine(AddPairDragon());
}

void UiManager::AddOfferArcher() {
    ConsumeHotOffer(Archers());
    StartRoutine(AddPairArcher());
}

// A coroutine that gives two units, each after a pause of kPairStep, so they appear one after the
// other. The member pointer picks the kind.
engine::Routine UiManager::AddPair(bool (GameManager::*add)(std::int32_t)) {
    co_await engine::WaitForSeconds{kPairStep};
    if (GameManager::instance) (GameManager::instance.Get()->*add)(0);
    co_await engine::WaitForSeconds{kPairStep};
    // The squad set-up is looked up again after each wait, since it may have gone while the
    // routine slept.
    if (GameManager::instance) (GameManager::instance.Get()->*add)(0);
    CheckUserCoins();
}

engine::Routine UiManager::AddPairDragon() { return AddPair(&GameManager::AddNewDragon); }

engine::Routine UiManager::AddPairArcher() { return AddPair(&GameManager::AddNewArcher); }

// ---------------------------------------------------------------- rare units

void UiManager::ShowRarePanel() {
    LevelManager* levelManager = LevelManager::instance.Get();
    ENGINE_FAIL_COND_MSG(!levelManager, "UiManager::ShowRarePanel: no level controller.");
    SaveObj& saved = levelManager->savedData;
    // Despite its name the flag is not drawn at random: each call flips it, so the archer's and
    // the dragon's panel take turns. saved is a reference, so the flip lands in the level
    // controller's data and not in a copy.
    if (saved.randomBool) {
        saved.randomBool = false;
        SetActive(rareArcherPanel, true);
        freeRareArcherActived = saved.rareArcherFreeOnce;
        // The second view of the grant button stands for the free unit, the first for the one
        // earned by an advertisement; the saved flag decides which the player sees.
        ShowSecondView(getArcherRewardBtn, freeRareArcherActived);
    } else {
        saved.randomBool = true;
        SetActive(rareDragonPanel, true);
        freeRareDragonActivated = saved.rareDragonFreeOnce;
        ShowSecondView(getDragonRewardBtn, freeRareDragonActivated);
    }
    OpenRarePanel();
}

// Hides both models while a rare panel is open, whichever kind it is for. OpenRareButtons is the
// counterpart that shows them again.
void UiManager::OpenRarePanel() {
    SetActive(uiArcherModel, false);
    SetActive(uiDragonModel, false);
}

void UiManager::ShowUngrantedRareButtons() {
    // The free rare panels of levels 11 and 12 open with both buttons hidden;
    // closing one without the grant must leave a way back to it this level.
    const LevelManager* levelManager = LevelManager::instance.Get();
    if (!levelManager || levelManager->loadLevel < levelManager->savedData.rareUnlockLevel) return;
    if (!openRareArcher) SetActive(rareArcherBtn, true);
    if (!openRareDragon) SetActive(rareDragonBtn, true);
}

void UiManager::OpenRareButtons() {
    // A granted unit loses its button and its model stays hidden; one not granted gets its model
    // back. This method shows no button, which is left to ShowUngrantedRareButtons.
    if (openRareDragon) SetActive(rareDragonBtn, false);
    else SetActive(uiDragonModel, true);
    if (openRareArcher) SetActive(rareArcherBtn, false);
    else SetActive(uiArcherModel, true);
}

// The rare archer's and the rare dragon's fields, for the grants written once.
struct UiManager::RareKind {
    // The level at which the rare unit is placed; SetSummonPanel uses the same constants as the
    // limit for summon cards.
    std::int32_t level;
    const char* name;
    const char* placement;
    // The saved flag that lets CheckFreeRare offer the unit without an advertisement.
    bool SaveObj::*freeOnce;
    engine::Ref<engine::Node> UiManager::*panel;
    engine::Ref<engine::Node> UiManager::*button;
    engine::Ref<engine::Node> UiManager::*grantButton;
    // These flags follow a grant: freeActive offers the free unit, consumed marks the offer as
    // used, opened records that the unit was granted so that its button stays hidden, and adReward
    // waits for Update after an advertisement.
    bool UiManager::*freeActive;
    bool UiManager::*consumed;
    bool UiManager::*opened;
    bool UiManager::*adReward;
    bool (GameManager::*add)(std::int32_t);
    // The dragon reports its free grant after restoring the buttons, the archer before.
    bool reportAfterButtons;
};

const UiManager::RareKind& UiManager::RareArcher() {
    // Filled by position like the tables of UnitKind. The three node references stand side by
    // side, as do the four flags, so a swap among them would compile and only show in play.
    static const RareKind kind{kRareArcherLevel, "Archer", "RewardedRareArcher", &SaveObj::rareArcherFreeOnce,
                               &UiManager::rareArcherPanel, &UiManager::rareArcherBtn, &UiManager::getArcherRewardBtn,
                               &UiManager::freeRareArcherActived, &UiManager::freeRareArcherConsumed,
                               &UiManager::openRareArcher, &UiManager::AddRareArcherOnAd, &GameManager::AddNewArcher,
                               false};
    return kind;
}

const UiManager::RareKind& UiManager::RareDragon() {
    static const RareKind kind{kRareDragonLevel, "Dragon", "RewardedRareDragon", &SaveObj::rareDragonFreeOnce,
                               &UiManager::rareDragonPanel, &UiManager::rareDragonBtn, &UiManager::getDragonRewardBtn,
                               &UiManager::freeRareDragonActivated, &UiManager::freeRareDragonConsumed,
                               &UiManager::openRareDragon, &UiManager::AddRareDragonOnAd, &GameManager::AddNewDragon,
                               true};
    return kind;
}

void UiManager::OpenRareArcherPanel() { OpenRarePanelOf(RareArcher()); }

void UiManager::OpenRareDragonPanel() { OpenRarePanelOf(RareDragon()); }

void UiManager::OpenRarePanelOf(const RareKind& kind) {
    // The name in the log is put together from the kind, for example "rareArcherBtn".
    if (TutorialHoldsTap(std::string("rare") + kind.name + "Btn")) return;
    Click();
    SetActive(this->*kind.panel, true);
    OpenRarePanel();
    CheckFreeRare(kind);
}

// Switches the free grant on when the save allows it and otherwise leaves the flag and the
// button's view as they were. It never switches the grant off.
void UiManager::CheckFreeRare(const RareKind& kind) {
    if (!LevelManager::instance || !(LevelManager::instance->savedData.*kind.freeOnce)) return;
    this->*kind.freeActive = true;
    ShowSecondView(this->*kind.grantButton, true);
}

void UiManager::OnClickRareArcherPanelButton() { CheckFreeRare(RareArcher()); }

void UiManager::OnCLickRareDragonPanelButton() { CheckFreeRare(RareDragon()); }

void UiManager::GrantRare(const RareKind& kind) {
    // Without an unused free grant the tap asks for an advertisement, and SpawnRare finishes the
    // job later. consumed is tested as well because CheckFreeRare can raise freeActive again from
    // the save after the free unit was taken.
    if (!(this->*kind.freeActive) || this->*kind.consumed) {
        bool UiManager::*reward = kind.adReward;
        RequestRewarded(kind.placement, [reward](UiManager& m) { m.*reward = true; });
        return;
    }
    // The free grant is used up only by a unit on the board.
    if (!PlaceRare(kind)) return;
    this->*kind.consumed = true;
    ShowSecondView(this->*kind.grantButton, false);
    SetActive(this->*kind.panel, false);
    const engine::Ref<engine::Node>& button = this->*kind.button;
    SetLastChildActive(button, false);
    SetLastChildActive(this->*kind.panel, true);
    if (button && mainMenu) button->SetParent(mainMenu.Get(), false);
    // Must be set before OpenRareButtons runs below, which would otherwise show the model of the
    // unit just granted.
    this->*kind.opened = true;
    SetActive(button, false);
    SetActive(blackScreen, false);
    const std::string name = kind.name;
    if (!kind.reportAfterButtons) Report([&](AnalyticsHooks& a) { a.SelectedRareCharacter(name); });
    OpenRareButtons();
    if (kind.reportAfterButtons) Report([&](AnalyticsHooks& a) { a.SelectedRareCharacter(name); });
}

void UiManager::OnClickRareArcher() { GrantRare(RareArcher()); }

void UiManager::OnClickRareDragon() { GrantRare(RareDragon()); }

// Tells two failures apart: a missing squad set-up goes to the log as an error, a full board is
// explained to the player. Both return false, and the callers then leave the panel and the button
// as they are.
bool UiManager::PlaceRare(const RareKind& kind) {
    GameManager* squad = GameManager::instance.Get();
    if (!squad) {
        engine::Log::Error(std::string("UiManager: no squad set-up to place the rare ") + kind.name + ".");
        return false;
    }
    if ((squad->*kind.add)(kind.level)) return true;
    TellPlayer(kBoardFullMessage);
    return false;
}

void UiManager::SpawnRare(const RareKind& kind) {
    // A full board keeps the panel and the button: the unit was not granted,
    // and the player may free a slot and ask again.
    if (!PlaceRare(kind)) return;
    SetActive(this->*kind.panel, false);
    this->*kind.opened = true;
    SetActive(this->*kind.button, false);
    OpenRareButtons();
}

void UiManager::SpawnRareArcher() { SpawnRare(RareArcher()); }

void UiManager::SpawnRareDragon() { SpawnRare(RareDragon()); }

// ---------------------------------------------------------------- cards

void UiManager::SetCardPanel() {
    GameManager* squad = GameManager::instance.Get();
    // Without a squad set-up the counts are 0, so no card changes to its unlocked view.
    unlockedArcherlevel = squad ? squad->unlockedArcherLevel : 0;
    unlockedDrageonLevel = squad ? squad->unlockedDragonLevel : 0;
    auto unlock = [](const engine::Ref<engine::Node>& content, std::int32_t count) {
        if (!content) return;
        // Levels count from 1 and cards from 0: with 3 levels unlocked, cards 0 to 2 switch. The
        // second test ends the loop at the last card when the level is higher than the number of
        // cards. Nothing is locked again here.
        for (int i = 0; i < count && i < content->ChildCount(); ++i) ShowSecondView(engine::Ref<engine::Node>(content->GetChild(i)), true);
    };
    unlock(myCardArcherContent, unlockedArcherlevel);
    unlock(myCardDragonContent, unlockedDrageonLevel);
}

void UiManager::SetSummonPanel() {
    GameManager* squad = GameManager::instance.Get();
    // Cards are offered up to the rare unit's level at most, so an unlocked level beyond it adds
    // no further card to the summon panel.
    const std::int32_t archers = std::min(squad ? squad->unlockedArcherLevel : 0, kRareArcherLevel);
    const std::int32_t dragons = std::min(squad ? squad->unlockedDragonLevel : 0, kRareDragonLevel);
    auto show = [](const std::vector<engine::Ref<engine::Node>>& cards, std::int32_t count) {
        for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(cards.size()); ++i) SetActive(cards[static_cast<std::size_t>(i)], true);
    };
    show(sumonArcherCard, archers);
    show(sumonDragonCard, dragons);
    FormatCoins(summonPanelCoins, static_cast<float>(userCoins));
    FormatCoins(summonPanelDiamonds, static_cast<float>(userDiamonds));
}

namespace {
// The list a tab shows: the node three levels above its content.
engine::Ref<engine::Node> ListOf(const engine::Ref<engine::Node>& content) {
    engine::Node* n = content.Get();
    // The walk stops at the first missing parent. Content nested less deeply then gives an empty
    // reference, which SetActive skips.
    for (int i = 0; i < 3 && n; ++i) n = n->Parent();
    return engine::Ref<engine::Node>(n);
}
}  // namespace

bool UiManager::SelectTab(bool& own, bool& other, const engine::Ref<engine::Node>& showContent,
                          const engine::Ref<engine::Node>& hideContent, const engine::Ref<engine::Node>& ownButton,
                          const engine::Ref<engine::Node>& otherButton) {
    // The click sounds even when the tab is already open; in that case nothing else changes and
    // the result is false.
    Click();
    if (own) return false;
    // own and other are references to the menus' flags, so a switch leaves just the chosen tab
    // marked as open. The caller must pass the flags, contents and buttons in the same order, own
    // side first.
    own = true;
    other = false;
    SetActive(ListOf(showContent), true);
    SetActive(ListOf(hideContent), false);
    SetChildActive(ownButton, 1, true);
    SetChildActive(otherButton, 1, false);
    return true;
}

// Both card tab handlers call this whatever SelectTab answered, so a tap on the tab already open
// brings the shown balance up to date too.
void UiManager::RefreshCardPanelWallet() {
    FormatCoins(myCardPanelCoins, static_cast<float>(userCoins));
    FormatCoins(myCardPanelDiamonds, static_cast<float>(userDiamonds));
}

void UiManager::OnClickMyCardArcherButton() {
    SelectTab(isMyCardArcherPanel, isMyCardDragonPanel, myCardArcherContent, myCardDragonContent, myCardArcherButton,
              myCardDragonButton);
    RefreshCardPanelWallet();
}

void UiManager::OnClickMyCardDragonButton() {
    SelectTab(isMyCardDragonPanel, isMyCardArcherPanel, myCardDragonContent, myCardArcherContent, myCardDragonButton,
              myCardArcherButton);
    RefreshCardPanelWallet();
}

// The summon tabs leave the wallet labels alone, because SetSummonPanel writes them when the panel
// opens.
void UiManager::OnClickSummonArcherButton() {
    SelectTab(isSummonArcherPanel, isSummonDragonPanel, summonArcherContent, summonDragonContent, summonArcherButton,
              summonDragonButton);
}

void UiManager::OnClickSummonDragonButton() {
    SelectTab(isSummonDragonPanel, isSummonArcherPanel, summonDragonContent, summonArcherContent, summonDragonButton,
              summonArcherButton);
}

void UiManager::NewWarriorUnlocked(std::int32_t type, std::int32_t cardIndex) {
    Sound(&SoundHooks::PlayDialCashRewardSfx);
    // Kept for ONClickNewWarriorPanelContinue, which needs the same type and card to find the view
    // it has to hide.
    warriorType = type;
    warriorLevel = cardIndex;
    // Type 1 means archers and any other value dragons. The type serves below as the child index
    // of the view in the panel as well.
    const std::vector<engine::Ref<engine::Node>>& pictures = type == 1 ? archerCard : dragonCard;
    // Every picture goes off first, so that the one from an earlier unlock does not stay beside
    // the new one. An index outside the list is logged, and the panel then opens without a
    // picture.
    for (const auto& picture : pictures) SetActive(picture, false);
    if (cardIndex >= 0 && cardIndex < static_cast<std::int32_t>(pictures.size())) {
        SetActive(pictures[static_cast<std::size_t>(cardIndex)], true);
    } else {
        engine::Log::Warning("NewWarriorUnlocked: no card " + std::to_string(cardIndex) + " for type " + std::to_string(type));
    }
    SetChildActive(newWarriorPanel, type, true);
    SetActive(newWarriorPanel, true);
    // Scaled time stands still until ONClickNewWarriorPanelContinue sets the scale back to 1, so
    // any other way of closing this panel must restore it as well.
    engine::Time::SetTimeScale(0.0f);
}

void UiManager::ONClickNewWarriorPanelContinue() {
    // Restored first and outside the panel test, so a missing panel cannot leave the game frozen.
    engine::Time::SetTimeScale(1.0f);
    Click();
    if (newWarriorPanel) {
        if (warriorLevel == 0) {
            if (engine::Node* view = newWarriorPanel->GetChild(warriorType)) {
                if (engine::Node* first = view->GetChild(0)) first->SetActive(false);
            }
        } else {
            SetChildActive(newWarriorPanel, warriorType, false);
        }
    }
    SetActive(newWarriorPanel, false);
}

// ---------------------------------------------------------------- results

void UiManager::Win() {
    if (win) return;
    // Set early because StartCoinAnimation below reads it to choose the winning panel's label.
    // UpdateAdCashValue and ClaimReward choose between the two panels by the same flag, and it
    // makes a repeated call of Win do nothing.
    win = true;
    SetActive(fightingPanel, false);
    FormatCoins(levelWinCoins, static_cast<float>(LevelCash()));
    FormatCoins(winPanelCoinsText, static_cast<float>(userCoins));
    if (winArrow) winArrow->RotateArrow();
    SetActive(winPanel, true);
    SetActive(failedPanel, false);
    SetActive(winNoThanks, true);
    if (gameHaptics) {
        if (HapticsHooks* haptics = HapticsHooks::Instance()) haptics->DoHaptics_Heavy();
    }
    Sound(&SoundHooks::PlayDialTickSfx);
    StartCoinAnimation();
    MaybeOpenRateUs();
}

void UiManager::MaybeOpenRateUs() {
    LevelManager* levelManager = LevelManager::instance.Get();
    // isRateUsPanel means that the rating panel is still to be shown. It is lowered before the
    // save below, so the saved state already counts the panel as shown.
    if (!levelManager || levelManager->loadLevel != kRateUsLevel || !levelManager->isRateUsPanel) return;
    levelManager->isRateUsPanel = false;
    // The level was saved before the panel opened; save again so that the
    // rating panel stays shown once per install however this panel is left.
    levelManager->Save();
    OpenRateUs();
}

void UiManager::Failed() {
    SetActive(fightingPanel, false);
    if (failedArrow) failedArrow->RotateArrow();
    FormatCoins(levelFailedCoins, static_cast<float>(LevelCash()));
    FormatCoins(failedPanelCoinsTxt, static_cast<float>(userCoins));
    SetActive(winPanel, false);
    SetActive(failedPanel, true);
    SetActive(failedNoThanks, true);
    if (gameHaptics) {
        if (HapticsHooks* haptics = HapticsHooks::Instance()) haptics->DoHaptics_Heavy();
    }
    // With a total health of 200 and 50 remaining, the share is (200 - 50) / 200 = 0.75. A total
    // of 0 skips the division and leaves 0; the clamp keeps the bar between empty and full when
    // the remaining health is below 0 or above the total.
    damage = 0.0f;
    if (LevelManager* levelManager = LevelManager::instance.Get(); levelManager && levelManager->aiTotalHealth != 0) {
        const float total = static_cast<float>(levelManager->aiTotalHealth);
        damage = std::clamp((total - static_cast<float>(levelManager->aiHealthRemaining)) / total, 0.0f, 1.0f);
    }
    if (fillDamage) fillDamage->SetFillAmount(damage);
    Sound(&SoundHooks::PlayDialTickSfx);
}

void UiManager::UpdateAdCashValue(std::int32_t cash) {
    // The same number goes to the label and, through ClaimReward, to the wallet, so the player is
    // paid what the panel last showed.
    rewardedCash = cash;
    FormatCoins(win ? levelWinRewardedCoins : levelfailedRewardedCoins, static_cast<float>(cash));
}

void UiManager::OnClickRewardedClaim() {
    RequestRewarded("ClaimRewardedCash", [](UiManager& m) { m.ClaimReward(); });
}

void UiManager::ClaimReward() {
    // RequestRewarded drops a second answer to one request, but two taps on the claim button make
    // two requests. This flag is what limits the payment to one for the whole result panel.
    if (claimRewardOnce) {
        engine::Log::Warning("Reward claim confirmed again; already paid.");
        return;
    }
    claimRewardOnce = true;
    if (ArrowMultiplier* dial = (win ? winArrow : failedArrow).Get()) dial->StopArrow();
    stopArrowMovement = true;
    userCoins = engine::SaturatingAdd<std::int64_t>(userCoins, rewardedCash);
    // Saved before the scene is loaded again, since the load replaces this object together with
    // the wallet it holds.
    if (LevelManager::instance) LevelManager::instance->Save();
    FormatCoins(win ? winPanelCoinsText : failedPanelCoinsTxt, static_cast<float>(userCoins));
    Sound(&SoundHooks::PlayDialCashRewardSfx);
    Report([](AnalyticsHooks& a) { a.MultiplyLvlCoins(true); });
    engine::Engine::Current().Scenes().LoadScene(0);
}

// Leaves the result panel without the multiplied reward. Complete only selects the placement name
// for the interstitial; both ways load scene 0.
void UiManager::ReloadScene(bool Complete) {
    Interstitial(Complete ? "Complete_OnThanksBtn" : "Fail_OnThanksBtn");
    Click();
    engine::Engine::Current().Scenes().LoadScene(0);
}

void UiManager::AddRewardedCoins(std::int32_t amount) {
    RequestRewarded("ClaimRewardedDiamonds", [amount](UiManager& m) {
        m.userCoins = engine::SaturatingAdd<std::int64_t>(m.userCoins, amount);
        // SaveReward takes coins first and diamonds second; AddRewardedDiamonds below passes them
        // the other way round.
        if (LevelManager::instance) LevelManager::instance->SaveReward(amount, 0);
        FormatCoins(m.mainMenuCoins, static_cast<float>(m.userCoins));
        Sound(&SoundHooks::PlayDialCashRewardSfx);
    });
}

void UiManager::AddRewardedDiamonds() {
    RequestRewarded("ClaimRewardedDiamonds", [](UiManager& m) {
        m.userDiamonds = engine::SaturatingAdd<std::int32_t>(m.userDiamonds, kRewardedDiamonds);
        if (LevelManager::instance) LevelManager::instance->SaveReward(0, kRewardedDiamonds);
        m.UpdateDiamonds();
        Sound(&SoundHooks::PlayDialCashRewardSfx);
    });
}

void UiManager::StartCoinAnimation() {
    if (coinAnimation) {
        coinAnimation->SetActive(true);
        for (int i = 0; i < coinAnimation->ChildCount(); ++i) {
            engine::Node* child = coinAnimation->GetChild(i);
            auto* coinEffect = child ? child->GetComponent<CashEffect>() : nullptr;
            const float r = engine::Random::Range(0.1f, 0.5f);
            // The delays are staggered with some chance in them: child 3 gets 0.3 plus a random
            // part of 0.1 to 0.5, so between 0.4 and 0.8. Children without the effect are passed
            // over.
            if (coinEffect) coinEffect->setDelay(static_cast<float>(i) * 0.1f + r);
        }
    }
    FormatCoins(win ? winPanelCoinsText : failedPanelCoinsTxt, static_cast<float>(userCoins));
    // Hides the coins again after the animation's time. The call goes by name, so
    // disableCoinAnimation has to keep its entry in the operation table.
    Invoke("disableCoinAnimation", kCoinAnimationSeconds);
}

void UiManager::disableCoinAnimation() { SetActive(coinAnimation, false); }

// ---------------------------------------------------------------- settings

void UiManager::SetRow(const engine::Ref<engine::Node>& row, bool on) {
    SetChildActive(row, 1, !on);
    SetChildActive(row, 0, on);
}

void UiManager::Toggle(bool& flag, bool& staticFlag, const engine::Ref<engine::Node>& row) {
    // The click comes first: switching sound off is still heard.
    Click();
    flag = !flag;
    // The static copy carries the choice over to the menus of the next scene, where
    // ApplySettingChoices reads it.
    staticFlag = flag;
    SetRow(row, flag);
}

void UiManager::OnCLickSettingSoundBtn() { Toggle(gameSounds, staticSounds, soundSetting); }

void UiManager::OnCLickSettingMusicBtn() { Toggle(gameMusic, staticMusic, musicSetting); }

void UiManager::OnCLickSettingHapticBtn() { Toggle(gameHaptics, staticHaptics, hapticsSetting); }

void UiManager::OpenRateUs() {
    if (rateUs) rateUs->OpenPanel();
}

// ---------------------------------------------------------------- snapshot

bool UiManager::Describe(nlohmann::ordered_json& out) const {
    // Writes the state into the snapshot without changing anything. Keys keep their order of
    // insertion, so a new field belongs next to its relatives; plain values come first, scene
    // references after them.
    out["userCoins"] = userCoins;
    out["userDiamonds"] = userDiamonds;
    out["tutorial"] = tutorial;
    out["dragonAdded"] = dragonAdded;
    out["tutorialFought"] = tutorialFought;
    out["stopArrowMovement"] = stopArrowMovement;
    out["gameSounds"] = gameSounds;
    out["gameMusic"] = gameMusic;
    out["gameHaptics"] = gameHaptics;
    out["staticHaptics"] = staticHaptics;
    out["staticSounds"] = staticSounds;
    out["staticMusic"] = staticMusic;
    out["staticDragonOffer"] = staticDragonOffer;
    out["staticArcherOffer"] = staticArcherOffer;
    out["StopDragging"] = staticStopDragging;
    out["AddArcherOnAd"] = AddArcherOnAd;
    out["AddDragonOnAd"] = AddDragonOnAd;
    out["AddOfferArcherOnAd"] = AddOfferArcherOnAd;
    out["AddOfferDragonOnAd"] = AddOfferDragonOnAd;
    out["AddRareArcherOnAd"] = AddRareArcherOnAd;
    out["AddRareDragonOnAd"] = AddRareDragonOnAd;
    out["dragonAmount"] = dragonAmount;
    out["archerAmount"] = archerAmount;
    out["showdragonAd"] = showdragonAd;
    out["showArcherAd"] = showArcherAd;
    out["dragonLimitedOffer"] = dragonLimitedOffer;
    out["archerLimitedOffer"] = archerLimitedOffer;
    out["dragonOfferAcitvated"] = dragonOfferAcitvated;
    out["ArcherOfferActivated"] = ArcherOfferActivated;
    out["dragonAdImage"] = dragonAdImage;
    out["DragonHotImage"] = DragonHotImage;
    out["archerAdImage"] = archerAdImage;
    out["archerHotImage"] = archerHotImage;
    // The sprite ids tell which picture CheckUserCoins last put on the button, plain or hot. An
    // unset icon is written as null, which differs from an icon with an empty id.
    out["dragonBtnAdIcon"] = dragonBtnAdIcon ? nlohmann::ordered_json(dragonBtnAdIcon->spriteId) : nlohmann::ordered_json(nullptr);
    out["archerBtnAdIcon"] = archerBtnAdIcon ? nlohmann::ordered_json(archerBtnAdIcon->spriteId) : nlohmann::ordered_json(nullptr);
    out["dragonBtnHotIcon"] = dragonBtnHotIcon ? nlohmann::ordered_json(dragonBtnHotIcon->spriteId) : nlohmann::ordered_json(nullptr);
    out["archerBtnHotIcon"] = archerBtnHotIcon ? nlohmann::ordered_json(archerBtnHotIcon->spriteId) : nlohmann::ordered_json(nullptr);
    out["freeRareArcherActived"] = freeRareArcherActived;
    out["freeRareDragonActivated"] = freeRareDragonActivated;
    out["freeRareArcherConsumed"] = freeRareArcherConsumed;
    out["freeRareDragonConsumed"] = freeRareDragonConsumed;
    out["openRareArcher"] = openRareArcher;
    out["openRareDragon"] = openRareDragon;
    out["warriorType"] = warriorType;
    out["warriorLevel"] = warriorLevel;
    out["unlockedArcherlevel"] = unlockedArcherlevel;
    out["unlockedDrageonLevel"] = unlockedDrageonLevel;
    out["isMyCardArcherPanel"] = isMyCardArcherPanel;
    out["isMyCardDragonPanel"] = isMyCardDragonPanel;
    out["isSummonArcherPanel"] = isSummonArcherPanel;
    out["isSummonDragonPanel"] = isSummonDragonPanel;
    out["win"] = win;
    out["rewardedCash"] = rewardedCash;
    out["claimRewardOnce"] = claimRewardOnce;
    out["damage"] = damage;
    out["ArrowMultiplier.instance"] = NameOf(ArrowMultiplier::instance);
    // An existing dial writes its own nested object; an unset one becomes null.
    auto dial = [](const engine::Ref<ArrowMultiplier>& d) {
        if (!d) return nlohmann::ordered_json(nullptr);
        nlohmann::ordered_json o;
        d->DescribeState(o);
        return o;
    };
    out["winArrow"] = dial(winArrow);
    out["failedArrow"] = dial(failedArrow);
    // Scene references, by node name.
    out["mainMenu"] = NameOf(mainMenu);
    out["settingsPanel"] = NameOf(settingsPanel);
    out["AdGemsPanel"] = NameOf(AdGemsPanel);
    out["myCardPanel"] = NameOf(myCardPanel);
    out["summonPanel"] = NameOf(summonPanel);
    out["winPanel"] = NameOf(winPanel);
    out["failedPanel"] = NameOf(failedPanel);
    out["rareDragonPanel"] = NameOf(rareDragonPanel);
    out["rareArcherPanel"] = NameOf(rareArcherPanel);
    out["fightingPanel"] = NameOf(fightingPanel);
    out["newWarriorPanel"] = NameOf(newWarriorPanel);
    out["blackScreen"] = NameOf(blackScreen);
    out["AdDragonBtn"] = NameOf(AdDragonBtn);
    out["adArcherBtn"] = NameOf(adArcherBtn);
    out["fightBtn"] = NameOf(fightBtn);
    out["myCardBtn"] = NameOf(myCardBtn);
    out["SummonBtn"] = NameOf(SummonBtn);
    out["settingBtn"] = NameOf(settingBtn);
    out["coin"] = NameOf(coin);
    out["diamond"] = NameOf(diamond);
    out["level"] = NameOf(level);
    out["mainMenuCoins"] = NameOf(mainMenuCoins);
    out["summonPanelCoins"] = NameOf(summonPanelCoins);
    out["summonPanelDiamonds"] = NameOf(summonPanelDiamonds);
    out["myCardPanelCoins"] = NameOf(myCardPanelCoins);
    out["myCardPanelDiamonds"] = NameOf(myCardPanelDiamonds);
    out["FightCoins"] = NameOf(FightCoins);
    out["diamonds"] = NameOf(diamonds);
    out["adDragonBtnCoins"] = NameOf(adDragonBtnCoins);
    out["adArcherBtnCoins"] = NameOf(adArcherBtnCoins);
    out["DragonHand"] = NameOf(DragonHand);
    out["ArcherHand"] = NameOf(ArcherHand);
    out["tutorialHand"] = NameOf(tutorialHand);
    out["soundSetting"] = NameOf(soundSetting);
    out["musicSetting"] = NameOf(musicSetting);
    out["hapticsSetting"] = NameOf(hapticsSetting);
    out["rareArcherBtn"] = NameOf(rareArcherBtn);
    out["rareDragonBtn"] = NameOf(rareDragonBtn);
    // The parent is recorded because GrantRare moves the button under the main menu, a change its
    // name alone would not show.
    out["rareArcherBtnParent"] = rareArcherBtn ? NameOf(rareArcherBtn->Parent()) : nlohmann::ordered_json(nullptr);
    out["getArcherRewardBtn"] = NameOf(getArcherRewardBtn);
    out["getDragonRewardBtn"] = NameOf(getDragonRewardBtn);
    out["uiArcherModel"] = NameOf(uiArcherModel);
    out["uiDragonModel"] = NameOf(uiDragonModel);
    out["myCardArcherContent"] = NameOf(myCardArcherContent);
    out["myCardDragonContent"] = NameOf(myCardDragonContent);
    out["myCardArcherButton"] = NameOf(myCardArcherButton);
    out["myCardDragonButton"] = NameOf(myCardDragonButton);
    out["summonArcherButton"] = NameOf(summonArcherButton);
    out["summonDragonButton"] = NameOf(summonDragonButton);
    out["summonArcherContent"] = NameOf(summonArcherContent);
    out["summonDragonContent"] = NameOf(summonDragonContent);
    out["sumonArcherCard"] = NamesOf(sumonArcherCard);
    out["sumonDragonCard"] = NamesOf(sumonDragonCard);
    out["archerCard"] = NamesOf(archerCard);
    out["dragonCard"] = NamesOf(dragonCard);
    out["levelWinCoins"] = NameOf(levelWinCoins);
    out["levelFailedCoins"] = NameOf(levelFailedCoins);
    out["levelWinRewardedCoins"] = NameOf(levelWinRewardedCoins);
    out["levelfailedRewardedCoins"] = NameOf(levelfailedRewardedCoins);
    out["winPanelCoinsText"] = NameOf(winPanelCoinsText);
    out["failedPanelCoinsTxt"] = NameOf(failedPanelCoinsTxt);
    out["winNoThanks"] = NameOf(winNoThanks);
    out["failedNoThanks"] = NameOf(failedNoThanks);
    out["coinAnimation"] = NameOf(coinAnimation);
    out["fillDamage"] = NameOf(fillDamage);
    out["rateUs"] = NameOf(rateUs);
    out["buyButtonsDrawingOrder"] = [&] {
        auto order = [](const engine::Ref<engine::Node>& b) {
            const engine::Canvas* c = b ? b->GetComponent<engine::Canvas>() : nullptr;
            // A number means that the button sorts by its own canvas, as after RaiseDrawingOrder.
            // Null covers both a missing canvas and one that does not override sorting.
            return c && c->overrideSorting ? nlohmann::ordered_json(c->sortingOrder) : nlohmann::ordered_json(nullptr);
        };
        auto pulse = [](const engine::Ref<engine::Node>& b) {
            const engine::PulseAnimation* p = b ? b->GetComponent<engine::PulseAnimation>() : nullptr;
            // Null means that there is no pulse component, as after RemovePulse, while false means
            // that one is there but not playing.
            return p ? nlohmann::ordered_json(p->IsPlaying()) : nlohmann::ordered_json(nullptr);
        };
        return nlohmann::ordered_json{{"AdDragonBtn", order(AdDragonBtn)}, {"adArcherBtn", order(adArcherBtn)},
                                      {"AdDragonBtnPulse", pulse(AdDragonBtn)}, {"adArcherBtnPulse", pulse(adArcherBtn)}};
    }();
    return true;
}

}  // namespace game
