#pragma once
// The process's sound output, shared by every engine and source. It starts
// silent; a run with a window calls OpenDevice(), which uses OpenAL when a
// device opens and otherwise logs once and stays silent. Headless runs and
// tests never open a device unless they install one themselves with Use().
#include <memory>

#include "engine/audio/AudioOutput.h"

namespace engine {

class Audio {
public:
    static AudioOutput& Output();
    // Replaces the output (nullptr: silent again). Voices of the old one end with it.
    static void Use(std::unique_ptr<AudioOutput> output);
    // OpenAL's default device, else silent; returns whether a device opened.
    static bool OpenDevice();
    // Back to silent, closing any device.
    static void Close();
};

}  // namespace engine
