#pragma once
// The snapshot: the state of a run as JSON, for `expect`, `until` and `dump`.
//
//   time     {frame, time, unscaledTime, timeScale}
//   scene    {index, name}
//   prefs    every key with its typed value
//   files    name -> text of each regular text file of at most 64 KiB at the
//            top of the data folder (binary files such as the preferences
//            database are left out)
//   log      the last 500 lines, "info: ...", "warning: ..." or "error: ..."
//   ui       per named UI node: active, and where present text, fill, interactable;
//            rect (device pixels, top-left origin) and button (takes taps)
//   objects  class name -> fields that each live single instance describes
//   ...      sections the game registers (ScenarioHooks), e.g. units
//   lastCall the result of the latest `call`
#include <cstddef>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// Lines of the engine's log the `log` section holds.
constexpr std::size_t kSnapshotLogLines = 500;

nlohmann::ordered_json BuildSnapshot(engine::Engine& engine, const nlohmann::json& lastCall);
// Only the top-level section `key` (what `until` needs each frame); an
// unknown key gives an empty object.
nlohmann::ordered_json BuildSnapshotSection(engine::Engine& engine, const nlohmann::json& lastCall,
                                            const std::string& key);
// The same, with `objects` holding only the class `objectClass` (empty: every class).
nlohmann::ordered_json BuildSnapshotSection(engine::Engine& engine, const nlohmann::json& lastCall,
                                            const std::string& key, const std::string& objectClass);
// The ui section alone (its own file, since it leans on the UI model).
nlohmann::ordered_json BuildUiSection(engine::Engine& engine);

}  // namespace app
