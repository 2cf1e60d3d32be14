#include "content/EnvironmentLooks.h"

namespace content {

const std::vector<EnvironmentLook>& EnvironmentLooks() {
    static const std::vector<EnvironmentLook> looks = {
        {"Meadow", {0.35f, 0.6f, 0.25f}, {0.2f, 0.45f, 0.15f}, {0.9f, 0.95f, 0.8f, 0.6f}},
        {"Desert", {0.85f, 0.72f, 0.45f}, {0.6f, 0.45f, 0.25f}, {1.0f, 0.95f, 0.8f, 0.6f}},
        {"Glacier", {0.8f, 0.88f, 0.95f}, {0.55f, 0.7f, 0.85f}, {0.3f, 0.45f, 0.7f, 0.6f}},
        {"Volcano", {0.3f, 0.2f, 0.18f}, {0.8f, 0.3f, 0.1f}, {1.0f, 0.6f, 0.3f, 0.6f}},
    };
    return looks;
}

}  // namespace content
