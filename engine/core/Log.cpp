/*
 * Sends log lines to one process-wide sink: Write stores each line, echoes it to stderr if echo is
 * on, then passes it to the listeners. Info, Warning and Error all go through Write. The remaining
 * functions read or change the sink under the same mutex.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

#include "engine/core/TerminalText.h"

namespace engine {
namespace {
struct Sink {
    std::mutex mutex;
    std::deque<LogLine> lines;
    std::size_t keptLines = Log::kDefaultKeptLines;
    bool echo = true;
    int nextListener = 1;
    std::map<int, std::function<void(const LogLine&)>> listeners;
};

// Built on first use, so code that logs during static initialisation finds a ready sink.
Sink& TheSink() {
    static Sink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum.
    return "info";
}
}  // namespace

std::string LogLine::Formatted() const { return std::string(Prefix(level)) + ": " + text; }

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
    Sink& sink = TheSink();
    LogLine line{level, text};
    std::vector<std::function<void(const LogLine&)>> listeners;
    {
        std::lock_guard lock(sink.mutex);
        sink.lines.push_back(line);
        while (sink.lines.size() > sink.keptLines) sink.lines.pop_front();
        // The sink keeps the text as logged; only the terminal sees it escaped.
        if (sink.echo) std::fprintf(stderr, "%s\n", TerminalText::Escape(line.Formatted()).c_str());
        // Copied so that the listeners run after the lock is released. The mutex is not recursive,
        // so a listener that logs or removes itself would otherwise block on it. The map hands
        // them over in id order, the order they were added.
        for (const auto& [id, fn] : sink.listeners) listeners.push_back(fn);
    }
    for (const auto& fn : listeners) fn(line);
}

std::vector<LogLine> Log::Lines(std::size_t limit) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    // With 8 lines stored, a limit of 3 starts at 5; a limit of 10 starts at 0, as the unsigned
    // subtraction would wrap around.
    const std::size_t start = sink.lines.size() > limit ? sink.lines.size() - limit : 0;
    return {sink.lines.begin() + static_cast<std::ptrdiff_t>(start), sink.lines.end()};
}

// Searches the bare text of the lines still kept, so the level prefix that Formatted adds never
// matches.
bool Log::Contains(const std::string& fragment) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    for (const auto& line : sink.lines) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.lines.clear();
}

void Log::SetEcho(bool echoToStderr) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.echo = echoToStderr;
}

void Log::SetKeptLines(std::size_t count) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.keptLines = count > 0 ? count : 1;
    while (sink.lines.size() > sink.keptLines) sink.lines.pop_front();
    // A deque keeps the blocks it once filled; a smaller bound should also mean less memory held.
    sink.lines.shrink_to_fit();
}

std::size_t Log::KeptLines() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    return sink.keptLines;
}

int Log::AddListener(std::function<void(const LogLine&)> listener) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer listener.
    const int id = sink.nextListener++;
    sink.listeners[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.listeners.erase(id);
}

}  // namespace engine
