// The embedded font: it bakes, wraps and places text as the UI expects.
#include <gtest/gtest.h>

#include <algorithm>

#include "render/Font.h"
#include "tests/render/VertexExtent.h"

namespace {
using render::Font;

// Checks the default font from the atlas up: baked pixels, UTF-8 decoding, line measuring and
// wrapping, and finally the vertices that text and plain shapes append. Solid shapes use a white
// texel of the same atlas, so glyphs and shapes can share one vertex list and texture. Where glyph
// shapes affect the result, the tests compare with tolerances or with other measured widths
// instead of fixed numbers.
TEST(Font, EmbeddedFontBakesWithAWhiteTexelForSolidShapes) {
    const Font& f = Font::Default();
    ASSERT_TRUE(f.Valid());
    // The atlas is stored row by row with one value per texel, so width + 1 is the texel at column
    // 1 of row 1, which must be fully covered.
    EXPECT_EQ(f.Atlas()[1 * static_cast<std::size_t>(f.AtlasWidth()) + 1], 255);
    // Some glyph coverage below the white rows.
    EXPECT_TRUE(std::any_of(f.Atlas().begin() + 8 * f.AtlasWidth(), f.Atlas().end(), [](auto v) { return v > 0; }));
}

// Covers sequences of one, two and three bytes, then malformed ones, each of which becomes a
// single question mark.
TEST(Font, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(Font::DecodeUtf8("Coins 50"), U"Coins 50");
    EXPECT_EQ(Font::DecodeUtf8("caf\xC3\xA9"), U"caf\u00E9");
    EXPECT_EQ(Font::DecodeUtf8("\xE2\x82\xAC"), U"\u20AC");
    EXPECT_EQ(Font::DecodeUtf8("a\xC3"), U"a?");         // cut short
    // Only the broken lead byte is replaced. The x after it is decoded afresh and must not be
    // swallowed.
    EXPECT_EQ(Font::DecodeUtf8("a\xC3x"), U"a?x");       // bad continuation
    EXPECT_EQ(Font::DecodeUtf8("\xFF"), U"?");
}

TEST(Font, WidthScalesWithSizeAndUnknownCharactersStillTakeSpace) {
    const Font& f = Font::Default();
    const float w = f.LineWidth(U"BATTLE", 40.0f);
    EXPECT_GT(w, 80.0f);
    EXPECT_NEAR(f.LineWidth(U"BATTLE", 80.0f), 2.0f * w, 1e-3f);
    // A character without a glyph is measured as a question mark, so layout stays the same
    // whatever is missing.
    EXPECT_FLOAT_EQ(f.LineWidth(U"\u4E00", 40.0f), f.LineWidth(U"?", 40.0f));
}

TEST(Font, WrapsAtSpacesAndNewlinesWithinTheWidth) {
    const Font& f = Font::Default();
    const float px = 36.0f;
    const float oneWord = f.LineWidth(U"Claim", px);
    // The limit of 2.5 times "Claim" comes from the font itself: "Claim your" fits, adding
    // "reward" does not, and the newline then forces the third line.
    const auto lines = f.Wrap("Claim your reward\nnow", px, oneWord * 2.5f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, U"Claim your");
    EXPECT_EQ(lines[1].text, U"reward");
    EXPECT_EQ(lines[2].text, U"now");
    for (const auto& l : lines) EXPECT_LE(l.width, oneWord * 2.5f);
    // A word wider than the box stays whole on its own line; no width means no wrapping.
    EXPECT_EQ(f.Wrap("Unbelievable", px, 10.0f).size(), 1u);
    EXPECT_EQ(f.Wrap("a b c d e f", px, 0.0f).size(), 1u);
    // Empty text still gives one line, so a caller can count on having a first line.
    EXPECT_EQ(f.Wrap("", px, 100.0f).size(), 1u);
}

// Glyph quads of one line: their horizontal extent, and the block's vertical centre.
using rendertest::Extent;
using rendertest::Measure;

// Lays out the same two letters three ways and compares the extent of their quads with the box,
// which runs from x 100 to 700 and has its centre at (400, 250).
TEST(Font, AlignsLinesInTheBoxAndCentresTheBlockVertically) {
    const Font& f = Font::Default();
    const engine::Rect box{100, 200, 600, 100};
    const engine::Color white{1, 1, 1, 1};
    std::vector<render::ScreenVertex> left, centre, right;
    f.AppendText(left, "HI", box, 40, engine::TextAlignment::Left, white, {});
    f.AppendText(centre, "HI", box, 40, engine::TextAlignment::Center, white, {});
    f.AppendText(right, "HI", box, 40, engine::TextAlignment::Right, white, {});
    ASSERT_EQ(left.size(), 12u);  // two glyphs, two triangles each
    const Extent l = Measure(left), c = Measure(centre), r = Measure(right);
    // The tolerance allows for the blank margin a glyph carries beside its outline.
    EXPECT_NEAR(l.minX, box.x, 6.0f);
    EXPECT_NEAR(r.maxX, box.XMax(), 6.0f);
    EXPECT_NEAR((c.minX + c.maxX) * 0.5f, box.Center().x, 4.0f);
    EXPECT_NEAR((c.minY + c.maxY) * 0.5f, box.Center().y, 8.0f);
    EXPECT_GT(c.maxY - c.minY, 20.0f);
    // Spaces draw nothing; colour is carried to every vertex.
    std::vector<render::ScreenVertex> spaced;
    f.AppendText(spaced, "H I", box, 40, engine::TextAlignment::Left, {0.5f, 0.25f, 1, 1}, {});
    EXPECT_EQ(spaced.size(), 12u);
    EXPECT_FLOAT_EQ(spaced[0].g, 0.25f);
}

TEST(Font, ASolidTriangleIsItsThreeCornersOnTheWhiteTexel) {
    const Font& f = Font::Default();
    std::vector<render::ScreenVertex> out;
    const engine::Vector2 corners[3] = {{1, 2}, {30, 4}, {5, 60}};
    f.AppendSolidTriangle(out, corners, {0.2f, 0.4f, 0.6f, 0.5f});
    ASSERT_EQ(out.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(out[k].x, corners[k].x);
        EXPECT_FLOAT_EQ(out[k].y, corners[k].y);
        // Sampling the fully covered texel leaves the given colour unchanged, which is how a shape
        // without a glyph comes out solid.
        EXPECT_TRUE(Font::OnWhiteTexel(out[k]));
        EXPECT_FLOAT_EQ(out[k].b, 0.6f);
        EXPECT_FLOAT_EQ(out[k].a, 0.5f);
    }
}

TEST(Font, RotationTurnsTheGeometryAboutThePivot) {
    const Font& f = Font::Default();
    std::vector<render::ScreenVertex> out;
    const auto turn = render::Affine2::RotationAbout(90.0f, {0, 0});
    f.AppendRect(out, {10, 0, 20, 5}, {1, 1, 1, 1}, turn);
    // Two triangles of three vertices. The checks below depend on their order: index 0 is the
    // rectangle's first corner and index 2 the opposite one.
    ASSERT_EQ(out.size(), 6u);
    // (10, 0) turns counter-clockwise to (0, 10); (30, 5) to (-5, 30).
    EXPECT_NEAR(out[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(out[0].y, 10.0f, 1e-4f);
    // A quarter turn sends (x, y) to (-y, x), and the far corner is at x 10 + 20 and y 0 + 5
    // before it.
    EXPECT_NEAR(out[2].x, -5.0f, 1e-4f);
    EXPECT_NEAR(out[2].y, 30.0f, 1e-4f);
}

}  // namespace
