// Sound sources on the silent mixer: one-shots overlap, the source's own
// clip restarts, loops and stops, and voices end with their clip or source.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
// Past the kept length every play is written into the oldest entry: names
// of every length come out whole and in order, and voices are still found
// by id among one-shots that end, loops and stopped voices.
TEST(SilentAudioOutputTest, RecycledPlaysAndVoicesKeepTheirOwnFacts) {
    SilentAudioOutput out(7);
    const std::shared_ptr<const AudioClip> clips[] = {Clip("a", 0.5), Clip("a-clip-name-past-any-inline-buffer", 0.5),
                                                      Clip("mid-length", 0.5)};
    const VoiceId loop = out.Play(clips[0], true, 1.0f, 0.0);
    EXPECT_EQ(loop, 7u);
    std::vector<VoiceId> ids;
    for (int i = 0; i < 230; ++i) ids.push_back(out.Play(clips[i % 3], false, 1.0f, i * 0.25));
    ASSERT_EQ(out.Plays().size(), SilentAudioOutput::kKeptPlays);
    for (std::size_t k = 0; k < out.Plays().size(); ++k) {
        const int i = 30 + static_cast<int>(k);  // 231 plays (the loop, then one-shots 0..229): the last 200
        SCOPED_TRACE(k);
        EXPECT_EQ(out.Plays()[k].clip, clips[i % 3]->name);
        EXPECT_FALSE(out.Plays()[k].loop);
        EXPECT_EQ(out.Plays()[k].time, i * 0.25);
    }
    const double now = 229 * 0.25;
    // The loop, the last two one-shots (0.5 s each, 0.25 s apart); older ones are over.
    EXPECT_EQ(out.ActiveVoices(now), 3);
    EXPECT_TRUE(out.IsPlaying(loop, now));
    EXPECT_TRUE(out.IsPlaying(ids[229], now));
    EXPECT_TRUE(out.IsPlaying(ids[228], now));
    EXPECT_FALSE(out.IsPlaying(ids[227], now));
    EXPECT_FALSE(out.IsPlaying(0, now));
    EXPECT_FALSE(out.IsPlaying(ids[229] + 1, now));
    out.Stop(ids[228]);
    out.Stop(ids[228]);   // twice is harmless
    out.Stop(12345678);   // so is a voice never given
    EXPECT_FALSE(out.IsPlaying(ids[228], now));
    EXPECT_TRUE(out.IsPlaying(ids[229], now));
    out.Stop(loop);
    EXPECT_EQ(out.ActiveVoices(now), 1);
    EXPECT_EQ(out.Play(clips[0], false, 1.0f, now), ids[229] + 1);
}

}  // namespace
