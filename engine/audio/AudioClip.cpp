/*
 * Builds clips whose samples are made on demand, and hands samples out. Deferred stores only the
 * count and the function; the first Samples call runs it, and SamplesMade looks without triggering
 * it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate, std::size_t count,
                                                     std::function<std::vector<std::int16_t>()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    // Later sits behind a shared pointer because its once_flag and atomic cannot be copied, while
    // clips can.
    clip->deferred = std::make_shared<Later>();
    clip->deferred->count = count;
    clip->deferred->make = std::move(make);
    return clip;
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (!deferred) return samples;
    Later& later = *deferred;
    // If make throws, the flag stays unset and make is kept, so the next call tries again.
    std::call_once(later.once, [&later, this] {
        std::vector<std::int16_t> made = later.make ? later.make() : std::vector<std::int16_t>{};
        // The length was promised when the clip was made: what plays keeps to it.
        if (made.size() != later.count) {
            Log::Error("audio: clip " + name + " made " + std::to_string(made.size()) + " samples instead of " +
                       std::to_string(later.count) + "; padded or cut to its length");
            made.resize(later.count, 0);
        }
        later.samples = std::move(made);
        later.make = nullptr;  // what it held (a recipe) is not needed again
        // Stored last; the release pairs with the acquire in SamplesMade.
        later.made.store(true, std::memory_order_release);
    });
    return later.samples;
}

bool AudioClip::SamplesMade() const { return !deferred || deferred->made.load(std::memory_order_acquire); }

}  // namespace engine
