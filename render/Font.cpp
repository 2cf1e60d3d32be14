#include "render/Font.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"
#include "render/EmbeddedFont.h"

namespace render {

const Font& Font::Default() {
    static const Font font;
    return font;
}

Font::Font() : atlas(static_cast<std::size_t>(kAtlasWidth * kAtlasHeight), 0), glyphs(kCount) {
    for (int y = 0; y < kWhiteRows; ++y)
        for (int x = 0; x < kWhiteRows; ++x) atlas[static_cast<std::size_t>(y * kAtlasWidth + x)] = 255;
    std::vector<stbtt_bakedchar> baked(kCount);
    const int rows = stbtt_BakeFontBitmap(EmbeddedFontData(), 0, kBakedHeight, atlas.data() + kWhiteRows * kAtlasWidth,
                                          kAtlasWidth, kAtlasHeight - kWhiteRows, static_cast<int>(kFirst), kCount,
                                          baked.data());
    if (rows == 0) {
        engine::Log::Error("Font: the embedded font could not be baked; texts will not show");
        return;
    }
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, EmbeddedFontData(), 0)) {
        int a = 0, d = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &a, &d, &gap);
        ascent = static_cast<float>(a) * stbtt_ScaleForPixelHeight(&info, kBakedHeight);
    }
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<std::size_t>(i)];
        glyphs[static_cast<std::size_t>(i)] = {static_cast<float>(b.x0), static_cast<float>(b.y0 + kWhiteRows),
                                               static_cast<float>(b.x1), static_cast<float>(b.y1 + kWhiteRows),
                                               b.xoff, b.yoff, b.xadvance};
    }
    valid = true;
}

std::u32string Font::DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : U'?');
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

const Font::Glyph& Font::GlyphFor(char32_t c) const {
    if (c < kFirst || c >= kFirst + static_cast<char32_t>(kCount)) c = U'?';
    return glyphs[static_cast<std::size_t>(c - kFirst)];
}

float Font::LineWidth(const std::u32string& text, float px) const {
    float w = 0.0f;
    for (char32_t c : text) w += GlyphFor(c).advance;
    return w * px / kBakedHeight;
}

std::vector<TextLine> Font::Wrap(const std::string& utf8, float px, float maxWidth) const {
    std::vector<TextLine> lines;
    const std::u32string all = DecodeUtf8(utf8);
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        const std::u32string paragraph = all.substr(start, end - start);
        // Greedy wrap at spaces.
        std::u32string line;
        std::size_t i = 0;
        while (i <= paragraph.size()) {
            std::size_t space = paragraph.find(U' ', i);
            if (space == std::u32string::npos) space = paragraph.size();
            const std::u32string word = paragraph.substr(i, space - i);
            const std::u32string candidate = line.empty() ? word : line + U' ' + word;
            if (!line.empty() && maxWidth > 0 && LineWidth(candidate, px) > maxWidth) {
                lines.push_back({line, LineWidth(line, px)});
                line = word;
            } else {
                line = candidate;
            }
            i = space + 1;
        }
        lines.push_back({line, LineWidth(line, px)});
        start = end + 1;
    }
    return lines;
}

void Font::AppendSolid(std::vector<ScreenVertex>& out, const engine::Vector2 q[4], const engine::Color& c) const {
    const float u = 1.5f / kAtlasWidth, v = 1.5f / kAtlasHeight;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) out.push_back({q[k].x, q[k].y, u, v, c.r, c.g, c.b, c.a});
}

void Font::AppendRect(std::vector<ScreenVertex>& out, const engine::Rect& r, const engine::Color& color,
                      const Affine2& t) const {
    const engine::Vector2 q[4] = {t.Apply({r.x, r.y}), t.Apply({r.XMax(), r.y}), t.Apply({r.XMax(), r.YMax()}),
                                  t.Apply({r.x, r.YMax()})};
    AppendSolid(out, q, color);
}

void Font::AppendText(std::vector<ScreenVertex>& out, const std::string& utf8, const engine::Rect& box, float px,
                      engine::TextAlignment alignment, const engine::Color& c, const Affine2& t) const {
    if (!valid || px <= 0.0f) return;
    const std::vector<TextLine> lines = Wrap(utf8, px, box.width);
    const float k = px / kBakedHeight;
    const float lineHeight = LineHeight(px);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Baseline of the first line: the block centred in the box.
    float baseline = box.y + box.height * 0.5f + blockHeight * 0.5f - (lineHeight - px) * 0.5f - ascent * k;
    for (const TextLine& line : lines) {
        float x = alignment == engine::TextAlignment::Left     ? box.x
                  : alignment == engine::TextAlignment::Right ? box.XMax() - line.width
                                                              : box.x + (box.width - line.width) * 0.5f;
        for (char32_t ch : line.text) {
            const Glyph& g = GlyphFor(ch);
            const float x0 = x + g.xoff * k, x1 = x0 + (g.x1 - g.x0) * k;
            const float y1 = baseline - g.yoff * k, y0 = y1 - (g.y1 - g.y0) * k;  // y up
            const engine::Vector2 p[4] = {t.Apply({x0, y0}), t.Apply({x1, y0}), t.Apply({x1, y1}), t.Apply({x0, y1})};
            const float u0 = g.x0 / kAtlasWidth, u1 = g.x1 / kAtlasWidth;
            const float v0 = g.y1 / kAtlasHeight, v1 = g.y0 / kAtlasHeight;  // atlas rows run down
            const engine::Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            const int order[6] = {0, 1, 2, 0, 2, 3};
            if (g.x1 > g.x0)
                for (int q : order) out.push_back({p[q].x, p[q].y, uv[q].x, uv[q].y, c.r, c.g, c.b, c.a});
            x += g.advance * k;
        }
        baseline -= lineHeight;
    }
}

}  // namespace render
