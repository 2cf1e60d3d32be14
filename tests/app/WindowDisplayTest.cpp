// The window on a real display (under Xvfb in CI: the WindowUnderXvfb test
// runs these with Mesa's software renderer). Without a display they skip.
//
// Screenshots of the board and of a battle are checked as a person would
// look at them and kept in the build folder (screenshots/).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include "app/SceneCollector.h"
#include "app/WindowSession.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "platform/AdOverlays.h"
#include "render/GlWindow.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "tests/app/RunProcess.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace fs = std::filesystem;

namespace {

#define REQUIRE_DISPLAY()                                                                                    \
    do {                                                                                                     \
        if (!render::DisplayUnavailableReason().empty())                                                     \
            GTEST_SKIP() << "no display: these run under Xvfb as the WindowUnderXvfb test (ctest -R Xvfb)"; \
    } while (0)

struct Pixel {
    int r, g, b;
};

Pixel At(const render::RgbImage& image, int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

std::size_t DistinctColours(const render::RgbImage& image) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3)
        colours.insert(image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2]);
    return colours.size();
}

fs::path ShotDir() {
    const fs::path dir = fs::path(DRAGONBOW_BUILD_DIR) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

using RunResult = apptest::ProcessResult;

RunResult Dragonbow(const std::string& args) {
    return apptest::RunProcess(std::string(DRAGONBOW_BINARY) + " --seed 1 " + args + " 2>&1");
}

fs::path TempDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("dragonbow-window-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

render::RgbImage Load(const fs::path& file) {
    render::RgbImage image;
    EXPECT_EQ(render::ReadPng(file, image), "");
    return image;
}

TEST(DisplayWindow, ScreenshotsOfAnEmptyBoardTheSquadAndABattle) {
    REQUIRE_DISPLAY();
    const fs::path dir = TempDir("shots");
    const fs::path shots = ShotDir();
    const fs::path script = dir / "shots.scn";
    // Level 2: past the tutorial, whose dark overlay would cover the board.
    // The splash's app-open ad is skipped at once, so that it covers none of the shots.
    std::ofstream(script) << "prefs.string GameData \"{\\\"Level\\\":2,\\\"userCoins\\\":100}\"\n"
                          << "ads.viewer skip 0.1\n"
                          << "until /scene/name == \"GamePlay\" 10\n"
                          << "until /ads/onScreen/fullscreen == null 5\n"
                          << "run 1\n"
                          << "screenshot " << (shots / "empty_board.png").string() << "\n"
                          << "call GameManager AddNewDragon 0\ncall GameManager AddNewArcher 0\ncall GameManager AddNewDragon 0\n"
                          << "run 1\n"
                          << "screenshot " << (shots / "board.png").string() << "\n"
                          << "call LevelManager Battle\nrun 3\n"
                          << "screenshot " << (shots / "battle.png").string() << "\n";
    const RunResult r = Dragonbow("--window 540x960 --data-dir " + (dir / "data").string() + " --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.output;

    const render::RgbImage empty = Load(shots / "empty_board.png");
    const render::RgbImage board = Load(shots / "board.png");
    const render::RgbImage battle = Load(shots / "battle.png");
    for (const auto* image : {&empty, &board, &battle}) {
        ASSERT_EQ(image->width, 540);
        ASSERT_EQ(image->height, 960);
        EXPECT_GT(DistinctColours(*image), 8u) << "a blank frame";
        // The player's team bar: top left, (0.2, 0.6, 1.0); logical centre (320, 1862) at half scale.
        const Pixel bar = At(*image, 160, 960 - 931);
        EXPECT_NEAR(bar.r, 51, 3);
        EXPECT_NEAR(bar.g, 153, 3);
        EXPECT_NEAR(bar.b, 255, 3);
    }
    // The fight button of the main menu, (0.9, 0.25, 0.2), bottom centre beside its caption.
    for (const auto* image : {&empty, &board}) {
        const Pixel fight = At(*image, 215, 860);
        EXPECT_NEAR(fight.r, 230, 3);
        EXPECT_NEAR(fight.g, 64, 3);
        EXPECT_NEAR(fight.b, 51, 3);
    }
    // The sky fills the top corner; the lit ground the bottom.
    const Pixel sky = At(empty, 5, 60);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(DistinctColours(battle), DistinctColours(empty));
    EXPECT_GT(DistinctColours(board), DistinctColours(empty));
    fs::remove_all(dir);
}

// Pixels within `tolerance` of `colour` in a box around a point (window pixels, from the top).
int CountNear(const render::RgbImage& image, int cx, int cy, int half, Pixel colour, int tolerance) {
    int n = 0;
    for (int y = std::max(0, cy - half); y < std::min(image.height, cy + half); ++y) {
        for (int x = std::max(0, cx - half); x < std::min(image.width, cx + half); ++x) {
            const Pixel p = At(image, x, y);
            n += std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                 std::abs(p.b - colour.b) <= tolerance;
        }
    }
    return n;
}

// Each unit's level badge is drawn in its side's colour beside the unit, at
// the screen point the snapshot gives: blue by the player's units, red by the
// enemy's, and never the other side's colour there.
TEST(DisplayWindow, EachUnitsBadgeShowsItsSidesColourWhereTheSnapshotPutsIt) {
    REQUIRE_DISPLAY();
    const fs::path dir = TempDir("sides");
    const fs::path shots = ShotDir();
    const fs::path script = dir / "sides.scn";
    std::ofstream(script) << "prefs.string GameData \"{\\\"Level\\\":2,\\\"userCoins\\\":100,\\\"playerDragonLevels\\\":[3,2]}\"\n"
                          << "ads.viewer skip 0.1\n"
                          << "until /scene/name == \"GamePlay\" 10\n"
                          << "until /ads/onScreen/fullscreen == null 5\n"
                          << "run 1\n"
                          << "screenshot " << (shots / "sides.png").string() << "\n"
                          << "dump " << (dir / "sides.json").string() << "\n";
    const RunResult r = Dragonbow("--window 540x960 --data-dir " + (dir / "data").string() + " --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.output;
    const render::RgbImage shot = Load(shots / "sides.png");
    const nlohmann::json units = nlohmann::json::parse(std::ifstream(dir / "sides.json"))["units"];
    const Pixel blue{41, 120, 245}, red{235, 51, 51};
    ASSERT_EQ(units["player"].size(), 2u);
    ASSERT_FALSE(units["enemy"].empty());
    for (const char* side : {"player", "enemy"}) {
        for (const auto& unit : units[side]) {
            SCOPED_TRACE(std::string(side) + " " + unit["tag"].get<std::string>() + " level " + unit["badge"].get<std::string>());
            ASSERT_TRUE(unit["screen"].is_array());
            // The badge sits left of the unit's centre; the window is half the device screen.
            const int x = static_cast<int>(unit["screen"][0].get<float>() * 0.5f) - 20;
            const int y = static_cast<int>(unit["screen"][1].get<float>() * 0.5f);
            const bool mine = std::string(side) == "player";
            EXPECT_GT(CountNear(shot, x, y, 30, mine ? blue : red, 12), 60);
            EXPECT_LT(CountNear(shot, x, y, 30, mine ? red : blue, 12), 5);
        }
    }
    fs::remove_all(dir);
}

TEST(DisplayWindow, AScriptGivesTheSameSnapshotInTheWindowAsHeadless) {
    REQUIRE_DISPLAY();
    const fs::path dir = TempDir("same");
    const fs::path script = dir / "same.scn";
    // Two saved dragons merged by a drag, an archer bought, then the battle.
    std::ofstream(script)
        << "prefs.string GameData \"{\\\"Level\\\":2,\\\"userCoins\\\":100,\\\"playerDragonLevels\\\":[1,1]}\"\n"
        << "until /scene/name == \"GamePlay\" 10\n"
        << "run 1\ndrag dragon-slot:0 dragon-slot:1\nrun 0.5\ncall GameManager AddNewArcher 0\nrun 0.5\n"
        << "call LevelManager Battle\nrun 2\n";
    const std::string common = " --fps 60 --script " + script.string();
    const RunResult windowed = Dragonbow("--window 540x960 --data-dir " + (dir / "w").string() + " --dump " +
                                   (dir / "w.json").string() + common);
    const RunResult headless = Dragonbow("--headless --data-dir " + (dir / "h").string() + " --dump " +
                                   (dir / "h.json").string() + common);
    ASSERT_EQ(windowed.status, 0) << windowed.output;
    ASSERT_EQ(headless.status, 0) << headless.output;
    auto read = [](const fs::path& p) { return nlohmann::json::parse(std::ifstream(p)); };
    auto w = read(dir / "w.json"), h = read(dir / "h.json");
    // A window run also opens a sound device (there is none under Xvfb) and
    // says so; that is the sound's business, not the renderer's.
    for (auto* snapshot : {&w, &h}) {
        (*snapshot)["audio"].erase("device");
        auto& log = (*snapshot)["log"];
        for (auto it = log.begin(); it != log.end();) it = it->get<std::string>().rfind("warning: audio:", 0) == 0 ? log.erase(it) : it + 1;
    }
    ASSERT_EQ(w["units"]["player"].size(), 2u) << "the drag merged the dragons";
    EXPECT_EQ(w["units"]["player"][0]["level"], 2);
    EXPECT_EQ(w, h);
    fs::remove_all(dir);
}

// The run is timed from the moment the game scene is up, not from the
// launch: how long the start (the process, the window, the boot, the
// splash) takes depends on the machine's load, so a fixed span from the
// launch fails on a loaded machine (the signal came before the game scene,
// or the clock had run for less than the span assumed). The clock must have
// counted at least the span the test waited in the game scene (less a few
// frames: the one under way when the signal came is not stepped), and never
// more than the process lived. The wait is long beside the start, so a
// clock much slower than real time cannot make up for it with the start.
TEST(DisplayWindow, AnInteractiveRunFollowsRealTimeAndEndsOnSigtermWithItsStatus) {
    REQUIRE_DISPLAY();
    using Clock = std::chrono::steady_clock;
    const fs::path dir = TempDir("interactive");
    const fs::path data = dir / "data";
    const std::string binary = DRAGONBOW_BINARY;
    const std::string dataArg = data.string(), dumpArg = (dir / "out.json").string();
    std::vector<const char*> argv = {binary.c_str(), "--seed", "1", "--data-dir", dataArg.c_str(),
                                     "--dump", dumpArg.c_str(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (dir / "output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const Clock::time_point launched = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &files, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&files);
    ASSERT_EQ(spawned, 0) << std::strerror(spawned);
    auto output = [&] {
        std::ifstream in(dir / "output.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // A fresh install writes its default record when the game scene starts.
    // The deadline is only for a run that never gets there.
    int raw = 0;
    bool exitedEarly = false;
    const Clock::time_point deadline = launched + std::chrono::seconds(120);
    while (!fs::exists(data / "save.txt") && Clock::now() < deadline) {
        if (::waitpid(pid, &raw, WNOHANG) == pid) {
            exitedEarly = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (exitedEarly || !fs::exists(data / "save.txt")) {
        if (!exitedEarly) ::kill(pid, SIGKILL), ::waitpid(pid, &raw, 0);
        FAIL() << "the run never reached the game scene:\n" << output();
    }
    const Clock::time_point inGame = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const Clock::time_point signalled = Clock::now();
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
    const Clock::time_point ended = Clock::now();
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };

    // Ended by its own handling of the signal, not killed by it.
    ASSERT_TRUE(WIFEXITED(raw)) << output();
    EXPECT_EQ(WEXITSTATUS(raw), 143) << output();
    ASSERT_TRUE(fs::exists(dir / "out.json")) << output();
    const auto dump = nlohmann::json::parse(std::ifstream(dir / "out.json"));
    EXPECT_EQ(dump["scene"]["name"], "GamePlay");
    const double unscaled = dump["time"]["unscaledTime"].get<double>();
    const double frames = dump["time"]["frame"].get<double>();
    ASSERT_GT(frames, 0);
    const double waited = seconds(signalled - inGame);
    const double slack = 0.25 + 3.0 * unscaled / frames;
    EXPECT_GE(unscaled, waited - slack) << "the clock fell behind real time (" << frames << " frames)";
    EXPECT_LE(unscaled, seconds(ended - launched)) << "the clock ran ahead of real time";
    fs::remove_all(dir);
}

TEST(DisplayRenderer, TheShadersCompileForOpenGl33CoreAndOpenGlEs30) {
    REQUIRE_DISPLAY();
    for (const auto dialect : {render::ShaderDialect::Gl33Core, render::ShaderDialect::Gles30}) {
        render::GlWindow window;
        render::WindowOptions o;
        o.visible = false;
        o.width = o.height = 64;
        o.api = dialect;
        ASSERT_TRUE(window.Open(o)) << window.Error();
        render::Renderer renderer;
        EXPECT_TRUE(renderer.Init(dialect)) << renderer.Error();
    }
}

// With the colour clear left out, last frame's pixels stay in the buffer
// wherever the planes do not draw: a frame whose planes cover the window
// must repaint every pixel, and one whose planes leave a corner must clear.
TEST(DisplayRenderer, AFrameCoveredByItsPlanesRepaintsEveryPixelWithoutTheColourClear) {
    REQUIRE_DISPLAY();
    constexpr int kSize = 64;
    render::GlWindow window;
    render::WindowOptions o;
    o.visible = false;
    o.width = o.height = kSize;
    ASSERT_TRUE(window.Open(o)) << window.Error();
    render::Renderer renderer;
    ASSERT_TRUE(renderer.Init(o.api)) << renderer.Error();
    const auto vp = render::Viewport::Fit(kSize, kSize, kSize, kSize);
    auto wall = [](float size) {
        return render::MeshInstance{render::PrimitiveKind::Plane,
                                    render::Mat4::Trs({0, 0, 10}, engine::Quaternion::Euler(90, 0, 0), {size, 1, size}),
                                    {0.2f, 0.6f, 0.2f, 1.0f}};
    };
    auto distinct = [](const render::RgbImage& image) {
        std::set<std::array<std::uint8_t, 3>> colours;
        for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3)
            colours.insert({image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]});
        return colours;
    };
    render::RenderFrame frame;
    frame.hasCamera = true;
    frame.camera.fieldOfView = 90.0f;
    frame.clearColor = {1, 0, 0, 1};
    renderer.Draw(frame, vp);
    EXPECT_TRUE(renderer.LastClearedColor());
    const auto red = distinct(render::ReadFramebuffer(kSize, kSize));
    ASSERT_EQ(red.size(), 1u);

    frame.clearColor = {0, 0, 1, 1};
    frame.meshes = {wall(40)};
    renderer.Draw(frame, vp);
    EXPECT_FALSE(renderer.LastClearedColor());
    const auto covered = distinct(render::ReadFramebuffer(kSize, kSize));
    ASSERT_EQ(covered.size(), 1u) << "a pixel kept last frame's colour";
    EXPECT_NE(*covered.begin(), *red.begin());

    frame.meshes = {wall(10)};  // half the view across: the corners show the clear colour
    renderer.Draw(frame, vp);
    EXPECT_TRUE(renderer.LastClearedColor());
    const auto corners = distinct(render::ReadFramebuffer(kSize, kSize));
    EXPECT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners.count({0, 0, 255}), 1u);
    EXPECT_EQ(corners.count(*red.begin()), 0u);
}

struct FakeAds : platform::AdOverlaySource {
    std::vector<platform::AdOverlay> ads;
    std::vector<int> closed;
    void VisibleAds(std::vector<platform::AdOverlay>& out) const override { out = ads; }
    void CloseAd(int id) override { closed.push_back(id); }
};

class DisplaySession : public ::testing::Test {
protected:
    engine::Engine eng{enginetest::MemoryOnly()};
    std::unique_ptr<app::WindowSession> session;
    FakeAds ads;
    void SetUp() override {
        if (!render::DisplayUnavailableReason().empty()) GTEST_SKIP() << "no display: runs under Xvfb (ctest -R Xvfb)";
        app::WindowSessionOptions o;
        o.width = 540;
        o.height = 960;
        o.interactive = true;
        o.visible = false;
        session = std::make_unique<app::WindowSession>(eng, o);
        std::string error;
        ASSERT_TRUE(session->Open(error)) << error;
        session->Render();
    }
    void TearDown() override { platform::SetAdOverlaySource(nullptr); }
};

TEST_F(DisplaySession, TheMouseIsThePointerInTheGamesScreen) {
    session->HandlePress(270.0f, 480.0f);
    session->HandleMove(135.0f, 240.0f);
    eng.Step();
    EXPECT_TRUE(eng.Pointer().Held());
    EXPECT_FLOAT_EQ(eng.Pointer().Position().x, 270.0f);  // logical: twice the window's pixels
    EXPECT_FLOAT_EQ(eng.Pointer().Position().y, 480.0f);
    session->HandleRelease(135.0f, 240.0f);
    eng.Step();
    EXPECT_FALSE(eng.Pointer().Held());
}

TEST_F(DisplaySession, LosingFocusPausesTheApplicationAndHoldsTheGameUntilItComesBack) {
    session->Frame();
    const auto frames = eng.TimeNow().frameCount;
    const double unscaled = eng.TimeNow().unscaledTime;
    session->HandleFocus(false);
    EXPECT_TRUE(eng.Paused());
    for (int i = 0; i < 3; ++i) session->Frame();
    EXPECT_EQ(eng.TimeNow().frameCount, frames) << "a paused application advanced";
    session->HandleFocus(true);
    EXPECT_FALSE(eng.Paused());
    session->Frame();
    EXPECT_EQ(eng.TimeNow().frameCount, frames + 1);
    // The frame back carries the real time spent away (the three held frames and this one).
    EXPECT_GT(eng.TimeNow().unscaledTime, unscaled);
}

TEST_F(DisplaySession, AFullScreenAdTakesEveryClickAndClosesOnlyAfterItsCountdown) {
    platform::SetAdOverlaySource(&ads);
    ads.ads = {{7, platform::AdOverlayKind::FullScreen, "Admob", "Interstitial", "NoThanks", {}, 3.0}};
    session->Render();
    const engine::Rect close = app::FullScreenAdCloseButton(session->CurrentViewport());
    const auto c = close.Center();
    session->HandlePress(c.x, c.y);
    session->HandleRelease(c.x, c.y);
    session->HandlePress(270.0f, 480.0f);  // on the game behind the card
    eng.Step();
    EXPECT_TRUE(ads.closed.empty()) << "closed during the countdown";
    EXPECT_FALSE(eng.Pointer().Held()) << "the game got a click meant for the ad";
    session->HandleRelease(270.0f, 480.0f);
    ads.ads[0].secondsLeft = 0.0;
    session->HandlePress(c.x, c.y);
    session->HandleRelease(10.0f, 10.0f);  // slid off the button
    EXPECT_TRUE(ads.closed.empty());
    session->HandlePress(c.x, c.y);
    session->HandleRelease(c.x, c.y);
    EXPECT_EQ(ads.closed, std::vector<int>{7});
}

TEST_F(DisplaySession, ABannerIsDrawnWhereTheAdSaysAndTheCardCoversTheWindow) {
    platform::SetAdOverlaySource(&ads);
    // A banner along the bottom of the logical screen: 1080 x 150 -> the window's bottom 75 rows.
    ads.ads = {{1, platform::AdOverlayKind::Banner, "Applovin", "Banner", "Banner", {0, 0, 1080, 150}, 0.0}};
    session->Render();
    render::RgbImage image = render::ReadFramebuffer(540, 960);
    const Pixel frame = At(image, 1, 958);
    const Pixel inside = At(image, 20, 960 - 10);
    EXPECT_LT(frame.r, 60);
    EXPECT_NEAR(inside.r, 247, 3);
    EXPECT_NEAR(inside.g, 237, 3);
    ads.ads = {{2, platform::AdOverlayKind::FullScreen, "Applovin", "Rewarded", "ClaimRewardedCash", {}, 0.0}};
    session->Render();
    image = render::ReadFramebuffer(540, 960);
    const Pixel card = At(image, 270, 900);
    EXPECT_NEAR(card.r, 41, 3);
    EXPECT_NEAR(card.g, 51, 3);
    EXPECT_NEAR(card.b, 77, 3);
}

TEST_F(DisplaySession, TextsAndButtonsDrawInTheirRectanglesInOrder) {
    eng.Device().screenWidth = 1080;
    eng.Device().screenHeight = 1920;
    engine::Node* canvasNode = eng.CreateNode("Canvas");
    canvasNode->AddComponent<engine::Canvas>();
    engine::Node* panel = eng.CreateNode("Panel", canvasNode);
    panel->AddComponent<engine::UiRect>()->SetCentered({0, 0}, {800, 300});
    panel->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.4f, 1.0f};
    engine::Node* label = eng.CreateNode("Label", panel);
    label->AddComponent<engine::UiRect>()->SetStretched();
    auto* text = label->AddComponent<engine::Text>();
    text->text = "BATTLE 123";
    text->fontSize = 120;
    text->color = {1, 1, 1, 1};
    // A pressed-looking button tint on a second panel drawn above the first.
    engine::Node* button = eng.CreateNode("Button", canvasNode);
    button->AddComponent<engine::UiRect>()->SetCentered({0, -500}, {400, 160});
    auto* image = button->AddComponent<engine::Image>();
    image->color = {0.2f, 0.8f, 0.2f, 1.0f};
    image->SetTint({0.5f, 0.5f, 0.5f, 1.0f});
    eng.Step();
    const fs::path file = ShotDir() / "ui_text.png";
    ASSERT_EQ(session->Screenshot(file), "");
    const render::RgbImage shot = Load(file);
    // The panel is 400 x 150 window pixels around the centre (270, 480).
    int white = 0, whiteOutside = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            const Pixel p = At(shot, x, y);
            if (p.r < 200 || p.g < 200 || p.b < 200) continue;
            const bool inside = x >= 70 && x < 470 && y >= 405 && y < 555;
            (inside ? white : whiteOutside)++;
        }
    }
    EXPECT_GT(white, 1500) << "the label's glyphs";
    EXPECT_EQ(whiteOutside, 0);
    const Pixel corner = At(shot, 75, 410);
    EXPECT_NEAR(corner.b, 102, 3);
    const Pixel tinted = At(shot, 270, 960 - 230);  // the button: its colour times the tint
    EXPECT_NEAR(tinted.g, 102, 3);
    EXPECT_NEAR(tinted.r, 25, 3);
}

}  // namespace
