/*
 * Checks the argument rules of scripts in three layers. A rule takes an argument's name and token
 * and returns an empty string or a message; CheckArguments pairs names with rules by position and
 * gives back the first message; the parsers turn accepted text into values or return nullopt.
 */
#include <gtest/gtest.h>

#include "app/ScriptArguments.h"

using app::ScriptToken;

TEST(ScriptArguments, RulesAcceptWhatFitsAndNameWhatDoesNot) {
    struct Case {
        app::ArgumentRule rule;
        ScriptToken token;
        const char* problem;  // "" when the token fits
    };
    // A token's second field marks it as quoted, so a quoted 3 is no number and a bare x is no
    // quoted string. 9223372036854775808 is one above INT64_MAX: the widest range cannot exclude
    // it, so reading it has to fail.
    const Case cases[] = {
        {app::WholeNumber(0, 10), {"10"}, ""},
        {app::WholeNumber(0, 10), {"+3"}, ""},
        {app::WholeNumber(0, 10), {"11"}, "N must be a whole number from 0 to 10, got '11'"},
        {app::WholeNumber(0, 10), {"-1"}, "from 0 to 10"},
        {app::WholeNumber(-5, 5), {"-5"}, ""},
        {app::WholeNumber(0, 10), {"1.5"}, "must be a whole number"},
        {app::WholeNumber(0, 10), {"3", true}, "must be a whole number"},
        {app::WholeNumber(INT64_MIN, INT64_MAX), {"9223372036854775808"}, "must be a whole number"},
        {app::WholeNumber(0, 10), {"1e3"}, "must be a whole number"},
        {app::WholeNumber(0, 10), {""}, "must be a whole number"},
        {app::Seconds(), {"0"}, ""},
        {app::Seconds(), {"2.5"}, ""},
        {app::Seconds(), {".5"}, ""},
        {app::Seconds(), {"-0.1"}, "N must be a number of seconds from 0 to 1e+06, got '-0.1'"},
        {app::Seconds(), {"nan"}, "number of seconds"},
        {app::Seconds(), {"inf"}, "number of seconds"},
        {app::Seconds(), {"1000000.5"}, "number of seconds"},
        {app::Seconds(), {std::string(400, '9')}, "number of seconds"},
        {app::Number(-1, 1), {"-1.0"}, ""},
        {app::Number(-1, 1), {"1.01"}, "N must be a number from -1 to 1"},
        {app::OnOff(), {"on"}, ""},
        {app::OnOff(), {"yes"}, "N: expected on or off, got 'yes'"},
        {app::OneOf({"a", "b", "c"}), {"d"}, "N: expected a, b or c, got 'd'"},
        {app::QuotedText(), {"x", true}, ""},
        {app::QuotedText(), {"x"}, "N must be a quoted string"},
    };
    for (const auto& c : cases) {
        const std::string problem = c.rule("N", c.token);
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "") << c.token.text;
        } else {
            // Looks for a part of the message, so a row may give only the words that matter to it.
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.token.text << ": " << problem;
        }
    }
}

TEST(ScriptArguments, CheckArgumentsReportsTheFirstProblemInOrder) {
    const auto check = app::CheckArguments({{"COUNT", app::WholeNumber(1, 9)}, {"SWITCH", app::OnOff()}});
    EXPECT_EQ(check({{"3"}, {"on"}}), "");
    // Both arguments are wrong here, and only the first is reported.
    EXPECT_EQ(check({{"0"}, {"maybe"}}), "COUNT must be a whole number from 1 to 9, got '0'");
    EXPECT_EQ(check({{"3"}, {"maybe"}}), "SWITCH: expected on or off, got 'maybe'");
    EXPECT_EQ(check({{"3"}}), "") << "arity is checked elsewhere";
}

TEST(ScriptArguments, ParsersReadWhatTheRulesAccept) {
    EXPECT_EQ(app::ParseWholeNumber("-42"), -42);
    EXPECT_EQ(app::ParseWholeNumber("+42"), 42);
    // Too large for 64 bits: the result is empty, not a wrapped or clamped number.
    EXPECT_EQ(app::ParseWholeNumber("99999999999999999999"), std::nullopt);
    EXPECT_EQ(app::ParseWholeNumber("4x"), std::nullopt);
    EXPECT_EQ(app::ParseNumber("0.25"), 0.25);
    EXPECT_EQ(app::ParseNumber("1e5"), std::nullopt) << "no exponents in scripts";
    // 400 digits exceed the largest double, about 1.8e308, and must not come back as infinity.
    EXPECT_EQ(app::ParseNumber(std::string(400, '9')), std::nullopt) << "beyond double";
}
