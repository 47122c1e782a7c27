// A dropdown: a caption showing the chosen option; a click opens the list of options, built
// from the dropdown's template, above a full-screen "Blocker" that closes it when clicked.
//
// The layout that code walking an opened list relies on:
//   dropdown child 0 the caption ("Label"), child 1 the arrow, child 2 the inactive template;
//   while open, child 3 is the list "Dropdown List" (a copy of the template):
//     list child 0 the viewport, viewport child 0 the content,
//     content child 0 the hidden item template, content child k + 1 the entry of option k,
//     entry child 0 background, child 1 checkmark, child 2 label.
// Components on the template are copied with it and run before the list's first frame, when
// every entry already exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

// Marks the item template of a dropdown and names its parts.
class DropdownItem : public ComponentT<DropdownItem> {
public:
    Ref<Text> text;
    Ref<Graphic> image;
    Ref<Toggle> toggle;
};

class Dropdown : public ComponentT<Dropdown, Selectable> {
public:
    struct OptionData {
        std::string text;
    };
    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<RectTransform> templateRect;  // the inactive list template (child 2)
    std::function<void(int)> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; fires onValueChanged when it changes. Without options it does
    // nothing.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    void refreshShownValue();  // caption := the text of the current option
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();

    void show();
    void hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    GameObject* list() const { return list_.get(); }

    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void selectItem(int index);
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

// The full-screen click catcher under an opened list; a click on it closes the list.
class DropdownBlocker : public ComponentT<DropdownBlocker> {
public:
    Ref<Dropdown> dropdown;
    void OnPointerClick(const PointerEvent& e) override;
    void Update() override;
};

}  // namespace engine::ui
