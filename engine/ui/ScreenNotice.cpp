/*
 * Shows a message on one reusable panel that is built on first use. show() resets the age and
 * strength and activates the object; Update then ages it in unscaled time, apply() copies the
 * strength to the panel and label, and the object is deactivated once that reaches 0.
 */
#include "ScreenNotice.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Controls.h"

namespace engine::ui {

namespace {

constexpr Vec2 kPanelSize{1280, 88};
constexpr float kFromTop = 72;  // gap between the window's top edge and the panel

ScreenNotice* find() {
    return World::get().findObjectOfType<ScreenNotice>(true);
}

ScreenNotice* build() {
    Canvas* canvas = controls::screenCanvas("ScreenNotice", ScreenNotice::kSortingOrder);
    GameObject* root = canvas->gameObject();
    World::get().dontDestroyOnLoad(root);
    auto* notice = root->AddComponent<ScreenNotice>();
    // Centre of the panel above the middle of a canvas 1080 units high: 540 - 72 - 44 = 424.
    const float y = 1080.0f / 2 - kFromTop - kPanelSize.y / 2;
    notice->panel = controls::panel(&root->transform(), "Panel", kPanelSize, {0, y});
    notice->panel->raycastTarget = false;
    notice->panel->borderColor = controls::style().controlBorder;
    notice->label = controls::text(&notice->panel->gameObject()->transform(), "Text", "", 34,
                                   {kPanelSize.x - 48, kPanelSize.y}, {0, 0});
    notice->label->wrap = false;
    return notice;
}

}  // namespace

void ScreenNotice::show(const std::string& text) {
    ScreenNotice* n = find();
    if (!n) n = build();
    n->label->text = text;
    n->age_ = 0;
    n->strength_ = 1;
    // Applied before activation so that a reused notice does not appear with its old, faded
    // strength.
    n->apply();
    n->gameObject()->SetActive(true);
}

ScreenNotice* ScreenNotice::current() {
    ScreenNotice* n = World::get().findObjectOfType<ScreenNotice>();
    return n && n->strength_ > 0 ? n : nullptr;
}

const std::string& ScreenNotice::text() const {
    return label->text;
}

void ScreenNotice::Update() {
    age_ += World::get().unscaledDeltaTime();
    // Stays clamped at 1 for the first 4 seconds; at 4.4 it is 1 - 0.4 / 0.8 = 0.5, and at 4.8 it
    // reaches 0.
    strength_ = std::clamp(1 - (age_ - kShownSeconds) / kFadeSeconds, 0.0f, 1.0f);
    apply();
    if (strength_ <= 0) gameObject()->SetActive(false);
}

void ScreenNotice::apply() {
    panel->fade = strength_;
    label->fade = strength_;
}

}  // namespace engine::ui
