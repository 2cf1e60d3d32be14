// The tour of every screen in a window (under Xvfb in CI: the TourUnderXvfb
// test; without a display these skip). The tour runs once; each screen's
// picture is read back and its snapshot checked for what a player relies
// on: the screen it is meant to be, every control and label on the screen,
// no control under an ad or within 24 px of one, banner and MREC apart.
// The pictures stay in the build folder (tour/) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Tour.h"
#include "render/GlWindow.h"
#include "render/Screenshot.h"
#include "tests/app/RunProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kWindowW = 360, kWindowH = 640;
constexpr float kScreenW = 1080, kScreenH = 1920;
constexpr float kAdGap = 24;

struct Box {
    float x, y, w, h;  // top-left origin
    static Box Of(const json& rect) { return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()}; }
    Box Grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
    // Overlap of the insides (touching edges do not count).
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool Inside(float sw, float sh) const { return x >= -0.5f && y >= -0.5f && x + w <= sw + 0.5f && y + h <= sh + 0.5f; }
};

class TourDisplay : public ::testing::Test {
protected:
    static fs::path dir;
    static std::string output;
    static int status;

    static void SetUpTestSuite() {
        if (!render::DisplayUnavailableReason().empty()) return;
        dir = fs::path(DRAGONBOW_BUILD_DIR) / "tour";
        fs::remove_all(dir);
        const std::string cmd = std::string(DRAGONBOW_BINARY) + " --tour " + dir.string() + " --window " +
                                std::to_string(kWindowW) + "x" + std::to_string(kWindowH) + " 2>&1";
        const auto result = apptest::RunProcess(cmd);
        status = result.status;
        output = result.output.size() > 4000 ? result.output.substr(result.output.size() - 4000) : result.output;
    }

    void SetUp() override {
        if (!render::DisplayUnavailableReason().empty())
            GTEST_SKIP() << "no display: the tour runs under Xvfb as the TourUnderXvfb test (ctest -R Tour)";
        ASSERT_EQ(status, 0) << output;
    }

    static json Snapshot(const std::string& screen) {
        std::ifstream in(dir / (screen + ".json"));
        return json::parse(in);
    }
};
fs::path TourDisplay::dir;
std::string TourDisplay::output;
int TourDisplay::status = -1;

// The loading overlays' bars slide in from beyond the screen's left edge by
// design; nothing else may lie off the screen.
bool SlidesInFromOffScreen(const std::string& name) { return name == "splashScreenFill" || name == "loadingScreenFill"; }

TEST_F(TourDisplay, WritesAPictureOfEveryScreenInTheWindowsShape) {
    for (const std::string& screen : app::TourScreens()) {
        SCOPED_TRACE(screen);
        render::RgbImage image;
        ASSERT_EQ(render::ReadPng(dir / (screen + ".png"), image), "");
        const bool landscape = screen == "landscape";
        EXPECT_EQ(image.width, landscape ? kWindowH : kWindowW);
        EXPECT_EQ(image.height, landscape ? kWindowW : kWindowH);
        EXPECT_TRUE(fs::exists(dir / (screen + ".json")));
    }
}

TEST_F(TourDisplay, NoControlLiesUnderAnAdOrNextToItAndNothingLeavesTheScreen) {
    for (const std::string& screen : app::TourScreens()) {
        SCOPED_TRACE(screen);
        const json s = Snapshot(screen);
        std::vector<Box> ads;
        for (const char* kind : {"banner", "mrec"}) {
            const json& ad = s["ads"]["onScreen"][kind];
            if (ad.is_null()) continue;
            ASSERT_TRUE(ad.contains("rect")) << kind;
            const Box box = Box::Of(ad["rect"]);
            EXPECT_TRUE(box.Inside(kScreenW, kScreenH)) << kind;
            ads.push_back(box);
        }
        if (ads.size() == 2) {
            EXPECT_FALSE(ads[0].Overlaps(ads[1])) << "the banner and the MREC overlap";
        }
        for (const auto& [name, node] : s["ui"].items()) {
            if (!node.value("active", false) || !node.contains("rect")) continue;
            const Box box = Box::Of(node["rect"]);
            if (!SlidesInFromOffScreen(name)) {
                EXPECT_TRUE(box.Inside(kScreenW, kScreenH)) << name << " lies off the screen";
            }
            // A label shown is one that says something (nodes that have one).
            if (node.contains("label")) {
                EXPECT_FALSE(node["label"].get<std::string>().empty()) << name;
            }
            if (!node.value("button", false)) continue;
            for (const Box& ad : ads)
                EXPECT_FALSE(box.Overlaps(ad.Grown(kAdGap))) << name << " is under an ad or within 24 px of it";
        }
    }
}

// Each picture is of the screen it is named after.
TEST_F(TourDisplay, EachScreenIsTheOneItIsNamedAfter) {
    const struct {
        const char* screen;
        const char* pointer;
        json expected;
    } cases[] = {
        {"splash", "/scene/name", "Splash"},
        {"splash", "/ui/splashBar/active", true},
        {"app-open", "/ads/onScreen/fullscreen/format", "appopen"},
        {"tutorial-1", "/ui/DragonHand/active", true},
        {"tutorial-2", "/ui/ArcherHand/active", true},
        {"tutorial-3", "/ui/DragonHand/active", true},
        {"tutorial-4", "/ui/tutorialHand/active", true},
        {"board", "/ui/fightBtn/active", true},
        {"board", "/objects/LevelManager/loadLevel", 2},
        {"drag", "/units/player/2/dragging", true},
        {"merge", "/units/player/3/level", 2},
        {"new-warrior", "/ui/newWarriorPanel/active", true},
        {"battle", "/ui/fightingPanel/active", true},
        {"victory", "/objects/LevelManager/aiDragonHandlers", 0},
        {"victory", "/ui/winPanel/active", false},
        {"win", "/ui/winPanel/active", true},
        {"fail", "/ui/failedPanel/active", true},
        {"settings", "/ui/settingsPanel/active", true},
        {"rate-us", "/ui/rateUsPanel/active", true},
        {"rare-archer", "/ui/rareArcherPanel/active", true},
        {"rare-dragon", "/ui/rareDragonPanel/active", true},
        {"cards", "/ui/myCardPanel/active", true},
        {"summon", "/ui/summonPanel/active", true},
        {"free-gems", "/ui/AdGemsPanel/active", true},
        {"loading", "/ads/onScreen/mrec/placement", "LoadingPanel"},
        {"interstitial", "/ads/onScreen/fullscreen/format", "interstitial"},
        {"rewarded", "/ads/onScreen/fullscreen/format", "rewarded"},
        {"landscape", "/ui/fightBtn/active", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.pointer);
        const json s = Snapshot(c.screen);
        const json::json_pointer pointer(c.pointer);
        ASSERT_TRUE(s.contains(pointer));
        EXPECT_EQ(s[pointer], c.expected);
    }
}

// No picture of the game scene shows a level half built: the cover is gone
// and the level's number and wallet are there; the loading screen's bar
// stays in sight beside its MREC.
TEST_F(TourDisplay, NoScreenShowsAHalfBuiltLevelAndTheLoadingBarStaysInSight) {
    for (const std::string& screen : app::TourScreens()) {
        SCOPED_TRACE(screen);
        const json s = Snapshot(screen);
        // (Under a full-screen ad the cover may still be fading: the ad hides both.)
        if (s["scene"]["name"] != "GamePlay" || !s["ads"]["onScreen"]["fullscreen"].is_null()) continue;
        EXPECT_EQ(s["ui"]["levelCover"]["active"], false);
        EXPECT_TRUE(s["objects"]["LevelManager"]["levelSetUpIndex"].is_number());
        EXPECT_NE(s["ui"]["level"]["text"], "LEVEL");
    }
    const json loading = Snapshot("loading");
    const Box bar = Box::Of(loading["ui"]["splashBar"]["rect"]);
    for (const char* kind : {"banner", "mrec"}) {
        const json& ad = loading["ads"]["onScreen"][kind];
        ASSERT_FALSE(ad.is_null()) << kind;
        EXPECT_FALSE(bar.Overlaps(Box::Of(ad["rect"]).Grown(kAdGap))) << "the bar is next to the " << kind;
    }
}

}  // namespace
