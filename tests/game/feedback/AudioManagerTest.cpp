// The sound effects manager on the real game scene: which clip each cue
// plays, the sound switch and the dial tick, the random sets, overlapping
// cues, and the cues level play raises.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/SoundRecipes.h"
#include "engine/audio/Audio.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/CueLog.h"
#include "game/ui/UiManager.h"
#include "tests/game/FakeHooks.h"
#include "tests/game/GameSceneFixture.h"

using namespace game;

namespace {
struct AudioManagerTest : gametest::GameSceneFixture {
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::Audio::Close();
        CueLog::Clear();
        Boot();
        ASSERT_TRUE(AudioManager::instance);
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        CueLog::Clear();
        UiManager::staticSounds = true;  // a process-wide choice; the next test starts as a fresh process
    }
    AudioManager& Sound() { return *AudioManager::instance; }
    std::vector<std::string> Cues() const {
        std::vector<std::string> out;
        for (const auto& e : CueLog::Entries()) out.push_back(e.cue + " " + e.clip);
        return out;
    }
    gametest::FakeMenus* Menus() { return eng->CreateNode("menus")->AddComponent<gametest::FakeMenus>(); }
};

TEST_F(AudioManagerTest, EachFixedCuePlaysItsClip) {
    struct Case {
        void (AudioManager::*cue)();
        const char* played;
    };
    const Case cases[] = {
        {&AudioManager::PlayWinSfx, "PlayWinSfx win-fanfare"},
        {&AudioManager::PlayFailedSfx, "PlayFailedSfx fail-descend"},
        {&AudioManager::PlayButtonClickSfx, "PlayButtonClickSfx ui-click"},
        {&AudioManager::PlayDialCashRewardSfx, "PlayDialCashRewardSfx coins-cascade"},
        {&AudioManager::PlayPurchaseSfx, "PlayPurchaseSfx coin-purchase"},
        {&AudioManager::LevelLoadSfx, "LevelLoadSfx level-whoosh"},
        {&AudioManager::PlayHoldSfx, "PlayHoldSfx unit-pickup"},
        {&AudioManager::PlayMergeSfx, "PlayMergeSfx merge-sparkle"},
        {&AudioManager::PlayDialTickSfx, "PlayDialTickSfx dial-tick"},
    };
    for (const Case& c : cases) {
        CueLog::Clear();
        (Sound().*c.cue)();
        EXPECT_EQ(Cues(), std::vector<std::string>{c.played});
    }
}

TEST_F(AudioManagerTest, RandomCuesDrawFromTheirOwnSet) {
    struct Case {
        void (AudioManager::*cue)();
        std::set<std::string> clips;
    };
    const Case cases[] = {
        {&AudioManager::PLayHumanHurtSfx, {"archer-hurt-1", "archer-hurt-2"}},
        {&AudioManager::HumanDieSfx, {"archer-die-1", "archer-die-2"}},
        {&AudioManager::PlayArrowReleaseSfx, {"bow-twang-1", "bow-twang-2"}},
        {&AudioManager::PlayArrowImpactSfx, {"arrow-thud-1", "arrow-thud-2"}},
        {&AudioManager::PlayDinoAttackSfx, {"dragon-roar-1", "dragon-roar-2"}},
        {&AudioManager::PlayDinoDieSfx, {"dragon-die-1", "dragon-die-2"}},
    };
    for (const Case& c : cases) {
        CueLog::Clear();
        for (int i = 0; i < 40; ++i) (Sound().*c.cue)();
        std::set<std::string> seen;
        for (const auto& e : CueLog::Entries()) seen.insert(e.clip);
        EXPECT_EQ(seen, c.clips);  // every clip of the set comes up, nothing else
    }
    // An empty set plays nothing.
    CueLog::Clear();
    Sound().dinoDie.clear();
    Sound().PlayDinoDieSfx();
    EXPECT_TRUE(CueLog::Entries().empty());
}

// Past its kept length the log writes each cue into its oldest entry: the
// most recent cues stay in order, each with its own cue, clip and frame.
TEST_F(AudioManagerTest, TheCueLogKeepsTheMostRecentCuesWhole) {
    struct Cue {
        void (AudioManager::*play)();
        const char* logged;
    };
    const Cue cues[] = {
        {&AudioManager::PlayWinSfx, "PlayWinSfx win-fanfare"},
        {&AudioManager::PlayDialCashRewardSfx, "PlayDialCashRewardSfx coins-cascade"},
        {&AudioManager::PlayMergeSfx, "PlayMergeSfx merge-sparkle"},
    };
    CueLog::Clear();
    const int total = static_cast<int>(CueLog::kKept) + 37;
    std::vector<std::int64_t> frames;
    for (int i = 0; i < total; ++i) {
        (Sound().*cues[i % 3].play)();
        frames.push_back(eng->TimeNow().frameCount);
        if (i % 4 == 0) eng->Step();
    }
    const auto logged = Cues();
    ASSERT_EQ(logged.size(), CueLog::kKept);
    for (std::size_t k = 0; k < logged.size(); ++k) {
        const std::size_t i = static_cast<std::size_t>(total) - CueLog::kKept + k;
        SCOPED_TRACE(i);
        EXPECT_EQ(logged[k], cues[i % 3].logged);
        EXPECT_EQ(CueLog::Entries()[k].frame, frames[i]);
    }
}

TEST_F(AudioManagerTest, SoundsOffSilencesEveryCueButTheTickStillStops) {
    gametest::FakeMenus* menus = Menus();
    Sound().PlayDialTickSfx();
    ASSERT_TRUE(Sound().wheeltick->isPlaying());
    menus->sounds = false;
    CueLog::Clear();
    Sound().PlayWinSfx();
    Sound().PlayDinoDieSfx();
    Sound().PlayDialTickSfx();
    EXPECT_TRUE(Sound().wheeltick->isPlaying());
    Sound().PlayButtonClickSfx();
    EXPECT_FALSE(Sound().wheeltick->isPlaying());
    EXPECT_TRUE(CueLog::Entries().empty());
    // The dial reward stops it too, and StopWheelTick does.
    menus->sounds = true;
    Sound().PlayDialTickSfx();
    menus->sounds = false;
    Sound().PlayDialCashRewardSfx();
    EXPECT_FALSE(Sound().wheeltick->isPlaying());
    menus->sounds = true;
    Sound().PlayDialTickSfx();
    Sound().StopWheelTick();
    EXPECT_FALSE(Sound().wheeltick->isPlaying());
}

TEST_F(AudioManagerTest, ALevelStartedWithSoundsSwitchedOffIsSilentFromItsLoadCue) {
    auto loadCues = [] {
        int n = 0;
        for (const auto& e : CueLog::Entries()) n += e.cue == "LevelLoadSfx" ? 1 : 0;
        return n;
    };
    // The boot of the fixture, with sounds on, heard the level-load cue.
    ASSERT_EQ(loadCues(), 1);
    // Sounds switched off on one level hold from the very start of the next.
    UiManager::staticSounds = false;
    CueLog::Clear();
    eng.reset();
    Boot();
    EXPECT_EQ(loadCues(), 0);
    EXPECT_FALSE(UiManager::instance->gameSounds);
}

TEST_F(AudioManagerTest, CuesOverlapAndEndWithTheirClip) {
    engine::AudioOutput& out = engine::Audio::Output();
    const double now = eng->TimeNow().unscaledTime;
    const int before = out.ActiveVoices(now);
    Sound().PlayWinSfx();
    Sound().PlayPurchaseSfx();
    EXPECT_EQ(out.ActiveVoices(now), before + 2);
    const content::GameClipSet& clips = content::GameClips();
    eng->StepSeconds(clips.clips[AudioManager::kPurchase]->Length() + 0.05);
    EXPECT_EQ(out.ActiveVoices(eng->TimeNow().unscaledTime), before + 1);  // the fanfare rings on
    eng->StepSeconds(clips.clips[AudioManager::kWin]->Length());
    EXPECT_EQ(out.ActiveVoices(eng->TimeNow().unscaledTime), before);
}

TEST_F(AudioManagerTest, LevelPlayRaisesItsCues) {
    // A won first level: the purchases' units are picked up and merged, then the battle's cues.
    ASSERT_TRUE(Squad().AddNewDragon(0));
    ASSERT_TRUE(Squad().AddNewDragon(0));
    ASSERT_TRUE(Squad().AddNewArcher(0));
    eng->StepSeconds(1.0);
    Level().Battle();
    for (int i = 0; i < 60 * 60 && !Level().callOnce; ++i) eng->Step();
    eng->StepSeconds(3.0);
    std::set<std::string> cues;
    for (const auto& e : CueLog::Entries()) cues.insert(e.cue);
    EXPECT_TRUE(cues.count("PlayArrowReleaseSfx"));
    EXPECT_TRUE(cues.count("PlayDinoAttackSfx"));
    EXPECT_TRUE(cues.count(Level().win ? "PlayWinSfx" : "PlayFailedSfx"));
}

TEST_F(AudioManagerTest, DescribesItsClipCounts) {
    nlohmann::ordered_json fields;
    ASSERT_TRUE(Sound().Describe(fields));
    EXPECT_EQ(fields["clips"], 8);
    EXPECT_EQ(fields["dinoAttack"], 2);
    EXPECT_EQ(fields["wheeltick"], "WheelTick");
    EXPECT_EQ(fields["audio"], "AudioManager");
}
}  // namespace
