#pragma once
// Sound through OpenAL (OpenAL Soft on Debian). Open() opens a device and a
// context, or returns nullptr when no device opens. Each clip is uploaded
// once into a buffer; voices are drawn from a pool of sources (the oldest
// one-shot is cut when every source is busy). The listener and every source
// sit at the origin, so sounds play centred at their own gain.
//
// A device that fails while playing (an OpenAL error, or the device reported
// as disconnected) is logged once; from then on this output behaves as the
// silent mixer and the game plays on.
//
// Every OpenAL call may be costly (in a browser each one is a JavaScript call
// into the Web Audio graph), so the output asks OpenAL only what it cannot
// know: a source it stopped or saw stopped stays so until it starts it again,
// so that source's state is not asked again; a source's buffer, looping and
// gain are set only when they change; whether the device can report a
// disconnection is asked once.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SilentAudioOutput.h"

namespace engine {

class OpenAlAudioOutput : public AudioOutput {
public:
    static constexpr int kSources = 32;

    // `device`: a device name, or empty for the default one.
    static std::unique_ptr<OpenAlAudioOutput> Open(const std::string& device = "");
    ~OpenAlAudioOutput() override;
    OpenAlAudioOutput(const OpenAlAudioOutput&) = delete;
    OpenAlAudioOutput& operator=(const OpenAlAudioOutput&) = delete;

    std::string Name() const override;
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, double now) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    int ActiveVoices(double now) const override;

    bool Failed() const { return fallback.has_value(); }

private:
    struct Source {
        unsigned int name = 0;
        VoiceId voice = 0;
        bool loop = false;
        std::uint64_t started = 0;  // order of starts, for cutting the oldest
        // What the source is set to, so that only changes are sent.
        unsigned int buffer = 0;
        float gain = 1.0f;
        // Known not to be playing (never started, stopped here, or seen
        // stopped): OpenAL is not asked again until it is started.
        mutable bool idle = true;
    };
    OpenAlAudioOutput(void* device, void* context, std::string deviceName);
    unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
    Source* FreeSource();
    const Source* Find(VoiceId voice) const;
    bool SourcePlaying(const Source& s) const;
    // Checks for an error or a lost device; on the first one logs and falls back.
    bool Healthy(const char* during);
    void Fail(const std::string& why);

    void* device = nullptr;
    void* context = nullptr;
    std::string deviceName;
    bool reportsDisconnect = false;  // ALC_EXT_disconnect
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned int>> buffers;
    std::vector<Source> sources;
    VoiceId next = 1;
    std::uint64_t starts = 0;
    std::optional<SilentAudioOutput> fallback;
};

}  // namespace engine
