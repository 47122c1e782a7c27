/*
 * Edits one line of text at a caret and shows it through a text component and a placeholder. Focus
 * follows the event system's selection: a click activates the field, and losing the selection ends
 * the edit through OnDeselect. While focused, Update applies typed characters and keys to a
 * decoded copy of the text, and apply stores the result and reports it. The caret counts decoded
 * characters, not UTF-8 bytes.
 */
#include "InputField.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

std::u32string InputField::chars_() const { return decodeUtf8(text_); }

// The comparison comes after the cut: with a limit of 5 and the text "hello", setting "hello!"
// changes nothing and does not notify. The new text is stored and shown before onValueChanged
// runs, so the callback can read it.
void InputField::apply(const std::u32string& chars, bool notify) {
    std::u32string c = chars;
    if (characterLimit > 0 && c.size() > static_cast<size_t>(characterLimit)) c.resize(static_cast<size_t>(characterLimit));
    std::string t = encodeUtf8(c);
    caret_ = std::clamp(caret_, 0, static_cast<int>(c.size()));
    bool changed = t != text_;
    text_ = std::move(t);
    refresh();
    if (changed && notify && onValueChanged) onValueChanged(text_);
}

void InputField::setTextWithoutNotify(const std::string& t) {
    apply(decodeUtf8(t), false);
    if (!focused_) caret_ = static_cast<int>(chars_().size());
}

void InputField::setText(const std::string& t) {
    apply(decodeUtf8(t), true);
    if (!focused_) caret_ = static_cast<int>(chars_().size());
}

void InputField::refresh() {
    if (auto* tc = textComponent.get()) {
        tc->richText = false;
        tc->text = text_;
        // The caret shows for the first 0.53 s of each 1.06 s cycle.
        tc->caret = (focused_ && blink_ < 0.53f) ? caret_ : -1;
    }
    if (auto* p = placeholder.get()) p->enabled = text_.empty() && !focused_;
}

void InputField::Awake() {
    Selectable::Awake();
    caret_ = static_cast<int>(chars_().size());
    refresh();
}

void InputField::activateInputField() {
    if (!interactable) return;
    // Activating a focused field again keeps original_, so Escape still goes back to the text from
    // the start of the edit.
    if (!focused_) {
        focused_ = true;
        original_ = text_;
    }
    caret_ = static_cast<int>(chars_().size());
    blink_ = 0;
    if (EventSystem::get().selected() != gameObject()) EventSystem::get().setSelected(gameObject());
    refresh();
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared first, because setSelected(nullptr) calls back here through OnDeselect; that inner
    // call returns at once and onEndEdit fires a single time.
    focused_ = false;
    refresh();
    if (EventSystem::get().selected() == gameObject()) EventSystem::get().setSelected(nullptr);
    if (onEndEdit) onEndEdit(text_);
}

void InputField::OnDeselect() { deactivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    deactivateInputField();
}

void InputField::OnPointerClick(const PointerEvent& e) {
    if (e.button != 0 || !interactable || !isActiveAndEnabled()) return;
    activateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    auto& in = World::get().input();
    std::u32string c = chars_();
    bool changed = false;
    bool end = false, cancel = false;
    auto insert = [&](char32_t ch) {
        if (characterLimit > 0 && c.size() >= static_cast<size_t>(characterLimit)) return;
        c.insert(c.begin() + caret_, ch);
        ++caret_;
        changed = true;
    };
    for (char32_t ch : decodeUtf8(in.textInput())) {
        if (ch == U'\b') {
            if (caret_ > 0) {
                c.erase(c.begin() + (caret_ - 1));
                --caret_;
                changed = true;
            }
        } else if (ch == U'\n' || ch == U'\r') {
            end = true;
            // Drops whatever follows Return in the same frame: "ab\ncd" inserts "ab" and ends the
            // edit.
            break;
        } else if (ch == 0x7F) {
            if (caret_ < static_cast<int>(c.size())) {
                c.erase(c.begin() + caret_);
                changed = true;
            }
        } else if (ch >= 0x20 && ch != 0xFFFD) {  // other control characters are not text
            insert(ch);
        }
    }
    if (in.GetKeyDown(Key::LeftArrow) && caret_ > 0) --caret_, blink_ = 0;
    if (in.GetKeyDown(Key::RightArrow) && caret_ < static_cast<int>(c.size())) ++caret_, blink_ = 0;
    if (in.GetKeyDown(Key::Home)) caret_ = 0, blink_ = 0;
    if (in.GetKeyDown(Key::End)) caret_ = static_cast<int>(c.size()), blink_ = 0;
    if (in.GetKeyDown(Key::KeypadEnter)) end = true;
    if (in.GetKeyDown(Key::Escape)) cancel = true;
    if (changed) {
        // Restarts the blink so that the caret stays visible while typing.
        blink_ = 0;
        apply(c, true);
    }
    blink_ += World::get().unscaledDeltaTime();
    if (blink_ >= 1.06f) blink_ = 0;
    if (cancel) {
        // Text typed in the same frame has already been applied, so onValueChanged can fire twice
        // here: for the typed text, then for the restored one. onEndEdit receives the restored
        // text.
        caret_ = static_cast<int>(decodeUtf8(original_).size());
        apply(decodeUtf8(original_), true);
        end = true;
    }
    if (end) {
        deactivateInputField();
        return;
    }
    refresh();
}

}  // namespace engine::ui
