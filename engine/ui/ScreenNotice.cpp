/*
 * Keeps one notice object for the whole run: show() looks it up, builds it on first use, then
 * rewrites its text, resizes it and restarts its timer. From there Update() ages it each frame,
 * turns the age into a strength that apply() puts on panel and label, and deactivates the object
 * at zero, ready for the next show().
 */
#include "ScreenNotice.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Controls.h"

namespace engine::ui {

namespace {

constexpr Vec2 kPanelSize{1280, 88};  // for one line; each further line adds kLineHeight
constexpr float kLineHeight = 46;
constexpr float kFromTop = 72;  // gap between the window's top edge and a one-line panel

ScreenNotice* find() {
    // Has to find inactive objects too: a faded notice is deactivated, not destroyed, and missing
    // it would build a second one that also outlives scene loads.
    return World::get().findObjectOfType<ScreenNotice>(true);
}

ScreenNotice* build() {
    Canvas* canvas = controls::screenCanvas("ScreenNotice", ScreenNotice::kSortingOrder);
    GameObject* root = canvas->gameObject();
    World::get().dontDestroyOnLoad(root);
    auto* notice = root->AddComponent<ScreenNotice>();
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
    // A notice of several lines (one per language, before a language is chosen) grows upwards
    // from where a one-line panel ends, into the margin above it.
    const float lines = 1 + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    const float height = kPanelSize.y + kLineHeight * (lines - 1);
    // Measured from the screen's centre: 540 - 72 - 88 = 380. Two lines give a height of 134 and a
    // centre at 447, so the lower edge stays at 380.
    const float bottom = 1080.0f / 2 - kFromTop - kPanelSize.y;
    if (auto* rt = n->panel->gameObject()->GetComponent<RectTransform>()) {
        rt->sizeDelta = {kPanelSize.x, height};
        rt->setAnchoredPosition({0, bottom + height / 2});
    }
    if (auto* rt = n->label->gameObject()->GetComponent<RectTransform>()) {
        rt->sizeDelta = {kPanelSize.x - 48, height};
        rt->setAnchoredPosition({0, 0});
    }
    n->age_ = 0;
    n->strength_ = 1;
    n->apply();
    n->gameObject()->SetActive(true);
}

ScreenNotice* ScreenNotice::current() {
    ScreenNotice* n = World::get().findObjectOfType<ScreenNotice>();
    return n && n->strength_ > 0 ? n : nullptr;
}

// Refers to the label's own string, so the next show() changes what the caller holds.
const std::string& ScreenNotice::text() const {
    return label->text;
}

void ScreenNotice::Update() {
    age_ += World::get().unscaledDeltaTime();
    // The clamp holds 1 until age 4; at 4.4 s the strength is 0.5, at 4.8 s it is 0.
    strength_ = std::clamp(1 - (age_ - kShownSeconds) / kFadeSeconds, 0.0f, 1.0f);
    apply();
    if (strength_ <= 0) gameObject()->SetActive(false);
}

void ScreenNotice::apply() {
    panel->fade = strength_;
    label->fade = strength_;
}

}  // namespace engine::ui
