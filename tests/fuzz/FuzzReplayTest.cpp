// The campaign's replay of scripts through the sanitized binary
// (tests/fuzz/replay) must tell a sanitizer report from the binary's own
// statuses: ASan and UBSan exit 1 by default, as a failed `expect` does.
// The replay runs here against a small program built with the same
// sanitizers (by the system compiler; skipped where it cannot build one)
// that takes dragonbow's command line and does what its script's first word
// says.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/app/RunProcess.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kStandIn = R"(#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
int main(int argc, char** argv) {
    std::string script, dump;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--script")) script = argv[i + 1];
        if (!std::strcmp(argv[i], "--dump")) dump = argv[i + 1];
    }
    std::ofstream(dump) << "{}";
    std::string word;
    std::ifstream(script) >> word;
    volatile int index = argc;  // out of the optimiser's sight
    if (word == "heap") { char* p = static_cast<char*>(std::malloc(4)); int v = 0; std::memcpy(&v, p + index, sizeof v); std::free(p); return v; }
    if (word == "signed") { int v = INT_MAX - 1; v += index; return v & 1; }
    if (word == "leak") { volatile char* p = new char[64]; p[0] = 1; p = nullptr; return 0; }
    if (word == "expect") return 1;
    if (word == "usage") return 2;
    return 0;
}
)";

class FuzzReplayTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("dragonbow-replay-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Script(const std::string& name, const std::string& text) {
        std::ofstream(dir / "scripts" / name) << text;
        return dir / "scripts" / name;
    }
};

TEST_F(FuzzReplayTest, SanitizerReportsAreFaultsAndTheBinarysOwnStatusesAreNot) {
    std::ofstream(dir / "standin.cpp") << kStandIn;
    const auto built = apptest::RunProcess("c++ -O0 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined " +
                                           (dir / "standin.cpp").string() + " -o " + (dir / "standin").string() + " 2>&1");
    if (built.status != 0) GTEST_SKIP() << "no compiler with the sanitizers here:\n" << built.output;

    fs::create_directories(dir / "scripts");
    Script("a_heap.scn", "heap\n");
    Script("b_signed.scn", "signed\n");
    Script("c_leak.scn", "leak\n");
    Script("d_expect.scn", "expect\n");
    Script("e_usage.scn", "usage\n");
    Script("f_passes.scn", "run 1\n");
    Script("g_dumps.scn", "heap\ndump elsewhere.json\n");  // passed over: it would write elsewhere
    const auto replay = apptest::RunProcess(fs::path(DRAGONBOW_SOURCE_DIR).append("tests/fuzz/replay").string() + " " +
                                            (dir / "standin").string() + " " + (dir / "scripts").string() + " 2>&1");
    EXPECT_EQ(replay.status, 1) << replay.output;
    EXPECT_NE(replay.output.find("replay: 6 scripts, 3 faults"), std::string::npos) << replay.output;
    const struct {
        const char* script;
        const char* fault;
    } faults[] = {{"a_heap.scn", "an AddressSanitizer report for"},
                  {"b_signed.scn", "an UndefinedBehaviorSanitizer report for"},
                  {"c_leak.scn", "a LeakSanitizer report for"}};
    for (const auto& f : faults) {
        EXPECT_NE(replay.output.find(std::string(f.fault) + " " + (dir / "scripts" / f.script).string()),
                  std::string::npos)
            << f.script << "\n" << replay.output;
    }
    for (const char* fine : {"d_expect.scn", "e_usage.scn", "f_passes.scn", "g_dumps.scn"}) {
        EXPECT_EQ(replay.output.find(fine), std::string::npos) << fine << " is no fault\n" << replay.output;
    }
}

}  // namespace
