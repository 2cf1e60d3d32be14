#pragma once
// Runs a shell command (the tests' dragonbow invocations) and collects its
// output and exit status; a command that did not exit normally reads -1.
#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace apptest {

struct ProcessResult {
    int status;
    std::string output;
};

// `text` as one word of a shell command line, whatever bytes it holds.
inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline ProcessResult RunProcess(const std::string& command) {
    ProcessResult r{0, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buf{};
    while (pipe && std::fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    const int raw = pipe ? ::pclose(pipe) : -1;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace apptest
