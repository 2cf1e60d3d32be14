/*
 * Decides the next move of a simulated player from a snapshot of the game. ReadAutoPlayView
 * reduces the JSON to a flat view, and Decide takes one view per look and returns one tap, drag or
 * wait; it touches nothing in the game itself. Its phases run from loading through playing and
 * battle to the result and back to loading, with time limits that declare a level stuck. A level's
 * result is held as pending while its panel is left, completed with the wallet the next board
 * shows, and then handed out once by TakeFinished.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <map>


namespace app {
namespace {
// Units above these levels are left out of merging, while two at exactly this level still merge.
constexpr int kTopDragonMerge = 11;  // two of these make the last merged dragon
constexpr int kTopArcherMerge = 9;

// The value at a JSON pointer, or null; read in place (a look happens ten times a second).
const nlohmann::json& At(const nlohmann::json& snapshot, const std::string& path) {
    // A shared null gives the function something to refer to when the path is absent. Otherwise
    // the result points into the snapshot, so it must not outlive it.
    static const nlohmann::json kAbsent;
    const nlohmann::json::json_pointer pointer(path);
    // The check comes first because reading a missing path of a const document does not create it
    // and is an error.
    return snapshot.contains(pointer) ? snapshot[pointer] : kAbsent;
}

// A missing value or one that is not a boolean reads as false, so a snapshot taken while a scene
// loads needs no special handling.
bool Flag(const nlohmann::json& snapshot, const std::string& path) {
    const auto& v = At(snapshot, path);
    return v.is_boolean() && v.get<bool>();
}

// A fractional number is cut towards zero, so 12.9 gives 12.
long long Whole(const nlohmann::json& snapshot, const std::string& path, long long fallback = 0) {
    const auto& v = At(snapshot, path);
    return v.is_number() ? v.get<long long>() : fallback;
}

double Real(const nlohmann::json& snapshot, const std::string& path) {
    const auto& v = At(snapshot, path);
    return v.is_number() ? v.get<double>() : 0.0;
}

// Each entry says whether a slot is taken: true, false, false gives 2 free. Without an array there
// are no free slots, which also keeps the player from buying.
int FreeSlots(const nlohmann::json& slots) {
    int free = 0;
    if (slots.is_array())
        for (const auto& taken : slots) free += taken.is_boolean() && !taken.get<bool>();
    return free;
}

// The panels that open over the main menu; each closes with its back button.
const char* const kBackPanels[] = {"settingsPanel", "summonPanel", "myCardPanel", "AdGemsPanel"};
}  // namespace

bool AutoPlayView::Visible(const std::string& name) const {
    return std::find(visible.begin(), visible.end(), name) != visible.end();
}

bool AutoPlayView::Tappable(const std::string& name) const {
    return std::find(tappable.begin(), tappable.end(), name) != tappable.end();
}

// Reads the whole view in one pass, with a neutral default for what the snapshot lacks, so a view
// can be made in a scene that has no level at all.
AutoPlayView ReadAutoPlayView(const nlohmann::json& s) {
    AutoPlayView v;
    v.frame = Whole(s, "/time/frame");
    v.gameTime = Real(s, "/time/time");
    v.realTime = Real(s, "/time/unscaledTime");
    // A missing scale must default to 1. Real alone would give 0, and Play takes 0 as a paused
    // board and waits.
    v.timeScale = At(s, "/time/timeScale").is_number() ? Real(s, "/time/timeScale") : 1.0;
    const auto& scene = At(s, "/scene/name");
    if (scene.is_string()) v.scene = scene.get<std::string>();
    if (const auto& ui = At(s, "/ui"); ui.is_object()) {
        for (auto it = ui.begin(); it != ui.end(); ++it) {
            // Inactive elements are left out altogether, so a name in tappable is in visible too.
            if (!it.value().is_object() || !it.value().value("active", false)) continue;
            v.visible.push_back(it.key());
            if (it.value().value("interactable", false)) v.tappable.push_back(it.key());
        }
    }
    v.levelLoaded = At(s, "/objects/LevelManager/levelSetUpIndex").is_number();
    v.level = static_cast<int>(Whole(s, "/objects/LevelManager/loadLevel"));
    // Applied after loadLevel has been read, so the number in the caption on screen wins when
    // there is one.
    if (const auto& caption = At(s, "/ui/level/text"); caption.is_string()) ApplyLevelCaption(v, caption.get<std::string>());
    v.tutorial = Flag(s, "/objects/UiManager/tutorial");
    v.coins = Whole(s, "/objects/UiManager/userCoins");
    v.diamonds = Whole(s, "/objects/UiManager/userDiamonds");
    v.dragonPrice = Whole(s, "/objects/UiManager/dragonAmount");
    v.archerPrice = Whole(s, "/objects/UiManager/archerAmount");
    v.dragonAdMode = Flag(s, "/objects/UiManager/showdragonAd");
    v.archerAdMode = Flag(s, "/objects/UiManager/showArcherAd");
    v.freeDragonSlots = FreeSlots(At(s, "/objects/GameManager/slots/dragon"));
    v.freeArcherSlots = FreeSlots(At(s, "/objects/GameManager/slots/archer"));
    if (const auto& units = At(s, "/units/player"); units.is_array()) {
        for (const auto& u : units) {
            BoardUnit b;
            // Any tag other than TeamDragon makes the unit an archer.
            b.dragon = u.value("tag", "") == "TeamDragon";
            b.level = u.value("level", 0);
            // A unit without a slot keeps an empty name, which Play treats as still on its way.
            if (u.contains("slot") && u["slot"].is_string()) b.slot = u["slot"].get<std::string>();
            b.settled = u.value("settled", false);
            b.dragging = u.value("dragging", false);
            v.squad.push_back(b);
        }
    }
    v.showcase = Flag(s, "/objects/GameManager/dragonAimating") || Flag(s, "/objects/GameManager/archerAnimating") ||
                 Flag(s, "/objects/GameManager/summonAnimation") || Flag(s, "/objects/CameraHandler/_animating");
    v.battleStarted = Flag(s, "/objects/LevelManager/startBattle");
    v.decided = Flag(s, "/objects/LevelManager/callOnce");
    v.fullScreenAd = At(s, "/ads/onScreen/fullscreen").is_object();
    v.rewardedAdReady = Flag(s, "/objects/AdsManager/RewardedAdAvailable");
    // Only the number of rewards is kept. OnResult compares it with the number at the time of the
    // claim to tell that the ad was answered.
    if (const auto& rewards = At(s, "/ads/rewards"); rewards.is_array()) v.rewardsDelivered = static_cast<int>(rewards.size());
    return v;
}

// "LEVEL 12" sets 12. A caption in any other form leaves the level as it was.
void ApplyLevelCaption(AutoPlayView& view, const std::string& caption) {
    int shown = 0;
    if (std::sscanf(caption.c_str(), "LEVEL %d", &shown) == 1) view.level = shown;
}

// Dragons come first, each kind from the highest level down: dragons 2 and 4 with an archer 1 give
// "D4 D2 A1". An empty squad becomes "none", so a recorded squad is never an empty string, which
// Decide uses to tell that none was recorded yet.
std::string SquadText(const std::vector<BoardUnit>& squad) {
    std::vector<int> dragons, archers;
    for (const auto& u : squad) (u.dragon ? dragons : archers).push_back(u.level);
    std::sort(dragons.rbegin(), dragons.rend());
    std::sort(archers.rbegin(), archers.rend());
    std::string text;
    for (int l : dragons) text += (text.empty() ? "D" : " D") + std::to_string(l);
    for (int l : archers) text += (text.empty() ? "A" : " A") + std::to_string(l);
    return text.empty() ? "none" : text;
}

AutoPlayer::AutoPlayer(std::uint64_t seed, AutoPlayLimits limits) : seed(seed), limits(limits) {}

// The swap leaves the member list empty, so a result is handed out once.
std::vector<LevelResult> AutoPlayer::TakeFinished() {
    std::vector<LevelResult> out;
    out.swap(finished);
    return out;
}

void AutoPlayer::Finish(LevelResult result) { finished.push_back(std::move(result)); }

// Ends play for good: with stuck set, later calls of Decide only wait. The result is added after
// any level that did complete, so the caller sees them in order.
AutoPlayAction AutoPlayer::MarkStuck(const AutoPlayView& view, const std::string& why) {
    stuck = true;
    LevelResult r = current;
    if (phase == Phase::Loading) {
        // The level before did end in its result; the one after it never came.
        r = LevelResult{};
        // The number must be taken before pending is moved from: if level 7 was left behind, the
        // missing one is 8. Without a pending level the view's number has to do.
        r.level = pending ? pending->level + 1 : view.level;
        if (pending) Finish(std::move(*pending));
        pending.reset();
    }
    // A stall before any level was begun has no number of its own, so the view gives one.
    if (r.level == 0) r.level = view.level;
    r.outcome = "stuck";
    r.stuckReason = why;
    Finish(std::move(r));
    return AutoPlayAction::Wait("stuck: " + why);
}

// Checks the phases in the order result, loading, playing. A look that ends one phase goes on into
// the next, so no look is wasted on the change.
AutoPlayAction AutoPlayer::Decide(const AutoPlayView& view) {
    if (stuck) return AutoPlayAction::Wait("stuck");
    // The clocks start with the first look rather than at construction, so time spent before it
    // does not count against a limit.
    if (phaseRealStart < 0) {
        phaseRealStart = view.realTime;
        phaseGameStart = view.gameTime;
    }
    auto enter = [&](Phase next) {
        phase = next;
        phaseRealStart = view.realTime;
        phaseGameStart = view.gameTime;
    };
    const bool resultShown = view.Visible("winPanel") || view.Visible("failedPanel");
    const bool inGame = view.scene == "GamePlay";
    char limit[160];

    // A panel that only vanishes does not end this phase while the level still reports a battle or
    // a decision. Those flags clear with a fresh level, and that is what shows the move onward.
    if (phase == Phase::Result) {
        // The result panel was left: the scene went, or a fresh level controller replaced it.
        if (!inGame || (!resultShown && !view.decided && !view.battleStarted)) {
            enter(Phase::Loading);
            readySince = -1.0;
        } else {
            if (view.realTime - phaseRealStart > limits.result) {
                std::snprintf(limit, sizeof limit, "the result panel did not lead to the next level within %.0f s",
                              limits.result);
                return MarkStuck(view, limit);
            }
            return OnResult(view);
        }
    }

    if (phase == Phase::Loading) {
        // A level number and a set-up level are both needed, and the flags of the previous battle
        // must be gone, or the old board could pass for the new one.
        const bool ready = inGame && view.levelLoaded && view.level > 0 && !view.battleStarted && !view.decided &&
                           !resultShown;
        if (!ready) {
            // Readiness has to hold without a break, so one look that is not ready starts the
            // settling time again.
            readySince = -1.0;
            if (view.realTime - phaseRealStart > limits.ready) {
                std::snprintf(limit, sizeof limit, "no level ready to play within %.0f s (scene \"%s\")", limits.ready,
                              view.scene.c_str());
                return MarkStuck(view, limit);
            }
            return AutoPlayAction::Wait(inGame ? "the level is being set up" : "loading");
        }
        if (readySince < 0) readySince = view.gameTime;
        // The small tolerance lets a sum of frame times that lands just under the settling time
        // still count as reached.
        if (view.gameTime - readySince < kSettleSeconds - 1e-9) return AutoPlayAction::Wait("a look at the board");
        // The level before is complete now: its wallet is what this board starts with.
        if (pending) {
            // The balance is read only now, so a reward credited while the panel was being left is
            // included.
            pending->coinsAfter = view.coins;
            Finish(std::move(*pending));
            pending.reset();
        }
        // From here the state belongs to the new level. Anything that limits or remembers moves
        // within a level has to be reset here, or it would carry over, while resultsSeen is kept
        // because it counts across levels.
        enter(Phase::Playing);
        current = LevelResult{};
        current.level = view.level;
        merges = idleMerges = 0;
        mergePending = false;
        failedDrags.clear();
        rareTaken = fightTapped = false;
        wantedCard.reset();
        summonsTried = topUpsTried = 0;
        wantTopUp = false;
        battleEnd = -1.0;
        choiceMade = claimTapped = noThanksTapped = false;
    }

    // Playing or in battle: the level must come to its result in time.
    if (view.gameTime - phaseGameStart > limits.level || view.realTime - phaseRealStart > limits.levelReal) {
        std::snprintf(limit, sizeof limit, "no result after %.0f s of game time (%.0f s of real time)",
                      view.gameTime - phaseGameStart, view.realTime - phaseRealStart);
        return MarkStuck(view, limit);
    }
    if (resultShown) {
        // An end already noted when the fight was decided is kept, so the wait for the panel is
        // not counted: started at 20.0, decided at 51.5 and shown at 53.0 gives 31.5 seconds.
        if (battleEnd < 0) battleEnd = view.gameTime;
        current.outcome = view.Visible("winPanel") ? "won" : "lost";
        // If no look fell in the battle, there is no span to measure and it is recorded as 0.
        current.battleSeconds = phase == Phase::Battle ? battleEnd - battleStart : 0.0;
        phase = Phase::Result;
        // Only the real-time mark restarts, since the limit on the result panel is measured in
        // real time.
        phaseRealStart = view.realTime;
        return OnResult(view);
    }
    if (view.battleStarted || view.decided) {
        if (phase != Phase::Battle) {
            // Set directly instead of through enter, which would restart the clocks and give the
            // battle a fresh time limit.
            phase = Phase::Battle;
            // After our own tap the start was noted at the tap. A battle that began some other way
            // starts with the first look that sees it.
            if (!fightTapped) battleStart = view.gameTime;
            battleEnd = -1.0;
            if (current.squad.empty()) current.squad = SquadText(view.squad);
        }
        if (view.decided && battleEnd < 0) battleEnd = view.gameTime;
        return AutoPlayAction::Wait("the battle");
    }
    return Play(view);
}

// Works from the top of the screen down: an ad or panel that covers the board is dealt with first,
// then a moving board is waited out, and only then are units merged, bought or summoned. The fight
// is tapped once none of these has a move to offer.
AutoPlayAction AutoPlayer::Play(const AutoPlayView& view) {
    if (view.fullScreenAd) return AutoPlayAction::Wait("an ad is on screen; the viewer watches it");
    if (view.Visible("newWarriorPanel")) return AutoPlayAction::Tap("newWarriorContinueBtn", "the new warrior's card");
    if (view.Visible("rateUsPanel")) return AutoPlayAction::Tap("rateUsBackBtn", "not rating now");
    for (const char* kind : {"Dragon", "Archer"}) {
        const std::string k = kind;
        if (!view.Visible("rare" + k + "Panel")) continue;
        // One flag serves both kinds, so at most one free rare unit is taken per level. It is set
        // with the tap, and the next look that still finds the panel closes it.
        if (view.Visible("get" + k + "RewardFreeView") && view.Tappable("get" + k + "RewardBtn") && !rareTaken) {
            rareTaken = true;
            return AutoPlayAction::Tap("get" + k + "RewardBtn", "a free rare " + (k == "Dragon" ? std::string("dragon") : "archer"));
        }
        return AutoPlayAction::Tap("backBtn", "closing the rare " + k + " panel");
    }
    if (view.Visible("summonPanel")) {
        // Without a move from here the panel falls to the list of back panels below and is closed.
        if (auto move = InSummonPanel(view)) return *move;
    }
    if (view.Visible("AdGemsPanel") && wantTopUp) {
        if (view.rewardedAdReady && view.Tappable("addRewardedDiamondsBtn")) {
            // Cleared with the tap, so once the ad is over the panel is closed rather than tapped
            // for another round.
            wantTopUp = false;
            return AutoPlayAction::Tap("addRewardedDiamondsBtn", "50 diamonds for an ad");
        }
        // The wait starts with the first look that finds the panel open without an ad ready. When
        // it runs out, wantTopUp is dropped and the loop below closes the panel.
        if (topUpSince < 0) topUpSince = view.realTime;
        if (view.realTime - topUpSince < kTopUpWait) return AutoPlayAction::Wait("waiting for the diamonds' ad");
        wantTopUp = false;
    }
    for (const char* panel : kBackPanels)
        if (view.Visible(panel)) return AutoPlayAction::Tap("backBtn", std::string("closing ") + panel);
    // Hands off while the board moves: a showcase, a unit on its way, the menu away.
    if (view.showcase || view.timeScale == 0.0 || !view.Visible("mainMenu")) return AutoPlayAction::Wait("the board is busy");
    // A unit in motion has no reliable slot to drag from, and the squad's size could be read in
    // the middle of a merge.
    for (const auto& u : view.squad)
        if (u.dragging || !u.settled || u.slot.empty()) return AutoPlayAction::Wait("a unit is moving");
    // The last drag is judged on the first quiet look after it, before anything can be bought. A
    // squad of 6 that became 5 has merged; one still at 6 has not, and that drag is remembered so
    // Merge tries another.
    if (mergePending) {
        mergePending = false;
        if (view.squad.size() < squadBeforeMerge) {
            idleMerges = 0;
        } else {
            ++idleMerges;
            failedDrags.push_back(lastDrag);
        }
    }

    if (view.tutorial) {
        // Level 1 leads by the hand; only the button it points at takes a tap.
        if (view.Visible("DragonHand") && view.Tappable("AdDragonBtn")) return AutoPlayAction::Tap("AdDragonBtn", "the tutorial's dragon");
        if (view.Visible("ArcherHand") && view.Tappable("adArcherBtn")) return AutoPlayAction::Tap("adArcherBtn", "the tutorial's archer");
        // The tutorial's merge uses the same search as normal play. If it finds no pair, the
        // player waits instead of going on to the fight.
        if (view.Visible("tutorialHand")) {
            if (auto merge = Merge(view)) return *merge;
            return AutoPlayAction::Wait("the tutorial's merge");
        }
    } else {
        for (const char* kind : {"Dragon", "Archer"}) {
            const std::string k = kind;
            if (rareTaken || !view.Visible("rare" + k + "FreeBadge") || !view.Tappable("rare" + k + "Btn")) continue;
            return AutoPlayAction::Tap("rare" + k + "Btn", "a free rare unit is offered");
        }
        // Merging comes first because it frees slots, which Buy then looks for. Summon comes last,
        // as it spends diamonds on a board that neither could help.
        if (auto merge = Merge(view)) return *merge;
        if (auto buy = Buy(view)) return *buy;
        if (auto summon = Summon(view)) return *summon;
    }
    if (view.Tappable("fightBtn")) {
        // The squad is written down before the battle, while it is complete. If the tap is not
        // taken, the next look comes back here and notes the time and squad afresh.
        fightTapped = true;
        battleStart = view.gameTime;
        current.squad = SquadText(view.squad);
        return AutoPlayAction::Tap("fightBtn", "fight");
    }
    return AutoPlayAction::Wait("nothing to do yet");
}

// Returns one drag at a time and leaves notes for Play to judge it by. After kMaxIdleMerges drags
// in a row without effect it offers no more, so a board that refuses merges cannot hold up the
// fight.
std::optional<AutoPlayAction> AutoPlayer::Merge(const AutoPlayView& view) {
    if (idleMerges >= kMaxIdleMerges) return std::nullopt;
    // The lowest equal pair (dragons first on a tie): merging from the bottom
    // up lets each new unit meet its equal.
    std::map<std::pair<int, int>, std::vector<const BoardUnit*>> groups;  // (level, archer?) -> units
    for (const auto& u : view.squad) {
        if (u.level < 1 || u.level > (u.dragon ? kTopDragonMerge : kTopArcherMerge)) continue;
        // The map sorts by level and then by kind, 0 for dragons: with D2 D2 A1 A1 on the board,
        // the archers are merged first.
        groups[{u.level, u.dragon ? 0 : 1}].push_back(&u);
    }
    auto failed = [&](const std::string& from, const std::string& to) {
        return std::find(failedDrags.begin(), failedDrags.end(), std::make_pair(from, to)) != failedDrags.end();
    };
    for (const auto& [key, units] : groups) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            for (std::size_t j = i + 1; j < units.size(); ++j) {
                // A pair is tried in both directions, the later unit onto the earlier one first,
                // since a drag that fails one way may still work the other.
                for (const auto& [from, to] : {std::make_pair(units[j]->slot, units[i]->slot),
                                               std::make_pair(units[i]->slot, units[j]->slot)}) {
                    if (failed(from, to)) continue;
                    mergePending = true;
                    squadBeforeMerge = view.squad.size();
                    lastDrag = {from, to};
                    ++merges;
                    return AutoPlayAction::Drag(from, to, std::string("merge two level-") + std::to_string(key.first) +
                                                              (key.second == 0 ? " dragons" : " archers"));
                }
            }
        }
    }
    return std::nullopt;
}

// Buys one unit per look, so the prices and slots of the next purchase are read from a fresh view.
std::optional<AutoPlayAction> AutoPlayer::Buy(const AutoPlayView& view) {
    // The last free slot of a kind is kept for a unit that finds its equal
    // there (a level-1 partner, or a summoned card): a board of distinct
    // levels with no slot left could never merge again.
    auto room = [&](bool dragon) {
        const int free = dragon ? view.freeDragonSlots : view.freeArcherSlots;
        if (free > 1) return true;
        if (free < 1) return false;
        // A level-1 unit of the same kind can merge with the purchase, which frees the slot again.
        for (const auto& u : view.squad)
            if (u.dragon == dragon && u.level == 1) return true;
        return false;
    };
    const bool dragon = view.Tappable("AdDragonBtn") && !view.dragonAdMode && view.coins >= view.dragonPrice && room(true);
    const bool archer = view.Tappable("adArcherBtn") && !view.archerAdMode && view.coins >= view.archerPrice && room(false);
    if (!dragon && !archer) return std::nullopt;
    // Holds when just one kind can be bought. The comparison below is needed only when both can.
    bool pickDragon = dragon;
    if (dragon && archer) {
        // The cheaper one; on equal prices the kind with fewer units on the board, then the dragon.
        if (view.dragonPrice != view.archerPrice) {
            // Prices of 100 and 120 pick the first. At equal prices, 3 dragons and 2 archers pick
            // an archer, and 2 of each pick a dragon.
            pickDragon = view.dragonPrice < view.archerPrice;
        } else {
            long long d = 0, a = 0;
            for (const auto& u : view.squad) (u.dragon ? d : a) += 1;
            pickDragon = d <= a;
        }
    }
    return pickDragon ? AutoPlayAction::Tap("AdDragonBtn", "buy a dragon for " + std::to_string(view.dragonPrice))
                      : AutoPlayAction::Tap("adArcherBtn", "buy an archer for " + std::to_string(view.archerPrice));
}

// Chooses a card that will pair with a unit already on the board. This call only opens the panel;
// the wish is kept in wantedCard, and InSummonPanel carries it out over the next looks.
std::optional<AutoPlayAction> AutoPlayer::Summon(const AutoPlayView& view) {
    if (summonsTried >= kMaxSummons || !view.Tappable("SummonBtn")) return std::nullopt;
    // A kind with one slot free and no pair: a card of its lowest level
    // meets its equal and the merges climb as far as the levels run on.
    for (const bool dragon : {true, false}) {
        if ((dragon ? view.freeDragonSlots : view.freeArcherSlots) != 1) continue;
        int lowest = 0;
        for (const auto& u : view.squad) {
            // Units too high to merge are no use as partners, so they do not count for the lowest
            // level.
            if (u.dragon != dragon || u.level > (dragon ? kTopDragonMerge : kTopArcherMerge)) continue;
            if (lowest == 0 || u.level < lowest) lowest = u.level;
        }
        // A level-1 partner is left to Buy, and 0 means that no unit of this kind can still merge.
        if (lowest < 2) continue;
        // The price grows with the level, so a level-3 card costs three times a level-1 card. If
        // it is too dear and no top-up is left, the other kind still gets its turn.
        if (view.diamonds < kDiamondsPerCardLevel * lowest) {
            if (topUpsTried >= kMaxTopUps || !view.Tappable("adGemsBtn")) continue;
            ++topUpsTried;
            wantTopUp = true;
            // A negative time marks the wait as not begun; it starts once the panel is seen open.
            topUpSince = -1.0;
            return AutoPlayAction::Tap("adGemsBtn", "diamonds for a level-" + std::to_string(lowest) + " card");
        }
        ++summonsTried;
        wantedCard = WantedCard{dragon, lowest, false};
        return AutoPlayAction::Tap("SummonBtn", std::string("summon a level-") + std::to_string(lowest) +
                                                    (dragon ? " dragon" : " archer") + " with diamonds");
    }
    return std::nullopt;
}

// Takes one step per look: tap the card if it can be tapped, else switch to the tab of its kind
// once, else give up.
std::optional<AutoPlayAction> AutoPlayer::InSummonPanel(const AutoPlayView& view) {
    if (!wantedCard) return std::nullopt;
    const std::string kind = wantedCard->dragon ? "Dragon" : "Archer";
    // The spelling has to match the name of the element in the game, so a level-3 dragon gives
    // "sumonDragonCard3".
    const std::string card = "sumon" + kind + "Card" + std::to_string(wantedCard->level);
    if (view.Tappable(card)) {
        const std::string why = "the level-" + std::to_string(wantedCard->level) + " card";
        // The name and the reason are built before this, as both read the wish. Clearing it makes
        // the next look close the panel.
        wantedCard.reset();
        return AutoPlayAction::Tap(card, why);
    }
    if (!wantedCard->tabTapped && view.Tappable("summon" + kind + "Button")) {
        // Set so that a card still missing after the switch ends the search instead of tapping the
        // tab forever.
        wantedCard->tabTapped = true;
        return AutoPlayAction::Tap("summon" + kind + "Button", "the " + kind + " cards");
    }
    wantedCard.reset();  // not on sale: leave the panel
    return std::nullopt;
}

// Called on each look while the panel is up, so its steps are remembered in flags. The choice is
// made once, and a claim that cannot be paid falls back to leaving without it.
AutoPlayAction AutoPlayer::OnResult(const AutoPlayView& view) {
    if (view.fullScreenAd) return AutoPlayAction::Wait("an ad is on screen; the viewer watches it");
    if (view.Visible("rateUsPanel")) return AutoPlayAction::Tap("rateUsBackBtn", "not rating now");
    const bool won = view.Visible("winPanel");
    const std::string claimBtn = won ? "winClaimBtn" : "failedClaimBtn";
    const std::string noThanksBtn = won ? "winNoThanks" : "failedNoThanks";
    // This block must run before the rest, which reads and changes pending without checking that
    // it is there.
    if (!choiceMade) {
        choiceMade = true;
        current.choice = ClaimsNext() ? "claim" : "no thanks";
        ++resultsSeen;
        resultSince = view.realTime;
        // The level is over for the player; it completes when the next board shows its wallet.
        pending = current;
    }
    auto noThanks = [&](const std::string& choice) {
        // The recorded choice follows what is really done, so a claim that ends here is counted as
        // declined. The button is tapped once; if nothing comes of it, the limit on the result
        // phase ends the wait.
        pending->choice = choice;
        if (noThanksTapped || !view.Tappable(noThanksBtn)) return AutoPlayAction::Wait("leaving the result panel");
        noThanksTapped = true;
        return AutoPlayAction::Tap(noThanksBtn, "no thanks");
    };
    if (pending->choice == "no thanks" || noThanksTapped) return noThanks(pending->choice);
    if (!claimTapped) {
        if (view.rewardedAdReady && view.Tappable(claimBtn)) {
            claimTapped = true;
            claimSince = view.realTime;
            answeredSince = -1.0;
            // Rewards from earlier ads are in the count already: with 3 at the claim, a count of 4
            // shows that this ad was answered.
            rewardsAtClaim = view.rewardsDelivered;
            pending->choice = "claimed";
            return AutoPlayAction::Tap(claimBtn, "claim with an ad");
        }
        // Looks without an ad keep waiting until this time is up, and then the panel is left
        // empty-handed.
        if (view.realTime - resultSince > kRewardWait) return noThanks("no thanks (no ad to claim with)");
        return AutoPlayAction::Wait("waiting for the rewarded ad");
    }
    // The ad was watched and answered, yet the panel stays: it brought nothing.
    if (view.rewardsDelivered > rewardsAtClaim && answeredSince < 0) answeredSince = view.realTime;
    // The shorter case is an ad that was answered while the panel stayed. The second limit covers
    // an ad that never reports a reward, where answeredSince stays negative.
    if ((answeredSince >= 0 && view.realTime - answeredSince > kAnswerWait) || view.realTime - claimSince > kClaimWait)
        return noThanks("no thanks (the claim's ad paid nothing)");
    return AutoPlayAction::Wait("the claim is being paid");
}

}  // namespace app
