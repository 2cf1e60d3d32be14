#include "app/ScenarioScript.h"

#include "app/ScriptExtensions.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {
namespace {
struct Arity {
    int min;
    int max;  // -1: any
    const char* usage;
};

const std::map<std::string, Arity>& Commands() {
    static const std::map<std::string, Arity> commands = {
        {"prefs.int", {2, 2, "prefs.int KEY N"}},
        {"prefs.float", {2, 2, "prefs.float KEY X"}},
        {"prefs.string", {2, 2, "prefs.string KEY \"TEXT\""}},
        {"prefs.delete", {1, 1, "prefs.delete KEY"}},
        {"device.memory", {1, 1, "device.memory MB"}},
        {"device.internet", {1, 1, "device.internet on|off"}},
        {"device.platform", {1, 1, "device.platform android|ios|editor"}},
        {"run", {1, 1, "run SECONDS"}},
        {"frames", {1, 1, "frames N"}},
        {"until", {3, 4, "until PATH OP VALUE [SECONDS]"}},
        {"expect", {2, 3, "expect PATH OP VALUE"}},
        {"tap", {1, 1, "tap NAME"}},
        {"press", {1, 1, "press POINT"}},
        {"move", {1, 1, "move POINT"}},
        {"release", {0, 0, "release"}},
        {"drag", {2, 2, "drag FROM TO"}},
        {"call", {2, -1, "call CLASS METHOD [ARG...]"}},
        {"pause", {0, 0, "pause"}},
        {"resume", {0, 0, "resume"}},
        {"dump", {1, 1, "dump FILE"}},
        {"quit", {0, 0, "quit"}},
    };
    return commands;
}

bool IsNumber(const std::string& s, bool allowFraction) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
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
    return digits;
}

const std::vector<std::string>& Operators() {
    static const std::vector<std::string> ops = {"==", "!=", "<", "<=", ">", ">=", "contains", "absent", "present"};
    return ops;
}

void Check(const ScriptCommand& c, const std::string& file) {
    auto fail = [&](const std::string& why) { throw ScriptError(file, c.line, why + " in `" + c.source + "`"); };
    const int n = static_cast<int>(c.args.size());
    if (const ScriptExtension* extension = FindScriptExtension(c.name)) {
        if (n < extension->minArgs || (extension->maxArgs >= 0 && n > extension->maxArgs))
            fail("wrong number of arguments (usage: " + extension->usage + ")");
        if (extension->check) {
            const std::string why = extension->check(c.args);
            if (!why.empty()) fail(why);
        }
        return;
    }
    auto it = Commands().find(c.name);
    if (it == Commands().end()) fail("unknown command '" + c.name + "'");
    const Arity& a = it->second;
    if (n < a.min || (a.max >= 0 && n > a.max)) fail(std::string("wrong number of arguments (usage: ") + a.usage + ")");
    const auto& args = c.args;
    if (c.name == "prefs.int" && !IsNumber(args[1].text, false)) fail("N must be a whole number");
    if (c.name == "prefs.float" && !IsNumber(args[1].text, true)) fail("X must be a number");
    if (c.name == "prefs.string" && !args[1].quoted) fail("TEXT must be a quoted string");
    if (c.name == "device.memory" && !IsNumber(args[0].text, false)) fail("MB must be a whole number");
    if (c.name == "device.internet" && args[0].text != "on" && args[0].text != "off") fail("expected on or off");
    if (c.name == "device.platform" && args[0].text != "android" && args[0].text != "ios" && args[0].text != "editor")
        fail("expected android, ios or editor");
    if (c.name == "run" && !IsNumber(args[0].text, true)) fail("SECONDS must be a number");
    if (c.name == "frames" && !IsNumber(args[0].text, false)) fail("N must be a whole number");
    if (c.name == "until" || c.name == "expect") {
        const std::string& op = args[1].text;
        bool known = false;
        for (const auto& o : Operators()) known = known || o == op;
        if (!known) fail("unknown operator '" + op + "'");
        const bool unary = op == "absent" || op == "present";
        const int valueCount = unary ? 0 : 1;
        const int maxArgs = 2 + valueCount + (c.name == "until" ? 1 : 0);
        if (n < 2 + valueCount || n > maxArgs) fail(unary ? "'" + op + "' takes no VALUE" : "missing VALUE");
        if (!args[0].text.empty() && args[0].text[0] != '/') fail("PATH must be a JSON pointer starting with /");
        if (valueCount && !args[2].quoted) {
            try {
                if (!nlohmann::json::accept(args[2].text)) throw std::invalid_argument("not json");
            } catch (const std::exception&) {
                fail("VALUE '" + args[2].text + "' is not JSON");
            }
        }
        if (c.name == "until" && n == maxArgs && !IsNumber(args.back().text, true)) fail("SECONDS must be a number");
    }
}
}  // namespace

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
        ++line;
        auto tokens = TokenizeScriptLine(lineText, file, line);
        if (tokens.empty()) continue;
        ScriptCommand c;
        c.line = line;
        c.name = tokens[0].text;
        c.args.assign(tokens.begin() + 1, tokens.end());
        c.source = lineText;
        while (!c.source.empty() && (c.source.back() == '\r' || c.source.back() == ' ')) c.source.pop_back();
        Check(c, file);
        script.commands.push_back(std::move(c));
    }
    return script;
}

Script LoadScript(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path.string(), 0, "cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path.string());
}

}  // namespace app
