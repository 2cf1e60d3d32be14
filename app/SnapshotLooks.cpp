/*
 * Fills the label and icon of a UI entry from the node's enabled Text and Image. For a button,
 * Collect also walks the child nodes, and what it finds fills an empty label but replaces the
 * button's own icon.
 */
#include "app/SnapshotLooks.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "render/IconGlyphs.h"

namespace app {
namespace {
std::string IconOf(const engine::Node& node) {
    const auto* image = node.GetComponent<engine::Image>();
    return image && image->Enabled() ? render::IconForSprite(image->spriteId) : "";
}

std::string TextOf(const engine::Node& node) {
    const auto* text = node.GetComponent<engine::Text>();
    return text && text->Enabled() ? text->text : "";
}

// The visible parts under a button, depth-first.
void Collect(const engine::Node& node, std::string& label, std::string& icon) {
    for (const auto& child : node.Children()) {
        // A child that is not active hides its whole subtree, so nothing below it is visited.
        if (!child || !child->IsAlive() || !child->ActiveSelf()) continue;
        // Texts "Buy" and "50" in two children become "Buy 50"; for the icon the first one found
        // stays.
        if (const std::string text = TextOf(*child); !text.empty()) label += (label.empty() ? "" : " ") + text;
        if (icon.empty()) icon = IconOf(*child);
        Collect(*child, label, icon);
    }
}
}  // namespace

void AddUiLooks(nlohmann::ordered_json& entry, const engine::UiNodeView& v) {
    if (!v.node) return;
    std::string label = TextOf(*v.node);
    std::string icon = IconOf(*v.node);
    if (v.button) {
        // What is drawn over the key tells more than the key: a lit star over its outline.
        std::string partsLabel, partsIcon;
        Collect(*v.node, partsLabel, partsIcon);
        if (label.empty()) label = partsLabel;
        if (!partsIcon.empty()) icon = partsIcon;
    }
    if (!label.empty()) entry["label"] = label;
    if (!icon.empty()) entry["icon"] = icon;
}

}  // namespace app
