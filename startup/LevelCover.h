#pragma once
// The loading screen's last look over a freshly loaded game scene: the
// level controller sets its level up a quarter second after the scene
// starts (and the squad a tenth later), and until then a frame would show
// a level without its number, wallet or ground. The cover hides all that:
// it stays opaque while `ready` says no, holds `holdSeconds` more once it
// says yes (the squad's own set-up), then fades out over `fadeSeconds` and
// deactivates its node. Unscaled time, so a held game clock never keeps it.
//
// It takes no pointer hits (its graphics are no raycast targets): what lies
// under it works as it would, the cover only keeps it out of sight.
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
}

namespace startup {

class LevelCover : public engine::Component {
public:
    const char* ClassName() const override { return "LevelCover"; }
    bool Describe(nlohmann::ordered_json& out) const override;

    std::function<bool()> ready;  // the level is set up (no predicate: at once)
    float holdSeconds = 0.15f;
    float fadeSeconds = 0.3f;
    // A level that never gets set up (a broken layout) must not hide the
    // game for good: after this long the cover fades anyway.
    float maxWaitSeconds = 3.0f;

    void Start() override;
    void Update() override;

    // 1 while covering, falling to 0 as it fades.
    float Opacity() const { return opacity; }

private:
    void SetOpacity(float value);

    struct Part {
        engine::Ref<engine::Graphic> graphic;
        engine::Color color;
    };
    std::vector<Part> parts;
    float waited = 0.0f;
    float sinceReady = -1.0f;  // < 0: not ready yet
    float opacity = 1.0f;
};

}  // namespace startup
