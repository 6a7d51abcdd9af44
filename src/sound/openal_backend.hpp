#pragma once
// OpenALBackend: voices are OpenAL sources on one device and context; each clip is
// uploaded once into a buffer and shared by every voice that plays it. Sources are
// head-relative at the listener, so clips sound as recorded (the game's audio is 2D).
#include <memory>
#include <string>

#include "sound/audio_device.hpp"

namespace prowl {

class OpenALBackend : public AudioBackend {
public:
    // Opens the named output device (nullptr: the system default); empty when none opens.
    static std::unique_ptr<OpenALBackend> Open(const char* deviceName = nullptr);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    VoiceId Start(const ClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId v) override;
    void SetVolume(VoiceId v, float volume) override;
    bool Playing(VoiceId v) override;
    const char* name() const override { return "openal"; }

    const std::string& deviceName() const;
    // Voices still sounding.
    int voiceCount();
    // Clips held in device buffers.
    int bufferCount() const;

protected:
    struct Impl;
    explicit OpenALBackend(std::unique_ptr<Impl> impl);
    // Called before every operation; the loopback device mixes up to game time here.
    virtual void BeforeCall() {}
    void Bind() const;
    std::unique_ptr<Impl> impl_;
};

}  // namespace prowl
