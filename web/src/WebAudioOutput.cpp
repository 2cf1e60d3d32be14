/*
 * Drives the page's mixer through one slot table that all outputs share, and answers questions
 * about a voice by comparing the generation, stopped and finished numbers in its slot. Play fills
 * a slot and returns its new generation as the voice id; Stop and IsPlaying find the slot again by
 * that id, so an id whose slot has been reused matches nothing. Open hands the table to the page
 * once.
 */
#include "web/src/WebAudioOutput.h"

#include <emscripten.h>

#include <map>

#include "engine/core/Log.h"

namespace web {
namespace {

// The page's mixer: the table the worklet reads and what it reads through it.
struct Mixer {
    WebAudioOutput::Slot slots[WebAudioOutput::kSources];
    std::uint64_t startedOrder[WebAudioOutput::kSources] = {};  // order of starts, for cutting the oldest
    std::uint64_t starts = 0;
    std::uint32_t nextGeneration = 1;
    std::map<const engine::AudioClip*, std::shared_ptr<const engine::AudioClip>> clips;
    bool started = false;  // the page made the worklet
};

Mixer& ThePage() {
    static Mixer* mixer = new Mixer();  // never freed: the worklet reads it
    return *mixer;
}

// A slot plays while neither stopped nor finished equals its current generation, so marks left by
// earlier voices don't count. A loop ignores finished and ends only by a stop or by reuse of its
// slot.
bool SlotPlaying(const WebAudioOutput::Slot& s) {
    const std::uint32_t gen = s.generation.load(std::memory_order_relaxed);
    if (gen == 0 || s.stopped.load(std::memory_order_relaxed) == gen) return false;
    return s.loop != 0 || s.finished.load(std::memory_order_acquire) != gen;
}

}  // namespace

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open() {
    Mixer& m = ThePage();
    if (!m.started) {
        const int made = EM_ASM_INT({ return Module.dragonbowStartMixer ? Module.dragonbowStartMixer($0, $1) : 0; },
                                    m.slots, kSources);
        if (!made) return nullptr;
        m.started = true;
    }
    return std::unique_ptr<WebAudioOutput>(new WebAudioOutput());
}

WebAudioOutput::~WebAudioOutput() {
    for (Slot& s : ThePage().slots) s.stopped.store(s.generation.load(std::memory_order_relaxed), std::memory_order_release);
}

int WebAudioOutput::Find(engine::VoiceId voice) const {
    // Unused slots hold generation 0, so voice 0 would otherwise match one of them.
    if (voice == 0) return -1;
    const Mixer& m = ThePage();
    for (int i = 0; i < kSources; ++i) {
        if (m.slots[i].generation.load(std::memory_order_relaxed) == voice) return i;
    }
    return -1;
}

engine::VoiceId WebAudioOutput::Play(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float gain,
                                     double) {
    if (!clip || clip->Empty()) return 0;
    ENGINE_FAIL_COND_V_MSG(clip->sampleRate <= 0, 0, "audio: clip " + clip->name + " has no sample rate; not played");
    Mixer& m = ThePage();
    const std::vector<std::int16_t>& samples = clip->Samples();
    // Holding the clip keeps its sample address valid for the worklet; replaying the same clip
    // adds no second entry.
    m.clips.emplace(clip.get(), clip);
    int slot = -1;
    for (int i = 0; i < kSources && slot < 0; ++i) {
        if (!SlotPlaying(m.slots[i])) slot = i;
    }
    // With start orders 7, 3 (a loop) and 5, the loop is skipped and the slot started fifth is
    // cut.
    if (slot < 0) {
        for (int i = 0; i < kSources; ++i) {
            if (m.slots[i].loop == 0 && (slot < 0 || m.startedOrder[i] < m.startedOrder[slot])) slot = i;
        }
    }
    if (slot < 0) return 0;  // every voice a loop
    Slot& s = m.slots[slot];
    // The worklet ignores a slot whose generation changes while it reads it.
    s.generation.store(0, std::memory_order_release);
    s.samples = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(samples.data()));
    s.count = static_cast<std::uint32_t>(samples.size());
    s.rate = clip->sampleRate;
    s.loop = loop ? 1 : 0;
    s.gain = gain;
    const std::uint32_t gen = m.nextGeneration++;
    // After 4294967295 the counter wraps to 0, which marks an empty slot and a failed Play, so it
    // skips to 1.
    if (m.nextGeneration == 0) m.nextGeneration = 1;
    s.generation.store(gen, std::memory_order_release);
    m.startedOrder[slot] = ++m.starts;
    return gen;
}

void WebAudioOutput::Stop(engine::VoiceId voice) {
    const int slot = Find(voice);
    // Storing the id instead of a flag means the next voice in this slot starts unstopped without
    // any reset.
    if (slot >= 0) ThePage().slots[slot].stopped.store(static_cast<std::uint32_t>(voice), std::memory_order_release);
}

bool WebAudioOutput::IsPlaying(engine::VoiceId voice, double) const {
    const int slot = Find(voice);
    return slot >= 0 && SlotPlaying(ThePage().slots[slot]);
}

int WebAudioOutput::ActiveVoices(double) const {
    int n = 0;
    for (const Slot& s : ThePage().slots) n += SlotPlaying(s) ? 1 : 0;
    return n;
}

}  // namespace web
