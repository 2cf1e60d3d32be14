/*
 * Checks the arguments of script commands and words the complaint when one is wrong. Each rule
 * factory returns a closure that takes an argument's name and token and gives back an empty string
 * for acceptance or a full error message. CheckArguments binds such rules to argument positions
 * and reports the first complaint. The numeric rules go through the two parsers, which yield
 * nullopt on bad text, so no exception is needed for a typing mistake.
 */
#include "app/ScriptArguments.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace app {
namespace {
// Optional sign, digits, and (for numbers) one dot with digits on either side or both.
bool LooksNumeric(const std::string& s, bool allowFraction) {
    // The sign counts only at index 0, so "+-5" fails here; otherwise the parsers would skip the
    // plus and read -5.
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    bool digits = false, dot = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            digits = true;
        } else if (s[i] == '.' && allowFraction && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    // At least one digit is required: "5." and ".5" pass as fractions, while "", "-" and "." do
    // not.
    return digits;
}

std::string Shown(const ScriptToken& token) {
    constexpr std::size_t kLongest = 40;
    if (token.text.size() <= kLongest) return "'" + token.text + "'";
    return "'" + token.text.substr(0, kLongest) + "...'";
}

// Stream formatting drops trailing zeros, so a limit of 10 reads "10" where std::to_string would
// give "10.000000".
std::string Format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

std::optional<std::int64_t> ParseWholeNumber(const std::string& text) {
    if (!LooksNumeric(text, false)) return std::nullopt;
    // from_chars accepts a minus but not a leading plus, so the plus is stepped over. Reading
    // text[0] is fine because LooksNumeric has already refused empty text.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // A value too large for 64 bits sets ec, so it comes back as nullopt and not as a clamped
    // number.
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(const std::string& text) {
    // This check also keeps out forms from_chars would take, such as "1e5", "inf" and "nan".
    if (!LooksNumeric(text, true)) return std::nullopt;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

ArgumentRule WholeNumber(std::int64_t min, std::int64_t max) {
    return [min, max](const std::string& name, const ScriptToken& token) -> std::string {
        const std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
        if (token.quoted || !LooksNumeric(token.text, false))
            return name + " must be a whole number" + range + ", got " + Shown(token);
        const auto v = ParseWholeNumber(token.text);
        if (!v || *v < min || *v > max) return name + " must be a whole number" + range + ", got " + Shown(token);
        return "";
    };
}

ArgumentRule Number(double min, double max) {
    return [min, max](const std::string& name, const ScriptToken& token) -> std::string {
        const std::string range = " from " + Format(min) + " to " + Format(max);
        const auto v = token.quoted ? std::nullopt : ParseNumber(token.text);
        // Both limits are inclusive, and !v must be tested first because the comparisons
        // dereference it.
        if (!v || *v < min || *v > max) return name + " must be a number" + range + ", got " + Shown(token);
        return "";
    };
}

ArgumentRule Seconds() {
    return [](const std::string& name, const ScriptToken& token) -> std::string {
        const auto v = token.quoted ? std::nullopt : ParseNumber(token.text);
        if (!v || *v < 0 || *v > kMaxScriptSeconds)
            return name + " must be a number of seconds from 0 to " + Format(kMaxScriptSeconds) + ", got " +
                   Shown(token);
        return "";
    };
}

ArgumentRule OneOf(std::vector<std::string> choices) {
    return [choices = std::move(choices)](const std::string& name, const ScriptToken& token) -> std::string {
        for (const auto& c : choices) {
            if (token.text == c) return "";
        }
        std::string list;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            // Three choices read "a, b or c"; testing i == 0 first keeps a single choice free of "
            // or ".
            list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
        }
        return name + ": expected " + list + ", got " + Shown(token);
    };
}

ArgumentRule OnOff() { return OneOf({"on", "off"}); }

ArgumentRule QuotedText() {
    return [](const std::string& name, const ScriptToken& token) -> std::string {
        return token.quoted ? "" : name + " must be a quoted string";
    };
}

ArgumentRule AnyToken() {
    return [](const std::string&, const ScriptToken&) -> std::string { return ""; };
}

std::function<std::string(const std::vector<ScriptToken>&)> CheckArguments(
    std::vector<std::pair<std::string, ArgumentRule>> rules) {
    return [rules = std::move(rules)](const std::vector<ScriptToken>& args) -> std::string {
        // Stops at the shorter list, so missing or surplus arguments raise no complaint here.
        for (std::size_t i = 0; i < rules.size() && i < args.size(); ++i) {
            std::string why = rules[i].second(rules[i].first, args[i]);
            if (!why.empty()) return why;
        }
        return "";
    };
}

}  // namespace app
