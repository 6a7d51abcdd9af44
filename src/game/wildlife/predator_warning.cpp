/*
 * Counts and voices each hunt start, while Update polls the AI's state to show or hide the mark.
 * OnAIStart fills the references both rely on; before it runs, no growl sounds and the mark is
 * kept hidden.
 */
#include "game/wildlife/predator_warning.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "game/flow/game_controller.hpp"
#include "packages/animal_ai/animal_ai.hpp"

namespace prowl {

void PredatorWarning::OnAIStart(AnimalAI& ai) {
    ai_ = &ai;
    source_ = GetComponent<AudioSource>();
    if (!source_) source_ = gameObject()->AddComponent<AudioSource>();
    if (GameController* gc = FindObjectOfType<GameController>())
        gc->AddExtraTimeListener(this, [this] {
            // Looked up through the reference when the extra time comes, so a predator gone or
            // dead by then is skipped.
            if (AnimalAI* a = ai_.get(); a && !a->dead()) a->Calm(kReviveCalm);
        });
}

void PredatorWarning::OnHuntStart(AnimalAI& ai, GameObject& target) {
    ++growls;
    Log::Info("wildlife", ai.gameObject()->name + " growls at " + target.name);
    if (AudioSource* s = source_.get(); s && growl) s->PlayOneShot(growl, volume);
}

void PredatorWarning::Update() {
    GameObject* m = mark.get();
    if (!m) return;
    const AnimalAI* a = ai_.get();
    const bool on = a && !a->dead() && a->huntMode && a->targetIsPlayer;
    if (m->activeSelf() != on) m->SetActive(on);
}

}  // namespace prowl
