/*
 * Both functions make a single pass and append to a new string, so what they write is never
 * escaped a second time.
 */
#include "pages/HtmlText.h"

#include "engine/core/Utf8.h"

namespace pages {

std::string EscapeHtml(std::string_view raw) {
    const std::string text = engine::RepairUtf8(raw);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            // Without the cast, bytes from 0x80 up are negative where char is signed, and the test
            // would replace every part of a multi-byte character.
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7f) out += "\xEF\xBF\xBD";
            else out += c;
        }
    }
    return out;
}

std::string ScriptSafeJson(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (const char c : json) {
        if (c == '<') out += "\\u003c";
        else out += c;
    }
    return out;
}

}  // namespace pages
