#pragma once
// What the two loading overlays share: a bar that slides in from its
// authored x to x = 0, quickly up to `slowDownAtFill` and slowly after
// (each frame: frame time / `splashTime`, times 2 up to that share and 0.5
// above it; times 15 more while a quick finish is asked for and the fill is
// below 0.925). With the defaults the bar reaches 0.7 after 2.45 s and the
// end after 6.65 s. A first-time load is an overlay created within the first
// 3 s of the application run; each overlay kind runs on one side of that line
// and ends at once on the other (SplashScreenManager, MrecLoadingScreen).
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace startup {

class LoadingOverlay : public engine::Component {
public:
    static constexpr double kFirstLoadSeconds = 3.0;
    static constexpr float kQuickFinishBelow = 0.925f;
    static constexpr float kQuickFinishFactor = 15.0f;

    engine::Ref<engine::UiRect> loadingFillRT;
    float splashTime = 7.0f;
    float editorSplashTime = 1.5f;  // kept for the editor; nothing on the device reads it
    float slowDownAtFill = 0.7f;
    float _startingFillXPos = 0.0f;
    float _lastFill = 0.0f;
    bool _fillImmediately = false;
    bool _firstTimeLoad = false;

    void Update() override;

protected:
    // The creation steps both kinds share.
    void Created();
    // This kind's class-wide "an overlay is running".
    virtual bool Loading() const = 0;
    virtual void End() = 0;
    // Drawn over its siblings.
    void MoveToFront();
    // Removes the overlay's node (once).
    void DestroySelf();
    void DescribeFill(nlohmann::ordered_json& out) const;

private:
    bool destroyed = false;
};

// One overlay kind with its class-wide running overlay `_instance` and
// `isLoading`. Creation makes the overlay the running one; an overlay that
// goes with its scene before it ends leaves nothing running.
template <class Kind>
class LoadingOverlayKind : public LoadingOverlay {
public:
    inline static engine::Ref<Kind> _instance;
    inline static bool isLoading = false;

    void Awake() override {
        Created();
        _instance = engine::Ref<Kind>(static_cast<Kind*>(this));
        isLoading = true;
    }
    // The reference to this overlay already reads as empty here.
    void OnDestroy() override {
        if (!_instance) isLoading = false;
    }

protected:
    bool Loading() const override { return isLoading; }
    // The first steps of ending: nothing is running any more.
    void Stopped() {
        isLoading = false;
        _instance = nullptr;
    }
    void DescribeStatics(nlohmann::ordered_json& out) const {
        out["_instance"] = _instance ? nlohmann::ordered_json(_instance->GetNode().Name()) : nlohmann::ordered_json(nullptr);
        out["isLoading"] = isLoading;
    }
};

}  // namespace startup
