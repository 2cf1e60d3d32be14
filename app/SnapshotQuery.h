#pragma once
// Reads values out of a snapshot for `expect` and `until`.
//
// PATH is a JSON pointer. Where a step meets a string that holds JSON text,
// the text is parsed and the walk goes on inside it (/prefs/GameData/Level).
// A last step of `#` gives the number of elements of the array or object
// before it (/units/player/#).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

std::optional<nlohmann::json> ResolvePath(const nlohmann::json& snapshot, const std::string& path);

struct ComparisonResult {
    bool holds = false;
    std::string actual;  // the actual value as JSON text, or "absent"
    std::string error;   // non-empty when the comparison cannot be made (types)
};

// OP: == != < <= > >= contains absent present; `expected` is ignored for absent/present.
ComparisonResult Compare(const nlohmann::json& snapshot, const std::string& path, const std::string& op,
                         const nlohmann::json& expected);

}  // namespace app
