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
    EXPECT_TRUE(script.commands[0].args[1].quoted);
    EXPECT_EQ(script.commands[1].args[0].text, "/units/player/#") << "# inside a token is no comment";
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
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(ScenarioScript, UntilTakesAnOptionalLimit) {
    const auto s = ParseScript("until /x == 1\nuntil /x == 1 5\nuntil /x present 2\n", "t.scn");
    EXPECT_EQ(s.commands[1].args.size(), 4u);
    EXPECT_EQ(s.commands[2].args.size(), 3u);
}
