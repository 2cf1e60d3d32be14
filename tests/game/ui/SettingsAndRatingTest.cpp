// The settings toggles (their click, their rows, their statics across a
// scene reload) and the rating panel.
#include <gtest/gtest.h>

#include "game/units/DragonHandler.h"
#include "tests/game/ui/MenuFixture.h"

namespace gametest {
namespace {

using game::UiManager;

struct SettingsTest : MenuFixture {};

TEST_F(SettingsTest, EachToggleFlipsItsFlagRowAndStaticAndTheChoiceHoldsOnTheNextLevel) {
    // Pointers to members let one loop check all three switches; each is paired with the static
    // that carries its value over to the next scene.
    const struct {
        const char* row;
        bool UiManager::*flag;
        bool* staticFlag;
    } rows[] = {
        {"soundSetting", &UiManager::gameSounds, &UiManager::staticSounds},
        {"musicSetting", &UiManager::gameMusic, &UiManager::staticMusic},
        {"hapticsSetting", &UiManager::gameHaptics, &UiManager::staticHaptics},
    };
    Start(Record(2, 100, 3));
    ASSERT_TRUE(Tap("settingBtn"));
    ASSERT_TRUE(Shown("settingsPanel"));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        ASSERT_TRUE(Tap(r.row));
        // The member pointer is applied to the current menu: `.` binds tighter than `.*`, so
        // `r.flag` is looked up first.
        EXPECT_FALSE(Ui().*r.flag);
        EXPECT_FALSE(*r.staticFlag);
        EXPECT_TRUE(Shown(std::string(r.row) + "Off"));
        EXPECT_FALSE(Shown(std::string(r.row) + "On"));
    }
    // A new scene: the instance flags start on, the statics turn them off.
    Ui().ReloadScene(true);
    RunToNextLevel();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_FALSE(Ui().*r.flag);
        // The settings panel has not been opened in the new scene, so the row's own active flag is
        // read.
        EXPECT_FALSE(N(std::string(r.row) + "On")->ActiveSelf());
        EXPECT_TRUE(N(std::string(r.row) + "Off")->ActiveSelf());
    }
    // And back on.
    ASSERT_TRUE(Tap("settingBtn"));
    for (const auto& r : rows) {
        ASSERT_TRUE(Tap(r.row));
        EXPECT_TRUE(Ui().*r.flag);
        EXPECT_TRUE(*r.staticFlag);
        EXPECT_TRUE(Shown(std::string(r.row) + "On"));
    }
}

TEST_F(SettingsTest, TheClickPlaysBeforeTheFlipSoSwitchingSoundOffIsHeard) {
    Start(Record(2, 100, 3));
    ASSERT_TRUE(Tap("settingBtn"));
    // Opening the settings makes a click of its own, so the log is cleared to leave just the
    // toggle's click in the count.
    sound->played.clear();
    ASSERT_TRUE(Tap("soundSetting"));
    // The click is recorded although the tap leaves sound switched off, so it must have been
    // played before the flag changed.
    EXPECT_EQ(sound->Count("ButtonClick"), 1);
    // Sound effects read the switch through the menus.
    EXPECT_FALSE(game::MenuHooks::SoundsOn());
    ASSERT_TRUE(Tap("soundSetting"));
    EXPECT_TRUE(game::MenuHooks::SoundsOn());
}

TEST_F(SettingsTest, WithHapticsOffNeitherMergesNorResultPanelsVibrate) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        Start(Record(2, 100, 3, [](game::SaveObj& r) { r.playerDragonLevels = {1}; }));
        // Haptics start switched on, so a single call to the toggle's handler turns them off for
        // the second pass.
        if (!on) Ui().OnCLickSettingHapticBtn();
        auto* survivor = Squad().Player->GetChild(0)->GetComponent<game::DragonHandler>();
        // The merge is called directly, with level 2 as its result and the level 1 dragon as the
        // survivor, which avoids simulating a drag.
        Squad().MergeDragon(nullptr, 2, survivor->GetNode().Position(), survivor);
        eng->StepSeconds(0.2);
        Ui().Win();
        Ui().Failed();
        // The merge gives one medium pulse, and `Win` and `Failed` one heavy pulse each, hence 1
        // and 2. The second pass expects 0, so the counters have to begin afresh with `Start`.
        EXPECT_EQ(haptics->medium, on ? 1 : 0);
        EXPECT_EQ(haptics->heavy, on ? 2 : 0);
    }
}

struct RatingTest : MenuFixture {
    game::RateUs& Rate() { return *Ui().rateUs; }
    // A missing star image counts as unlit instead of being dereferenced.
    int Lit() {
        int n = 0;
        for (const auto& s : Rate().starsImages) n += s && s->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(RatingTest, StarsLightUpToTheChosenOne) {
    Start(Record(2, 100, 3));
    ASSERT_TRUE(Tap("settingBtn"));
    ASSERT_TRUE(Tap("rateUsOpenBtn"));
    ASSERT_TRUE(Shown("rateUsPanel"));
    ASSERT_TRUE(Tap("star5"));
    EXPECT_EQ(Lit(), 5);
    // Going from five stars down to two checks that the higher stars are switched off again, not
    // merely that the lower ones are lit.
    ASSERT_TRUE(Tap("star2"));
    EXPECT_EQ(Lit(), 2);
    EXPECT_TRUE(Shown("star2Lit"));
    EXPECT_FALSE(Shown("star3Lit"));
    EXPECT_EQ(Rate()._ratedStars, 2);
    // Values outside 1 to 5 are accepted: 0 clears the row and 9 lights the five stars there are.
    Rate().OnClickStars(0);
    EXPECT_EQ(Lit(), 0);
    Rate().OnClickStars(9);
    EXPECT_EQ(Lit(), 5);
}

TEST_F(RatingTest, SubmitOpensTheStorePageAboveThreeStarsOnlyAndNeedsAStar) {
    Start(Record(2, 100, 3));
    Rate().OpenPanel();
    // Submitting without a star must leave the panel open.
    ASSERT_TRUE(Tap("rateUsBtn"));  // no star yet
    EXPECT_TRUE(Shown("rateUsPanel"));
    ASSERT_TRUE(Tap("star3"));
    ASSERT_TRUE(Tap("rateUsBtn"));
    EXPECT_FALSE(Shown("rateUsPanel"));
    // Three stars close the panel without opening a page; four, tried next, are the lowest rating
    // that does.
    EXPECT_TRUE(platform::UrlOpener::OpenedUrls().empty());
    Rate().OpenPanel();
    ASSERT_TRUE(Tap("star4"));
    ASSERT_TRUE(Tap("rateUsBtn"));
    EXPECT_FALSE(Shown("rateUsPanel"));
    EXPECT_EQ(platform::UrlOpener::OpenedUrls(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.kqstudio.dragonbow"}));
}

TEST(StoreUrlTest, TheIdentifierCannotChangeThePage) {
    // An ordinary identifier passes through unchanged. In the second case `&`, `=`, `#` and `/`
    // are dropped while letters, digits and dots stay, so `com.a&x=1#y/../z` becomes `com.ax1y..z`
    // and cannot add a parameter, a fragment or a path.
    EXPECT_EQ(game::RateUs::StoreUrl("https://store.example", "com.a.b"), "https://store.example/store/apps/details?id=com.a.b");
    EXPECT_EQ(game::RateUs::StoreUrl("https://store.example", "com.a&x=1#y/../z"),
              "https://store.example/store/apps/details?id=com.ax1y..z");
}

}  // namespace
}  // namespace gametest
