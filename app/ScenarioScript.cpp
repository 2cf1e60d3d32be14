/*
 * Turns script text into a list of commands and refuses the whole script at its first bad line.
 * ParseScript splits each line into tokens, takes the first as the command name and the rest as
 * arguments, and keeps the command only once Check has passed it. Check uses either an extension's
 * own rules or the built-in command table. A `call` is also compared with the operation table of
 * its class, so those tables must be registered before a script is parsed. Whatever depends on the
 * running game, such as whether an instance exists, is left to the runner.
 */
#include "app/ScenarioScript.h"

#include "app/ScriptArguments.h"
#include "app/ScriptExtensions.h"
#include "engine/core/OperationTable.h"

#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {
namespace {
using Rules = std::vector<std::pair<std::string, ArgumentRule>>;

// Both limits are inclusive and do not count the command name. The rules may cover fewer arguments
// than the limits allow, or none.
struct CommandSpec {
    int min;
    int max;  // -1: any
    const char* usage;
    Rules rules;  // typed checks of the leading arguments
};

// Built once, on the first call, and shared by all later checks.
const std::map<std::string, CommandSpec>& Commands() {
    // These limits are those of the types the runner casts to, so its casts stay in range.
    constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    // Negated for the lower limit, because numeric_limits<float>::min() is the smallest positive
    // normal value, not the most negative one.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    static const std::map<std::string, CommandSpec> commands = {
        {"prefs.int", {2, 2, "prefs.int KEY N", {{"KEY", AnyToken()}, {"N", WholeNumber(kInt32Min, kInt32Max)}}}},
        {"prefs.float", {2, 2, "prefs.float KEY X", {{"KEY", AnyToken()}, {"X", Number(-kFloatMax, kFloatMax)}}}},
        {"prefs.string", {2, 2, "prefs.string KEY \"TEXT\"", {{"KEY", AnyToken()}, {"TEXT", QuotedText()}}}},
        {"prefs.delete", {1, 1, "prefs.delete KEY", {}}},
        {"device.memory", {1, 1, "device.memory MB", {{"MB", WholeNumber(0, kInt32Max)}}}},
        {"device.internet", {1, 1, "device.internet on|off", {{"SWITCH", OnOff()}}}},
        {"device.platform", {1, 1, "device.platform android|ios|editor", {{"PLATFORM", OneOf({"android", "ios", "editor"})}}}},
        {"run", {1, 1, "run SECONDS", {{"SECONDS", Seconds()}}}},
        {"frames", {1, 1, "frames N", {{"N", WholeNumber(0, kInt32Max)}}}},
        {"until", {2, 4, "until PATH OP [VALUE] [SECONDS]", {}}},
        {"expect", {2, 3, "expect PATH OP [VALUE]", {}}},
        {"tap", {1, 1, "tap NAME", {}}},
        {"press", {1, 1, "press POINT", {}}},
        {"move", {1, 1, "move POINT", {}}},
        {"release", {0, 0, "release", {}}},
        {"drag", {2, 2, "drag FROM TO", {}}},
        {"call", {2, -1, "call CLASS METHOD [ARG...]", {}}},
        {"pause", {0, 0, "pause", {}}},
        {"resume", {0, 0, "resume", {}}},
        {"dump", {1, 1, "dump FILE", {}}},
        {"quit", {0, 0, "quit", {}}},
    };
    return commands;
}

// The last two take no VALUE; Check and the runner both single them out by name.
const std::vector<std::string>& Operators() {
    static const std::vector<std::string> ops = {"==", "!=", "<", "<=", ">", ">=", "contains", "absent", "present"};
    return ops;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// `call CLASS METHOD ARG...` against the class's registered operation table.
std::string CheckCall(const std::vector<ScriptToken>& args) {
    // The count check has already run, so the class and the method are there, and the subtraction
    // of 2 below cannot wrap around.
    const std::string& cls = args[0].text;
    const std::string& method = args[1].text;
    // Needs only the class's registration, not a live instance, so it works before the game has
    // booted.
    const engine::OperationTable* table = engine::OperationTable::ForClass(cls);
    if (!table)
        return "call: no class '" + cls + "' with named operations (known: " +
               Joined(engine::OperationTable::RegisteredClasses()) + ")";
    // Null means there is no such operation; one without parameters gives an empty list instead.
    const auto* parameters = table->Parameters(method);
    if (!parameters) return "call: " + cls + " has no operation '" + method + "' (it has: " + Joined(table->Names()) + ")";
    const std::size_t given = args.size() - 2;
    if (given != parameters->size())
        return "call " + cls + " " + method + " takes " + std::to_string(parameters->size()) + " argument(s), got " +
               std::to_string(given);
    using Kind = engine::OperationParameter::Kind;
    for (std::size_t i = 0; i < given; ++i) {
        const ScriptToken& token = args[i + 2];
        const engine::OperationParameter& p = (*parameters)[i];
        // Counted from 1 after the class and the method: in `call C M 5 x`, x is argument 2.
        const std::string name = "argument " + std::to_string(i + 1) + " of " + cls + " " + method;
        std::string why;
        if (p.kind == Kind::Any) continue;
        if (p.kind == Kind::Text) {
            // An unquoted word may stand for text, but an unquoted whole number may not, because
            // the runner would pass it on as a number.
            if (!token.quoted && ParseWholeNumber(token.text)) why = name + " must be a string, got " + token.text;
        } else {
            // The remaining kind takes a whole number within the parameter's own limits.
            why = WholeNumber(p.min, p.max)(name, token);
        }
        if (!why.empty()) return why;
    }
    return "";
}

// Throws at the first rule broken. The number of arguments is tested first, since the later tests
// index into them.
void Check(const ScriptCommand& c, const std::string& file) {
    auto fail = [&](const std::string& why) { throw ScriptError(file, c.line, why + " in `" + c.source + "`"); };
    const int n = static_cast<int>(c.args.size());
    if (const ScriptExtension* extension = FindScriptExtension(c.name)) {
        if (n < extension->minArgs || (extension->maxArgs >= 0 && n > extension->maxArgs))
            fail("wrong number of arguments (usage: " + extension->usage + ")");
        if (extension->check) {
            // An empty answer means the arguments passed; anything else is the message to show.
            const std::string why = extension->check(c.args);
            if (!why.empty()) fail(why);
        }
        // An extension is judged by its own rules alone, so the built-in table is not consulted
        // for it.
        return;
    }
    auto it = Commands().find(c.name);
    if (it == Commands().end()) fail("unknown command '" + c.name + "'");
    const CommandSpec& spec = it->second;
    // A negative maximum means no upper limit, as for `call`, whose count depends on the
    // operation.
    if (n < spec.min || (spec.max >= 0 && n > spec.max))
        fail(std::string("wrong number of arguments (usage: ") + spec.usage + ")");
    if (const std::string why = CheckArguments(spec.rules)(c.args); !why.empty()) fail(why);
    const auto& args = c.args;
    if (c.name == "call") {
        if (const std::string why = CheckCall(args); !why.empty()) fail(why);
    }
    if (c.name == "until" || c.name == "expect") {
        const std::string& op = args[1].text;
        bool known = false;
        for (const auto& o : Operators()) known = known || o == op;
        if (!known) fail("unknown operator '" + op + "'");
        const bool unary = op == "absent" || op == "present";
        const int valueCount = unary ? 0 : 1;
        // The table's limits are too wide here, since VALUE depends on the operator. `until` takes
        // up to 4 arguments with == but up to 3 with present; `expect` takes exactly 3 or exactly
        // 2.
        const int maxArgs = 2 + valueCount + (c.name == "until" ? 1 : 0);
        if (n < 2 + valueCount || n > maxArgs) fail(unary ? "'" + op + "' takes no VALUE" : "missing VALUE");
        if (args[0].text.empty() || args[0].text[0] != '/') fail("PATH must be a JSON pointer starting with /");
        if (valueCount && !args[2].quoted) {
            try {
                // The runner parses this same text later, so a bare word such as abc has to be
                // refused now; as a string it needs quotes.
                if (!nlohmann::json::accept(args[2].text)) throw std::invalid_argument("not json");
            } catch (const std::exception&) {
                fail("VALUE '" + args[2].text + "' is not JSON");
            }
        }
        // Reaching the maximum means that SECONDS was given as the last argument.
        if (c.name == "until" && n == maxArgs) {
            if (const std::string why = Seconds()("SECONDS", args.back()); !why.empty()) fail(why);
        }
    }
}
}  // namespace

// Gives an empty list for a blank line or one that holds only a comment.
std::vector<ScriptToken> TokenizeScriptLine(const std::string& text, const std::string& file, int line) {
    std::vector<ScriptToken> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        if (ch == '#') break;  // a comment starts only at the start of a token
        if (ch == '"') {
            std::size_t j = i + 1;
            bool closed = false;
            while (j < text.size()) {
                if (text[j] == '\\') {
                    // Steps over the escaped character too, so \" does not end the string. A
                    // backslash at the very end carries j past the text and leaves the string
                    // unterminated.
                    j += 2;
                    continue;
                }
                if (text[j] == '"') {
                    closed = true;
                    break;
                }
                ++j;
            }
            if (!closed) throw ScriptError(file, line, "unterminated string");
            // Keeps both quotes, because the JSON parser needs them to read a string and resolve
            // its escapes.
            const std::string raw = text.substr(i, j - i + 1);
            try {
                tokens.push_back({nlohmann::json::parse(raw).get<std::string>(), true});
            } catch (const std::exception& e) {
                throw ScriptError(file, line, "bad string " + raw + ": " + e.what());
            }
            i = j + 1;
            if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                throw ScriptError(file, line, "a quoted token must be followed by a space");
            continue;
        }
        // An unquoted token runs to the next blank, so a#b stays one token with the # inside it.
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\r') ++j;
        tokens.push_back({text.substr(i, j - i), false});
        i = j;
    }
    return tokens;
}

Script ParseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        // Counts blank and comment lines too, so reported numbers match the file.
        ++line;
        auto tokens = TokenizeScriptLine(lineText, file, line);
        if (tokens.empty()) continue;
        ScriptCommand c;
        c.line = line;
        c.name = tokens[0].text;
        c.args.assign(tokens.begin() + 1, tokens.end());
        // Trailing spaces and the \r of a CRLF file are cut, because messages quote this text.
        c.source = lineText;
        while (!c.source.empty() && (c.source.back() == '\r' || c.source.back() == ' ')) c.source.pop_back();
        // Must come before the move below, which empties the command.
        Check(c, file);
        script.commands.push_back(std::move(c));
    }
    return script;
}

Script LoadScript(const std::filesystem::path& path) {
    // Binary mode hands over the bytes unchanged; a \r left before the line end counts as a blank
    // when the line is split.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path.string(), 0, "cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path.string());
}

}  // namespace app
