/*
 * Plays one level by sending script lines to the runner and tells the story from the snapshots
 * taken in between. Play is the fixed sequence: splash, purchases, merge, battle, result, saved
 * progress. Step runs one line and folds its outcome into the demo's; when it fails, Play returns
 * at once with that status and message. The helpers read values out of a snapshot by path and put
 * a default where one is absent. A snapshot held here is a copy that does not follow the game, so
 * it is taken again after the steps that change what is told.
 */
#include "app/Demo.h"

#include "app/AppOptions.h"
#include "app/SnapshotQuery.h"

namespace app {
namespace {
// Returns a copy, so the result outlives the snapshot. The fallback stands in only for a path that
// does not resolve; a value found there is returned whatever its type.
nlohmann::json At(const nlohmann::json& snapshot, const std::string& path, nlohmann::json fallback = nullptr) {
    const auto v = ResolvePath(snapshot, path);
    return v ? *v : fallback;
}

// A missing or non-numeric value reads as 0, and a fraction is cut off: 12.7 gives 12.
long long Number(const nlohmann::json& snapshot, const std::string& path) {
    const auto v = At(snapshot, path);
    return v.is_number() ? v.get<long long>() : 0;
}

// The wallet: the menus' when they are up, else the loaded coins plus this battle's takings.
long long Coins(const nlohmann::json& s) {
    const auto menu = At(s, "/objects/UiManager/userCoins");
    if (menu.is_number()) return menu.get<long long>();
    // Either part that is absent counts as 0, so the sum works before both managers are in the
    // scene.
    return Number(s, "/objects/LevelManager/savedData/userCoins") + Number(s, "/objects/GameManager/levelCash");
}

// The counts cover the whole squad, while dragonSlots lists only dragons that name a slot, so it
// can be shorter than `dragons`.
struct Squad {
    int dragons = 0, archers = 0;
    std::vector<std::pair<int, std::string>> dragonSlots;  // level, slot
};

Squad SquadOf(const nlohmann::json& s) {
    Squad q;
    // Without the list the empty array gives a squad of zeros. Units with other tags are passed
    // over.
    for (const auto& u : At(s, "/units/player", nlohmann::json::array())) {
        const std::string tag = u.value("tag", "");
        if (tag == "TeamDragon") {
            ++q.dragons;
            if (u.contains("slot") && u["slot"].is_string()) q.dragonSlots.emplace_back(u.value("level", 0), u["slot"]);
        } else if (tag == "TeamArcher") {
            ++q.archers;
        }
    }
    return q;
}

// The fallback has to be a number: get<double> throws on null.
std::string Seconds(const nlohmann::json& snapshot) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", At(snapshot, "/time/unscaledTime", 0.0).get<double>());
    return text;
}

// Only exactly 1 takes the singular, so 0 reads "0 coins".
std::string Plural(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

void Demo::Say(const std::string& text) {
    std::fprintf(out, "demo: %s\n", text.c_str());
    // Flushed per line so that the story appears as it goes, even when `out` is a pipe or a file.
    std::fflush(out);
}

bool Demo::Step(const std::string& line, RunOutcome& outcome) {
    // The parser gets a whole script, so the single line is closed with a newline.
    const RunOutcome r = runner.Run(ParseScript(line + "\n", "demo"));
    // The counts are added before the status is looked at, so a failing line's work is in the
    // totals too.
    outcome.commandsRun += r.commandsRun;
    outcome.expectationsChecked += r.expectationsChecked;
    if (r.status == kExitOk) return true;
    outcome.status = r.status;
    outcome.message = r.message;
    return false;
}

RunOutcome Demo::Play() {
    RunOutcome outcome;
    // Scene 0's splash first: it hands over to the game scene at 6 s, or as
    // soon as an app-open ad is ready (shown then).
    if (!Step("until /scene/name == \"GamePlay\" 15", outcome)) return outcome;
    Say("splash over after " + Seconds(runner.Snapshot()) + "; the game scene is loaded.");
    if (!Step("run 1", outcome)) return outcome;
    nlohmann::json s = runner.Snapshot();
    int enemyDragons = 0, enemyArchers = 0;
    // A unit with any tag but AiDragon is counted as an archer.
    for (const auto& u : At(s, "/units/enemy", nlohmann::json::array())) {
        (u.value("tag", "") == "AiDragon" ? enemyDragons : enemyArchers) += 1;
    }
    // Read before the battle and kept, because the closing lines name the level that was played.
    const long long level = Number(s, "/objects/LevelManager/loadLevel");
    Say("level " + std::to_string(level) + ": you have " + Plural(Coins(s), "coin", "coins") + "; the enemy fields " +
        Plural(enemyDragons, "dragon", "dragons") + " and " + Plural(enemyArchers, "archer", "archers") + ".");

    // Bought through the menus' buy buttons, as the first level's tutorial leads the player.
    for (const char* kind : {"Dragon", "Archer", "Dragon"}) {
        // Here `s` is still the snapshot from before the click; it is replaced below, once the
        // purchase has had time to happen.
        const Squad before = SquadOf(s);
        if (!Step(std::string("call UiManager OnClickAdd") + kind, outcome) || !Step("run 0.5", outcome))
            return outcome;
        s = runner.Snapshot();
        const Squad after = SquadOf(s);
        // Judged by the size of the squad: 1 dragon and 0 archers growing to 2 and 0 is a
        // purchase. A click that adds nothing is told and the demo goes on.
        const bool bought = after.dragons + after.archers > before.dragons + before.archers;
        const std::string unit = kind == std::string("Dragon") ? "dragon" : "archer";
        const Squad q = SquadOf(s);
        Say(bought ? "bought a level-1 " + unit + ": " + Plural(q.dragons, "dragon", "dragons") + " and " +
                         Plural(q.archers, "archer", "archers") + " on the board, " +
                         Plural(Coins(s), "coin", "coins") + "."
                   : "no free slot for another " + unit + ".");
    }

    // Drop one dragon onto an equal one.
    Squad q = SquadOf(s);
    // An empty `from` means that no pair has been found; the outer loop and the drag below both
    // test it.
    std::string from, to;
    int mergedLevel = 0;
    // Takes the first pair of equal level. With levels 1, 2, 1 it pairs the first slot with the
    // third. The break leaves the inner loop only, and the test on `from` ends the outer one.
    for (std::size_t i = 0; i < q.dragonSlots.size() && from.empty(); ++i) {
        for (std::size_t j = i + 1; j < q.dragonSlots.size(); ++j) {
            if (q.dragonSlots[i].first != q.dragonSlots[j].first) continue;
            from = q.dragonSlots[i].second;
            to = q.dragonSlots[j].second;
            mergedLevel = q.dragonSlots[i].first;
            break;
        }
    }
    if (!from.empty()) {
        if (!Step("drag " + from + " " + to, outcome) || !Step("run 1", outcome)) return outcome;
        s = runner.Snapshot();
        const Squad after = SquadOf(s);
        // `q` is still the squad from before the drag, so a merge shows as one dragon fewer, such
        // as 3 becoming 2.
        bool merged = after.dragons < q.dragons;
        Say(merged ? "merged two level-" + std::to_string(mergedLevel) + " dragons into a level-" +
                         std::to_string(mergedLevel + 1) + " dragon."
                   : "the two level-" + std::to_string(mergedLevel) + " dragons did not merge.");
    }

    // With the ads manager up, its gap from start-up (30 s) is waited out
    // first, so the level's end can show an interstitial.
    const bool ads = ResolvePath(s, "/objects/AdsManager").has_value();
    if (ads && !Step("until /objects/AdsManager/adsGapOver == true 40", outcome)) return outcome;
    if (ads) {
        s = runner.Snapshot();
        const auto banner = At(s, "/ads/onScreen/banner/network");
        // With no banner on screen the value is null and nothing is said.
        if (banner.is_string()) {
            Say(std::string("a banner ad from ") + (banner == "max" ? "AppLovin MAX" : "AdMob") +
                " shows below the board.");
        }
    }

    if (!Step("call LevelManager Battle", outcome)) return outcome;
    s = runner.Snapshot();
    // Read from the same clock as the time after the decision, so that the difference is the
    // battle's length: 12.0 and 31.4 give "19.4".
    const double battleStart = At(s, "/time/time", 0.0).get<double>();
    Say("battle: " + Plural(Number(s, "/objects/LevelManager/playerTeamCount"), "unit", "units") + " of yours against " +
        Plural(Number(s, "/objects/LevelManager/aiTeamCount"), "enemy", "enemies") + ".");
    if (!Step("until /objects/LevelManager/callOnce == true 60", outcome)) return outcome;
    s = runner.Snapshot();
    // A missing value is null, which does not equal true and so reads as lost.
    const bool won = At(s, "/objects/LevelManager/win") == true;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", At(s, "/time/time", 0.0).get<double>() - battleStart);
    const long long takings = Number(s, "/objects/GameManager/levelCash");
    // Set once the battle is decided, so Result() stays empty if an earlier step fails and keeps
    // its text if the last run fails.
    result = "level " + std::to_string(level) + (won ? " won" : " lost") + " after " + seconds + " s of battle, " +
             Plural(takings, "coin", "coins") + " taken";
    Say(std::string(won ? "you won" : "you lost") + " level " + std::to_string(level) + " after " + seconds +
        " s of battle and took " + Plural(takings, "coin", "coins") + ".");

    // The wait for the ad goes straight to the runner and not through Step, so neither its status
    // nor its counts reach the outcome.
    if (ads) {
        // The interstitial comes with the result (2 s after the decision); an
        // ad that does not come is no failure of the demo.
        runner.Run(ParseScript("until /ads/onScreen/fullscreen/format == \"interstitial\" 5\n", "demo"));
        s = runner.Snapshot();
        // Asked again, since the wait above may have ended without an ad.
        if (At(s, "/ads/onScreen/fullscreen/format") == "interstitial") Say("an interstitial ad showed with the result.");
    }
    if (!Step(ads ? "run 8" : "run 3", outcome)) return outcome;
    s = runner.Snapshot();
    const auto saved = At(s, "/prefs/GameData/Level");
    // Missing progress is told as a line of the story; it does not change the outcome's status.
    if (saved.is_number()) {
        Say("progress saved: next level " + std::to_string(saved.get<long long>()) + ", " +
            Plural(Number(s, "/prefs/GameData/userCoins"), "coin", "coins") + ", " +
            Plural(Number(s, "/prefs/GameData/userDiamonds"), "diamond", "diamonds") + ".");
    } else {
        Say("the level's outcome was not saved.");
    }
    return outcome;
}

}  // namespace app
