// Makes the graphics below a button (its label, icons, frames) follow the button's pressed
// state: while the button is held each is tinted with the button's pressed colour, and on
// release (or when the pointer leaves while held) they go back to the colours they had at wake.
#pragma once

#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

class SyncButtonPressedColorBehaviour : public engine::ComponentT<SyncButtonPressedColorBehaviour> {
public:
    // Shared by every instance: a release on one button stops the colour changes of all.
    static constexpr const char* PressededColorSequenceId = "PressededColorSequence";

    std::vector<engine::Ref<engine::ui::Graphic>> syncGraphics;
    std::map<const engine::ui::Graphic*, engine::Color> graphic2DefaultColorMap;
    bool isPressed = false;

    void Awake() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;

    // Each graphic to its current colour times `syncedColor` in 0.2 s, all together.
    static engine::TweenRef GraphicsDOSyncedColorSequence(
        const std::vector<engine::Ref<engine::ui::Graphic>>& graphics, engine::Color syncedColor);
    // Each graphic back to its colour in the map in 0.1 s, all together.
    static engine::TweenRef GraphicsDODefaultColorSequence(
        const std::vector<engine::Ref<engine::ui::Graphic>>& graphics,
        const std::map<const engine::ui::Graphic*, engine::Color>& graphic2ColorMap);

private:
    engine::Color pressedColor() const;
    void restore();
};
