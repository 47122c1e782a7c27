// The small components on the training editor's dropdowns: the slot dropdowns forward their
// change to the game controller, and the list checkers colour an opened list.
#pragma once

#include "engine/GameObject.h"

// On a slot's beat dropdown: `set_number` is the slot, 1 to 5.
class BeatDropdown : public engine::ComponentT<BeatDropdown> {
public:
    int set_number = -1;
    void push();
};

// On a slot's drum dropdown.
class DrumDropdown : public engine::ComponentT<DrumDropdown> {
public:
    int set_number = -1;
    void push();
};

// In the tempo dropdown's list template: colours the opened list's entries.
class BPMDropdownChecker : public engine::ComponentT<BPMDropdownChecker> {
public:
    void Start() override;
};

// In the metronome beat dropdown's list template.
class MetronomeDropdownChecker : public engine::ComponentT<MetronomeDropdownChecker> {
public:
    void Start() override;
};

// On the root of a dropdown's list template: widens the click catcher of the opened list.
class DropdownChecker : public engine::ComponentT<DropdownChecker> {
public:
    void Start() override;
};

// On the rest-mode cursor: follows the mouse pointer, a little below and to the right of it.
class rest_belong : public engine::ComponentT<rest_belong> {
public:
    void Update() override;
};
