// The music player with a deferred track: a silent output never renders it;
// an output that is heard renders it once, also when it replaces a silent
// one mid-run.
#include <gtest/gtest.h>

#include <map>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Engine.h"
#include "game/feedback/MusicPlayer.h"

using namespace engine;

namespace {
// A device that is heard: it reads each clip's samples, as a real device
// does, and remembers which clip each voice plays.
struct HeardOutput : AudioOutput {
    std::map<VoiceId, std::shared_ptr<const AudioClip>> voices;
    VoiceId next = 1;
    std::string Name() const override { return "heard"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool, float, double) override {
        clip->Samples();
        voices[next] = clip;
        return next++;
    }
    void Stop(VoiceId v) override { voices.erase(v); }
    bool IsPlaying(VoiceId v, double) const override { return voices.count(v) > 0; }
    int ActiveVoices(double) const override { return static_cast<int>(voices.size()); }
};

struct MusicPlayerTest : ::testing::Test {
    std::unique_ptr<Engine> eng;
    game::MusicPlayer* player = nullptr;
    int renders = 0;

    void SetUp() override {
        Audio::Use(std::make_unique<SilentAudioOutput>());
        EngineOptions o;
        o.persistentPreferences = false;
        eng = std::make_unique<Engine>(o);
        eng->Boot();
        Node* node = eng->CreateNode("AudioManager");
        auto* source = eng->CreateNode("Music", node)->AddComponent<AudioSource>();
        player = node->AddComponent<game::MusicPlayer>();
        player->music = Ref<AudioSource>(source);
        source->clip = AudioClip::Deferred("tune", 22050, 22050, [this] {
            ++renders;
            return std::vector<std::int16_t>(22050, 1000);
        });
    }
    void TearDown() override {
        eng.reset();
        Audio::Close();
    }
};
}  // namespace

TEST_F(MusicPlayerTest, ASilentOutputNeverRendersTheTrackAndAHeardOneRendersItOnce) {
    eng->StepFrames(2);
    ASSERT_TRUE(player->Playing());
    EXPECT_EQ(player->ClipName(), "tune");
    EXPECT_EQ(renders, 0);

    auto heard = std::make_unique<HeardOutput>();
    HeardOutput* device = heard.get();
    Audio::Use(std::move(heard));  // the silent voices end with their output
    eng->StepFrames(2);
    ASSERT_TRUE(player->Playing());
    EXPECT_EQ(renders, 1);
    ASSERT_EQ(device->voices.size(), 1u);
    EXPECT_EQ(device->voices.begin()->second->Samples().size(), 22050u);

    player->OnApplicationPause(true);
    EXPECT_FALSE(player->Playing());
    EXPECT_TRUE(device->voices.empty());
    eng->StepFrames(2);
    EXPECT_FALSE(player->Playing());
    player->OnApplicationPause(false);
    eng->StepFrames(2);
    EXPECT_TRUE(player->Playing());
    EXPECT_EQ(renders, 1);
}
