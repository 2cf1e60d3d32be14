// The dragonbow binary end to end: exit statuses, messages and dumps.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/app/RunProcess.h"
#include "tests/app/SmallDisk.h"
#include "engine/storage/PreferencesStore.h"
#include "tests/engine/storage/DamagedStore.h"

namespace fs = std::filesystem;

namespace {
// The output always has the error stream mixed in, because RunCommand redirects it for every
// command.
struct Result {
    int status;
    std::string output;
};

// Runs the real binary through a shell and judges it by its exit status, its messages and the JSON
// dump it leaves. Write makes the scripts, Run starts the binary with a fixed seed on dir/data,
// and Dump parses the result. The data folder lives as long as the test, so a second Run sees what
// the first one saved unless the test removes the folder in between.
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

    // The name may include a subfolder, but that folder has to exist already: the stream does not
    // create it, and a failed open is not reported here.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
    // Tests that need another seed, another data folder or no --headless build their own command
    // line and call RunCommand instead.
    Result Run(const std::string& args) {
        return RunCommand(std::string(DRAGONBOW_BINARY) + " --headless --seed 1 --data-dir " +
                          (dir / "data").string() + " " + args);
    }
    // Any shell command line; stdout and stderr together.
    Result RunCommand(std::string cmd) {
        // The redirection comes last, so in a line joined with && it applies to the final command
        // only.
        cmd += " 2>&1";
        const apptest::ProcessResult p = apptest::RunProcess(cmd);
        return Result{p.status, p.output};
    }
    // A missing or empty dump makes the parse throw, which fails the test.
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
    // The frame is 2 when the expectation fails. Had the script gone on, the dump would show 7.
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
    // The frame number never goes below zero, so the condition cannot come true and only the limit
    // can end the wait.
    const auto script = Write("wait.scn", "until /time/frame == -1 0.5\n");
    const auto r = Run("--script " + script.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("until timed out after 0.5s"), std::string::npos) << r.output;
}

TEST_F(ExecutableTest, PrefsBeforeBootActOnAFreshInstallAndPersist) {
    // The expectation of frame 0 after the three settings shows that they do not advance the game.
    // The first frame then starts with the values already in place.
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
    // A second process on the same folder proves that both the stored value and the deletion
    // reached the disk.
    const auto again = Write("again.scn", "expect /prefs/Visits == 4\nexpect /prefs/Volume absent\n");
    EXPECT_EQ(Run("--script " + again.string()).status, 0);
}

TEST_F(ExecutableTest, BadCommandLineExitsTwo) {
    // A value out of range, a script that cannot be opened and an unknown option all count as
    // usage errors and share status 2. Asking for help is a success.
    EXPECT_EQ(Run("--fps 0").status, 2);
    EXPECT_EQ(Run("--script /no/such/file.scn").status, 2);
    EXPECT_EQ(Run("--bogus").status, 2);
    const auto help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--script"), std::string::npos);
}

TEST_F(ExecutableTest, SecondsRunsGameTimeAndDumps) {
    const auto out = dir / "out.json";
    // 3 s: past the splash, which the app-open ad ends at about 1.5 s.
    const auto r = Run("--seconds 3 --fps 30 --dump " + out.string());
    EXPECT_EQ(r.status, 0) << r.output;
    const auto s = Dump(out);
    // 3 seconds at 30 frames a second make exactly 90 frames.
    EXPECT_EQ(s["time"]["frame"], 90);
    EXPECT_EQ(s["scene"]["name"], "GamePlay");
}

TEST_F(ExecutableTest, UnknownCallIsAScriptErrorFoundBeforeAnythingRuns) {
    const auto script = Write("call.scn", "frames 1\ncall NoSuchManager Go\n");
    const auto out = dir / "out.json";
    // If the call were looked up only when its line is reached, the first line would already have
    // run and the dump would show frame 1.
    const auto r = Run("--script " + script.string() + " --dump " + out.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("call.scn:2: call: no class 'NoSuchManager' with named operations"), std::string::npos)
        << r.output;
    EXPECT_EQ(Dump(out)["time"]["frame"], 0) << "the script was rejected before its first line ran";
}

TEST_F(ExecutableTest, SameSeedAndScriptGiveTheSameRun) {
    // A level above 100 draws its layout from the shared random generator.
    const auto script = Write("battle.scn",
                              "prefs.string GameData \"{\\\"Level\\\":150,\\\"playerDragonLevels\\\":[6,5,5],"
                              "\\\"playerArcherLevels\\\":[5,5]}\"\n"
                              "until /scene/name == \"GamePlay\" 10\n"
                              "run 1\n"
                              "call LevelManager Battle\n"
                              "until /objects/LevelManager/callOnce == true 60\n");
    auto dumpOf = [&](const std::string& seed, const std::string& name) {
        // The previous run saved its progress here. Without this the second run would start from a
        // different state, and the comparison would no longer be about the seed.
        fs::remove_all(dir / "data");
        const auto out = dir / name;
        // The seed varies here, so the command is built by hand instead of through Run, which
        // always passes 1.
        const std::string cmd = std::string(DRAGONBOW_BINARY) + " --headless --seed " + seed + " --data-dir " +
                                (dir / "data").string() + " --script " + script.string() + " --dump " + out.string() +
                                " >/dev/null 2>&1";
        // std::system returns the raw wait status, and 0 means that the shell ran the command and
        // it exited with 0.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        auto s = Dump(out);
        s.erase("files");  // save.txt is the same too, but the log already shows every difference
        return s;
    };
    const auto a = dumpOf("7", "a.json");
    const auto b = dumpOf("7", "b.json");
    EXPECT_EQ(a, b);
    // The level stays 150 in the game's state. The layout drawn for it is kept separately in
    // randomLevel and has to lie between 35 and 94, both included.
    EXPECT_EQ(a["objects"]["LevelManager"]["loadLevel"], 150);
    const int drawn = a["objects"]["LevelManager"]["randomLevel"];
    EXPECT_GE(drawn, 35);
    EXPECT_LE(drawn, 94);
}

namespace {
// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
}  // namespace

TEST_F(ExecutableTest, NumbersThatCannotBeUsedStopTheScriptUpFrontWithItsLine) {
    // Each entry is refused for its own reason. 3000000000 is a readable number but above
    // 2147483647, the largest 32-bit int; the number of twenty nines does not fit 64 bits either;
    // the float has 45 digits, while a float ends near 3.4e38. The others are negative amounts, a
    // value that is not a number, an empty path and an operation the class does not have.
    const char* lines[] = {
        "frames 99999999999",
        "device.memory 99999999999",
        "prefs.int K 99999999999999999999",
        "prefs.float K 123456789012345678901234567890123456789012345",
        "prefs.int K 3000000000",
        "run -5",
        "frames -3",
        "until /time/frame == 5 -1",
        "expect \"\" present",
        "call GameManager AddNewDragon 99999999999",
        "call GameManager Teleport",
        "analytics.latency firebase -1",  // a subsystem's command, through the same typed checks
        "analytics.latency firebase nan",
    };
    const auto out = dir / "out.json";
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // The line before the bad one is valid and would advance the game, so frame 0 in the dump
        // proves that the whole script was checked before any of it ran.
        const auto script = Write("bad.scn", std::string("frames 1\n") + line + "\n");
        // Otherwise the dump of the previous round would satisfy the check that one was written.
        fs::remove(out);
        const auto r = Run("--script " + script.string() + " --dump " + out.string());
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("bad.scn:2: "), std::string::npos) << r.output;
        ASSERT_TRUE(fs::exists(out));
        EXPECT_EQ(Dump(out)["time"]["frame"], 0) << "nothing ran";
    }
}

TEST_F(ExecutableTest, CommandLineNumbersAreChecked) {
    // Each case pairs the arguments with a piece of the message that must name both the option and
    // the rejected text.
    struct Case {
        const char* args;
        const char* fragment;
    };
    // A seed of -1 must be refused rather than wrapped to a huge unsigned number, and 24 digits
    // are more than 64 bits can hold. The last fragment stops before the upper bound, so the test
    // does not depend on that value.
    const Case cases[] = {
        {"--seed -1", "--seed: '-1' must be a whole number"},
        {"--seed 999999999999999999999999", "--seed: '999999999999999999999999' must be a whole number"},
        {"--seconds nan", "--seconds: 'nan' is not a number"},
        {"--seconds abc", "--seconds: 'abc' is not a number"},
        {"--seconds -2", "--seconds: '-2' must be from 0 to"},
    };
    for (const auto& c : cases) {
        // Run is not used because it already passes --seed, and the seed cases would then give the
        // option twice.
        const auto r = RunCommand(std::string(DRAGONBOW_BINARY) + " --data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.fragment), std::string::npos) << r.output;
    }
}

TEST_F(ExecutableTest, UntilTimesOutAfterItsRealLimitAndPresenceNeedsNoLimit) {
    // Neither line gives a limit. The first is met at once because the frame number is present,
    // while the second can never be met and falls back on the default of 60 seconds.
    const auto script = Write("wait.scn", "until /time/frame present\nuntil /nothing/here present\n");
    // A lower frame rate means fewer frames for the same stretch of game time: 60 seconds take 600
    // frames at 10 a second.
    const auto r = Run("--fps 10 --script " + script.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("wait.scn:2: until timed out after 60s: /nothing/here expected present, actual absent"),
              std::string::npos)
        << r.output;
}

TEST_F(ExecutableTest, APassingScriptEndsWithAOneLineSummary) {
    const auto script = Write("ok.scn", "frames 3\nexpect /time/frame == 3\nuntil /time/frame >= 5 1\nrun 0.1\n");
    const auto r = Run("--script " + script.string());
    EXPECT_EQ(r.status, 0) << r.output;
    // The frame count reaches 5 through the first and third commands, and run 0.1 adds 6 more at
    // 60 frames a second. That makes 11 frames, or 0.183 seconds, printed as 0.18. The until
    // counts as an expectation along with the expect, which gives 2.
    EXPECT_NE(r.output.find("dragonbow: passed: 4 commands, 2 expectations checked, 0.18 s of game time, "),
              std::string::npos)
        << r.output;
    // The wall time differs from run to run, so only the text after the number is checked.
    EXPECT_NE(r.output.find(" s wall time\n"), std::string::npos) << r.output;
}

TEST_F(ExecutableTest, InterruptsWriteTheDumpThenExitWithTheSignalsStatus) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // The wait below looks for save.txt, and a file left from the first signal's round would
        // end it before the new process is up.
        fs::remove_all(dir / "data");
        const auto out = dir / "out.json";
        fs::remove(out);
        // The child is started directly and not through a shell, so that the process id belongs to
        // the game itself and the signal reaches it.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The strings are named variables because execl takes bare pointers, which must stay
            // valid until the call. The run is given 100000 seconds so that it does not end by
            // itself before the signal.
            const std::string data = (dir / "data").string(), dump = out.string();
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execl(DRAGONBOW_BINARY, DRAGONBOW_BINARY, "--seed", "1", "--data-dir", data.c_str(), "--seconds",
                    "100000", "--dump", dump.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The store appears when the engine is up; then let it play a little.
        for (int i = 0; i < 500 && !fs::exists(dir / "data" / "save.txt"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The loop above waits at most 500 times 10 ms, about 5 seconds. This extra pause lets
        // some frames pass, since the dump is expected to show a frame above 0.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // As `timeout` and a terminal deliver it: to the process and to its group, twice in a moment.
        ::kill(child, signal);
        ::kill(child, signal);
        int raw = 0;
        ASSERT_EQ(::waitpid(child, &raw, 0), child);
        // A process killed by the signal's default action would not count as exited, so this tells
        // a handled signal from an unhandled one.
        ASSERT_TRUE(WIFEXITED(raw)) << "ended by the signal instead of exiting";
        // With the usual numbers this is 130 for SIGINT, 128 + 2, and 143 for SIGTERM, 128 + 15.
        // If the binary could not be started, the child would end with 127 and fail here.
        EXPECT_EQ(WEXITSTATUS(raw), 128 + signal);
        ASSERT_TRUE(fs::exists(out));
        EXPECT_GT(Dump(out)["time"]["frame"].get<int>(), 0);
    }
}

TEST_F(ExecutableTest, TheDemoPlaysOnAFreshTemporaryFolderAndTellsItInGameTerms) {
    fs::create_directories(dir / "tmp");
    // The home, data and temporary folders all point inside the test's own folder, so the checks
    // after the loop can see exactly what the demo left behind and the real ones are not touched.
    const std::string env = "HOME=" + (dir / "home").string() + " XDG_DATA_HOME=" + (dir / "xdg").string() +
                            " TMPDIR=" + (dir / "tmp").string() + " ";
    // The second round must again begin at level 1 with 8 coins although the first one won and
    // saved, which shows that no progress carries over.
    for (int round = 0; round < 2; ++round) {
        // With neither a script nor a data folder given, the binary plays the demo on its own.
        const auto r = RunCommand(env + DRAGONBOW_BINARY + " --seed 1");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("fresh temporary data folder"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("demo: level 1: you have 8 coins"), std::string::npos) << "a fresh level 1 each time";
        EXPECT_NE(r.output.find("demo: bought a level-1 dragon"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("demo: merged two level-1 dragons into a level-2 dragon"), std::string::npos);
        EXPECT_NE(r.output.find("demo: you won level 1"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("demo: progress saved: next level 2"), std::string::npos) << r.output;
        // The ads at work: a banner during the level, an interstitial after it.
        EXPECT_NE(r.output.find("demo: a banner ad from AppLovin MAX shows below the board."), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("demo: an interstitial ad showed with the result."), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("frames"), std::string::npos) << "game terms, not frames: " << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "xdg" / "dragonbow")) << "the player's own data folder is left alone";
    EXPECT_FALSE(fs::exists(dir / "home" / ".local"));
    // This needs the folder to exist and be empty, which is why the test creates it before the
    // first round.
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the temporary folder is removed";

    // Run passes a data folder, so the demo is asked for by name here and must not mention a
    // temporary one.
    const auto own = Run("--demo");
    EXPECT_EQ(own.status, 0) << own.output;
    EXPECT_EQ(own.output.find("temporary"), std::string::npos) << own.output;
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite")) << "with --data-dir the demo plays there";
}

TEST_F(ExecutableTest, AnUnusableDataFolderIsReportedOnceAndTheEndSaysProgressWasNotSaved) {
    Write("blocker", "a file where a folder should be");
    const auto script = Write("ok.scn", "until /scene/name == \"GamePlay\" 10\n");
    // The parent of this path is a regular file, so the folder cannot be created whatever the
    // user's permissions are.
    const auto r = RunCommand(std::string(DRAGONBOW_BINARY) + " --seed 1 --data-dir " + (dir / "blocker" / "sub").string() +
                              " --script " + script.string());
    // Losing the storage is not fatal: the script still reaches its scene and the run passes.
    EXPECT_EQ(r.status, 0) << r.output;
    // Exactly one report is wanted, so later attempts to save must not repeat it.
    EXPECT_EQ(Count(r.output, "exists and is not a folder"), 1) << r.output;
    EXPECT_NE(r.output.find("dragonbow: progress was not saved"), std::string::npos) << r.output;
    // The same script on a usable folder must not print the warning, which shows that it depends
    // on the folder.
    EXPECT_EQ(Run("--script " + script.string()).output.find("not saved"), std::string::npos);
}

TEST_F(ExecutableTest, AStoreWithADamagedIndexIsRebuiltAndTheProgressSavedInTheSameRun) {
    const fs::path store = dir / "data" / "prefs.sqlite";
    fs::create_directories(dir / "data");
    {
        // The inner scope closes the store before its file is damaged and before the game opens
        // it.
        engine::PreferencesStore prefs(store);
        prefs.SetString("GameData", "{\"Level\":5,\"userCoins\":700,\"failedTimes\":0}");
        prefs.SetInt("SessionCount", 4);
        ASSERT_TRUE(prefs.Save());
    }
    // Only an index entry is damaged, so the row itself can still be read and its value can be
    // carried over to the rebuilt store.
    engine::storage_test::DamageIndexEntryOfFirstRow(store, "GameData");
    // The expected level and coins are the ones written above, so the script fails if the game
    // starts fresh instead of recovering them. Save then raises failedTimes from 0 to 1, which
    // marks a write made by this run.
    const auto script = Write("save.scn",
                              "until /scene/name == \"GamePlay\" 10\n"
                              "run 1\n"
                              "expect /objects/LevelManager/loadLevel == 5\n"
                              "expect /objects/UiManager/userCoins == 700\n"
                              "call LevelManager Save\n"
                              "expect /prefs/GameData/failedTimes == 1\n");
    const auto r = Run("--script " + script.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("progress was not saved"), std::string::npos) << r.output;
    // The copy set aside proves that the damage was noticed. Without this check the test could
    // pass on a store that was never rebuilt.
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite.corrupt-1")) << "the damage went unnoticed\n" << r.output;
    EXPECT_TRUE(engine::storage_test::IntegrityOk(store));
    // The file is opened again after the game has exited, so these values come from the disk and
    // not from the state in memory that the script checked.
    engine::PreferencesStore saved(store);
    const auto record = nlohmann::json::parse(saved.GetString("GameData"));
    EXPECT_EQ(record["Level"], 5);
    EXPECT_EQ(record["failedTimes"], 1) << "this run's save is not on disk";
    // The game read the stored 4 and added this session. A lost value would have started the count
    // again.
    EXPECT_EQ(saved.GetInt("SessionCount"), 5) << "a value the damaged store still held was lost";
}

TEST_F(ExecutableTest, ASymbolicLinkThatLeadsToNoFolderIsReportedOnce) {
    const auto script = Write("ok.scn", "until /scene/name == \"GamePlay\" 10\n");
    // There are two ways to lead nowhere: a link whose target does not exist, and two links that
    // point to each other, so that following them never ends.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    fs::create_symlink(dir / "loop-b", dir / "loop-a");
    fs::create_symlink(dir / "loop-a", dir / "loop-b");
    for (const char* link : {"dangling", "loop-a"}) {
        SCOPED_TRACE(link);
        const auto r = RunCommand(std::string(DRAGONBOW_BINARY) + " --seed 1 --data-dir " + (dir / link).string() +
                                  " --script " + script.string());
        EXPECT_EQ(r.status, 0) << r.output;
        int errorsAboutIt = 0;
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);) {
            // The condition adds 1 for a line that starts with "error: " and also names the link,
            // so an error worded differently counts as a second report as well.
            errorsAboutIt += line.rfind("error: ", 0) == 0 && line.find((dir / link).string()) != std::string::npos;
        }
        EXPECT_EQ(errorsAboutIt, 1) << r.output;
        // The total number of errors and the wording are checked separately: the one error must
        // also be the one that explains the link.
        EXPECT_EQ(Count(r.output, "is a symbolic link that leads to no folder"), 1) << r.output;
        EXPECT_NE(r.output.find("dragonbow: progress was not saved"), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dir / "nowhere")) << "the link's target was made";
    }
}

TEST_F(ExecutableTest, AStoreThatCannotBeWrittenIsNamedWithTheReason) {
    apptest::SmallDisk disk("readonly", 1024);
    // Mounting needs privileges that many machines do not give a test, so the test is skipped
    // there instead of failing.
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a disk here: " << disk.WhyNot();
    const auto script = Write("ok.scn", "until /scene/name == \"GamePlay\" 10\n");
    const fs::path data = disk.Path() / "data";
    const std::string run = std::string(DRAGONBOW_BINARY) + " --seed 1 --data-dir " + data.string() + " --script " +
                            script.string();
    // The first run creates the store while the disk is still writable. The second run then meets
    // an existing file it cannot write, which is a different case from a folder it cannot create.
    ASSERT_EQ(RunCommand(run).status, 0);
    // The disk is made read-only for a single run and writable again straight after it, before any
    // check.
    ASSERT_EQ(::mount(nullptr, disk.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const auto r = RunCommand(run);
    ::mount(nullptr, disk.Path().c_str(), nullptr, MS_REMOUNT, nullptr);
    EXPECT_EQ(r.status, 0) << r.output;
    // The expected text stops at the opening bracket because the reason inside it is not fixed by
    // this test.
    const std::string said = "dragonbow: progress was not saved: '" + (data / "prefs.sqlite").string() + "' could not be used (";
    EXPECT_NE(r.output.find(said), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("the data folder"), std::string::npos) << "the folder is fine; the file is not\n" << r.output;
}

TEST_F(ExecutableTest, DamagedTextInTheDataFolderNeverFailsTheSnapshot) {
    fs::create_directories(dir / "data");
    // Three kinds of invalid UTF-8 stand between valid words: an overlong form, an encoded
    // surrogate and a value above U+10FFFF. The valid text after them must survive.
    Write("data/notes.txt", "overlong \xc0\xaf surrogate \xed\xa0\x80 high \xf4\x90\x80\x80 ok");
    const auto inner = dir / "inner.json";
    // The key contains two raw bytes that are never valid in UTF-8. The script also takes a dump
    // in the middle of the run, so both ways of writing one meet the damaged text.
    const auto script = Write("utf8.scn", "prefs.int K\xff\xfe 3\nframes 1\n"
                                          "expect /files/notes.txt contains \" ok\"\n"
                                          "expect /files/notes.txt contains \"\\ufffd\"\n"
                                          "dump " + inner.string() + "\n");
    const auto out = dir / "out.json";
    for (int round = 0; round < 2; ++round) {  // the damaged key is stored: the next run dumps it again
        const auto r = Run("--script " + script.string() + " --dump " + out.string());
        EXPECT_EQ(r.status, 0) << r.output;
        const auto dumped = Dump(out);
        // Each bad byte is replaced by its own U+FFFD, which is EF BF BD in UTF-8, so the two
        // bytes after K become two replacement characters.
        EXPECT_TRUE(dumped["prefs"].contains("K\xef\xbf\xbd\xef\xbf\xbd")) << dumped["prefs"].dump();
        EXPECT_NO_THROW(Dump(inner));
    }
}

TEST_F(ExecutableTest, StaleTemporaryFilesOfDeadWritersAreRemovedAtStart) {
    // Forking a child that exits at once yields the id of a process known to be gone. It must also
    // be waited for, because until then its id still belongs to a zombie.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    fs::create_directories(dir / "data");
    // The id of the writing process is part of the file's name, and that is what separates an
    // abandoned file from one still in use.
    const std::string stale = "save.txt.tmp-" + std::to_string(dead) + "-4";
    // The test process is alive while the game runs, so a file carrying its id must be left alone.
    const std::string live = "save.txt.tmp-" + std::to_string(::getpid()) + "-1";
    Write("data/" + stale, "half a record");
    Write("data/" + live, "a write in progress");
    // This name only resembles the pattern: x is not a process id, so the file must stay.
    Write("data/notes.tmp-x-1", "not ours");
    const auto script = Write("ok.scn", "frames 1\n");
    EXPECT_EQ(Run("--script " + script.string()).status, 0);
    EXPECT_FALSE(fs::exists(dir / "data" / stale));
    EXPECT_TRUE(fs::exists(dir / "data" / live));
    EXPECT_TRUE(fs::exists(dir / "data" / "notes.tmp-x-1"));
}

TEST_F(ExecutableTest, RunResolvesRelativePathsWhereTheCallerStands) {
    // ./run against a stand-in checkout: its build steps do nothing and its
    // "binary" prints where it runs and what it was given.
    const fs::path checkout = dir / "checkout", bin = dir / "bin", caller = dir / "caller";
    fs::create_directories(checkout / "scripts");
    fs::create_directories(checkout / "build" / "release");
    fs::create_directories(bin);
    fs::create_directories(caller);
    fs::copy_file(fs::path(DRAGONBOW_SOURCE_DIR) / "run", checkout / "run");
    // Writes a small shell script and makes it executable, since a new file does not get that
    // permission by itself.
    auto script = [&](const fs::path& p, const std::string& body) {
        std::ofstream(p) << "#!/bin/sh\n" << body;
        fs::permissions(p, fs::perms::owner_all);
    };
    script(checkout / "scripts" / "install-deps", "exit 0\n");
    script(bin / "cmake", "exit 0\n");
    script(checkout / "build" / "release" / "dragonbow", "echo \"cwd=$(pwd)\"\necho \"args=$*\"\n");
    // The script is started by a relative path from a third folder, so the caller's folder, the
    // checkout and the place of the binary all differ.
    const auto r = RunCommand("cd " + caller.string() + " && PATH=" + bin.string() + ":$PATH ../checkout/run --script my.scn");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("cwd=" + fs::canonical(caller).string() + "\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("args=--script my.scn"), std::string::npos) << r.output;
}
