#pragma once
// AudioSource: plays its clip (optionally looping) and any number of overlapping
// one-shots through the audio device.
#include <vector>

#include "engine/component.hpp"
#include "sound/audio_clip.hpp"
#include "sound/audio_device.hpp"

namespace prowl {

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy plays nothing yet.
    AudioSource(const AudioSource& o)
        : Component(o), clip(o.clip), loop(o.loop), volume(o.volume), mute(o.mute), playOnAwake(o.playOnAwake) {}
    ~AudioSource() override;

    ClipPtr clip;
    bool loop = false;
    float volume = 1.f;  // 0..1
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void Stop();  // stops the clip and every one-shot
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.f);
    // True while the clip or any one-shot sounds.
    bool isPlaying() const;
    // Pushes a volume or mute change to the voices that sound.
    void ApplyVolume();

    void Awake() override;
    void OnDisable() override;

private:
    VoiceId main_ = 0;
    std::vector<std::pair<VoiceId, float>> shots_;
};

}  // namespace prowl
