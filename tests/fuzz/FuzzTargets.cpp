/*
 * Feeds arbitrary bytes to the script parser, the save record, the snapshot queries and a whole
 * headless run of the game, and aborts through Fault when a result breaks a rule. TargetNamed
 * hands out the entry functions by name. For a run, RunScript splits the data files off the text,
 * parses the rest to pass over scripts that dump or last too long, writes everything to a
 * per-process folder, runs the application and checks its status and dump.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/Application.h"
#include "app/ScenarioScript.h"
#include "app/ScriptArguments.h"
#include "app/SnapshotQuery.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "game/level/SaveObj.h"

namespace fuzz {
namespace {
namespace fs = std::filesystem;

[[noreturn]] void Fault(const std::string& why) {
    std::fprintf(stderr, "fuzz fault: %s\n", why.c_str());
    std::abort();
}

std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Game seconds a parsed script may advance at most (until waits its limit).
double GameSeconds(const app::Script& script, int fps) {
    // The arguments are indexed with no count check, so the script must be one that ParseScript
    // accepted. A number that does not parse adds 0.
    double total = 0;
    for (const auto& c : script.commands) {
        const auto& a = c.args;
        if (c.name == "run") total += app::ParseNumber(a[0].text).value_or(0);
        if (c.name == "frames") total += static_cast<double>(app::ParseWholeNumber(a[0].text).value_or(0)) / fps;
        if (c.name == "until") {
            const bool unary = a[1].text == "absent" || a[1].text == "present";
            // A path, an operator such as == and a value make three arguments, so a fourth is the
            // limit; absent and present take no value, so their limit is the third. Without one
            // the wait counts as 60 seconds, which alone exceeds the 40 that RunScript allows.
            total += a.size() == (unary ? 3u : 4u) ? app::ParseNumber(a.back().text).value_or(0) : 60.0;
        }
        if (c.name == "drag") total += 12.0 / fps;
        if (c.name == "tap" || c.name == "press" || c.name == "move" || c.name == "release") total += 1.0 / fps;
    }
    return total;
}
}  // namespace

void ScriptParser(const std::uint8_t* data, std::size_t size) {
    // ScriptError is the one exception caught here; another kind leaves the function and so counts
    // as a fault.
    try {
        const app::Script script = app::ParseScript(Text(data, size), "fuzz.scn");
        for (const auto& c : script.commands) {
            if (c.line <= 0 || c.name.empty()) Fault("a command without a line or a name");
        }
    } catch (const app::ScriptError& e) {
        if (std::string(e.what()).rfind("fuzz.scn:", 0) != 0) Fault(std::string("an error without the file: ") + e.what());
    }
}

void SaveReader(const std::uint8_t* data, std::size_t size) {
    game::SaveObj record;
    record.ApplyDefaults();
    const engine::JsonReadResult result = engine::JsonRecord::Read(Text(data, size), record);
    if (result.status == engine::JsonReadStatus::Error && result.message.empty()) Fault("an error without a message");
    // Whatever was read writes out as JSON that reads back to the same record.
    const std::string written = engine::JsonRecord::Write(record);
    // ApplyDefaults is not called on this record, so it can't hide a value lost in reading the
    // text back.
    game::SaveObj again;
    if (!engine::JsonRecord::Read(written, again).Ok()) Fault("the writer's own text does not read back: " + written);
    if (engine::JsonRecord::Write(again) != written) Fault("a record changed on its way through the text: " + written);
}

void SnapshotQuery(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(Text(data, size));
    std::string path, op, value, rest;
    std::getline(in, path);
    std::getline(in, op);
    std::getline(in, value);
    std::ostringstream tail;
    tail << in.rdbuf();
    rest = tail.str();
    // With exceptions off, bad JSON comes back as discarded. The fallback snapshot gives paths
    // something to resolve when the input has no fourth part or a broken one.
    nlohmann::json snapshot = nlohmann::json::parse(rest, nullptr, false);
    if (snapshot.is_discarded()) snapshot = {{"units", {{"player", {{{"level", 2}}, {{"level", 1}}}}}}, {"prefs", {{"GameData", "{\"Level\":4}"}}}};
    nlohmann::json expected = nlohmann::json::parse(value, nullptr, false);
    if (expected.is_discarded()) expected = value;
    (void)app::ResolvePath(snapshot, path);
    // Each input goes through the known operators and then its own, which may be unknown. The
    // results are dropped, as only an orderly return matters.
    for (const char* o : {"==", "!=", "<", "<=", ">", ">=", "contains", "absent", "present"}) {
        (void)app::Compare(snapshot, path, o, expected);
    }
    (void)app::Compare(snapshot, path, op, expected);
}

// "#file NAME" on a line of its own starts the bytes of data-folder file
// NAME (letters, digits, '.', '-', '_'), up to the next such line: a damaged
// store, a stale temporary file, a damaged save.txt.
std::vector<std::pair<std::string, std::string>> SplitFiles(std::string& text) {
    std::vector<std::pair<std::string, std::string>> files;
    const std::string marker = "\n#file ";
    std::size_t at = text.find(marker);
    if (at == std::string::npos) return files;
    std::string rest = text.substr(at + 1);
    // The newline before the marker stays with the script, and rest starts at "#file ", the 6
    // characters that the name skips. Given the three lines "run 1", "#file a.txt" and "hi", the
    // script keeps "run 1" and a.txt gets "hi".
    text.resize(at + 1);
    while (!rest.empty()) {
        const std::size_t eol = rest.find('\n');
        std::string name = rest.substr(6, eol == std::string::npos ? std::string::npos : eol - 6);
        rest = eol == std::string::npos ? "" : rest.substr(eol + 1);
        const std::size_t next = rest.find(marker);
        std::string bytes = rest.substr(0, next);
        rest = next == std::string::npos ? "" : rest.substr(next + 1);
        // Neither a slash nor a leading dot can pass, so each file lands directly in the data
        // folder. The bytes of a refused name are dropped, not returned to the script.
        const bool plain = !name.empty() && name.size() < 64 && name[0] != '.' &&
                           name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_") ==
                               std::string::npos;
        if (plain) files.emplace_back(std::move(name), std::move(bytes));
    }
    return files;
}

void ScriptRun(const std::uint8_t* data, std::size_t size) { (void)RunScript(data, size); }

RunOutcome RunScript(const std::uint8_t* data, std::size_t size) {
    constexpr int kFps = 30;
    constexpr double kMostGameSeconds = 40.0;
    std::string text = Text(data, size);
    // This shortens text, so it must come before the parse and before input.scn is written.
    const auto files = SplitFiles(text);
    try {
        const app::Script script = app::ParseScript(text, "fuzz.scn");
        if (GameSeconds(script, kFps) > kMostGameSeconds) return {};
        for (const auto& c : script.commands) {
            if (c.name == "dump") return {};  // would write a file wherever the input says
        }
    } catch (const app::ScriptError&) {
        // Rejected scripts are run too: the binary must report them with status 2.
    }
    // The folder is named once per process and emptied before each run, so a store left by one
    // input can't change the next.
    static const fs::path root = fs::temp_directory_path() / ("dragonbow-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root, ec);
    fs::create_directories(root / "data", ec);
    for (const auto& [name, bytes] : files) std::ofstream(root / "data" / name, std::ios::binary) << bytes;
    const fs::path script = root / "input.scn";
    std::ofstream(script, std::ios::binary) << text;
    app::AppOptions options;
    options.headless = true;
    options.dataDir = root / "data";
    options.seed = 1;
    options.fps = kFps;
    options.script = script;
    options.dump = root / "dump.json";
    engine::Log::SetEcho(false);
    const int status = app::RunApplication(options);
    if (status != 0 && status != 1 && status != 2) Fault("exit status " + std::to_string(status));
    // A dump is demanded after each accepted status, including the 2 of a rejected script.
    std::ifstream dump(options.dump, std::ios::binary);
    if (!dump) Fault("no dump");
    if (nlohmann::json::parse(dump, nullptr, false).is_discarded()) Fault("the dump is not JSON");
    return {true, status};
}

// Gives null for an unknown name, so callers must check the result before calling it.
Target TargetNamed(const std::string& name) {
    if (name == "script_parser") return &ScriptParser;
    if (name == "save_reader") return &SaveReader;
    if (name == "snapshot_query") return &SnapshotQuery;
    if (name == "script_run") return &ScriptRun;
    return nullptr;
}

}  // namespace fuzz
