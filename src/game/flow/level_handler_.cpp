/*
 * Shows the player what happens in a level through floating texts, the completion slider and the
 * tutorial's messages. The three floating texts share one path: Spawn copies a template at the
 * target, Raise lifts it, Label finds its text, and a delayed Destroy removes it. Completion
 * builds up in increment_, while the quest line is read afresh from the level's target record. A
 * missing scene object is logged and ends only the step that needs it.
 */
#include "game/flow/level_handler_.hpp"

#include <cmath>

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/level_target_controller.hpp"
#include "game/levelmenu/pause.hpp"

namespace prowl {

void LevelHandler_::Start() { pause = FindObjectOfType<Pause>(); }

// Null tells the caller to stop, and the reason is already logged. The copy is turned to the
// player once, here, and does not follow later movement.
GameObject* LevelHandler_::Spawn(const Ref<GameObject>& tmpl, GameObject* obj, const char* what) {
    if (!tmpl) {
        Log::Warning("level", std::string(what) + ": no template configured");
        return nullptr;
    }
    if (!obj) {
        Log::Warning("level", std::string(what) + ": no object to show it at");
        return nullptr;
    }
    GameObject* copy = Instantiate(tmpl.get(), obj->transform()->Position(), obj->transform()->Rotation());
    if (player_) copy->transform()->LookAt(*player_->transform());
    return copy;
}

// Goes by position, not name: the text must be on the template's first child.
Text* LevelHandler_::Label(GameObject* copy, const char* what) {
    Transform* t = copy->transform();
    Text* label = t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<Text>() : nullptr;
    if (!label) Log::Warning("level", std::string(what) + ": the template's first child has no Text");
    return label;
}

// Changes height only, so the rotation set in Spawn stays as it was.
static void Raise(GameObject* copy) {
    glm::vec3 p = copy->transform()->Position();
    copy->transform()->SetPosition({p.x, p.y + 1.f, p.z});
}

void LevelHandler_::DemageTxt(int demage, GameObject* obj) {
    GameObject* copy = Spawn(demageTxt, obj, "DemageTxt");
    if (!copy) return;
    Text* label = Label(copy, "DemageTxt");
    // A copy without a label is still raised and destroyed, so a faulty template leaves nothing
    // behind.
    if (label) {
        const int r = Random::Int(0, 254), g = Random::Int(0, 254), b = Random::Int(0, 254);
        const int a = Random::Int(250, 254);
        label->color = Color32(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
    }
    Raise(copy);
    if (label) label->text = std::to_string(demage);
    Destroy(copy, kFloatingLife);
}

void LevelHandler_::HealthTxt(int, GameObject* obj) {
    GameObject* copy = Spawn(healthUpTxt, obj, "HealthTxt");
    if (!copy) return;
    Raise(copy);
    if (Text* label = Label(copy, "HealthTxt")) label->text = "+XP" + std::to_string(Random::Int(5, 9));
    Destroy(copy, kFloatingLife);
}

GameObject* LevelHandler_::MissTxt(GameObject* obj) {
    GameObject* copy = Spawn(demageTxt, obj, "MissTxt");
    if (!copy) return nullptr;
    copy->name = "MissText";  // not a damage number
    Raise(copy);
    if (Text* label = Label(copy, "MissTxt")) {
        label->text = "MISS";
        label->color = Color32(235, 235, 235, 255);
    }
    Destroy(copy, kFloatingLife);
    return copy;
}

void LevelHandler_::LevelCompleteion_Check(int incrementCome) {
    // Counted before the slider is looked up, so progress is kept even when nothing can show it.
    increment_ += incrementCome;
    Slider* slider = lvlCompletesSider.get();
    if (!slider) {
        Log::Warning("level", "LevelCompleteion_Check: no completion slider");
        return;
    }
    // The running total plus a small share of this step: a total of 10 after a step of 5, in a
    // 0.02 second frame, passes 10.1.
    slider->SetValue(float(increment_) + float(incrementCome) * Time::deltaTime);
    Transform* child = slider->transform()->Find("PercentageForCompleteion");
    Text* label = child ? child->gameObject()->GetComponent<Text>() : nullptr;
    if (!label) {
        Log::Warning("level", "LevelCompleteion_Check: the slider has no PercentageForCompleteion label");
        return;
    }
    // A slider without a positive maximum has no percentage to show.
    if (!(slider->maxValue > 0.f)) {
        Log::Warning("level", "LevelCompleteion_Check: the slider's maximum is not above 0");
        return;
    }
    // Read back from the slider, so the text agrees with the bar. Truncation never rounds up: 10.1
    // of 40 is 25.25 and reads 25%.
    const int percentage = int(std::trunc(slider->value() * 100.f / slider->maxValue));
    // Named, so it does not read as a second, unexplained counter under the kills.
    label->text = "hunt " + std::to_string(percentage) + "%";
}

void LevelHandler_::PerLevel_Objective() {
    if (!tutorial) return;
    // Found in Start, so a call made earlier ends in the warning below.
    Pause* p = pause.get();
    if (!p) {
        Log::Warning("level", "PerLevel_Objective: no in-level menu");
        return;
    }
    p->MyObjective();
    p->ObjectiveText(kLevel1Objective);
}

void LevelHandler_::QuestTextShown() {
    // SelectedLevel is 0 until a level is chosen, and then there is no quest to show.
    if (!tutorial || LevelController::SelectedLevel < 1) return;
    GameObject* holder = lvlTarget.get();
    auto* record = holder ? holder->GetComponent<LevelTargetController>() : nullptr;
    Text* label = questText ? questText->GetComponent<Text>() : nullptr;
    if (!record || !label) {
        Log::Warning("level", "QuestTextShown: the tutorial level needs a target record and the quest label");
        return;
    }
    // Two kills of a target of five read "quest 2/5", one line down because of the leading
    // newline.
    label->text = "\nquest " + std::to_string(record->killedEnemytype_1) + "/" + std::to_string(record->enemytype_1);
}

}  // namespace prowl
