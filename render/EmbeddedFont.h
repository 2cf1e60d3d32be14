#pragma once
// DejaVu Sans (fonts-dejavu-core), built into the binary so that a run needs
// no font files at run time.
#include <cstddef>

namespace render {

const unsigned char* EmbeddedFontData();
std::size_t EmbeddedFontSize();

}  // namespace render
