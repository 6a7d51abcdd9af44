/*
 * Plays clips as voices on OpenAL sources. Start uploads a clip on first use, takes a source from
 * the free list or creates one, and files it under a new voice id. Stop returns the source at
 * once, while a voice that ends by itself stays in the map until a later Start sweeps it, so
 * Playing and voiceCount ask OpenAL for the real state. Both of these, like Start and Stop, bind
 * the context and then run BeforeCall, so a subclass can advance its mix first.
 */
#include "sound/openal_backend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "sound/openal_impl.hpp"

namespace prowl {
namespace {
// The preset AL_STOPPED stands if the query fails. A paused source counts as sounding, so the
// sweep in Start does not take it.
bool Sounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// NaN and infinity become silence and negative values become 0, since OpenAL rejects such gains.
// Values above 1 pass through.
float SafeGain(float volume) { return std::isfinite(volume) ? std::max(0.f, volume) : 0.f; }
}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open(const char* deviceName) {
    ALCdevice* dev = alcOpenDevice(deviceName);
    if (!dev) return nullptr;
    const ALCchar* n = alcGetString(dev, ALC_ALL_DEVICES_SPECIFIER);
    if (!n || !*n) n = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    auto impl = Impl::Make(dev, nullptr, n ? n : "");
    // The device needs no closing here, because Make has already closed it on failure.
    if (!impl) return nullptr;
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl)));
}

std::unique_ptr<OpenALBackend::Impl> OpenALBackend::Impl::Make(ALCdevice* device, const ALCint* attrs,
                                                               std::string deviceName) {
    ALCcontext* ctx = alcCreateContext(device, attrs);
    if (!ctx) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = ctx;
    impl->deviceName = std::move(deviceName);
    return impl;
}

OpenALBackend::OpenALBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { Bind(); }

// The order matters: a buffer cannot be deleted while a source uses it, and the context must
// outlive both and be released before it is destroyed. The device goes last.
OpenALBackend::~OpenALBackend() {
    Bind();
    for (auto& [id, v] : impl_->voices) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    if (!impl_->freeSources.empty())
        alDeleteSources(ALsizei(impl_->freeSources.size()), impl_->freeSources.data());
    for (auto& [clip, b] : impl_->buffers) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

void OpenALBackend::Bind() const {
    // Another backend may have made its context current since.
    if (alcGetCurrentContext() != impl_->context) alcMakeContextCurrent(impl_->context);
}

const std::string& OpenALBackend::deviceName() const { return impl_->deviceName; }

VoiceId OpenALBackend::Start(const ClipPtr& clip, float volume, bool loop) {
    Bind();
    BeforeCall();
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    if (clip->channels != 1 && clip->channels != 2) {
        Log::Warning("sound", "clip \"" + clip->name + "\" has " + std::to_string(clip->channels) +
                                  " channels; only mono and stereo play");
        return 0;
    }

    // Finished voices give their sources back; buffers of clips nobody else holds go.
    for (auto it = impl_->voices.begin(); it != impl_->voices.end();) {
        if (Sounding(it->second.source)) {
            ++it;
            continue;
        }
        // Detaching the buffer lets the next loop delete it. Erasing the voice also drops its hold
        // on the clip, so this sweep must run first.
        alSourcei(it->second.source, AL_BUFFER, 0);
        impl_->freeSources.push_back(it->second.source);
        it = impl_->voices.erase(it);
    }
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        // A count of 1 means only this map holds the clip. Sounding voices hold it too, and so
        // does the caller for the clip being started.
        if (it->second.clip.use_count() == 1) {
            alDeleteBuffers(1, &it->second.id);
            it = impl_->buffers.erase(it);
        } else {
            ++it;
        }
    }

    // The lookup inserts an empty entry with id 0 for a new clip, so a failed upload must erase it
    // again. The stored clip pointer keeps the address used as key from being reused.
    auto& buf = impl_->buffers[clip.get()];
    if (!buf.id) {
        // Clears any earlier error, so the check below sees only this upload.
        alGetError();
        alGenBuffers(1, &buf.id);
        // Counts whole frames only: five stereo samples give two frames, or 8 bytes.
        size_t frames = clip->samples.size() / size_t(clip->channels);
        alBufferData(buf.id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
                     ALsizei(frames * size_t(clip->channels) * sizeof(int16_t)), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("sound", "clip \"" + clip->name + "\" could not be loaded into the audio device");
            if (buf.id) alDeleteBuffers(1, &buf.id);
            impl_->buffers.erase(clip.get());
            return 0;
        }
        buf.clip = clip;
    }

    ALuint source = 0;
    if (!impl_->freeSources.empty()) {
        source = impl_->freeSources.back();
        impl_->freeSources.pop_back();
    } else {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("sound", "no free voice for \"" + clip->name + "\"; " +
                                      std::to_string(impl_->voices.size()) + " are sounding");
            return 0;
        }
        // Set once, since these settings stay with a source when it passes through the free list.
        // Buffer, looping and gain are rewritten for each voice.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
    }
    alSourcei(source, AL_BUFFER, ALint(buf.id));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, SafeGain(volume));
    alSourcePlay(source);
    VoiceId id = NewVoiceId();
    impl_->voices[id] = {source, clip};
    return id;
}

void OpenALBackend::Stop(VoiceId v) {
    Bind();
    BeforeCall();
    auto it = impl_->voices.find(v);
    // An id that was stopped or swept before is ignored.
    if (it == impl_->voices.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    impl_->freeSources.push_back(it->second.source);
    impl_->voices.erase(it);
}

void OpenALBackend::SetVolume(VoiceId v, float volume) {
    Bind();
    auto it = impl_->voices.find(v);
    if (it != impl_->voices.end()) alSourcef(it->second.source, AL_GAIN, SafeGain(volume));
}

bool OpenALBackend::Playing(VoiceId v) {
    Bind();
    BeforeCall();
    auto it = impl_->voices.find(v);
    return it != impl_->voices.end() && Sounding(it->second.source);
}

int OpenALBackend::voiceCount() {
    Bind();
    BeforeCall();
    return int(std::count_if(impl_->voices.begin(), impl_->voices.end(),
                             [](auto& v) { return Sounding(v.second.source); }));
}

// Includes clips that are no longer in use, until the next sweep in Start.
int OpenALBackend::bufferCount() const { return int(impl_->buffers.size()); }

}  // namespace prowl
