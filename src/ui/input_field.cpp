/*
 * Edits UTF-8 text at a byte caret and manages the end of an edit. The editing methods first pull
 * the caret back to a valid boundary, then change the text and, if it changed, report through
 * Changed. Focus is shared with EventSystem: each side can start the hand-over and calls the
 * other.
 */
#include "ui/input_field.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "ui/event_system.hpp"
#include "ui/utf8.hpp"

namespace prowl {

// Text and caret are public, so code outside may have left the caret past the end or inside a
// multi-byte character.
void InputField::ClampCaret() {
    caret = std::clamp(caret, 0, int(text.size()));
    while (caret > 0 && utf8::IsContinuation(uint8_t(text[caret]))) --caret;
}

void InputField::Changed() {
    if (onValueChanged) Engine::Guard(this, "onValueChanged", [&] { onValueChanged(text); });
}

void InputField::Insert(std::string_view typed) {
    ClampCaret();
    std::string accepted;
    size_t count = utf8::Length(text);
    for (size_t i = 0; i < typed.size();) {
        size_t len = utf8::SequenceLength(typed, i);
        std::string_view ch = typed.substr(i, len);
        i += len;
        uint8_t c0 = uint8_t(ch[0]);
        if (c0 < 0x20 || c0 == 0x7f) continue;
        if (!utf8::Valid(ch)) continue;
        if (digitsOnly) {
            bool digit = ch.size() == 1 && c0 >= '0' && c0 <= '9';
            // A minus sign is taken only at the very front, as the first accepted character, and
            // not before an existing one.
            bool sign = ch == "-" && caret == 0 && accepted.empty() && (text.empty() || text[0] != '-');
            if (!digit && !sign) continue;
        }
        // The limit counts characters, not bytes, and includes those already in the text.
        if (characterLimit > 0 && int(count) >= characterLimit) break;
        accepted += ch;
        ++count;
    }
    if (accepted.empty()) return;
    text.insert(size_t(caret), accepted);
    caret += int(accepted.size());
    Changed();
}

void InputField::Backspace() {
    ClampCaret();
    if (caret == 0) return;
    // Steps back over continuation bytes so that a multi-byte character is removed whole.
    int start = caret - 1;
    while (start > 0 && utf8::IsContinuation(uint8_t(text[start]))) --start;
    text.erase(size_t(start), size_t(caret - start));
    caret = start;
    Changed();
}

void InputField::DeleteForward() {
    ClampCaret();
    if (caret >= int(text.size())) return;
    size_t len = utf8::SequenceLength(text, size_t(caret));
    text.erase(size_t(caret), len);
    Changed();
}

void InputField::MoveCaret(int characters) {
    ClampCaret();
    for (; characters > 0 && caret < int(text.size()); --characters)
        caret += int(utf8::SequenceLength(text, size_t(caret)));
    for (; characters < 0 && caret > 0; ++characters) {
        --caret;
        while (caret > 0 && utf8::IsContinuation(uint8_t(text[caret]))) --caret;
    }
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !interactable) return;
    if (EventSystem* es = EventSystem::Current()) es->SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before SetFocus, which calls back into this method. The nested call then returns at
    // the check above, and onEndEdit runs once.
    focused = false;
    if (EventSystem* es = EventSystem::Current(); es && es->focus() == this) es->SetFocus(nullptr);
    if (onEndEdit) Engine::Guard(this, "onEndEdit", [&] { onEndEdit(text); });
}

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace prowl
