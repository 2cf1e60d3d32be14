#pragma once
// The engine's log: info, warning and error lines go to stderr (unless echo is
// off; control characters escaped, see TerminalText) and to an in-memory sink
// that tests and the scenario runner read.
// Safe to call from any thread; works with or without a running Engine.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    // "info: text", "warning: text" or "error: text"
    std::string Formatted() const;
};

class Log {
public:
    // Lines the in-memory sink keeps unless told otherwise.
    static constexpr std::size_t kDefaultKeptLines = 5000;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // The most recent lines, oldest first (at most `limit`).
    static std::vector<LogLine> Lines(std::size_t limit = 500);
    static bool Contains(const std::string& fragment);
    static void Clear();
    static void SetEcho(bool echoToStderr);
    // How many of the latest lines the sink keeps (at least 1); older ones are
    // dropped at once. A long unattended run that only ever reads the last few
    // hundred lines keeps no more than those.
    static void SetKeptLines(std::size_t count);
    static std::size_t KeptLines();
    // Called for every line, on the thread that logs; returns an id for removal.
    static int AddListener(std::function<void(const LogLine&)> listener);
    static void RemoveListener(int id);
};

// Guard in the style of "log and carry on": logs the message as an error and
// returns from the enclosing function when the condition holds.
#define ENGINE_FAIL_COND_MSG(cond, msg) \
    do {                                 \
        if (cond) {                      \
            ::engine::Log::Error(msg);   \
            return;                      \
        }                                \
    } while (0)
#define ENGINE_FAIL_COND_V_MSG(cond, value, msg) \
    do {                                          \
        if (cond) {                               \
            ::engine::Log::Error(msg);            \
            return value;                         \
        }                                         \
    } while (0)

}  // namespace engine
