#include "SceneKit.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::ui;

namespace scenekit {

namespace {
constexpr Color kButtonFill{0.09f, 0.11f, 0.16f, 0.95f};
constexpr Color kButtonBorder{0.55f, 0.85f, 1.0f, 0.75f};
constexpr Color kLabel{0.92f, 0.96f, 1.0f, 1};
}  // namespace

GameObject* node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* o = World::get().create(name, parent ? &parent->transform() : nullptr);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    return o;
}

void stretch(GameObject* o) {
    if (auto* rt = o->GetComponent<RectTransform>()) rt->stretch();
}

Text* text(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
           const std::string& s, float fontSize, Color c, TextAnchor align) {
    GameObject* o = node(parent, name, anchor, pivot, pos, size);
    auto* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->color = c;
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

Image* image(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, Color c) {
    GameObject* o = node(parent, name, anchor, pivot, pos, size);
    auto* i = o->AddComponent<Image>();
    i->color = c;
    i->raycastTarget = false;
    return i;
}

GameObject* panel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, Color fill,
                  Color border, float borderWidth) {
    GameObject* o = node(parent, name, anchor, pivot, pos, size);
    auto* i = o->AddComponent<Image>();
    i->color = fill;
    i->borderColor = border;
    i->borderWidth = borderWidth;
    return o;
}

void setTextIn(GameObject* parent, const std::string& child, const std::string& s) {
    if (!parent) return;
    if (Transform* t = parent->transform().find(child))
        if (auto* text = t->gameObject()->GetComponent<Text>()) text->text = s;
}

GameObject* button(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                   const std::string& label, float fontSize) {
    GameObject* b = panel(parent, name, anchor, pivot, pos, size, kButtonFill, kButtonBorder, 2);
    text(b, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, label, fontSize, kLabel, TextAnchor::MiddleCenter);
    return b;
}

GameObject* toggle(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                   const std::string& label, float fontSize) {
    GameObject* t = node(parent, name, anchor, pivot, pos, size);
    Image* box = image(t, "Background", {0, 0.5f}, {0, 0.5f}, {0, 0}, {size.y * 0.7f, size.y * 0.7f}, kButtonFill);
    box->borderColor = kButtonBorder;
    box->borderWidth = 2;
    image(box->gameObject(), "Checkmark", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.y * 0.42f, size.y * 0.42f},
          {0.55f, 0.88f, 1.0f, 1});
    text(t, "Label", {0, 0.5f}, {0, 0.5f}, {size.y * 0.9f, 0}, {size.x - size.y * 0.9f, size.y}, label, fontSize, kLabel,
         TextAnchor::MiddleLeft);
    return t;
}

GameObject* dropdown(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                     float fontSize) {
    GameObject* d = panel(parent, name, anchor, pivot, pos, size, kButtonFill, kButtonBorder, 2);
    text(d, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {-12, 0}, {size.x - 48, size.y}, "", fontSize, kLabel,
         TextAnchor::MiddleLeft);
    text(d, "Arrow", {1, 0.5f}, {1, 0.5f}, {-12, 0}, {30, size.y}, "▼", fontSize * 0.6f, kButtonBorder,
         TextAnchor::MiddleCenter);
    return d;
}

GameObject* slider_(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, float,
                    float) {
    GameObject* s = node(parent, name, anchor, pivot, pos, size);
    image(s, "Background", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.x, size.y * 0.25f}, {0.3f, 0.38f, 0.48f, 1});
    image(s, "Handle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.y * 0.7f, size.y * 0.7f}, {0.55f, 0.88f, 1.0f, 1})->sprite =
        "circle";
    return s;
}

void addOptions(GameObject*, std::initializer_list<std::string>) {}

Ref<Dropdown> dropdownRef(GameObject*) { return {}; }
Ref<Toggle> toggleRef(GameObject*) { return {}; }
Ref<Slider> sliderRef(GameObject*) { return {}; }
GameObject* widgetsObject(const Ref<Slider>&) { return nullptr; }

void onClick(GameObject*, std::function<void()>) {}
void bindToggle(GameObject*, std::function<void()>) {}
void bindDropdown(GameObject*, std::function<void()>) {}
void bindSlider(GameObject*, std::function<void()>) {}

}  // namespace scenekit
