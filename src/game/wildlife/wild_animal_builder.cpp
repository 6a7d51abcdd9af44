/*
 * Assembles a complete animal from a setup in one pass. BuildWildAnimal creates the root and its
 * children first, then the colliders and body, and finally the AI and its hooks, while MakeBar
 * supplies both bars. WildAnimalHooks later finds these pieces by child position, name or
 * component type, so reordering or renaming them here changes what it acts on.
 */
#include "game/wildlife/wild_animal_builder.hpp"

#include "content/animal_species.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "game/wildlife/enemy_health.hpp"
#include "game/wildlife/wild_animal_hooks.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"
#include "render/animator.hpp"
#include "sound/audio_source.hpp"
#include "ui/widgets.hpp"

namespace prowl {

namespace {

// The canvas and slider share one object with the label below it, so switching off the slider's
// object hides the whole bar.
Slider* MakeBar(Scene& scene, GameObject* animal, const char* name, const char* labelName, Text*& label) {
    GameObject* bar = scene.CreateObject(name, animal->transform());
    bar->transform()->localPosition = {0.f, 2.f, 0.f};
    bar->AddComponent<Canvas>();
    auto* slider = bar->AddComponent<Slider>();
    label = scene.CreateObject(labelName, bar->transform())->AddComponent<Text>();
    return slider;
}

}  // namespace

AnimalAI* BuildWildAnimal(Scene& scene, const WildAnimalSetup& setup) {
    GameObject* g = scene.CreateObject(setup.name);
    // Fire triggers, target zones and the fire helper recognise prey by this tag.
    g->tag = "Respawn";
    g->transform()->SetPosition(setup.position);

    // The game's steps take the first child for the running sound.
    GameObject* run = scene.CreateObject("RunSound", g->transform());
    auto* source = run->AddComponent<AudioSource>();
    source->clip = setup.runClip;
    source->loop = true;
    source->playOnAwake = true;
    // Kept off so that playOnAwake makes no sound until the hooks activate the child.
    run->SetActive(false);
    scene.CreateObject(WildAnimalHooks::minimapMarkerName, g->transform());

    if (setup.record) {
        auto* record = g->AddComponent<EnemyHealth>();
        record->EnemyNum = setup.enemyNum;
        record->Id_Num = setup.idNum;
        Text* label = nullptr;
        record->healthSlider = MakeBar(scene, g, "HealthBar", "HealthLabel", label);
        record->currentHealth_Txt = label;
        Slider* eat = MakeBar(scene, g, "EatBar", "EatLabel", label);
        record->eatSlider = eat;
        record->eatTxt = label;
        // Hidden while the animal lives; WildAnimalHooks::OnAIDied shows it.
        eat->gameObject()->SetActive(false);
    }

    auto* body = g->AddComponent<BoxCollider>();
    body->size = {0.9f, 1.2f, 1.8f};
    // The centre sits at half the height, so the box spans 0 to 1.2 above the animal's origin.
    body->center = {0.f, 0.6f, 0.f};
    auto* eatSphere = g->AddComponent<SphereCollider>();
    eatSphere->isTrigger = true;
    eatSphere->radius = 1.2f;
    eatSphere->SetEnabled(false);
    auto* rb = g->AddComponent<Rigidbody>();
    // A kinematic body is not moved by forces, so explosion pushes leave the animal where its AI
    // puts it.
    rb->isKinematic = true;
    rb->useGravity = false;
    g->AddComponent<Animator>();

    auto* ai = g->AddComponent<AnimalAI>();
    ApplySpecies(*ai, setup.species);
    ai->herd = setup.herd;
    g->AddComponent<WildAnimalHooks>();
    return ai;
}

}  // namespace prowl
