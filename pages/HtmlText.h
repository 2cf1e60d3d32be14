#pragma once
// Text on its way into an HTML page. Everything a page shows comes from
// files (event names and parameters, content tables) and is escaped here,
// so that a name such as "<script>" is shown as text and never runs.
#include <string>
#include <string_view>

namespace pages {

// `text` (repaired to valid UTF-8) with & < > " ' as character references,
// safe in element content and in quoted attribute values. Control characters
// other than tab and newline are shown as U+FFFD.
std::string EscapeHtml(std::string_view text);

// A JSON text made safe inside <script type="application/json">: every '<'
// (which JSON only has inside strings) becomes \u003c, so no "</script>" or
// "<!--" can end the element early; JSON.parse reads the same value back.
std::string ScriptSafeJson(std::string_view json);

}  // namespace pages
