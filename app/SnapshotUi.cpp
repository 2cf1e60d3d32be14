#include "app/Snapshot.h"
#include "app/SnapshotLooks.h"

#include <string_view>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// Where the node is drawn and whether it takes taps: `rect` is [x, y,
// width, height] in device screen pixels with the origin at the top-left
// (screen-space canvases only; rotations are left out), `button` whether the
// node carries an enabled button (it takes taps whenever it is `active`).
void AddGeometry(nlohmann::ordered_json& entry, const engine::UiNodeView& v, float screenHeight) {
    if (v.layout.valid && v.layout.screenSpace) {
        const engine::Rect& r = v.layout.rect;
        entry["rect"] = nlohmann::ordered_json::array({r.x, screenHeight - r.YMax(), r.width, r.height});
    }
    entry["button"] = v.button != nullptr && v.button->Enabled();
}

}  // namespace

nlohmann::ordered_json BuildUiSection(engine::Engine& eng) {
    nlohmann::ordered_json ui = nlohmann::ordered_json::object();
    // The object's own lookup is a linear search (it keeps insertion order),
    // so the names seen are kept in a hash set, and entries are appended
    // without a lookup: each name is new by then. The nodes outlive the
    // walk, so the set holds views of their names.
    auto& entries = ui.get_ref<nlohmann::ordered_json::object_t&>();
    std::unordered_set<std::string_view> seen;
    const float screenHeight = static_cast<float>(eng.Device().screenHeight);
    eng.Ui().ForEachUiNode([&](const engine::UiNodeView& v) {
        // The first of a name wins.
        if (!v.node || v.node->Name().empty() || !seen.insert(v.node->Name()).second) return;
        nlohmann::ordered_json entry;
        // What the player sees: active in the hierarchy, not merely active itself.
        entry["active"] = v.node->ActiveInHierarchy();
        if (v.text) entry["text"] = v.text->text;
        if (v.image) entry["fill"] = v.image->FillAmount();
        if (v.image && !v.image->spriteId.empty()) entry["sprite"] = v.image->spriteId;
        if (v.button) entry["interactable"] = v.button->interactable;
        AddUiLooks(entry, v);
        AddGeometry(entry, v, screenHeight);
        entries.emplace_back(v.node->Name(), std::move(entry));
    });
    return ui;
}

}  // namespace app
