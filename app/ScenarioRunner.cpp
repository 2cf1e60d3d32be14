/*
 * Runs a parsed script command by command and turns the first failure into a status and a message.
 * Run hands each command to Execute, which changes preferences or device values, injects pointer
 * input, calls a named operation or writes a dump. Commands that take game time go through
 * Advance, which boots the game if needed and steps it frame by frame. Compare looks at a part of
 * the snapshot and either fails at once or keeps stepping until the condition holds. The result of
 * the last `call` stays in lastCall and goes into every later snapshot, so a check on it must
 * follow the call. Helpers report trouble by throwing, and the type thrown decides the status.
 */
#include "app/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <fstream>

#include "app/AppOptions.h"
#include "app/InterruptSignal.h"
#include "app/ScriptArguments.h"
#include "app/ScriptExtensions.h"
#include "app/Snapshot.h"
#include "app/SnapshotQuery.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/input/Camera.h"
#include "engine/input/PointerInput.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {
// A failed expectation or wait: status 1.
struct ExpectFailure {
    std::string message;
};

// Moves between the press and the release of a `drag`; with a frame each for those two, a drag
// takes 12 frames.
constexpr int kDragFrames = 10;
constexpr double kDefaultUntilSeconds = 60.0;

// Gives the same "file:line" prefix that ScriptError builds, so failed expectations and script
// errors read alike.
std::string At(const Script& script, const ScriptCommand& c) { return script.file + ":" + std::to_string(c.line); }

// The quotes decide the type: 5 is compared as a number, "5" as a string. An unquoted token has to
// be JSON, which the parser has already checked.
nlohmann::json ValueOf(const ScriptToken& token) {
    if (token.quoted) return token.text;
    return nlohmann::json::parse(token.text);
}

// Splits at the first comma, and each half must be used up by stof. "3,4x" is refused, and so is
// "1,2,3", because reading the second half "2,3" stops after one character. On false, `a` may
// already have been changed.
bool ParseXY(const std::string& text, float& a, float& b) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    try {
        std::size_t used = 0;
        const std::string first = text.substr(0, comma), second = text.substr(comma + 1);
        a = std::stof(first, &used);
        if (used != first.size()) return false;
        b = std::stof(second, &used);
        return used == second.size();
    } catch (const std::exception&) {
        // stof throws on an empty half or a number too large for a float; both count as a
        // malformed point.
        return false;
    }
}
}  // namespace

ScenarioRunner::ScenarioRunner(engine::Engine& engine) : eng(engine) {}

void ScenarioRunner::EnsureBooted() {
    if (booted) return;
    // Set before Boot, so a boot that throws is not tried again by a later command.
    booted = true;
    eng.Boot();
}

nlohmann::ordered_json ScenarioRunner::Snapshot() { return BuildSnapshot(eng, lastCall); }

// Rounds to the nearest frame: at 60 fps, 0.51 s is 30.6 and becomes 31 frames. Zero and negative
// times give 0.
int ScenarioRunner::FramesFor(double seconds) const {
    const double frames = seconds * eng.Options().fps;
    if (!(frames > 0)) return 0;  // also NaN
    // The cap has to come before the cast, since converting a double beyond int's range is
    // undefined.
    if (frames >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(std::llround(frames));
}

// Throws instead of returning a flag, so a wait deep inside a command unwinds straight to Run.
void ScenarioRunner::CheckInterrupt() const {
    if (const int signal = InterruptSignal::Pending()) throw RunInterrupted{signal};
}

// Boots even when `frames` is 0, so `run 0` or `frames 0` is enough to start the game. The signal
// is looked at before each frame, which lets a long run stop between two frames.
void ScenarioRunner::Advance(int frames) {
    EnsureBooted();
    for (int i = 0; i < frames; ++i) {
        CheckInterrupt();
        // A given step replaces the engine's own, so it has to step the engine itself or script
        // time stands still.
        if (frameStep) frameStep();
        else eng.Step();
    }
}

// Stops at the first command that fails. Only commands that finished are counted in commandsRun,
// so neither `quit` nor the failing command is included.
RunOutcome ScenarioRunner::Run(const Script& script) {
    RunOutcome outcome;
    expectationsChecked = 0;
    // Copies the counter at the moment the run ends, so failed runs also report how many
    // expectations held before.
    auto end = [&](int status, const std::string& message) {
        outcome.status = status;
        outcome.message = message;
        outcome.expectationsChecked = expectationsChecked;
        return outcome;
    };
    for (const auto& command : script.commands) {
        try {
            // Needed besides the check in Advance, because commands such as prefs.* step no frame
            // and would not notice a signal.
            CheckInterrupt();
            if (command.name == "quit") {
                outcome.quit = true;
                return end(kExitOk, "");
            }
            Execute(script, command);
            ++outcome.commandsRun;
        } catch (const ExpectFailure& f) {
            return end(kExitExpectFailed, f.message);
        } catch (const ScriptError& e) {
            // ScriptError is itself a std::exception, so this handler must stand before the
            // general one, or a bad script would be reported as a failed run.
            return end(kExitBadInput, e.what());
        } catch (const RunInterrupted& i) {
            return end(kExitSignalBase + i.signal, At(script, command) + ": interrupted by " +
                                                       InterruptSignal::Name(i.signal));
        } catch (const std::exception& e) {
            // Whatever else goes wrong is the run's failure, reported at its line.
            return end(kExitRunFailed, At(script, command) + ": the run failed: " + e.what());
        } catch (...) {
            return end(kExitRunFailed, At(script, command) + ": the run failed");
        }
    }
    return end(kExitOk, "");
}

// Indexes the arguments without checking their number: ParseScript has already held each command
// to its count. A command built some other way must keep to the same counts.
void ScenarioRunner::Execute(const Script& script, const ScriptCommand& c) {
    const auto& a = c.args;
    // Does not return, so the code after a failed test can rely on the value it tested.
    auto fail = [&](const std::string& why) { throw ScriptError(script.file, c.line, why); };
    const std::string& n = c.name;
    // Numbers were range-checked up front (ScenarioScript); whole / real only read them.
    auto whole = [&](const ScriptToken& t) {
        const auto v = ParseWholeNumber(t.text);
        if (!v) fail("'" + t.text + "' is not a whole number");
        return *v;
    };
    auto real = [&](const ScriptToken& t) {
        const auto v = ParseNumber(t.text);
        if (!v) fail("'" + t.text + "' is not a number");
        return *v;
    };
    if (n == "prefs.int") {
        // The parser limits N to the 32-bit range, so this cast loses nothing.
        eng.Prefs().SetInt(a[0].text, static_cast<std::int32_t>(whole(a[1])));
        eng.Prefs().Save();
    } else if (n == "prefs.float") {
        eng.Prefs().SetFloat(a[0].text, static_cast<float>(real(a[1])));
        eng.Prefs().Save();
    } else if (n == "prefs.string") {
        eng.Prefs().SetString(a[0].text, a[1].text);
        eng.Prefs().Save();
    } else if (n == "prefs.delete") {
        eng.Prefs().DeleteKey(a[0].text);
        eng.Prefs().Save();
    } else if (n == "device.memory") {
        eng.Device().systemMemorySize = static_cast<int>(whole(a[0]));
    } else if (n == "device.internet") {
        eng.Device().internetReachability = a[0].text == "on"
                                                ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                : engine::NetworkReachability::NotReachable;
    } else if (n == "device.platform") {
        // Any word that is neither android nor ios ends up as the editor; the parser lets only the
        // three known words through.
        eng.Device().platform = a[0].text == "android" ? engine::RuntimePlatform::Android
                                : a[0].text == "ios"   ? engine::RuntimePlatform::IPhonePlayer
                                                       : engine::RuntimePlatform::Editor;
    } else if (n == "run") {
        Advance(FramesFor(real(a[0])));
    } else if (n == "frames") {
        Advance(static_cast<int>(whole(a[0])));
    } else if (n == "until") {
        Compare(script, c, true);
    } else if (n == "expect") {
        Compare(script, c, false);
    } else if (n == "tap") {
        EnsureBooted();
        const engine::UiNodeView* found = nullptr;
        engine::UiNodeView match;
        // The first match in visiting order wins. Hidden, disabled or unplaced buttons are passed
        // over, so a usable one of the same name further on is still found.
        eng.Ui().ForEachUiNode([&](const engine::UiNodeView& v) {
            if (found || !v.visible || !v.button || !v.node || v.node->Name() != a[0].text) return;
            if (!v.button->interactable || !v.button->IsActiveAndEnabled() || !v.layout.valid || !v.layout.screenSpace)
                return;
            // Copied, because the view handed to the visitor need not outlive the callback, while
            // `found` is read after the walk.
            match = v;
            found = &match;
        });
        if (!found) fail("tap: no active, interactable button named '" + a[0].text + "'");
        const auto centre = found->layout.rect.Center();
        // Press and release are both injected before the single frame, so a tap costs one frame.
        eng.Pointer().InjectPress(centre.x, centre.y);
        eng.Pointer().InjectRelease();
        Advance(1);
    } else if (n == "press") {
        EnsureBooted();
        // Resolved after booting, since world and named points need the main camera.
        const engine::Vector3 p = ScreenPoint(script, c, a[0].text);
        eng.Pointer().InjectPress(p.x, p.y);
        Advance(1);
    } else if (n == "move") {
        EnsureBooted();
        const engine::Vector3 p = ScreenPoint(script, c, a[0].text);
        eng.Pointer().InjectMove(p.x, p.y);
        Advance(1);
    } else if (n == "release") {
        EnsureBooted();
        eng.Pointer().InjectRelease();
        Advance(1);
    } else if (n == "drag") {
        EnsureBooted();
        // Both ends are fixed before the press, so whatever the drag sets moving does not bend its
        // path.
        const engine::Vector3 from = ScreenPoint(script, c, a[0].text);
        const engine::Vector3 to = ScreenPoint(script, c, a[1].text);
        eng.Pointer().InjectPress(from.x, from.y);
        Advance(1);
        // Starts at 1 because the press was already at `from`, and reaches t = 1 on the last step.
        // From x = 100 to x = 300 the moves go to 120, 140 and so on up to 300.
        for (int i = 1; i <= kDragFrames; ++i) {
            const float t = static_cast<float>(i) / kDragFrames;
            eng.Pointer().InjectMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            Advance(1);
        }
        // Released only after a frame has run with the pointer at the end point.
        eng.Pointer().InjectRelease();
        Advance(1);
    } else if (n == "call") {
        const std::string& cls = a[0].text;
        const std::string& method = a[1].text;
        // The parser could check the class and the operation but not whether an instance exists
        // now. This command does not boot the game, so it needs an earlier one that does.
        engine::Component* target = eng.FindInstance(cls);
        if (!target) fail("call: no live instance of class '" + cls + "'");
        const engine::OperationTable* table = target->Operations();
        if (!table || !table->Has(method)) fail("call: " + cls + " has no operation '" + method + "'");
        std::vector<engine::OperationArg> args;
        // The first two arguments are the class and the method. Quoted text stays text even if it
        // looks like a number, and an unquoted word that is not a whole number is passed as text
        // too.
        for (std::size_t i = 2; i < a.size(); ++i) {
            if (a[i].quoted) {
                args.emplace_back(a[i].text);
                continue;
            }
            if (const auto v = ParseWholeNumber(a[i].text)) {
                args.emplace_back(*v);
            } else {
                args.emplace_back(a[i].text);
            }
        }
        try {
            lastCall = table->Call(*target, method, args);
        } catch (const engine::OperationError& e) {
            // A call the table refuses ends the run as a script error, unlike an operation that
            // fails while running.
            fail("call " + cls + " " + method + ": " + e.what());
        } catch (const std::exception& e) {
            // The operation itself failed: that is the game's error, not the script's.
            engine::Log::Error("call " + cls + " " + method + " failed: " + e.what());
            // The script goes on after this, and the null keeps a later check from reading the
            // result of an earlier call.
            lastCall = nullptr;
        }
    } else if (n == "pause") {
        eng.SetPaused(true);
    } else if (n == "resume") {
        eng.SetPaused(false);
    } else if (n == "dump") {
        WriteDump(script, c, a[0].text);
    } else if (const ScriptExtension* extension = FindScriptExtension(n)) {
        try {
            extension->run(eng, a);
        } catch (const std::exception& e) {
            // An extension's failure becomes a ScriptError, so the run ends with kExitBadInput at
            // this line.
            fail(n + ": " + e.what());
        }
    } else {
        fail("unknown command '" + n + "'");
    }
}

// Looks before it steps, so an `until` that already holds takes no frame. Neither form boots the
// game before its first look.
void ScenarioRunner::Compare(const Script& script, const ScriptCommand& c, bool waiting) {
    const auto& a = c.args;
    const std::string& path = a[0].text;
    const std::string& op = a[1].text;
    const bool unary = op == "absent" || op == "present";
    const nlohmann::json expected = unary ? nlohmann::json() : ValueOf(a[2]);
    double limit = kDefaultUntilSeconds;
    // SECONDS is there only if one more argument came than the operator needs: `until /a present
    // 5` has three, `until /a == 1 5` has four.
    if (waiting && a.size() == (unary ? 3u : 4u)) {
        const auto given = ParseNumber(a.back().text);
        if (!given || *given < 0) throw ScriptError(script.file, c.line, "until: bad SECONDS '" + a.back().text + "'");
        limit = *given;
    }
    const int maxFrames = FramesFor(limit);
    // Only the section the path reads is built: `until` looks every frame.
    // A path that is not a pointer reads the whole snapshot (and finds nothing).
    std::string section;
    std::size_t second = std::string::npos;
    if (path.size() > 1 && path[0] == '/') {
        // For /objects/Foo/0 the second slash is at index 8, which gives the section "objects";
        // the third is at 12, which gives the class "Foo" below.
        second = path.find('/', 1);
        section = path.substr(1, second == std::string::npos ? std::string::npos : second - 1);
    }
    // And of `objects` only the class it names (a plain name: no pointer escapes, not the count).
    std::string objectClass;
    if (section == "objects" && second != std::string::npos) {
        const std::size_t third = path.find('/', second + 1);
        objectClass = path.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
        if (objectClass == "#" || objectClass.find('~') != std::string::npos) objectClass.clear();
    }
    for (int frame = 0;; ++frame) {
        const auto snapshot = nlohmann::json(BuildSnapshotSection(eng, lastCall, section, objectClass));
        const ComparisonResult r = app::Compare(snapshot, path, op, expected);
        // A comparison that cannot be made ends the run now instead of waiting for the limit.
        if (!r.error.empty()) throw ScriptError(script.file, c.line, c.name + " " + path + ": " + r.error);
        if (r.holds) {
            // Counts the line once, however many frames it waited.
            ++expectationsChecked;
            return;
        }
        // The replace handler swaps invalid UTF-8 for a substitute character; by default dump
        // would throw and hide the real failure.
        const std::string wanted =
            unary ? op : op + " " + expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!waiting) {
            throw ExpectFailure{At(script, c) + ": expect failed: " + path + " expected " + wanted + ", actual " +
                                r.actual};
        }
        // `frame` is the number of frames already stepped, so the last look comes after the full
        // wait. At 60 fps the default limit allows 3600 frames and 3601 looks; a limit of 0 allows
        // one look.
        if (frame >= maxFrames) {
            char seconds[32];
            // %g writes 60 as "60", where std::to_string would write "60.000000".
            std::snprintf(seconds, sizeof seconds, "%g", limit);
            throw ExpectFailure{At(script, c) + ": until timed out after " + seconds + "s: " + path +
                                " expected " + wanted + ", actual " + r.actual};
        }
        Advance(1);
    }
}

void ScenarioRunner::WriteDump(const Script& script, const ScriptCommand& c, const std::string& file) {
    // Binary mode keeps the line ends as "\n" on every platform, so dumps can be compared byte for
    // byte.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw ScriptError(script.file, c.line, "dump: cannot write " + file);
    out << Snapshot().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
}

// Borrows the script path with a made-up script and command, so an error reads "point:0: ...". It
// does not boot the game.
engine::Vector3 ScenarioRunner::ScreenPointOf(const std::string& point) {
    const Script script{"point", {}};
    ScriptCommand command;
    command.name = "move";
    return ScreenPoint(script, command, point);
}

// A screen point is returned as given, with z = 0 and no camera needed. World and named points are
// first turned into a world position and then projected through the main camera.
engine::Vector3 ScenarioRunner::ScreenPoint(const Script& script, const ScriptCommand& c, const std::string& point) {
    auto fail = [&](const std::string& why) { throw ScriptError(script.file, c.line, why); };
    const auto colon = point.find(':');
    if (colon == std::string::npos) fail("POINT '" + point + "' must be screen:X,Y, world:X,Z or NAME:ARG");
    const std::string kind = point.substr(0, colon);
    const std::string rest = point.substr(colon + 1);
    float x = 0, y = 0;
    if (kind == "screen") {
        if (!ParseXY(rest, x, y)) fail("POINT '" + point + "': expected screen:X,Y");
        return {x, y, 0};
    }
    engine::Vector3 world;
    if (kind == "world") {
        if (!ParseXY(rest, x, y)) fail("POINT '" + point + "': expected world:X,Z");
        // The second number goes into z, on the ground plane: world:2,5 becomes (2, 0, 5).
        world = {x, 0, y};
    } else if (engine::ScenarioHooks::HasPointName(kind)) {
        // Looked up anew at each use, as a known kind of point may have nothing behind it at this
        // moment.
        auto resolved = engine::ScenarioHooks::ResolvePoint(kind, rest);
        if (!resolved) fail("POINT '" + point + "' does not exist now");
        world = *resolved;
    } else {
        fail("unknown POINT kind '" + kind + "'");
    }
    engine::Camera* cam = eng.MainCamera();
    if (!cam) fail("POINT '" + point + "': there is no main camera to see it");
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y, s.z};
}

}  // namespace app
