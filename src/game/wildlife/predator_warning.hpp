#pragma once
// PredatorWarning: a predator's fair warning. When its hunt starts it growls (a one-shot
// on its own source) before the stand-off ends and it charges, and its mark (over its
// head) shows for as long as it hunts the player; after the rewarded extra
// time it breaks off and leaves the player alone for a while, so the revived animal can
// get away instead of dying again where it fell.
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "packages/animal_ai/animal_ai_hooks.hpp"
#include "sound/audio_clip.hpp"
#include "sound/audio_source.hpp"

namespace prowl {

class PredatorWarning : public AnimalAIHooks {
public:
    static constexpr float kReviveCalm = 8.f;  // seconds of game time it holds off after the extra time

    ClipPtr growl;      // played at the start of each hunt
    Ref<GameObject> mark;  // shown while it hunts the player; may be empty
    float volume = 1.f;
    int growls = 0;     // hunts announced so far

    void OnAIStart(AnimalAI& ai) override;
    void OnHuntStart(AnimalAI& ai, GameObject& target) override;
    void Update() override;

private:
    Ref<AnimalAI> ai_;
    Ref<AudioSource> source_;
};

}  // namespace prowl
