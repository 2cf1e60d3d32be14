#pragma once
// The UI fonts: the embedded body face (DejaVu Sans) and display face
// (Comfortaa Bold), each covering Latin-1 (U+0020..U+00FF; other characters
// draw as '?'), and the icon glyphs that IconGlyphs names, all baked once
// (stb_truetype's packer) into one one-channel atlas. The atlas's top-left
// 4 x 4 texels are white, so solid shapes, glyphs and icons share one
// texture and one draw call.
//
// Layout: UTF-8 text is split at '\n' and wrapped at spaces to the box's
// width (a word wider than the box stays on its own line); lines are aligned
// left, centred or right, and the block is centred vertically in the box.
// An icon is drawn as large as fits its box, centred in it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "render/Affine2.h"
#include "render/RenderFrame.h"

namespace render {

struct TextLine {
    std::u32string text;
    float width = 0.0f;  // pixels at the requested size
};

class Font {
public:
    // The embedded font, baked on first use.
    static const Font& Default();

    bool Valid() const { return valid; }
    int AtlasWidth() const { return kAtlasWidth; }
    int AtlasHeight() const { return kAtlasHeight; }
    const std::vector<std::uint8_t>& Atlas() const { return atlas; }

    // Width of one line of text at `pixelHeight`.
    float LineWidth(const std::u32string& text, float pixelHeight,
                    engine::TextFace face = engine::TextFace::Body) const;
    float LineHeight(float pixelHeight) const { return pixelHeight * 1.2f; }
    std::vector<TextLine> Wrap(const std::string& utf8, float pixelHeight, float maxWidth,
                               engine::TextFace face = engine::TextFace::Body) const;

    // Appends the text's glyph quads, laid out in `box` (pixels, y up) and
    // mapped through `transform`, as Wrap lays it out. Allocates nothing
    // beyond `out` once its thread has laid out a text as long.
    void AppendText(std::vector<ScreenVertex>& out, const std::string& utf8, const engine::Rect& box, float pixelHeight,
                    engine::TextAlignment alignment, const engine::Color& color, const Affine2& transform,
                    engine::TextFace face = engine::TextFace::Body) const;
    // One line of Latin-1 text (no wrapping), centred vertically in `box`;
    // allocates nothing beyond `out`, for what is drawn anew every frame.
    void AppendLine(std::vector<ScreenVertex>& out, const char* latin1, const engine::Rect& box, float pixelHeight,
                    engine::TextAlignment alignment, const engine::Color& color, const Affine2& transform,
                    engine::TextFace face = engine::TextFace::Body) const;
    // Appends the named icon (IconGlyphs), fitted and centred in `box`. False,
    // drawing nothing, for a name the icon font does not carry.
    bool AppendIcon(std::vector<ScreenVertex>& out, const std::string& name, const engine::Rect& box,
                    const engine::Color& color, const Affine2& transform) const;
    // A solid quad (four corners mapped through `transform`), on the white texel.
    void AppendSolid(std::vector<ScreenVertex>& out, const engine::Vector2 corners[4], const engine::Color& color) const;
    // One solid triangle (a fan's step), on the white texel: a fan drawn as
    // quads with a repeated centre sends a second, empty triangle through
    // the rasteriser's vertex work and set-up for nothing.
    void AppendSolidTriangle(std::vector<ScreenVertex>& out, const engine::Vector2 corners[3], const engine::Color& color) const;
    void AppendRect(std::vector<ScreenVertex>& out, const engine::Rect& rect, const engine::Color& color,
                    const Affine2& transform = {}) const;

    // Whether a vertex samples the atlas's white texels (a solid shape's), so
    // that its triangle's colour is its vertices' alone.
    static bool OnWhiteTexel(const ScreenVertex& v) {
        return v.u * kAtlasWidth < kWhiteRows && v.v * kAtlasHeight < kWhiteRows;
    }

    static std::u32string DecodeUtf8(const std::string& utf8);
    // The same into `out` (cleared first), reusing its storage.
    static void DecodeUtf8(const std::string& utf8, std::u32string& out);

private:
    Font();
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas texels
        float xoff = 0, yoff = 0, advance = 0;  // at the baked size, y down
    };
    struct Face {
        float ascent = 0.0f;  // at the baked size
        std::vector<Glyph> glyphs;
    };
    // A wrapped line: [begin, end) of the decoded text and its width in pixels.
    struct LineSpan {
        std::size_t begin = 0, end = 0;
        float width = 0.0f;
    };
    // Wrap's layout into `out` (cleared first): the one place lines are broken.
    void WrapSpans(const std::u32string& text, float pixelHeight, float maxWidth, const Face& face,
                   std::vector<LineSpan>& out) const;
    const Face& FaceFor(engine::TextFace face) const;
    const Glyph& GlyphFor(const Face& face, char32_t c) const;
    void AppendGlyph(std::vector<ScreenVertex>& out, const Glyph& g, float x, float baseline, float k,
                     const engine::Color& c, const Affine2& t) const;

    static constexpr int kAtlasWidth = 2048;
    static constexpr int kAtlasHeight = 1024;
    static constexpr int kWhiteRows = 4;
    static constexpr float kBakedHeight = 56.0f;
    static constexpr float kIconBakedHeight = 96.0f;
    static constexpr char32_t kFirst = 0x20;
    static constexpr int kCount = 0xE0;

    bool valid = false;
    std::vector<std::uint8_t> atlas;
    Face body, display;
    std::vector<Glyph> icons;  // in the order of IconGlyphs' table
};

}  // namespace render
