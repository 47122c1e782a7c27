// The title scene "newTitle": one controller drives the whole scene. The five title polygons turn
// on the song database's slow preview clock, the title buttons ride the vertices of the 12-gon,
// and every change of screen inside the scene (stage select, the settings side, the settings
// panels) is an animation of the camera and of those polygons, guarded by one input lock.
//
// The operations are spread over several files by what they do:
//   newTitleController.cpp           wake, first frame, per frame, buttons, corner buttons, lock
//   newTitleController_moves.cpp     the settings side and the camera moves to the panels
//   newTitleController_settings.cpp  the settings panels' handlers and the key assignment
//   newTitleController_training.cpp  the training route and its wipes
//   newTitleController_select.cpp    the stage-select carousel, its cards, entering and leaving it
//   newTitleController_decide.cpp    the decide effect and the hand-over to the game scene
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/SongRecords.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Material.h"

namespace engine::ui {
class Text;
class Image;
class Dropdown;
class Toggle;
}  // namespace engine::ui

class newTitleController : public engine::ComponentT<newTitleController> {
public:
    static constexpr int kTitleButtonSlots = 12;     // one per vertex of the 12-gon
    static constexpr int kKeyConfigSlot = 8;         // the key-config title button
    static constexpr float kTitleCameraSize = 4.5f;  // the title view's size in a 16:9 window
    static constexpr float decide_change_time2 = 1;  // phase length of the decide effect, seconds
    // Id of the colour animations of the key-saving messages.
    static constexpr const char* kKeyMessageTweenId = "title.keyMessage";

    // ---- scene data (set by the scene builder, never assigned by code) --------------------
    engine::Material shape_mat;                           // line material of the polygons on the title
    engine::Ref<engine::GameObject> change_scene_circle;  // circle of the training wipe
    // The title buttons, one slot per vertex of the 12-gon; slot 8 is the key-config button; a
    // slot may be empty.
    std::vector<engine::Ref<engine::GameObject>> NewTitleButtons;
    engine::Ref<engine::ui::Dropdown> Lang_dropdown;         // "LangNum"
    engine::Ref<engine::ui::Toggle> 拍子表示Toggle;          // "is拍子表示"
    engine::Ref<engine::ui::Toggle> 判定難Toggle;            // "is判定難"
    engine::Ref<engine::ui::Toggle> 順番Toggle;              // "isランダム配置"
    engine::Ref<engine::GameObject> volume_slider;           // carries the volume slider ("SESize")
    engine::Ref<engine::GameObject> 割当Ob;                  // prompt shown while a play key is captured
    std::array<engine::Ref<engine::GameObject>, 5> KeyText;  // names of the five play keys
    engine::Ref<engine::GameObject> Text保存;                // the keys were saved (blue)
    engine::Ref<engine::GameObject> Text失敗;                // the keys were not saved (red)
    engine::Ref<engine::ui::Dropdown> device;                // 0 touch (mobile mode), 1 keys (PC mode)
    engine::Ref<engine::GameObject> KeyconfigUIOb;           // the key-config panel
    engine::Ref<engine::GameObject> 背景;                    // the title background (an image)
    engine::Material Default_mat;                            // line material of the polygons in stage select
    engine::Ref<engine::GameObject> PPV_newTitle;
    engine::Ref<engine::GameObject> PPV_StageSelect;
    engine::Ref<engine::GameObject> SongPrefab;  // song card template
    engine::Ref<engine::GameObject> ステージセレクトback;
    engine::Ref<engine::GameObject> play_button, left_button, right_button;
    engine::Ref<engine::GameObject> PPV_decide;        // bloom and depth of field of the decide
    engine::Ref<engine::GameObject> DecideBlack;       // black cover of the decide (an image)
    engine::Ref<engine::GameObject> はじめから;        // from-the-beginning button
    engine::Ref<engine::ui::Toggle> ドラムToggle;      // "isDrum"
    engine::Ref<engine::ui::Toggle> 左から表示Toggle;  // "is大きい順"
    engine::Ref<engine::ui::Text> ユーザー名;          // the user name
    engine::Ref<engine::GameObject> ステージセレクト練習ボタン;
    engine::Ref<engine::GameObject> change_scene_circle2;  // circle of the second training wipe
    engine::Ref<engine::GameObject> save_UI;               // delete-progress dialog
    engine::Ref<engine::GameObject> save_text;             // its done notice
    engine::Ref<engine::GameObject> 広告ボタン;            // advert button: an image with one child text
    engine::Ref<engine::GameObject> リンクボタン;          // link to the full-release page: image, child text
    engine::Ref<engine::GameObject> Credit_ob;             // the credits: two child texts
    engine::Ref<engine::GameObject> とちゅうから;          // continue button

    // ---- state (written by code) --------------------------------------------------------
    std::array<engine::Ref<engine::GameObject>, 5> Shape_ob;  // the title polygons, 12-gon first
    bool is_dontpush = false;                                 // the input lock
    bool is_待機中 = false;                                   // a key capture is waiting
    int 待機num = -1;                                         // slot of the key being captured
    std::array<engine::KeyCode, 5> key{engine::Key::Z, engine::Key::X, engine::Key::C, engine::Key::V,
                                       engine::Key::B};  // the play keys being edited
    bool isKeyconfig飛ばし = false;                      // the key-config button and panel are hidden
    int select_num = 0;                                  // carousel position, unbounded both ways
    int octagon_point = 0;                               // octagon vertex at the top of the carousel, 0..7

    // ---- life (newTitleController.cpp) --------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- start-up, buttons, corner buttons (newTitleController.cpp) -----------------------
    std::string LimitText(const std::string& input) const;
    void check_mobile();
    void Enable_Keyconfig();
    void Disable_Keyconfig();
    void 広告リンクtext_activater(bool is_fade = false);
    void GoAlpha(engine::ui::Image* t);
    void GoAlpha(engine::ui::Text* t);
    void set_buttons();
    void open_Full_release_link();
    void load_save_from_previous_stage();

    // Orthographic size of the title view: 4.5 where the saved camera size is the 16:9 one (5), and
    // as much more as the window is narrower, so the title always shows 8 world units to each side.
    float titleViewSize() const;

    // The input lock. Every animation that guards the title takes it with take_lock and hands
    // the token it got back to release_lock when it ends; only the latest taker releases it, so a
    // camera move or an older animation finishing late never frees a lock another one holds.
    int take_lock();
    void release_lock(int token);

    // ---- stage-select carousel and cards (newTitleController_select.cpp) -------------------
    engine::Vec2 calc_angle(int num) const;
    float angle(int num) const;
    int get_octagon_point(int num) const;
    float calc_y(int ずれ) const;
    float calc_size(int ずれ) const;
    engine::Color calc_color(engine::Color c, int ずれ) const;
    engine::GameObject* make_song_selection(int angle_num, int selected_num);
    void Display_songs_first();
    void push_right();
    void push_left();
    void stage_up();
    void stage_lower();
    std::string make詳細(const SongDate& sd) const;
    std::string make進行度(const SongDate& sd, engine::ui::Text* t) const;

    // ---- entering and leaving stage select (newTitleController_select.cpp) -----------------
    void GameStart(bool isAnimeSkip = false);
    void SelectEnd();

    // ---- settings side and camera moves (newTitleController_moves.cpp) ---------------------
    void push_setting();
    void back_setting();
    void rotate_shapes(float angle);
    void Camera_Move_to(engine::GameObject* to_ob);
    void Camera_Move_to_ANOTHER(engine::GameObject* thatOb);
    void Camera_back();

    // ---- decide and training route (newTitleController_decide.cpp, _training.cpp) ----------
    void push_play();
    void push_play_from_beggining();
    void GoTraining();
    void GoTraining2();

    // ---- settings panels and key assignment (newTitleController_settings.cpp) --------------
    void change_Language();
    void change_all_language();
    void set_is拍子表示();
    void set_判定難Toggle();
    void set_順番Toggle();
    void push左右();
    void set_ドラム();
    void set_volume();
    void set_device();
    void GoUserNameInput();
    void GoOffset();
    void open_save_UI();
    void disable_save_UI();
    void delete_save();
    void push割当ボタン(int num);
    void save_key();

private:
    // Camera target of a panel move, then the shared part of the three panel moves.
    void cameraMove(engine::Vec3 to, float size);
    // After a change of device mode: a camera at one of a panel's two targets goes to the one
    // of the new mode.
    void followDeviceMode();
    void clearKeyMessages();
    void startTrainingWipe(engine::GameObject* circle);

    int lockToken_ = 0;  // the token of the animation holding the lock
    // The object whose panel view the camera went to last; null in the title view.
    engine::Ref<engine::GameObject> panelTarget_;
};
