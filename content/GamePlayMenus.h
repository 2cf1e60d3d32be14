#pragma once
// Builds the menus of the game scene: the menu canvas with the main menu,
// the tutorial overlay and hands, the settings, AdGems, card, summon, rare,
// new-warrior, result and rating panels, their labels and buttons (named so
// that a script can `tap` them), and the menu controller wired to them.
namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace content {

// `player` is the squad node (the summon cards count its children).
void BuildGamePlayMenus(engine::Engine& eng, engine::Node* player);

}  // namespace content
