/*
 * Turns the position of a moving arrow or marker into a reward multiplier and advances it while
 * motion is allowed. Update first offers the multiplier times the level's cash to the menus and
 * moves afterwards, so the offer belongs to the position reached in the previous frame. The two
 * modes share rotationSpeed and _rotationDirection, but the angle progresses in _currentRotation
 * and the slide in _currentMovement. StopArrow ends the motion, while the offer is gated
 * separately by the menus' stopArrowMovement.
 */
#include "game/ui/ArrowMultiplier.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "game/level/GameManager.h"
#include "game/ui/UiManager.h"

namespace game {

engine::Ref<ArrowMultiplier> ArrowMultiplier::instance;

namespace {
const engine::OperationTable& ArrowMultiplierOperations() {
    static const engine::OperationTable table = engine::OperationTable::For<ArrowMultiplier>()
                                                    .Add("RotateArrow", &ArrowMultiplier::RotateArrow)
                                                    .Add("StopArrow", &ArrowMultiplier::StopArrow);
    return table;
}
const engine::OperationTable::Registration kArrowMultiplierOperations("ArrowMultiplier", &ArrowMultiplierOperations);
}  // namespace

const engine::OperationTable* ArrowMultiplier::Operations() const { return &ArrowMultiplierOperations(); }

void ArrowMultiplier::Awake() { instance = engine::Ref<ArrowMultiplier>(this); }

void ArrowMultiplier::RotateArrow() { _canRotate = true; }

void ArrowMultiplier::StopArrow() {
    _canRotate = false;
    // Clearing _canRotate alone would not hold a horizontal dial, which moves regardless of it.
    // RotateArrow does not clear this flag.
    _cantMove = true;
}

float ArrowMultiplier::ReadAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;  // -0.00001 + 360 rounds to 360 in floats
    return a;
}

// The exact-equality tests must stay ahead of the range that follows them: 26 gives 2, yet without
// its own line it would fall into the next range and give 3. With the default range the sweep
// reads 0, then from just under 360 down to about 275, so -30 reads 330 and gives 4.
std::int32_t ArrowMultiplier::MultiplierForAngle(float a) {
    if (a == 0.0f) return 2;
    if (a < 26.0f) return 5;
    if (a == 26.0f) return 2;
    if (a < 70.0f) return 3;
    if (a <= 114.6f) return 2;
    if (a < 157.3f) return 4;
    if (a == 157.3f) return 2;
    if (a < 201.6f) return 5;
    if (a == 201.6f) return 2;
    if (a < 247.3f) return 3;
    if (a <= 291.0f) return 2;
    if (a < 337.7f) return 4;
    return 5;
}

std::int32_t ArrowMultiplier::MultiplierForPosition(float p) {
    // Each range includes its lower bound and excludes its upper one, so -316 gives 3 and 95 gives
    // 4. Positions outside the table give 2.
    if (p >= -404.0f && p < -316.0f) return 2;
    if (p >= -316.0f && p < -207.0f) return 3;
    if (p >= -207.0f && p < -104.0f) return 4;
    if (p >= -104.0f && p < 95.0f) return 5;
    if (p >= 95.0f && p < 197.0f) return 4;
    if (p >= 197.0f && p < 301.0f) return 3;
    return 2;
}

std::int32_t ArrowMultiplier::Multiplier() const {
    if (horizontalDial) return MultiplierForPosition(_rt ? _rt->anchoredPosition.x : _currentMovement);
    return MultiplierForAngle(ReadAngle(_currentRotation));
}

void ArrowMultiplier::Update() {
    UiManager* menus = UiManager::instance.Get();
    if (menus && !menus->stopArrowMovement) {
        const std::int32_t levelCash = GameManager::instance ? GameManager::instance->levelCash : 0;
        menus->UpdateAdCashValue(Multiplier() * levelCash);
    }
    if (!(_canRotate || horizontalDial) || _cantMove) return;
    const float step = rotationSpeed * static_cast<float>(_rotationDirection) * engine::Time::DeltaTime() * -1.5f;
    if (horizontalDial) {
        _currentMovement += step;
        // _goingLeft is set at the left bound and stays set during the slide to the right. It lets
        // each bound flip the speed only once, even if the marker is still past the bound on the
        // next frame. With speed 10 the marker moves left, and at -400 the speed becomes -10 and
        // the step turns positive.
        if (_currentMovement <= -horizontalRange && !_goingLeft) {
            _goingLeft = true;
            rotationSpeed = -rotationSpeed;
        } else if (_currentMovement >= horizontalRange && _goingLeft) {
            _goingLeft = false;
            rotationSpeed = -rotationSpeed;
        }
        if (_rt) _rt->anchoredPosition.x = _currentMovement;
    } else {
        _currentRotation += step;
        if (std::fabs(_currentRotation) >= rotationRange) _currentRotation = 0.0f;
        if (_rt) _rt->GetNode().SetLocalEulerAngles({0.0f, 0.0f, _currentRotation});
    }
}

void ArrowMultiplier::DescribeState(nlohmann::ordered_json& out) const {
    out["_rt"] = _rt ? nlohmann::ordered_json(_rt->GetNode().Name()) : nlohmann::ordered_json(nullptr);
    out["rotationRange"] = rotationRange;
    out["rotationSpeed"] = rotationSpeed;
    out["horizontalRange"] = horizontalRange;
    out["horizontalDial"] = horizontalDial;
    out["_currentRotation"] = _currentRotation;
    out["_currentMovement"] = _currentMovement;
    out["_rotationDirection"] = _rotationDirection;
    out["_canRotate"] = _canRotate;
    out["_cantMove"] = _cantMove;
    out["_goingLeft"] = _goingLeft;
    out["multiplier"] = Multiplier();
}

}  // namespace game
