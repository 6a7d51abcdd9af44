#pragma once
// Internal to the OpenAL backends: the device, context, buffers and voices.
#include <AL/al.h>
#include <AL/alc.h>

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
};

}  // namespace prowl
