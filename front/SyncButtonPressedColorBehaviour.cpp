/*
 * Tints the graphics below a button while it is held and fades them back afterwards. Awake records
 * the graphics and their colours, and the pointer events then build tween sequences from those two
 * collections. isPressed separates a pointer that comes back during a press from one that merely
 * passes over.
 */
#include "SyncButtonPressedColorBehaviour.h"

#include "ComponentExtension.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Ref;
using engine::TweenRef;
using engine::ui::Graphic;

void SyncButtonPressedColorBehaviour::Awake() {
    graphic2DefaultColorMap.clear();
    isPressed = false;
    syncGraphics.clear();
    for (Graphic* g : ComponentExtension::GetComponentsInChildrenWithoutSelf<Graphic>(*this)) {
        syncGraphics.emplace_back(g);
        // The colour at this moment is the one restore returns to, so Awake must run before a tint
        // starts.
        graphic2DefaultColorMap[g] = g->color;
    }
}

Color SyncButtonPressedColorBehaviour::pressedColor() const {
    auto* s = gameObject()->GetComponent<engine::ui::Selectable>();
    // White leaves colours unchanged when multiplied, so without a Selectable the tint has no
    // effect.
    return s ? s->colors.pressedColor : Color{1, 1, 1, 1};
}

TweenRef SyncButtonPressedColorBehaviour::GraphicsDOSyncedColorSequence(
    const std::vector<Ref<Graphic>>& graphics, Color syncedColor) {
    TweenRef seq = engine::Tweens::sequence();
    seq->setId(PressededColorSequenceId);
    for (auto& r : graphics)
        if (Graphic* g = r.get()) {
            // The target is built from the colour shown now, not from the stored default: red 0.8
            // with a pressed red of 0.5 goes to 0.4.
            Color c = g->color;
            Color target{c.r * syncedColor.r, c.g * syncedColor.g, c.b * syncedColor.b, c.a * syncedColor.a};
            seq->join(engine::ui::UiTweens::color(*g, target, 0.2f));
        }
    return seq;
}

TweenRef SyncButtonPressedColorBehaviour::GraphicsDODefaultColorSequence(
    const std::vector<Ref<Graphic>>& graphics, const std::map<const Graphic*, Color>& graphic2ColorMap) {
    TweenRef seq = engine::Tweens::sequence();
    seq->setId(PressededColorSequenceId);
    for (auto& r : graphics)
        if (Graphic* g = r.get())
            if (auto it = graphic2ColorMap.find(g); it != graphic2ColorMap.end())
                seq->join(engine::ui::UiTweens::color(*g, it->second, 0.1f));
    return seq;
}

void SyncButtonPressedColorBehaviour::restore() {
    // Stops a tint still in progress, so that it does not compete with the fade back for the same
    // colours.
    engine::Tweens::kill(PressededColorSequenceId, false);
    GraphicsDODefaultColorSequence(syncGraphics, graphic2DefaultColorMap);
}

void SyncButtonPressedColorBehaviour::OnPointerDown(const engine::PointerEvent&) {
    isPressed = true;
    GraphicsDOSyncedColorSequence(syncGraphics, pressedColor());
}

void SyncButtonPressedColorBehaviour::OnPointerUp(const engine::PointerEvent&) {
    isPressed = false;
    restore();
}

void SyncButtonPressedColorBehaviour::OnPointerEnter(const engine::PointerEvent&) {
    if (isPressed) GraphicsDOSyncedColorSequence(syncGraphics, pressedColor());
}

void SyncButtonPressedColorBehaviour::OnPointerExit(const engine::PointerEvent&) {
    // isPressed stays true here, so OnPointerEnter can tint again if the pointer returns before
    // release.
    if (isPressed) restore();
}
