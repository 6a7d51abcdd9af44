/*
 * Feeds a Billboard from a Text and a Slider, adding the Billboard first if the object has none.
 */
#include "scenes/world_label.hpp"

#include "engine/game_object.hpp"

namespace prowl {

void WorldLabel::LateUpdate() {
    auto* board = GetComponent<Billboard>();
    if (!board) board = gameObject()->AddComponent<Billboard>();
    if (Text* t = text.get()) {
        board->text = t->text;
        board->textColor = t->color;
    }
    if (Slider* s = bar.get()) {
        board->fill = s->normalizedValue();
        board->showBar = !barOnlyWhenHurt || board->fill < 0.999f;
        // The text copied above goes with the bar, so a full bar leaves the label blank.
        if (!board->showBar) board->text.clear();
        // The bounds fall to the lower colour: 0.5 is yellow, 0.25 is red.
        board->barColor = board->fill > 0.5f ? Color(0.35f, 0.9f, 0.3f, 1.f)
                          : board->fill > 0.25f ? Color(0.95f, 0.75f, 0.2f, 1.f)
                                                : Color(0.9f, 0.25f, 0.2f, 1.f);
    }
}

}  // namespace prowl
