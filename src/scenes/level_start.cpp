/*
 * Fills in the objective panel's texts, then brings the fire and quality buttons in line with the
 * current state.
 */
#include "scenes/level_start.hpp"

#include "engine/application.hpp"
#include "game/flow/level_handler_.hpp"
#include "game/levelmenu/pause.hpp"

namespace prowl {

void LevelStart::Start() {
    if (Text* t = title.get()) t->text = titleText;
    if (Text* t = hint.get()) t->text = hintText;
    if (LevelHandler_* h = levelHandler.get()) h->QuestTextShown();
    Pause* p = pause.get();
    // Without a Pause the texts are still set; only the buttons are left alone.
    if (!p) return;
    p->EnableFireBtnsPerLevel();
    // The buttons' look follows the quality in use; pressing one changes it.
    const int level = Application::GetQualityLevel();
    // Levels 0 to 2 choose button 0, 3 and 4 button 1, and 5 upwards button 2.
    const int chosen = level >= 5 ? 2 : level >= 3 ? 1 : 0;
    for (size_t i = 0; i < p->qualityChange.size() && p->qualityChangeImg.size() >= 2; ++i)
        if (GameObject* g = p->qualityChange[i].get())
            if (auto* img = g->GetComponent<Image>()) img->sprite = p->qualityChangeImg[int(i) == chosen ? 0 : 1];
}

}  // namespace prowl
