// Real output through OpenAL Soft, under its wave-writer backend (selected
// by a config file in a temporary folder, so no sound device is touched):
// the win cue is played through the game's sound effects manager and the
// file OpenAL mixed is measured. Also: a device that does not open leaves
// the game on the silent mixer with one log line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <AL/al.h>

#include "content/FeedbackObjects.h"
#include "content/SoundRecipes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/OpenAlAudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/feedback/AudioManager.h"

namespace fs = std::filesystem;

namespace {
// OpenAL Soft reads its configuration once per process, so every test here
// shares one: the wave writer, writing to a file in a private folder.
const fs::path& WaveFile() {
    static const fs::path file = [] {
        const fs::path dir = fs::temp_directory_path() / ("dragonbow-wave-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream conf(dir / "alsoft.conf");
        conf << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\nsample-type = int16\nhrtf = false\n"
             << "[wave]\nfile = " << (dir / "out.wav").string() << "\n";
        ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        return dir / "out.wav";
    }();
    return file;
}

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    bool isFloat = false;
    std::vector<float> mono;  // channels averaged, full scale 1
};

// A RIFF/WAVE reader for PCM 16-bit and 32-bit float, plain or extensible.
Wav ReadWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) { std::uint32_t v; std::memcpy(&v, &bytes[at], 4); return v; };
    auto u16 = [&](std::size_t at) { std::uint16_t v; std::memcpy(&v, &bytes[at], 2); return v; };
    Wav w;
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE") return w;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            std::uint16_t format = u16(body);
            w.channels = u16(body + 2);
            w.rate = static_cast<int>(u32(body + 4));
            w.bits = u16(body + 14);
            if (format == 0xFFFE) format = u16(body + 24);  // the sub-format's first two bytes
            w.isFloat = format == 3;
        } else if (id == "data") {
            // A writer stopped early may leave the size unset; take what is there.
            size = std::min(size, bytes.size() - body);
            const int step = w.bits / 8 * w.channels;
            for (std::size_t f = body; step > 0 && f + step <= body + size; f += step) {
                float sum = 0.0f;
                for (int c = 0; c < w.channels; ++c) {
                    const std::size_t s = f + c * (w.bits / 8);
                    if (w.isFloat) {
                        float v;
                        std::memcpy(&v, &bytes[s], 4);
                        sum += v;
                    } else {
                        sum += static_cast<float>(static_cast<std::int16_t>(u16(s))) / 32768.0f;
                    }
                }
                w.mono.push_back(sum / w.channels);
            }
        }
        at = body + size + (size & 1);
    }
    return w;
}

// The first and last sample at or above `threshold` (absolute), as indices.
std::pair<std::size_t, std::size_t> Audible(const std::vector<float>& s, float threshold) {
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) >= threshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    return {first, last};
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i <= to && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return to >= from ? std::sqrt(sum / static_cast<double>(to - from + 1)) : 0.0;
}

struct OpenAlWaveTest : ::testing::Test {
    void SetUp() override {
        WaveFile();
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    void TearDown() override { engine::Audio::Close(); }
};

TEST_F(OpenAlWaveTest, TheWinCueReallySounds) {
    ASSERT_TRUE(engine::Audio::OpenDevice()) << "the wave writer did not open";
    EXPECT_EQ(engine::Audio::Output().Name().rfind("openal: ", 0), 0u) << engine::Audio::Output().Name();
    {
        engine::EngineOptions o;
        o.persistentPreferences = false;
        engine::Engine eng(o);
        eng.Boot();
        content::BuildFeedbackObjects(eng);
        ASSERT_TRUE(game::AudioManager::instance);
        game::AudioManager::instance->PlayWinSfx();
        // The wave writer mixes in real time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        while (game::AudioManager::instance->audio && engine::Audio::Output().ActiveVoices(0.0) > 0 &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    engine::Audio::Close();  // the writer finishes the file

    const Wav wav = ReadWav(WaveFile());
    ASSERT_GT(wav.rate, 0);
    ASSERT_FALSE(wav.mono.empty());
    const engine::AudioClip& clip = *content::GameClips().clips[game::AudioManager::kWin];
    std::vector<float> source;
    for (auto s : clip.Samples()) source.push_back(static_cast<float>(s) / 32768.0f);

    // The same relative threshold on the clip and on what came out.
    float peak = 0.0f;
    for (float v : wav.mono) peak = std::max(peak, std::abs(v));
    ASSERT_GT(peak, 0.05f) << "nothing audible in the mix";
    const auto [first, last] = Audible(wav.mono, peak * 0.02f);
    float sourcePeak = 0.0f;
    for (float v : source) sourcePeak = std::max(sourcePeak, std::abs(v));
    const auto [sFirst, sLast] = Audible(source, sourcePeak * 0.02f);
    const double heard = static_cast<double>(last - first) / wav.rate;
    const double expected = static_cast<double>(sLast - sFirst) / clip.sampleRate;
    EXPECT_NEAR(heard, expected, 0.05) << "clip " << clip.Length() << " s";

    const double rms = Rms(wav.mono, first, last);
    const double silence = Rms(wav.mono, 0, first > 100 ? first - 100 : 0);
    EXPECT_GT(rms, 0.02);
    EXPECT_LT(silence, 0.001);
    // Centred at full gain: the clip's loudness less what the panning spreads over two channels.
    const double ratio = rms / Rms(source, sFirst, sLast);
    EXPECT_GT(ratio, 0.4);
    EXPECT_LT(ratio, 1.2);
}

// The pool of sources, through the real OpenAL: a voice stopped or finished
// frees its source for the next one, a source keeps no looping or gain of
// the voice it played before, and with every source busy the oldest one-shot
// is cut (never a loop).
TEST_F(OpenAlWaveTest, VoicesReuseFreedSourcesAndCutTheOldestOneShotWhenAllAreBusy) {
    ASSERT_TRUE(engine::Audio::OpenDevice());
    engine::AudioOutput& out = engine::Audio::Output();
    auto clip = [](const char* name, std::size_t samples) {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = name;
        c->samples.assign(samples, 1000);
        return std::shared_ptr<const engine::AudioClip>(c);
    };
    const auto longClip = clip("long", 22050 * 30);  // 30 s: plays on through the test
    const auto shortClip = clip("short", 441);        // 20 ms

    // A loop on the first source, stopped: the source's next voice, a short
    // one-shot, must end by itself rather than loop on.
    const engine::VoiceId loop = out.Play(longClip, true, 0.5f, 0.0);
    ASSERT_TRUE(out.IsPlaying(loop, 0.0));
    out.Stop(loop);
    EXPECT_FALSE(out.IsPlaying(loop, 0.0));
    const engine::VoiceId shortVoice = out.Play(shortClip, false, 1.0f, 0.0);
    ASSERT_NE(shortVoice, 0u);
    EXPECT_EQ(out.ActiveVoices(0.0), 1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (out.IsPlaying(shortVoice, 0.0) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(out.IsPlaying(shortVoice, 0.0)) << "a one-shot after a loop on the same source looped";

    // Fill the pool: one loop and one-shots.
    const engine::VoiceId music = out.Play(longClip, true, 1.0f, 0.0);
    std::vector<engine::VoiceId> shots;
    for (int i = 1; i < engine::OpenAlAudioOutput::kSources; ++i) shots.push_back(out.Play(longClip, false, 0.25f, 0.0));
    EXPECT_EQ(out.ActiveVoices(0.0), engine::OpenAlAudioOutput::kSources);

    // A stopped voice frees its source: the next voice takes it and nothing is cut.
    out.Stop(shots[5]);
    const engine::VoiceId intoFreed = out.Play(longClip, false, 1.0f, 0.0);
    EXPECT_FALSE(out.IsPlaying(shots[5], 0.0));
    EXPECT_TRUE(out.IsPlaying(intoFreed, 0.0));
    EXPECT_TRUE(out.IsPlaying(shots[0], 0.0));
    EXPECT_EQ(out.ActiveVoices(0.0), engine::OpenAlAudioOutput::kSources);

    // Every source busy: the oldest one-shot is cut, the loop plays on.
    const engine::VoiceId cutter = out.Play(longClip, false, 1.0f, 0.0);
    EXPECT_TRUE(out.IsPlaying(cutter, 0.0));
    EXPECT_FALSE(out.IsPlaying(shots[0], 0.0));
    EXPECT_TRUE(out.IsPlaying(shots[1], 0.0));
    EXPECT_TRUE(out.IsPlaying(music, 0.0));
    EXPECT_EQ(out.ActiveVoices(0.0), engine::OpenAlAudioOutput::kSources);
    EXPECT_EQ(out.Name().rfind("openal: ", 0), 0u) << "no OpenAL error on the way";
}

TEST_F(OpenAlWaveTest, ADeviceThatDoesNotOpenLeavesTheGameSilent) {
    EXPECT_EQ(engine::OpenAlAudioOutput::Open("no such device"), nullptr);
    // The wave writer cannot create its file in a folder that is not there.
    fs::remove_all(WaveFile());
    fs::create_directories(WaveFile());  // a folder where the file should go
    EXPECT_FALSE(engine::Audio::OpenDevice());
    EXPECT_FALSE(engine::Audio::OpenDevice());
    fs::remove_all(WaveFile());
    EXPECT_EQ(engine::Audio::Output().Name(), "silent");
    int warnings = 0;
    for (const auto& line : engine::Log::Lines()) warnings += line.text.find("no sound device") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
TEST_F(OpenAlWaveTest, ADeviceThatFailsWhilePlayingIsLoggedOnceAndTheGamePlaysOn) {
    ASSERT_TRUE(engine::Audio::OpenDevice());
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "beep";
    clip->samples.assign(2205, 1000);
    engine::AudioOutput& out = engine::Audio::Output();
    ASSERT_NE(out.Play(clip, false, 1.0f, 0.0), 0u);
    // The device reports an error (here provoked directly), as a lost or broken one does.
    ALuint none = 0xDEAD;
    alSourcePlay(none);
    const engine::VoiceId later = out.Play(clip, true, 1.0f, 0.0);
    EXPECT_EQ(out.Name(), "silent");
    EXPECT_TRUE(out.IsPlaying(later, 5.0));  // the silent mixer took over the voice
    alSourcePlay(none);                       // whatever OpenAL says now is not heard
    out.Play(clip, false, 1.0f, 0.0);
    int errors = 0;
    for (const auto& line : engine::Log::Lines()) errors += line.text.find("failed (") != std::string::npos;
    EXPECT_EQ(errors, 1);
    // A clip without a sample rate is refused, not sent.
    auto broken = std::make_shared<engine::AudioClip>(*clip);
    broken->sampleRate = 0;
    engine::Audio::OpenDevice();
    EXPECT_EQ(engine::Audio::Output().Play(broken, false, 1.0f, 0.0), 0u);
    EXPECT_NE(engine::Audio::Output().Name(), "silent");
}
}  // namespace
