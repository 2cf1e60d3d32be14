// What the window draws of the live game, checked as data (no display):
// units, slots and their highlight, health bars, particles, the UI with fill
// and rotation, the ad overlays; and collecting never changes the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/SceneCollector.h"
#include "app/SandboxAdOverlays.h"
#include "app/Snapshot.h"
#include "content/UnitVisuals.h"
#include "engine/input/Camera.h"
#include "engine/ui/Image.h"
#include "game/units/ParticleEffect.h"
#include "game/units/Visual.h"
#include "platform/AdOverlays.h"
#include "platform/ads/SandboxAds.h"
#include "platform/ads/SandboxSdks.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/GameSceneFixture.h"
#include "tests/support/AllocationCount.h"
#include "tools/BattleSimulator.h"

namespace {
using engine::Color;

// Every channel must differ by strictly less than eps, alpha included. The tests below recognise a
// drawn thing by its colour alone, so alpha matters: two colours with equal rgb but alpha 0.28 and
// 0.55 stay apart.
bool Same(const Color& a, const Color& b, float eps = 1e-4f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps &&
           std::fabs(a.a - b.a) < eps;
}
// Needs nothing but r, g, b and a members, so one helper serves the world, UI and overlay vertex
// lists.
template <class V>
bool VertexHas(const V& v, const Color& c) {
    return Same({v.r, v.g, v.b, v.a}, c);
}
// Counts corners, not shapes: a quad is two triangles, so it adds 6, and the expected counts below
// are multiples of 6.
template <class V>
int VerticesOf(const std::vector<V>& list, const Color& c) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const V& v) { return VertexHas(v, c); }));
}

// Slots are found by matching these two values, so they have to equal what the collector draws. If
// either side changes alone, the count for that colour drops to 0.
const Color kSlotTaken{1.0f, 0.82f, 0.2f, 0.55f};
const Color kSlotFree{1.0f, 1.0f, 1.0f, 0.28f};

class SceneCollectorTest : public gametest::GameSceneFixture {
protected:
    // A window at half the game's 1080 x 1920 screen, with the same proportions, so no bars are
    // left at the sides.
    render::Viewport vp = render::Viewport::Fit(540, 960, 1080, 1920);
    // Reused by every Collect() of a test. The counts after a second call are right only because
    // collecting replaces the old lists instead of adding to them.
    render::RenderFrame frame;
    void Collect() { app::CollectFrame(*eng, vp, frame); }
    // Asks for a plane as well as the colour, so another kind of mesh in the same colour is not
    // taken for a slot.
    int Slots(const Color& c) {
        return static_cast<int>(std::count_if(frame.meshes.begin(), frame.meshes.end(), [&](const auto& m) {
            return m.kind == render::PrimitiveKind::Plane && Same(m.color, c);
        }));
    }
};

TEST_F(SceneCollectorTest, TheBoardShowsUnitsInTheirLevelColourAndHighlightsTakenSlots) {
    Boot();
    Collect();
    ASSERT_TRUE(frame.hasCamera);
    const engine::Camera* cam = eng->MainCamera();
    EXPECT_EQ(frame.camera.position, cam->GetNode().Position());
    EXPECT_FLOAT_EQ(frame.camera.fieldOfView, cam->fieldOfView);
    EXPECT_EQ(Slots(kSlotTaken), 0);
    EXPECT_EQ(Slots(kSlotFree), 15);

    ASSERT_TRUE(Squad().AddNewDragon(0));
    eng->StepSeconds(1.0);
    Collect();
    // The two counts must still add up to 15: the dragon turns one free slot into a taken one, 1 +
    // 14, and no slot is drawn twice or lost.
    EXPECT_EQ(Slots(kSlotTaken), 1);
    EXPECT_EQ(Slots(kSlotFree), 14);
    // The dragon's body: a capsule in level 1's colour where the dragon stands.
    const Color green = content::LevelColor(1, false);
    // The board was empty before AddNewDragon, so the first child is the dragon just added.
    const engine::Node* dragon = Squad().Player->GetChild(0);
    ASSERT_NE(dragon, nullptr);
    const auto body = std::find_if(frame.meshes.begin(), frame.meshes.end(), [&](const auto& m) {
        return m.kind == render::PrimitiveKind::Capsule && Same(m.color, green);
    });
    ASSERT_NE(body, frame.meshes.end());
    // The mesh's own origin, put through the model matrix, gives the matrix's translation: the
    // place where the body is drawn.
    const engine::Vector3 at = body->model.TransformPoint({0, 0, 0});
    EXPECT_NEAR(at.x, dragon->Position().x, 0.05f);
    EXPECT_NEAR(at.z, dragon->Position().z, 0.05f);
    // The model matrix carries the visual's size (0.6 wide) times the node's world scale.
    const game::Visual* visual = dragon->GetComponentInChildren<game::Visual>();
    ASSERT_NE(visual, nullptr);
    // The length of the matrix's first column is the scale along the model's x axis, whichever way
    // the dragon faces. Turned by 90 degrees, a column (0.6, 0, 0) becomes (0, 0, -0.6) and its
    // length is still 0.6, while At(0, 0) alone would read 0.
    const float width = std::sqrt(body->model.At(0, 0) * body->model.At(0, 0) + body->model.At(1, 0) * body->model.At(1, 0) +
                                  body->model.At(2, 0) * body->model.At(2, 0));
    EXPECT_NEAR(width, visual->size.x * visual->GetNode().LossyScale().x, 1e-3f);
}

TEST_F(SceneCollectorTest, TheBattleHidesTheBoardAndShowsHealthBarsFacingTheCamera) {
    Boot();
    ASSERT_TRUE(Squad().AddNewDragon(0));
    eng->StepSeconds(1.0);
    Level().Battle();
    eng->StepSeconds(0.5);
    Collect();
    EXPECT_EQ(Slots(kSlotTaken) + Slots(kSlotFree), 0);
    // The bars' backgrounds (one per unit on both sides), each a quad in the camera's plane.
    const Color background{0.1f, 0.1f, 0.1f, 0.8f};
    const int vertices = VerticesOf(frame.worldTriangles, background);
    // Both team counts are read after the step, from the same moment as the frame. With one dragon
    // against two enemies this would be 6 * 3 = 18 corners.
    EXPECT_EQ(vertices, 6 * (Level().playerTeamCount + Level().aiTeamCount));
    const engine::Vector3 forward = eng->MainCamera()->GetNode().Forward();
    // The loop below reads first[1] to first[5], so it relies on the six corners of a bar's
    // background lying next to each other in the list.
    const auto first = std::find_if(frame.worldTriangles.begin(), frame.worldTriangles.end(),
                                    [&](const auto& v) { return VertexHas(v, background); });
    ASSERT_NE(first, frame.worldTriangles.end());
    for (int i = 1; i < 6; ++i) {
        const engine::Vector3 d{first[i].x - first[0].x, first[i].y - first[0].y, first[i].z - first[0].z};
        // A quad lies in the camera's plane when every line from its first corner to another
        // corner is at right angles to the view direction, which makes the dot product 0.
        EXPECT_NEAR(engine::Vector3::Dot(d, forward), 0.0f, 1e-4f);
    }
}

TEST_F(SceneCollectorTest, AParticleBurstDrawsFadingBillboardsOnlyWhilePlaying) {
    Boot();
    // A merge's burst: billboards in its colour.
    engine::Node* node = eng->CreateNode("Burst");
    node->SetPosition({0.0f, 1.0f, 0.0f});
    auto* burst = node->AddComponent<game::ParticleEffect>();
    burst->color = {0.2f, 0.9f, 1.0f, 1.0f};
    Collect();
    // Taken with the effect already on its node but not yet played, so the later comparisons
    // measure the burst's billboards alone.
    const auto before = frame.worldTriangles.size();
    burst->Play();
    eng->StepSeconds(0.5);
    Collect();
    EXPECT_GT(frame.worldTriangles.size(), before);
    // Searches by red and green only. Alpha is what the burst fades, so its value is not known
    // here, and VertexHas would compare it too.
    const auto faded = std::find_if(frame.worldTriangles.begin(), frame.worldTriangles.end(), [&](const auto& v) {
        return std::fabs(v.r - burst->color.r) < 1e-4f && std::fabs(v.g - burst->color.g) < 1e-4f;
    });
    ASSERT_NE(faded, frame.worldTriangles.end());
    EXPECT_LT(faded->a, 1.0f);
    EXPECT_GT(faded->a, 0.0f);
    // Half a second has already been played, so a whole duration more ends well past the burst's
    // last moment.
    eng->StepSeconds(burst->duration);
    Collect();
    EXPECT_EQ(frame.worldTriangles.size(), before);

    // The victory's confetti: many colours, every piece on the screen, gone with its time.
    std::vector<game::ParticleEffect*> confetti;
    for (const auto& c : Level().confetti) confetti.push_back(c.Get());
    ASSERT_EQ(confetti.size(), 2u);
    for (game::ParticleEffect* c : confetti) c->Play();
    const engine::Camera* cam = eng->MainCamera();
    double played = 0.0;
    // Times since Play(), not steps: each round advances by the difference, here 0.1, 0.7, 0.8 and
    // 0.35 seconds. The last one is shortly before the end, when the pieces have travelled
    // longest.
    for (const double at : {0.1, 0.8, 1.6, 1.95}) {
        SCOPED_TRACE(at);
        eng->StepSeconds(at - played);
        played = at;
        Collect();
        std::vector<std::array<float, 3>> colours;
        int off = 0, pieces = 0;
        // Starts at the baseline count to skip what the scene draws without confetti. This holds
        // as long as the particles come after those triangles in the list.
        for (std::size_t i = before; i < frame.worldTriangles.size(); ++i) {
            const auto& v = frame.worldTriangles[i];
            ++pieces;
            const std::array<float, 3> rgb{v.r, v.g, v.b};
            // Compares rgb exactly and leaves alpha out, so one colour at several stages of fading
            // still counts as one.
            if (std::find(colours.begin(), colours.end(), rgb) == colours.end()) colours.push_back(rgb);
            const engine::Vector3 p = cam->WorldToScreenPoint({v.x, v.y, v.z});
            // The depth test comes first because a point behind the camera can still project to x
            // and y values within the screen.
            if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > cam->PixelWidth() || p.y > cam->PixelHeight()) ++off;
        }
        EXPECT_GT(pieces, 0);
        EXPECT_GE(colours.size(), 4u);
        EXPECT_EQ(off, 0) << "of " << pieces << " corners";
    }
    // Brings the time since Play() to 1.95 + 0.1 = 2.05 seconds, after which the frame must be
    // back to its baseline size.
    eng->StepSeconds(0.1);
    Collect();
    EXPECT_EQ(frame.worldTriangles.size(), before);
}

TEST_F(SceneCollectorTest, CollectingAFrameNeverChangesTheGame) {
    Boot();
    ASSERT_TRUE(Squad().AddNewArcher(0));
    Level().Battle();
    eng->StepSeconds(2.0);
    const auto before = app::BuildSnapshot(*eng, nullptr);
    // The game is not stepped between the two snapshots, so any difference comes from collecting.
    // Three rounds also show a change that would build up from frame to frame.
    for (int i = 0; i < 3; ++i) Collect();
    EXPECT_EQ(app::BuildSnapshot(*eng, nullptr), before);
}

TEST_F(SceneCollectorTest, ATeamBarDrawsOnlyItsFilledShare) {
    Boot();
    engine::Image* fill = Level().playerTeamHealthFill.Get();
    ASSERT_NE(fill, nullptr);
    const Color c = fill->DisplayedColor();
    // Width between the outermost corners in the bar's colour. With no such corner it returns
    // -2e9, so a bar that is not drawn fails the checks below instead of passing as narrow.
    auto width = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : frame.ui)
            if (VertexHas(v, c)) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
        return hi - lo;
    };
    fill->SetFillAmount(1.0f);
    Collect();
    EXPECT_NEAR(width(), 400.0f, 1e-3f);
    fill->SetFillAmount(0.25f);
    Collect();
    // A quarter of the full 400 units: 0.25 * 400 = 100.
    EXPECT_NEAR(width(), 100.0f, 1e-3f);
    fill->SetFillAmount(0.0f);
    Collect();
    // An empty bar must add no corners at all, not a quad of zero width. width() has nothing to
    // measure here, so the corners are counted.
    EXPECT_EQ(VerticesOf(frame.ui, c), 0);
}

// UI rotation and ads on a bare engine.
class CollectorUiTest : public ::testing::Test {
protected:
    // Has to stay above `ui`: members are built in the order they are declared, and the scene
    // takes this engine in its constructor.
    engine::Engine eng{uitest::Options()};
    uitest::UiScene ui{eng};
    render::Viewport vp = render::Viewport::Fit(500, 1000, uitest::kScreenW, uitest::kScreenH);
    render::RenderFrame frame;
};

TEST_F(CollectorUiTest, ARotatedParentTurnsItsChildrenAboutItsPivot) {
    engine::Canvas* canvas = ui.MakeCanvas("Canvas", 0);
    engine::Node* dial = ui.MakeRect("Dial", &canvas->GetNode(), 500, 1000, 200, 200);
    engine::Node* needle = ui.MakeRect("Needle", dial, 500, 1000, 20, 100);
    // The needle points up from the dial's centre: its rect from y = 1000 to 1100.
    auto* rect = needle->GetComponent<engine::UiRect>();
    rect->anchorMin = rect->anchorMax = engine::Vector2::Half();
    rect->anchoredPosition = {0, 50};
    needle->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
    dial->SetLocalEulerAngles({0, 0, -90});  // clockwise a quarter turn: the needle points right
    eng.Step();
    app::CollectFrame(eng, vp, frame);
    float maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : frame.ui) {
        if (!VertexHas(v, {1, 0, 0, 1})) continue;
        maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    // The quarter turn about the dial's centre (500, 1000) swaps the needle's sides. Its length, y
    // 1000 to 1100, becomes x 500 to 600, and its width, x 490 to 510, becomes y 990 to 1010.
    // Turning the needle about its own centre would end it at x = 550.
    EXPECT_NEAR(maxX, 600.0f, 1e-2f);
    EXPECT_NEAR(minY, 990.0f, 1e-2f);
    EXPECT_NEAR(maxY, 1010.0f, 1e-2f);
}

// A landscape window shows the portrait screen in its middle (scale 0.36):
// a dim that covers the game's screen covers the whole window, smaller
// images stay where they are, and no text is drawn below 14 window pixels.
TEST_F(CollectorUiTest, ALandscapeWindowsDimCoversItAndTextStaysReadable) {
    // The height decides the scale: 720 / 2000 = 0.36. The screen is then 360 pixels wide, which
    // leaves (1280 - 360) / 2 = 460 on each side. To reach the window's edges the dim has to run
    // from about x = -1278 to 2278 in game units.
    const render::Viewport wide = render::Viewport::Fit(1280, 720, uitest::kScreenW, uitest::kScreenH);
    engine::Canvas* canvas = ui.MakeCanvas("Canvas", 0);
    engine::Node* dimNode = eng.CreateNode("dim", &canvas->GetNode());
    dimNode->AddComponent<engine::UiRect>()->SetStretched();
    dimNode->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
    ui.MakeImage("badge", &canvas->GetNode(), 500, 1000, 100, 100)->color = {0, 1, 0, 1};
    const Color ink[3] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}};
    // At scale 0.36 these come to 3.6, 10.8 and 43.2 window pixels: two below the least size of 14
    // and one well above it.
    const int sizes[3] = {10, 30, 120};
    for (int i = 0; i < 3; ++i) {
        // The rects are 400 tall and 500 apart, so they do not touch, and each text has its own
        // ink so that its height can be measured alone.
        auto* text = ui.MakeRect("text" + std::to_string(i), &canvas->GetNode(), 500, 400 + 500.0f * i, 900, 400)->AddComponent<engine::Text>();
        text->text = "H";
        text->fontSize = sizes[i];
        text->color = ink[i];
    }
    eng.Step();
    app::CollectFrame(eng, wide, frame);
    // Lowest and highest coordinate of a colour on one axis, in game units. If nothing matches, lo
    // stays above hi, and a height made from it is negative; the check that height(0) is above 0
    // catches that.
    auto extent = [&](const Color& c, bool vertical) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : frame.ui) {
            if (!VertexHas(v, c)) continue;
            lo = std::min(lo, vertical ? v.y : v.x), hi = std::max(hi, vertical ? v.y : v.x);
        }
        return std::pair{lo, hi};
    };
    const auto [dimLeft, dimRight] = extent({0, 0, 0, 0.5f}, false);
    EXPECT_NEAR(dimLeft * wide.scale + wide.offsetX, 0.0f, 0.5f) << "the dim reaches the window's left edge";
    EXPECT_NEAR(dimRight * wide.scale + wide.offsetX, 1280.0f, 0.5f) << "and its right edge";
    const auto [badgeLeft, badgeRight] = extent({0, 1, 0, 1}, false);
    EXPECT_NEAR(badgeLeft, 450.0f, 1e-3f);
    EXPECT_NEAR(badgeRight, 550.0f, 1e-3f);
    auto height = [&](int i) {
        const auto [lo, hi] = extent(ink[i], true);
        return (hi - lo) * wide.scale;  // window pixels
    };
    EXPECT_GT(height(0), 0.0f);
    EXPECT_NEAR(height(0), height(1), 0.5f) << "both sizes are raised to the same least size";
    // The expected ratio is about 43.2 / 14, or 3.1, so a factor of 2 leaves room. Raising every
    // text to one size would give 1.
    EXPECT_GT(height(2), height(1) * 2) << "a large text keeps its own size";
}

// Hands out a copy of `ads` on every call, so a test changes what is on screen by editing the list
// between two collects.
struct FakeAds : platform::AdOverlaySource {
    std::vector<platform::AdOverlay> ads;
    std::vector<int> closed;
    void VisibleAds(std::vector<platform::AdOverlay>& out) const override { out = ads; }
    void CloseAd(int id) override { closed.push_back(id); }
};

TEST_F(CollectorUiTest, AdsDrawAsFramedBannersAndAFullWindowCardWithCountdownThenClose) {
    FakeAds ads;
    platform::SetAdOverlaySource(&ads);
    ads.ads.push_back({1, platform::AdOverlayKind::Banner, "Admob", "Banner", "Banner", {0, 0, 1000, 150}, 0.0});
    app::CollectFrame(eng, vp, frame);
    EXPECT_TRUE(frame.overlay.empty());
    ASSERT_GE(frame.ui.size(), 12u);  // frame, fill, then the label's glyphs
    EXPECT_FLOAT_EQ(frame.ui[0].x, 0.0f);
    const auto labelGlyphs = frame.ui.size() - 12;
    // The bare engine has no canvas, so everything after the first 12 corners is the label: more
    // than ten glyphs of 6 corners each.
    EXPECT_GT(labelGlyphs, 6u * 10u);

    ads.ads = {{2, platform::AdOverlayKind::FullScreen, "Applovin", "Rewarded", "ClaimRewardedCash", {}, 2.2}};
    app::CollectFrame(eng, vp, frame);
    ASSERT_FALSE(frame.overlay.empty());
    float maxX = 0, maxY = 0;
    for (const auto& v : frame.overlay) maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
    // The overlay is in window pixels, 500 x 1000, while the banner above was given in game units
    // on a screen of 1000 x 2000.
    EXPECT_FLOAT_EQ(maxX, 500.0f);
    EXPECT_FLOAT_EQ(maxY, 1000.0f);
    const Color closeRed{0.8f, 0.2f, 0.2f, 1.0f};
    EXPECT_EQ(VerticesOf(frame.overlay, closeRed), 0);  // counting down: no close button yet
    ads.ads[0].secondsLeft = 0.0;
    app::CollectFrame(eng, vp, frame);
    EXPECT_EQ(VerticesOf(frame.overlay, closeRed), 6);
    // The source was registered by address and `ads` ends with this test, so it is taken out
    // before a later collect can reach it.
    platform::SetAdOverlaySource(nullptr);
}

// The window collects a frame 60 times a second: once its lists have grown
// to a frame's size, collecting the same frame again allocates nothing
// (strings, layouts, visitors and scratch lists included), all through a
// battle against a full layout with arrows, health bars, badges and pops,
// with the sandbox's banner and MREC on screen (their names read as the
// window reads them, through the overlay listing).
TEST(SceneCollectorSteadyState, ABattleFrameIsCollectedWithoutAllocating) {
    // 8 + 7 units make 15, one for each slot of the board.
    tools::BattleSimulator sim(tools::BattleSetup{
        .level = 60, .squad = tools::Squad{std::vector<std::int32_t>(8, 6), std::vector<std::int32_t>(7, 5)}});
    sim.Prepare();
    sim.Start();
    app::SandboxAdOverlays overlays;
    platform::SetAdOverlaySource(&overlays);
    int banner = 0, mrec = 0;
    platform::ads::SandboxAds& sandbox = platform::ads::SandboxAds::Instance();
    using platform::ads::SdkFormat;
    using platform::ads::SdkNetwork;
    sandbox.ViewShown(SdkNetwork::Admob, SdkFormat::Banner, "BattleBannerPlacementName", "BottomCenter", &banner);
    sandbox.ViewShown(SdkNetwork::Max, SdkFormat::Mrec, "BattleMrecPlacementName", "TopCenter", &mrec);
    const render::Viewport vp = render::Viewport::Fit(1080, 1920, 1080, 1920);
    render::RenderFrame frame;
    int frames = 0;
    for (int step = 0; step < 600 && !sim.Decided(); ++step) {
        sim.Step();
        if (step % 20 != 0) continue;
        // This first collect lets the lists grow to the present moment's size and is not measured.
        // The second one draws the same unchanged game, so any allocation it makes would come back
        // in every frame.
        app::CollectFrame(sim.Engine(), vp, frame);
        const std::uint64_t before = testsupport::ThreadAllocations();
        app::CollectFrame(sim.Engine(), vp, frame);
        EXPECT_EQ(testsupport::ThreadAllocations() - before, 0u) << "at step " << step;
        ++frames;
    }
    // One step in 20 is sampled, from step 0 on, so more than 5 samples means the battle went on
    // to step 100 at least. A battle decided at once would prove little.
    EXPECT_GT(frames, 5);
    EXPECT_FALSE(frame.meshes.empty());
    EXPECT_FALSE(frame.ui.empty());
    EXPECT_EQ(VerticesOf(frame.ui, Color{0.97f, 0.93f, 0.75f, 1.0f}), 2 * 6) << "the banner's and the MREC's fills";
    // `overlays` is a local object, so it is detached before it goes out of scope.
    platform::SetAdOverlaySource(nullptr);
    platform::ads::ResetSandboxSdks();
}

}  // namespace
