/*
 * Reads and writes the state of UI components for callers that may hold a missing object or a
 * component that is gone. Every function checks its handle first: a write then does nothing, and a
 * read gives an empty string, 0, false or null. Text and fades look for their component on the
 * object and then in its children, while images, sprites, toggles and dropdowns must sit on the
 * object itself. No state is kept here; a running fade belongs to the tween engine, keyed by the
 * graphic it changes.
 */
#include "Widgets.h"

#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;

namespace widgets {

GameObject* objectOf(Dropdown* d) { return d ? d->gameObject() : nullptr; }
Dropdown* dropdownOn(GameObject* o) { return o ? o->GetComponent<Dropdown>() : nullptr; }

void setActive(GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

namespace {
// The object's own text wins over a child's, so a button can be passed in place of its label.
Text* textOn(GameObject* o) {
    if (!o) return nullptr;
    if (Text* t = o->GetComponent<Text>()) return t;
    return o->GetComponentInChildren<Text>(true);
}
Graphic* graphicOn(GameObject* o) {
    if (!o) return nullptr;
    if (Graphic* g = o->GetComponent<Graphic>()) return g;
    return o->GetComponentInChildren<Graphic>(true);
}
}  // namespace

void setText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->text = s;
}
std::string getText(const Ref<Text>& t) { return t ? t->text : std::string(); }
void setTextOn(GameObject* o, const std::string& s) {
    if (Text* t = textOn(o)) t->text = s;
}
std::string getTextOn(GameObject* o) {
    Text* t = textOn(o);
    return t ? t->text : std::string();
}
void setTextColorOn(GameObject* o, Color c) {
    if (Text* t = textOn(o)) t->color = c;
}

// Does not search children: an object whose image sits on a child is left unchanged.
void setFillOn(GameObject* o, float fill) {
    if (!o) return;
    if (Image* i = o->GetComponent<Image>()) i->fillAmount = fill;
}
float fillOn(GameObject* o) {
    Image* i = o ? o->GetComponent<Image>() : nullptr;
    return i ? i->fillAmount : 0.0f;
}
void setImageColorOn(GameObject* o, Color c) {
    if (!o) return;
    if (Image* i = o->GetComponent<Image>()) i->color = c;
}
void setSpriteColor(GameObject* o, Color c) {
    if (!o) return;
    if (auto* s = o->GetComponent<SpriteRenderer>()) s->color = c;
}
// A negative `from` starts the fade at the current alpha: -1 to 0 fades out from wherever the
// graphic stands. Without a graphic, `done` runs before this function returns, so a caller's
// sequence still moves on.
void fadeAlpha(GameObject* o, float from, float to, float seconds, std::function<void()> done) {
    Graphic* g = graphicOn(o);
    if (!g) {
        if (done) done();
        return;
    }
    if (from >= 0) g->color.a = from;
    // The tween outlives this call, so its lambdas hold a Ref and test it in case the graphic is
    // destroyed midway.
    Ref<Graphic> ref(g);
    auto tween = Tweens::to([ref] { return ref ? ref->color.a : 0.0f; },
                            [ref](float a) {
                                if (ref) ref->color.a = a;
                            },
                            to, seconds, g);
    if (done) tween->onComplete(std::move(done));
}
// Finds the graphic by the same search as fadeAlpha, so both must be given the same object. Other
// tweens keyed to that graphic stop too.
void stopFades(GameObject* o) {
    if (Graphic* g = graphicOn(o)) Tweens::kill(g);
}

void setToggle(const Ref<Toggle>& t, bool on) {
    if (Toggle* toggle = t.get()) toggle->setIsOn(on);
}
bool toggleIsOn(const Ref<Toggle>& t) { return t ? t->isOn() : false; }
bool toggleOn(GameObject* o) {
    Toggle* t = o ? o->GetComponent<Toggle>() : nullptr;
    return t ? t->isOn() : false;
}

// Sets the value without calling the slider's change listeners.
void setSliderValue(const Ref<Slider>& s, float v) {
    if (Slider* slider = s.get()) slider->setValueWithoutNotify(v);
}
float sliderValue(const Ref<Slider>& s) { return s ? s->value() : 0.0f; }

// 0 is also the index of the first entry, so the result cannot tell a missing dropdown from that
// choice.
int dropdownValue(const Ref<Dropdown>& d) { return d ? d->value() : 0; }
int dropdownValue(Dropdown* d) { return d ? d->value() : 0; }
int dropdownValueOn(GameObject* o) { return dropdownValue(dropdownOn(o)); }
void setDropdownValue(const Ref<Dropdown>& d, int v) {
    if (Dropdown* dd = d.get()) dd->setValue(v);
}
void setDropdownValueOn(GameObject* o, int v) {
    if (Dropdown* dd = dropdownOn(o)) dd->setValue(v);
}
// Only extends the stored list; refreshCaption is the separate step that updates the shown text.
void addOption(const Ref<Dropdown>& d, const std::string& s) {
    if (Dropdown* dd = d.get()) dd->options.push_back({s});
}
void addOptionOn(GameObject* o, const std::string& s) {
    if (Dropdown* dd = dropdownOn(o)) dd->options.push_back({s});
}
int optionCount(const Ref<Dropdown>& d) { return d ? static_cast<int>(d->options.size()) : 0; }
std::string option(const Ref<Dropdown>& d, int i) {
    return d && i >= 0 && i < static_cast<int>(d->options.size()) ? d->options[i].text : std::string();
}
void setOption(const Ref<Dropdown>& d, int i, const std::string& s) {
    if (d && i >= 0 && i < static_cast<int>(d->options.size())) d->options[i].text = s;
}
std::string selectedOption(Dropdown* d) {
    if (!d) return {};
    const int v = d->value();
    // An empty list with value 0 fails 0 < 0 and gives an empty string.
    return v >= 0 && v < static_cast<int>(d->options.size()) ? d->options[v].text : std::string();
}
void refreshCaption(const Ref<Dropdown>& d) {
    if (Dropdown* dd = d.get()) dd->refreshShownValue();
}
GameObject* openedListLabel(const Ref<Dropdown>& d, int k) {
    // dropdown child 3: the list; list child 0 viewport; its child 0 content; entry k at content
    // child k + 1; the entry's label at its child 2.
    GameObject* o = objectOf(d);
    // Passes null through, so the chain below needs no checks between its steps.
    auto childOf = [](GameObject* g, int i) -> GameObject* {
        return g && g->transform().childCount() > i ? g->transform().child(i)->gameObject() : nullptr;
    };
    GameObject* list = childOf(o, 3);
    GameObject* content = childOf(childOf(list, 0), 0);
    // Content child 0 is skipped: k = 0 reads child 1 and k = 4 reads child 5. `k` must not be
    // negative, since -1 would reach child 0.
    return childOf(childOf(content, k + 1), 2);
}

}  // namespace widgets
