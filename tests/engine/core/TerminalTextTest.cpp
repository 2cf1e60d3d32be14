/*
 * Checks that control characters are turned into visible \xNN text, with two uppercase hex digits,
 * before a log line reaches the terminal, while other bytes pass unchanged. The log applies this
 * only to its echo on stderr; the stored line keeps the bytes as they were logged.
 */
#include "engine/core/TerminalText.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(TerminalTextTest, ControlCharactersAreEscapedAndEverythingElsePasses) {
    // A C1 control takes two bytes in UTF-8 but is shown as one code: C2 9B becomes \x9B. C2 A0
    // lies just past that range and passes. The NUL case gives its length, as a plain literal
    // would end at the NUL.
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text and backslashes", "levelStarted {\"a\":\"b\\\\c\"}", "levelStarted {\"a\":\"b\\\\c\"}"},
        {"a title-setting sequence", "\x1b]0;owned\x07", "\\x1B]0;owned\\x07"},
        {"clear screen, carriage return", "\x1b[2J\rfake", "\\x1B[2J\\x0Dfake"},
        {"newline and tab keep one line", "a\nb\tc", "a\\x0Ab\\x09c"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7F"},
        {"C1 controls (CSI, NEL)", "\xc2\x9b" "31m\xc2\x85", "\\x9B31m\\x85"},
        {"other UTF-8 stays", "caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac \xf0\x9f\x90\x89", "caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac \xf0\x9f\x90\x89"},
        {"a lone lead byte at the end", "x\xc2", "x\xc2"},
        {"invalid UTF-8 passes as it is", "\xff\xfe", "\xff\xfe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TerminalText::Escape(c.text), c.shown);
    }
}

TEST(TerminalTextTest, TheLogKeepsTheTextAsLoggedAndEchoesItEscaped) {
    Log::Clear();
    Log::SetEcho(true);
    ::testing::internal::CaptureStderr();
    Log::Info("event \x1b]0;owned\x07");
    const std::string echoed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed, "info: event \\x1B]0;owned\\x07\n");
    ASSERT_FALSE(Log::Lines(1).empty());
    EXPECT_EQ(Log::Lines(1).back().text, "event \x1b]0;owned\x07");
}

}  // namespace
}  // namespace engine
