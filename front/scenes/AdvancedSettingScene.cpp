// The scene "AdvancedSetting": the device mode and four play options, the star outline among
// them, on one panel; the way back to the key config.
#include "FrontLook.h"
#include "SettingsScenes.h"
#include "advanced.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using namespace engine::ui;
using namespace scenekit;
using namespace front;

namespace {

// Dresses the scene first, since the heading, the panel and the back button all hang on the canvas
// it returns. The `advanced` component exists before the widgets because the code below stores
// them in its fields and their callbacks call its methods.
void buildScene() {
    const Lang L = sceneLanguage();
    GameObject* canvas = dressScene(1, {0.08f, 0.09f, 0.16f, 1}, {0.015f, 0.015f, 0.035f, 1},
                                    {{16, {-7.1f, 2.9f, 5}, 1.3f, 0},
                                     {6, {-7.3f, -1.9f, 5}, 0.9f, 0},
                                     {9, {7.2f, 3.1f, 5}, 1.1f, 0},
                                     {20, {7.2f, -3.2f, 5}, 1.2f, 0}});
    heading(canvas, "詳細設定", "Advanced settings", "操作モードと遊び方のオプション",
            "Device mode and play options");

    GameObject* controllerOb = World::get().create("advanced");
    advanced& adv = *controllerOb->AddComponent<advanced>();
    // The callbacks capture this handle by value and test it on each call; the plain reference
    // `adv` could not be tested.
    Ref<advanced> a(&adv);

    GameObject* p = section(canvas, "OptionsPanel", {0, -20}, {1080, 700});
    label(p, "DeviceLabel", {0, 1}, {0, 1}, {60, -50}, {520, 76}, "操作モード", "Device mode", 32, kInk,
          TextAnchor::MiddleLeft);
    GameObject* device = dropdown(p, "device", {1, 1}, {1, 1}, {-60, -50}, {420, 76}, 30);
    // Entries count by position, 0 for mobile and 1 for PC, the numbering the title's set_device()
    // also uses, so their order matters. L picks one language while the scene is built, unlike the
    // labels, which are given both.
    addOptions(device, {L("モバイル版（タップ）", "Mobile (tap)"), L("PC版（キーボード）", "PC (keyboard)")});
    adv.device = dropdownRef(device);
    bindDropdown(device, [a] {
        if (a) a->set_device();
    });
    image(p, "Rule", {0.5f, 1}, {0.5f, 1}, {0, -152}, {960, 2}, {kAccent.r, kAccent.g, kAccent.b, 0.35f});

    // Pointers to members let one loop fill four different fields and bind four different handlers
    // of the same component.
    struct Option {
        const char* name;
        const char *labelJa, *labelEn;
        const char *noteJa, *noteEn;
        Ref<Toggle> advanced::*field;
        void (advanced::*handler)();
    };
    const Option options[] = {
        {"判定難Toggle", "判定を厳しくする", "Strict judgement", "良の判定幅が狭くなります",
         "A narrower window for good presses", &advanced::判定難Toggle, &advanced::set_判定難Toggle},
        {"順番Toggle", "図形の並びをランダムにする", "Random placement",
         "図形を左から順に並べず、ばらばらに置きます", "Shapes are placed in no particular order",
         &advanced::順番Toggle, &advanced::set_順番Toggle},
        {"拍子表示Toggle", "拍子を表示する", "Show beat counts", "キーの横に図形の頂点数を出します",
         "Each key label shows its shape's vertex count", &advanced::拍子表示Toggle,
         &advanced::set_is拍子表示},
        {"星型表示Toggle", "16拍子以上を星型で表示する", "Draw 16 beats and more as stars",
         "頂点の多い図形を星の形で描き、頂点を見分けやすくします",
         "Shapes with many vertices are drawn as stars", &advanced::星型表示Toggle,
         &advanced::set_星型表示Toggle},
    };
    // The bound must match the number of rows in `options`. Rows lie 118 units apart: for i = 3, y
    // is -196 - 354 = -550, and its note runs from -612 to -652, still inside the panel's height
    // of 700.
    for (int i = 0; i < 4; ++i) {
        const Option& o = options[i];
        const float y = -196.0f - 118.0f * i;
        GameObject* t = toggle(p, o.name, {0, 1}, {0, 1}, {60, y}, {620, 66}, o.labelJa, o.labelEn, 32);
        label(p, std::string(o.name) + "Note", {0, 1}, {0, 1}, {112, y - 62}, {900, 40}, o.noteJa, o.noteEn,
              22, kInkDim, TextAnchor::MiddleLeft);
        adv.*(o.field) = toggleRef(t);
        // Copied out because the callback can run after this function has returned, when the local
        // table that `o` refers to is gone.
        auto handler = o.handler;
        bindToggle(t, [a, handler] {
            if (a) (a.get()->*handler)();
        });
    }

    GameObject* back = button(canvas, "GoSettingButton", {0, 0}, {0, 0}, {60, 36}, {300, 76}, "← キー設定",
                              "← Key config", 30);
    onClick(back, [a] {
        if (a) a->GoSetting();
    });
}

}  // namespace

void registerAdvancedSettingScene() {
    World::get().registerScene("AdvancedSetting", buildScene);
}
