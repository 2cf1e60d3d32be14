/*
 * Advances a loading bar by frame time and calls the derived kind's End once it is full. Created
 * records the bar's authored x, which Update scales towards 0, so it must run before the first
 * Update.
 */
#include "startup/LoadingOverlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace startup {

void LoadingOverlay::Created() {
    _startingFillXPos = loadingFillRT ? loadingFillRT->anchoredPosition.x : 0.0f;
    _fillImmediately = false;
    _firstTimeLoad = engine::Time::RealtimeSinceStartup() < kFirstLoadSeconds;
}

void LoadingOverlay::Update() {
    if (!Loading() || destroyed) return;
    float step = splashTime > 0.0f ? engine::Time::DeltaTime() / splashTime : 1.0f;
    // The factor follows the fill before this step. At 0.7 or less, a 0.1 s frame with the default
    // 7 s adds 0.029, or 0.43 when finishing quickly.
    step *= _lastFill <= slowDownAtFill ? 2.0f : 0.5f;
    if (_fillImmediately && _lastFill < kQuickFinishBelow) step *= kQuickFinishFactor;
    _lastFill += step;
    // The clamp stops a last step beyond 1 from carrying the bar past x = 0.
    if (loadingFillRT) loadingFillRT->anchoredPosition = {_startingFillXPos * (1.0f - std::clamp(_lastFill, 0.0f, 1.0f)), 0.0f};
    if (_lastFill >= 1.0f) End();
}

void LoadingOverlay::MoveToFront() { GetNode().SetAsLastSibling(); }

void LoadingOverlay::DestroySelf() {
    // The flag makes repeated calls harmless and also stops Update.
    if (destroyed) return;
    destroyed = true;
    engine::Engine::Current().Destroy(&GetNode());
}

void LoadingOverlay::DescribeFill(nlohmann::ordered_json& out) const {
    out["loadingFillRT"] = loadingFillRT ? nlohmann::ordered_json(loadingFillRT->GetNode().Name()) : nlohmann::ordered_json(nullptr);
    out["splashTime"] = splashTime;
    out["editorSplashTime"] = editorSplashTime;
    out["slowDownAtFill"] = slowDownAtFill;
    out["_startingFillXPos"] = _startingFillXPos;
    out["_lastFill"] = _lastFill;
    out["_fillImmediately"] = _fillImmediately;
    out["_firstTimeLoad"] = _firstTimeLoad;
}

}  // namespace startup
