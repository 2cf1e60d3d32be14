#pragma once
// A sound clip in memory: mono 16-bit samples at one sample rate. Clips are
// shared (std::shared_ptr<const AudioClip>) by the sources that play them and
// by the output that keeps a device copy of them.
//
// A clip is either filled at once (`samples`) or deferred: its length is
// known when it is made, its samples are made by a function the first time
// Samples() is asked for (from any thread, once: the callers wait for the
// one that makes them). A silent run never asks, so it never pays for them;
// copies of a deferred clip share the samples made.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    // The samples of a clip filled at once; empty for a deferred one (read Samples()).
    std::vector<std::int16_t> samples;

    // A clip of `count` samples that `make` gives (exactly that many) when first asked.
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int sampleRate, std::size_t count,
                                                     std::function<std::vector<std::int16_t>()> make);

    // The samples, made now if the clip is deferred and they were never asked for.
    const std::vector<std::int16_t>& Samples() const;
    std::size_t SampleCount() const { return deferred ? deferred->count : samples.size(); }
    bool Empty() const { return SampleCount() == 0; }
    // Whether a deferred clip's samples have been made (a filled clip's always are).
    bool SamplesMade() const;
    double Length() const { return sampleRate > 0 ? static_cast<double>(SampleCount()) / sampleRate : 0.0; }

private:
    struct Later {
        std::size_t count = 0;
        std::function<std::vector<std::int16_t>()> make;
        std::once_flag once;
        std::vector<std::int16_t> samples;
        std::atomic<bool> made{false};  // set once the samples stand
    };
    std::shared_ptr<Later> deferred;
};

}  // namespace engine
