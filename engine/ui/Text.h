#pragma once
// A line (or lines) of text drawn inside its node's rectangle. Labels take no
// pointer hits unless raycastTarget is set.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
// Body: running text and captions. Display: titles and numbers, in the
// rounded display face.
enum class TextFace { Body, Display };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    const char* ClassName() const override { return "Text"; }
    // State as JSON for tools and renderers. Not a snapshot contribution: the
    // snapshot's objects are single instances, and elements are many.
    bool DescribeState(nlohmann::ordered_json& out) const;

    std::string text;
    int fontSize = 36;
    TextAlignment alignment = TextAlignment::Center;
    TextFace face = TextFace::Body;
};

}  // namespace engine
