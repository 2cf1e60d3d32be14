/*
 * Checks what ParseScript accepts, how it splits lines into commands and arguments, and how it
 * words a refusal. No engine is started: a script is only parsed, so each error here is one found
 * before a command runs. Refusals arrive as a ScriptError whose text begins with file and line.
 * The number tests share ExpectRejected with the call tests, and the latter also rely on the
 * game's operation tables being registered in this test binary.
 */
#include <gtest/gtest.h>

#include "app/ScenarioScript.h"

using app::ParseScript;
using app::ScriptError;

TEST(ScenarioScript, TokenizesQuotedJsonStringsAndComments) {
    const auto script = ParseScript(
        "# heading\n"
        "prefs.string GameData \"{\\\"Level\\\":3}\"   # trailing comment\n"
        "\n"
        "expect /units/player/# == 2\n"
        "call GameManager AddNewDragon 3\n",
        "t.scn");
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].line, 2);
    EXPECT_EQ(script.commands[0].args[1].text, "{\"Level\":3}");
    // The flag keeps a quoted string apart from a bare word with the same text, which commands
    // such as prefs.string depend on.
    EXPECT_TRUE(script.commands[0].args[1].quoted);
    EXPECT_EQ(script.commands[1].args[0].text, "/units/player/#") << "# inside a token is no comment";
    // The command name is not an argument; the class, the operation and its one value are.
    EXPECT_EQ(script.commands[2].args.size(), 3u);
}

TEST(ScenarioScript, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"run 1\nfly away\n", "t.scn:2: unknown command 'fly'"},
        {"frames\n", "t.scn:1: wrong number of arguments"},
        {"frames 1.5\n", "N must be a whole number"},
        {"expect /a ~= 1\n", "unknown operator '~='"},
        {"expect /a == \n", "missing VALUE"},
        {"expect /a present 1\n", "takes no VALUE"},
        {"expect a == 1\n", "JSON pointer"},
        {"expect /a == {oops\n", "is not JSON"},
        {"until /a == 1 soon\n", "SECONDS must be a number"},
        {"prefs.string K unquoted\n", "TEXT must be a quoted string"},
        {"prefs.string K \"open\n", "t.scn:1: unterminated string"},
        {"device.internet maybe\n", "expected on or off"},
        {"device.platform windows\n", "expected android, ios or editor"},
        {"device.api high\n", "t.scn:1: expected a whole number"},
        {"device.api 2.5\n", "expected a whole number"},
        {"device.defaultAmplitude \"5\"\n", "expected a whole number"},
        {"device.vibrator maybe\n", "expected on or off"},
        {"device.amplitude\n", "wrong number of arguments"},
        {"device.activity on off\n", "wrong number of arguments"},
        {"call LevelManager\n", "wrong number of arguments"},
        {"release now\n", "wrong number of arguments"},
    };
    for (const auto& c : cases) {
        try {
            ParseScript(c.text, "t.scn");
            // Reached only if ParseScript returned. It records a failure without leaving the loop,
            // so the remaining cases are still tried.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(ScenarioScript, UntilTakesAnOptionalLimit) {
    const auto s = ParseScript("until /x == 1\nuntil /x == 1 5\nuntil /x present 2\n", "t.scn");
    // Path, operator, value and limit make four. With present there is no value, so the 2 in the
    // next command is the limit and the count is three.
    EXPECT_EQ(s.commands[1].args.size(), 4u);
    EXPECT_EQ(s.commands[2].args.size(), 3u);
}

namespace {
struct Rejected {
    const char* text;
    const char* fragment;
};

// Each text must be refused with a message that starts at `line` and holds the fragment.
void ExpectRejected(std::initializer_list<Rejected> cases, const std::string& prefix, int line) {
    for (const auto& c : cases) {
        try {
            ParseScript(prefix + c.text, "t.scn");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so the
            // location must open the message and not just occur in it.
            EXPECT_EQ(message.rfind("t.scn:" + std::to_string(line) + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        }
    }
}
}  // namespace

TEST(ScenarioScript, NumbersThatCannotBeUsedAreFoundUpFront) {
    // Cases sit just past a limit or far past it: 3000000000 is too big for 32 bits, twenty nines
    // for 64 bits too, and the 45-digit number exceeds the largest float, about 3.4e38. Seconds
    // stop at 1000000, so 1000001 is refused.
    ExpectRejected({
        {"frames 99999999999\n", "N must be a whole number from 0 to 2147483647, got '99999999999'"},
        {"frames -3\n", "N must be a whole number from 0"},
        {"device.memory 99999999999\n", "MB must be a whole number from 0 to 2147483647"},
        {"device.memory -1\n", "MB must be a whole number from 0"},
        {"prefs.int K 99999999999999999999\n", "N must be a whole number from -2147483648 to 2147483647"},
        {"prefs.int K 3000000000\n", "N must be a whole number from -2147483648 to 2147483647"},
        {"prefs.float K 123456789012345678901234567890123456789012345\n", "X must be a number from"},
        {"run -5\n", "SECONDS must be a number of seconds from 0 to 1e+06, got '-5'"},
        {"run 1000001\n", "SECONDS must be a number of seconds from 0"},
        {"until /time/frame == 5 -1\n", "SECONDS must be a number of seconds from 0"},
        {"until /x present -0.5\n", "SECONDS must be a number of seconds from 0"},
        {"expect \"\" present\n", "PATH must be a JSON pointer"},
    }, "# a line first\n", 2);
    // The edges of each range are fine.
    EXPECT_NO_THROW(ParseScript("frames 0\nframes 2147483647\nprefs.int K -2147483648\nprefs.int K +7\n"
                                "run 0\nrun 1000000\ndevice.memory 0\nprefs.float K -3.5\n",
                                "t.scn"));
}

TEST(ScenarioScript, CallsAreCheckedAgainstTheRegisteredOperationTables) {
    // The cases follow the order of a call: class, operation, argument count, then each argument's
    // kind and range. A bare one and a quoted "one" are both refused where a whole number is due.
    ExpectRejected({
        {"call Nobody Go\n", "no class 'Nobody' with named operations (known: "},
        {"call GameManager Fly\n", "GameManager has no operation 'Fly' (it has: "},
        {"call GameManager AddNewDragon\n", "call GameManager AddNewDragon takes 1 argument(s), got 0"},
        {"call GameManager AddNewDragon 1 2\n", "takes 1 argument(s), got 2"},
        {"call GameManager AddNewDragon \"one\"\n", "argument 1 of GameManager AddNewDragon must be a whole number"},
        {"call GameManager AddNewDragon one\n", "must be a whole number"},
        {"call GameManager AddNewDragon 3000000000\n", "from -2147483648 to 2147483647"},
        {"call GameManager AddNewDragon 99999999999999999999\n", "must be a whole number"},
        {"call LevelManager Battle 1\n", "takes 0 argument(s), got 1"},
    }, "", 1);
    // Parsing does not carry out the calls, so these pass although no GameManager or LevelManager
    // has been created.
    EXPECT_NO_THROW(ParseScript("call GameManager AddNewDragon 0\ncall LevelManager Save\n", "t.scn"));
}

TEST(ScenarioScript, UntilPresentOrAbsentNeedsNoLimit) {
    const auto s = ParseScript("until /x present\nuntil /x absent\nuntil /x absent 0\n", "t.scn");
    ASSERT_EQ(s.commands.size(), 3u);
    // Only path and operator are left when the limit is omitted. The third command shows that a
    // limit of 0 is accepted.
    EXPECT_EQ(s.commands[0].args.size(), 2u);
}
