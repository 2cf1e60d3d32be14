#pragma once
// A sound clip in memory: mono 16-bit samples at one sample rate. Clips are
// shared (std::shared_ptr<const AudioClip>) by the sources that play them and
// by the output that keeps a device copy of them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;

    double Length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace engine
