#pragma once
// The scenario language: one command per line, `#` at the start of a token
// starts a comment, tokens are separated by spaces, a token in double quotes
// is a JSON string (escapes allowed). Parsing checks every line up front (its
// command and arity, the kind and range of each number through the rules of
// ScriptArguments.h, and each `call` against the class's registered
// operation table), so a bad line fails before anything runs.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct ScriptToken {
    std::string text;
    bool quoted = false;  // came from a JSON string token
};

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<ScriptToken> args;
    std::string source;  // the line as written, for messages
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), line(line) {}
    int line;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Throws ScriptError naming the file and line.
std::vector<ScriptToken> TokenizeScriptLine(const std::string& text, const std::string& file, int line);
Script ParseScript(const std::string& text, const std::string& file);
Script LoadScript(const std::filesystem::path& path);

}  // namespace app
