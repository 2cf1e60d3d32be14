#pragma once
// What a UI node shows, for the snapshot's `ui` entries: `label`, the text it
// shows, and `icon`, the name of the icon it draws. A text node's label is
// its text; an image whose sprite is an icon draws that icon. A button shows
// what its visible parts show: its label joins their texts (depth-first,
// with spaces) and its icon is the first of their icons (its own when they
// draw none). Nodes that show
// neither get neither field.
#include <nlohmann/json.hpp>

namespace engine {
struct UiNodeView;
}

namespace app {

void AddUiLooks(nlohmann::ordered_json& entry, const engine::UiNodeView& view);

}  // namespace app
