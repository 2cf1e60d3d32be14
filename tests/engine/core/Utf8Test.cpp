/*
 * Runs valid and damaged byte strings through the validity check and the repair, and checks that
 * what the repair returns is itself valid; valid text must come back byte for byte as it was.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, DamagedSequencesAreFoundAndEachReplacedByOneReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::string text;
        bool valid;
        std::string repaired;
    };
    // Damage is counted in maximal subparts: ED cannot be followed by A0, so ED A0 80 gives three
    // marks, while E2 82 is a sound start and gives one.
    const Case cases[] = {
        {"plain ascii", true, "plain ascii"},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x89", true, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x89"},
        {"\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},              // U+10FFFF, the last
        {"a\xC0\xAF" "b", false, "a" + r + r + "b"},                  // overlong '/': C0 is never valid
        {"\xE0\x80\xAF", false, r + r + r},                          // overlong three-byte form
        {"\xED\xA0\x80", false, r + r + r},                          // a surrogate
        {"\xF4\x90\x80\x80", false, r + r + r + r},                  // above U+10FFFF
        {"\xF5\x80", false, r + r},
        {"cut \xE2\x82", false, "cut " + r},                         // a truncated sequence is one subpart
        {"\xE2\x82" "x", false, r + "x"},
        {"\x80 lone", false, r + " lone"},
        {"\xFF\xFE", false, r + r},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << c.text;
        EXPECT_EQ(engine::RepairUtf8(c.text), c.repaired) << c.text;
        EXPECT_TRUE(engine::IsValidUtf8(engine::RepairUtf8(c.text)));
    }
}
