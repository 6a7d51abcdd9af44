/*
 * Keeps the ids of the voices it started: one for the clip, and a list of one-shots with their
 * volume scales. Play restarts the clip but leaves the one-shots running, while Stop ends both and
 * also serves the destructor and OnDisable.
 */
#include "sound/audio_source.hpp"

#include <algorithm>

namespace prowl {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    auto& b = AudioDevice::Backend();
    if (main_) b.Stop(main_);
    main_ = 0;
    if (!clip) return;
    // A muted sound still starts, at volume 0, so ApplyVolume can bring it up once mute is lifted.
    float v = mute ? 0.f : volume;
    main_ = b.Start(clip, v, loop);
    AudioDevice::Record({clip->name, v, loop});
}

void AudioSource::Stop() {
    auto& b = AudioDevice::Backend();
    if (main_) b.Stop(main_);
    main_ = 0;
    for (auto& [v, s] : shots_) b.Stop(v);
    shots_.clear();
}

void AudioSource::PlayOneShot(const ClipPtr& c, float volumeScale) {
    if (!c) return;
    auto& b = AudioDevice::Backend();
    // Finished one-shots are dropped before each new one, which keeps the list short.
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [&](auto& s) { return !b.Playing(s.first); }),
                 shots_.end());
    float v = mute ? 0.f : volume * volumeScale;
    shots_.emplace_back(b.Start(c, v, false), volumeScale);
    AudioDevice::Record({c->name, v, false});
}

bool AudioSource::isPlaying() const {
    auto& b = AudioDevice::Backend();
    if (main_ && b.Playing(main_)) return true;
    for (auto& s : shots_)
        if (b.Playing(s.first)) return true;
    return false;
}

void AudioSource::ApplyVolume() {
    auto& b = AudioDevice::Backend();
    if (main_) b.SetVolume(main_, mute ? 0.f : volume);
    // Each shot keeps its own scale: volume 0.5 and scale 0.4 give 0.2.
    for (auto& [v, s] : shots_) b.SetVolume(v, mute ? 0.f : volume * s);
}

}  // namespace prowl
