#pragma once
// Internal to the OpenAL backends: the device, context, buffers and voices.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sound/openal_backend.hpp"

namespace prowl {

struct OpenALBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string deviceName;
    struct Buffer { ClipPtr clip; ALuint id = 0; };
    struct Voice { ALuint source = 0; ClipPtr clip; };
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<ALuint> freeSources;

    // A context on `device` with `attrs` (null: the defaults); without one the device is
    // closed and the result is null.
    static std::unique_ptr<Impl> Make(ALCdevice* device, const ALCint* attrs, std::string deviceName);
};

}  // namespace prowl
