// What the window draws of the feedback that is not a game effect: a tapped
// button dips about its centre and springs back, on real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/EffectsDrawing.h"
#include "app/SceneCollector.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

class ButtonPressTest : public ::testing::Test {
protected:
    // Declared before ui because ui is built from eng; members are constructed in declaration
    // order and destroyed in reverse.
    engine::Engine eng{uitest::Options()};
    uitest::UiScene ui{eng};
    render::Viewport vp = render::Viewport::Fit(500, 1000, uitest::kScreenW, uitest::kScreenH);
    render::RenderFrame frame;

    // The drawn key's width and centre.
    std::pair<float, float> Key() {
        // Collects the frame anew on each call, so the result follows the engine's current time.
        // The extent is taken over all UI vertices, so it is the key's width only while the key is
        // the one thing drawn; with nothing drawn it would come out as -2e9.
        app::CollectFrame(eng, vp, frame);
        float minX = 1e9f, maxX = -1e9f;
        for (const auto& v : frame.ui) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        return {maxX - minX, 0.5f * (maxX + minX)};
    }
};

TEST_F(ButtonPressTest, ATappedButtonDipsAboutItsCentreAndSpringsBack) {
    engine::Canvas* canvas = ui.MakeCanvas("Canvas", 0);
    // Centred at x 500 and 200 wide, the key spans 400 to 600 at rest, which is where the expected
    // width and centre below come from.
    engine::Button* button = ui.MakeButton("Key", &canvas->GetNode(), 500, 1000, 200, 100, nullptr);
    eng.Step();
    EXPECT_NEAR(Key().first, 200.0f, 0.01f) << "at rest";
    EXPECT_EQ(app::ButtonPressScale(*button, eng.TimeNow().unscaledTime), 1.0f);

    ASSERT_TRUE(button->Click());
    // Read before any further step, so the waits below are measured from the tap on the same
    // unscaled clock that ButtonPressScale is given.
    const double tapped = eng.TimeNow().unscaledTime;
    while (eng.TimeNow().unscaledTime - tapped < 0.075) eng.Step();
    // At 0.075 s the key is well into its dip: 175 to 185 of 200 is a scale between 0.875 and
    // 0.925.
    const auto [pressed, centre] = Key();
    EXPECT_LT(pressed, 185.0f) << "pressed in";
    EXPECT_GT(pressed, 175.0f);
    // Scaling about the left edge instead would move the centre: at width 180 it would be 400 + 90
    // = 490.
    EXPECT_NEAR(centre, 500.0f, 0.01f) << "about its centre";

    while (eng.TimeNow().unscaledTime - tapped < 0.2) eng.Step();
    EXPECT_NEAR(Key().first, 200.0f, 0.01f) << "back at rest";

    // Click returns false for a button that is not interactable, and the drawing must then stay at
    // full width one step later.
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

    // The last argument is a lift added by the caller. A resting unit has no drop, so its height
    // in the air comes from that lift alone: 0 gives 0, and 0.35 gives more than 0.3.
    EXPECT_EQ(app::AirHeight(*saved, app::EffectLookOf(*saved), 0.0f), 0.0f) << "standing";
    EXPECT_GT(app::AirHeight(*saved, app::EffectLookOf(*saved), 0.35f), 0.3f) << "lifted by a drag";

    ASSERT_TRUE(Squad().AddNewArcher(0));
    // A new unit is appended under Player, so the last child is the one just bought.
    const engine::Node* bought = Squad().Player->GetChild(Squad().Player->ChildCount() - 1);
    const float scale = bought->LossyScale().x;
    // Taken before any step, so this is the height at the very start of the fall, and the far
    // shadow below belongs to the same moment.
    const float high = app::EffectLookOf(*bought).drop;
    EXPECT_GT(high, 2.0f);
    const app::ShadowLook far = app::ShadowInAir(app::AirHeight(*bought, app::EffectLookOf(*bought), 0.0f), scale);
    // The fall must still be running after 0.3 s and be over after 0.6 s, so a change to its
    // length has to stay within those bounds or move these waits.
    eng->StepSeconds(0.3);
    const float lower = app::EffectLookOf(*bought).drop;
    EXPECT_GT(lower, 0.0f);
    EXPECT_LT(lower, high);
    const app::ShadowLook near = app::ShadowInAir(app::AirHeight(*bought, app::EffectLookOf(*bought), 0.0f), scale);
    EXPECT_LT(far.size, near.size) << "the shadow of a falling unit grows as it comes down";
    EXPECT_LT(far.alpha, near.alpha) << "and darkens";
    EXPECT_LT(near.size, 1.0f);
    eng->StepSeconds(0.3);
    EXPECT_TRUE(app::EffectLookOf(*bought).Plain()) << "landed";
    const app::ShadowLook landed = app::ShadowInAir(app::AirHeight(*bought, app::EffectLookOf(*bought), 0.0f), scale);
    // Exact equality holds because a landed unit has no height left, and the shadow at zero height
    // is the full one.
    EXPECT_EQ(landed.size, 1.0f);
    EXPECT_EQ(landed.alpha, 1.0f);

    game::UiManager::instance->OnClickBattleBtn();
    const engine::Node* fallen = nullptr;
    bool flashed = false;
    int recoils = 0, recoilsOffTheHit = 0;
    // The limit is in game time and keeps a battle in which no unit falls from looping forever;
    // the ASSERT_NE on fallen then reports it.
    const double until = eng->TimeNow().time + 40.0;
    while (!fallen && eng->TimeNow().time < until) {
        eng->Step();
        const double now = game::VisualEffects::Now();
        // Looks at the live effects after every step, since a flash is short and would be missed
        // by checking only at the end of the battle.
        game::VisualEffects::Pool().ForEachLive(now, [&](const game::Effect& e, float) {
            if (e.kind == game::EffectKind::HitFlash && e.unit) {
                const app::UnitEffectLook look = app::EffectLookOf(*e.unit);
                flashed = flashed || look.flash > 0.5f;
                // The recoil reads the moment of the hit its flash answers.
                ++recoils;
                // Both ages are counted from the hit, one by the look and one from the effect's
                // own start; the tolerance covers rounding to float. Mismatches are counted rather
                // than asserted here, and recoils above zero shows that the comparison ran at all.
                if (std::fabs(look.hitAge - static_cast<float>(now - e.start)) > 1e-4f) ++recoilsOffTheHit;
            }
            if (e.kind == game::EffectKind::DeathFade && e.unit) fallen = e.unit.Get();
        });
    }
    EXPECT_TRUE(flashed) << "a unit hit glows";
    EXPECT_GT(recoils, 0);
    EXPECT_EQ(recoilsOffTheHit, 0);
    ASSERT_NE(fallen, nullptr);
    // The checks on kept below tell whether the node still exists after more steps, which the raw
    // pointer could not. The const_cast is needed because the Ref is to a non-const Node.
    const engine::Ref<engine::Node> kept(const_cast<engine::Node*>(fallen));
    EXPECT_EQ(app::EffectLookOf(*fallen).fade, 1.0f) << "it falls first";
    // The fade is followed from the step in which it was first seen: still 1 at that point,
    // between 0 and 1 after 0.8 s, and 0 after 1.3 s.
    eng->StepSeconds(0.8);
    ASSERT_TRUE(kept);
    const app::UnitEffectLook fading = app::EffectLookOf(*fallen);
    EXPECT_GT(fading.fade, 0.0f);
    EXPECT_LT(fading.fade, 1.0f);
    // Drop is positive above the ground, as for the bought unit, so a negative value puts the body
    // below it.
    EXPECT_LT(fading.drop, 0.0f) << "sinking";
    eng->StepSeconds(0.5);
    ASSERT_TRUE(kept) << "the fallen lie where they fell";
    EXPECT_EQ(app::EffectLookOf(*kept).fade, 0.0f) << "gone for good once faded";
}

}  // namespace

#include "app/PanelTweens.h"
#include "engine/input/PointerInput.h"
#include "game/effects/PanelCue.h"

namespace {

// A tweened panel (600 x 800 about the screen's centre, in blue) with a
// close key that counts its taps, and a part hidden inside it (in green).
class PanelTweensTest : public ::testing::Test {
protected:
    engine::Engine eng{uitest::Options()};
    uitest::UiScene ui{eng};
    render::Viewport vp = render::Viewport::Fit(500, 1000, uitest::kScreenW, uitest::kScreenH);
    render::RenderFrame frame;
    // canvas, panelImage and panel are each built from the member before, so their order must not
    // change.
    engine::Canvas* canvas = ui.MakeCanvas("Canvas", 0);
    engine::Image* panelImage = ui.MakeImage("settingsPanel", &canvas->GetNode(), 500, 1000, 600, 800);
    engine::Node* panel = &panelImage->GetNode();
    int closes = 0;
    engine::Button* key = nullptr;

    void SetUp() override {
        panelImage->color = kBlue;
        panel->AddComponent<game::PanelCue>();
        // Child positions count from the parent's corner, so 300, 400 is the middle of the 600 x
        // 800 panel. The panel starts at 200, 600 on the screen, which puts the key at 200 + 300,
        // 600 + 100 = 500, 700, the point the tests tap.
        engine::Node* inner = ui.MakeRect("inner", panel, 300, 400, 600, 800);  // fills the panel
        key = ui.MakeButton("closeKey", inner, 300, 100, 200, 100, &closes);
        engine::Image* hidden = ui.MakeImage("hiddenPart", inner, 300, 700, 100, 100);
        hidden->color = kGreen;
        // Switched off before the panel is ever shown, so a green vertex in a frame means that the
        // drawing brought back a part the game had hidden.
        hidden->GetNode().SetActive(false);
        panel->SetActive(false);
        StepFor(0.3);  // past the closing of its first hiding
    }

    static constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    struct Drawn {
        float panelWidth = 0.0f;  // of the blue quads
        float panelAlpha = 0.0f;
        float dim = 0.0f;         // alpha of the black over the whole window
        bool hiddenShown = false;
    };
    // Reads the panel's state out of the drawn vertices by exact colour. Alpha is left out of the
    // match, so a fading panel is still measured.
    Drawn Collect() {
        app::CollectFrame(eng, vp, frame);
        Drawn d;
        float minX = 1e9f, maxX = -1e9f;
        for (const render::ScreenVertex& v : frame.ui) {
            if (v.b == 1.0f && v.r == 0.0f && v.g == 0.0f) {
                minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
                d.panelAlpha = v.a;
            }
            if (v.g == 1.0f && v.r == 0.0f && v.b == 0.0f) d.hiddenShown = true;
            // Black counts as the dim only at or beyond the screen's left edge, which keeps out
            // black drawn further in.
            if (v.r == 0.0f && v.g == 0.0f && v.b == 0.0f && v.x <= 0.0f) d.dim = v.a;
        }
        // With no blue vertex the extent is inverted, and the width stays 0, which the tests read
        // as not drawn.
        if (maxX > minX) d.panelWidth = maxX - minX;
        return d;
    }
    // Steps until at least the given time has passed. The 1e-9 slack stops a sum of steps that
    // falls short by rounding from costing one step more.
    void StepFor(double seconds) {
        const double from = eng.TimeNow().unscaledTime;
        while (eng.TimeNow().unscaledTime - from < seconds - 1e-9) eng.Step();
    }
    // Press and release each get their own step so that the engine sees both. A tap therefore also
    // moves any running tween on by two steps.
    void Tap(float x, float y) {
        eng.Pointer().InjectPress(x, y);
        eng.Step();
        eng.Pointer().InjectRelease();
        eng.Step();
    }
};

TEST_F(PanelTweensTest, APanelSwellsInOverADimWholeWindowEachTimeItOpens) {
    EXPECT_EQ(Collect().panelWidth, 0.0f) << "hidden";
    // The second round shows that the swelling starts again from its first size on a reopened
    // panel.
    for (int opening = 0; opening < 2; ++opening) {
        panel->SetActive(true);
        // Collected without a step, so this is the tween's starting point: 0.85 * 600 = 510.
        const Drawn first = Collect();
        EXPECT_NEAR(first.panelWidth, 0.85f * 600.0f, 0.01f) << "opening " << opening;
        StepFor(0.1);
        const Drawn mid = Collect();
        EXPECT_GT(mid.panelWidth, first.panelWidth);
        EXPECT_GT(mid.dim, first.dim);
        StepFor(0.3);
        const Drawn rest = Collect();
        EXPECT_NEAR(rest.panelWidth, 600.0f, 0.01f);
        EXPECT_NEAR(rest.dim, 0.45f, 1e-4f);
        EXPECT_EQ(rest.panelAlpha, 1.0f);
        EXPECT_FALSE(rest.hiddenShown);
        panel->SetActive(false);
        StepFor(0.3);
        EXPECT_EQ(Collect().panelWidth, 0.0f) << "closed";
    }
    // The dim reaches the window's edges, whatever its shape.
    vp = render::Viewport::Fit(1600, 1000, uitest::kScreenW, uitest::kScreenH);
    panel->SetActive(true);
    StepFor(0.3);
    app::CollectFrame(eng, vp, frame);
    float minX = 1e9f;
    for (const render::ScreenVertex& v : frame.ui) minX = std::min(minX, v.x);
    // In a window this wide the left edge lies outside the logical screen, so the edge is
    // converted to logical units; half a unit is allowed for rounding.
    const engine::Vector2 windowLeft = vp.FramebufferToLogical({0.0f, 0.0f});
    EXPECT_LE(minX, windowLeft.x + 0.5f) << "a landscape window's margins dim too";
}

TEST_F(PanelTweensTest, AClosedPanelShrinksAndFadesAwayButTakesNoTaps) {
    panel->SetActive(true);
    StepFor(0.3);
    Tap(500, 700);
    ASSERT_EQ(closes, 1) << "the open panel's key takes a tap";
    const Drawn open = Collect();

    panel->SetActive(false);  // as the game hides it
    // A single step leaves the closing under way: the panel is inactive for the game but still has
    // a picture, no wider than the open one.
    eng.Step();
    const Drawn first = Collect();
    EXPECT_GT(first.panelWidth, 0.0f) << "still drawn";
    EXPECT_LE(first.panelWidth, open.panelWidth);
    EXPECT_FALSE(first.hiddenShown) << "only what showed before";
    EXPECT_FALSE(panel->ActiveInHierarchy()) << "the game's model is closed at once";
    Tap(500, 700);
    EXPECT_EQ(closes, 1) << "a closing panel takes no taps";
    // The two steps inside Tap have moved the closing on, so width, alpha and dim must all be
    // lower than in first.
    const Drawn later = Collect();
    EXPECT_LT(later.panelWidth, first.panelWidth);
    EXPECT_LT(later.panelAlpha, first.panelAlpha);
    EXPECT_LT(later.dim, first.dim);
    StepFor(0.2);
    const Drawn gone = Collect();
    EXPECT_EQ(gone.panelWidth, 0.0f);
    EXPECT_EQ(gone.dim, 0.0f);

    // Hidden with its screen (a canvas switched off), a panel does not linger.
    panel->SetActive(true);
    StepFor(0.3);
    panel->SetActive(false);
    // Switched off before the next step, so the closing never gets to draw; above, with the canvas
    // on, one step still left a picture.
    canvas->GetNode().SetActive(false);
    eng.Step();
    EXPECT_EQ(Collect().panelWidth, 0.0f);
}

TEST_F(PanelTweensTest, NodesWithoutACueComeAndGoAtOnce) {
    // It has no PanelCue, and it is blue so that Collect measures it; the fixture's own blue panel
    // is hidden by now.
    engine::Image* plain = ui.MakeImage("plainBox", &canvas->GetNode(), 200, 200, 100, 100);
    plain->color = kBlue;
    eng.Step();
    EXPECT_NEAR(Collect().panelWidth, 100.0f, 0.01f) << "shown at full size, no dim";
    EXPECT_EQ(Collect().dim, 0.0f);
    plain->GetNode().SetActive(false);
    eng.Step();
    EXPECT_EQ(Collect().panelWidth, 0.0f);
}

}  // namespace
