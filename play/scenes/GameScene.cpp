// The scene "Game": the objects a scene editor would hold for the game scene, built in code.
//
// World: the camera, the six backgrounds and the two effect backgrounds, the post-processing
// volumes, the stealth circle, the sound loader and the controller with its world canvas (the
// judgement marks and key labels live there, in world units).
// Screen (1920x1080 reference): the play HUD (measure count, HP gauge, caption, polyrhythm label,
// credit line, option badges, menu), the training editor and the offset panels, and the end
// screens (game over in two layouts, accuracy result, clear).
#include <array>
#include <cmath>
#include <string>

#include "CreateShape.h"
#include "GameController.h"
#include "HudLayout.h"
#include "Menu.h"
#include "SaveKeys.h"
#include "SceneKit.h"
#include "ShaderSetting.h"
#include "ShapeTemplates.h"
#include "TrainingWidgets.h"
#include "whitemoder.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/render/BackgroundQuad.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using namespace engine::ui;
using namespace scenekit;

namespace {


// Colours of the game's look: bright thin lines on dark panels.
constexpr Color kInk{0.92f, 0.96f, 1.0f, 1};
constexpr Color kInkDim{0.62f, 0.70f, 0.80f, 1};
constexpr Color kAccent{0.55f, 0.88f, 1.0f, 1};
constexpr Color kPanel{0.05f, 0.06f, 0.09f, 0.94f};
constexpr Color kPanelBorder{0.55f, 0.85f, 1.0f, 0.55f};

struct Lang {
    bool en;
    const char* operator()(const char* ja, const char* eng) const { return en ? eng : ja; }
};

// ---- world ---------------------------------------------------------------------------------

GameObject* buildCamera() {
    GameObject* cam = World::get().create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    Camera* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = {0.03f, 0.03f, 0.04f, 1};
    return cam;
}

// One of the six song backgrounds: a full-view quad of its style whose two colours the
// controller sets from the song.
GameObject* buildBackground(int style) {
    GameObject* bg = World::get().create("BackGround" + std::to_string(style));
    bg->transform().setPosition({0, 0, 20});
    auto* quad = bg->AddComponent<BackgroundQuad>();
    quad->style = style;
    quad->size = {40, 22.5f};
    auto* shader = bg->AddComponent<ShaderSetting>();
    shader->color = {{0.125f, 0.125f, 0.125f, 1}, {0.055f, 0.055f, 0.055f, 1}};
    shader->post_color = shader->color;
    bg->SetActive(false);
    return bg;
}

GameObject* buildEffectBackground(const std::string& name, int style, Color c1, Color c2, bool active) {
    GameObject* bg = World::get().create(name);
    bg->transform().setPosition({0, 0, 19});
    auto* quad = bg->AddComponent<BackgroundQuad>();
    quad->style = style;
    quad->size = {40, 22.5f};
    quad->sortingOrder = -999;
    auto* shader = bg->AddComponent<ShaderSetting>();
    shader->color = {c1, c2};
    shader->post_color = shader->color;
    bg->SetActive(active);
    return bg;
}

GameObject* buildVolume(const std::string& name, float bloom, float aperture, float priority) {
    GameObject* o = World::get().create(name);
    auto* v = o->AddComponent<PostProcessVolume>();
    v->bloom.intensity = bloom;
    v->depthOfField.enabled = aperture < 32;
    v->depthOfField.aperture = aperture;
    v->priority = priority;
    o->SetActive(false);
    return o;
}

// The stealth circle: a black ring round the field with its own marker, and the polyrhythm
// label at its centre (on the world canvas).
GameObject* buildBlackCircle() {
    constexpr int kRadius = 3;
    GameObject* circle = World::get().create("BlackCircle");
    auto* line = circle->AddComponent<LineRenderer>();
    constexpr int kPoints = 96;
    for (int i = 0; i < kPoints; ++i) {
        const float a = static_cast<float>(i) / kPoints * 6.2831855f;
        line->positions.push_back({kRadius * std::cos(a), kRadius * std::sin(a), 0});
    }
    line->loop = true;
    line->setWidth(0.07f);
    line->setColors({0, 0, 0, 1}, {0, 0, 0, 1});
    line->glow = 0.4f;
    line->sortingOrder = 5;

    GameObject* marker = World::get().create("CircleHero", &circle->transform());
    auto* dot = marker->AddComponent<SpriteRenderer>();
    dot->sprite = Sprites::Dot;
    dot->color = {0, 0, 0, 1};
    dot->size = {0.42f, 0.42f};
    dot->sortingOrder = 6;
    marker->transform().setLocalPosition({0, static_cast<float>(kRadius), 0});

    auto* calc = circle->AddComponent<CalcBlackCircle>();
    calc->HeroOb = marker;
    calc->radius = kRadius;
    return circle;
}

// Dark ink for the labels of the light white-mode backgrounds.
void inkOnWhite(GameObject* o, Color c = {0.12f, 0.13f, 0.16f, 1}) { o->AddComponent<whitemoder>()->col = c; }

// ---- screen HUD ------------------------------------------------------------------------------

struct Hud {
    Text* measure = nullptr;
    Text* caption = nullptr;
    Text* poly = nullptr;
    GameObject* gauge = nullptr;
    GameObject* credit = nullptr;
    GameObject* randomBadge = nullptr;
    GameObject* hardBadge = nullptr;
    GameObject* menuButton = nullptr;
    GameObject* menuCanvas = nullptr;
};

GameObject* badge(GameObject* parent, const std::string& name, const std::string& label, Vec2 pos, Color tint) {
    GameObject* b = panel(parent, name, {0, 0}, {0, 0}, pos, {150, 44}, {tint.r * 0.25f, tint.g * 0.25f, tint.b * 0.25f, 0.9f},
                          tint, 2);
    text(b, name + "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 44}, label, 24, tint, TextAnchor::MiddleCenter);
    return b;
}

// The in-game menu at the top right, beside the HP gauge: a small button whose body slides and
// grows into the panel's place when pressed, and the panel with the song being played, retry,
// title and close. The panel stands below the caption, so the gauge and the caption stay in view
// while the run goes on behind it.
void buildMenu(GameObject* canvas, GameController& gc, const Lang& L, Hud& h) {
    constexpr Vec2 kButtonSize{HudLayout::kMenuWidth, 60};
    constexpr Vec2 kButtonCentre{-HudLayout::kMenuMargin - kButtonSize.x / 2, -22 - kButtonSize.y / 2};
    constexpr Vec2 kPanelSize{760, 220};
    constexpr Vec2 kPanelCentre{-44 - kPanelSize.x / 2, -184 - kPanelSize.y / 2};
    constexpr float kLabelSize = 28;
    const std::string caption = L("メニュー", "MENU");

    GameObject* menuOb = node(canvas, "Menu", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stretch(menuOb);
    Menu* menu = menuOb->AddComponent<Menu>();

    // The collapsed button: body (with background and border) and its label beside it, so the
    // label can travel on its own to the panel's heading.
    GameObject* root = node(menuOb, "MenuButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stretch(root);
    GameObject* body = node(root, "MenuButtonBody", {1, 1}, {0.5f, 0.5f}, kButtonCentre, kButtonSize);
    body->AddComponent<Image>()->color = {0, 0, 0, 0};
    Image* back = image(body, "MenuButtonBack", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, kPanel);
    stretch(back->gameObject());
    Image* border = image(body, "MenuButtonBorder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 0});
    stretch(border->gameObject());
    border->borderWidth = 2;
    border->borderColor = kPanelBorder;
    border->gameObject()->AddComponent<whitemoder>()->col = {0.12f, 0.13f, 0.16f, 0.7f};
    Button* press = body->AddComponent<Button>();
    press->targetGraphic = back;
    Text* label = text(root, "MenuButtonText", {1, 1}, {0.5f, 0.5f}, kButtonCentre, kButtonSize, caption,
                       kLabelSize, kInk, TextAnchor::MiddleCenter);

    // The opened panel.
    GameObject* graphRoot = node(menuOb, "MenuCanvas", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stretch(graphRoot);
    GameObject* graph = node(graphRoot, "MenuPanel", {1, 1}, {0.5f, 0.5f}, kPanelCentre, kPanelSize);
    Image* graphBack = image(graph, "MenuPanelBack", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, kPanel);
    stretch(graphBack->gameObject());
    graphBack->raycastTarget = true;  // a press on the panel stays on the panel
    Image* graphBorder =
        image(graph, "MenuPanelBorder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 0});
    stretch(graphBorder->gameObject());
    graphBorder->borderWidth = 2;
    graphBorder->borderColor = kPanelBorder;
    Text* heading =
        text(graph, "MenuHeading", {0, 1}, {0.5f, 0.5f}, {32 + kButtonSize.x / 2, -20 - kButtonSize.y / 2},
             kButtonSize, caption, kLabelSize, kInkDim, TextAnchor::MiddleCenter);
    Text* title = text(graph, "PlayingTitle", {0, 1}, {0, 0.5f}, {220, -20 - kButtonSize.y / 2}, {510, 60},
                       "", 30, kInk, TextAnchor::MiddleLeft);
    title->wrap = false;
    constexpr Vec2 kRowButton{170, 76};
    GameObject* retry =
        button(graph, "MenuRetry", {0.5f, 0}, {0.5f, 0}, {-273, 32}, kRowButton, L("リトライ", "Retry"), 28);
    GameObject* practise = button(graph, "MenuPractise", {0.5f, 0}, {0.5f, 0}, {-91, 32}, kRowButton,
                                  L("今すぐ練習", "Practise"), 28);
    GameObject* home =
        button(graph, "MenuHome", {0.5f, 0}, {0.5f, 0}, {91, 32}, kRowButton, L("タイトルへ", "Title"), 28);
    GameObject* close =
        button(graph, "MenuBack", {0.5f, 0}, {0.5f, 0}, {273, 32}, kRowButton, L("閉じる", "Close"), 28);

    menu->ButtonRootOb = root;
    menu->ButtonOb = body;
    menu->ButtonBackOb = back->gameObject();
    menu->ButtonBorderOb = border->gameObject();
    menu->ButtonTextOb = label->gameObject();
    menu->GraphRootOb = graphRoot;
    menu->GraphOb = graph;
    menu->GraphBackOb = graphBack->gameObject();
    menu->GraphBorderOb = graphBorder->gameObject();
    menu->GraphTextOb = heading->gameObject();
    menu->PlayingTitle = title;

    Ref<GameController> g(&gc);
    Ref<Menu> m(menu);
    onClick(body, [m] {
        if (m) m->push_menu();
    });
    onClick(close, [m] {
        if (m) m->back_menu();
    });
    onClick(retry, [g] {
        if (g) g->retry();
    });
    onClick(home, [g] {
        if (g) g->home();
    });
    // Practise-now: the polyrhythm being played, straight into the training editor.
    onClick(practise, [g] {
        if (g) g->GoNow練習();
    });
    graphRoot->SetActive(false);
    h.menuButton = root;
    h.menuCanvas = graphRoot;
}

Hud buildHud(GameObject* canvas, GameController& gc, const Lang& L) {
    Hud h;
    // Measure count, top left.
    h.measure = text(canvas, "小節text", {0, 1}, {0, 1}, {56, -22}, {660, 64}, "1小節", 44, kInk, TextAnchor::UpperLeft);
    h.measure->bold = true;
    h.measure->wrap = false;
    inkOnWhite(h.measure->gameObject());
    h.randomBadge = badge(canvas, "randomOb", "RANDOM", {58, 40}, {1.0f, 0.78f, 0.35f, 1});
    h.hardBadge = badge(canvas, "hardOb", "HARD", {222, 40}, {1.0f, 0.45f, 0.5f, 1});
    h.randomBadge->SetActive(false);
    h.hardBadge->SetActive(false);

    // HP gauge, top centre: a bright bar that the dark fill eats from the right as HP is lost.
    // On a narrow window the gauge keeps clear of the menu button on a row of its own (HudLayout).
    GameObject* gaugeRoot = node(canvas, "HPGauge", {0.5f, 1}, {0.5f, 1}, HudLayout::kGaugePosition,
                                 {HudLayout::kGaugeWidth, HudLayout::kGaugeHeight});
    inkOnWhite(text(gaugeRoot, "HPLabel", {0, 0.5f}, {1, 0.5f}, {-16, 0}, {80, 40}, "HP", 26, kInkDim,
                    TextAnchor::MiddleRight)->gameObject(),
               {0.3f, 0.33f, 0.4f, 1});
    image(gaugeRoot, "GaugeBack", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 26}, {0.45f, 0.92f, 0.85f, 0.95f});
    GameObject* fill = node(gaugeRoot, "ゲージOb", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 26});
    Image* fillImage = fill->AddComponent<Image>();
    fillImage->color = {0.16f, 0.05f, 0.08f, 0.96f};
    fillImage->raycastTarget = false;
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillOrigin = 1;
    fillImage->fillAmount = 0;
    Image* frame = image(gaugeRoot, "GaugeFrame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {566, 32}, {0, 0, 0, 0});
    frame->borderWidth = 2;
    frame->borderColor = {0.8f, 0.95f, 1.0f, 0.7f};
    h.gauge = fill;

    // Stage caption under the gauge.
    h.caption = text(canvas, "説明text", {0.5f, 1}, {0.5f, 1}, {0, HudLayout::kCaptionY},
                     {HudLayout::kCaptionWidth, 96}, "", 32, kInk, TextAnchor::UpperCenter);
    inkOnWhite(h.caption->gameObject());
    auto* layout = canvas->AddComponent<HudLayout>();
    layout->gauge = gaugeRoot;
    layout->caption = h.caption->gameObject();

    // Polyrhythm label at the foot of the field.
    h.poly = text(canvas, "現在のポリリズムTMP", {0.5f, 0}, {0.5f, 0}, {0, 34}, {1100, 84}, "", 60, kAccent,
                  TextAnchor::MiddleCenter);
    h.poly->bold = true;
    inkOnWhite(h.poly->gameObject(), {0.1f, 0.3f, 0.5f, 1});

    // Credit line, bottom right: role above name.
    h.credit = node(canvas, "CreditOb", {1, 0}, {1, 0}, {-56, 40}, {720, 120});
    inkOnWhite(text(h.credit, "Role", {1, 1}, {1, 1}, {0, 0}, {720, 44}, "", 28, kInkDim, TextAnchor::UpperRight)
                   ->gameObject(),
               {0.3f, 0.33f, 0.4f, 1});
    inkOnWhite(text(h.credit, "Name", {1, 0}, {1, 0}, {0, 0}, {720, 68}, "", 48, kInk, TextAnchor::LowerRight)
                   ->gameObject());
    h.credit->SetActive(false);

    buildMenu(canvas, gc, L, h);
    return h;
}

// ---- end screens -----------------------------------------------------------------------------

struct EndLayout {
    GameObject* root = nullptr;
    GameObject *title = nullptr, *score = nullptr, *high = nullptr, *poly = nullptr, *counts = nullptr;
    GameObject *retry = nullptr, *home = nullptr, *share = nullptr;
};

// The panel of the game-over screen (both layouts) and of the accuracy result.
EndLayout buildEndPanel(GameObject* canvas, const std::string& suffix, GameController& gc, const Lang& L,
                        bool withRanking) {
    EndLayout e;
    e.root = node(canvas, "GameOverOb" + suffix, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    stretch(e.root);
    Image* dim = e.root->AddComponent<Image>();
    dim->color = {0, 0, 0, 0.5f};
    GameObject* p = panel(e.root, "Panel" + suffix, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1180, 820}, kPanel, kPanelBorder, 2);
    e.title = text(p, "GameOverTitle" + suffix, {0.5f, 1}, {0.5f, 1}, {0, -48}, {1080, 90}, "", 58, kInk,
                   TextAnchor::UpperCenter)->gameObject();
    // The score line carries the new-record mark, whose size tag (<size=6>) is in the text's own
    // units: the line is drawn at 8 reference pixels per unit, so the mark stands out beside a
    // score of 46 pixels.
    constexpr float kMarkUnit = 8;
    e.score = text(p, "GameOverScore" + suffix, {0.5f, 1}, {0.5f, 1}, {0, -170}, {1080 / kMarkUnit, 80 / kMarkUnit}, "",
                   46 / kMarkUnit, kAccent, TextAnchor::UpperCenter)->gameObject();
    e.score->transform().setLocalScale({kMarkUnit, kMarkUnit, 1});
    e.high = text(p, "GameOverHighScore" + suffix, {0.5f, 1}, {0.5f, 1}, {0, -256}, {1080, 60}, "", 36, kInk,
                  TextAnchor::UpperCenter)->gameObject();
    e.poly = text(p, "GameOverPoly" + suffix, {0.5f, 1}, {0.5f, 1}, {0, -330}, {1080, 60}, "", 34, kInkDim,
                  TextAnchor::UpperCenter)->gameObject();
    e.counts = text(p, "GameOver精度" + suffix, {0.5f, 1}, {0.5f, 1}, {0, -400}, {1080, 56}, "", 32, kInkDim,
                    TextAnchor::UpperCenter)->gameObject();
    if (withRanking) {
        // The loading line of the online ranking: empty here, so that a game without the ranking
        // promises none; the ranking writes its notice into it, then "読み込み失敗" or hides it.
        text(p, "ランキング読み込み中", {0.5f, 1}, {0.5f, 1}, {0, -486}, {1080, 50}, "", 28, kInkDim,
             TextAnchor::UpperCenter);
        gc.あなたは現在 = text(p, "あなたは現在", {0.5f, 1}, {0.5f, 1}, {0, -486}, {1080, 50}, "", 32, kInk,
                                TextAnchor::UpperCenter);
        gc.あなたは上位 = text(p, "あなたは上位", {0.5f, 1}, {0.5f, 1}, {0, -540}, {1080, 50}, "", 28, kInkDim,
                                TextAnchor::UpperCenter);
        gc.ランキング読み込み中 = p->transform().find("ランキング読み込み中")->gameObject();
    }
    e.retry = button(p, "retryOb" + suffix, {0.5f, 0}, {0.5f, 0}, {-330, 70}, {280, 88}, L("リトライ", "Retry"), 34);
    e.home = button(p, "HomeOb" + suffix, {0.5f, 0}, {0.5f, 0}, {0, 70}, {280, 88}, L("タイトルへ", "Title"), 34);
    e.share = button(p, "TwitterOb" + suffix, {0.5f, 0}, {0.5f, 0}, {330, 70}, {280, 88}, L("シェア", "Share"), 34);
    Ref<GameController> g(&gc);
    onClick(e.retry, [g] {
        if (g) g->retry();
    });
    onClick(e.home, [g] {
        if (g) g->home();
    });
    onClick(e.share, [g] {
        if (g) g->tweet(false);
    });
    e.root->SetActive(false);
    return e;
}

GameObject* buildClearScreen(GameObject* canvas, GameController& gc, const Lang& L) {
    GameObject* root = node(canvas, "GameClearOb", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    stretch(root);
    Image* dim = root->AddComponent<Image>();
    dim->color = {0, 0, 0, 0.45f};
    GameObject* p = panel(root, "ClearPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1180, 700}, kPanel,
                          {1.0f, 0.82f, 0.45f, 0.7f}, 2);
    Text* heading = text(p, "ClearHeading", {0.5f, 1}, {0.5f, 1}, {0, -50}, {1080, 120}, L("クリア！", "CLEAR!"), 96,
                         {1.0f, 0.86f, 0.5f, 1}, TextAnchor::UpperCenter);
    heading->bold = true;
    gc.GameClearTitle = text(p, "GameClearTitle", {0.5f, 1}, {0.5f, 1}, {0, -200}, {1080, 80}, "", 54, kInk,
                             TextAnchor::UpperCenter)->gameObject();
    gc.GameClear精度 = text(p, "GameClear精度", {0.5f, 1}, {0.5f, 1}, {0, -300}, {1080, 60}, "", 36, kInkDim,
                             TextAnchor::UpperCenter)->gameObject();
    GameObject* retry = button(p, "ClearRetry", {0.5f, 0}, {0.5f, 0}, {-330, 70}, {280, 88}, L("リトライ", "Retry"), 34);
    GameObject* home = button(p, "ClearHome", {0.5f, 0}, {0.5f, 0}, {0, 70}, {280, 88}, L("タイトルへ", "Title"), 34);
    GameObject* share = button(p, "ClearShare", {0.5f, 0}, {0.5f, 0}, {330, 70}, {280, 88}, L("シェア", "Share"), 34);
    Ref<GameController> g(&gc);
    onClick(retry, [g] {
        if (g) g->retry();
    });
    onClick(home, [g] {
        if (g) g->home();
    });
    onClick(share, [g] {
        if (g) g->tweet(true);
    });
    root->SetActive(false);
    return root;
}

// The inactive list template of a dropdown (its child 2): what it carries runs in every opened list.
GameObject* listTemplateOf(GameObject* dropdown) { return dropdown->transform().child(2)->gameObject(); }

// ---- training editor and offset calibration ----------------------------------------------------

void buildTraining(GameObject* canvas, GameController& gc, const Lang& L) {
    Ref<GameController> g(&gc);
    GameObject* root = node(canvas, "TrainingOb", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    stretch(root);
    gc.MissTMP = text(root, "MissTMP", {1, 1}, {1, 1}, {-56, -40}, {400, 56}, "", 40, {1.0f, 0.55f, 0.55f, 1},
                      TextAnchor::UpperRight);
    gc.GoodTMP = text(root, "GoodTMP", {1, 1}, {1, 1}, {-56, -96}, {400, 56}, "", 40, {0.6f, 1.0f, 0.7f, 1},
                      TextAnchor::UpperRight);

    gc.TrainingSettingButton = button(canvas, "TrainingSettingButton", {1, 0}, {1, 0}, {-44, 40}, {300, 80},
                                      L("トレーニング設定", "Training setup"), 30);
    // The panel stands between the rest-mode explanation at the top of the screen and the
    // training button in the lower right corner, clear of both.
    GameObject* panelOb = panel(canvas, "TrainingSettingCanvas", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1440, 740}, kPanel,
                                kPanelBorder, 2);
    gc.TrainingSettingCanvas = panelOb;
    // While the set-up panel is open, rest mode marks nothing: the panel lies over the shapes.
    panelOb->setTag("DisableRest");
    text(panelOb, "TrainingTitle", {0.5f, 1}, {0.5f, 1}, {0, -28}, {1400, 64}, L("トレーニング設定", "Training setup"), 44,
         kInk, TextAnchor::UpperCenter);

    // Five slot rows: label, beat dropdown, offbeat toggle, drum dropdown (children 0 to 3). With
    // drum sounds on the drum dropdown takes the label's place at the head of the row, so the
    // rows end short of the captions of the right-hand column in either state.
    for (int s = 0; s < 5; ++s) {
        GameObject* row = node(panelOb, "Slot" + std::to_string(s + 1), {0, 1}, {0, 1}, {60, -120.0f - 92.0f * s}, {710, 80});
        text(row, "Label", {0, 0.5f}, {0, 0.5f}, {0, 0}, {250, 70}, "", 34, kInk, TextAnchor::MiddleLeft);
        GameObject* beat = dropdown(row, "Beat", {0, 0.5f}, {0, 0.5f}, {270, 0}, {240, 68}, 30);
        beat->AddComponent<BeatDropdown>()->set_number = s + 1;
        GameObject* off = toggle(row, "Offbeat", {0, 0.5f}, {0, 0.5f}, {530, 0}, {180, 68}, L("裏拍", "Offbeat"), 30);
        GameObject* drum = dropdown(row, "Drum", {0, 0.5f}, {0, 0.5f}, {0, 0}, {250, 68}, 28);
        drum->AddComponent<DrumDropdown>()->set_number = s + 1;
        bindDropdown(beat, [beat] {
            if (auto* b = beat->GetComponent<BeatDropdown>()) b->push();
        });
        bindDropdown(drum, [drum] {
            if (auto* d = drum->GetComponent<DrumDropdown>()) d->push();
        });
        bindToggle(off, [g, off] {
            if (g) g->CreateBackbeatShape(off);
        });
        gc.set[s] = dropdownRef(beat);
        gc.backbeatOb[s] = toggleRef(off);
    }

    // Tempo, drums and metronome on the right.
    text(panelOb, "TempoLabel", {1, 1}, {1, 1}, {-380, -124}, {260, 60}, L("テンポ", "Tempo"), 32, kInkDim,
         TextAnchor::MiddleRight);
    GameObject* tempo = dropdown(panelOb, "BPM_dropdown", {1, 1}, {1, 1}, {-80, -120}, {280, 68}, 30);
    listTemplateOf(tempo)->AddComponent<BPMDropdownChecker>();
    listTemplateOf(tempo)->AddComponent<DropdownChecker>();
    bindDropdown(tempo, [g] {
        if (g) g->change_nowBPM();
    });
    gc.BPM_dropdown = dropdownRef(tempo);

    GameObject* drums = toggle(panelOb, "ドラムToggle", {1, 1}, {1, 1}, {-80, -212}, {280, 68}, L("ドラム音", "Drums"), 30);
    bindToggle(drums, [g] {
        if (g) g->set_ドラム();
    });
    gc.ドラムToggle = toggleRef(drums);

    text(panelOb, "MetronomeLabel", {1, 1}, {1, 1}, {-380, -308}, {260, 60}, L("メトロノーム", "Metronome"), 32, kInkDim,
         TextAnchor::MiddleRight);
    GameObject* metBeat = dropdown(panelOb, "metronome_beat_dropdown", {1, 1}, {1, 1}, {-80, -304}, {280, 68}, 28);
    addOptions(metBeat, {L("なし", "Off"), L("最小公倍数", "LCM")});
    for (int n = 2; n <= 32; ++n) addOptions(metBeat, {std::to_string(n)});
    listTemplateOf(metBeat)->AddComponent<MetronomeDropdownChecker>();
    listTemplateOf(metBeat)->AddComponent<DropdownChecker>();
    text(panelOb, "MetronomeSoundLabel", {1, 1}, {1, 1}, {-380, -400}, {260, 60}, L("音色", "Sound"), 32, kInkDim,
         TextAnchor::MiddleRight);
    GameObject* metSound = dropdown(panelOb, "metronome_sound_dropdown", {1, 1}, {1, 1}, {-80, -396}, {280, 68}, 28);
    bindDropdown(metBeat, [g] {
        if (g) g->save_metronome();
    });
    bindDropdown(metSound, [g] {
        if (g) g->save_metronome();
    });
    gc.metronome_beat_dropdown = dropdownRef(metBeat);
    gc.metronome_sound_dropdown = dropdownRef(metSound);

    // Rest mode and the panel's close button at its foot. While the mode is off the rest-mode
    // button looks like the others; red shows it on.
    gc.休符Button = button(panelOb, "休符Button", {1, 0}, {1, 0}, {-80, 150}, {360, 80}, L("休符モード", "Rest mode"), 30);
    if (auto* body = gc.休符Button->GetComponent<Image>()) gc.休符ButtonOffColor = body->color;
    onClick(gc.休符Button.get(), [g] {
        if (g) g->push_休符();
    });
    GameObject* close = button(panelOb, "TrainingClose", {1, 0}, {1, 0}, {-80, 50}, {360, 76}, L("閉じる", "Close"), 30);
    Ref<GameObject> panelRef(panelOb);
    onClick(close, [panelRef] {
        if (panelRef) panelRef->SetActive(false);
    });
    onClick(gc.TrainingSettingButton.get(), [panelRef] {
        if (panelRef) panelRef->SetActive(!panelRef->activeSelf());
    });

    // The rest-mode explanation at the top of the screen, above the set-up panel and between the
    // back button and the miss count. It only tells: clicks go through it to what lies below.
    GameObject* restPanel = panel(canvas, "休符説明Ob", {0.5f, 1}, {0.5f, 1}, {0, -24}, {900, 130}, {0.25f, 0.04f, 0.06f, 0.9f},
                                  {1.0f, 0.45f, 0.45f, 0.8f}, 2);
    gc.休符説明Ob = restPanel;
    Image* restBack = image(restPanel, "休符説明Back", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {890, 120}, {0.1f, 0, 0, 0.5f});
    gc.休符説明Back = restBack->gameObject();
    Text* restText = text(restPanel, "休符説明Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 116}, "", 34, kInk,
                          TextAnchor::MiddleCenter);
    gc.休符説明Text = restText->gameObject();
    restPanel->GetComponent<Image>()->raycastTarget = false;
    restBack->raycastTarget = false;
    restText->raycastTarget = false;
    restPanel->SetActive(false);

    GameObject* cursor = World::get().create("休符toマウス");
    auto* mark = cursor->AddComponent<SpriteRenderer>();
    mark->sprite = Sprites::Ring;
    mark->color = {1.0f, 0.35f, 0.35f, 1};
    mark->size = {0.35f, 0.35f};
    mark->sortingOrder = 50;
    cursor->AddComponent<rest_belong>();
    cursor->SetActive(false);
    gc.休符toマウス = cursor;

    gc.TrainingOb = root;
    root->SetActive(false);
    panelOb->SetActive(false);
    gc.TrainingSettingButton->SetActive(false);
}

GameObject* buildOffsetPanel(GameObject* canvas, const std::string& name, const std::string& label, Vec2 pos,
                             Ref<Slider>& slider, Ref<Text>& value) {
    GameObject* p = panel(canvas, name, {0.5f, 0}, {0.5f, 0}, pos, {1300, 110}, kPanel, kPanelBorder, 2);
    text(p, name + "Label", {0, 0.5f}, {0, 0.5f}, {30, 0}, {330, 80}, label, 32, kInk, TextAnchor::MiddleLeft);
    GameObject* s = slider_(p, name + "Slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {620, 44},
                            -SaveKeys::kOffsetSliderSteps, SaveKeys::kOffsetSliderSteps);
    slider = sliderRef(s);
    value = text(p, name + "Value", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {220, 80}, "+0ms", 36, kAccent, TextAnchor::MiddleRight);
    p->SetActive(false);
    return p;
}

void buildScene() {
    const Lang L{SaveKeys::load(SaveKeys::LangNum) == 1};
    buildCamera();

    GameObject* controllerOb = World::get().create("GameController");
    controllerOb->setTag(GameController::kTag);
    GameController& gc = *controllerOb->AddComponent<GameController>();

    // Templates.
    gc.LinePrefab = Resources::Load(ShapeTemplates::kShape);
    gc.HeroPrefab = Resources::Load(ShapeTemplates::kHero);
    gc.RestPrefab = Resources::Load(ShapeTemplates::kRest);
    gc.KeyPrefab = Resources::Load(ShapeTemplates::kKeyLabel);
    gc.ox = Resources::Load(ShapeTemplates::kOx);
    gc.GridLinePrefab = Resources::Load(ShapeTemplates::kGridLine);
    gc.GridEffectPrefab = Resources::Load(ShapeTemplates::kGridEffect);

    // The sound loader of the scene.
    if (GameObject* tpl = Resources::Load(ShapeTemplates::kSELoader)) {
        GameObject* se = World::get().instantiate(*tpl);
        se->name = "SELoader";
        gc.SEOb = se;
    }

    // Backgrounds: the six song backgrounds (all off; the controller shows the song's), the
    // play effect and the training background.
    for (int i = 0; i < 6; ++i) gc.BackGrounds.push_back(buildBackground(i));
    gc.BackEffect = buildEffectBackground("BackEffect", 1, {0.10f, 0.12f, 0.16f, 1}, {0.03f, 0.03f, 0.05f, 1}, true);
    gc.練習BackEffect =
        buildEffectBackground("練習BackEffect", 2, {0.08f, 0.13f, 0.15f, 1}, {0.02f, 0.03f, 0.04f, 1}, false);

    gc.PPV = buildVolume("PPV", 3.0f, 32, 1);
    gc.GameOverPPV = buildVolume("GameOverPPV", 2.0f, 1.4f, 3);
    gc.Training_PPV = buildVolume("Training_PPV", 1.5f, 32, 2);

    gc.BlackCircle = buildBlackCircle();

    // World canvas: judgement marks and key labels (world units), and the stealth label.
    GameObject* world = World::get().create("Canvas");
    auto* worldCanvas = world->AddComponent<Canvas>();
    worldCanvas->renderMode = RenderMode::WorldSpace;
    worldCanvas->sortingOrder = 10;
    if (auto* rt = world->GetComponent<RectTransform>()) rt->sizeDelta = {17.78f, 10};
    gc.Canvas = world;
    gc.BlackCircleTMP = text(world, "BlackCircleTMP", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, 1.2f}, "", 0.62f,
                             {0.05f, 0.05f, 0.08f, 1}, TextAnchor::MiddleCenter);

    // Screen canvas: the HUD, the panels and the end screens.
    GameObject* screen = World::get().create("HUD");
    screen->AddComponent<Canvas>()->sortingOrder = 0;
    Hud hud = buildHud(screen, gc, L);
    gc.小節text = hud.measure;
    gc.説明text = hud.caption;
    gc.現在のポリリズムTMP = hud.poly;
    gc.ゲージOb = hud.gauge;
    gc.CreditOb = hud.credit;
    gc.randomOb = hud.randomBadge;
    gc.hardOb = hud.hardBadge;
    gc.MenuButton = hud.menuButton;
    gc.MenuCanvas = hud.menuCanvas;

    // The training editor on a canvas of its own that keeps the whole reference rectangle in the
    // window whatever its shape, so its panel, the rest-mode explanation above it and the
    // training button below it keep their places to one another.
    GameObject* trainingCanvas = World::get().create("TrainingHUD");
    auto* fit = trainingCanvas->AddComponent<Canvas>();
    fit->fitReference = true;
    fit->sortingOrder = 1;
    buildTraining(trainingCanvas, gc, L);
    gc.Offset_music_Ob = buildOffsetPanel(screen, "Offset_music_Ob", L("音のズレ", "Sound offset"), {0, 170},
                                          gc.Offset_music_slider, gc.Offset_music_TMP);
    gc.Offset_判定_Ob = buildOffsetPanel(screen, "Offset_判定_Ob", L("判定のズレ", "Judgement offset"), {0, 40},
                                         gc.Offset_判定_slider, gc.Offset_判定_TMP);
    {
        Ref<GameController> g(&gc);
        bindSlider(widgetsObject(gc.Offset_music_slider), [g] {
            if (g) g->SetMusicOffset();
        });
        bindSlider(widgetsObject(gc.Offset_判定_slider), [g] {
            if (g) g->Set判定Offset();
        });
    }

    // The calibration panels are as wide as a 16:9 screen: on a canvas that keeps the whole
    // reference inside any window, they stay whole on a narrow one too.
    GameObject* panels = World::get().create("Panels");
    {
        auto* c = panels->AddComponent<Canvas>();
        c->fitReference = true;
        c->sortingOrder = 1;
    }
    for (GameObject* o : {gc.Offset_music_Ob.get(), gc.Offset_判定_Ob.get()})
        if (o) o->transform().setParent(&panels->transform());

    gc.Back = button(screen, "Back", {0, 1}, {0, 1}, {44, -34}, {200, 70}, L("← 戻る", "← Back"), 30);
    {
        Ref<GameController> g(&gc);
        onClick(gc.Back.get(), [g] {
            if (g) g->home();
        });
    }
    gc.Back->SetActive(false);

    // The share objects and the login object of the online ranking: filled by their components
    // when those are installed; the scene keeps them as plain objects until then.
    GameObject* tweet = World::get().create("TweetManager");
    gc.TweetManagerOb = tweet;
    GameObject* tweetQ = World::get().create("TweetManagerQorvan");
    tweetQ->SetActive(false);
    gc.TweetManagerQorvanOb = tweetQ;
    GameObject* login = World::get().create("PlayfabOb");
    login->SetActive(false);
    gc.PlayfabOb = login;

    // End screens, in front of everything.
    // The whole reference stays inside the window, so that a portrait one shows the game-over
    // panel and the ranking beside it whole.
    GameObject* ends = World::get().create("EndScreens");
    {
        auto* c = ends->AddComponent<Canvas>();
        c->sortingOrder = 20;
        c->fitReference = true;
    }
    EndLayout endless = buildEndPanel(ends, "", gc, L, true);
    gc.GameOverOb = endless.root;
    gc.GameOverTitle = endless.title;
    gc.GameOverScore = endless.score;
    gc.GameOverHighScore = endless.high;
    gc.GameOverPoly = endless.poly;
    gc.GameOver精度 = endless.counts;
    gc.retryOb = endless.retry;
    gc.HomeOb = endless.home;
    gc.TwitterOb = endless.share;
    EndLayout clearable = buildEndPanel(ends, "_c", gc, L, false);
    gc.GameOverOb_c = clearable.root;
    gc.GameOverTitle_c = clearable.title;
    gc.GameOverScore_c = clearable.score;
    gc.GameOverHighScore_c = clearable.high;
    gc.GameOverPoly_c = clearable.poly;
    gc.GameOver精度_c = clearable.counts;
    gc.retryOb_c = clearable.retry;
    gc.HomeOb_c = clearable.home;
    gc.TwitterOb_c = clearable.share;
    gc.GameClearOb = buildClearScreen(ends, gc, L);

    // The input blocker of the game-over screen in mobile mode.
    GameObject* barrier = node(ends, "BarriorOb", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    stretch(barrier);
    barrier->AddComponent<Image>()->color = {0, 0, 0, 0};
    barrier->SetActive(false);
    gc.BarriorOb = barrier;
}

}  // namespace

void registerGameScene() { World::get().registerScene("Game", buildScene); }
