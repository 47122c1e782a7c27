#include "Widgets.h"

#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using namespace engine::ui;

namespace widgets {

GameObject* objectOf(Dropdown*) { return nullptr; }
Dropdown* dropdownOn(GameObject*) { return nullptr; }

void setActive(GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

namespace {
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
void fadeAlpha(GameObject* o, float from, float to, float seconds, std::function<void()> done) {
    Graphic* g = graphicOn(o);
    if (!g) {
        if (done) done();
        return;
    }
    if (from >= 0) g->color.a = from;
    Ref<Graphic> ref(g);
    auto tween = Tweens::to([ref] { return ref ? ref->color.a : 0.0f; },
                            [ref](float a) {
                                if (ref) ref->color.a = a;
                            },
                            to, seconds, g);
    if (done) tween->onComplete(std::move(done));
}

void setToggle(const Ref<Toggle>&, bool) {}
bool toggleIsOn(const Ref<Toggle>&) { return false; }
bool toggleOn(GameObject*) { return false; }

void setSliderValue(const Ref<Slider>&, float) {}
float sliderValue(const Ref<Slider>&) { return 0; }

int dropdownValue(const Ref<Dropdown>&) { return 0; }
int dropdownValue(Dropdown*) { return 0; }
int dropdownValueOn(GameObject*) { return 0; }
void setDropdownValue(const Ref<Dropdown>&, int) {}
void setDropdownValueOn(GameObject*, int) {}
void addOption(const Ref<Dropdown>&, const std::string&) {}
void addOptionOn(GameObject*, const std::string&) {}
int optionCount(const Ref<Dropdown>&) { return 0; }
std::string option(const Ref<Dropdown>&, int) { return {}; }
void setOption(const Ref<Dropdown>&, int, const std::string&) {}
std::string selectedOption(Dropdown*) { return {}; }
void refreshCaption(const Ref<Dropdown>&) {}
GameObject* openedListLabel(const Ref<Dropdown>&, int) { return nullptr; }

}  // namespace widgets
