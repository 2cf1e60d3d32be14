/*
 * Plays clips on a pool of OpenAL sources and hands over to the silent mixer for good once a
 * device error is seen. Play gets a buffer from BufferFor and a source from FreeSource, then
 * starts it and gives it a fresh id that Stop and IsPlaying look up through Find. Healthy runs
 * after the risky steps and sets `fallback` through Fail, so callers test `fallback` first and
 * again after each such step.
 */
#include "engine/audio/OpenAlAudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }
}  // namespace

std::unique_ptr<OpenAlAudioOutput> OpenAlAudioOutput::Open(const std::string& deviceName) {
    ALCdevice* dev = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!dev) return nullptr;
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    // Unwinds in reverse order on failure: the context, if one was made, goes before the device it
    // belongs to.
    if (!ctx || alcMakeContextCurrent(ctx) != ALC_TRUE) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return nullptr;
    }
    const ALCchar* spec = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerf(AL_GAIN, 1.0f);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OpenAlAudioOutput>(new OpenAlAudioOutput(dev, ctx, spec ? spec : "unknown"));
}

OpenAlAudioOutput::OpenAlAudioOutput(void* dev, void* ctx, std::string name)
    : device(dev), context(ctx), deviceName(std::move(name)),
      reportsDisconnect(alcIsExtensionPresent(Dev(dev), "ALC_EXT_disconnect") == ALC_TRUE) {}

// Order matters: OpenAL refuses to delete a buffer still attached to a source, so sources go
// first, and a context must stop being current before it is destroyed.
OpenAlAudioOutput::~OpenAlAudioOutput() {
    alcMakeContextCurrent(Ctx(context));
    for (Source& s : sources) {
        alSourceStop(s.name);
        alDeleteSources(1, &s.name);
    }
    for (auto& [key, entry] : buffers) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context));
    alcCloseDevice(Dev(device));
}

std::string OpenAlAudioOutput::Name() const { return fallback ? fallback->Name() : "openal: " + deviceName; }

void OpenAlAudioOutput::Fail(const std::string& why) {
    if (fallback) return;
    Log::Error("audio: the output device " + deviceName + " failed (" + why + "); sounds play silently from now on");
    // The silent mixer takes over the id count. After voices 1 to 7 it starts at 8, so an old id
    // such as 7 is not found there and reads as not playing, instead of matching a new sound.
    fallback.emplace(next);
}

bool OpenAlAudioOutput::Healthy(const char* during) {
    if (fallback) return false;
    // alGetError reports and clears an error recorded by an earlier call, so the failure may come
    // from an unchecked call before the step named in `during`.
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        const ALchar* text = alGetString(error);
        Fail(std::string(during) + ": " + (text ? text : "OpenAL error " + std::to_string(error)));
        return false;
    }
    if (reportsDisconnect) {
        // Preset to connected, so a query that writes nothing does not count as a lost device.
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(Dev(device), ALC_CONNECTED, 1, &connected);
        if (connected != ALC_TRUE) {
            Fail("device disconnected");
            return false;
        }
    }
    return true;
}

// The key is the clip's address. The entry also holds the shared pointer, which keeps the clip
// alive so that no other clip can take that address and get the wrong buffer. Returns 0 once the
// output has failed.
unsigned int OpenAlAudioOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end()) return it->second.second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<std::int16_t>& samples = clip->Samples();
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 clip->sampleRate);
    if (!Healthy("uploading a clip")) return 0;
    buffers[clip.get()] = {clip, buffer};
    return buffer;
}

bool OpenAlAudioOutput::SourcePlaying(const Source& s) const {
    if (s.idle) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(s.name, AL_SOURCE_STATE, &state);
    // Any state but playing counts as idle, and the answer is cached even though the method is
    // const.
    s.idle = state != AL_PLAYING;
    return !s.idle;
}

// Tries an idle source, then a new one while the pool is below kSources, then cuts a one-shot.
// Null means that creation failed or that every source is looping. A later push_back may move the
// sources, so use the pointer before the next call.
OpenAlAudioOutput::Source* OpenAlAudioOutput::FreeSource() {
    for (Source& s : sources) {
        if (!SourcePlaying(s)) return &s;
    }
    if (static_cast<int>(sources.size()) < kSources) {
        Source s;
        alGenSources(1, &s.name);
        if (!Healthy("creating a source")) return nullptr;
        alSourcei(s.name, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s.name, AL_POSITION, 0.0f, 0.0f, 0.0f);
        sources.push_back(s);
        return &sources.back();
    }
    // With starts 5 (looping), 9 and 12, the source started at 9 is cut; loops are passed over.
    Source* oldest = nullptr;
    for (Source& s : sources) {
        if (!s.loop && (!oldest || s.started < oldest->started)) oldest = &s;
    }
    if (oldest) {
        alSourceStop(oldest->name);
        oldest->idle = true;
    }
    return oldest;
}

VoiceId OpenAlAudioOutput::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, double now) {
    if (fallback) return fallback->Play(clip, loop, gain, now);
    if (!clip || clip->Empty()) return 0;
    ENGINE_FAIL_COND_V_MSG(clip->sampleRate <= 0, 0, "audio: clip " + clip->name + " has no sample rate; not played");
    const ALuint buffer = BufferFor(clip);
    if (fallback) return fallback->Play(clip, loop, gain, now);
    Source* s = FreeSource();
    // Null with `fallback` set is a device failure, so the sound moves to the silent mixer;
    // otherwise loops fill the pool and the sound is dropped.
    if (!s) return fallback ? fallback->Play(clip, loop, gain, now) : 0;
    // FreeSource gives a source that is not playing, so it needs no stop.
    if (s->buffer != buffer) {
        alSourcei(s->name, AL_BUFFER, static_cast<ALint>(buffer));
        s->buffer = buffer;
    }
    if (s->loop != loop) alSourcei(s->name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (s->gain != gain) {
        alSourcef(s->name, AL_GAIN, gain);
        s->gain = gain;
    }
    s->loop = loop;
    alSourcePlay(s->name);
    s->idle = false;
    if (!Healthy("starting a voice")) return fallback->Play(clip, loop, gain, now);
    // Overwriting the id retires the source's previous voice, so a cut sound reads as not playing.
    s->voice = next++;
    s->started = ++starts;
    return s->voice;
}

const OpenAlAudioOutput::Source* OpenAlAudioOutput::Find(VoiceId voice) const {
    // Zero marks a source without a voice, so it must not match one.
    if (voice == 0) return nullptr;
    for (const Source& s : sources) {
        if (s.voice == voice) return &s;
    }
    return nullptr;
}

void OpenAlAudioOutput::Stop(VoiceId voice) {
    if (fallback) return fallback->Stop(voice);
    if (const Source* s = Find(voice)) {
        if (!s->idle) alSourceStop(s->name);
        s->idle = true;
        const_cast<Source*>(s)->voice = 0;
    }
}

bool OpenAlAudioOutput::IsPlaying(VoiceId voice, double now) const {
    if (fallback) return fallback->IsPlaying(voice, now);
    const Source* s = Find(voice);
    return s && SourcePlaying(*s);
}

int OpenAlAudioOutput::ActiveVoices(double now) const {
    if (fallback) return fallback->ActiveVoices(now);
    int n = 0;
    // A finished voice keeps its id until its source is reused, hence the second test.
    for (const Source& s : sources) n += s.voice != 0 && SourcePlaying(s) ? 1 : 0;
    return n;
}

}  // namespace engine
