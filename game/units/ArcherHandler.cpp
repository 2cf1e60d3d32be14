/*
 * Runs one archer from set-up through dragging, merging, fighting and death. SetArcher loads the
 * level's row and model, and ReleaseSteps then puts the unit to rest on its slot. Pointer events
 * and trigger contacts move it between slots or merge it with an equal partner until StartBattle
 * raises `Battle`, which shuts picking up and merging. From then on Update keeps the health bar,
 * facing and target current, while the attack clip drives ShootArrow. CalculateHealth takes the
 * hits and ends in RagDollSteps. The `_sattle` flag is shared with the slots, which link a unit to
 * themselves while it is set.
 */
#include "game/effects/VisualEffects.h"
#include "game/units/ArcherHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/level/DataManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/MenuHooks.h"
#include "game/level/ShowcaseHooks.h"
#include "game/level/SoundHooks.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/BoardPointer.h"
#include "game/units/DragonHandler.h"
#include "game/units/ThrowableHandler.h"
#include "game/units/ThrowablePooling.h"
#include "game/units/UnitTree.h"

namespace game {
namespace {
constexpr std::int32_t kArcherRewardFactor = 25;
}  // namespace

// The limits are tested in ascending order, so the first match wins: level 5 fails the first two
// tests and gets "Attack3". Zero and negative levels fall into "Attack1".
const char* ArcherHandler::AttackTrigger(std::int32_t unitLevel) {
    if (unitLevel <= 2) return "Attack1";
    if (unitLevel <= 4) return "Attack2";
    if (unitLevel <= 7) return "Attack3";
    return "Attack";
}

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& ArcherHandlerOperations() {
    // Built on the first call, so the registration below needs nothing but the function's address
    // during static initialisation. The cast on CalculateHealth picks the two-argument overload,
    // since the bare name would be ambiguous.
    static const engine::OperationTable table = engine::OperationTable::For<ArcherHandler>()
                                                    .Add("CallBackForSattle", &ArcherHandler::CallBackForSattle)
                                                    .Add("setOpponentTransform", &ArcherHandler::setOpponentTransform)
                                                    .Add("CalculateHealth", static_cast<void (ArcherHandler::*)(std::int32_t, std::int32_t)>(
                                                                                &ArcherHandler::CalculateHealth))
                                                    .Add("ShootArrow", &ArcherHandler::ShootArrow)
                                                    .Add("PlayIdleAnimation", &ArcherHandler::PlayIdleAnimation)
                                                    .Add("PlayVictoryAnimation", &ArcherHandler::PlayVictoryAnimation);
    return table;
}
const engine::OperationTable::Registration kArcherHandlerOperations("ArcherHandler", &ArcherHandlerOperations);
}  // namespace

const engine::OperationTable* ArcherHandler::Operations() const { return &ArcherHandlerOperations(); }

void ArcherHandler::Awake() {
    // Update drags while held and fights in battle; otherwise it does nothing.
    SetUpdateGates({&isDragging, &Battle});
    Merge = true;
    ReleaseSteps();
}

// Can be called with or without a DataManager, as the default row stands in for it. The row's
// health stays untouched as the full value for the health bar, while `archerHealth` is the copy
// that hits reduce.
void ArcherHandler::SetArcher(std::int32_t lvl, const std::string& unitTag) {
    level = lvl;
    GetNode().SetTag(unitTag);
    archerData = DataManager::instance ? DataManager::instance->GetArcherData(lvl) : DataManager::DefaultArcherRow(lvl);
    archerHealth = archerData.health;
    collider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    archerAttack = archerData.attackPower;

    const bool enemy = unitTag == "AiArcher";
    // A level without a row has no model: the unit then plays without one.
    if (archerData.model && modelParent) {
        model = engine::Ref<engine::Node>(SwapModel(model.Get(), archerData.model, modelParent.Get(), archerData.scale));
        // The animator belongs to the model just swapped in, so it has to be fetched again after
        // each swap; otherwise later triggers would miss the visible model.
        animator = engine::Ref<engine::Animator>(AnimatorOf(model.Get()));
    }
    healthFill = engine::Ref<engine::Image>(FindHealthFill(GetNode(), enemy));
    if (model) {
        if (enemy) model->SetLocalRotation(engine::Quaternion::Identity());
        model->SetLocalPosition({0.0f, archerData.yPos, 0.0f});
    }
    // Comes last because it needs the collider and animator found above: it enables the first and
    // sends "Idle" to the second.
    ReleaseSteps();
}

void ArcherHandler::ReleaseSteps() {
    // A unit that is already settled skips the slide. One that was dragged slides to its slot and
    // counts as settled 0.25 seconds later, when the delayed call sets `_sattle`.
    if (!_sattle && _currentBattlePositionerHandler) {
        _currentBattlePositionerHandler->SetObject(&GetNode());
        _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
        Invoke("CallBackForSattle", kSettleDelay);
    }
    isDragging = false;
    selected = false;
    Merge = true;
    if (collider) collider->SetEnabled(true);
    SetTrigger("Idle");
}

// Until this runs, a dropped unit still reads as unsettled, which CarriedIn relies on to tell it
// from a partner at rest.
void ArcherHandler::CallBackForSattle() {
    _sattle = true;
    if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
}

void ArcherHandler::StartBattle() {
    // An archer still carried when the battle starts would keep its collider
    // off (arrows and bites could never reach it) and stand where the finger
    // left it: it goes back onto its slot with its collider on.
    const bool carried = isDragging || selected;
    isDragging = false;
    Battle = true;
    selected = false;
    if (carried) {
        if (collider) collider->SetEnabled(true);
        if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetObject(&GetNode());
    }
    if (healthFill) healthFill->GetNode().SetActive(true);
    if (worldCanvas) worldCanvas->SetActive(true);
    setOpponentTransform();
}

// A dead archer or a missing LevelManager leaves the old target in place. A null target empties
// `opponent`, which is enough to stop ShootArrow even though the collision flags keep their last
// values.
void ArcherHandler::setOpponentTransform() {
    if (died || !LevelManager::instance) return;
    engine::Node* target = LevelManager::instance->SetTransform(&GetNode());
    opponent = engine::Ref<engine::Node>(target);
    if (!target) return;
    const std::string& own = GetNode().Tag();
    const std::string& other = target->Tag();
    // Each branch raises one collision flag and lowers the other, so ShootArrow looks at one kind
    // of target and an old reference of the other kind is ignored.
    if (other == "TeamDragon" || (other == "AiDragon" && other != own)) {
        collidingDragonHandler = engine::Ref<DragonHandler>(target->GetComponent<DragonHandler>());
        DragonCollsion = true;
        archerCollision = false;
    } else if (other == "TeamArcher" || (other == "AiArcher" && other != own)) {
        collidingArcherHandler = engine::Ref<ArcherHandler>(target->GetComponent<ArcherHandler>());
        DragonCollsion = false;
        archerCollision = true;
    }
    // The unit's own node counts as having no target: no attack starts here, and Update and
    // ShootArrow make the same comparison.
    if (target != &GetNode()) PlayAttackAnimation();
}

void ArcherHandler::Update() {
    if (isDragging) Drag();
    if (!Battle) return;
    if (healthFill) healthFillWriter.Write(*healthFill, archerHealth, archerData.health);
    if (opponent && opponent.Get() != &GetNode()) facing.Face(GetNode(), *opponent);
    // The reference is dropped before the new search. If the search finds nothing, it stays empty
    // and the search is not repeated on every frame.
    if (collidingDragonHandler && DragonCollsion && collidingDragonHandler->died) {
        collidingDragonHandler.Reset();
        setOpponentTransform();
    } else if (collidingArcherHandler && archerCollision && collidingArcherHandler->died) {
        collidingArcherHandler.Reset();
        setOpponentTransform();
    }
}

void ArcherHandler::CalculateHealth(std::int32_t attack, std::int32_t attackerLevel, engine::Node* attacker) {
    // A dead archer takes no more hits: a second death would pay the kill again.
    if (died) return;
    // Health is not clamped: a hit of 35 on 20 health leaves -15, and the death test below accepts
    // zero and anything under it.
    archerHealth -= attack;
    if (SoundHooks* sound = SoundHooks::Instance()) sound->PLayHumanHurtSfx();
    std::int64_t paid = 0;
    // Hits pay out for enemy archers alone; for a squad archer `paid` stays 0, and that is also
    // what the hit effect receives.
    if (GetNode().Tag() == "AiArcher") {
        paid = HitReward(attack, archerAttack, attackerLevel, KindOfAttacker(attacker), kArcherRewardFactor);
        Reward(paid);
    }
    VisualEffects::Hit(GetNode(), paid);
    if (archerHealth > 0) return;
    // Set before the unit leaves the level's list, so that archers aiming at it find it dead in
    // their next Update, and further hits return at the top.
    died = true;
    if (worldCanvas) worldCanvas->SetActive(false);
    if (LevelManager::instance) LevelManager::instance->RemoveObj(&GetNode());
    RagDollSteps();
}

void ArcherHandler::RagDollSteps() {
    if (worldCanvas) worldCanvas->SetActive(false);
    if (auto* body = GetComponent<engine::RigidBody>()) body->isKinematic = true;
    // With the collider off, the body on the ground no longer catches contacts meant for living
    // units.
    if (collider) collider->SetEnabled(false);
    model = engine::Ref<engine::Node>(SwapModel(model.Get(), archerData.ragDoll, modelParent.Get(), archerData.scale));
    animator = engine::Ref<engine::Animator>(AnimatorOf(model.Get()));
    if (SoundHooks* sound = SoundHooks::Instance()) sound->HumanDieSfx();
    if (GetNode().Tag() == "AiArcher") {
        if (model) model->SetLocalRotation(engine::Quaternion::Identity());
        // The kill pays twice the archer's own attack, on top of the last hit's reward: an attack
        // of 40 gives 80 coins. Widening before the multiplication keeps a large attack from
        // overflowing 32 bits.
        Reward(2 * static_cast<std::int64_t>(archerAttack));
    }
    VisualEffects::Death(GetNode(), GetNode().Tag() == "AiArcher" ? 2 * static_cast<std::int64_t>(archerAttack) : 0);
    if (model) model->SetLocalPosition({0.0f, archerData.yPos, 0.0f});
}

void ArcherHandler::PlayVictoryAnimation() {
    if (animator) animator->SetTrigger("Victory");
    VisualEffects::Cheer(GetNode());
}

void ArcherHandler::PlayIdleAnimation() { SetTrigger("Idle"); }

void ArcherHandler::PlayAttackAnimation() { SetTrigger(AttackTrigger(level)); }

void ArcherHandler::SetTrigger(const char* trigger) {
    // A unit without a model has no animator; its triggers are dropped here, so callers need no
    // check.
    if (animator) animator->SetTrigger(trigger);
}

// ---------------------------------------------------------------- shooting

void ArcherHandler::ShootArrow() {
    // The launch event comes from the clip and may arrive after this archer died or lost its
    // target, so both are checked again. The `died` tests below cover a target killed before
    // Update has replaced it.
    if (died || !opponent || opponent.Get() == &GetNode()) return;
    if (collidingDragonHandler && DragonCollsion && !collidingDragonHandler->died) Fire();
    if (collidingArcherHandler && archerCollision && !collidingArcherHandler->died) Fire();
}

void ArcherHandler::Fire() {
    ThrowablePooling* pool = ThrowablePooling::instance.Get();
    if (!pool) return;
    ThrowableHandler* arrow = pool->Throwable();
    if (!arrow) return;
    engine::Node& node = arrow->GetNode();
    // The arrow is placed and turned before it becomes active, so it does not show up where its
    // previous flight ended. SetThrowable then hands over the target, the damage and the kind of
    // target.
    node.SetPosition(GetNode().Position());
    node.SetRotation(GetNode().Rotation());
    node.SetActive(true);
    arrow->SetThrowable(opponent.Get(), level, archerAttack, archerCollision, DragonCollsion);
}

// ---------------------------------------------------------------- picking up and dragging

engine::Vector3 ArcherHandler::PointerWorldPoint() const { return BoardPointer::WorldPoint(zCoord, GetNode().Position()); }

void ArcherHandler::OnPointerDown() {
    if (MenuHooks::DraggingStopped()) return;
    // A press on the interface never starts a drag. An unsettled unit is sent back to its slot and
    // counts as settled at once, without the delay used on release.
    if (MenuHooks::PointerOverUi()) {
        isDragging = false;
        if (!_sattle && _currentBattlePositionerHandler) {
            _currentBattlePositionerHandler->SetObject(&GetNode());
            _sattle = true;
        }
        return;
    }
    const std::string& own = GetNode().Tag();
    if (ShowcaseHooks::Animating() || Battle || own == "AiDragon" || own == "AiArcher") return;
    const engine::Camera* camera = engine::Camera::Main();
    ENGINE_FAIL_COND_MSG(!camera, "ArcherHandler: no main camera to drag with");
    // The depth must be stored first, because PointerWorldPoint on the next line reads it.
    zCoord = BoardPointer::ScreenDepth(GetNode().Position());
    // Keeps the distance between the unit's origin and the point grabbed: a unit at x = 4 pressed
    // at x = 3.5 stores 0.5, so it need not jump to the pointer.
    offSet = GetNode().Position() - PointerWorldPoint();
    isDragging = true;
    selected = true;
    Merge = true;
    if (collider) collider->SetEnabled(false);
    SetTrigger("Hold");
    if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayHoldSfx();
}

void ArcherHandler::Drag() {
    const engine::Vector3 position = GetNode().Position();
    NewPos = BoardPointer::DragTarget(position, offSet, zCoord, leftDownClampedData, rightUpClampData);
    x = NewPos.x;
    y = NewPos.y;
    z = NewPos.z;
    // Cleared by the movement, not by the press: a press released before any Update leaves the
    // unit settled, and ReleaseSteps then skips the slide.
    _sattle = false;
    // Covers a share of the remaining way that grows with frame time: about a sixth at 60 frames
    // per second. From 0.1 seconds upwards it is clamped to 1, so a slow frame lands on the target
    // instead of overshooting.
    const float share = engine::Clamp01(engine::Time::DeltaTime() * kDragFollowPerSecond);
    GetNode().SetPosition(position + (NewPos - position) * share);
}

// A release in battle is not the end of a drag (nothing can be picked up
// then): running the release steps would set "Idle" over the looping attack
// clip and silence the archer for the rest of the battle.
void ArcherHandler::OnPointerUp() {
    if (Battle) return;
    ReleaseSteps();
}

// ---------------------------------------------------------------- contacts

void ArcherHandler::OnTriggerEnter(const engine::Contact& contact) {
    engine::Node* other = contact.otherNode.Get();
    if (!other) return;
    if (contact.otherTag == "BattlePositioner" && GetNode().Tag() == "TeamArcher") {
        SlotContact(contact);
        return;
    }
    if (contact.otherTag == "TeamArcher" && Merge && !Battle) {
        if (auto* partner = other->GetComponent<ArcherHandler>(); partner && partner != this) MergeContact(*partner);
    }
}

void ArcherHandler::SlotContact(const engine::Contact& contact) {
    // The highlighter doubles as the mark of a taken slot. Dragging from slot A over an unmarked
    // slot B clears A, marks B and makes B the place to land. A contact with a marked slot changes
    // no link and just renews the mark on the unit's own slot.
    auto* slot = contact.otherNode->GetComponent<BattlePositionerHandler>();
    if (!slot) return;
    if (!slot->EnableBaseHighLighter() && isDragging) {
        if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetEnableBaseHighLighter(false);
        _currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
        slot->SetEnableBaseHighLighter(true);
    } else if (_currentBattlePositionerHandler) {
        _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
    }
}

// A unit just dropped (no longer `selected`, not yet settled) onto a partner
// that rests on its slot is still the carried one: its contact may come in
// the physics step after the release, and the merged archer must still land
// on the partner's slot, not on the one the dropped archer slides back to.
bool ArcherHandler::CarriedIn(const ArcherHandler& partner) const {
    if (selected) return true;
    if (partner.selected) return false;
    return !_sattle && partner._sattle;
}

void ArcherHandler::MergeContact(ArcherHandler& other) {
    // Closes the partner's lock first, so its own contact from the same touch fails the `Merge`
    // test in OnTriggerEnter.
    other.Merge = false;
    mergingArcher = engine::Ref<ArcherHandler>(&other);
    // Two archers of level 9 still merge into level 10, while two of level 10 do not. A refused
    // pair gets both locks back, so each can merge with someone else later.
    if (other.level != level || level > kHighestMergingLevel || !Merge) {
        Merge = true;
        other.Merge = true;
        return;
    }
    Merge = false;
    if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetEnableBaseHighLighter(false);
    if (other._currentBattlePositionerHandler) other._currentBattlePositionerHandler->SetEnableBaseHighLighter(false);
    mergeTween = true;
    other.mergeTween = true;
    if (!_currentBattlePositionerHandler) return;
    // Raised before either branch because both pass it on as the level of the merged archer: two
    // of level 3 give 4.
    ++level;
    GameManager* squad = GameManager::instance.Get();
    // The carried archer is destroyed and the resting one supplies slot and position. The other
    // branch mirrors this when the partner was the one carried.
    if (CarriedIn(other)) {
        engine::Engine::Current().Destroy(&GetNode());
        if (squad) squad->MergeArchers(other._currentBattlePositionerHandler.Get(), level, other.GetNode().Position(), &other);
    } else {
        engine::Engine::Current().Destroy(&other.GetNode());
        if (squad) squad->MergeArchers(_currentBattlePositionerHandler.Get(), level, GetNode().Position(), this);
    }
}

// The same amount goes to the level's cash and to the menu's coin count; either is skipped when
// its receiver does not exist.
void ArcherHandler::Reward(std::int64_t coins) {
    if (GameManager::instance) GameManager::instance->AddLevelCash(coins);
    if (MenuHooks* menus = MenuHooks::Instance()) menus->AddFightingCoins(coins);
}

}  // namespace game
