#include "render/EmbeddedFont.h"

// The font file is copied in by the assembler at build time; the build
// names the file (DRAGONBOW_FONT_FILE) and rebuilds this source when it changes.
__asm__(".section .rodata\n"
        ".balign 16\n"
        ".global dragonbow_font_begin\n"
        "dragonbow_font_begin:\n"
        ".incbin \"" DRAGONBOW_FONT_FILE "\"\n"
        ".global dragonbow_font_end\n"
        "dragonbow_font_end:\n"
        ".byte 0\n"
        ".previous\n");

extern "C" const unsigned char dragonbow_font_begin[];
extern "C" const unsigned char dragonbow_font_end[];

namespace render {

const unsigned char* EmbeddedFontData() { return dragonbow_font_begin; }
std::size_t EmbeddedFontSize() { return static_cast<std::size_t>(dragonbow_font_end - dragonbow_font_begin); }

}  // namespace render
