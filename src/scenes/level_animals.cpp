#include <cmath>
#include <random>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/animal_builder.hpp"
#include "content/animal_species.hpp"
#include "content/clips.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "game/player/change_player_material.hpp"
#include "game/wildlife/enemy_health.hpp"
#include "game/wildlife/predator_warning.hpp"
#include "game/wildlife/wild_animal_builder.hpp"
#include "game/wildlife/wild_animal_hooks.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/minimap/minimap_marker_tint.hpp"
#include "render/animator.hpp"
#include "render/billboard.hpp"
#include "scenes/animal_pose_link.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/level_build.hpp"
#include "scenes/world_label.hpp"
#include "ui/widgets.hpp"

namespace prowl {

namespace {

constexpr int kMaxHerd = AnimalGroup::kMaxHerd;
constexpr Color kPredatorDot{1.f, 0.55f, 0.05f, 1.f};  // predators on the mini-map; prey keep the map's red

// The species' body plan; the species reader has already said out loud what it put in
// place of a model it did not know.
Species PlanOf(const AnimalSpecies& s) { return AnimalBuilder::PlanNamed(s.model).value_or(Species::Deer); }

// The plan's first coat with the species' own colours; none when it keeps the plan's.
MaterialPtr CoatOf(LevelBuild& b, const AnimalSpecies& s) {
    if (!s.coat && !s.coatSecond && !s.coatPattern) return nullptr;
    MaterialPtr& coat = b.speciesCoats[s.name];
    if (!coat) {
        coat = AnimalBuilder::Skin(PlanOf(s), 0);
        if (s.coat) coat->color = *s.coat;
        if (s.coatSecond) coat->secondColor = *s.coatSecond;
        if (s.coatPattern) coat->patternColor = *s.coatPattern;
    }
    return coat;
}

// An orange "!" over a predator's head while it hunts the player, seen through the trees.
GameObject* WarningMark(GameObject* a, float bodyHeight) {
    GameObject* mark = a->scene()->CreateObject("WarningMark", a->transform());
    mark->transform()->localPosition = {0.f, bodyHeight + 1.5f, 0.f};
    auto* board = mark->AddComponent<Billboard>();
    board->text = "!";
    board->textColor = kPredatorDot;
    board->textHeight = 1.8f;  // big enough to read at the distance it notices from
    board->overlay = true;
    mark->SetActive(false);
    return mark;
}

// A file's herd numbers are the level's own; free roaming holds every level's herds at once.
int HerdOf(int lvl, int herd) { return herd == 0 ? 0 : lvl * (kMaxHerd + 1) + herd; }

// The level's rules for the animal: where it roams and, for a predator, how it hunts.
void ApplyTuning(const LevelBuild& b, AnimalAI* ai, const LevelTuning& tuning) {
    GameObject* a = ai->gameObject();
    ai->SetHome(b.Ground(tuning.center), tuning.radius + 18.f);
    ai->wanderRadius = tuning.radius * 0.7f;
    if (ai->aggression >= 3) {
        ai->noticeDistance = tuning.predators.notice;
        ai->giveUpDistance = tuning.predators.giveUp;
        ai->attackDamage *= tuning.predators.damage;
        ai->calmSeconds = tuning.predators.calm;
        ai->announceSeconds = tuning.predators.announce;
        a->AddComponent<PredatorWarning>()->growl = Clips::Get("predatorGrowl");
        if (Transform* marker = a->transform()->Find(WildAnimalHooks::minimapMarkerName))
            marker->gameObject()->AddComponent<MinimapMarkerTint>()->color = kPredatorDot;
    }
    if (auto* hooks = a->GetComponent<WildAnimalHooks>()) hooks->tutorial = tuning.tutorial;
}

// The drawn body, posed by the animal's own animator.
void Model(LevelBuild& b, AnimalAI* ai, const AnimalSpecies& species, int id) {
    GameObject* a = ai->gameObject();
    const Species s = PlanOf(species);
    GameObject* model = AnimalBuilder::Build(b.scene, s, id % AnimalBuilder::SkinCount(s), a->transform(), species.parts);
    if (species.size != 1.f) model->transform()->localScale = glm::vec3(species.size);
    if (MaterialPtr coat = CoatOf(b, species)) ApplySkin(model, {coat}, 0, species.name + " coat");
    auto* link = a->AddComponent<AnimalPoseLink>();
    link->source = a->GetComponent<Animator>();
    link->model = model->GetComponent<Animator>();
    link->runFrom = ai->walkSpeed * 1.6f;
}

// Metres from the camera at which a health bar has its size in metres; it keeps that
// screen size nearer and farther.
constexpr float kWorldBarSizeAt = 9.f;

// The record's bars live in the world: drawn as billboards, not as screen canvases.
void Bars(GameObject* a, float bodyHeight) {
    for (const char* n : {"HealthBar", "EatBar"})
        if (Transform* t = a->transform()->Find(n))
            if (auto* canvas = t->gameObject()->GetComponent<Canvas>()) canvas->SetEnabled(false);
    if (Transform* bar = a->transform()->Find("HealthBar")) {
        bar->localPosition = {0.f, bodyHeight + 0.9f, 0.f};
        auto* label = bar->gameObject()->AddComponent<WorldLabel>();
        label->bar = bar->gameObject()->GetComponent<Slider>();
        if (Transform* t = bar->Find("HealthLabel")) label->text = t->gameObject()->GetComponent<Text>();
        auto* board = bar->gameObject()->AddComponent<Billboard>();
        board->textHeight = 0.28f;
        board->barSize = {1.1f, 0.13f};
        board->fixedSizeAt = kWorldBarSizeAt;
    }
}

void CarryMark(LevelBuild& b, GameObject* a, float bodyHeight) {
    GameObject* mark = b.scene.CreateObject("CarryMark", a->transform());
    mark->transform()->localPosition = {0.f, bodyHeight + 1.5f, 0.f};
    auto* board = mark->AddComponent<Billboard>();
    board->icon = BillboardIcon::Diamond;
    board->iconColor = Color(1.f, 0.85f, 0.2f, 1.f);
    board->iconSize = 0.45f;
}

AnimalAI* Animal(LevelBuild& b, GameObject* layout, const LevelTuning& tuning, const AnimalGroup& g, glm::vec2 at,
                 int lvl, int id, bool marked) {
    WildAnimalSetup w;
    w.name = g.species + "_" + std::to_string(lvl) + "_" + std::to_string(id);
    w.species = g.species;
    w.position = b.Ground(at);
    w.herd = HerdOf(lvl, g.herd);
    w.enemyNum = marked ? EnemyHealth::carryTargetNum : 0;
    w.idNum = id;
    w.runClip = Clips::Get("playerEatingSound");
    AnimalAI* ai = BuildWildAnimal(b.scene, w);
    GameObject* a = ai->gameObject();
    a->transform()->SetParent(layout->transform(), true);
    a->transform()->localRotation = Yaw(float((id * 137) % 360));
    ApplyTuning(b, ai, tuning);

    const AnimalSpecies* species = AnimalSpeciesTable::Find(g.species);
    if (!species) return ai;  // the level reader keeps only known species
    Model(b, ai, *species, id);
    const float bodyHeight = AnimalBuilder::BodyHeight(PlanOf(*species), species->parts) * species->size;
    Bars(a, bodyHeight);
    if (marked) CarryMark(b, a, bodyHeight);
    if (auto* warning = a->GetComponent<PredatorWarning>()) warning->mark = WarningMark(a, bodyHeight);
    return ai;
}

bool IsPredator(const std::string& species) {
    const AnimalSpecies* s = AnimalSpeciesTable::Find(species);
    return s && s->aggression >= 3;
}

}  // namespace

GameObject* BuildLevelAnimals(LevelBuild& b, int lvl, const LevelTuning& tuning) {
    const WorldLayout& world = b.table.world;
    GameObject* layout = b.scene.CreateObject(std::string(level_names::kLayoutPrefix) + std::to_string(lvl));
    std::mt19937 rng(uint32_t(lvl) * 7919u + 13u);
    auto U = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto dry = [&](glm::vec2 p) { return glm::length(p - world.pond) > world.pondRadius + 3.f; };
    // Predators start beyond the far side of the area, seen from the start, so a level
    // never opens with one at the player's side.
    const glm::vec2 toArea = tuning.center - tuning.start;
    const float toAreaYaw = std::atan2(toArea.y, toArea.x);
    const float gap = tuning.predators.startGap;
    int id = 0, predators = 0;
    bool markedDone = !tuning.carry;
    for (const AnimalGroup& g : tuning.animals) {
        glm::vec2 herdCentre = tuning.center + glm::vec2(U(-0.4f, 0.4f), U(-0.4f, 0.4f)) * tuning.radius;
        const bool predator = IsPredator(g.species);
        for (int i = 0; i < g.count; ++i) {
            glm::vec2 p = herdCentre;
            for (int tries = 0; tries < 30; ++tries) {
                if (predator) {
                    const float a = toAreaYaw + glm::radians(U(-40.f, 40.f));
                    p = tuning.start + glm::vec2(std::cos(a), std::sin(a)) * U(gap + 1.f, gap + 10.f);
                    if (dry(p)) break;
                    continue;
                }
                float a = U(0.f, glm::two_pi<float>());
                float r = U(1.5f, tuning.radius * (g.herd ? 0.35f : 0.8f));
                p = (g.herd ? herdCentre : tuning.center) + glm::vec2(std::cos(a), std::sin(a)) * r;
                // Nothing stands in the water or on the player's start.
                if (dry(p) && glm::length(p - tuning.start) > 10.f) break;
            }
            const bool marked = !markedDone && g.species == "deer";
            markedDone |= marked;
            AnimalAI* ai = Animal(b, layout, tuning, g, p, lvl, ++id, marked);
            // One after another: each predator's calm lasts a little longer than the last's.
            if (predator) ai->calmSeconds += float(predators++) * tuning.predators.stagger;
        }
    }
    layout->SetActive(b.freeMode);
    return layout;
}

}  // namespace prowl
