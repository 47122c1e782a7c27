// The older title scene "OldTitle": the game's name over a row of palette polygons, the play,
// challenge, training and settings buttons, the sound volume and the sort order.
#include "FrontLook.h"
#include "SELoader.h"
#include "SettingsScenes.h"
#include "TitleController.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;
using namespace scenekit;
using namespace front;

namespace {

// Builds the older title screen: backdrop and logo, then a TitleController, its sound object, the
// four menu buttons and the foot with volume and sort order. The controller is created before the
// widgets so that they can be stored in its fields and call its methods through a Ref. The menu is
// driven by a small table that pairs each button's name and labels with the controller method its
// click runs.
void buildScene() {
    GameObject* canvas = dressScene(5, {0.09f, 0.10f, 0.18f, 1}, {0.015f, 0.015f, 0.03f, 1},
                                    {{2, {-7.0f, 1.2f, 5}, 0.9f, 90},
                                     {3, {-6.4f, -1.6f, 5}, 0.9f, 0},
                                     {4, {6.4f, 1.2f, 5}, 0.85f, 45},
                                     {5, {7.0f, -1.6f, 5}, 0.9f, 0},
                                     {6, {0, 0.4f, 8}, 4.2f, 0}});

    Text* logo = text(canvas, "TitleLogo", {0.5f, 1}, {0.5f, 1}, {0, -70}, {1400, 150}, "Gyrelune", 120, kInk,
                      TextAnchor::MiddleCenter);
    logo->bold = true;
    label(canvas, "TitleSub", {0.5f, 1}, {0.5f, 1}, {0, -226}, {1400, 50}, "ポリリズムのリズムゲーム",
          "A rhythm game of polyrhythms", 30, kInkDim, TextAnchor::MiddleCenter);

    GameObject* controllerOb = World::get().create("TitleController");
    TitleController& tc = *controllerOb->AddComponent<TitleController>();
    Ref<TitleController> t(&tc);

    // When the template can't be loaded, the scene is still built and SEOb is left as the
    // controller had it.
    if (GameObject* tpl = Resources::Load(SELoader::kTemplateName)) {
        GameObject* se = World::get().instantiate(*tpl);
        se->name = "SELoader";
        tc.SEOb = se;
    }

    struct Route {
        const char* name;
        const char *labelJa, *labelEn;
        // A pointer to a TitleController method, so one loop can bind a different action to each
        // button.
        void (TitleController::*go)();
    };
    const Route routes[] = {
        {"PlayButton", "プレイ", "Play", &TitleController::gamestart},
        {"QorvanButton", "チャレンジ", "Challenge", &TitleController::Qorvan},
        {"TrainingButton", "トレーニング", "Training", &TitleController::Training},
        {"KeyConfigButton", "設定", "Settings", &TitleController::KeyConfig},
    };
    GameObject* menu = node(canvas, "Menu", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {560, 440});
    // The bound must match the number of routes. Tops fall at 0, -110, -220 and -330; at 88 high
    // the last button ends at -418, inside the 440 of the menu node.
    for (int i = 0; i < 4; ++i) {
        GameObject* b = button(menu, routes[i].name, {0.5f, 1}, {0.5f, 1}, {0, -110.0f * i}, {540, 88},
                               routes[i].labelJa, routes[i].labelEn, 36);
        // Copied out of the local table because the handler runs after routes has gone out of
        // scope.
        auto go = routes[i].go;
        onClick(b, [t, go] {
            if (t) (t.get()->*go)();
        });
        // Index 3 is the settings row of the table; moving that row means changing this test too,
        // or the controller would get another button and label.
        if (i == 3) {
            tc.KeyConfigOb = b;
            tc.ConfigText = b->transform().child(0)->gameObject()->GetComponent<Text>();
        }
    }

    // The foot: the sound volume on the left, the sort order on the right.
    GameObject* foot = section(canvas, "FootPanel", {0, -372}, {1640, 128});
    label(foot, "VolumeLabel", {0, 0.5f}, {0, 0.5f}, {40, 0}, {160, 70}, "音量", "Volume", 30, kInk,
          TextAnchor::MiddleLeft);
    GameObject* volume = slider_(foot, "volume_slider", {0, 0.5f}, {0, 0.5f}, {200, 0}, {500, 40}, 0, 1);
    // With whole steps a range of 0 to 1 would offer just its two ends.
    if (auto* s = volume->GetComponent<Slider>()) s->wholeNumbers = false;
    tc.volume_slider = volume;
    bindSlider(volume, [t] {
        if (t) t->set_volume();
    });
    GameObject* order = button(foot, "左からOb", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {760, 80}, "", "", 26);
    // Both fields refer to the same button, so hiding or changing it through one shows through the
    // other.
    tc.左からOb = order;
    tc.LeftOb = order;
    onClick(order, [t] {
        if (t) t->push左右();
    });

    Text* notice = label(canvas, "モバイル版text", {0.5f, 0}, {0.5f, 0}, {0, 14}, {1600, 44},
                         "モバイル版モード：図形をタップまたはクリックして演奏します",
                         "Mobile mode: tap or click the shapes to play", 24, {1.0f, 0.8f, 0.45f, 1},
                         TextAnchor::MiddleCenter);
    tc.モバイル版text = notice->gameObject();
    // The controller gets the whole foot panel here, so switching it off also takes away the
    // volume slider and the sort order button.
    tc.SetOb = foot;
}

}  // namespace

void registerOldTitleScene() {
    World::get().registerScene("OldTitle", buildScene);
}
