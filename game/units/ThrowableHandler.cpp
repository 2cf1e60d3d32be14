/*
 * Carries one arrow from launch to return. SetThrowable stores the target, damage and kind and
 * sets `launch`; Update then pulls the arrow along while OnTriggerEnter waits for a contact that
 * counts. Both ways end in DestroyThrowable, which clears the shot and restores the plain look
 * before the pool gets the arrow back.
 */
#include "game/units/ThrowableHandler.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/level/SoundHooks.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/ThrowablePooling.h"

namespace game {
namespace {
engine::Node* VisualRoot(const engine::Node& arrow) { return arrow.GetChild(0); }
}  // namespace

engine::Node* ThrowableHandler::StandardArrow() const {
    engine::Node* root = VisualRoot(GetNode());
    return root ? root->GetChild(0) : nullptr;
}

engine::Node* ThrowableHandler::UpgradedArrow() const {
    engine::Node* root = VisualRoot(GetNode());
    return root ? root->GetChild(1) : nullptr;
}

engine::Node* ThrowableHandler::EffectList() const {
    engine::Node* root = VisualRoot(GetNode());
    return root ? root->GetChild(2) : nullptr;
}

int ThrowableHandler::EffectIndexFor(std::int32_t shooterLevel) const {
    engine::Node* effects = EffectList();
    if (shooterLevel < kFirstEffectLevel || !effects || effects->ChildCount() == 0) return -1;
    // Level 3 wants child 1 and level 5 child 3; in a list of three, level 5 falls back to child
    // 2. Child 0 shows only when it is the sole child.
    const int wanted = shooterLevel - 2;
    return wanted < effects->ChildCount() ? wanted : effects->ChildCount() - 1;
}

void ThrowableHandler::SetThrowable(engine::Node* transform, std::int32_t Level, std::int32_t attackLevel,
                                    bool targetArcher, bool targetDragon) {
    oppponent = engine::Ref<engine::Node>(transform);
    dragonCollision = targetDragon;
    archerCollision = targetArcher;
    attack = attackLevel;
    level = Level;
    // DestroyThrowable leaves `t` where the last flight ended; without this reset a reused arrow
    // would start with a strong pull and time out early.
    t = 0.0f;
    if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayArrowReleaseSfx();
    launch = true;
    ShowLevelVisuals();
}

// Leaves the other effects as they are, so it relies on HideLevelVisuals having run since the last
// shot.
void ThrowableHandler::ShowLevelVisuals() {
    if (level < kFirstEffectLevel) return;
    const int index = EffectIndexFor(level);
    if (index >= 0) {
        // EffectList needs no null check here: an index of 0 or more is returned only when the
        // list exists.
        if (engine::Node* effect = EffectList()->GetChild(index)) effect->SetActive(true);
    }
    if (level >= kFirstUpgradedLevel) {
        if (engine::Node* standard = StandardArrow()) standard->SetActive(false);
        if (engine::Node* upgraded = UpgradedArrow()) upgraded->SetActive(true);
    }
}

// Back to the plain look whatever the arrow showed: the standard arrow only.
void ThrowableHandler::HideLevelVisuals() {
    if (engine::Node* effects = EffectList()) {
        for (int i = 0; i < effects->ChildCount(); ++i) effects->GetChild(i)->SetActive(false);
    }
    if (engine::Node* standard = StandardArrow()) standard->SetActive(true);
    if (engine::Node* upgraded = UpgradedArrow()) upgraded->SetActive(false);
}

void ThrowableHandler::DestroyThrowable() {
    attack = 0;
    oppponent.Reset();
    dragonHandler.Reset();
    archerHandler.Reset();
    dragonCollision = false;
    archerCollision = false;
    launch = false;
    HideLevelVisuals();
    level = 0;
    // The pool deactivates the arrow itself; with no pool set, that is done here.
    if (ThrowablePooling* pool = ThrowablePooling::instance.Get()) {
        pool->SetThrowable(this);
    } else {
        GetNode().SetActive(false);
    }
}

void ThrowableHandler::Update() {
    if (!launch) return;
    // A target that no longer exists leaves the arrow where it is until it times out.
    if (oppponent) {
        const engine::Vector3 position = GetNode().Position();
        // The share applies per frame, not per second: at t = 0.2, a target 10 units away is 8
        // away after this one frame.
        GetNode().SetPosition(position + (oppponent->Position() - position) * engine::Clamp01(t));
    }
    t += engine::Time::DeltaTime() * kPullPerSecond;
    if (t >= kRecycleAt) {
        launch = false;
        DestroyThrowable();
    }
}

void ThrowableHandler::OnTriggerEnter(const engine::Contact& contact) {
    // DestroyThrowable clears `oppponent`, so further contacts of a spent arrow end here and one
    // flight damages one unit.
    if (!oppponent || contact.otherTag != oppponent->Tag()) return;
    engine::Node* other = contact.otherNode.Get();
    if (!other) return;
    // Tested before `archerCollision`: with both flags set, only dragons can be hit.
    if (dragonCollision) {
        dragonHandler = engine::Ref<DragonHandler>(other->GetComponent<DragonHandler>());
        if (dragonHandler && !dragonHandler->died) {
            // Damage is dealt before the recycling, which zeroes `attack` and `level`.
            dragonHandler->CalculateHealth(attack, level, &GetNode());
            if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayArrowImpactSfx();
            DestroyThrowable();
        }
        return;
    }
    if (archerCollision) {
        archerHandler = engine::Ref<ArcherHandler>(other->GetComponent<ArcherHandler>());
        if (archerHandler && !archerHandler->died) {
            archerHandler->CalculateHealth(attack, level);
            if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayArrowImpactSfx();
            DestroyThrowable();
        }
    }
}

}  // namespace game
