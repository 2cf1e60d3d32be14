/*
 * Carries one dragon from its place on the board through merging and battle to its death.
 * SetDragon loads the level's row and model; before battle the pointer handlers drag the node,
 * while trigger entries claim slots or merge two equals. StartBattle ends that phase and asks
 * LevelManager for an opponent. From then on contacts switch the dragon between running and
 * biting, and Update moves it and looks for a dead opponent. The run, stop and collision flags tie
 * these together, and one dragon may set them on another. Damage arrives through CalculateHealth,
 * whose fatal case ends in RagDollSteps.
 */
#include "game/effects/VisualEffects.h"
#include "game/units/DragonHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/level/DataManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/MenuHooks.h"
#include "game/level/ShowcaseHooks.h"
#include "game/level/SoundHooks.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/BoardPointer.h"
#include "game/units/UnitTree.h"

namespace game {
namespace {
constexpr std::int32_t kDragonRewardFactor = 35;


// 1: the player's side, -1: the enemy's, 0: not a unit tag.
int Side(const std::string& tag) {
    // Both player tags have ten letters and both enemy tags eight, so the length rejects most
    // other tags before any text is compared. A renamed tag needs its length changed here too.
    if (tag.size() == 10 && (tag == "TeamDragon" || tag == "TeamArcher")) return 1;
    if (tag.size() == 8 && (tag == "AiDragon" || tag == "AiArcher")) return -1;
    return 0;
}
// The same from an interned tag: contacts ask this for every pair in every
// step, so a handler takes the ids once per contact and both sides from them.
struct UnitTagIds {
    int teamDragon = engine::Node::InternTag("TeamDragon");
    int teamArcher = engine::Node::InternTag("TeamArcher");
    int aiDragon = engine::Node::InternTag("AiDragon");
    int aiArcher = engine::Node::InternTag("AiArcher");

    int Side(int tagId) const {
        if (tagId == teamDragon || tagId == teamArcher) return 1;
        if (tagId == aiDragon || tagId == aiArcher) return -1;
        return 0;
    }
    // The other unit's side, from its tag id when the contact carries one.
    int Side(const engine::Contact& contact) const {
        return contact.otherTagId >= 0 ? Side(contact.otherTagId) : game::Side(contact.otherTag);
    }
};
const UnitTagIds& TagIds() {
    // Built on the first call and kept, so the four tags are interned once for all dragons.
    static const UnitTagIds ids;
    return ids;
}
// Without the zero test two nodes without a side would count as enemies, since 0 == -0.
bool IsEnemy(int own, int other) { return own != 0 && other == -own; }
bool IsTeammate(int own, int other) { return own != 0 && other == own; }
}  // namespace

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& DragonHandlerOperations() {
    // CallBackForSattle and setOpponentTransform are also the strings given to Invoke below, so
    // the names must stay in step. CalculateHealth is overloaded, and the cast picks the form with
    // two integers.
    static const engine::OperationTable table = engine::OperationTable::For<DragonHandler>()
                                                    .Add("CallBackForSattle", &DragonHandler::CallBackForSattle)
                                                    .Add("setOpponentTransform", &DragonHandler::setOpponentTransform)
                                                    .Add("PlayVictoryAnimation", &DragonHandler::PlayVictoryAnimation)
                                                    .Add("PlayRunAnimation", &DragonHandler::PlayRunAnimation)
                                                    .Add("PlayAttackAnimation", &DragonHandler::PlayAttackAnimation)
                                                    .Add("PlayDieAniamtion", &DragonHandler::PlayDieAniamtion)
                                                    .Add("setNewDestination", &DragonHandler::setNewDestination)
                                                    .Add("CalculateHealth", static_cast<void (DragonHandler::*)(std::int32_t, std::int32_t)>(
                                                                                &DragonHandler::CalculateHealth));
    return table;
}
const engine::OperationTable::Registration kDragonHandlerOperations("DragonHandler", &DragonHandlerOperations);
}  // namespace

const engine::OperationTable* DragonHandler::Operations() const { return &DragonHandlerOperations(); }

void DragonHandler::Awake() {
    // A stay does something only against a unit of either side (Side() != 0):
    // the crowd's untagged model colliders and arrows are left out.
    SetTriggerStayTags({engine::Node::InternTag("TeamDragon"), engine::Node::InternTag("TeamArcher"),
                        engine::Node::InternTag("AiDragon"), engine::Node::InternTag("AiArcher")});
    // With all of these clear, every branch of Update is passed over (a
    // dragon at rest on the board).
    SetUpdateGates({&isDragging, &Battle, &run, &stop, &DragonCollsion, &archerCollision});
    Merge = true;
    // Seats a dragon that already has a slot when it wakes; without one this just records its
    // place and resets the drag state.
    ReleaseSteps();
}

void DragonHandler::SetDragon(std::int32_t lvl, const std::string& unitTag) {
    level = lvl;
    GetNode().SetTag(unitTag);
    DragonData = DataManager::instance ? DataManager::instance->GetDragonData(lvl) : DataManager::DefaultDragonRow(lvl);
    dragonAttack = DragonData.attackPower;
    // dragonHealth counts down in battle while DragonData.health stays as the full value that
    // Update measures the bar against.
    dragonHealth = DragonData.health;

    const bool enemy = unitTag == "AiDragon";
    if (DragonData.model && modelParent) {
        model = engine::Ref<engine::Node>(SwapModel(model.Get(), DragonData.model, modelParent.Get(), DragonData.scale));
    }
    healthFill = engine::Ref<engine::Image>(FindHealthFill(GetNode(), enemy));
    if (model) {
        if (enemy) model->SetLocalRotation(engine::Quaternion::Identity());
        model->SetLocalPosition({0.0f, DragonData.yPos, 0.0f});
        // Looked up after the swap, because dragging must switch the colliders of the model now
        // shown; the animator below follows the same rule.
        boxCollider = engine::Ref<engine::BoxCollider>(model->GetComponentInChildren<engine::BoxCollider>());
        capCollider = engine::Ref<engine::CapsuleCollider>(model->GetComponentInChildren<engine::CapsuleCollider>());
    }
    animator = engine::Ref<engine::Animator>(AnimatorOf(model.Get()));
    ReleaseSteps();
    // The dragon is moved by setting its position, so forces must not move the body as well.
    if (rb) rb->isKinematic = true;
}

// Ends a drag, and also seats the dragon after Awake and SetDragon.
void DragonHandler::ReleaseSteps() {
    // Drag clears _sattle, so a dragon that was really moved slides back to its slot, while a
    // settled one that was pressed and released before any Drag ran skips the slide.
    if (!_sattle && _currentBattlePositionerHandler) {
        _currentBattlePositionerHandler->SetObject(&GetNode());
        _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
        Invoke("CallBackForSattle", kSettleDelay);
    }
    // StartBattle returns a dragon still in the player's hand to this point.
    CurrentPlacePosition = GetNode().Position();
    isDragging = false;
    selected = false;
    Merge = true;
    SetModelCollidersEnabled(true);
}

void DragonHandler::SetModelCollidersEnabled(bool enabled) {
    if (boxCollider) boxCollider->SetEnabled(enabled);
    if (capCollider) capCollider->SetEnabled(enabled);
}

void DragonHandler::CallBackForSattle() {
    _sattle = true;
    // Claims the slot again, because during the slide its upward ray may have found nothing above
    // it and freed it.
    if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
}

void DragonHandler::StartBattle() {
    // From here presses and releases are ignored, merging is closed, and contacts with units count
    // as fighting.
    Battle = true;
    Merge = false;
    // Must come before isDragging is cleared, as that flag tells whether the dragon is away from
    // its recorded place.
    if (isDragging) GetNode().SetPosition(CurrentPlacePosition);
    isDragging = false;
    selected = false;
    if (boxCollider && capCollider) SetModelCollidersEnabled(true);
    if (healthFill) healthFill->GetNode().SetActive(true);
    if (worldCanvas) worldCanvas->SetActive(true);
    setOpponentTransform();
}

// Runs at the start of battle and again, after a delay, when an opponent has died. This dragon may
// itself have died or begun its victory in that delay, hence the first test.
void DragonHandler::setOpponentTransform() {
    if (died || victoryAnim || !LevelManager::instance) return;
    engine::Node* target = LevelManager::instance->SetTransform(&GetNode());
    // Stored even when null, which stops Update from chasing the previous opponent.
    opponent = engine::Ref<engine::Node>(target);
    if (!target) return;
    const std::string& own = GetNode().Tag();
    const std::string& other = target->Tag();
    bool dragonTarget = false;
    if (other == "TeamDragon" || (other == "AiDragon" && other != own)) {
        collidingDragonHandler = engine::Ref<DragonHandler>(target->GetComponent<DragonHandler>());
        DragonCollsion = true;
        // The two collision flags exclude each other: Bite and Update use them to tell which of
        // the two handler references counts.
        archerCollision = false;
        dragonTarget = true;
    } else if (other == "TeamArcher" || (other == "AiArcher" && other != own)) {
        collidingArcherHandler = engine::Ref<ArcherHandler>(target->GetComponent<ArcherHandler>());
        DragonCollsion = false;
        archerCollision = true;
    }
    // LevelManager may answer with this very dragon; it must not set off towards itself.
    if (target == &GetNode()) return;
    collisionStay = false;
    run = true;
    stop = false;
    // The chosen dragon comes running to meet this one.
    if (dragonTarget && collidingDragonHandler) {
        DragonHandler& met = *collidingDragonHandler;
        met.collisionStay = false;
        met.run = true;
        met.stop = false;
        // The runAnim test avoids firing the trigger again on a dragon that is already running.
        if (!met.died && !met.runAnim) met.PlayRunAnimation();
    }
}

// ---- pointer and dragging

engine::Vector3 DragonHandler::PointerWorldPoint() const { return BoardPointer::WorldPoint(zCoord, GetNode().Position()); }

void DragonHandler::OnPointerDown() {
    if (MenuHooks::DraggingStopped()) return;
    // A press over the interface leaves the dragon where it is (the archer is pulled back).
    if (MenuHooks::PointerOverUi()) return;
    if (ShowcaseHooks::Animating() || Battle) return;
    if (Tag() == "AiDragon" || Tag() == "AiArcher") return;
    const engine::Camera* camera = engine::Camera::Main();
    // Tested before anything is changed, so a failed press leaves the dragon unselected and its
    // colliders on.
    ENGINE_FAIL_COND_MSG(!camera, "DragonHandler: no main camera to drag with.");
    // The depth comes first because PointerWorldPoint uses it. The offset keeps the dragon from
    // jumping to the pointer: at x = 2 with the pointer at 1.5 it is 0.5, so moving the pointer to
    // 3 aims the dragon at 3.5.
    zCoord = BoardPointer::ScreenDepth(GetNode().Position());
    offSet = GetNode().Position() - PointerWorldPoint();
    isDragging = true;
    selected = true;
    // Off while the dragon is carried; ReleaseSteps or StartBattle turns them on again.
    SetModelCollidersEnabled(false);
    if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayHoldSfx();
}

// As for the archer: nothing can be picked up in battle, so a release then
// is no drag's end, and its steps would set "Idle" over the looping attack.
void DragonHandler::OnPointerUp() {
    if (Battle) return;
    ReleaseSteps();
}

void DragonHandler::Drag() {
    const engine::Vector3 position = GetNode().Position();
    NewPos = BoardPointer::DragTarget(position, offSet, zCoord, leftDownClampedData, rightUpClampData);
    x = NewPos.x;
    y = NewPos.y;
    z = NewPos.z;
    // Marks the dragon as off its slot, which makes ReleaseSteps slide it back and schedule the
    // settling call.
    _sattle = false;
    // Covers a share of the remaining way, so the dragon trails the pointer. The clamp makes a
    // long frame land on the target instead of beyond it.
    const float t = engine::Clamp01(engine::Time::DeltaTime() * kDragFollow);
    GetNode().SetPosition(position + (NewPos - position) * t);
}

// ---- contacts

bool DragonHandler::SlotContact(const engine::Contact& contact) {
    // Returns false just when the touched node carries no slot, which makes OnTriggerEnter stop.
    auto* slot = contact.otherNode ? contact.otherNode->GetComponent<BattlePositionerHandler>() : nullptr;
    if (!slot) return false;
    if (!slot->EnableBaseHighLighter()) {
        // The old slot is freed before the new one is claimed, so if both are the same slot it
        // still ends up occupied.
        if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetEnableBaseHighLighter(false);
        _currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
        slot->SetEnableBaseHighLighter(true);
    } else if (_currentBattlePositionerHandler) {
        // The touched slot is taken: the dragon keeps the slot it had and marks it again.
        _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
    }
    return true;
}

// Joins two dragons of equal level into one of the next level. Returns false only if the other
// node has no DragonHandler; a refused merge still returns true.
bool DragonHandler::MergeContact(const engine::Contact& contact) {
    DragonHandler* partner = contact.otherNode ? contact.otherNode->GetComponent<DragonHandler>() : nullptr;
    if (!partner) return false;
    // Cleared at once so that the partner's own entry for this pair finds Merge false and does not
    // merge a second time. A refusal below sets both flags again.
    partner->Merge = false;
    mergingDragonHandler = engine::Ref<DragonHandler>(partner);
    // A level equal to kMaxMergeLevel still merges, so the highest result is one above it.
    if (partner->level != level || level > kMaxMergeLevel || !Merge) {
        Merge = true;
        partner->Merge = true;
        return true;
    }
    Merge = false;
    // Both slots are freed here; the survivor's is handed to MergeDragon together with its
    // position.
    if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetEnableBaseHighLighter(false);
    if (partner->_currentBattlePositionerHandler) partner->_currentBattlePositionerHandler->SetEnableBaseHighLighter(false);
    mergeTween = true;
    partner->mergeTween = true;
    // Raised on this dragon whichever one survives, and passed on as the result: two of level 3
    // give 4.
    level += 1;
    // The carried dragon gives way: the result always takes the other one's place.
    DragonHandler* carried = selected ? this : partner;
    DragonHandler* survivor = selected ? partner : this;
    const engine::Vector3 at = survivor->GetNode().Position();
    BattlePositionerHandler* slot = survivor->_currentBattlePositionerHandler.Get();
    // level is still read from this object on the next line, and this may be the carried dragon,
    // so the code relies on Destroy not freeing it at once.
    engine::Engine::Current().Destroy(&carried->GetNode());
    if (GameManager* squad = GameManager::instance.Get()) squad->MergeDragon(slot, level, at, survivor);
    return true;
}

void DragonHandler::OnTriggerEnter(const engine::Contact& contact) {
    const std::string& own = Tag();
    const std::string& other = contact.otherTag;
    // Both helpers return true to let the contact go on to the battle part, which a dragon outside
    // battle then leaves at the next test.
    if (other == "BattlePositioner" && own == "TeamDragon" && !SlotContact(contact)) return;
    if (other == "TeamDragon" && Merge && !Battle && !MergeContact(contact)) return;
    if (!Battle || died) return;
    const UnitTagIds& ids = TagIds();
    const int ownSide = ids.Side(GetNode().TagId());
    const int otherSide = ids.Side(contact);
    if (IsEnemy(ownSide, otherSide)) {
        // The bite clock starts from zero, so the first bite comes after a full Timer of contact,
        // not on touch.
        collisionTime = 0.0f;
        if (!attckAnim) PlayAttackAnimation();
        // Update puts the node back at standinPos in frames where stop holds, so the point has to
        // be recorded whenever stop is set.
        standinPos = GetNode().Position();
        run = false;
        stop = true;
    } else if (other == "Ranger") {
        collisionTime = 0.0f;
        if (!attckAnim) PlayAttackAnimation();
        standinPos = GetNode().Position();
        run = false;
        stop = true;
    } else if (IsTeammate(ownSide, otherSide)) {
        // A teammate in the way halts the dragon too; OnTriggerStay lets it go after StopTimer, or
        // OnTriggerExit when they part.
        if (!attckAnim) PlayAttackAnimation();
        run = false;
        standinPos = GetNode().Position();
        stop = true;
    }
}

void DragonHandler::OnTriggerStay(const engine::Contact& contact) {
    if (!Battle || died) return;
    const UnitTagIds& ids = TagIds();
    const int ownSide = ids.Side(GetNode().TagId());
    const int otherSide = ids.Side(contact);
    if (IsEnemy(ownSide, otherSide)) {
        if (!attckAnim) PlayAttackAnimation();
        run = false;
        collisionStay = true;
        // One clock serves all enemies in contact: two of them advance it twice per step, and the
        // one whose contact reaches Timer is bitten. Time beyond Timer is dropped, not carried
        // over.
        collisionTime += engine::Time::DeltaTime();
        if (collisionTime >= Timer) {
            collisionTime = 0.0f;
            Bite(contact);
        }
    } else if (IsTeammate(ownSide, otherSide)) {
        if (!attckAnim) PlayAttackAnimation();
        // Counts time spent against teammates. Parting does not reset it, so several short
        // contacts add up to one release.
        stopTime += engine::Time::DeltaTime();
        if (stopTime >= StopTimer) {
            stopTime = 0.0f;
            run = true;
            stop = false;
            collisionStay = false;
        }
    }
}

void DragonHandler::Bite(const engine::Contact& contact) {
    const std::string& own = Tag();
    const std::string& other = contact.otherTag;
    engine::Node* node = contact.otherNode.Get();
    // OnTriggerStay calls this for enemies only, so a TeamDragon here means that this dragon is an
    // AiDragon.
    if ((other != own && other == "AiDragon") || other == "TeamDragon") {
        // When the node is gone the reference becomes empty and neither branch below deals damage.
        collidingDragonHandler = engine::Ref<DragonHandler>(node ? node->GetComponent<DragonHandler>() : nullptr);
        DragonCollsion = true;
        archerCollision = false;
    } else if ((own == "TeamDragon" && other == "AiArcher") || (own == "AiDragon" && other == "TeamArcher")) {
        collidingArcherHandler = engine::Ref<ArcherHandler>(node ? node->GetComponent<ArcherHandler>() : nullptr);
        archerCollision = true;
        DragonCollsion = false;
    }
    if (DragonCollsion && collidingDragonHandler && collidingDragonHandler.Get() != this) {
        // The own node goes along so that the victim can work out its reward from the kind of
        // attacker.
        collidingDragonHandler->CalculateHealth(dragonAttack, level, &GetNode());
    } else if (archerCollision && collidingArcherHandler) {
        collidingArcherHandler->CalculateHealth(dragonAttack, level, &GetNode());
    }
}

void DragonHandler::OnTriggerExit(const engine::Contact& contact) {
    if (!Battle) return;
    const UnitTagIds& ids = TagIds();
    const int ownSide = ids.Side(GetNode().TagId());
    const int otherSide = ids.Side(contact);
    if (IsEnemy(ownSide, otherSide)) {
        // Lets Update chase again; a stop set on contact still holds the dragon until the opponent
        // is beyond kResumeDistance.
        collisionStay = false;
    } else if (IsTeammate(ownSide, otherSide)) {
        run = true;
        stop = false;
    }
}

// ---- each frame

void DragonHandler::Update() {
    if (isDragging) Drag();
    if (Battle && healthFill) healthFillWriter.Write(*healthFill, dragonHealth, DragonData.health);
    if (died) return;
    if ((run || (!collisionStay && Battle)) && opponent) {
        const engine::Vector3 position = GetNode().Position();
        const engine::Vector3 target = opponent->Position();
        disTest = engine::Vector3::Distance(position, target);
        // Close enough: hold this spot and leave, so that neither the step nor the later checks
        // run in this frame.
        if (disTest < kStopDistance) {
            standinPos = position;
            run = false;
            stop = true;
            return;
        }
        GetNode().LookAt(target);
        if (!runAnim) PlayRunAnimation();
        // Covers a share of the gap: with lerpSpeed 2 and dt 0.02 it is 0.04, or 0.4 of a distance
        // of 10. The dragon therefore slows as it closes in.
        const float t = engine::Clamp01(engine::Time::DeltaTime() * static_cast<float>(lerpSpeed));
        GetNode().SetPosition(position + (target - position) * t);
    }
    // Undoes the step just taken if stop is still set, so the dragon turns to its opponent but
    // stays in place.
    if (stop) GetNode().SetPosition(standinPos);
    if (collidingDragonHandler && DragonCollsion && collidingDragonHandler->died) {
        // Emptying the reference makes this test fail in the next frame, so one death schedules
        // one search instead of one per frame.
        collidingDragonHandler.Reset();
        Invoke("setOpponentTransform", kRetargetDelay);
    }
    if (collidingArcherHandler && archerCollision && collidingArcherHandler->died) {
        collidingArcherHandler.Reset();
        Invoke("setOpponentTransform", kRetargetDelay);
    }
    // Standing still ends only when the opponent has moved beyond kResumeDistance, a separate
    // limit from the one that stops the dragon.
    if (opponent && stop && engine::Vector3::Distance(GetNode().Position(), opponent->Position()) > kResumeDistance) {
        stop = false;
        if (!runAnim) PlayRunAnimation();
        run = true;
    }
}

// ---- animation

void DragonHandler::SetTrigger(const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

// Leaves runAnim as the one animation flag set. Callers test it first, so the trigger fires on a
// change of state and not in each frame.
void DragonHandler::PlayRunAnimation() {
    runAnim = true;
    dieAnim = victoryAnim = attckAnim = false;
    if (!died) SetTrigger("Run");
}

void DragonHandler::PlayAttackAnimation() {
    runAnim = dieAnim = victoryAnim = false;
    attckAnim = true;
    if (!died) SetTrigger("Attack");
}

// Has no test of died, unlike the run and attack triggers, which a dead dragon must ignore.
void DragonHandler::PlayDieAniamtion() { SetTrigger("Die"); }

void DragonHandler::CalculateHealth(std::int32_t attack, std::int32_t attackerLevel, engine::Node* attacker) {
    // A dead dragon takes no more bites: a second death would pay the kill again.
    if (died) return;
    if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayDinoAttackSfx();
    // Health may fall below zero: from 30, bites of 12 leave 18, 6 and then -6, and the third one
    // kills.
    dragonHealth -= attack;
    std::int64_t paid = 0;
    // Only enemy dragons pay; for the player's own, paid stays 0 and the hit effect receives that.
    if (GetNode().Tag() == "AiDragon") {
        paid = HitReward(attack, dragonAttack, attackerLevel, KindOfAttacker(attacker), kDragonRewardFactor);
        Reward(paid);
    }
    VisualEffects::Hit(GetNode(), paid);
    if (dragonHealth > 0) return;
    if (rb) rb->isKinematic = true;
    // Takes the body out of trigger contacts, so units still fighting no longer touch it.
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
    DragonCollsion = collisionStay = run = stop = archerCollision = false;
    collisionTime = stopTime = 0.0f;
    // Attackers read this flag in Update to seek a new opponent, and it keeps the dead dragon from
    // running, attacking or being given a target.
    died = true;
    if (worldCanvas) worldCanvas->SetActive(false);
    if (LevelManager::instance) LevelManager::instance->RemoveObj(&GetNode());
    RagDollSteps();
}

void DragonHandler::RagDollSteps() {
    if (worldCanvas) worldCanvas->SetActive(false);
    model = engine::Ref<engine::Node>(SwapModel(model.Get(), DragonData.ragDoll, modelParent.Get(), DragonData.scale));
    // These belonged to the model just replaced; once empty, SetModelCollidersEnabled passes over
    // them.
    boxCollider.Reset();
    capCollider.Reset();
    if (GetNode().Tag() == "AiDragon") {
        if (model) model->SetLocalRotation(engine::Quaternion::Identity());
        // Paid on top of the reward for the fatal bite: an attack of 40 gives 80 more. Widening
        // before the product keeps it from overflowing 32 bits.
        Reward(2 * static_cast<std::int64_t>(dragonAttack));
    }
    // Shows the same sum as the reward above, so the two expressions must change together.
    VisualEffects::Death(GetNode(), GetNode().Tag() == "AiDragon" ? 2 * static_cast<std::int64_t>(dragonAttack) : 0);
    if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayDinoDieSfx();
    if (model) model->SetLocalPosition({0.0f, DragonData.yPos, 0.0f});
    // Has to follow the swap, or "Die" would go to the animator of the replaced model.
    animator = engine::Ref<engine::Animator>(AnimatorOf(model.Get()));
    SetTrigger("Die");
}

void DragonHandler::PlayVictoryAnimation() {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
    // All flags are set on purpose: the tests for !runAnim and !attckAnim then fail, so no run or
    // attack replaces the victory, and victoryAnim also ends the search for opponents.
    runAnim = dieAnim = victoryAnim = attckAnim = true;
    SetTrigger("Victory");
    VisualEffects::Cheer(GetNode());
}

// Credits the same amount to the level's cash and to the menus' fighting coins; whichever of the
// two does not exist is passed over.
void DragonHandler::Reward(std::int64_t coins) {
    if (GameManager::instance) GameManager::instance->AddLevelCash(coins);
    if (MenuHooks* menus = MenuHooks::Instance()) menus->AddFightingCoins(coins);
}

}  // namespace game
