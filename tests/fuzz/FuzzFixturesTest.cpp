// Replays every fixture under tests/fuzz/fixtures/<target>/ (the seeds of the
// fuzz campaign and the inputs it found) through its target: each must come
// through without a fault (a fault aborts the test with its reason).
//
// A run fixture must also be run, to its end: a script the target passes
// over, or one that stops early, tests nothing. It ends with status 0 unless
// a comment line "# ends with status N" says it is meant to stop otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {
struct Fixture {
    std::string target;
    fs::path file;
};

std::vector<Fixture> Fixtures() {
    std::vector<Fixture> all;
    const fs::path root = fs::path(DRAGONBOW_SOURCE_DIR) / "tests" / "fuzz" / "fixtures";
    for (const auto& dir : fs::directory_iterator(root)) {
        if (!dir.is_directory()) continue;
        for (const auto& f : fs::directory_iterator(dir.path())) {
            if (f.is_regular_file()) all.push_back({dir.path().filename().string(), f.path()});
        }
    }
    std::sort(all.begin(), all.end(), [](const Fixture& a, const Fixture& b) { return a.file < b.file; });
    return all;
}

// The status a run fixture is meant to end with.
int ExpectedStatus(const std::string& script) {
    static const std::regex stated(R"((^|\n)# ends with status ([0-9]+)[ \t]*(\r?\n|$))");
    std::smatch m;
    return std::regex_search(script, m, stated) ? std::stoi(m[2].str()) : 0;
}

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.target << "/" << f.file.filename().string(); }

class FuzzFixtures : public ::testing::TestWithParam<Fixture> {};
}  // namespace

TEST_P(FuzzFixtures, ComeThroughTheirTarget) {
    const Fixture& f = GetParam();
    const fuzz::Target target = fuzz::TargetNamed(f.target);
    ASSERT_NE(target, nullptr) << "no fuzz target named " << f.target;
    std::ifstream in(f.file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    const auto* input = reinterpret_cast<const std::uint8_t*>(data.data());
    engine::Log::SetEcho(false);
    if (f.target != "script_run") {
        target(input, data.size());
        engine::Log::SetEcho(true);
        return;
    }
    const fuzz::RunOutcome outcome = fuzz::RunScript(input, data.size());
    engine::Log::SetEcho(true);
    ASSERT_TRUE(outcome.ran) << "the run target passed the fixture over (too long, or it dumps)";
    if (outcome.status != ExpectedStatus(data)) {
        std::string last;
        for (const auto& line : engine::Log::Lines(5)) last += "\n  " + line.Formatted();
        ADD_FAILURE() << "ended with status " << outcome.status << ", meant to end with " << ExpectedStatus(data)
                      << "; the last lines of its log:" << last;
    }
}

INSTANTIATE_TEST_SUITE_P(All, FuzzFixtures, ::testing::ValuesIn(Fixtures()),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                             std::string name = info.param.target + "_" + info.param.file.stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });
