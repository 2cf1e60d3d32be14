/*
 * Gives tests a component for each hook interface, so code that calls a hook can run and be
 * checked without the real menus, sound or ads. Calls come in through the interface and are
 * counted or appended to public fields, which the test reads afterwards; queries are answered from
 * public fields that the test may set beforehand. None of the records is cleared by the fakes
 * themselves, so a test that compares counts over several phases has to note or reset them
 * between.
 */
#pragma once
// Recording stand-ins for the hook interfaces that later issues implement
// (menus, sound, haptics, the showcase camera). Each registers itself when
// its node wakes; add one with eng->CreateNode(...)->AddComponent<...>().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/level/AdsHooks.h"
#include "game/level/AnalyticsHooks.h"
#include "game/level/HapticsHooks.h"
#include "game/level/MenuHooks.h"
#include "game/level/ShowcaseHooks.h"
#include "game/level/SoundHooks.h"

namespace gametest {

// The switches start as haptics, sounds and music on, with no tutorial, no blocked dragging and no
// pointer over the UI. Overrides with an empty body leave no trace, so a test cannot tell from
// this fake whether Win or Failed was called.
struct FakeMenus : engine::Component, game::MenuHooks {
    bool tutorial = false;
    bool haptics = true;
    bool sounds = true;
    bool music = true;
    bool stopDragging = false;
    bool overUi = false;
    int fightTutorials = 0;
    int disableMainMenu = 0;
    int enableMainMenu = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> newWarriors;  // (type, card index)
    std::int64_t fightingCoins = 0;

    void Awake() override { MenuHooks::Register(this, this); }
    void SetUserCoins() override {}
    void ShowRarePanel() override {}
    void OnDataLoaded() override {}
    void Win() override {}
    void Failed() override {}
    void DisableMainMenu() override { ++disableMainMenu; }
    void EnableMainMenu() override { ++enableMainMenu; }
    // Both balances stay at zero whatever happens: coins paid through AddFightingCoins gather in
    // fightingCoins and do not raise UserCoins.
    std::int64_t UserCoins() const override { return 0; }
    std::int32_t UserDiamonds() const override { return 0; }
    void AddFightingCoins(std::int64_t coins) override { fightingCoins += coins; }
    bool FreeRareArcherConsumed() const override { return false; }
    bool FreeRareDragonConsumed() const override { return false; }
    bool Tutorial() const override { return tutorial; }
    void SetFightTutorial() override { ++fightTutorials; }
    void NewWarriorUnlocked(std::int32_t type, std::int32_t cardIndex) override { newWarriors.emplace_back(type, cardIndex); }
    bool GameHaptics() const override { return haptics; }
    bool GameSounds() const override { return sounds; }
    bool GameMusic() const override { return music; }
    bool StopDragging() const override { return stopDragging; }
    bool IsPointerOverUIObject() const override { return overUi; }
};

// All cues share one list, so a test can check their order as well as their number. Recording does
// not look at the sound switch of FakeMenus: a cue lands here whenever the method is called.
struct FakeSound : engine::Component, game::SoundHooks {
    std::vector<std::string> played;
    // Compares whole entries, and these are the short names pushed below, not the method names.
    // After Win, Hold, Win, Count("Win") gives 2 and Count("PlayWinSfx") gives 0.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& p : played) n += p == name ? 1 : 0;
        return n;
    }
    void Awake() override { SoundHooks::Register(this, this); }
    void PlayWinSfx() override { played.push_back("Win"); }
    void PlayFailedSfx() override { played.push_back("Failed"); }
    void PlayHoldSfx() override { played.push_back("Hold"); }
    void PLayHumanHurtSfx() override { played.push_back("HumanHurt"); }
    void HumanDieSfx() override { played.push_back("HumanDie"); }
    void PlayDinoAttackSfx() override { played.push_back("DinoAttack"); }
    void PlayDinoDieSfx() override { played.push_back("DinoDie"); }
    void PlayMergeSfx() override { played.push_back("Merge"); }
    void PlayArrowReleaseSfx() override { played.push_back("ArrowRelease"); }
    void PlayArrowImpactSfx() override { played.push_back("ArrowImpact"); }
    void PlayButtonClickSfx() override { played.push_back("ButtonClick"); }
    void PlayDialCashRewardSfx() override { played.push_back("DialCashReward"); }
    void PlayPurchaseSfx() override { played.push_back("Purchase"); }
    void LevelLoadSfx() override { played.push_back("LevelLoad"); }
    void PlayDialTickSfx() override { played.push_back("DialTick"); }
    // Stopping is logged like a cue, so it adds to played.size() and its place shows whether it
    // came after the ticks.
    void StopWheelTick() override { played.push_back("StopWheelTick"); }
};

struct FakeHaptics : engine::Component, game::HapticsHooks {
    int shortOnes = 0, medium = 0, heavy = 0;
    void Awake() override { HapticsHooks::Register(this, this); }
    void DoHaptics_Short() override { ++shortOnes; }
    void DoHaptics_Medium() override { ++medium; }
    void DoHaptics_Heavy() override { ++heavy; }
};

// An ads manager that records every request. Rewarded requests are answered
// at once with `rewardedOutcome`, or, with `holdRewarded`, kept until the
// test answers them through Answer (as a slow or late advertisement).
struct FakeAds : engine::Component, game::AdsHooks {
    bool rewardedOutcome = true;
    // Read anew at each request. Turning it off again does not answer what is already pending;
    // those callbacks still wait for Answer.
    bool holdRewarded = false;
    std::vector<std::string> interstitials;
    std::vector<std::string> rewarded;
    // Oldest first. An entry can be an empty function, because a held request is stored without
    // testing its callback.
    std::vector<std::function<void(bool)>> pending;
    int bannerShows = 0, bannerHides = 0, mrecHides = 0;
    std::vector<std::string> mrecs;
    // Changed only by the test; showing the advertisement does not use it up.
    bool appOpenReady = false;
    int appOpenShows = 0;

    void Awake() override { AdsHooks::Register(this, this); }
    void PlayInterstitialAd(const std::string& placement) override { interstitials.push_back(placement); }
    void PlayRewardedAd(std::function<void(bool)> callback, const std::string& placement) override {
        // Recorded before the callback can run, so a callback that looks at this list already
        // finds its own request in it.
        rewarded.push_back(placement);
        if (holdRewarded) pending.push_back(std::move(callback));
        else if (callback) callback(rewardedOutcome);
    }
    // Answers the oldest held request.
    void Answer(bool outcome) {
        // With nothing held the outcome is dropped, not kept for a later request.
        if (pending.empty()) return;
        // The callback leaves the list before it runs, because it may ask for another
        // advertisement. That request may append to pending and move its elements, so calling
        // through the stored element would not be sound. A request held during the call waits for
        // the next Answer.
        auto callback = std::move(pending.front());
        pending.erase(pending.begin());
        if (callback) callback(outcome);
    }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    void ShowMrec(const std::string& placement) override { mrecs.push_back(placement); }
    void HideMrec() override { ++mrecHides; }
    bool isAppOpenReady() const override { return appOpenReady; }
    void ShowAppOpenForceFully() override { ++appOpenShows; }
    // Icons the menus handed to a button's ad-aware component: "BUTTON:SPRITE".
    std::vector<std::string> iconUpdates;
    void AdIconUpdate(engine::Node& button, engine::Image* icon) override {
        // A null icon is a valid report and is written as "(none)", so a button named Spin without
        // an icon gives "Spin:(none)".
        iconUpdates.push_back(button.Name() + ":" + (icon ? icon->spriteId : std::string("(none)")));
    }
};

// An events tracker that records every report as "Event:argument".
struct FakeAnalytics : engine::Component, game::AnalyticsHooks {
    std::vector<std::string> events;
    void Awake() override { AnalyticsHooks::Register(this, this); }
    void TrackLevelProgressionStatus(game::LevelProgressionStatus status, std::int32_t level) override {
        // Whatever is neither Started nor Completed is reported as Failed. Level 3 started becomes
        // "LevelStarted:3".
        const char* name = status == game::LevelProgressionStatus::Started     ? "Started"
                           : status == game::LevelProgressionStatus::Completed ? "Completed"
                                                                               : "Failed";
        events.push_back(std::string("Level") + name + ":" + std::to_string(level));
    }
    void SelectedRareCharacter(const std::string& c) override { events.push_back("SelectedRareCharacter:" + c); }
    void RewardedCharacter(const std::string& c) override { events.push_back("RewardedCharacter:" + c); }
    void HotRewardedCharacter(const std::string& c) override { events.push_back("HotRewardedCharacter:" + c); }
    void MultiplyLvlCoins(bool pressed) override { events.push_back(std::string("MultiplyLvlCoins:") + (pressed ? "true" : "false")); }
};

// A camera that takes every request while idle and stays busy until told.
struct FakeCamera : engine::Component, game::ShowcaseHooks {
    // Exactly one of the two handlers is set, which tells the kinds of request apart. The pointers
    // are not owned and must not be followed once the unit is gone.
    struct Request {
        game::DragonHandler* dragon = nullptr;
        game::ArcherHandler* archer = nullptr;
        float yRot = 0, xRot = 0, delay = 0;
        std::int32_t level = 0;
    };
    // Set by an accepted request and never cleared here; the test sets it to false to let the next
    // request in.
    bool animating = false;
    std::vector<Request> requests;
    void Awake() override { ShowcaseHooks::Register(this, this); }
    bool IsAnimating() const override { return animating; }
    void AniamteForDragon(game::DragonHandler* d, float y, float x, float delay, std::int32_t level) override {
        // A request made while busy is dropped without a record, not queued: a dragon followed at
        // once by an archer leaves one entry, the dragon's.
        if (animating) return;
        animating = true;
        // The values fill the fields in their declared order, y before x. Swapping yRot and xRot
        // in Request would still compile and mix up the angles.
        requests.push_back({d, nullptr, y, x, delay, level});
    }
    void AniamteForArcher(game::ArcherHandler* a, float y, float x, float delay, std::int32_t level) override {
        if (animating) return;
        animating = true;
        requests.push_back({nullptr, a, y, x, delay, level});
    }
};

}  // namespace gametest
