/*
 * Keeps the one sound output of the process in a function-local static that starts silent. Use and
 * OpenDevice destroy the old output before installing the next, so a reference from Output must
 * not be kept across either call.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/OpenAlAudioOutput.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<AudioOutput>& Current() {
    static std::unique_ptr<AudioOutput> output = std::make_unique<SilentAudioOutput>();
    return output;
}
}  // namespace

AudioOutput& Audio::Output() { return *Current(); }

void Audio::Use(std::unique_ptr<AudioOutput> output) {
    Current().reset();  // an OpenAL device closes before another opens
    Current() = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
}

bool Audio::OpenDevice() {
    // The slot is empty from here until one of the assignments below refills it; Output
    // dereferences it unchecked.
    Current().reset();
    if (auto device = OpenAlAudioOutput::Open()) {
        Log::Info("audio: " + device->Name());
        Current() = std::move(device);
        return true;
    }
    static bool told = false;
    if (!told) {
        told = true;
        Log::Warning("audio: no sound device could be opened; sounds play silently");
    }
    Current() = std::make_unique<SilentAudioOutput>();
    return false;
}

void Audio::Close() { Use(nullptr); }

}  // namespace engine
