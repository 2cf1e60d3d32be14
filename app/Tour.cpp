/*
 * Holds the tour as script text with two kinds of placeholder and turns it into a runnable
 * scenario script. TourScript first puts the window size in place of LANDSCAPE, then Expand
 * replaces each "@NAME" line with a screenshot command and a dump command for the given folder.
 * TourScreens is a separate list of the same names; nothing in the code ties the two, so a screen
 * added to or taken from the path has to be changed in both.
 */
#include "app/Tour.h"

#include <sstream>

#include <nlohmann/json.hpp>

namespace app {
namespace {

// The path, as a scenario script; a line "@NAME" stands for the picture and
// the snapshot of screen NAME. Waits are on what the player would see
// (a panel up, an ad on or off the screen), never on fixed guesses alone.
constexpr const char* kPath = R"(# A fresh install: the splash, then the app-open ad that ends it.
prefs.delete GameData
run 1
@splash
until /ads/onScreen/fullscreen != null 10
run 0.5
@app-open
until /ads/onScreen/fullscreen == null 15
until /scene/name == "GamePlay" 10
until /ui/levelCover/active == false 5
run 0.3
# Level 1's tutorial: a dragon, an archer, a dragon, the merge.
@tutorial-1
tap AdDragonBtn
run 0.8
@tutorial-2
tap adArcherBtn
run 0.8
@tutorial-3
tap AdDragonBtn
run 0.5
until /units/player/2/settled == true 2
@tutorial-4
press dragon-slot:0
move dragon-slot:1
frames 10
release
run 0.5
tap fightBtn
run 4
@battle
until /objects/LevelManager/aiDragonHandlers == 0 40
until /objects/LevelManager/aiArhcerHandlers == 0 40
run 1.6
@victory
until /ui/winPanel/active == true 10
run 1
@win
until /ads/onScreen/fullscreen == null 15
tap winNoThanks
until /ads/onScreen/fullscreen == null 15
until /scene/name == "Splash" 5
until /ads/onScreen/mrec != null 2
frames 6
@loading
until /scene/name == "GamePlay" 5
until /ui/levelCover/active == false 5
run 0.5
# Level 2: the board and every panel of the main menu.
@board
tap settingBtn
run 0.3
@settings
tap rateUsOpenBtn
run 0.3
@rate-us
tap rateUsBackBtn
tap backBtn
# The cards button also asks for an interstitial (the gap since the last
# full-screen ad has passed by now); the panel waits under it.
tap myCardBtn
until /ads/onScreen/fullscreen != null 5
run 1
@interstitial
until /ads/onScreen/fullscreen == null 15
run 0.3
@cards
tap backBtn
tap SummonBtn
run 0.3
@summon
tap backBtn
tap adGemsBtn
run 0.3
@free-gems
tap addRewardedCoinsBtn
until /ads/onScreen/fullscreen != null 5
run 1
@rewarded
until /ads/onScreen/fullscreen == null 15
run 0.5
tap backBtn
call UiManager OpenRareArcherPanel
run 0.3
@rare-archer
tap backBtn
call UiManager OpenRareDragonPanel
run 0.3
@rare-dragon
tap backBtn
# Three dragons bought; two dragged together, then the two of level 2: a
# new level, shown close up, then its card.
tap AdDragonBtn
tap AdDragonBtn
tap AdDragonBtn
run 1
until /units/player/4/settled == true 2
press dragon-slot:1
move world:0,-2.8
frames 20
@drag
move dragon-slot:2
frames 10
release
run 0.25
@merge
run 0.5
press dragon-slot:2
move dragon-slot:0
frames 24
release
until /ui/newWarriorPanel/active == true 5
frames 20
@new-warrior
tap newWarriorContinueBtn
until /ui/fightBtn/active == true 10
run 0.5
# Too weak for level 2's two dragons of level 3: the fail panel.
tap fightBtn
until /ui/failedPanel/active == true 60
# The level's own interstitial comes with the panel; the panel waits under it.
until /ads/onScreen/fullscreen == null 15
run 0.5
@fail
tap failedNoThanks
until /ads/onScreen/fullscreen == null 15
until /scene/name == "GamePlay" 10
until /ui/levelCover/active == false 5
# The same game in a landscape window: the portrait screen in the middle.
window.size LANDSCAPE
run 0.5
@landscape
)";

std::string Expand(const std::filesystem::path& folder, const std::string& path) {
    std::istringstream in(path);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        // Other lines, '#' comments included, are copied as they are. The test for an empty line
        // comes first because line[0] needs a character to look at.
        if (line.empty() || line[0] != '@') {
            out << line << '\n';
            continue;
        }
        // With folder "shots", "@win" becomes a screenshot to shots/win.png and a dump to
        // shots/win.json. No run or frames line stands between the two commands, so the script
        // itself puts no game time between picture and snapshot.
        const std::string name = line.substr(1);
        // Quoted tokens are JSON strings: any folder name survives.
        out << "screenshot " << nlohmann::json((folder / (name + ".png")).string()).dump() << '\n';
        out << "dump " << nlohmann::json((folder / (name + ".json")).string()).dump() << '\n';
    }
    return out.str();
}

}  // namespace

const std::vector<std::string>& TourScreens() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const std::vector<std::string> screens = {
        "splash",   "app-open",  "tutorial-1",  "tutorial-2",  "tutorial-3", "tutorial-4", "board",
        "drag",     "merge",     "new-warrior", "battle",      "victory",    "win",        "fail",
        "settings", "rate-us",   "rare-archer", "rare-dragon", "cards",      "summon",     "free-gems",
        "loading",  "interstitial", "rewarded", "landscape"};
    return screens;
}

std::string TourScript(const std::filesystem::path& folder, int landscapeWidth, int landscapeHeight) {
    std::string path = kPath;
    // A width of 1280 and a height of 720 give "window.size 1280x720".
    const std::string size = std::to_string(landscapeWidth) + "x" + std::to_string(landscapeHeight);
    // Replaces the first LANDSCAPE, nine characters long; the search is case-sensitive, so
    // "@landscape" is left alone. If the word were gone from the path, find would return npos and
    // replace would throw std::out_of_range. This comes before Expand because a folder name that
    // holds LANDSCAPE would otherwise be met first and changed in its place.
    path.replace(path.find("LANDSCAPE"), 9, size);
    return Expand(folder, path);
}

}  // namespace app
