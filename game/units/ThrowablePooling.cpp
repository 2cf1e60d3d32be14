/*
 * Lends arrows out and takes them back through two lists: `created` records each arrow made,
 * `throwableList` the idle ones. Throwable takes from the front and SetThrowable appends at the
 * back, so the arrow idle longest goes out first. Start publishes the instance through which
 * arrows find their way back.
 */
#include "game/units/ThrowablePooling.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/units/ThrowableHandler.h"

namespace game {

engine::Ref<ThrowablePooling> ThrowablePooling::instance;

void ThrowablePooling::Start() {
    instance = engine::Ref<ThrowablePooling>(this);
    throwableList.clear();
}

ThrowableHandler* ThrowablePooling::Throwable() {
    // Arrows are never destroyed by the game, but a scene teardown may take
    // one first: such entries are dropped rather than handed out.
    std::erase_if(throwableList, [](const engine::Ref<ThrowableHandler>& a) { return !a; });
    if (throwableList.empty()) {
        ENGINE_FAIL_COND_V_MSG(!prefab, nullptr, "ThrowablePooling: no arrow template");
        engine::Node* node = prefab.Instantiate();
        ThrowableHandler* arrow = node ? node->GetComponent<ThrowableHandler>() : nullptr;
        if (!arrow) {
            // Without the component the node cannot be pooled, so it is destroyed instead of
            // staying behind in the scene.
            if (node) engine::Engine::Current().Destroy(node);
            engine::Log::Error("ThrowablePooling: the arrow template has no ThrowableHandler");
            return nullptr;
        }
        created.emplace_back(arrow);
        // A new arrow passes through the idle list too, so the lines below hand out new and reused
        // arrows alike.
        throwableList.emplace_back(arrow);
    }
    ThrowableHandler* first = throwableList.front().Get();
    throwableList.erase(throwableList.begin());
    return first;
}

void ThrowablePooling::SetThrowable(ThrowableHandler* arrow) {
    if (!arrow) return;
    // An arrow listed twice could be lent to two shooters at once, so a repeated return changes
    // nothing.
    const bool idle = std::any_of(throwableList.begin(), throwableList.end(),
                                  [arrow](const engine::Ref<ThrowableHandler>& a) { return a.Get() == arrow; });
    if (idle) return;
    arrow->GetNode().SetActive(false);
    throwableList.emplace_back(arrow);
}

// References to arrows that are gone stay in `created`, so its size can exceed this count.
std::size_t ThrowablePooling::CreatedCount() const {
    return static_cast<std::size_t>(
        std::count_if(created.begin(), created.end(), [](const engine::Ref<ThrowableHandler>& a) { return static_cast<bool>(a); }));
}

// An arrow taken but not yet launched is neither idle nor in flight, so those two figures can add
// up to less than the created count.
std::size_t ThrowablePooling::InFlightCount() const {
    return static_cast<std::size_t>(std::count_if(created.begin(), created.end(),
                                                  [](const engine::Ref<ThrowableHandler>& a) { return a && a->launch; }));
}

bool ThrowablePooling::Describe(nlohmann::ordered_json& out) const {
    out["idle"] = throwableList.size();
    out["created"] = CreatedCount();
    out["inFlight"] = InFlightCount();
    return true;
}

}  // namespace game
