#pragma once
// The autoplayer's mind: what a person playing the game would do next,
// decided from what is on the screen. It never acts itself; the session
// (AutoPlaySession) carries out each decision with the pointer.
//
// Guarantees:
//  - Decide() reads only the view (buttons, panels, board slots, unit
//    levels, the wallet, prices, whether an ad covers the screen) and the
//    player's own memory of this run; the same views in the same order give
//    the same decisions.
//  - Every level ends in a result panel or is reported stuck: a level that
//    is not ready in time, has no result in time (game time, or real time
//    for a clock that stands still), or whose result panel does not lead on
//    (AutoPlayLimits; the defaults are the kReadyLimit ... constants).
//
// How it plays a level: follow the tutorial's hands on level 1; otherwise
// merge the lowest equal pair while one exists, else buy the cheaper unit
// the wallet covers where a slot of its kind is free (the last free slot of
// a kind only for a unit that finds its equal there), else, when a kind has
// no pair left and one slot free, summon with diamonds the card of its
// lowest level, whose merge climbs the kind's run of levels (diamonds short:
// first a rewarded diamond top-up from the gems panel), else fight. A first
// merge to a new level opens the new-warrior card: continue. Panels that
// open on their own (rating, rare units) are closed, a free rare unit is
// taken. On the result panel it claims with a rewarded ad or taps no
// thanks, alternating from level to level, the seed choosing which comes
// first; a claim without a ready ad, or whose ad brought nothing, falls back
// to no thanks. Full-screen ads are watched to their end by the sandbox's
// viewer (headless runs have no close button to click).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One unit on the player's board.
struct BoardUnit {
    bool dragon = true;
    int level = 1;
    std::string slot;  // "dragon-slot:N" / "archer-slot:N"; empty while off the board
    bool settled = true;
    bool dragging = false;
};

// What the player sees at one moment.
struct AutoPlayView {
    std::int64_t frame = 0;
    double gameTime = 0.0;
    double realTime = 0.0;  // the unscaled clock
    double timeScale = 1.0;
    std::string scene;
    bool levelLoaded = false;  // the game scene's level controller has set its level up
    int level = 0;             // the level number on screen
    bool tutorial = false;
    // UI nodes visible now; buttons also interactable.
    std::vector<std::string> visible;
    std::vector<std::string> tappable;
    long long coins = 0;
    long long diamonds = 0;
    long long dragonPrice = 0, archerPrice = 0;
    bool dragonAdMode = false, archerAdMode = false;
    int freeDragonSlots = 0, freeArcherSlots = 0;
    std::vector<BoardUnit> squad;
    bool showcase = false;  // a merge or summon showcase (camera, card) is running
    bool battleStarted = false;
    bool decided = false;  // the battle's outcome is decided
    bool fullScreenAd = false;
    bool rewardedAdReady = false;
    int rewardsDelivered = 0;  // rewarded-ad outcomes delivered so far in the run

    bool Visible(const std::string& name) const;
    bool Tappable(const std::string& name) const;
};

// Reads the view from snapshot sections (time, scene, ui, units, ads and the
// objects LevelManager, GameManager, UiManager, CameraHandler, AdsManager);
// missing parts read as absent.
AutoPlayView ReadAutoPlayView(const nlohmann::json& snapshot);
// The level caption the player reads ("LEVEL 12"), when it is up, is the level on screen.
void ApplyLevelCaption(AutoPlayView& view, const std::string& caption);

struct AutoPlayAction {
    enum class Kind { Wait, Tap, Drag };
    Kind kind = Kind::Wait;
    std::string target;  // Tap: the button's name; Drag: the point to press
    std::string to;      // Drag: the point to release over
    std::string why;     // for the log and the tests
    static AutoPlayAction Wait(std::string why) { return {Kind::Wait, "", "", std::move(why)}; }
    static AutoPlayAction Tap(std::string name, std::string why) { return {Kind::Tap, std::move(name), "", std::move(why)}; }
    static AutoPlayAction Drag(std::string from, std::string to, std::string why) {
        return {Kind::Drag, std::move(from), std::move(to), std::move(why)};
    }
};

// What became of one level.
struct LevelResult {
    int level = 0;
    std::string outcome;  // "won", "lost" or "stuck"
    double battleSeconds = 0.0;
    std::string choice;   // "claimed", "no thanks", or empty
    std::string squad;    // as it went into battle, strongest first: "D4 D2 A4 A1"
    long long coinsAfter = -1;  // the wallet the next level starts with; -1: never seen
    std::string stuckReason;
};

// "D4 D2 A4 A1": dragons then archers, each strongest first.
std::string SquadText(const std::vector<BoardUnit>& squad);

// How long each stage of a level may take before the level counts as stuck.
struct AutoPlayLimits {
    double ready;      // real seconds from a level's end to the next level's board
    double level;      // game seconds from a level's board to its result
    double levelReal;  // real seconds, the same
    double result;     // real seconds from the result panel to the next scene
};

class AutoPlayer {
public:
    static constexpr double kSettleSeconds = 0.5;    // a look at a fresh level before the first move
    static constexpr double kReadyLimit = 90.0;      // real seconds from a level's end to the next level's board
    static constexpr double kLevelLimit = 900.0;     // game seconds from a level's board to its result
    static constexpr double kLevelRealLimit = 1800.0;
    static constexpr double kResultLimit = 180.0;    // real seconds from the result panel to the next scene
    static constexpr double kRewardWait = 20.0;      // real seconds a claim waits for its ad to be ready
    static constexpr double kClaimWait = 30.0;       // real seconds a claim waits for its ad to pay
    static constexpr double kAnswerWait = 2.0;       // real seconds a paid claim has to leave the panel
    static constexpr int kMaxIdleMerges = 6;         // merges in a row that changed nothing end merging for the level
    static constexpr int kMaxSummons = 4;            // summon panel visits per level
    static constexpr int kMaxTopUps = 2;             // rewarded diamond top-ups per level
    static constexpr double kTopUpWait = 10.0;       // real seconds the top-up waits for its ad to be ready
    static constexpr long long kDiamondsPerCardLevel = 10;  // a summon card's price per unit level

    static constexpr AutoPlayLimits kDefaultLimits{kReadyLimit, kLevelLimit, kLevelRealLimit, kResultLimit};

    explicit AutoPlayer(std::uint64_t seed, AutoPlayLimits limits = kDefaultLimits);

    // The next move. Call with each fresh view; act on the answer, then look again.
    AutoPlayAction Decide(const AutoPlayView& view);

    // Levels finished (a result panel left, or stuck), oldest first; taken once.
    std::vector<LevelResult> TakeFinished();
    // Whether the level under way is stuck; its result is then in TakeFinished().
    bool Stuck() const { return stuck; }
    // Whether the next result panel of the run claims (true) or declines.
    bool ClaimsNext() const { return ((seed + static_cast<std::uint64_t>(resultsSeen)) % 2) == 0; }
    int ResultsSeen() const { return resultsSeen; }
    // Whether the next look needs the whole screen; while a battle runs
    // undecided the player only watches it (time, scene and the level).
    bool WatchingBattle() const { return phase == Phase::Battle && battleEnd < 0; }

private:
    enum class Phase { Loading, Playing, Battle, Result };
    AutoPlayAction Play(const AutoPlayView& view);
    AutoPlayAction OnResult(const AutoPlayView& view);
    std::optional<AutoPlayAction> Merge(const AutoPlayView& view);
    std::optional<AutoPlayAction> Buy(const AutoPlayView& view);
    std::optional<AutoPlayAction> Summon(const AutoPlayView& view);
    std::optional<AutoPlayAction> InSummonPanel(const AutoPlayView& view);
    void Finish(LevelResult result);
    AutoPlayAction MarkStuck(const AutoPlayView& view, const std::string& why);

    std::uint64_t seed;
    AutoPlayLimits limits;
    Phase phase = Phase::Loading;
    bool stuck = false;
    int resultsSeen = 0;
    double phaseRealStart = -1.0;  // real time the phase began (first view in it)
    double phaseGameStart = 0.0;
    double readySince = -1.0;      // game time the board first looked ready
    double battleStart = 0.0, battleEnd = -1.0;
    int merges = 0, idleMerges = 0;
    std::size_t squadBeforeMerge = 0;
    bool mergePending = false;
    // Drags of this level that merged nothing (a big unit in front can take the
    // press meant for a small one): the next try takes another pair or the other way.
    std::vector<std::pair<std::string, std::string>> failedDrags;
    std::pair<std::string, std::string> lastDrag;
    bool rareTaken = false, fightTapped = false;
    // A summon card on its way: the kind and level wanted, and whether its tab was tapped.
    struct WantedCard {
        bool dragon = true;
        int level = 0;
        bool tabTapped = false;
    };
    std::optional<WantedCard> wantedCard;
    int summonsTried = 0;
    // A rewarded diamond top-up on its way (for a card the diamonds do not cover).
    bool wantTopUp = false;
    double topUpSince = -1.0;
    int topUpsTried = 0;
    // The result panel.
    LevelResult current;
    std::optional<LevelResult> pending;  // left its result panel, waiting for the next board's wallet
    bool choiceMade = false, claimTapped = false, noThanksTapped = false;
    double resultSince = -1.0, claimSince = -1.0, answeredSince = -1.0;
    int rewardsAtClaim = 0;
    std::vector<LevelResult> finished;
};

}  // namespace app
