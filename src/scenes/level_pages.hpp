#pragma once
// The level list's grid, flowed from the level count: a page holds at most the layout's
// columns times rows; a page with fewer buttons takes as few rows, then as few columns,
// as hold them, centred where the full grid is. LevelPages turns the pages when the
// levels are more than one page holds; the list opens on the newest open level's page.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace prowl {

class Button;
class GameObject;
class Text;

struct LevelGrid {
    int columns = 1;  // of a full page
    int rows = 1;
    glm::vec2 centre{0.f};  // of a full page's buttons
    glm::vec2 step{0.f};    // from a button to the next in its row, and to the row below

    int PerPage() const { return columns * rows; }
    int Pages(int count) const { return count <= 0 ? 1 : (count + PerPage() - 1) / PerPage(); }
    // Where the button of 0-based level `i` of `count` sits on its page.
    glm::vec2 Spot(int i, int count) const;
};

class LevelPages : public Behaviour {
public:
    std::vector<Ref<GameObject>> pages;
    Ref<Text> label;     // "2/3"
    Ref<Button> previous;
    Ref<Button> next;
    int perPage = 1;

    // The newest open level's page.
    void OnEnable() override;
    // `by` pages on, wrapping round.
    void Turn(int by);
    void Show(int page);
    int current() const { return current_; }

private:
    int current_ = 0;
};

}  // namespace prowl
