/*
 * Finds a value in a snapshot by JSON pointer and tests it against an expected one. ResolvePath
 * splits the path with SplitPointer, then moves a pointer down step by step, with StepInto parsing
 * a string on the way when a step has to go inside it. Compare builds on that and reports a failed
 * test and a test that cannot be made in separate fields, so the two stay distinct.
 */
#include "app/SnapshotQuery.h"

#include <charconv>
#include <vector>

namespace app {
namespace {
std::vector<std::string> SplitPointer(const std::string& path) {
    std::vector<std::string> steps;
    // Both an empty path and "/" give no steps, so they name the whole snapshot.
    if (path.empty() || path == "/") return steps;
    std::size_t i = 1;
    while (true) {
        // For "/prefs/Level", i is 1 and j is 6, which gives "prefs"; then i is 7 and no slash is
        // left, so "Level" ends the loop.
        const std::size_t j = path.find('/', i);
        std::string step = path.substr(i, j == std::string::npos ? std::string::npos : j - i);
        // JSON pointer escapes: ~1 is '/', ~0 is '~'.
        std::string out;
        for (std::size_t k = 0; k < step.size(); ++k) {
            // One pass decodes each escape once, so "~01" becomes "~1" and not "/". A '~' before
            // anything else stays as it is.
            if (step[k] == '~' && k + 1 < step.size() && (step[k + 1] == '0' || step[k + 1] == '1')) {
                out += step[k + 1] == '0' ? '~' : '/';
                ++k;
            } else {
                out += step[k];
            }
        }
        steps.push_back(out);
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return steps;
}

// A string that holds JSON text is walked into: its parsed value goes to
// `parsed` and `current` points there. False for a string that is not JSON.
bool StepInto(const nlohmann::json*& current, nlohmann::json& parsed) {
    if (!current->is_string()) return true;
    try {
        nlohmann::json value = nlohmann::json::parse(current->get<std::string>());
        parsed = std::move(value);  // `current` may point into the old `parsed`
        current = &parsed;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

std::optional<nlohmann::json> ResolvePath(const nlohmann::json& snapshot, const std::string& path) {
    if (!path.empty() && path[0] != '/') return std::nullopt;  // not a JSON pointer
    const auto steps = SplitPointer(path);
    // Walked in place: only the value found (and a parsed JSON text) is copied.
    const nlohmann::json* current = &snapshot;
    nlohmann::json parsed;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const std::string& step = steps[s];
        // Runs before a step and not after the last one, so a path that ends at a JSON text
        // returns the string itself.
        if (!StepInto(current, parsed)) return std::nullopt;
        if (step == "#" && s + 1 == steps.size()) {
            if (current->is_array() || current->is_object()) return nlohmann::json(current->size());
            return std::nullopt;
        }
        if (current->is_object()) {
            auto it = current->find(step);
            if (it == current->end()) return std::nullopt;
            current = &*it;
        } else if (current->is_array()) {
            // Digits only, so a sign or an empty step finds nothing; leading zeros pass, and "007"
            // is index 7.
            if (step.empty() || step.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
            // An index too large for any array is simply not there.
            std::size_t index = 0;
            const auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
            if (ec != std::errc() || end != step.data() + step.size() || index >= current->size()) return std::nullopt;
            current = &(*current)[index];
        } else {
            return std::nullopt;
        }
    }
    return *current;
}

ComparisonResult Compare(const nlohmann::json& snapshot, const std::string& path, const std::string& op,
                         const nlohmann::json& expected) {
    ComparisonResult r;
    const auto value = ResolvePath(snapshot, path);
    // A JSON null is a value and shows as "null"; only a path that leads nowhere shows as
    // "absent".
    r.actual = value ? value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "absent";
    if (op == "absent") {
        r.holds = !value.has_value();
        return r;
    }
    if (op == "present") {
        r.holds = value.has_value();
        return r;
    }
    // A missing value fails every remaining operator, "!=" included, without an error: "!= null"
    // does not hold for a path that is not there.
    if (!value) return r;
    const nlohmann::json& v = *value;
    if (op == "==") {
        r.holds = v == expected;
    } else if (op == "!=") {
        r.holds = v != expected;
    } else if (op == "contains") {
        if (v.is_string() && expected.is_string()) {
            r.holds = v.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
        } else if (v.is_array()) {
            for (const auto& e : v) {
                // Strings inside an array also match by part: ["disk full"] contains "disk".
                if (e == expected ||
                    (expected.is_string() && e.is_string() &&
                     e.get<std::string>().find(expected.get<std::string>()) != std::string::npos)) {
                    r.holds = true;
                    break;
                }
            }
        } else {
            r.error = "contains needs a string or an array, found " + std::string(v.type_name());
        }
    } else {
        // Strings are ordered as text, so "10" comes before "9"; mixed or other types give an
        // error.
        const bool numbers = v.is_number() && expected.is_number();
        const bool strings = v.is_string() && expected.is_string();
        if (!numbers && !strings) {
            r.error = "cannot order " + std::string(v.type_name()) + " against " + expected.type_name();
            return r;
        }
        if (op == "<") r.holds = v < expected;
        if (op == "<=") r.holds = v <= expected;
        if (op == ">") r.holds = v > expected;
        if (op == ">=") r.holds = v >= expected;
    }
    return r;
}

}  // namespace app
