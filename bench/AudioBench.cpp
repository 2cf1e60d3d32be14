// Cost of sound: synthesising every clip of the game from its recipe (done
// once, when the game scene is first built) and a burst of cues on the
// silent mixer, as in a busy battle frame.
#include <benchmark/benchmark.h>

#include "content/FeedbackObjects.h"
#include "content/SoundRecipes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/feedback/AudioManager.h"

namespace {

void BM_SynthesizeGameClips(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        for (const engine::SynthRecipe& recipe : content::SoundRecipes()) {
            const engine::AudioClip clip = engine::Synthesize(recipe);
            samples += clip.samples.size();
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SynthesizeGameClips)->Unit(benchmark::kMillisecond);

// Ten cues in one frame (arrows, hits, a death), then the frame.
void BM_CueBurstFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Audio::Close();
    engine::EngineOptions o;
    o.persistentPreferences = false;
    engine::Engine eng(o);
    eng.Boot();
    content::BuildFeedbackObjects(eng);
    eng.Step();
    game::AudioManager& sound = *game::AudioManager::instance;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            sound.PlayArrowReleaseSfx();
            sound.PlayArrowImpactSfx();
            sound.PlayDinoAttackSfx();
        }
        sound.PlayDinoDieSfx();
        eng.Step();
    }
}
BENCHMARK(BM_CueBurstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
