/*
 * Copies text byte by byte, diverting control codes to AppendEscape. The output is reserved at
 * input length and grows if escapes lengthen it.
 */
#include "engine/core/TerminalText.h"

#include <cstdio>

namespace engine {
namespace {
void AppendEscape(std::string& out, unsigned value) {
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02X", value);
    out += code;
}
}  // namespace

std::string TerminalText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // One byte per step, except that a C2 pair consumes two: C2 9B comes out as "\x9B".
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a negative char would pass the c < 0x20 test.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            AppendEscape(out, c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F, encoded as C2 80..C2 9F.
            AppendEscape(out, static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace engine
