// The boot scenes, built in code: the device choice, the language choice and the user name.
//
// All three share one look: a dark backdrop with a few faint palette polygons at its sides, a
// heading with a smaller line under it, and large flat buttons with thin bright borders. The
// layout keeps within 1040 x 760 reference units round the centre, so it fits landscape, 4:3 and
// portrait windows alike.
//
// Before a language is chosen the device and language screens speak both languages: the heading
// in Japanese with its English line under it, the buttons and notes in both. Once a language is
// chosen, the device screen speaks that one.
#include <cmath>
#include <vector>

#include "BootContent.h"
#include "Device.h"
#include "LanguageChange.h"
#include "LanguageController.h"
#include "NameController.h"
#include "Palette.h"
#include "SaveKeys.h"
#include "SyncButtonPressedColorBehaviour.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/render/BackgroundQuad.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Controls.h"

using namespace engine;
using namespace engine::ui;
namespace c = engine::ui::controls;

namespace {

constexpr Color kInk{0.93f, 0.95f, 1.0f, 1};
constexpr Color kInkDim{0.62f, 0.68f, 0.78f, 1};
constexpr Color kWarn{1.0f, 0.55f, 0.5f, 1};

void camera() {
    GameObject* cam = World::get().create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = {0.02f, 0.025f, 0.04f, 1};
}

// A regular polygon of thin glowing lines in the colour of its vertex count.
void polygon(int vertices, Vec3 centre, float radius, float turn, float alpha) {
    static const std::vector<Color> colours = [] {
        std::vector<Color> list;
        Palette::LoadColorList(list);
        return list;
    }();
    GameObject* g = World::get().create("Polygon" + std::to_string(vertices));
    g->transform().setPosition(centre);
    auto* line = g->AddComponent<LineRenderer>();
    for (int i = 0; i < vertices; ++i) {
        const float a = turn + static_cast<float>(i) / static_cast<float>(vertices) * 6.2831855f;
        line->positions.push_back({radius * std::sin(a), radius * std::cos(a), 0});
    }
    line->loop = true;
    line->setWidth(0.05f);
    Color col = Palette::colorOrBlack(colours, vertices);
    col.a = alpha;
    line->setColors(col, col);
    line->glow = 0.6f;
}

// The camera, the backdrop and its polygons; returns the root of the screen canvas.
Transform* stage() {
    camera();
    GameObject* bg = World::get().create("BackGround");
    bg->transform().setPosition({0, 0, 20});
    auto* quad = bg->AddComponent<BackgroundQuad>();
    quad->style = 1;
    quad->size = {80, 45};
    quad->material.setColor("_Color1", {0.07f, 0.09f, 0.14f, 1});
    quad->material.setColor("_Color2", {0.015f, 0.02f, 0.035f, 1});
    // A polyrhythm drawn still in the margins: 3, 4 and 5 on the left, 6 and 8 on the right. The
    // band along the top, where the game's notices show, stays clear of them.
    polygon(3, {-7.0f, -2.0f, 0}, 1.5f, 0.2f, 0.45f);
    polygon(4, {-7.2f, 2.3f, 0}, 1.0f, 0.5f, 0.38f);
    polygon(5, {-8.0f, 3.9f, 0}, 0.55f, 0.1f, 0.32f);
    polygon(6, {7.1f, 1.6f, 0}, 1.4f, 0.3f, 0.4f);
    polygon(8, {6.2f, -3.3f, 0}, 0.8f, 0.0f, 0.34f);
    Canvas* canvas = c::screenCanvas("Canvas");
    return &canvas->gameObject()->transform();
}

Text* label(Transform* parent, const std::string& name, const std::string& ja, float size, Vec2 box, Vec2 pos,
            Color colour = kInk) {
    Text* t = c::text(parent, name, ja, size, box, pos, TextAnchor::MiddleCenter, colour);
    t->raycastTarget = false;
    return t;
}

// The heading and the line under it. `english` replaces the heading in English; `second` shows
// under the heading in both languages when `secondEn` is given. Without it, `second` is the
// heading's English twin for a player who has not chosen a language yet: shown while none is
// chosen (`bothLanguages`), gone once one is.
void heading(Transform* root, const std::string& ja, const std::string& en, const std::string& second,
             const std::string& secondEn = "", bool bothLanguages = false) {
    addLanguageChange(*label(root, "Heading", ja, 58, {1040, 84}, {0, 330})->gameObject(), en);
    GameObject* sub = label(root, "SubHeading", second, 32, {1040, 50}, {0, 262}, kInkDim)->gameObject();
    if (!secondEn.empty())
        addLanguageChange(*sub, secondEn);
    else if (!bothLanguages)
        sub->SetActive(false);
}

// A large choice button: the label, a line of description under it and a bar of colour on top.
// With `both`, for a player who has not chosen a language yet, the label carries its English
// under the Japanese and the description is given in both languages.
GameObject* choice(Transform* parent, const std::string& name, const std::string& ja, const std::string& en,
                   const std::string& noteJa, const std::string& noteEn, Vec2 pos, Vec2 size, Color bar,
                   bool both = false) {
    Button* b = c::button(parent, name, both ? ja + "\n<size=30>" + en + "</size>" : ja, size, pos);
    GameObject* g = b->gameObject();
    Transform* labelT = g->transform().find("Text");
    auto* t = labelT->gameObject()->GetComponent<Text>();
    t->fontSize = 46;
    const float noteHeight = both ? 150 : 80;
    if (!noteJa.empty())
        labelT->gameObject()->GetComponent<RectTransform>()->setOffsets({12, noteHeight + 20}, {-12, -10});
    if (!en.empty()) addLanguageChange(*labelT->gameObject(), en);
    if (!noteJa.empty()) {
        Text* note = c::text(&g->transform(), "Note", both ? noteJa + "\n" + noteEn : noteJa, both ? 24 : 28,
                             {size.x - 40, noteHeight}, {0, -size.y / 2 + 22 + noteHeight / 2},
                             TextAnchor::MiddleCenter, kInkDim);
        note->raycastTarget = false;
        addLanguageChange(*note->gameObject(), noteEn);
    }
    Image* accent = c::image(&g->transform(), "Bar", {size.x - 4, 6}, {0, size.y / 2 - 5}, bar);
    accent->raycastTarget = false;
    g->AddComponent<SyncButtonPressedColorBehaviour>();
    return g;
}

void buildDeviceScene() {
    Transform* root = stage();
    GameObject* view = c::rect(root, "Choices", {1040, 760}, {0, 0})->gameObject();
    Transform* v = &view->transform();
    // On the first run no language is chosen yet: the whole screen speaks both, as its heading
    // does. Once one is chosen (a save file that kept it), the screen speaks that one.
    const bool both = !SaveKeys::exists(SaveKeys::LangNum);
    heading(v, "遊び方を選んでください", "How do you want to play?", "How do you want to play?", "", both);
    const Vec2 size{490, both ? 360.0f : 300.0f};
    GameObject* mobile = choice(v, "MobileButton", "タップで遊ぶ", "Play by tapping",
                                "画面の図形をタップします\nスマートフォン・タブレット向け",
                                "Tap the shapes on the screen.\nFor phones and tablets.", {-265, 0}, size,
                                {0.45f, 0.85f, 1.0f, 1}, both);
    GameObject* pc = choice(v, "PCButton", "キーで遊ぶ", "Play with keys",
                            "図形ごとのキーを押します\nZ X C V B（あとで変更できます）",
                            "Press one key per shape.\nZ X C V B (can be changed).", {265, 0}, size,
                            {1.0f, 0.72f, 0.35f, 1}, both);
    const std::string footJa = "タイトル画面の設定からいつでも変更できます";
    const std::string footEn = "You can change this any time in the title's settings.";
    Text* foot = label(v, "Footnote", both ? footJa + "\n" + footEn : footJa, both ? 26 : 28,
                       {1040, both ? 84.0f : 44.0f}, {0, both ? -310.0f : -300.0f}, kInkDim);
    addLanguageChange(*foot->gameObject(), footEn);

    auto* device = World::get().create("Device")->AddComponent<Device>();
    device->choices = view;
    Ref<Device> d(device);
    mobile->GetComponent<Button>()->onClick = [d] {
        if (d) d->GoMobile();
    };
    pc->GetComponent<Button>()->onClick = [d] {
        if (d) d->GoPC();
    };
}

void buildLanguageScene() {
    Transform* root = stage();
    GameObject* view = c::rect(root, "Choices", {1040, 760}, {0, 0})->gameObject();
    Transform* v = &view->transform();
    // Both languages at once: the player has not chosen one yet.
    label(v, "Heading", "言語を選んでください", 58, {1040, 84}, {0, 330});
    label(v, "SubHeading", "Choose your language", 36, {1040, 54}, {0, 258}, kInkDim);
    GameObject* ja =
        choice(v, "JapaneseButton", "日本語", "", "", "", {-265, 0}, {490, 200}, {1.0f, 0.45f, 0.55f, 1});
    GameObject* en =
        choice(v, "EnglishButton", "English", "", "", "", {265, 0}, {490, 200}, {0.45f, 0.85f, 1.0f, 1});
    label(v, "Footnote", "設定からあとで変更できます · You can change it later in the settings", 26,
          {1040, 44}, {0, -300}, kInkDim);

    GameObject* testText = label(root, "TestText", "", 20, {10, 10}, {0, -520})->gameObject();
    auto* lc = World::get().create("LanguageController")->AddComponent<LanguageController>();
    lc->choices = view;
    lc->TestText = testText;
    Ref<LanguageController> r(lc);
    ja->GetComponent<Button>()->onClick = [r] {
        if (r) r->set_Japanese();
    };
    en->GetComponent<Button>()->onClick = [r] {
        if (r) r->set_English();
    };
}

void buildUserNameScene() {
    Transform* root = stage();
    GameObject* view = c::rect(root, "Form", {1040, 760}, {0, 0})->gameObject();
    Transform* v = &view->transform();
    heading(v, "ユーザー名を決めてください", "Choose your user name",
            "タイトル画面とランキングに表示されます", "Shown on the title screen and in the rankings.");

    InputField* field = c::inputField(v, "NameInput", "名前を入力", {720, 104}, {0, 110});
    field->characterLimit = 16;
    for (const char* part : {"Text", "Placeholder"})
        field->gameObject()->transform().find(part)->gameObject()->GetComponent<Text>()->fontSize = 44;
    addLanguageChange(*field->gameObject()->transform().find("Placeholder")->gameObject(), "Enter a name");

    Text* rule = label(v, "Rule", "半角英数字（A–Z、a–z、0–9）3文字以上", 30, {1040, 46}, {0, 20}, kInkDim);
    addLanguageChange(*rule->gameObject(), "3 or more letters and digits (A–Z, a–z, 0–9)");
    Text* mistake = label(v, "MistakeText", "この名前は使えません。半角英数字3文字以上で入力してください", 30,
                          {1040, 46}, {0, -40}, kWarn);
    addLanguageChange(*mistake->gameObject(), "This name can't be used: use 3 or more letters or digits.");
    mistake->gameObject()->SetActive(false);

    GameObject* skip = choice(v, "SkipButton", "スキップ", "Skip", "", "", {-200, -190}, {360, 120},
                              {0.62f, 0.68f, 0.78f, 1});
    GameObject* ok = choice(v, "RegisterButton", "登録", "Register", "", "", {200, -190}, {360, 120},
                            {0.45f, 0.85f, 1.0f, 1});
    Text* foot = label(v, "Footnote", "スキップすると名前が自動で付きます。あとで変更できます", 26,
                       {1040, 44}, {0, -300}, kInkDim);
    addLanguageChange(*foot->gameObject(), "Skip to get a name made up for you; you can change it later.");

    auto* nc = World::get().create("NameController")->AddComponent<NameController>();
    nc->input = field;
    nc->MistakeText = mistake->gameObject();
    Ref<NameController> r(nc);
    ok->GetComponent<Button>()->onClick = [r] {
        if (r) r->RegisterName();
    };
    skip->GetComponent<Button>()->onClick = [r] {
        if (r) r->Skip();
    };
}

}  // namespace

void registerBootContent() {
    World& w = World::get();
    w.registerScene(kDeviceChoiceScene, buildDeviceScene);
    w.registerScene("Language", buildLanguageScene);
    w.registerScene("UserName", buildUserNameScene);
}
