/*
 * Bakes the embedded fonts into one coverage atlas and turns texts, icons and plain shapes into
 * triangles that sample it. The constructor does all the baking; afterwards the const methods only
 * read the glyph tables, so they depend on its success, which the valid flag records. A text is
 * decoded to code points, wrapped into spans, then placed glyph by glyph through AppendGlyph.
 * Solid shapes sample a white patch in the same atlas, so they can share a draw with text.
 */
#include "render/Font.h"

#include <algorithm>
#include <optional>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"
#include "render/EmbeddedFont.h"
#include "render/IconGlyphs.h"

namespace render {

// Baked on the first call; the language makes that initialisation happen once even if several
// threads arrive together.
const Font& Font::Default() {
    static const Font font;
    return font;
}

namespace {
// Bakes one face into the shared atlas. With null codepoints the characters are the run of count
// from first; otherwise the array lists them and first is not used. The ascent comes back in
// pixels at the given height: an ascent of 1500 and a descent of -500 font units at height 40 give
// a scale of 0.02 and an ascent of 30.
bool Pack(stbtt_pack_context& pack, EmbeddedFace which, float height, int* codepoints, int first, int count,
          std::vector<stbtt_packedchar>& out, float& ascent) {
    const FontBytes bytes = EmbeddedFont(which);
    // Sized before its address is taken, because the packer writes one record per character
    // straight into this storage.
    out.assign(static_cast<std::size_t>(count), stbtt_packedchar{});
    stbtt_pack_range range{};
    range.font_size = height;
    range.first_unicode_codepoint_in_range = first;
    range.array_of_unicode_codepoints = codepoints;
    range.num_chars = count;
    range.chardata_for_range = out.data();
    if (!stbtt_PackFontRanges(&pack, bytes.data, 0, &range, 1)) return false;
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, bytes.data, 0)) {
        int a = 0, d = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &a, &d, &gap);
        ascent = static_cast<float>(a) * stbtt_ScaleForPixelHeight(&info, height);
    }
    return true;
}
}  // namespace

Font::Font() : atlas(static_cast<std::size_t>(kAtlasWidth * kAtlasHeight), 0) {
    // Fills a square in the top left corner with full coverage; AppendSolid and
    // AppendSolidTriangle point their texture coordinates into it.
    for (int y = 0; y < kWhiteRows; ++y)
        for (int x = 0; x < kWhiteRows; ++x) atlas[static_cast<std::size_t>(y * kAtlasWidth + x)] = 255;
    stbtt_pack_context pack;
    // The packer gets the atlas from below the white rows on, with the height cut to match, so no
    // glyph can overwrite the patch. The positions it reports therefore start at that lower row.
    // The 1 is the padding between glyphs, which keeps neighbours from bleeding into each other
    // when filtered.
    if (!stbtt_PackBegin(&pack, atlas.data() + kWhiteRows * kAtlasWidth, kAtlasWidth, kAtlasHeight - kWhiteRows,
                         kAtlasWidth, 1, nullptr)) {
        engine::Log::Error("Font: no room to bake the fonts; texts will not show");
        return;
    }
    std::vector<int> iconPoints;
    // Keeps the table's order, because AppendIcon uses the index from IconIndex directly on the
    // baked icons.
    for (const IconGlyph& icon : IconTable()) iconPoints.push_back(static_cast<int>(icon.codepoint));
    std::vector<stbtt_packedchar> bodyBaked, displayBaked, iconBaked;
    float iconAscent = 0.0f;
    const bool packed =
        Pack(pack, EmbeddedFace::Body, kBakedHeight, nullptr, static_cast<int>(kFirst), kCount, bodyBaked, body.ascent) &&
        Pack(pack, EmbeddedFace::Display, kBakedHeight, nullptr, static_cast<int>(kFirst), kCount, displayBaked,
             display.ascent) &&
        Pack(pack, EmbeddedFace::Icons, kIconBakedHeight, iconPoints.data(), 0, static_cast<int>(iconPoints.size()),
             iconBaked, iconAscent);
    // Needed on failure as well, since it frees the packer's working memory.
    stbtt_PackEnd(&pack);
    if (!packed) {
        engine::Log::Error("Font: the embedded fonts could not be baked; texts will not show");
        return;
    }
    auto convert = [](const std::vector<stbtt_packedchar>& in) {
        std::vector<Glyph> glyphs;
        for (const stbtt_packedchar& b : in) {
            // Adds the white rows back to y, turning the packer's rows into rows of the whole
            // atlas.
            glyphs.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0 + kWhiteRows), static_cast<float>(b.x1),
                              static_cast<float>(b.y1 + kWhiteRows), b.xoff, b.yoff, b.xadvance});
        }
        return glyphs;
    };
    body.glyphs = convert(bodyBaked);
    display.glyphs = convert(displayBaked);
    icons = convert(iconBaked);
    // Set last, so a failed bake leaves the flag unset and the text and icon methods add nothing.
    valid = true;
}

std::u32string Font::DecodeUtf8(const std::string& s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

// Decodes into the caller's string, whose storage can be reused from call to call. Malformed or
// cut-off input yields question marks instead of an error.
void Font::DecodeUtf8(const std::string& s, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of continuation bytes; -1 marks a byte that
        // can't start a character. 0xC3 shifted right by 5 is 6, so one more byte follows.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The second test catches a sequence that runs past the end, before the loop below reads
        // it; the added 1 keeps it from rejecting a plain ASCII byte.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes. For C3
        // A9 this leaves 3, and the loop makes 3 * 64 + 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : U'?');
        // After a bad sequence only the lead byte is skipped, so a valid character that follows it
        // is still decoded.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

const Font::Face& Font::FaceFor(engine::TextFace face) const {
    return face == engine::TextFace::Display ? display : body;
}

// A character outside the baked run is shown as a question mark, which must itself lie in that
// run. An unbaked face gives an empty glyph with no need for the caller to check.
const Font::Glyph& Font::GlyphFor(const Face& face, char32_t c) const {
    static const Glyph none;
    if (face.glyphs.empty()) return none;
    if (c < kFirst || c >= kFirst + static_cast<char32_t>(kCount)) c = U'?';
    return face.glyphs[static_cast<std::size_t>(c - kFirst)];
}

float Font::LineWidth(const std::u32string& text, float px, engine::TextFace which) const {
    const Face& face = FaceFor(which);
    float w = 0.0f;
    for (char32_t c : text) w += GlyphFor(face, c).advance;
    // Scaled once after the sum, as WrapSpans does, so both give the same width for a line.
    return w * px / kBakedHeight;
}

// Greedy wrap at spaces, paragraph by paragraph. A line is always one run
// of its paragraph (the words it holds and the single spaces between them),
// so lines are kept as spans and their widths summed as they grow: the sums
// add the same advances in the same order as LineWidth over the line would.
void Font::WrapSpans(const std::u32string& all, float px, float maxWidth, const Face& face, std::vector<LineSpan>& out) const {
    out.clear();
    const float space = GlyphFor(face, U' ').advance;
    auto sum = [&](float w, std::size_t from, std::size_t to) {
        for (std::size_t c = from; c < to; ++c) w += GlyphFor(face, all[c]).advance;
        return w;
    };
    std::size_t start = 0;
    // The test includes the end position, so an empty text still gives one empty line and "a\n"
    // gives two.
    while (start <= all.size()) {
        std::size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        // The line so far: [lineBegin, lineEnd), its advances summed in lineSum.
        std::size_t lineBegin = start, lineEnd = start;
        float lineSum = 0.0f;
        std::size_t i = start;
        while (i <= end) {
            std::size_t gap = all.find(U' ', i);
            // A space found beyond this paragraph belongs to a later one, so the word ends at the
            // paragraph's end.
            if (gap == std::u32string::npos || gap > end) gap = end;
            const bool lineEmpty = lineBegin == lineEnd;
            // The candidate: the word alone on an empty line, else the line, a space and the word.
            const float candidate = lineEmpty ? sum(0.0f, i, gap) : sum(lineSum + space, i, gap);
            // A limit of 0 or less turns wrapping off, and a word wider than the limit stays whole
            // on its own line. With every advance 10, no scaling and a limit of 55, "aa bb cc"
            // reaches 50 after "bb" and would reach 80 with "cc", so it breaks into widths 50 and
            // 20.
            if (!lineEmpty && maxWidth > 0 && candidate * px / kBakedHeight > maxWidth) {
                out.push_back({lineBegin, lineEnd, lineSum * px / kBakedHeight});
                // The space at the break falls between the two spans and counts in neither width.
                lineBegin = i, lineEnd = gap, lineSum = sum(0.0f, i, gap);
            } else {
                // While the line is empty its start moves along, so leading spaces in a paragraph
                // are dropped.
                if (lineEmpty) lineBegin = i;
                lineEnd = gap, lineSum = candidate;
            }
            i = gap + 1;
        }
        out.push_back({lineBegin, lineEnd, lineSum * px / kBakedHeight});
        start = end + 1;
    }
}

std::vector<TextLine> Font::Wrap(const std::string& utf8, float px, float maxWidth, engine::TextFace which) const {
    const std::u32string all = DecodeUtf8(utf8);
    std::vector<LineSpan> spans;
    WrapSpans(all, px, maxWidth, FaceFor(which), spans);
    std::vector<TextLine> lines;
    for (const LineSpan& span : spans) lines.push_back({all.substr(span.begin, span.end - span.begin), span.width});
    return lines;
}

// Expects the corners in order around the outline, since the two triangles share the diagonal from
// corner 0 to corner 2.
void Font::AppendSolid(std::vector<ScreenVertex>& out, const engine::Vector2 q[4], const engine::Color& c) const {
    // The centre of the second texel in x and y, inside the white patch rather than on its outer
    // edge.
    const float u = 1.5f / kAtlasWidth, v = 1.5f / kAtlasHeight;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) out.push_back({q[k].x, q[k].y, u, v, c.r, c.g, c.b, c.a});
}

void Font::AppendSolidTriangle(std::vector<ScreenVertex>& out, const engine::Vector2 t[3], const engine::Color& c) const {
    const float u = 1.5f / kAtlasWidth, v = 1.5f / kAtlasHeight;
    for (int k = 0; k < 3; ++k) out.push_back({t[k].x, t[k].y, u, v, c.r, c.g, c.b, c.a});
}

void Font::AppendRect(std::vector<ScreenVertex>& out, const engine::Rect& r, const engine::Color& color,
                      const Affine2& t) const {
    const engine::Vector2 q[4] = {t.Apply({r.x, r.y}), t.Apply({r.XMax(), r.y}), t.Apply({r.XMax(), r.YMax()}),
                                  t.Apply({r.x, r.YMax()})};
    AppendSolid(out, q, color);
}

// Places one glyph with its pen at x on the baseline; k scales baked pixels to the wanted size.
// The transform is applied to the finished corners, so layout itself takes place in untransformed
// space.
void Font::AppendGlyph(std::vector<ScreenVertex>& out, const Glyph& g, float x, float baseline, float k,
                       const engine::Color& c, const Affine2& t) const {
    // A glyph without ink adds no vertices; the callers still move the pen by its advance.
    if (g.x1 <= g.x0) return;
    const float x0 = x + g.xoff * k, x1 = x0 + (g.x1 - g.x0) * k;
    // The baked offset counts downwards from the baseline, hence the minus. With offset -20,
    // height 20, k 0.5 and baseline 100, the quad runs from 100 up to 110.
    const float y1 = baseline - g.yoff * k, y0 = y1 - (g.y1 - g.y0) * k;  // y up
    const engine::Vector2 p[4] = {t.Apply({x0, y0}), t.Apply({x1, y0}), t.Apply({x1, y1}), t.Apply({x0, y1})};
    const float u0 = g.x0 / kAtlasWidth, u1 = g.x1 / kAtlasWidth;
    // The larger atlas row is the glyph's bottom, so it goes with the lower edge of the quad.
    const float v0 = g.y1 / kAtlasHeight, v1 = g.y0 / kAtlasHeight;  // atlas rows run down
    const engine::Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int q : order) out.push_back({p[q].x, p[q].y, uv[q].x, uv[q].y, c.r, c.g, c.b, c.a});
}

void Font::AppendText(std::vector<ScreenVertex>& out, const std::string& utf8, const engine::Rect& box, float px,
                      engine::TextAlignment alignment, const engine::Color& c, const Affine2& t,
                      engine::TextFace which) const {
    if (!valid || px <= 0.0f) return;
    const Face& face = FaceFor(which);
    // Kept per thread: their storage grows to the longest text and stays.
    thread_local std::u32string decoded;
    thread_local std::vector<LineSpan> lines;
    DecodeUtf8(utf8, decoded);
    // The box width is the wrap limit, so a box of width 0 doesn't wrap. The height sets no limit:
    // a tall block runs over the box evenly above and below.
    WrapSpans(decoded, px, box.width, face, lines);
    const float k = px / kBakedHeight;
    const float lineHeight = LineHeight(px);
    // With a line height of 24, a size of 20 and two lines, the block is 48 high. In a box from 0
    // to 100 its top is at 74, and the first baseline lies 2 (half the spare line space) plus the
    // scaled ascent below that.
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Baseline of the first line: the block centred in the box.
    float baseline = box.y + box.height * 0.5f + blockHeight * 0.5f - (lineHeight - px) * 0.5f - face.ascent * k;
    for (const LineSpan& line : lines) {
        float x = alignment == engine::TextAlignment::Left     ? box.x
                  : alignment == engine::TextAlignment::Right ? box.XMax() - line.width
                                                              : box.x + (box.width - line.width) * 0.5f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = GlyphFor(face, decoded[i]);
            AppendGlyph(out, g, x, baseline, k, c, t);
            x += g.advance * k;
        }
        // With y up, the next line lies at a smaller y.
        baseline -= lineHeight;
    }
}

// A short path for a single line: each byte is taken as a code point, so there is no decoding,
// wrapping or line break, and a UTF-8 sequence would come out as separate characters.
void Font::AppendLine(std::vector<ScreenVertex>& out, const char* latin1, const engine::Rect& box, float px,
                      engine::TextAlignment alignment, const engine::Color& c, const Affine2& t,
                      engine::TextFace which) const {
    if (!valid || px <= 0.0f || !latin1) return;
    const Face& face = FaceFor(which);
    const float k = px / kBakedHeight;
    float width = 0.0f;
    // The cast keeps bytes from 0x80 up in the range 128 to 255 where char is signed.
    for (const char* p = latin1; *p; ++p) width += GlyphFor(face, static_cast<unsigned char>(*p)).advance * k;
    const float lineHeight = LineHeight(px);
    float x = alignment == engine::TextAlignment::Left     ? box.x
              : alignment == engine::TextAlignment::Right ? box.XMax() - width
                                                          : box.x + (box.width - width) * 0.5f;
    // The same baseline as a one-line AppendText.
    const float baseline = box.y + box.height * 0.5f + lineHeight * 0.5f - (lineHeight - px) * 0.5f - face.ascent * k;
    for (const char* p = latin1; *p; ++p) {
        const Glyph& g = GlyphFor(face, static_cast<unsigned char>(*p));
        AppendGlyph(out, g, x, baseline, k, c, t);
        x += g.advance * k;
    }
}

// False means that the name is unknown or the icons were not baked, so a caller can draw something
// else. An empty box or an inkless glyph gives true although nothing is added.
bool Font::AppendIcon(std::vector<ScreenVertex>& out, const std::string& name, const engine::Rect& box,
                      const engine::Color& c, const Affine2& t) const {
    const std::optional<std::size_t> index = IconIndex(name);
    if (!valid || !index || *index >= icons.size()) return false;
    const Glyph& g = icons[*index];
    const float w = g.x1 - g.x0, h = g.y1 - g.y0;
    if (w <= 0.0f || h <= 0.0f || box.width <= 0.0f || box.height <= 0.0f) return true;
    // The glyph's inked box, scaled to fit and centred.
    const float k = std::min(box.width / w, box.height / h);
    // Takes off the offsets that AppendGlyph will add, so that the ink is centred and not the pen
    // position; the quad's top then lands at the centre plus half the scaled height.
    const float x = box.Center().x - w * k * 0.5f - g.xoff * k;
    const float baseline = box.Center().y - h * k * 0.5f + (g.yoff + h) * k;
    AppendGlyph(out, g, x, baseline, k, c, t);
    return true;
}

}  // namespace render
