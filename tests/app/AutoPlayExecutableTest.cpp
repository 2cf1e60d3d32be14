// `dragonbow --autoplay` end to end: five levels on a fresh data folder
// through the whole loop (result panel, scene 0, the next level), by the
// pointer alone; the same seed plays the same levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "tests/app/RunProcess.h"

namespace fs = std::filesystem;

namespace {
// Keeps the lines that start with "autoplay" and a space. The closing "autoplay: 5 levels ended"
// line has a colon there and is left out, so the count equals the levels reported.
std::vector<std::string> LevelLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("autoplay ", 0) == 0) lines.push_back(line);
    return lines;
}

// The process id and the name keep parallel runs, and the two runs of one test, in separate
// folders. The destructor also clears up when an ASSERT leaves the test early.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("dragonbow-autoplay-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(path);
    }
    ~Folder() { fs::remove_all(path); }
};
}  // namespace

TEST(AutoPlayExecutable, PlaysFiveLevelsThroughTheLoopAndAgainTheSame) {
    Folder first("first"), second("second");
    auto run = [](const Folder& f, int levels) {
        // Standard error is dropped, so the parsed text holds just what the program prints on
        // standard output.
        return apptest::RunProcess(std::string(DRAGONBOW_BINARY) + " --autoplay " + std::to_string(levels) +
                                   " --headless --seed 1 --data-dir " + f.path.string() + " 2>/dev/null");
    };
    const apptest::ProcessResult five = run(first, 5);
    ASSERT_EQ(five.status, 0) << five.output;
    const std::vector<std::string> lines = LevelLines(five.output);
    // An ASSERT, since the checks below index `lines` directly.
    ASSERT_EQ(lines.size(), 5u) << five.output;
    // Covers the whole line: the squad is one or more units such as "D2 A1", and "no thanks" may
    // be followed by more words up to the next comma.
    const std::regex line(
        R"(autoplay (\d+)/5: level (\d+) (won|lost), \d+\.\d s of battle, (claimed|no thanks[^,]*), \d+ coins after, squad (D|A)\d+( [DA]\d+)*)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, line)) << lines[i];
        EXPECT_EQ(m[1], std::to_string(i + 1));
        // The pattern accepts a lost level too, yet the level number must still rise by one per
        // line.
        EXPECT_EQ(m[2], std::to_string(i + 1)) << "each level leads to the next";
    }
    // The tutorial's squad wins level 1; seed 1 declines first, then claims.
    EXPECT_NE(lines[0].find("level 1 won"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no thanks"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("squad D2 A1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("claimed"), std::string::npos) << lines[1];
    EXPECT_NE(five.output.find("autoplay: 5 levels ended in a result panel"), std::string::npos) << five.output;

    const apptest::ProcessResult two = run(second, 2);
    ASSERT_EQ(two.status, 0) << two.output;
    const std::vector<std::string> again = LevelLines(two.output);
    ASSERT_EQ(again.size(), 2u);
    for (std::size_t i = 0; i < again.size(); ++i) {
        // Compared from the first colon on, because the counts before it differ: "autoplay 1/5" in
        // the long run, "autoplay 1/2" in the short one.
        EXPECT_EQ(again[i].substr(again[i].find(':')), lines[i].substr(lines[i].find(':'))) << "same seed, same play";
    }
}

TEST(AutoPlayExecutable, RejectsABadLevelCount) {
    for (const char* bad : {"0", "-3", "many", "1.5"}) {
        // Here standard error is merged in, so the message is found on whichever stream it is
        // printed.
        const apptest::ProcessResult r =
            apptest::RunProcess(std::string(DRAGONBOW_BINARY) + " --headless --autoplay " + bad + " 2>&1");
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.output.find("--autoplay"), std::string::npos) << r.output;
    }
}

TEST(AutoPlayExecutable, AReportNeedsAutoplayAndAFolderToWriteIn) {
    struct {
        const char* args;
        // The first row leaves out --autoplay; the second gives it, but names a folder that must
        // not exist on the test machine.
        const char* says;
    } const cases[] = {
        {"--headless --report page.html", "--report needs --autoplay N"},
        {"--headless --autoplay 1 --report /no/such/folder/page.html", "no folder /no/such/folder"},
    };
    for (const auto& c : cases) {
        const apptest::ProcessResult r = apptest::RunProcess(std::string(DRAGONBOW_BINARY) + " " + c.args + " 2>&1");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}
