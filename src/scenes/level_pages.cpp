/*
 * Flows level buttons into centred rows and switches which page object is active; OnEnable and
 * Turn pick an index, which Show clamps and applies.
 */
#include "scenes/level_pages.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "game/flow/pref_keys.hpp"
#include "ui/widgets.hpp"

namespace prowl {

glm::vec2 LevelGrid::Spot(int i, int count) const {
    const int page = i / PerPage();
    const int onPage = std::min(PerPage(), count - page * PerPage());
    // Rounds up twice: 5 levels on a 4 by 3 grid take 2 rows, then 3 columns, so index 4 lands at
    // cell (0, 0.5).
    const int rowsHere = (onPage + columns - 1) / columns;
    const int columnsHere = (onPage + rowsHere - 1) / rowsHere;
    const int k = i - page * PerPage();
    const glm::vec2 cell(float(k % columnsHere) - float(columnsHere - 1) * 0.5f,
                         float(k / columnsHere) - float(rowsHere - 1) * 0.5f);
    return centre + cell * step;
}

void LevelPages::OnEnable() {
    const int newest = std::max(1, keys::Get(keys::TotalLevelsUnlock));
    Show((newest - 1) / std::max(1, perPage));
}

void LevelPages::Turn(int by) {
    const int n = std::max(1, int(pages.size()));
    // % keeps the sign, so n is added: from page 0 of 3, -1 becomes 2.
    Show(((current_ + by) % n + n) % n);
}

void LevelPages::Show(int page) {
    current_ = std::clamp(page, 0, std::max(0, int(pages.size()) - 1));
    for (size_t p = 0; p < pages.size(); ++p)
        if (GameObject* g = pages[p].get()) g->SetActive(int(p) == current_);
    if (Text* t = label.get()) t->text = std::to_string(current_ + 1) + "/" + std::to_string(pages.size());
}

}  // namespace prowl
