// Sound sources on the silent mixer: one-shots overlap, the source's own
// clip restarts, loops and stops, and voices end with their clip or source.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
std::shared_ptr<const AudioClip> Clip(const char* name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(static_cast<std::size_t>(seconds * c->sampleRate), 100);
    return c;
}

struct AudioSourceTest : ::testing::Test {
    std::unique_ptr<Engine> eng;
    SilentAudioOutput* out = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        auto silent = std::make_unique<SilentAudioOutput>();
        out = silent.get();
        Audio::Use(std::move(silent));
        EngineOptions o;
        o.persistentPreferences = false;
        eng = std::make_unique<Engine>(o);
        eng->Boot();
        source = eng->CreateNode("speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        eng.reset();
        Audio::Close();
    }
    double Now() const { return eng->TimeNow().unscaledTime; }
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWithTheirClip) {
    source->PlayOneShot(Clip("long", 1.0));
    source->PlayOneShot(Clip("short", 0.2));
    source->PlayOneShot(Clip("short", 0.2));
    EXPECT_EQ(out->ActiveVoices(Now()), 3);
    eng->StepSeconds(0.3);
    EXPECT_EQ(out->ActiveVoices(Now()), 1);
    eng->StepSeconds(0.8);
    EXPECT_EQ(out->ActiveVoices(Now()), 0);
    ASSERT_EQ(out->Plays().size(), 3u);
    EXPECT_EQ(out->Plays()[0].clip, "long");
    source->PlayOneShot(nullptr);
    source->PlayOneShot(Clip("empty", 0.0));
    EXPECT_EQ(out->Plays().size(), 3u);
}

TEST_F(AudioSourceTest, TheSourcesOwnClipRestartsLoopsAndStops) {
    source->clip = Clip("tick", 0.1);
    source->Play();
    eng->StepSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());  // a one-time clip ends
    source->loop = true;
    source->Play();
    source->Play();  // restarts rather than doubling
    EXPECT_EQ(out->ActiveVoices(Now()), 1);
    eng->StepSeconds(1.0);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(Clip("pop", 0.5));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(out->ActiveVoices(Now()), 1);  // the one-shot plays on
    source->Stop();                          // stopping twice is harmless
}

TEST_F(AudioSourceTest, DestroyingTheSourceEndsItsVoices) {
    source->clip = Clip("loop", 0.1);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip("pop", 2.0));
    eng->Destroy(&source->GetNode());
    eng->Step();
    EXPECT_EQ(out->ActiveVoices(Now()), 0);
}

TEST(SilentAudioOutputTest, KeepsTheMostRecentPlays) {
    SilentAudioOutput out;
    auto clip = Clip("c", 0.01);
    for (int i = 0; i < 250; ++i) out.Play(clip, false, 1.0f, i);
    EXPECT_EQ(out.Plays().size(), SilentAudioOutput::kKeptPlays);
    EXPECT_EQ(out.Plays().front().time, 50.0);
    EXPECT_EQ(out.ActiveVoices(249.0), 1);
}
}  // namespace
