/*
 * Builds two templates for a level, a floating text and a blood effect; each root comes from
 * LevelBuild::Template and gets its behaviour and its look attached before the pointer is
 * returned.
 */
#include "engine/game_object.hpp"
#include "game/wildlife/destroyer_script.hpp"
#include "game/wildlife/move_3d_text_up_woard.hpp"
#include "game/wildlife/power_up_text.hpp"
#include "render/billboard.hpp"
#include "render/particle_system.hpp"
#include "scenes/level_build.hpp"
#include "scenes/world_label.hpp"
#include "ui/widgets.hpp"

namespace prowl {

GameObject* FloatingText(LevelBuild& b, const std::string& name, Color color, bool rises) {
    GameObject* t = b.Template(name);
    if (rises) t->AddComponent<Move3DTextUpWoard>();
    else t->AddComponent<powerUpText>();
    // The text and its billboard sit on a child, apart from the root that carries the behaviour;
    // WorldLabel is handed the Text so both work on the same label.
    GameObject* label = b.scene.CreateObject("Label", t->transform());
    auto* text = label->AddComponent<Text>();
    text->color = color;
    auto* board = label->AddComponent<Billboard>();
    board->textHeight = 0.55f;
    board->overlay = true;
    // Damage numbers keep the size they have 9 m off, near the camera too.
    board->fixedSizeAt = 9.f;
    label->AddComponent<WorldLabel>()->text = text;
    return t;
}

GameObject* BloodTemplate(LevelBuild& b) {
    GameObject* blood = b.Template("BloodEffect");
    auto* ps = ParticleSystem::Create(blood, ParticlePreset::Blood);
    ps->looping = false;
    blood->AddComponent<Destroyer_Script>();
    return blood;
}

}  // namespace prowl
