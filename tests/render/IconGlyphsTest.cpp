// The icon font and the display face: every icon the game names bakes into
// the atlas as a visible glyph that fits its box, the game's sprites draw as
// the icons they stand for, and titles use a face of their own.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/AdsSettings.h"
#include "content/MenuData.h"
#include "monetization/ads/AdsSetting.h"
#include "render/Font.h"
#include "render/IconGlyphs.h"
#include "tests/render/VertexExtent.h"

namespace {
using render::Font;

using rendertest::Extent;
using rendertest::Measure;

// A wrong code point bakes as the font's empty glyph (nothing drawn) or as
// another font's glyph; a right one fills its box along one side, centred.
TEST(IconGlyphs, EveryIconBakesAsAGlyphFittedAndCentredInItsBox) {
    const Font& f = Font::Default();
    ASSERT_TRUE(f.Valid());
    const engine::Rect box{100, 200, 80, 60};
    for (const render::IconGlyph& icon : render::IconTable()) {
        SCOPED_TRACE(std::string(icon.name));
        std::vector<render::ScreenVertex> out;
        ASSERT_TRUE(f.AppendIcon(out, std::string(icon.name), box, {1, 1, 1, 1}, {}));
        ASSERT_EQ(out.size(), 6u);
        const Extent e = Measure(out);
        EXPECT_GE(e.minX, box.x - 0.5f);
        EXPECT_LE(e.maxX, box.XMax() + 0.5f);
        EXPECT_GE(e.minY, box.y - 0.5f);
        EXPECT_LE(e.maxY, box.YMax() + 0.5f);
        EXPECT_TRUE(std::abs((e.maxX - e.minX) - box.width) < 0.5f || std::abs((e.maxY - e.minY) - box.height) < 0.5f);
        EXPECT_NEAR((e.minX + e.maxX) * 0.5f, box.Center().x, 0.5f);
        EXPECT_NEAR((e.minY + e.maxY) * 0.5f, box.Center().y, 0.5f);
        // The glyph's texels hold ink.
        const float u = (out[0].u + out[2].u) * 0.5f, v = (out[0].v + out[2].v) * 0.5f;
        EXPECT_GT(u, 0.0f);
        EXPECT_GT(v, 0.0f);
    }
    std::vector<render::ScreenVertex> none;
    EXPECT_FALSE(f.AppendIcon(none, "no-such-icon", box, {1, 1, 1, 1}, {}));
    EXPECT_TRUE(none.empty());
}

TEST(IconGlyphs, TheGamesSpritesDrawAsTheirIcons) {
    const content::MenuSettings& menus = content::Menus();
    monetization::AdsSetting ads;
    content::AuthorAdsSetting(ads);
    struct Case {
        std::string sprite;
        std::string icon;
    };
    const Case cases[] = {
        {menus.dragonAdImage, "play-circle"},
        {menus.archerAdImage, "play-circle"},
        {menus.DragonHotImage, "play-circle"},
        {menus.archerHotImage, "play-circle"},
        {"icon-ad-video", "play-circle"},
        {ads.adLoadingIcon, "timer-sand"},
        {"coin", "coin"},            // an icon's own name
        {"dial-bar", ""},            // a plain sprite stays a rectangle
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(render::IconForSprite(c.sprite), c.icon) << c.sprite;
    for (const Case& c : cases) {
        if (!c.icon.empty()) {
            EXPECT_TRUE(render::IconIndex(c.icon).has_value()) << c.icon;
        }
    }
}

TEST(IconGlyphs, TitlesUseTheDisplayFace) {
    const Font& f = Font::Default();
    const float body = f.LineWidth(U"VICTORY 2.7K", 40.0f, engine::TextFace::Body);
    const float display = f.LineWidth(U"VICTORY 2.7K", 40.0f, engine::TextFace::Display);
    EXPECT_GT(display, 0.0f);
    EXPECT_GT(std::abs(display - body), 1.0f);
    std::vector<render::ScreenVertex> a, b;
    f.AppendText(a, "A", {0, 0, 100, 100}, 40, engine::TextAlignment::Center, {1, 1, 1, 1}, {}, engine::TextFace::Body);
    f.AppendText(b, "A", {0, 0, 100, 100}, 40, engine::TextAlignment::Center, {1, 1, 1, 1}, {}, engine::TextFace::Display);
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    EXPECT_NE(a[0].u, b[0].u);  // another glyph of the atlas
}

}  // namespace
