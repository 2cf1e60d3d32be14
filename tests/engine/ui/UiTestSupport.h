#pragma once
// A small UI scene builder for the input and UI tests: a 1000 x 2000 screen,
// canvases and centred rectangles with images and buttons.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace uitest {

constexpr int kScreenW = 1000;
constexpr int kScreenH = 2000;

inline engine::EngineOptions Options() { return enginetest::MemoryOnly(); }

struct UiScene {
    engine::Engine& eng;

    explicit UiScene(engine::Engine& e) : eng(e) {
        eng.Device().screenWidth = kScreenW;
        eng.Device().screenHeight = kScreenH;
    }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder, engine::Node* parent = nullptr) {
        engine::Node* n = eng.CreateNode(name, parent);
        auto* c = n->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A rectangle centred at (cx, cy) screen pixels when its parent fills the screen.
    engine::Node* MakeRect(const std::string& name, engine::Node* parent, float cx, float cy, float w, float h) {
        engine::Node* n = eng.CreateNode(name, parent);
        auto* r = n->AddComponent<engine::UiRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = engine::Vector2::Half();
        r->anchoredPosition = {cx, cy};
        r->sizeDelta = {w, h};
        return n;
    }

    engine::Image* MakeImage(const std::string& name, engine::Node* parent, float cx, float cy, float w, float h) {
        return MakeRect(name, parent, cx, cy, w, h)->AddComponent<engine::Image>();
    }

    // An image with a button that counts its clicks into `clicks`.
    engine::Button* MakeButton(const std::string& name, engine::Node* parent, float cx, float cy, float w, float h,
                               int* clicks) {
        engine::Image* image = MakeImage(name, parent, cx, cy, w, h);
        auto* b = image->GetNode().AddComponent<engine::Button>();
        if (clicks) b->AddListener([clicks] { ++*clicks; });
        return b;
    }
};

}  // namespace uitest
