#pragma once
// UTF-8 validity and repair for text that comes from outside (stored
// preferences, files, script arguments) on its way into JSON, which only
// holds valid UTF-8.
//
// Valid means the encoding of Unicode scalar values in shortest form: no
// overlong forms, no surrogates (U+D800..U+DFFF), nothing above U+10FFFF.
// Repair replaces each maximal ill-formed subsequence by U+FFFD, the
// practice of the Unicode standard (and of web browsers), so a damaged byte
// costs one replacement character and the text around it stays as it was.
#include <string>
#include <string_view>

namespace engine {

bool IsValidUtf8(std::string_view text);
// `text` unchanged when it is valid; otherwise repaired as described above.
std::string RepairUtf8(std::string_view text);

}  // namespace engine
