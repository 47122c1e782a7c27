// The scene "newTitle": the objects a scene editor would hold for the title, built in code.
//
// World: the camera (the intro starts it at the polygons' centre), the light title backdrop, the
// post-processing volume, the two training wipe circles and the controller, which makes the five
// title polygons itself. One world canvas (100 units to a world unit) carries the title buttons
// that ride the 12-gon, the logo, the corner buttons and, far to the right of the title view, the
// settings panels the camera flies to:
//   display & language (30, 0), play & sound (26, -12) beside the play keys (34.4, -12),
//   data (30, -24).
#include "TitleScene.h"

#include <string>

#include "FrontLook.h"
#include "LanguageChange.h"
#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "move_to_positions.h"
#include "newTitleController.h"
#include "play/scenes/SceneKit.h"

using namespace engine;
using namespace engine::ui;
using namespace scenekit;

namespace {

// The title's light look: black polygons and dark ink on a white backdrop (the white that
// leaving stage select brings it back to), settings on white cards.
constexpr Color kBackdrop{1, 1, 1, 1};
constexpr Color kInk{0.08f, 0.09f, 0.12f, 1};
constexpr Color kInkSoft{0.30f, 0.33f, 0.40f, 1};
constexpr Color kCard{0.985f, 0.988f, 0.995f, 0.97f};
constexpr Color kCardBorder{0.16f, 0.20f, 0.30f, 0.55f};
constexpr Color kTitleButtonFill{1, 1, 1, 0.55f};
constexpr Color kTitleButtonBorder{0.08f, 0.09f, 0.12f, 0.7f};
constexpr Color kDanger{0.78f, 0.16f, 0.22f, 1};

constexpr float kWorld = 1 / kTitleCanvasScale;  // canvas units per world unit

// A fixed text in both languages: it follows the language when it wakes and whenever the
// title switches it.
void say(Text* t, const char* ja, const char* en) {
    if (!t) return;
    t->text = ja;
    addLanguageChange(*t->gameObject(), en);
}

Text* labelOf(GameObject* o, const std::string& child) {
    Transform* t = o ? o->transform().find(child) : nullptr;
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// A canvas position for a world position.
Vec2 at(float worldX, float worldY) {
    return {worldX * kWorld, worldY * kWorld};
}

GameObject* buildCamera() {
    GameObject* cam = World::get().create("Main Camera");
    cam->setTag("MainCamera");
    // The intro glides from here, the polygons' centre, to the title view.
    cam->transform().setPosition({-8, 0, -10});
    Camera* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = {0.03f, 0.03f, 0.045f, 1};
    return cam;
}

GameObject* buildVolume(const std::string& name, float bloom, bool active) {
    GameObject* o = World::get().create(name);
    auto* v = o->AddComponent<PostProcessVolume>();
    v->bloom.intensity = bloom;
    o->SetActive(active);
    return o;
}

// A wipe circle: a black disc, invisible until the training route scales it up.
GameObject* buildWipeCircle(const std::string& name, Vec3 position) {
    GameObject* o = World::get().create(name);
    o->transform().setPosition(position);
    o->transform().setLocalScale({0, 0, 0});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = Sprites::Circle;
    s->color = {0.06f, 0.06f, 0.08f, 0};
    s->size = {2.4f, 2.4f};
    s->sortingOrder = 200;
    return o;
}

// ---- title side -----------------------------------------------------------------------------

// A title button: a label on a pale plate, its left edge on the anchor it rides.
GameObject* titleButton(GameObject* canvas, const std::string& name, const char* ja, const char* en,
                        float width, float height, float fontSize) {
    GameObject* b =
        front::button(canvas, name, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {width, height}, ja, en, fontSize);
    if (auto* img = b->GetComponent<Image>()) {
        img->color = kTitleButtonFill;
        img->borderColor = kTitleButtonBorder;
        img->borderWidth = 2;
    }
    if (Text* t = labelOf(b, "Text")) {
        t->color = kInk;
        t->alignment = TextAnchor::MiddleLeft;
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) rt->stretch(28, 0, 12, 0);
    }
    return b;
}

void buildTitleSide(GameObject* canvas, newTitleController& tc, GameObject* panels[4]) {
    Ref<newTitleController> c(&tc);
    tc.NewTitleButtons.assign(newTitleController::kTitleButtonSlots, nullptr);
    // The buttons ride the 12-gon all the way round; on a window taller than 16:9 the side not
    // turned to would show above and below the title, so they are seen only in the 16:9 band.
    GameObject* ring = node(canvas, "TitleButtons", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ring->AddComponent<RectMask>()->cameraFrame = true;

    GameObject* training = titleButton(ring, "TrainingButton", "トレーニング", "Training", 300, 78, 38);
    onClick(training, [c] {
        if (c) c->GoTraining();
    });
    GameObject* play = titleButton(ring, "PlayButton", "プレイ", "Play", 330, 104, 56);
    onClick(play, [c] {
        if (c) c->GameStart(false);
    });
    GameObject* settings = titleButton(ring, "SettingsButton", "設定", "Settings", 260, 78, 38);
    onClick(settings, [c] {
        if (c) c->push_setting();
    });
    tc.NewTitleButtons[2] = training;
    tc.NewTitleButtons[3] = play;
    tc.NewTitleButtons[4] = settings;

    GameObject* back = titleButton(ring, "SettingsBackButton", "← タイトルへ", "← Title", 280, 70, 34);
    onClick(back, [c] {
        if (c) c->back_setting();
    });
    GameObject* display =
        titleButton(ring, "DisplaySettingsButton", "表示と言語", "Display & language", 360, 70, 34);
    onClick(display, [c, p = Ref<GameObject>(panels[0])] {
        if (c) c->Camera_Move_to(p.get());
    });
    GameObject* playSettings =
        titleButton(ring, "PlaySettingsButton", "プレイとサウンド", "Play & sound", 360, 70, 34);
    onClick(playSettings, [c, self = Ref<GameObject>(playSettings)] {
        if (c) c->Camera_Move_to_ANOTHER(self.get());
    });
    GameObject* keys = titleButton(ring, "KeyConfigButton", "キー設定", "Play keys", 300, 70, 34);
    onClick(keys, [c, p = Ref<GameObject>(panels[3])] {
        if (c) c->Camera_Move_to(p.get());
    });
    GameObject* data = titleButton(ring, "DataSettingsButton", "データ", "Data", 240, 70, 34);
    onClick(data, [c, p = Ref<GameObject>(panels[2])] {
        if (c) c->Camera_Move_to(p.get());
    });
    tc.NewTitleButtons[5] = back;
    tc.NewTitleButtons[6] = display;
    tc.NewTitleButtons[7] = playSettings;
    tc.NewTitleButtons[newTitleController::kKeyConfigSlot] = keys;
    tc.NewTitleButtons[9] = data;

    // The play-and-sound button shows the play keys beside its panel in PC mode.
    auto* targets = playSettings->AddComponent<move_to_positions>();
    targets->ob_飛ばさず = panels[3];
    targets->ob_飛ばし = panels[1];

    // The logo, top right.
    Text* logo = text(canvas, "Logo", {0.5f, 0.5f}, {1, 0.5f}, at(7.6f, 3.55f), {480, 120}, "Gyrelune", 96,
                      kInk, TextAnchor::MiddleRight);
    logo->bold = true;
    logo->wrap = false;
    Text* tagline = text(canvas, "Tagline", {0.5f, 0.5f}, {1, 0.5f}, at(7.6f, 2.62f), {480, 44}, "", 28,
                         kInkSoft, TextAnchor::MiddleRight);
    say(tagline, "ポリリズムのリズムゲーム", "A polyrhythm rhythm game");

    // Corner buttons, bottom right: the link to the full release (the advert button on phones)
    // and the credits below it. Their x follows the window's width when they appear (in the intro, at
    // half zoom): they sit low enough to stay clear of the title buttons either way.
    auto cornerButton = [&](const std::string& name, const char* ja, const char* en) {
        GameObject* b =
            front::button(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at(6.2f, -2.7f), {300, 64}, ja, en, 28);
        if (auto* img = b->GetComponent<Image>()) {
            img->color = {0.08f, 0.09f, 0.12f, 1};
            img->borderColor = {0.55f, 0.85f, 1.0f, 0.8f};
            img->borderWidth = 2;
        }
        return b;
    };
    GameObject* link = cornerButton("LinkButton", "製品版のご案内", "Full release");
    onClick(link, [c] {
        if (c) c->open_Full_release_link();
    });
    tc.リンクボタン = link;
    tc.広告ボタン = cornerButton("AdButton", "広告を見て応援", "Watch an ad");

    GameObject* credit = node(canvas, "Credit", {0.5f, 0.5f}, {0.5f, 0.5f}, at(5.6f, -3.88f), {360, 80});
    Text* role = text(credit, "CreditRole", {0.5f, 1}, {0.5f, 1}, {0, 0}, {360, 36}, "", 22, kInkSoft,
                      TextAnchor::MiddleCenter);
    say(role, "企画・プログラム・サウンド", "Design, code and sound");
    Text* who = text(credit, "CreditName", {0.5f, 0}, {0.5f, 0}, {0, 0}, {360, 42}, "Gyrelune Project", 27,
                     kInk, TextAnchor::MiddleCenter);
    who->wrap = false;
    tc.Credit_ob = credit;
}

// ---- settings panels --------------------------------------------------------------------------

// A white card with a heading and a back button to the title.
GameObject* card(GameObject* canvas, const std::string& name, Vec2 worldPos, Vec2 size, const char* ja,
                 const char* en, newTitleController& tc) {
    GameObject* p = panel(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at(worldPos.x, worldPos.y), size, kCard,
                          kCardBorder, 2);
    Text* heading = text(p, name + "Heading", {0.5f, 1}, {0.5f, 1}, {0, -40}, {size.x - 120, 70}, "", 46,
                         kInk, TextAnchor::MiddleCenter);
    heading->bold = true;
    say(heading, ja, en);
    image(p, name + "Rule", {0.5f, 1}, {0.5f, 1}, {0, -122}, {size.x - 120, 2}, {0.16f, 0.20f, 0.30f, 0.25f});
    Ref<newTitleController> c(&tc);
    GameObject* back =
        front::button(p, name + "Back", {0.5f, 0}, {0.5f, 0}, {0, 40}, {260, 70}, "← 戻る", "← Back", 30);
    onClick(back, [c] {
        if (c) c->Camera_back();
    });
    return p;
}

// A caption at the left of a settings row.
Text* rowCaption(GameObject* p, const std::string& name, float y, const char* ja, const char* en) {
    Text* t = text(p, name, {0, 1}, {0, 0.5f}, {70, y}, {330, 60}, "", 32, kInk, TextAnchor::MiddleLeft);
    say(t, ja, en);
    return t;
}

// A toggle row: the caption is the toggle's own label, dark on the white card.
GameObject* toggleRow(GameObject* p, const std::string& name, float y, const char* ja, const char* en) {
    GameObject* t = toggle(p, name, {0, 1}, {0, 0.5f}, {70, y}, {640, 60}, "", 32);
    if (Text* l = labelOf(t, "Label")) {
        l->color = kInk;
        say(l, ja, en);
    }
    return t;
}

Text* note(GameObject* p, const std::string& name, float y, const char* ja, const char* en) {
    Text* t = text(p, name, {0, 1}, {0, 1}, {70, y}, {660, 80}, "", 24, kInkSoft, TextAnchor::UpperLeft);
    say(t, ja, en);
    return t;
}

GameObject* buildDisplayPanel(GameObject* canvas, newTitleController& tc) {
    Ref<newTitleController> c(&tc);
    GameObject* p = card(canvas, "DisplayPanel", {30, 0}, {800, 860}, "表示と言語", "Display & language", tc);
    rowCaption(p, "LangCaption", -190, "言語", "Language");
    GameObject* lang = dropdown(p, "Lang_dropdown", {0, 1}, {0, 0.5f}, {400, -190}, {330, 64}, 30);
    addOptions(lang, {"日本語", "English"});
    tc.Lang_dropdown = dropdownRef(lang);
    bindDropdown(lang, [c] {
        if (c) c->change_Language();
    });

    GameObject* beats =
        toggleRow(p, "拍子表示Toggle", -300, "図形に頂点の数を表示", "Show vertex counts on shapes");
    tc.拍子表示Toggle = toggleRef(beats);
    bindToggle(beats, [c] {
        if (c) c->set_is拍子表示();
    });
    GameObject* order =
        toggleRow(p, "順番Toggle", -400, "図形の並びをランダムに", "Shuffle the shapes' order");
    tc.順番Toggle = toggleRef(order);
    bindToggle(order, [c] {
        if (c) c->set_順番Toggle();
    });
    GameObject* desc =
        toggleRow(p, "左から表示Toggle", -500, "頂点の多い順に左から並べる", "Most vertices on the left");
    tc.左から表示Toggle = toggleRef(desc);
    bindToggle(desc, [c] {
        if (c) c->push左右();
    });
    return p;
}

GameObject* buildPlayPanel(GameObject* canvas, newTitleController& tc) {
    Ref<newTitleController> c(&tc);
    GameObject* p = card(canvas, "PlayPanel", {26, -12}, {800, 860}, "プレイとサウンド", "Play & sound", tc);
    rowCaption(p, "DeviceCaption", -190, "操作", "Controls");
    GameObject* dev = dropdown(p, "device", {0, 1}, {0, 0.5f}, {330, -190}, {400, 64}, 28);
    addOptions(dev, {"タッチ / Touch", "キーボード / Keys"});
    tc.device = dropdownRef(dev);
    bindDropdown(dev, [c] {
        if (c) c->set_device();
    });

    GameObject* strict = toggleRow(p, "判定難Toggle", -290, "判定を厳しくする", "Strict judgement");
    tc.判定難Toggle = toggleRef(strict);
    bindToggle(strict, [c] {
        if (c) c->set_判定難Toggle();
    });
    GameObject* drum = toggleRow(p, "ドラムToggle", -380, "ドラムの音で鳴らす", "Play drum sounds");
    tc.ドラムToggle = toggleRef(drum);
    bindToggle(drum, [c] {
        if (c) c->set_ドラム();
    });

    rowCaption(p, "VolumeCaption", -480, "音量", "Volume");
    Slider* vol = controls::slider(&p->transform(), "volume_slider", {400, 52}, {0, 0}, 0, 1, 0.1f, false);
    if (auto* rt = vol->gameObject()->GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->setAnchoredPosition({330, -480});
    }
    if (Transform* track = vol->gameObject()->transform().find("Background"))
        if (auto* img = track->gameObject()->GetComponent<Image>()) img->color = {0.16f, 0.20f, 0.30f, 0.28f};
    tc.volume_slider = vol->gameObject();
    bindSlider(vol->gameObject(), [c] {
        if (c) c->set_volume();
    });

    GameObject* offset = front::button(p, "OffsetButton", {0, 1}, {0, 0.5f}, {70, -600}, {660, 70},
                                       "タイミングを調整する", "Calibrate the timing", 30);
    onClick(offset, [c] {
        if (c) c->GoOffset();
    });
    note(p, "OffsetNote", -650, "音と判定のズレを合わせます。",
         "Matches sound and judgement to your device.");
    return p;
}

GameObject* buildKeyPanel(GameObject* canvas, newTitleController& tc) {
    Ref<newTitleController> c(&tc);
    GameObject* p = panel(canvas, "KeyconfigUIOb", {0.5f, 0.5f}, {0.5f, 0.5f}, at(34.4f, -12), {800, 860},
                          kCard, kCardBorder, 2);
    Text* heading = text(p, "KeyHeading", {0.5f, 1}, {0.5f, 1}, {0, -40}, {680, 70}, "", 46, kInk,
                         TextAnchor::MiddleCenter);
    heading->bold = true;
    say(heading, "キー設定", "Play keys");
    image(p, "KeyRule", {0.5f, 1}, {0.5f, 1}, {0, -122}, {680, 2}, {0.16f, 0.20f, 0.30f, 0.25f});
    note(p, "KeyNote", -140, "左の図形から順に。押してからキーを入力します。",
         "From the leftmost shape. Press a button, then the key.");

    for (int i = 0; i < 5; ++i) {
        const float y = -250 - 84.0f * static_cast<float>(i);
        Text* cap = text(p, "KeyCaption" + std::to_string(i), {0, 1}, {0, 0.5f}, {70, y}, {300, 60}, "", 32,
                         kInk, TextAnchor::MiddleLeft);
        const std::string n = std::to_string(i + 1);
        cap->text = "図形 " + n;
        addLanguageChange(*cap->gameObject(), "Shape " + n);
        GameObject* b = front::button(p, "KeyButton" + std::to_string(i), {0, 1}, {0, 0.5f}, {330, y},
                                      {400, 66}, "", "", 32);
        onClick(b, [c, i] {
            if (c) c->push割当ボタン(i);
        });
        if (Transform* label = b->transform().find("Text"))
            tc.KeyText[static_cast<size_t>(i)] = label->gameObject();
    }

    GameObject* save =
        front::button(p, "SaveKeyButton", {1, 0}, {1, 0}, {-70, 40}, {260, 70}, "保存", "Save", 30);
    onClick(save, [c] {
        if (c) c->save_key();
    });

    Text* saved = text(p, "Text保存", {0.5f, 0}, {0.5f, 0}, {0, 156}, {680, 48}, "", 28, {0, 0, 1, 0},
                       TextAnchor::MiddleCenter);
    say(saved, "キーを保存しました", "Keys saved");
    Text* failed = text(p, "Text失敗", {0.5f, 0}, {0.5f, 0}, {0, 156}, {680, 48}, "", 28, {1, 0, 0, 0},
                        TextAnchor::MiddleCenter);
    say(failed, "同じキーがあるため保存していません", "Two keys are the same: not saved");
    tc.Text保存 = saved->gameObject();
    tc.Text失敗 = failed->gameObject();

    // The prompt stands under the key list while a key is awaited; the key buttons stay free, so
    // a click on another one moves the capture there.
    GameObject* prompt = panel(p, "割当Ob", {0.5f, 0}, {0.5f, 0.5f}, {0, 180}, {680, 70},
                               {0.08f, 0.09f, 0.12f, 0.97f}, {0.55f, 0.85f, 1.0f, 0.9f}, 2);
    prompt->GetComponent<Image>()->raycastTarget = false;
    Text* ask = text(prompt, "割当Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {660, 60}, "", 30,
                     {0.93f, 0.95f, 1, 1}, TextAnchor::MiddleCenter);
    say(ask, "割り当てるキーを押してください", "Press the key to assign");
    prompt->SetActive(false);
    tc.割当Ob = prompt;
    tc.KeyconfigUIOb = p;
    return p;
}

GameObject* buildDataPanel(GameObject* canvas, newTitleController& tc) {
    Ref<newTitleController> c(&tc);
    GameObject* p = card(canvas, "DataPanel", {30, -24}, {800, 860}, "データ", "Data", tc);
    rowCaption(p, "NameCaption", -190, "ユーザー名", "User name");
    Text* name = text(p, "ユーザー名", {0, 1}, {0, 0.5f}, {330, -190}, {400, 60}, "", 32, kInk,
                      TextAnchor::MiddleLeft);
    name->richText = false;  // a name is shown as typed
    name->wrap = false;
    name->shrinkToFit = true;
    tc.ユーザー名 = name;
    GameObject* rename = front::button(p, "UserNameButton", {0, 1}, {0, 0.5f}, {330, -280}, {400, 66},
                                       "名前を変える", "Change name", 30);
    onClick(rename, [c] {
        if (c) c->GoUserNameInput();
    });

    image(p, "DataRule", {0.5f, 1}, {0.5f, 1}, {0, -360}, {680, 2}, {0.16f, 0.20f, 0.30f, 0.25f});
    rowCaption(p, "DeleteCaption", -420, "進行状況", "Progress");
    note(p, "DeleteNote", -460, "再開位置・最高記録・精度を消します。クリアの記録と設定は残ります。",
         "Deletes resume points, high scores and accuracies. Clears and settings stay.");
    GameObject* del = front::button(p, "DeleteButton", {0, 1}, {0, 0.5f}, {70, -600}, {400, 70},
                                    "進行状況を削除", "Delete progress", 30);
    if (Text* t = labelOf(del, "Text")) t->color = {1, 0.62f, 0.66f, 1};
    onClick(del, [c] {
        if (c) c->open_save_UI();
    });
    Text* done = text(p, "save_text", {0, 1}, {0, 0.5f}, {70, -680}, {660, 50}, "", 28, kDanger,
                      TextAnchor::MiddleLeft);
    say(done, "進行状況を削除しました", "Progress deleted");
    done->gameObject()->SetActive(false);
    tc.save_text = done->gameObject();

    // The confirmation dialog, over the card.
    GameObject* dialog = panel(p, "save_UI", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 860},
                               {0.08f, 0.09f, 0.12f, 1}, {1, 0.55f, 0.6f, 0.9f}, 2);
    Text* q = text(dialog, "save_UIText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {660, 180}, "", 36,
                   {0.93f, 0.95f, 1, 1}, TextAnchor::MiddleCenter);
    say(q, "進行状況を削除しますか？\n元に戻すことはできません。",
        "Delete your progress?\nThis cannot be undone.");
    GameObject* yes = front::button(dialog, "DeleteConfirm", {0.5f, 0.5f}, {1, 0.5f}, {-20, -110}, {260, 70},
                                    "削除する", "Delete", 30);
    if (Text* t = labelOf(yes, "Text")) t->color = {1, 0.62f, 0.66f, 1};
    onClick(yes, [c] {
        if (c) c->delete_save();
    });
    GameObject* no = front::button(dialog, "DeleteCancel", {0.5f, 0.5f}, {0, 0.5f}, {20, -110}, {260, 70},
                                   "やめる", "Cancel", 30);
    onClick(no, [c] {
        if (c) c->disable_save_UI();
    });
    dialog->SetActive(false);
    tc.save_UI = dialog;
    return p;
}

void buildScene() {
    buildCamera();

    GameObject* controller = World::get().create("newTitleController");
    auto* tc = controller->AddComponent<newTitleController>();
    // The polygons' line: plain black on the title, the palette look in stage select.
    tc->shape_mat.color = {1, 1, 1, 1};
    tc->Default_mat.color = {1, 1, 1, 1};

    tc->PPV_newTitle = buildVolume("PPV_newTitle", 0.4f, true);
    tc->change_scene_circle = buildWipeCircle("change_scene_circle", {1.2f, 3.0f, 0});
    tc->change_scene_circle2 = buildWipeCircle("change_scene_circle2", {-8, 6.6f, 0});

    // The backdrop sits on a canvas of its own, behind the polygons; it reaches past the
    // settings panels farthest out (x 30) by more than half the view of a 21:9 window.
    Canvas* back = controls::worldCanvas("BackdropCanvas", {12000, 8000}, {0, 0, 5}, -100);
    back->gameObject()->transform().setLocalScale({kTitleCanvasScale, kTitleCanvasScale, 1});
    Image* backdrop =
        controls::image(&back->gameObject()->transform(), "背景", {12000, 8000}, {0, 0}, kBackdrop);
    backdrop->raycastTarget = false;
    tc->背景 = backdrop->gameObject();

    Canvas* canvas = controls::worldCanvas("TitleCanvas", {8000, 6000}, {0, 0, 0}, 10);
    GameObject* cv = canvas->gameObject();
    cv->transform().setLocalScale({kTitleCanvasScale, kTitleCanvasScale, 1});

    GameObject* panels[4] = {};
    panels[0] = buildDisplayPanel(cv, *tc);
    panels[1] = buildPlayPanel(cv, *tc);
    panels[2] = buildDataPanel(cv, *tc);
    panels[3] = buildKeyPanel(cv, *tc);
    // In PC mode the play panel and the play keys are seen together, from between them.
    GameObject* pair = World::get().create("PlayAndKeysView");
    pair->transform().setPosition({30.2f, -12, 0});
    buildTitleSide(cv, *tc, panels);
    // The play-keys button goes to the same view as the play-and-sound button does in PC mode.
    if (GameObject* keys = tc->NewTitleButtons[newTitleController::kKeyConfigSlot].get()) {
        Ref<newTitleController> c(tc);
        onClick(keys, [c, p = Ref<GameObject>(pair)] {
            if (c) c->Camera_Move_to(p.get());
        });
    }
    if (GameObject* playSettings = tc->NewTitleButtons[7].get())
        if (auto* targets = playSettings->GetComponent<move_to_positions>()) targets->ob_飛ばさず = pair;

    buildStageSelectObjects(*tc, cv);
}

}  // namespace

void registerTitleScene() {
    World::get().registerScene("newTitle", buildScene);
}
