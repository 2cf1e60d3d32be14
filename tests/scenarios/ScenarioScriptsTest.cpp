// Runs every scenario script in this folder through the dragonbow binary,
// each on a fresh data folder with seed 1, and expects it to pass (status 0).
// A failing script prints the runner's message and keeps its dump as
// <name>.failed.json in the build folder for a look. A script that needs
// more of the command line says so in a comment line "#options: ..." (for
// instance "#options: --ad-testing").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/app/RunProcess.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> Scripts() {
    std::vector<std::string> names;
    const fs::path dir = fs::path(DRAGONBOW_SOURCE_DIR) / "tests" / "scenarios";
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() == ".scn") names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    if (names.empty()) names.push_back("");  // keeps the suite valid while the folder has no script
    return names;
}

// The options of the script's "#options:" lines, each with a leading space.
std::string ExtraOptions(const fs::path& script) {
    std::ifstream in(script);
    std::string line, extra;
    while (std::getline(in, line)) {
        if (line.rfind("#options:", 0) == 0) extra += " " + line.substr(9);
    }
    return extra;
}

class ScenarioScripts : public ::testing::TestWithParam<std::string> {};
}  // namespace

TEST_P(ScenarioScripts, Passes) {
    const std::string name = GetParam();
    if (name.empty()) GTEST_SKIP() << "no scenario scripts yet";
    const fs::path script = fs::path(DRAGONBOW_SOURCE_DIR) / "tests" / "scenarios" / (name + ".scn");
    const fs::path data = fs::temp_directory_path() / ("dragonbow-scn-" + std::to_string(::getpid()) + "-" + name);
    const fs::path dump = fs::current_path() / (name + ".failed.json");
    fs::remove_all(data);
    const std::string cmd = std::string(DRAGONBOW_BINARY) + " --headless --seed 1 --data-dir " + data.string() +
                            " --script " + script.string() + " --dump " + dump.string() + ExtraOptions(script) + " 2>&1";
    const auto [status, output] = apptest::RunProcess(cmd);
    fs::remove_all(data);
    // Only the last lines matter when it fails: the runner's message comes last.
    const std::size_t keep = 4000;
    const std::string tail = output.size() > keep ? output.substr(output.size() - keep) : output;
    EXPECT_EQ(status, 0) << name << ".scn failed:\n" << tail;
    if (status == 0) fs::remove(dump);
}

INSTANTIATE_TEST_SUITE_P(All, ScenarioScripts, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param.empty() ? "none" : info.param;
                             std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return n;
                         });
