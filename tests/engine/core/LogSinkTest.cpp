// The in-memory log sink keeps only its latest lines: a run of any length
// (the soak plays hundreds of levels) holds a bounded number of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace {

using engine::Log;

class LogSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        Log::SetKeptLines(Log::kDefaultKeptLines);
        Log::Clear();
        Log::SetEcho(true);
    }
    static void WriteNumbered(int from, int to) {
        for (int n = from; n < to; ++n) Log::Info("line " + std::to_string(n));
    }
};

TEST_F(LogSinkTest, KeepsOnlyTheLatestLinesInOrder) {
    struct Case {
        std::size_t kept;  // 0: the default bound
        int written;
    };
    for (const Case c : {Case{0, 12000}, Case{500, 3000}, Case{500, 200}, Case{1, 10}}) {
        SCOPED_TRACE("kept " + std::to_string(c.kept) + ", written " + std::to_string(c.written));
        Log::SetKeptLines(c.kept == 0 ? Log::kDefaultKeptLines : c.kept);
        Log::Clear();
        WriteNumbered(0, c.written);
        const std::size_t bound = Log::KeptLines();
        const std::size_t expected = std::min<std::size_t>(bound, static_cast<std::size_t>(c.written));
        const auto lines = Log::Lines(1000000);
        ASSERT_EQ(lines.size(), expected);
        EXPECT_EQ(lines.front().text, "line " + std::to_string(c.written - static_cast<int>(expected)));
        EXPECT_EQ(lines.back().text, "line " + std::to_string(c.written - 1));
        EXPECT_EQ(Log::Contains("line 0"), expected == static_cast<std::size_t>(c.written));
    }
}

TEST_F(LogSinkTest, LoweringTheBoundDropsTheOldestAtOnce) {
    WriteNumbered(0, 2000);
    Log::SetKeptLines(500);
    auto lines = Log::Lines(1000000);
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines.front().text, "line 1500");
    // No bound of zero: the latest line is always there to read.
    Log::SetKeptLines(0);
    EXPECT_EQ(Log::KeptLines(), 1u);
    lines = Log::Lines(1000000);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().text, "line 1999");
    // Raising it again keeps what is there and fills up to the new bound.
    Log::SetKeptLines(3);
    WriteNumbered(2000, 2010);
    lines = Log::Lines(1000000);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().text, "line 2007");
}

}  // namespace
