/*
 * Builds UI objects in code and wires their events. node() is the base: text(), image() and
 * panel() each call it and then add one graphic component. The widgets instead come from the
 * controls builders, which place them at the centre of the parent, and are then moved to the
 * wanted anchors and given their label size. Callers hold plain GameObject pointers, so the
 * option, ref and binding helpers look the component up again on each call and do nothing, or give
 * an empty ref, when the object is null or of another kind.
 */
#include "SceneKit.h"

#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::ui;

namespace scenekit {

namespace {
constexpr Color kButtonFill{0.09f, 0.11f, 0.16f, 0.95f};
constexpr Color kButtonBorder{0.55f, 0.85f, 1.0f, 0.75f};
constexpr Color kLabel{0.92f, 0.96f, 1.0f, 1};
}  // namespace

// A null parent creates the object without a parent transform. Both anchors are the same point, so
// sizeDelta is the full size, and the position is set last, once the anchor and pivot it is
// measured from are in place.
GameObject* node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* o = World::get().create(name, parent ? &parent->transform() : nullptr);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    return o;
}

// An object without a RectTransform is left as it is, but `o` itself must not be null.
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
    // Labels take no pointer hits, so a text lying over a widget does not catch its clicks.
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
    // Unlike image(), a panel keeps the component's default raycastTarget.
    auto* i = o->AddComponent<Image>();
    i->color = fill;
    i->borderColor = border;
    i->borderWidth = borderWidth;
    return o;
}

// A null parent, an unknown child name or a child without a Text leaves everything unchanged and
// reports nothing, so a misspelt name shows only as a text that never updates.
void setTextIn(GameObject* parent, const std::string& child, const std::string& s) {
    if (!parent) return;
    if (Transform* t = parent->transform().find(child))
        if (auto* text = t->gameObject()->GetComponent<Text>()) text->text = s;
}

namespace {
// Moves a widget made by the standard builders (centred in its parent) to our anchors.
void anchorAs(GameObject* o, Vec2 anchor, Vec2 pivot, Vec2 pos) {
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->setAnchoredPosition(pos);
}
// `child` must be the name the controls builder gives its label: "Text" in a button, "Label" in a
// toggle or dropdown. With another name the font size silently stays at the builder's.
void setLabelSize(GameObject* o, const std::string& child, float fontSize) {
    if (Transform* t = o->transform().find(child))
        if (auto* text = t->gameObject()->GetComponent<Text>()) text->fontSize = fontSize;
}
}  // namespace

GameObject* button(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                   const std::string& label, float fontSize) {
    // The parent is dereferenced here, so unlike in node() it must not be null; the same holds for
    // the other widgets. The size goes to the builder because anchorAs() changes only anchors,
    // pivot and position.
    Button* b = controls::button(&parent->transform(), name, label, size, {0, 0});
    GameObject* o = b->gameObject();
    anchorAs(o, anchor, pivot, pos);
    setLabelSize(o, "Text", fontSize);
    return o;
}

GameObject* toggle(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                   const std::string& label, float fontSize) {
    Toggle* t = controls::toggle(&parent->transform(), name, label, size, {0, 0}, false);
    GameObject* o = t->gameObject();
    anchorAs(o, anchor, pivot, pos);
    setLabelSize(o, "Label", fontSize);
    return o;
}

GameObject* dropdown(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                     float fontSize) {
    // The dropdown starts with an empty option list; addOptions() fills it afterwards.
    Dropdown* d = controls::dropdown(&parent->transform(), name, {}, size, {0, 0}, 420);
    GameObject* o = d->gameObject();
    anchorAs(o, anchor, pivot, pos);
    setLabelSize(o, "Label", fontSize);
    return o;
}

GameObject* slider_(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, float min,
                    float max) {
    Slider* s = controls::slider(&parent->transform(), name, size, {0, 0}, min, max, 0, true);
    GameObject* o = s->gameObject();
    anchorAs(o, anchor, pivot, pos);
    return o;
}

void addOptions(GameObject* dropdown, std::initializer_list<std::string> options) {
    if (auto* d = dropdown ? dropdown->GetComponent<Dropdown>() : nullptr) {
        d->addOptions(std::vector<std::string>(options));
        // The shown value has to be renewed after the list changes, or the closed dropdown could
        // go on showing what it had before.
        d->refreshShownValue();
    }
}

// These lookups turn a built object into a typed ref for the scene to keep; null or a missing
// component gives an empty ref.
Ref<Dropdown> dropdownRef(GameObject* o) { return o ? o->GetComponent<Dropdown>() : nullptr; }
Ref<Toggle> toggleRef(GameObject* o) { return o ? o->GetComponent<Toggle>() : nullptr; }
Ref<Slider> sliderRef(GameObject* o) { return o ? o->GetComponent<Slider>() : nullptr; }
GameObject* widgetsObject(const Ref<Slider>& s) { return s ? s->gameObject() : nullptr; }

// The handler is assigned, not added, so a second call replaces the first handler.
void onClick(GameObject* button, std::function<void()> f) {
    if (auto* b = button ? button->GetComponent<Button>() : nullptr) b->onClick = std::move(f);
}
void bindToggle(GameObject* toggle, std::function<void()> f) {
    // The new value is dropped, so `f` has to read the widget's state itself. `f` must hold a
    // callable: the wrapper calls it unchecked, and an empty std::function throws when the event
    // fires. The dropdown and slider bindings work the same way.
    if (auto* t = toggle ? toggle->GetComponent<Toggle>() : nullptr) t->onValueChanged = [f](bool) { f(); };
}
void bindDropdown(GameObject* dropdown, std::function<void()> f) {
    if (auto* d = dropdown ? dropdown->GetComponent<Dropdown>() : nullptr) d->onValueChanged = [f](int) { f(); };
}
void bindSlider(GameObject* slider, std::function<void()> f) {
    if (auto* s = slider ? slider->GetComponent<Slider>() : nullptr) s->onValueChanged = [f](float) { f(); };
}

}  // namespace scenekit
