/*
 * Gathers the state of a running engine into one ordered JSON object. The shorter entry points
 * forward to the four-argument BuildSnapshotSection, where an empty `only` asks for every section
 * and a name limits the work to that one. Built-in sections are filled first, then those
 * registered with ScenarioHooks, then lastCall, and the finished object goes through
 * RepairStrings, so the repair covers registered sections too.
 */
#include "app/Snapshot.h"

#include <fstream>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/storage/PreferencesStore.h"

namespace app {
namespace {
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// Stored data may hold any bytes; the snapshot is JSON, which holds only
// valid UTF-8. Every string and key is repaired on the way in (U+FFFD for
// each damaged sequence), so a damaged record, key or log line never fails
// a dump or an expect.
void RepairStrings(nlohmann::ordered_json& value) {
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        if (!engine::IsValidUtf8(text)) text = engine::RepairUtf8(text);
    } else if (value.is_array()) {
        for (auto& element : value) RepairStrings(element);
    } else if (value.is_object()) {
        bool keysValid = true;
        // The values are repaired in place on this pass, even after a bad key has been found; only
        // the key test is cut short by then.
        for (auto it = value.begin(); it != value.end(); ++it) {
            keysValid = keysValid && engine::IsValidUtf8(it.key());
            RepairStrings(it.value());
        }
        if (keysValid) return;
        // Keys cannot be changed in place, so the object is rebuilt in its old order. Keys that
        // repair to the same text share one entry, which holds the later value.
        nlohmann::ordered_json repaired = nlohmann::ordered_json::object();
        for (auto it = value.begin(); it != value.end(); ++it) repaired[engine::RepairUtf8(it.key())] = std::move(it.value());
        value = std::move(repaired);
    }
}

nlohmann::ordered_json Files(const std::filesystem::path& folder) {
    nlohmann::ordered_json files = nlohmann::ordered_json::object();
    std::error_code ec;
    // A missing folder, or a path that is not a folder, gives an empty object rather than an
    // error.
    if (!std::filesystem::is_directory(folder, ec)) return files;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // When the size cannot be read, file_size returns the largest uintmax_t, which is over the
        // limit, so the file is skipped.
        if (entry.is_regular_file(ec) && entry.file_size(ec) <= kMaxFileBytes) paths.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the section's order the same from run to run.
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        // A NUL byte marks a binary file (the preferences database); anything else is text.
        if (bytes.find('\0') == std::string::npos) files[p.filename().string()] = bytes;
    }
    return files;
}
}  // namespace

nlohmann::ordered_json BuildSnapshotSection(engine::Engine& eng, const nlohmann::json& lastCall,
                                            const std::string& only) {
    return BuildSnapshotSection(eng, lastCall, only, "");
}

nlohmann::ordered_json BuildSnapshotSection(engine::Engine& eng, const nlohmann::json& lastCall,
                                            const std::string& only, const std::string& objectClass) {
    auto want = [&](const char* key) { return only.empty() || only == key; };
    nlohmann::ordered_json s = nlohmann::ordered_json::object();
    if (want("time")) {
        const auto& t = eng.TimeNow();
        s["time"] = {{"frame", t.frameCount}, {"time", t.time}, {"unscaledTime", t.unscaledTime}, {"timeScale", t.timeScale}};
    }
    if (want("scene")) {
        const engine::Scene* scene = eng.ActiveScene();
        s["scene"] = {{"index", scene ? scene->BuildIndex() : -1}, {"name", scene ? scene->Name() : ""}};
    }
    if (want("prefs")) {
        nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
        for (const auto& entry : eng.Prefs().Entries()) {
            const std::string& key = entry.first;
            std::visit([&](const auto& v) { prefs[key] = v; }, entry.second);
        }
        s["prefs"] = prefs;
    }
    if (want("files")) s["files"] = Files(eng.DataFolder());
    if (want("log")) {
        nlohmann::ordered_json log = nlohmann::ordered_json::array();
        for (const auto& line : engine::Log::Lines(kSnapshotLogLines)) log.push_back(line.Formatted());
        s["log"] = log;
    }
    if (want("ui")) s["ui"] = BuildUiSection(eng);
    if (want("objects")) {
        nlohmann::ordered_json objects = nlohmann::ordered_json::object();
        // One scratch object for every component asked (most contribute nothing).
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        eng.ForEachNode([&](engine::Node& node) {
            for (const auto& c : node.Components()) {
                if (!c->IsAlive()) continue;
                if (!objectClass.empty() && objectClass != c->ClassName()) continue;
                // Keyed by class: a later component of the same class that also describes itself
                // replaces the earlier fields.
                if (c->Describe(fields)) objects[c->ClassName()] = fields;
                // A component that wrote fields must not leak them into the next one, even when
                // Describe returned false.
                if (!fields.is_object() || !fields.empty()) fields = nlohmann::ordered_json::object();
            }
        });
        s["objects"] = objects;
    }
    // A key "platform.toasts" is the field "toasts" of the section "platform",
    // so several subsystems can fill one section.
    for (const auto& [key, section] : engine::ScenarioHooks::Sections()) {
        // Split at the first dot only: "platform.toasts" gives "platform" and "toasts", "a.b.c"
        // gives "a" and "b.c". Without a dot the whole key is the section name.
        const std::size_t dot = key.find('.');
        const std::string top = key.substr(0, dot);
        if (!want(top.c_str())) continue;
        nlohmann::ordered_json& slot = dot == std::string::npos ? s[top] : s[top][key.substr(dot + 1)];
        try {
            slot = section();
        } catch (const std::exception& e) {
            // A section that throws becomes null and the others still run. The error logged here
            // is not in this snapshot's `log`, which was filled above.
            slot = nullptr;
            engine::Log::Error("snapshot section " + key + " failed: " + e.what());
        }
    }
    if (want("lastCall")) s["lastCall"] = lastCall;
    RepairStrings(s);
    return s;
}

nlohmann::ordered_json BuildSnapshot(engine::Engine& eng, const nlohmann::json& lastCall) {
    return BuildSnapshotSection(eng, lastCall, "");
}

}  // namespace app
