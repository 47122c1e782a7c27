// The in-game menu of normal play: a small menu button that, when pressed, slides and grows into
// the place of the menu panel, which then takes its place and shows the song being played; the
// panel's back button shows the button again, shrinking back from the panel's place.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine::ui {
class Text;
}

class Menu : public engine::ComponentT<Menu> {
public:
    engine::Ref<engine::GameObject> ButtonRootOb;    // root of the collapsed button
    engine::Ref<engine::GameObject> ButtonOb;        // the button's body (moves and resizes)
    engine::Ref<engine::GameObject> ButtonBackOb;    // its background
    engine::Ref<engine::GameObject> ButtonBorderOb;  // its border; carries a whitemoder
    engine::Ref<engine::GameObject> ButtonTextOb;    // its label, which moves with the body
    engine::Ref<engine::GameObject> GraphRootOb;     // root of the opened panel
    engine::Ref<engine::GameObject> GraphOb;         // the panel's body: where the button goes
    engine::Ref<engine::GameObject> GraphBackOb;
    engine::Ref<engine::GameObject> GraphBorderOb;
    engine::Ref<engine::GameObject> GraphTextOb;  // where the button's label goes
    engine::Ref<engine::ui::Text> PlayingTitle;   // the song being played

    // Where the button's parts stood before the first frame.
    engine::Vec3 ButtonRootV, ButtonV, ButtonBackV, ButtonBorderV, ButtonTextV;
    engine::Vec2 ButtonSizedelta;
    float duration = 0.2f;  // every morph tween

    void Start() override;

    void push_menu();
    void back_menu();

private:
    // The id that the tweens of one morph share, so that the other morph can stop them.
    std::string tweenId() const;
    // Starts the three tweens of a morph; returns the body's move.
    engine::TweenRef morphTo(engine::Vec3 body, engine::Vec2 size, engine::Vec3 label);
    void recolourBorder();
};
