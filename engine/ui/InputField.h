// A single-line text field: click to focus, type (through the keyboard or an input method),
// Return or a click elsewhere ends the edit, Escape ends it and restores the text it began with.
//
// Typed text arrives as the frame's text input (UTF-8). As in the usual game-engine convention,
// a backspace arrives as '\b', Delete as '\x7f' and Return as '\n' in that text, so key repeat
// works for them; the arrow keys, Home and End come as key presses.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class InputField : public ComponentT<InputField, Selectable> {
public:
    Ref<Text> textComponent;  // shows the text (rich text off, so typed tags stay plain)
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // in characters; 0 = none
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; fires onValueChanged on a change.
    void setText(const std::string& t);
    void setTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }

    // Focus with the caret at the end; deactivate ends the edit (onEndEdit).
    void activateInputField();
    void deactivateInputField();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDeselect() override;

private:
    void apply(const std::u32string& chars, bool notify);
    void refresh();
    std::u32string chars_() const;

    std::string text_;
    std::string original_;
    bool focused_ = false;
    int caret_ = 0;  // character index
    float blink_ = 0;
};

}  // namespace engine::ui
