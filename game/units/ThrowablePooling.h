#pragma once
// The single pool of arrows. It owns every arrow it ever made: idle arrows
// wait deactivated in `throwableList`; an arrow is never destroyed. Taking
// from an empty list makes exactly one new arrow, so the pool grows by one
// whenever every arrow is in flight and never shrinks.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

class ThrowableHandler;

class ThrowablePooling : public engine::Component {
public:
    static engine::Ref<ThrowablePooling> instance;

    engine::Template prefab;
    std::vector<engine::Ref<ThrowableHandler>> throwableList;

    // Take: the first idle arrow, made from `prefab` when none is idle. The
    // caller places and activates it. nullptr only when the template cannot
    // make an arrow (logged).
    ThrowableHandler* Throwable();
    // Give back: deactivated and appended, unless it is already idle.
    void SetThrowable(ThrowableHandler* arrow);

    std::size_t CreatedCount() const;
    std::size_t InFlightCount() const;

    const char* ClassName() const override { return "ThrowablePooling"; }
    bool Describe(nlohmann::ordered_json& out) const override;
    void Start() override;

private:
    std::vector<engine::Ref<ThrowableHandler>> created;
};

}  // namespace game
