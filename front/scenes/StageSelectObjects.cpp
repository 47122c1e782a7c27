// The objects of stage select on the title scene: the song card template, the controls around
// the card at the top of the carousel, the two post-processing volumes and the black cover of the
// decide. The controls stand on a world canvas in front of the title polygons, around the
// stage-select view (camera at (-8, 6.6), the card at the top 6.9 above the octagon's centre).
//
// Keys work beside the mouse while stage select is open: Left and Right turn the carousel, Up
// and Down move the difficulty, Return plays from the resume point and Escape goes back.
#include <string>

#include "LanguageChange.h"
#include "SongPrefab.h"
#include "TitleScene.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "newTitleController.h"
#include "play/scenes/SceneKit.h"

using namespace engine;
using namespace engine::ui;
using namespace scenekit;

namespace {

constexpr float kWorld = 1 / kTitleCanvasScale;  // canvas units per world unit
constexpr Vec2 kCardCentre{-8, 6.9f};            // the card at the top, in world units
constexpr Color kInk{0.93f, 0.95f, 1.0f, 1};
constexpr Color kInkSoft{0.66f, 0.72f, 0.82f, 1};
constexpr Color kAccent{0.55f, 0.88f, 1.0f, 1};
// Under the thumbnail's lines (the shapes' line order is 10), over nothing else of the card.
constexpr int kThumbnailPlateOrder = 9;

Vec2 at(float worldX, float worldY) {
    return {worldX * kWorld, worldY * kWorld};
}

Text* labelOf(GameObject* o) {
    Transform* t = o ? o->transform().find("Text") : nullptr;
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// A control of stage select: a dark plate with a thin bright border and a label in both
// languages, hidden until stage select opens.
GameObject* control(GameObject* canvas, const std::string& name, Vec2 worldPos, Vec2 size,
                    const std::string& ja, const std::string& en, float fontSize, std::function<void()> f) {
    GameObject* b =
        button(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at(worldPos.x, worldPos.y), size, ja, fontSize);
    if (Text* t = labelOf(b)) addLanguageChange(*t->gameObject(), en);
    onClick(b, std::move(f));
    b->SetActive(false);
    return b;
}

// The song card: a world canvas of its own (100 units to a world unit), so the card turns with
// the octagon as one piece. Around the thumbnail at its centre: the title and description above,
// the difficulty list on the left, the details on the right, the progress below.
GameObject* buildCardTemplate() {
    GameObject* card = World::get().create("SongCard");
    card->setTag(SongPrefab::kTag);
    card->AddComponent<RectTransform>()->sizeDelta = {1000, 600};
    auto* canvas = card->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->sortingOrder = 20;
    card->transform().setLocalScale({kTitleCanvasScale, kTitleCanvasScale, 1});
    auto* sp = card->AddComponent<SongPrefab>();

    Text* title = text(card, "タイトル", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 238}, {640, 90}, "", 46, kInk,
                       TextAnchor::MiddleCenter);
    title->bold = true;
    title->wrap = false;
    Text* desc = text(card, "説明", {0.5f, 0.5f}, {0.5f, 1}, {0, 190}, {900, 80}, "", 21, kInkSoft,
                      TextAnchor::UpperCenter);
    Text* details = text(card, "詳細_text", {0.5f, 0.5f}, {0, 1}, {150, 100}, {380, 260}, "", 20, kInkSoft,
                         TextAnchor::UpperLeft);
    details->wrap = false;
    Text* progress = text(card, "進行度_text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -122}, {400, 44}, "", 30,
                          kAccent, TextAnchor::MiddleCenter);
    progress->bold = true;

    // The difficulty list: its labels stand in list units (25 apart next to the selection) and
    // are drawn at a tenth of their font size, so the selected entry reads largest.
    GameObject* list = World::get().create("DifficultyList", &card->transform());
    list->transform().setLocalPosition({-290, -10, 0});
    list->transform().setLocalScale({2.4f, 2.4f, 1});
    GameObject* label = World::get().create("Difficulty", &list->transform());
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->sizeDelta = {1400, 200};
    label->transform().setLocalScale({0.1f, 0.1f, 1});
    auto* lt = label->AddComponent<Text>();
    lt->alignment = TextAnchor::MiddleCenter;
    lt->wrap = false;
    lt->bold = true;
    lt->raycastTarget = false;
    label->AddComponent<DifficultInfo>();
    label->SetActive(false);

    GameObject* shapes = World::get().create("ShapeRoot", &card->transform());

    // The light plate of a white-mode song's thumbnail: a little larger than the thumbnail (radius
    // 1), drawn under its lines and under the card's texts.
    GameObject* plate = World::get().create("ThumbnailBack", &card->transform());
    auto* plateSprite = plate->AddComponent<SpriteRenderer>();
    plateSprite->sprite = Sprites::Rounded;
    plateSprite->size = {224, 224};
    plateSprite->sortingOrder = kThumbnailPlateOrder;
    plate->SetActive(false);

    sp->タイトル = title->gameObject();
    sp->説明 = desc->gameObject();
    sp->ShapeRoot = shapes;
    sp->進行度_text = progress->gameObject();
    sp->詳細_text = details->gameObject();
    sp->Difficulty = label;
    sp->ThumbnailBack = plate;
    card->SetActive(false);
    return card;
}

// Keys for stage select, read while its controls are shown.
class StageSelectKeys : public ComponentT<StageSelectKeys> {
public:
    Ref<newTitleController> controller;
    Ref<GameObject> openMark;  // shown while stage select is open

    void Update() override {
        newTitleController* tc = controller.get();
        if (!tc || !openMark || !openMark->activeInHierarchy()) return;
        const Input& in = World::get().input();
        if (in.GetKeyDown(Key::RightArrow))
            tc->push_right();
        else if (in.GetKeyDown(Key::LeftArrow))
            tc->push_left();
        else if (in.GetKeyDown(Key::UpArrow))
            tc->stage_up();
        else if (in.GetKeyDown(Key::DownArrow))
            tc->stage_lower();
        else if (in.GetKeyDown(Key::Return))
            tc->push_play();
        else if (in.GetKeyDown(Key::Escape))
            tc->SelectEnd();
    }
};

GameObject* buildVolume(const std::string& name, float bloom, float priority) {
    GameObject* o = World::get().create(name);
    auto* v = o->AddComponent<PostProcessVolume>();
    v->bloom.intensity = bloom;
    v->priority = priority;
    o->SetActive(false);
    return o;
}

}  // namespace

void buildStageSelectObjects(newTitleController& tc, GameObject*) {
    Ref<newTitleController> c(&tc);
    // The controls have a world canvas of their own, in front of the title polygons' lines.
    Canvas* own = controls::worldCanvas("StageSelectCanvas", {8000, 6000}, {0, 0, 0}, 40);
    GameObject* canvas = own->gameObject();
    canvas->transform().setLocalScale({kTitleCanvasScale, kTitleCanvasScale, 1});
    tc.SongPrefab = buildCardTemplate();
    tc.PPV_StageSelect = buildVolume("PPV_StageSelect", 2.5f, 1);
    tc.PPV_decide = buildVolume("PPV_decide", 16, 5);

    const float top = kCardCentre.y + 2.4f, bottom = 3.9f;
    tc.ステージセレクトback = control(canvas, "ステージセレクトback", {kCardCentre.x - 4.6f, top}, {190, 64},
                                      "← 戻る", "← Back", 28, [c] {
                                          if (c) c->SelectEnd();
                                      });
    tc.ステージセレクト練習ボタン = control(canvas, "ステージセレクト練習ボタン", {kCardCentre.x + 4.5f, top},
                                            {210, 64}, "トレーニング", "Training", 28, [c] {
                                                if (c) c->GoTraining2();
                                            });
    tc.left_button =
        control(canvas, "left_button", {kCardCentre.x - 3.3f, bottom}, {110, 70}, "◀", "◀", 34, [c] {
            if (c) c->push_left();
        });
    tc.right_button =
        control(canvas, "right_button", {kCardCentre.x + 3.3f, bottom}, {110, 70}, "▶", "▶", 34, [c] {
            if (c) c->push_right();
        });
    tc.とちゅうから = control(canvas, "とちゅうから", {kCardCentre.x - 1.25f, bottom}, {230, 70},
                              "つづきから", "Continue", 30, [c] {
                                  if (c) c->push_play();
                              });
    tc.はじめから = control(canvas, "はじめから", {kCardCentre.x + 1.25f, bottom}, {230, 70}, "はじめから",
                            "From the start", 28, [c] {
                                if (c) c->push_play_from_beggining();
                            });

    // The difficulty arrows beside the list on the card.
    GameObject* arrows = node(canvas, "play_button", {0.5f, 0.5f}, {0.5f, 0.5f},
                              at(kCardCentre.x - 4.55f, kCardCentre.y), {90, 200});
    GameObject* up = button(arrows, "stage_up", {0.5f, 1}, {0.5f, 1}, {0, 0}, {80, 80}, "▲", 30);
    onClick(up, [c] {
        if (c) c->stage_up();
    });
    GameObject* down = button(arrows, "stage_lower", {0.5f, 0}, {0.5f, 0}, {0, 0}, {80, 80}, "▼", 30);
    onClick(down, [c] {
        if (c) c->stage_lower();
    });
    arrows->SetActive(false);
    tc.play_button = arrows;

    // The decide's black cover over the whole window, transparent until the decide fades it in.
    Canvas* cover = controls::screenCanvas("DecideCanvas", 50);
    Image* black = controls::blocker(&cover->gameObject()->transform(), "DecideBlack", {0, 0, 0, 0});
    black->gameObject()->SetActive(false);
    tc.DecideBlack = black->gameObject();

    auto* keys = World::get().create("StageSelectKeys")->AddComponent<StageSelectKeys>();
    keys->controller = &tc;
    keys->openMark = arrows;
}
