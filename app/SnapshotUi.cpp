#include "app/Snapshot.h"
#include "app/SnapshotLooks.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {

nlohmann::ordered_json BuildUiSection(engine::Engine& eng) {
    nlohmann::ordered_json ui = nlohmann::ordered_json::object();
    eng.Ui().ForEachUiNode([&](const engine::UiNodeView& v) {
        if (!v.node || v.node->Name().empty() || ui.contains(v.node->Name())) return;  // the first of a name wins
        nlohmann::ordered_json entry;
        // What the player sees: active in the hierarchy, not merely active itself.
        entry["active"] = v.node->ActiveInHierarchy();
        if (v.text) entry["text"] = v.text->text;
        if (v.image) entry["fill"] = v.image->FillAmount();
        if (v.image && !v.image->spriteId.empty()) entry["sprite"] = v.image->spriteId;
        if (v.button) entry["interactable"] = v.button->interactable;
        AddUiLooks(entry, v);
        ui[v.node->Name()] = entry;
    });
    return ui;
}

}  // namespace app
