/*
 * Reports a label's string along with the shared graphic state.
 */
#include "engine/ui/Text.h"

namespace engine {

bool Text::DescribeState(nlohmann::ordered_json& out) const {
    out["text"] = text;
    DescribeGraphic(out);
    return true;
}

}  // namespace engine
