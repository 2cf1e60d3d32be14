#pragma once
// The fonts built into the binary, so that a run needs no font files at run
// time: DejaVu Sans (fonts-dejavu-core) for body text, Comfortaa Bold
// (fonts-comfortaa) for titles and numbers, and Material Design Icons
// (fonts-materialdesignicons-webfont) for the symbols on controls.
#include <cstddef>

namespace render {

enum class EmbeddedFace { Body, Display, Icons };

struct FontBytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

FontBytes EmbeddedFont(EmbeddedFace face);

// The body font (kept for callers that need only it).
const unsigned char* EmbeddedFontData();
std::size_t EmbeddedFontSize();

}  // namespace render
