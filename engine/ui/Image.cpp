/*
 * Guards the fill amount and reports an image's state.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Image::SetFillAmount(float value) {
    // NaN is turned away before the clamp because it compares false with any bound; the old amount
    // stays. 1.5 would become 1.
    if (std::isnan(value)) {
        Log::Warning("Image: fill amount is not a number; kept " + std::to_string(fillAmount));
        return;
    }
    fillAmount = Clamp01(value);
}

bool Image::DescribeState(nlohmann::ordered_json& out) const {
    out["sprite"] = spriteId;
    if (type == ImageType::Filled) out["fillAmount"] = fillAmount;
    DescribeGraphic(out);
    return true;
}

}  // namespace engine
