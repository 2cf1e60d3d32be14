#include "engine/ui/Text.h"

namespace engine {

bool Text::Describe(nlohmann::ordered_json& out) const {
    out["text"] = text;
    DescribeGraphic(out);
    return true;
}

}  // namespace engine
