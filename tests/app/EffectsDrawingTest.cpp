// What the window draws of the feedback that is not a game effect: a tapped
// button dips about its centre and springs back, on real time.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/EffectsDrawing.h"
#include "app/SceneCollector.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

class ButtonPressTest : public ::testing::Test {
protected:
    engine::Engine eng{uitest::Options()};
    uitest::UiScene ui{eng};
    render::Viewport vp = render::Viewport::Fit(500, 1000, uitest::kScreenW, uitest::kScreenH);
    render::RenderFrame frame;

    // The drawn key's width and centre.
    std::pair<float, float> Key() {
        app::CollectFrame(eng, vp, frame);
        float minX = 1e9f, maxX = -1e9f;
        for (const auto& v : frame.ui) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        return {maxX - minX, 0.5f * (maxX + minX)};
    }
};

TEST_F(ButtonPressTest, ATappedButtonDipsAboutItsCentreAndSpringsBack) {
    engine::Canvas* canvas = ui.MakeCanvas("Canvas", 0);
    engine::Button* button = ui.MakeButton("Key", &canvas->GetNode(), 500, 1000, 200, 100, nullptr);
    eng.Step();
    EXPECT_NEAR(Key().first, 200.0f, 0.01f) << "at rest";
    EXPECT_EQ(app::ButtonPressScale(*button, eng.TimeNow().unscaledTime), 1.0f);

    ASSERT_TRUE(button->Click());
    const double tapped = eng.TimeNow().unscaledTime;
    while (eng.TimeNow().unscaledTime - tapped < 0.075) eng.Step();
    const auto [pressed, centre] = Key();
    EXPECT_LT(pressed, 185.0f) << "pressed in";
    EXPECT_GT(pressed, 175.0f);
    EXPECT_NEAR(centre, 500.0f, 0.01f) << "about its centre";

    while (eng.TimeNow().unscaledTime - tapped < 0.2) eng.Step();
    EXPECT_NEAR(Key().first, 200.0f, 0.01f) << "back at rest";

    button->interactable = false;
    EXPECT_FALSE(button->Click());
    eng.Step();
    EXPECT_NEAR(Key().first, 200.0f, 0.01f) << "a refused tap does not press";
}

}  // namespace

#include "game/effects/VisualEffects.h"
#include "game/ui/UiManager.h"
#include "game/units/DragonHandler.h"
#include "tests/game/GameSceneFixture.h"

namespace {

// What the effects do to a unit's own drawing, over their lives.
class UnitEffectLookTest : public gametest::GameSceneFixture {};

TEST_F(UnitEffectLookTest, ABoughtUnitFallsInAndAFallenUnitFadesAndStaysGone) {
    Boot(R"({"Level":3,"userDiamonds":3,"dinoLevel":4,"archerLevel":1,"environmentNumber":0,"rareUnlockLevel":3,"failedTimes":1,"rareDragonFreeOnce":true,"rareArcherFreeOnce":true,"rateUsPanelTutorial":true,"randomBool":true,"userCoins":100,"playerDragonLevels":[4,4,3],"playerArcherLevels":[]})");
    const engine::Node* saved = Squad().Player->GetChild(0);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(app::EffectLookOf(*saved).Plain()) << "a unit at rest is drawn as it is";

    ASSERT_TRUE(Squad().AddNewArcher(0));
    const engine::Node* bought = Squad().Player->GetChild(Squad().Player->ChildCount() - 1);
    const float high = app::EffectLookOf(*bought).drop;
    EXPECT_GT(high, 2.0f);
    eng->StepSeconds(0.3);
    const float lower = app::EffectLookOf(*bought).drop;
    EXPECT_GT(lower, 0.0f);
    EXPECT_LT(lower, high);
    eng->StepSeconds(0.3);
    EXPECT_TRUE(app::EffectLookOf(*bought).Plain()) << "landed";

    game::UiManager::instance->OnClickBattleBtn();
    const engine::Node* fallen = nullptr;
    bool flashed = false;
    const double until = eng->TimeNow().time + 40.0;
    while (!fallen && eng->TimeNow().time < until) {
        eng->Step();
        game::VisualEffects::Pool().ForEachLive(game::VisualEffects::Now(), [&](const game::Effect& e, float) {
            if (e.kind == game::EffectKind::HitFlash && e.unit) flashed = flashed || app::EffectLookOf(*e.unit).flash > 0.5f;
            if (e.kind == game::EffectKind::DeathFade && e.unit) fallen = e.unit.Get();
        });
    }
    EXPECT_TRUE(flashed) << "a unit hit glows";
    ASSERT_NE(fallen, nullptr);
    const engine::Ref<engine::Node> kept(const_cast<engine::Node*>(fallen));
    EXPECT_EQ(app::EffectLookOf(*fallen).fade, 1.0f) << "it falls first";
    eng->StepSeconds(0.8);
    ASSERT_TRUE(kept);
    const app::UnitEffectLook fading = app::EffectLookOf(*fallen);
    EXPECT_GT(fading.fade, 0.0f);
    EXPECT_LT(fading.fade, 1.0f);
    EXPECT_LT(fading.drop, 0.0f) << "sinking";
    eng->StepSeconds(0.5);
    ASSERT_TRUE(kept) << "the fallen lie where they fell";
    EXPECT_EQ(app::EffectLookOf(*kept).fade, 0.0f) << "gone for good once faded";
}

}  // namespace

#include "app/PanelTweens.h"

namespace {

TEST(PanelTweens, APanelSwellsInOverADimEachTimeItOpensAndOtherNodesAreLeftAlone) {
    engine::Engine eng{uitest::Options()};
    engine::Node* panel = eng.CreateNode("settingsPanel");
    engine::Node* other = eng.CreateNode("settingsTitle");
    EXPECT_TRUE(app::PanelTweens::IsPanel(*panel));
    EXPECT_FALSE(app::PanelTweens::IsPanel(*other));

    struct Step {
        bool visible;
        double at;
        float scale;
        float dim;
    };
    // Hidden, opened at 10 s, halfway, at rest, closed, opened again.
    const Step steps[] = {{false, 9.0, 1.0f, 0.0f},   {true, 10.0, 0.85f, 0.0f}, {true, 10.25, 1.0f, 0.45f},
                          {true, 12.0, 1.0f, 0.45f},  {false, 13.0, 1.0f, 0.0f}, {true, 14.0, 0.85f, 0.0f}};
    for (const Step& s : steps) {
        const app::PanelTweens::Look look = app::PanelTweens::Observe(*panel, s.visible, s.at);
        EXPECT_NEAR(look.scale, s.scale, 1e-4f) << "at " << s.at;
        EXPECT_NEAR(look.dim, s.dim, 1e-4f) << "at " << s.at;
    }
    const app::PanelTweens::Look mid = app::PanelTweens::Observe(*panel, true, 14.1);
    EXPECT_GT(mid.scale, 0.85f);
    EXPECT_GT(mid.dim, 0.0f);
    EXPECT_LT(mid.dim, 0.45f);
}

}  // namespace
