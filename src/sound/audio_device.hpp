#pragma once
// The audio device the sources play through: OpenAL when a device opens, a silent
// one otherwise (headless runs, machines without sound). Every backend records
// what was started, so tests can ask what was played.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/audio_clip.hpp"

namespace prowl {

class LoopbackBackend;

// 0 is never a voice; ids are unique across backends, so a source that still holds a
// voice of a replaced backend cannot stop a voice of the new one.
using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` at `volume` (0..1); returns 0 when nothing could be started.
    virtual VoiceId Start(const ClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId v) = 0;
    virtual void SetVolume(VoiceId v, float volume) = 0;
    virtual bool Playing(VoiceId v) = 0;
    virtual const char* name() const = 0;

protected:
    static VoiceId NewVoiceId();
};

struct PlayRecord {
    std::string clip;
    float volume;
    bool loop;
};

class AudioDevice {
public:
    // The backend in use; a silent one until another is installed.
    static AudioBackend& Backend();
    static void Install(std::unique_ptr<AudioBackend> backend);
    static void UseSilent();
    // Opens the system's default output through OpenAL; when none opens, logs it and
    // keeps playing silently. True when a real device is in use.
    static bool OpenDefault();
    // As OpenDefault, for a named OpenAL output device.
    static bool Open(const std::string& deviceName);
    // Installs an OpenAL loopback device that mixes in step with game time (tests,
    // tools); returns it, or nullptr (and the silent backend) when OpenAL has none.
    static LoopbackBackend* UseLoopback(int sampleRate = 44100);
    // The clips started since the last ClearRecord, in order; past kRecordLimit the
    // older half is dropped, so hours of play hold flat memory.
    static constexpr size_t kRecordLimit = 4096;
    static const std::vector<PlayRecord>& played();
    static void ClearRecord();
    static void Record(const PlayRecord& r);
};

// Plays nothing; a voice "sounds" for the clip's length in real game time
// (Time::unscaledTime), or forever when looping.
class SilentBackend : public AudioBackend {
public:
    VoiceId Start(const ClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId v) override;
    void SetVolume(VoiceId, float) override {}
    bool Playing(VoiceId v) override;
    const char* name() const override { return "silent"; }

private:
    struct Voice { VoiceId id; double end; };
    std::vector<Voice> voices_;
};

}  // namespace prowl
