#pragma once
// A sprite drawn over its node's rectangle. A filled image shows only the
// `fillAmount` share of the sprite (health and loading bars); the fill does
// not change the area that takes pointer hits.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    const char* ClassName() const override { return "Image"; }
    // State as JSON for tools and renderers. Not a snapshot contribution: the
    // snapshot's objects are single instances, and elements are many.
    bool DescribeState(nlohmann::ordered_json& out) const;

    std::string spriteId;  // empty: a plain rectangle in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;    // 0: left / bottom, 1: right / top
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

private:
    float fillAmount = 1.0f;
};

}  // namespace engine
