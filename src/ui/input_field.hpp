#pragma once
// InputField: one line of editable text. A pointer press focuses it; while focused
// it takes typed text and the Backspace, Delete, arrow, Home, End and Return keys
// from the event system. Editing ends (onEndEdit) on Return, on focus moving
// elsewhere and when the field goes inactive. `textComponent` shows the text and
// `placeholder` is shown instead while the text is empty.
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace prowl {

class Text;

class InputField : public Component {
public:
    std::string text;            // UTF-8
    int characterLimit = 0;      // in characters; 0: none
    bool interactable = true;
    bool digitsOnly = false;     // whole numbers: digits, and a minus sign in front
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    bool focused = false;
    int caret = 0;               // byte offset into text, on a character boundary

    // Inserts typed text at the caret, dropping control characters, what digitsOnly
    // refuses and whatever passes the character limit.
    void Insert(std::string_view typed);
    void Backspace();
    void DeleteForward();
    void MoveCaret(int characters);
    void CaretToStart() { caret = 0; }
    void CaretToEnd() { caret = int(text.size()); }

    // Focus through the scene's event system, and its end (calls onEndEdit once).
    void ActivateInputField();
    void DeactivateInputField();

    void OnDisable() override;

private:
    void ClampCaret();
    void Changed();
};

}  // namespace prowl
