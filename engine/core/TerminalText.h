#pragma once
// Text on its way to a terminal (the log's echo, the tables of the command
// line) that may hold bytes from outside: an event name, a stored key. A
// terminal acts on control characters (ESC sequences retitle or clear it,
// a carriage return overwrites a line), so those are shown as escapes.
//
// Escaped: C0 controls (U+0000..U+001F, tab and newline included: one log
// line stays one line), DEL, and C1 controls (U+0080..U+009F, which some
// terminals take as escape sequences too), as "\xNN" for the byte or code
// point. Everything else, valid UTF-8 or not, passes unchanged (printable
// text, backslashes included, reads as it always did).
#include <string>
#include <string_view>

namespace engine {

class TerminalText {
public:
    static std::string Escape(std::string_view text);
};

}  // namespace engine
