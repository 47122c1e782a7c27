// The scene "KeyConfig": the five play keys on the left, the sort order, language, the old
// resume point and the ways on to offset calibration and the advanced settings on the right.
#include <string>

#include "FrontLook.h"
#include "KeyConfig.h"
#include "SaveKeys.h"
#include "SettingsScenes.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using namespace engine::ui;
using namespace scenekit;
using namespace front;

namespace {

// Builds the key config scene from nothing each time it runs: a dressed canvas, one KeyConfig
// component, then two panels of widgets. Control goes one way, from a widget's handler to a method
// of KeyConfig. The way back is through the object handles stored in its fields here, so a widget
// that KeyConfig must show, hide or relabel needs its field filled. The component is created
// before the widgets because both the fields and the handlers refer to it.
void buildScene() {
    GameObject* canvas = dressScene(2, {0.07f, 0.10f, 0.16f, 1}, {0.015f, 0.02f, 0.035f, 1},
                                    {{3, {-7.6f, 3.7f, 5}, 0.9f, 0},
                                     {4, {-7.7f, -3.9f, 5}, 0.8f, 45},
                                     {5, {7.6f, 3.8f, 5}, 0.9f, 0},
                                     {7, {7.6f, -3.9f, 5}, 0.85f, 0},
                                     {12, {0, 0, 8}, 5.6f, 0}});
    heading(canvas, "キー設定", "Key config", "演奏キー・並び順・言語", "Play keys, sort order and language");

    GameObject* controllerOb = World::get().create("KeyConfig");
    KeyConfig& kc = *controllerOb->AddComponent<KeyConfig>();
    // The handlers below run after this function has returned, so each keeps its own copy of this
    // Ref and tests it before calling.
    Ref<KeyConfig> k(&kc);

    // Play keys: one row per shape, left to right, with the key button showing the key's name.
    GameObject* keys = section(canvas, "KeysPanel", {-440, -20}, {800, 700}, "演奏キー", "Play keys");
    Text* prompt =
        label(keys, "割当Ob", {1, 1}, {1, 1}, {-36, -18}, {440, 54}, "割り当てるキーを押してください",
              "Press the key to assign", 26, kAccent, TextAnchor::MiddleRight);
    kc.割当Ob = prompt->gameObject();
    prompt->gameObject()->SetActive(false);
    // Rows are 78 tall and 90 apart, which leaves a gap of 12. With five slots the last one (i =
    // 4) starts at -96 - 360 = -456.
    for (int i = 0; i < SaveKeys::kSlots; ++i) {
        GameObject* row = node(keys, "KeyRow" + std::to_string(i), {0.5f, 1}, {0.5f, 1},
                               {0, -96.0f - 90.0f * i}, {720, 78});
        // Slots count from 0 but the player sees them from 1: i = 2 gives "Shape 3".
        const std::string n = std::to_string(i + 1);
        label(row, "KeyLabel", {0, 0.5f}, {0, 0.5f}, {0, 0}, {380, 70},
              i == 0 ? "1番目（左端）の図形" : n + "番目の図形", i == 0 ? "Shape 1 (leftmost)" : "Shape " + n,
              30, kInk, TextAnchor::MiddleLeft);
        GameObject* b =
            button(row, "KeyButton" + std::to_string(i), {1, 0.5f}, {1, 0.5f}, {0, 0}, {300, 70}, "", "", 32);
        // Takes the button's first child as its label, so this depends on the child order that
        // button() produces. The label starts empty in both languages.
        kc.KeyText[i] = b->transform().child(0)->gameObject();
        // i is captured by value; a reference would outlive the loop variable, and the buttons
        // would lose their slot numbers.
        onClick(b, [k, i] {
            if (k) k->push割当ボタン(i);
        });
    }
    GameObject* save = button(keys, "SaveKeyButton", {0.5f, 0}, {0.5f, 0}, {0, 34}, {360, 80}, "キーを保存",
                              "Save keys", 32);
    onClick(save, [k] {
        if (k) k->save_key();
    });
    kc.saveButton = save;
    // Shown in place of the key rows in mobile mode.
    Text* touch =
        label(keys, "TouchNote", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 300},
              "タッチ操作では図形を直接タップします。\n設定するキーはありません。\n\n"
              "キーで遊ぶには「詳細設定」で\n操作モードを「PC版（キーボード）」にします。",
              "In touch play you tap the shapes themselves:\nthere are no keys to set.\n\n"
              "To play with keys, open Advanced settings\nand choose the device mode PC (keyboard).",
              28, kInkDim, TextAnchor::MiddleCenter);
    // The note is centred in the same panel as the rows, so it would lie over them if both were
    // visible.
    touch->gameObject()->SetActive(false);
    kc.touchNote = touch->gameObject();

    // The messages, one at a time, under the keys.
    auto message = [&](const std::string& name, const std::string& ja, const std::string& en, Color c) {
        // All the messages share this one position and start hidden; two active together would be
        // drawn on top of each other.
        GameObject* m = label(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {-440, -400}, {800, 48}, ja, en, 28,
                              c, TextAnchor::MiddleCenter)
                            ->gameObject();
        m->SetActive(false);
        return m;
    };
    kc.Text保存 = message("Text保存", "キーを保存しました", "The keys were saved", kGood);
    kc.Text失敗 = message("Text失敗", "同じキーが2つ以上あります。保存していません",
                          "Two shapes share a key: nothing was saved", kBad);
    kc.SaveDeleteText = message("SaveDeleteText", "旧形式の中断データを削除しました",
                                "The old resume point was deleted", kAccent);

    // Sort order, language, the old resume point and the ways on.
    GameObject* more = section(canvas, "SettingsPanel", {440, -20}, {800, 700}, "設定", "Settings");
    // Created without text in either language, and the whole button is handed over, not just its
    // label.
    GameObject* order = button(more, "左からOb", {0.5f, 1}, {0.5f, 1}, {0, -96}, {720, 80}, "", "", 25);
    kc.左からOb = order;
    onClick(order, [k] {
        if (k) k->push左右();
    });
    // Caption and dropdown hang from opposite edges of the panel, 40 in from each, and share y =
    // -206 and height 70 to read as one row.
    label(more, "LangLabel", {0, 1}, {0, 1}, {40, -206}, {380, 70}, "言語 / Language", "Language / 言語", 30,
          kInk, TextAnchor::MiddleLeft);
    GameObject* lang = dropdown(more, "Lang_dropdown", {1, 1}, {1, 1}, {-40, -206}, {300, 70}, 30);
    // The order sets each language's index, 日本語 first and English second, so it must agree with
    // the code that reads the selection.
    addOptions(lang, {"日本語", "English"});
    kc.Lang_dropdown = dropdownRef(lang);
    bindDropdown(lang, [k] {
        if (k) k->change_Language();
    });
    GameObject* del = button(more, "DeleteSaveButton", {0.5f, 1}, {0.5f, 1}, {0, -316}, {720, 76},
                             "旧形式の中断データを削除", "Delete the old resume point", 28);
    onClick(del, [k] {
        if (k) k->delete_save();
    });
    GameObject* offset = button(more, "GoOffsetButton", {0.5f, 1}, {0.5f, 1}, {0, -416}, {720, 76},
                                "タイミング調整", "Timing calibration", 28);
    onClick(offset, [k] {
        if (k) k->GoOffset();
    });
    GameObject* adv = button(more, "GoAdvancedSettingButton", {0.5f, 1}, {0.5f, 1}, {0, -516}, {720, 76},
                             "詳細設定 →", "Advanced settings →", 28);
    onClick(adv, [k] {
        if (k) k->GoAdvancedSetting();
    });

    GameObject* back = button(canvas, "BackToTitleButton", {0, 0}, {0, 0}, {60, 36}, {300, 76},
                              "← タイトルへ", "← Title", 30);
    onClick(back, [k] {
        if (k) k->back_to_title();
    });
}

}  // namespace

// Only stores the builder under its name; no object exists until the scene is built. Code that
// opens the scene has to use exactly this string.
void registerKeyConfigScene() {
    World::get().registerScene("KeyConfig", buildScene);
}
