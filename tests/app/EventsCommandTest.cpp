// `dragonbow events` end to end: two runs of the game on one data folder,
// then the listing, the filters, the summary and the failures.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/RunProcess.h"

namespace fs = std::filesystem;

namespace {
// The status is compared with the command's exit statuses: 0 for success, 1 for a store that
// cannot be read, 2 for bad arguments. The text includes the error stream unless Shell was told to
// drop it.
struct Output {
    int status;
    std::string text;
};

// Gives each test its own folder. Play runs the game and fills dir/data, and Shell and Lines then
// read that folder back through separate processes. Nothing but the files on disk links the two
// sides, so a test that expects events must call Play, or run the game itself, first.
class EventsCommandTest : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. GoogleTest sets the current test before it builds the fixture, so the name is
    // available in this initializer.
    fs::path dir = fs::temp_directory_path() / ("dragonbow-events-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // Process ids are reused, so a run that was killed earlier may have left a folder of the
        // same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Output Shell(const std::string& args, bool withStderr = true) {
        // The arguments reach the shell as they are, so a caller must quote whatever the shell
        // would interpret.
        const std::string cmd = std::string(DRAGONBOW_BINARY) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
        const apptest::ProcessResult r = apptest::RunProcess(cmd);
        return Output{r.status, r.output};
    }
    // One run of the game: the tracker gets ready, a battle starts.
    nlohmann::json Play(const std::string& name) {
        const fs::path script = dir / (name + ".scn");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the game opens it. The battle is called only after the GamePlay scene
        // is there.
        std::ofstream(script) << "until /objects/EventsTracker/ready == true 10\n"
                                 "until /analytics/counts/bytebrew/userRamSize == 1 5\n"
                                 "until /scene/name == \"GamePlay\" 10\n"
                                 "call GameManager AddNewDragon 0\n"
                                 "call LevelManager Battle\n"
                                 "frames 2\n";
        // The dump is named after the run while the data folder is shared, so a second Play
        // continues the stored sessions without overwriting the first snapshot.
        const fs::path dump = dir / (name + ".json");
        const Output r = Shell("--headless --seed 1 --data-dir " + (dir / "data").string() + " --script " +
                               script.string() + " --dump " + dump.string());
        // GoogleTest's ASSERT macros need a function that returns void, so a failed run is only
        // recorded here. If it left no dump, the parse below throws and ends the test.
        EXPECT_EQ(r.status, 0) << r.text;
        std::ifstream in(dump);
        return nlohmann::json::parse(in);
    }
    std::vector<nlohmann::json> Lines(const std::string& args) {
        // The error stream is dropped because each line of output is parsed as JSON, and a stray
        // message would make the parse throw.
        const Output r = Shell("events --data-dir " + (dir / "data").string() + " --json " + args, false);
        EXPECT_EQ(r.status, 0) << r.text;
        std::vector<nlohmann::json> lines;
        std::istringstream in(r.text);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(EventsCommandTest, TwoRunsAreListedAsTheSnapshotsListedThemSessionBySession) {
    const nlohmann::json first = Play("first");
    const nlohmann::json second = Play("second");
    EXPECT_EQ(first["objects"]["EventsTracker"]["_sessionCount"], 1);
    // A count of 2 shows that the second process read what the first one had stored.
    EXPECT_EQ(second["objects"]["EventsTracker"]["_sessionCount"], 2);
    EXPECT_EQ(second["prefs"]["FirstTime_PS_EventsTrackerRun"], 1);

    for (int session : {1, 2}) {
        const nlohmann::json& snapshot = session == 1 ? first : second;
        for (const char* service : {"firebase", "bytebrew"}) {
            SCOPED_TRACE(std::string(service) + " session " + std::to_string(session));
            const auto lines = Lines("--service " + std::string(service) + " --session " + std::to_string(session));
            const auto& listed = snapshot["analytics"][service];
            // This has to stop the test on a mismatch, because the loop below indexes the
            // snapshot's array by the number of printed lines.
            ASSERT_EQ(lines.size(), listed.size());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // Comparing by index checks the order of the events as well as their content.
                EXPECT_EQ(lines[i]["name"], listed[i]["name"]);
                EXPECT_EQ(lines[i]["params"], listed[i]["params"]);
                EXPECT_EQ(lines[i]["session"], session);
            }
        }
    }
    // The first launch is reported once, the sessions each time.
    EXPECT_EQ(Lines("--name set_user_property --session 1").size(), 3u);
    const auto props = Lines("--name set_user_property --session 2");
    ASSERT_EQ(props.size(), 2u);
    // The counter is sent as text, so the expected value is the string "2" and not a number.
    EXPECT_EQ(props[1]["params"], (nlohmann::json{{"name", "Sessions"}, {"value", "2"}}));
    // Newest last; --tail keeps the newest.
    const auto tail = Lines("--tail 1");
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(tail[0]["name"], "levelStarted");
    EXPECT_EQ(tail[0]["service"], "firebase");

    const Output table = Shell("events --data-dir " + (dir / "data").string());
    EXPECT_EQ(table.status, 0);
    EXPECT_NE(table.text.find("levelStarted"), std::string::npos);
    EXPECT_NE(table.text.find("{\"levNum\":\"1\"}"), std::string::npos);
    const Output summary = Shell("events --summary --data-dir " + (dir / "data").string());
    EXPECT_EQ(summary.status, 0);
    EXPECT_NE(summary.text.find("levelStarted"), std::string::npos) << summary.text;
    // The leading spaces match a padded column, so a digit 2 inside some other text is not enough.
    EXPECT_NE(summary.text.find("       2"), std::string::npos) << summary.text;
}

TEST_F(EventsCommandTest, AMissingOrCorruptStoreIsAClearErrorWithStatusOne) {
    // This folder is never created, so the store is missing rather than damaged.
    Output r = Shell("events --data-dir " + (dir / "empty").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.text.find("no analytics store at"), std::string::npos) << r.text;
    fs::create_directories(dir / "bad");
    std::ofstream(dir / "bad" / "analytics.db") << std::string(4096, 'z');
    r = Shell("events --summary --data-dir " + (dir / "bad").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.text.find("is not a readable analytics store"), std::string::npos) << r.text;
    // No data folder is given in these two, so status 2 has to come from the arguments and not
    // from the state of a store.
    EXPECT_EQ(Shell("events --service nosuch").status, 2);
    EXPECT_EQ(Shell("events --tail -3").status, 2);
}

TEST_F(EventsCommandTest, TheGameMovesACorruptStoreAsideAndKeepsGoing) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "analytics.db") << std::string(4096, 'z');
    const nlohmann::json run = Play("corrupt");
    // The damaged file is renamed, not deleted, and the number leaves the original name free for a
    // new store.
    EXPECT_TRUE(fs::exists(dir / "data" / "analytics.db.corrupt-1"));
    bool logged = false;
    for (const auto& line : run["log"]) logged |= line.get<std::string>().find("is corrupt") != std::string::npos;
    EXPECT_TRUE(logged);
    // Events from this same run must be readable, so the replacement store was in use at once.
    EXPECT_FALSE(Lines("").empty());
}

// Bytes a terminal acts on: C0 controls but the newline, DEL, and C1 controls.
bool HasTerminalControls(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for C0 controls
        // without this cast.
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

TEST_F(EventsCommandTest, ControlCharactersInAnEventNameReachNoTerminalRaw) {
    // Sets the terminal's title, clears the screen, and a C1 CSI for good measure.
    const std::string crafted = "\x1b]0;owned\x07\x1b[2J\xc2\x9b" "31mred";
    const fs::path script = dir / "crafted.scn";
    std::ofstream(script) << "until /objects/EventsTracker/ready == true 10\n"
                             "call EventsTracker TrackEvent \"\\u001b]0;owned\\u0007\\u001b[2J\\u009b31mred\"\n"
                             "frames 2\n";
    const Output run = Shell("--headless --seed 1 --data-dir " + (dir / "data").string() + " --script " + script.string());
    ASSERT_EQ(run.status, 0) << run.text;
    EXPECT_NE(run.text.find("\\x1B]0;owned\\x07"), std::string::npos) << "the game's log does not show the event";
    EXPECT_FALSE(HasTerminalControls(run.text)) << "the game's log";
    for (const std::string args : {"", "--summary"}) {
        SCOPED_TRACE("events " + args);
        // The name contains a semicolon and brackets, which the shell would act on if they were
        // not quoted.
        const Output r = Shell("events " + args + " --name " + apptest::ShellQuote(crafted) + " --data-dir " +
                               (dir / "data").string());
        EXPECT_EQ(r.status, 0) << r.text;
        // Each control character becomes one visible escape: the two bytes C2 9B print as \x9B,
        // after the character and not its bytes.
        EXPECT_NE(r.text.find("\\x1B]0;owned\\x07\\x1B[2J\\x9B31mred"), std::string::npos) << r.text;
        EXPECT_FALSE(HasTerminalControls(r.text));
    }
    const auto lines = Lines("--name " + apptest::ShellQuote(crafted));
    ASSERT_EQ(lines.size(), 2u) << "one event for each service that took it";
    EXPECT_EQ(lines[0]["name"], crafted) << "JSON keeps the name exactly";
}

}  // namespace
