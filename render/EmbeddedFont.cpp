/*
 * Places three font files in the binary's read-only data and hands out pointers to their bytes.
 * The assembler emits a begin and an end label around each file, and the functions below turn a
 * pair of labels into a pointer and a size. Nothing is copied, so the pointers stay valid for the
 * whole run.
 */
#include "render/EmbeddedFont.h"

// The font files are copied in by the assembler at build time; the build
// names the files (DRAGONBOW_*_FONT_FILE) and rebuilds this source when one changes.
#define DRAGONBOW_INCBIN(symbol, file)        \
    __asm__(".section .rodata\n"              \
            ".balign 16\n"                    \
            ".global " #symbol "_begin\n" #symbol \
            "_begin:\n"                       \
            ".incbin \"" file "\"\n"          \
            ".global " #symbol "_end\n" #symbol   \
            "_end:\n"                         \
            ".byte 0\n"                       \
            ".previous\n")

// The file macro must expand to a string literal, since it is joined into the assembler text.
DRAGONBOW_INCBIN(dragonbow_font, DRAGONBOW_FONT_FILE);
DRAGONBOW_INCBIN(dragonbow_display_font, DRAGONBOW_DISPLAY_FONT_FILE);
DRAGONBOW_INCBIN(dragonbow_icon_font, DRAGONBOW_ICON_FONT_FILE);

// C linkage keeps the names unmangled, so that they match the assembler's labels.
extern "C" const unsigned char dragonbow_font_begin[];
extern "C" const unsigned char dragonbow_font_end[];
extern "C" const unsigned char dragonbow_display_font_begin[];
extern "C" const unsigned char dragonbow_display_font_end[];
extern "C" const unsigned char dragonbow_icon_font_begin[];
extern "C" const unsigned char dragonbow_icon_font_end[];

namespace render {
namespace {
// The end label stands before the extra zero byte, so the size is the file's exact length.
FontBytes Span(const unsigned char* begin, const unsigned char* end) {
    return {begin, static_cast<std::size_t>(end - begin)};
}
}  // namespace

FontBytes EmbeddedFont(EmbeddedFace face) {
    switch (face) {
        case EmbeddedFace::Body: return Span(dragonbow_font_begin, dragonbow_font_end);
        case EmbeddedFace::Display: return Span(dragonbow_display_font_begin, dragonbow_display_font_end);
        case EmbeddedFace::Icons: return Span(dragonbow_icon_font_begin, dragonbow_icon_font_end);
    }
    // A value outside the enumerators gets a null pointer and size 0.
    return {};
}

const unsigned char* EmbeddedFontData() { return dragonbow_font_begin; }
std::size_t EmbeddedFontSize() { return static_cast<std::size_t>(dragonbow_font_end - dragonbow_font_begin); }

}  // namespace render
