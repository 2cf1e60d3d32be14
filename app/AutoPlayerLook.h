#pragma once
// The autoplayer's look at the running game: the AutoPlayView that
// ReadAutoPlayView reads from the snapshot's sections, read from the game
// itself. A look happens ten times a second of game time; building the
// sections for it (every UI node's layout and components, every object's
// description, as JSON, then walked by JSON pointers) was most of an
// autoplay run.
//
// Guarantees: the view is the one ReadAutoPlayView gives for the sections
// the session used to look at (time, scene, ui, units, ads and the objects
// LevelManager, GameManager, UiManager, CameraHandler, AdsManager; for a
// battle watched, time, scene and LevelManager alone), field for field,
// with `visible` and `tappable` in the snapshot's key order. The managers'
// fields are read where the snapshot's descriptions read them (the last
// live instance of each class in node order); the board's units and the
// ad on screen still come from the game's own snapshot sections.
// Which components are the managers is kept while Node::StructureRevision()
// stands (components, parents, node order), which UI nodes are the first of
// their names while UiSystem::UiNodesRevision() does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Engine;
class Node;
class Text;
}

namespace app {

class AutoPlayerLook {
public:
    explicit AutoPlayerLook(engine::Engine& engine) : eng(engine) {}
    // `whole`: the full look; otherwise the battle watcher's (AutoPlayer::WatchingBattle).
    AutoPlayView Look(bool whole);

private:
    struct Instance {
        engine::Ref<engine::Component> component;
        std::size_t kind = 0;  // in the classes looked at
    };
    engine::Engine& eng;
    // The live components of the classes looked at, in the snapshot's order,
    // as of Node::StructureRevision() == instancesRevision.
    std::vector<Instance> instances;
    std::uint64_t instancesRevision = ~std::uint64_t{0};
    // The first UI node of each name, by name, and the level caption, as of
    // UiSystem::UiNodesRevision() == glanceRevision.
    struct Glance {
        engine::Node* node = nullptr;
        const engine::Button* button = nullptr;
        std::string name;
    };
    std::vector<Glance> glance;
    const engine::Text* caption = nullptr;
    std::uint64_t glanceRevision = ~std::uint64_t{0};
};

}  // namespace app
