// The hub of the game scene "Game": the run's clocks and counters, the mode flags, the current
// polyrhythm and every scene reference of the play field, the end screens and the training and
// calibration panels. It sits on the scene object tagged "GameController"; the shapes, the sound
// loader and the online components look it up by that tag at each use.
//
// The operations are spread over several files by what they do:
//   GameController_hub.cpp      wake, first frame, play keys, polyrhythm label, background
//   GameController_clock.cpp    per-frame clocks, measures, metronome, stealth circle
//   GameController_stage.cpp    the stage builder and resume points
//   GameController_random.cpp   random stages and the random helpers
//   GameController_shapes.cpp   shape factory, layout, shape order, tap columns
//   GameController_end.cpp      accuracy result and clear screen
//   GameController_score.cpp    judgements, HP, game-over screen, retry and home
//   GameController_ranking.cpp  leaderboard hand-off, web scoreboard, share text
//   GameController_training.cpp training editor, rest mode, practise-now
//   GameController_offset.cpp   offset calibration sliders
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/SongRecords.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
class Image;
class Slider;
class Dropdown;
class Toggle;
}  // namespace engine::ui

class CreateShape;
class RankingViewLink;

class GameController : public engine::ComponentT<GameController> {
public:
    static constexpr const char* kTag = "GameController";

    // ---- constants ---------------------------------------------------------------------
    static constexpr float alpha = 200;   // alpha (of 255) of Trasparent_Color
    static constexpr int SHAPE_MAX = 32;  // largest vertex count with a colour; largest metronome division

    // ---- scene references (set by the scene builder) ------------------------------------
    engine::Ref<engine::GameObject> SEOb;  // the scene's sound loader
    engine::Ref<engine::GameObject> LinePrefab;
    engine::Ref<engine::GameObject> CirclePrefab;  // not used
    engine::Ref<engine::GameObject> HeroPrefab;
    engine::Ref<engine::GameObject> KeyPrefab;
    engine::Ref<engine::GameObject> Canvas;  // world-space canvas: parent of key labels and judgement marks
    engine::Ref<engine::ui::Text> 説明text;      // stage caption
    engine::Ref<engine::ui::Text> 小節text;      // measure count
    engine::Ref<engine::GameObject> ゲージOb;  // HP gauge image (fill amount); its parent is the whole gauge
    engine::Ref<engine::GameObject> ox;       // judgement-mark template
    engine::Ref<engine::GameObject> PPV;      // post-processing of the performance measures
    engine::Ref<engine::GameObject> GameOverOb;
    engine::Ref<engine::GameObject> GameOverPPV;
    engine::Ref<engine::GameObject> GameOverScore, GameOverPoly, GameOverTitle, GameOver精度, GameOverHighScore;
    engine::Ref<engine::GameObject> Back;  // back button of training and calibration
    engine::Ref<engine::GameObject> TweetManagerOb;
    engine::Ref<engine::GameObject> TweetManagerQorvanOb;
    engine::Ref<engine::ui::Text> 現在のポリリズムTMP;  // polyrhythm label
    engine::Ref<engine::GameObject> Offset_music_Ob, Offset_判定_Ob;
    engine::Ref<engine::ui::Slider> Offset_music_slider, Offset_判定_slider;
    engine::Ref<engine::ui::Text> Offset_music_TMP, Offset_判定_TMP;
    engine::Ref<engine::GameObject> BPM_ob;  // not used
    engine::Ref<engine::ui::Dropdown> BPM_dropdown;
    engine::Ref<engine::GameObject> retryOb, HomeOb, TwitterOb;
    engine::Ref<engine::ui::Text> MissTMP, GoodTMP;
    engine::Ref<engine::GameObject> randomOb, hardOb;  // option badges
    engine::Ref<engine::GameObject> ゲージMainOb, GameOverTwitterTitle;  // not used
    engine::Ref<engine::GameObject> GameClearOb;
    engine::Ref<engine::GameObject> GameClear精度, GameClearTitle;
    engine::Ref<engine::GameObject> RestPrefab;
    engine::Ref<RankingViewLink> rankingView;
    engine::Ref<engine::ui::Text> あなたは現在;
    engine::Ref<engine::GameObject> ランキング読み込み中;
    engine::Ref<engine::ui::Text> あなたは上位;
    engine::Ref<engine::GameObject> GameOverOb_c, GameOverScore_c, GameOverPoly_c, GameOverTitle_c, GameOver精度_c,
        GameOverHighScore_c;
    engine::Ref<engine::GameObject> retryOb_c, HomeOb_c, TwitterOb_c;
    engine::Ref<engine::GameObject> MenuButton, MenuCanvas;
    engine::Ref<engine::GameObject> TrainingOb;
    engine::Ref<engine::GameObject> BackEffect, 練習BackEffect;
    std::array<engine::Ref<engine::ui::Dropdown>, 5> set;        // training slots' beat dropdowns
    std::array<engine::Ref<engine::ui::Toggle>, 5> backbeatOb;  // training slots' offbeat toggles
    engine::Ref<engine::GameObject> Training_PPV;
    engine::Ref<engine::GameObject> 休符Button, 休符説明Ob, 休符説明Text, 休符説明Back, 休符toマウス;
    // The rest-mode button's colour while the mode is off: the untinted look of a button, which
    // the scene sets to the body colour its other buttons have (red marks the mode on).
    engine::Color 休符ButtonOffColor{1, 1, 1, 1};
    engine::Ref<engine::GameObject> TrainingSettingButton, TrainingSettingCanvas;
    engine::Ref<engine::ui::Toggle> ドラムToggle;
    engine::Ref<engine::ui::Toggle> 補助Toggle;  // not used
    std::vector<engine::Ref<engine::GameObject>> BackGrounds;  // six, by SongDate.Background_type
    engine::Ref<engine::GameObject> PlayfabOb;
    engine::Ref<engine::GameObject> GridLinePrefab, GridEffectPrefab;
    engine::Ref<engine::GameObject> BarriorOb;
    engine::Ref<engine::GameObject> BlackCircle;
    engine::Ref<engine::ui::Text> BlackCircleTMP;
    engine::Ref<engine::GameObject> CreditOb;  // child 0 role text, child 1 name text
    engine::Ref<engine::ui::Dropdown> metronome_beat_dropdown, metronome_sound_dropdown;
    engine::Ref<engine::GameObject> AdOb;

    // ---- state -------------------------------------------------------------------------
    float game_time = 0;             // measure clock: seconds into the current measure
    float BPM = 60;                  // measures per minute
    float game_time_offset_音 = 0;   // sound clock
    // What the sound clocks lead the picture by (seconds): the sound clock and the shapes' sound
    // phases run this much ahead of the measure clock, on top of the sound offset.
    float soundLead = 0;
    bool IsTutorial = false;         // not used
    int StageCnt = 0;                // index of the next stage to build
    int BeatCnt = 0;                 // measures elapsed in the current stage
    int stage_Size = 0;              // shapes of the current stage
    int Total_BeatCnt = 1;           // number of the current measure in the run
    std::vector<engine::KeyCode> KeyCodeList;
    std::vector<engine::Color> ColorList;
    float HP = 100;
    bool is_訓練中 = true;           // practice measures in progress
    bool isTraining = false;
    bool isQorvan = false;
    bool isOffset = false;
    bool is左から大きい順 = true;
    bool isはじめから = false;
    int lang_num = 0;
    float Offset_music = 0;  // ms
    float Offset_判定 = 0;   // ms
    bool isMobile = false;
    int miss_count = 0, good_count = 0;
    std::array<std::string, 5> s_現在のポリリズム;
    std::array<int, 5> 現在のポリリズムBeat{};
    std::array<bool, 5> 現在のポリリズムbackbeat{};
    std::array<std::optional<RestList>, 5> 現在のポリリズムrestlist;  // nullopt = unset
    std::array<engine::Ref<engine::GameObject>, 5> 現在のポリリズムOb;
    std::shared_ptr<SongDate> ThisSongDate;
    bool isRandomNow = false;
    int now_ranking = 0;  // not used
    int TotalPlayerCount = 0;
    std::vector<int> BPMList;
    std::vector<engine::Color> BPMColorList;
    int BPM_default = 0;
    bool is休符中 = false;
    int 起動したばっかりcount = 2;
    int BeatLCM = 0;
    float damage_補正 = 0;
    int High_Total_BeatCnt = 0;
    float High_accuracy = 0;
    int now_accuracy = 0;
    float Camera_size = 0;
    int LCM_count = 0;

    // ---- life --------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- hub, modes and start-up ---------------------------------------------------------
    void LoadKeyCodeList();
    std::string 現在のポリリズム() const;
    void SetBackground();
    static std::string ConvertToFullWidth(const std::string& input) { return input; }

    // ---- palette -------------------------------------------------------------------------
    void LoadColorList();
    void change_color(int number, int 倍数, float& r, float& g, float& b);
    engine::Color Trasparent_Color(engine::Color col) const;

    // ---- clocks, measures, metronome -----------------------------------------------------
    void update_new_stage();
    void calc_LCM();
    static int GCD(int a, int b);
    static int LCM(int a, int b);
    bool check_ステルス() const;

    // ---- stage builder and resume points -------------------------------------------------
    void GoNextStage();
    void Save_stage();
    void Save_stage_for_random();
    void destroy_everything();
    void reset_現在のポリリズム();
    void set_s_現在のポリリズム(int p, int shape);
    void set_s_現在のポリリズム_with_answer();

    // ---- random stages -------------------------------------------------------------------
    const RhythmsRandomData* getRandomRhythmData() const;
    static std::vector<int> GenerateRandomArray(int MIN, int MAX, int 個数);
    static std::vector<int> GenerateRandomArray_allowoverlap(int MIN, int MAX, int 個数);
    static std::vector<int> GenerateRandomArray_backbeat(int MIN, int MAX, int 個数);
    static std::vector<int> CreateRandomArray(int min, int max, int count);
    static std::vector<int>& ShuffleArray(std::vector<int>& array);

    // ---- shape factory, layout and order -------------------------------------------------
    engine::GameObject* MakeNewShape(int shape_num, int code, const c_shape* _shape = nullptr,
                                     int training_order = -1, int drum_num = -1);
    void calc_shape_pos(int code, engine::GameObject* obj);
    void SetShapeOrder();
    void SetGrid();
    static int calc_rest_flag_true(const CreateShape& cs);
    static int first_rest_flag_true(const CreateShape& cs);
    static int first_rest_flag_false(const CreateShape& cs);

    // ---- scoring, HP, game over -----------------------------------------------------------
    void set_good();
    void set_miss();
    void plus_score(int type);
    void retry();
    void home();
    std::string PlayingTitle() const;

    // ---- ranking hand-off, web scoreboard, share text -------------------------------------
    void setRanking();
    void setRankingMistake();
    void set_あなたは現在(int rank);
    void set_TotalPlayer(int rank);
    void scored_all_highscore();
    void tweet(bool isClear = false);

    // ---- training editor ------------------------------------------------------------------
    void set_BPMList();
    void add_BPM(int i, engine::Color c);
    void SetTraining();
    void change_nowBPM();
    void save_metronome();
    void CreateTrainingShape(int order, engine::ui::Dropdown* drop);
    void Change_Drum(int order, engine::ui::Dropdown* drop);
    void CreateBackbeatShape(engine::GameObject* toggleOb);
    void set_ドラム();
    void set_training_text(bool b);
    void set_null_drum();
    void set_all_training_pos();
    static int ConvertNumber(const std::string& input);
    int GetDrum(engine::GameObject* ob) const;
    void ChangeBPMDropdownColors();
    void ChangeMetronomeColors();

    // ---- rest mode and practise-now -------------------------------------------------------
    void push_休符();
    std::string Calc休符説明Text() const;
    void set_休符();
    bool check_onDisableRest(engine::Vec3 touched_pos) const;
    void set_nearest_to_rest(engine::Vec3 pos);
    void stage_maker_for_developer();
    void GoNow練習();

    // ---- offset calibration ---------------------------------------------------------------
    void SetMusicOffset();
    void Set判定Offset();
    void set_MusicOffset_text();
    void set_判定Offset_text();

    // Starts the measure from its beginning: the sound clock at the sound offset, the measure clock
    // behind it by the lead, so that the first downbeat sounds as it is drawn.
    void startMeasureClocks();

private:
    void restore();
    bool stageEndsWithNextMeasure() const;
    bool courseGoesOn() const;
    void showAccuracyResult();
    void showClearScreen();
    void gameOver();
    bool buildRandomStage();  // false when the song has no rule for the stage
    void setMeasureText();
    void setGaugeFill(float fill);

    // The run has ended on the game-over screen: further misses of the killing frame (other
    // shapes passing their vertex in the same frame) end nothing a second time.
    bool gameOverShown_ = false;
    // The next stage was built when the sound clock entered it, ahead of the measure clock.
    bool stageBuiltAhead_ = false;
};
