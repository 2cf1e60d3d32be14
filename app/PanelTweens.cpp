#include "app/PanelTweens.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Node.h"

namespace app {
namespace {
constexpr std::string_view kPanels[] = {"winPanel",       "failedPanel",     "settingsPanel",
                                        "rateUsPanel",    "newWarriorPanel", "AdGemsPanel"};
constexpr float kDim = 0.45f;

float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}
}  // namespace

std::array<PanelTweens::Seen, 8>& PanelTweens::Table() {
    static std::array<Seen, 8> table;
    return table;
}

bool PanelTweens::IsPanel(const engine::Node& node) {
    return std::find(std::begin(kPanels), std::end(kPanels), std::string_view(node.Name())) != std::end(kPanels);
}

PanelTweens::Look PanelTweens::Observe(const engine::Node& node, bool visible, double now) {
    auto& table = Table();
    Seen* seen = nullptr;
    for (Seen& s : table) {
        if (s.node.Get() == &node) seen = &s;
    }
    if (!seen) {
        // A free row: one whose panel is gone (a scene left), else the first.
        seen = &table[0];
        for (Seen& s : table) {
            if (!s.node) {
                seen = &s;
                break;
            }
        }
        *seen = Seen{engine::Ref<engine::Node>(const_cast<engine::Node*>(&node)), -1.0, false};
    }
    if (visible && !seen->visible) seen->openedAt = now;
    seen->visible = visible;
    if (!visible) return {};
    const double age = seen->openedAt < 0.0 ? kOpenSeconds : now - seen->openedAt;
    const float t = static_cast<float>(std::clamp(age / kOpenSeconds, 0.0, 1.0));
    return {0.85f + 0.15f * EaseOutBack(t), kDim * std::min(1.0f, t / 0.6f)};
}

}  // namespace app
