// Every picture of the game's menus is either a plain shape or an icon the
// embedded icon font draws: a misspelt icon name would otherwise draw as a
// blank square. Plain shapes are named after their node (the builder's
// convention) or are one of the few shared plain sprites.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "render/IconGlyphs.h"
#include "tests/game/ui/MenuFixture.h"

namespace {
using MenuIconsTest = gametest::MenuFixture;

TEST_F(MenuIconsTest, EveryMenuPictureIsAPlainShapeOrAnIconTheFontHas) {
    Start(Record(12, 100, 3));
    const std::set<std::string> plain = {"rounded", "dial-bar", "dial-wheel"};
    int icons = 0;
    eng->Ui().ForEachUiNode([&](const engine::UiNodeView& v) {
        if (!v.node || !v.image || v.image->spriteId.empty()) return;
        const std::string& sprite = v.image->spriteId;
        if (!render::IconForSprite(sprite).empty()) {
            ++icons;
            return;
        }
        EXPECT_TRUE(sprite == v.node->Name() || plain.count(sprite)) << v.node->Name() << " draws the unknown sprite " << sprite;
    });
    EXPECT_GT(icons, 40);
}

}  // namespace
