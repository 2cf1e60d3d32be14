// The dragonbow binary end to end: exit statuses, messages and dumps.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
struct Result {
    int status;
    std::string output;
};

class ExecutableTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("dragonbow-exe-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
    Result Run(const std::string& args) {
        const std::string cmd = std::string(DRAGONBOW_BINARY) + " --headless --seed 1 --data-dir " +
                                (dir / "data").string() + " " + args + " 2>&1";
        Result r{0, ""};
        FILE* pipe = ::popen(cmd.c_str(), "r");
        std::array<char, 4096> buf{};
        while (pipe && std::fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
        const int raw = pipe ? ::pclose(pipe) : -1;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }
    nlohmann::json Dump(const fs::path& p) {
        std::ifstream in(p);
        return nlohmann::json::parse(in);
    }
};
}  // namespace

TEST_F(ExecutableTest, BadCommandExitsTwoNamingTheLine) {
    const auto script = Write("bad.scn", "run 0.1\n\njump 3\n");
    const auto r = Run("--script " + script.string() + " --dump " + (dir / "out.json").string());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("bad.scn:3: unknown command 'jump'"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "out.json")) << "the dump is written however the run ends";
}

TEST_F(ExecutableTest, FailedExpectExitsOneWithPathExpectedAndActual) {
    const auto script = Write("fail.scn", "frames 2\nexpect /time/frame == 99\nframes 5\n");
    const auto out = dir / "out.json";
    const auto r = Run("--script " + script.string() + " --dump " + out.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("fail.scn:2"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("/time/frame expected == 99, actual 2"), std::string::npos) << r.output;
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(Dump(out)["time"]["frame"], 2) << "the run stopped at the failed line";
}

TEST_F(ExecutableTest, UntilGivesUpAfterItsLimit) {
    const auto script = Write("wait.scn", "until /time/frame == -1 0.5\n");
    const auto r = Run("--script " + script.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("until timed out after 0.5s"), std::string::npos) << r.output;
}

TEST_F(ExecutableTest, PrefsBeforeBootActOnAFreshInstallAndPersist) {
    const auto script = Write("prefs.scn",
                              "prefs.int Visits 4\n"
                              "prefs.float Volume 0.5\n"
                              "prefs.string Name \"a \\\"quoted\\\" name\"\n"
                              "expect /time/frame == 0\n"
                              "frames 1\n"
                              "expect /prefs/Visits == 4\n"
                              "expect /prefs/Name == \"a \\\"quoted\\\" name\"\n"
                              "prefs.delete Volume\n"
                              "expect /prefs/Volume absent\n");
    const auto r = Run("--script " + script.string());
    EXPECT_EQ(r.status, 0) << r.output;
    const auto again = Write("again.scn", "expect /prefs/Visits == 4\nexpect /prefs/Volume absent\n");
    EXPECT_EQ(Run("--script " + again.string()).status, 0);
}

TEST_F(ExecutableTest, BadCommandLineExitsTwo) {
    EXPECT_EQ(Run("--fps 0").status, 2);
    EXPECT_EQ(Run("--script /no/such/file.scn").status, 2);
    EXPECT_EQ(Run("--bogus").status, 2);
    const auto help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--script"), std::string::npos);
}

TEST_F(ExecutableTest, SecondsRunsGameTimeAndDumps) {
    const auto out = dir / "out.json";
    const auto r = Run("--seconds 1 --fps 30 --dump " + out.string());
    EXPECT_EQ(r.status, 0) << r.output;
    const auto s = Dump(out);
    EXPECT_EQ(s["time"]["frame"], 30);
    EXPECT_EQ(s["scene"]["name"], "GamePlay");
}

TEST_F(ExecutableTest, UnknownCallIsAScriptError) {
    const auto script = Write("call.scn", "frames 1\ncall NoSuchManager Go\n");
    const auto r = Run("--script " + script.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("call.scn:2: call: no live instance of class 'NoSuchManager'"), std::string::npos)
        << r.output;
}

TEST_F(ExecutableTest, SameSeedAndScriptGiveTheSameRun) {
    // A level above 100 draws its layout from the shared random generator.
    const auto script = Write("battle.scn",
                              "prefs.string GameData \"{\\\"Level\\\":150,\\\"playerDragonLevels\\\":[6,5,5],"
                              "\\\"playerArcherLevels\\\":[5,5]}\"\n"
                              "run 1\n"
                              "call LevelManager Battle\n"
                              "until /objects/LevelManager/callOnce == true 60\n");
    auto dumpOf = [&](const std::string& seed, const std::string& name) {
        fs::remove_all(dir / "data");
        const auto out = dir / name;
        const std::string cmd = std::string(DRAGONBOW_BINARY) + " --headless --seed " + seed + " --data-dir " +
                                (dir / "data").string() + " --script " + script.string() + " --dump " + out.string() +
                                " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        auto s = Dump(out);
        s.erase("files");  // save.txt is the same too, but the log already shows every difference
        return s;
    };
    const auto a = dumpOf("7", "a.json");
    const auto b = dumpOf("7", "b.json");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["objects"]["LevelManager"]["loadLevel"], 150);
    const int drawn = a["objects"]["LevelManager"]["randomLevel"];
    EXPECT_GE(drawn, 35);
    EXPECT_LE(drawn, 94);
}
