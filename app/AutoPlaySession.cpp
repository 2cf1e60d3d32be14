/*
 * Runs the loop that plays the game: look at the screen, let the player decide, report levels that
 * finished, then carry the decision out as script commands. The player only chooses; taps, drags
 * and the passing of time all go through Act, which hands one script line to the scenario runner.
 * A move that fails is counted and the loop looks again, while a signal leaves the loop as an
 * exception. Play boots the game and sets the clocks that Record measures from, and the counters
 * it fills in the report are what Summary prints.
 */
#include "app/AutoPlaySession.h"

#include <cmath>
#include <fstream>

#include "app/AppOptions.h"
#include "app/Snapshot.h"
#include "engine/core/Engine.h"
#include "engine/core/Vector3.h"
#include "engine/core/Log.h"

namespace app {
namespace {
constexpr double kLookEvery = 0.1;    // seconds between looks while waiting
constexpr double kAfterMove = 0.15;   // seconds a hand rests after a tap or a drag
constexpr int kDragSteps = 10;        // frames of a finger sliding from one slot to another
constexpr double kDragRest = 0.4;     // seconds it rests on the target (the unit follows the finger with a lag)
}  // namespace

AutoPlaySession::AutoPlaySession(engine::Engine& engine, ScenarioRunner& runner, std::FILE* out,
                                 std::filesystem::path stuckDump)
    : eng(engine), runner(runner), out(out), stuckDump(std::move(stuckDump)), look(engine) {}

namespace {
// Finds the line that starts with field and reads the number after it: for "VmRSS:  2048 kB"
// strtol skips the blanks, stops at the unit and gives 2048. If the file cannot be opened or has
// no such line, the loop ends and the result is 0.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::size_t length = std::char_traits<char>::length(field);
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) return std::strtol(line.c_str() + length, nullptr, 10);
    }
    return 0;
}
}  // namespace

long AutoPlaySession::PeakResidentKiB() { return StatusKiB("VmHWM:"); }
long AutoPlaySession::ResidentKiB() { return StatusKiB("VmRSS:"); }

void AutoPlaySession::Record(const LevelResult& result, int index) {
    if (!recordLevel) return;
    // The steady clock is not moved by changes to the system time, so the difference cannot turn
    // negative.
    const auto now = std::chrono::steady_clock::now();
    LevelRecord record;
    record.index = index;
    record.result = result;
    record.wallSeconds = std::chrono::duration<double>(now - lastEndWall).count();
    record.gameTime = eng.TimeNow().time;
    record.gameSeconds = record.gameTime - lastEndGame;
    record.peakKiB = PeakResidentKiB();
    record.residentKiB = ResidentKiB();
    // Both marks move before the recorder is called, so the time the recorder itself takes counts
    // towards the next level.
    lastEndWall = now;
    lastEndGame = record.gameTime;
    recordLevel(record);
}

void AutoPlaySession::Advance(int frames) {
    if (frames > 0) Act("frames " + std::to_string(frames));
}

// Runs one command as a script of its own. Returns false for a move that was not taken, which the
// callers may ignore since the next look shows where things stand.
bool AutoPlaySession::Act(const std::string& line) {
    const RunOutcome r = runner.Run(ParseScript(line + "\n", "autoplay"));
    // A signal arrives as a status of base plus signal number: with a base of 128, 130 means
    // signal 2. It must not be counted as a failed move, or the loop would play on.
    if (r.status >= kExitSignalBase) throw RunInterrupted{r.status - kExitSignalBase};
    if (r.status == kExitOk) return true;
    // The screen did not take the move (a button went away under the finger); look again.
    ++report.failedMoves;
    engine::Log::Warning("autoplay: '" + line + "' was not taken: " + r.message);
    return false;
}

void AutoPlaySession::Drag(const std::string& from, const std::string& to) {
    // A finger: press on the unit, slide over a few frames, rest on the target, lift.
    engine::Vector3 a, b;
    // Both ends are resolved before the press, so a slot that cannot be found leaves no finger
    // down on the screen.
    try {
        a = runner.ScreenPointOf(from);
        b = runner.ScreenPointOf(to);
    } catch (const ScriptError& e) {
        ++report.failedMoves;
        engine::Log::Warning(std::string("autoplay: cannot drag: ") + e.what());
        return;
    }
    auto at = [](float x, float y) {
        char text[64];
        std::snprintf(text, sizeof text, "screen:%.2f,%.2f", x, y);
        return std::string(text);
    };
    // Without a press there is nothing to slide or release. After a press that was taken, a failed
    // move does not stop the sequence, so the release still follows.
    if (!Act("press " + at(a.x, a.y))) return;
    for (int i = 1; i <= kDragSteps; ++i) {
        // The fraction runs from 0.1 to 1.0, so the last step lands on the target: from x 100 to x
        // 300, step 3 is at 160.
        const float t = static_cast<float>(i) / kDragSteps;
        Act("move " + at(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
    }
    // At 60 fps this is 24 moves on the same spot. At least one is made, however low the frame
    // rate.
    const int rest = std::max(1, static_cast<int>(std::lround(kDragRest * eng.Options().fps)));
    for (int i = 0; i < rest; ++i) Act("move " + at(b.x, b.y));
    Act("release");
}

void AutoPlaySession::Print(const LevelResult& r, int index, int levels) {
    char text[512];
    if (r.outcome == "stuck") {
        std::snprintf(text, sizeof text, "autoplay %d/%d: level %d stuck: %s; snapshot in %s", index, levels, r.level,
                      r.stuckReason.c_str(), stuckDump.string().c_str());
    } else {
        std::snprintf(text, sizeof text, "autoplay %d/%d: level %d %s, %.1f s of battle, %s, %lld coins after, squad %s",
                      index, levels, r.level, r.outcome.c_str(), r.battleSeconds, r.choice.c_str(), r.coinsAfter,
                      r.squad.c_str());
    }
    std::fprintf(out, "%s\n", text);
    // Flushed per line, so a long run can be followed even when the output goes to a file or a
    // pipe.
    std::fflush(out);
}

RunOutcome AutoPlaySession::Play(int levels, std::uint64_t seed, AutoPlayLimits limits) {
    RunOutcome outcome;
    // Booting comes before the marks are set, so its time is not charged to the first level.
    runner.EnsureBooted();
    lastEndWall = std::chrono::steady_clock::now();
    lastEndGame = eng.TimeNow().time;
    AutoPlayer player(seed, limits);
    const int fps = eng.Options().fps;
    // At 60 fps a look comes every 6 frames and a move is followed by 9. The floor of 1 matters at
    // low rates, where rounding to 0 would let the loop spin without time passing.
    const int lookFrames = std::max(1, static_cast<int>(std::lround(kLookEvery * fps)));
    const int restFrames = std::max(1, static_cast<int>(std::lround(kAfterMove * fps)));
    while (report.played < levels) {
        const AutoPlayView view = look.Look(!player.WatchingBattle());
        // The level number counts only in the GamePlay scene; elsewhere it enters as 0 and changes
        // nothing.
        report.highestLevel = std::max(report.highestLevel, view.scene == "GamePlay" ? view.level : 0);
        const AutoPlayAction action = player.Decide(view);
        // Finished levels are handled before the action is carried out. A stuck level can come
        // right behind the completed one before it, so the list may hold two entries.
        for (const LevelResult& r : player.TakeFinished()) {
            if (r.outcome == "stuck") {
                report.stuck = true;
                std::ofstream dump(stuckDump, std::ios::binary | std::ios::trunc);
                // The replace handler substitutes invalid UTF-8 instead of throwing, so odd text
                // in the game state cannot lose the dump.
                dump << runner.Snapshot().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
                // A stuck level does not raise played, so its index is one past the last finished
                // level.
                Print(r, report.played + 1, levels);
                Record(r, report.played + 1);
                outcome.status = kExitExpectFailed;
                outcome.message = "autoplay: level " + std::to_string(r.level) + " is stuck: " + r.stuckReason;
                return outcome;
            }
            // Whatever is not "won" adds to the losses, and whatever is not "claimed" adds to the
            // declined, including the longer forms such as "no thanks (no ad to claim with)".
            ++report.played;
            (r.outcome == "won" ? report.won : report.lost) += 1;
            (r.choice == "claimed" ? report.claimed : report.declined) += 1;
            Print(r, report.played, levels);
            Record(r, report.played);
            if (report.played == kEarlyLevels) report.earlyPeakKiB = PeakResidentKiB();
            // Reaching the target ends the run even if a stuck entry follows: the levels asked for
            // are complete.
            if (report.played >= levels) break;
        }
        // The break above leaves only the inner loop. This one ends the run before the decided
        // action touches the screen.
        if (report.played >= levels) break;
        switch (action.kind) {
        case AutoPlayAction::Kind::Wait:
            Advance(lookFrames);
            break;
        case AutoPlayAction::Kind::Tap:
            engine::Log::Info("autoplay: " + action.why + " (tap " + action.target + ")");
            Act("tap " + action.target);
            // The rest follows a failed tap as well, which gives the screen time to change before
            // the next look.
            Advance(restFrames);
            break;
        case AutoPlayAction::Kind::Drag:
            engine::Log::Info("autoplay: " + action.why + " (drag " + action.target + " to " + action.to + ")");
            Drag(action.target, action.to);
            Advance(restFrames);
            break;
        }
    }
    return outcome;
}

std::string AutoPlaySession::Summary(double wallSeconds) const {
    char text[512];
    std::snprintf(text, sizeof text,
                  "autoplay: %d level%s ended in a result panel%s, highest level %d; %d won, %d lost; %d claimed with "
                  "an ad, %d no thanks; %d moves not taken; %.1f s of game time, %.2f s wall time, peak RSS %.1f MiB",
                  report.played, report.played == 1 ? "" : "s", report.stuck ? " (then one stuck)" : "", report.highestLevel, report.won, report.lost,
                  report.claimed, report.declined, report.failedMoves, eng.TimeNow().time, wallSeconds,
                  static_cast<double>(PeakResidentKiB()) / 1024.0);
    std::string summary = text;
    // At exactly kEarlyLevels levels there is no later stretch to compare, so the addition starts
    // one level after. An early peak of 204800 KiB prints as 200.0 MiB.
    if (report.earlyPeakKiB > 0 && report.played > kEarlyLevels) {
        std::snprintf(text, sizeof text, " (%.1f MiB after %d levels)", static_cast<double>(report.earlyPeakKiB) / 1024.0,
                      kEarlyLevels);
        summary += text;
    }
    return summary;
}

}  // namespace app
