// The controller's wake and first frame in the four modes, the play keys, the polyrhythm label
// and the background.
#include <algorithm>
#include <string>

#include "DataBase.h"
#include "GameController.h"
#include "HandOffs.h"
#include "Palette.h"
#include "SaveKeys.h"
#include "ShaderSetting.h"
#include "Widgets.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

// Settles which song the scene plays. ThisSongDate is non-null when this returns, and Start,
// SetBackground and update_new_stage rely on that, since they dereference it without a test.
void GameController::Awake() {
    // No song database survives a change of scene, so the game scene makes its own and takes
    // the handed-over song from it.
    if (!FindWithTag(DataBase::kTag)) {
        GameObject* tpl = Resources::Load(DataBase::kTemplateName);
        // The song list is read straight after the instantiation, so it has to be filled by the
        // time that call returns. With no template, no component or an empty list, ThisSongDate
        // stays unset and the fallbacks below take over.
        GameObject* dbOb = tpl ? World::get().instantiate(*tpl, Vec3{0, 0, 0}, Quat::identity()) : nullptr;
        DataBase* db = dbOb ? dbOb->GetComponent<DataBase>() : nullptr;
        if (db && !db->SongList.empty()) {
            int num = SaveKeys::load(SaveKeys::SongDateNum);
            if (num < 0 || num >= static_cast<int>(db->SongList.size())) {
                // A stale or edited save: play the first song rather than index past the list.
                Debug::LogWarning("SongDateNum " + std::to_string(num) + " is not a song of the catalogue; playing song 0");
                num = 0;
            }
            ThisSongDate = db->SongList[num];
        }
    }
    if (!ThisSongDate) {
        // A database that was already there (none is normally): take the song from it.
        if (GameObject* dbOb = FindWithTag(DataBase::kTag))
            if (DataBase* db = dbOb->GetComponent<DataBase>(); db && !db->SongList.empty()) {
                int num = SaveKeys::load(SaveKeys::SongDateNum);
                if (num < 0 || num >= static_cast<int>(db->SongList.size())) num = 0;
                ThisSongDate = db->SongList[num];
            }
    }
    // Last resort: a default-constructed song, so that the later dereferences still have an
    // object.
    if (!ThisSongDate) ThisSongDate = std::make_shared<SongDate>();

    isRandomNow = false;
    // check_ステルス takes an active BlackCircle as the sign that stealth is on. Hidden here, it keeps
    // the first practice measures visible until update_new_stage shows it.
    widgets::setActive(BlackCircle, false);
    widgets::setText(BlackCircleTMP, "");
}

// Loads the tables and saved flags, sets up one mode, then builds the first stage and the texts
// that depend on it. The mode tests are ordered: training wins over calibration, and isQorvan has
// no branch of its own, so it starts like normal play.
void GameController::Start() {
    set_BPMList();
    LoadKeyCodeList();
    LoadColorList();

    widgets::setText(MissTMP, "");
    widgets::setText(GoodTMP, "");
    for (int i = 0; i < 5; ++i) {
        s_現在のポリリズム[i] = "";
        現在のポリリズムBeat[i] = 0;
        現在のポリリズムbackbeat[i] = false;
        現在のポリリズムrestlist[i].reset();
    }

    isMobile = SaveKeys::load(SaveKeys::isMobile);
    lang_num = SaveKeys::load(SaveKeys::LangNum);
    isはじめから = SaveKeys::load(SaveKeys::isはじめから);
    // The flag works once: it is cleared as soon as it has been read, so the next load of the
    // scene resumes at the saved stage unless the flag is set again.
    SaveKeys::save(SaveKeys::isはじめから, false);
    Time::setTimeScale(1);
    is左から大きい順 = SaveKeys::load(SaveKeys::is大きい順);
    isTraining = SaveKeys::load(SaveKeys::isTraining);
    isQorvan = SaveKeys::load(SaveKeys::isQorvan);
    isOffset = SaveKeys::load(SaveKeys::isOffset);
    widgets::setToggle(ドラムToggle, SaveKeys::load(SaveKeys::isDrum));

    GameObject* gauge = ゲージOb.get();
    GameObject* gaugeRoot = gauge && gauge->transform().parent() ? gauge->transform().parent()->gameObject() : nullptr;

    if (isTraining) {
        // Training runs on song 0, whatever Awake chose; with an empty list Awake's song stays.
        if (GameObject* dbOb = FindWithTag(DataBase::kTag))
            if (DataBase* db = dbOb->GetComponent<DataBase>(); db && !db->SongList.empty()) ThisSongDate = db->SongList[0];
        if (gaugeRoot) gaugeRoot->SetActive(false);
        widgets::setActive(Back, true);
        widgets::setActive(widgets::objectOf(現在のポリリズムTMP), false);
        widgets::setActive(MenuButton, false);
        widgets::setActive(widgets::objectOf(小節text), false);
        widgets::setActive(TrainingOb, true);
        widgets::setActive(BackEffect, false);
        widgets::setActive(練習BackEffect, true);
        widgets::setActive(TrainingSettingButton, true);
        widgets::setActive(TrainingSettingCanvas, false);
        widgets::setActive(Offset_music_Ob, false);
        widgets::setActive(Offset_判定_Ob, false);
        // The offsets have to be loaded before startMeasureClocks, which starts the sound clock at
        // Offset_music / 1000: a saved 50 ms puts it at 0.05 s.
        Offset_music = SaveKeys::loadInRange(SaveKeys::Offset_music, SaveKeys::OffsetRange);
        Offset_判定 = SaveKeys::loadInRange(SaveKeys::Offset_判定, SaveKeys::OffsetRange);
        startMeasureClocks();
        is_訓練中 = false;  // training has no practice measures
        widgets::setText(MissTMP, "Miss 0");
        widgets::setText(GoodTMP, "Good 0");
        SetTraining();
        widgets::setActive(Training_PPV, true);
    } else if (isOffset) {
        BPM = 20;  // a measure of three seconds
        if (gaugeRoot) gaugeRoot->SetActive(false);
        widgets::setActive(Back, true);
        widgets::setActive(widgets::objectOf(現在のポリリズムTMP), false);
        widgets::setActive(MenuButton, false);
        widgets::setActive(TrainingSettingButton, false);
        widgets::setActive(TrainingSettingCanvas, false);
        widgets::setActive(widgets::objectOf(小節text), false);
        widgets::setActive(Offset_music_Ob, true);
        widgets::setActive(Offset_判定_Ob, true);
        Offset_music = SaveKeys::loadInRange(SaveKeys::Offset_music, SaveKeys::OffsetRange);
        Offset_判定 = SaveKeys::loadInRange(SaveKeys::Offset_判定, SaveKeys::OffsetRange);
        startMeasureClocks();
        // The slider counts in tens of milliseconds, and the inner cast drops the rest towards
        // zero: 57 ms gives position 5, -57 ms gives -5.
        widgets::setSliderValue(Offset_判定_slider, static_cast<float>(static_cast<int>(Offset_判定 / 10)));
        set_判定Offset_text();
        widgets::setSliderValue(Offset_music_slider, static_cast<float>(static_cast<int>(Offset_music / 10)));
        set_MusicOffset_text();
    } else {
        // The song's tempo counts beats, BPM here counts measures, at four beats each: a song at
        // 120 gives 30 measures per minute, so 60 / BPM makes a measure of 2 seconds.
        BPM = static_cast<float>(ThisSongDate->BPM) * 0.25f;
        widgets::setActive(Back, false);
        widgets::setActive(TweetManagerOb, true);
        widgets::setActive(TweetManagerQorvanOb, false);
        widgets::setActive(MenuButton, true);
        widgets::setActive(TrainingSettingButton, false);
        widgets::setActive(TrainingSettingCanvas, false);
        widgets::setActive(Offset_music_Ob, false);
        widgets::setActive(Offset_判定_Ob, false);
        if (!isはじめから) {
            // A resume point lies on the song's fixed stages, or just after them where an endless
            // song goes on with random stages.
            const int fixed = static_cast<int>(ThisSongDate->rhythm.size());
            const bool ends = ThisSongDate->is精度ランキング || ThisSongDate->isクリア;
            // With ten fixed stages the highest resume index is 9 for a song that ends and 10 for
            // an endless one. The max keeps the upper bound at 0 when a song that ends has no
            // fixed stages.
            StageCnt = SaveKeys::loadInRange(SaveKeys::SavedStage, ThisSongDate->ID,
                                             {0, std::max(0, ends ? fixed - 1 : fixed)});
            // Measures are numbered from 1: resuming at stage index 3 with 8 measures per stage
            // starts at measure 25.
            Total_BeatCnt = StageCnt * ThisSongDate->小節数 + 1;
        }
        Offset_music = SaveKeys::loadInRange(SaveKeys::Offset_music, SaveKeys::OffsetRange);
        Offset_判定 = SaveKeys::loadInRange(SaveKeys::Offset_判定, SaveKeys::OffsetRange);
        startMeasureClocks();
        widgets::setActive(randomOb, SaveKeys::load(SaveKeys::isランダム配置));
        widgets::setActive(hardOb, SaveKeys::load(SaveKeys::is判定難));
    }

    // StageCnt must already hold the start stage here. Once a stage is built, StageCnt - 1 is the
    // current one, which is how update_new_stage finds its credits.
    GoNextStage();

    // The measure text; an accuracy-ranked song shows "1 of its measures" whatever the start stage.
    const int 小節数 = ThisSongDate->小節数;
    if (ThisSongDate->is精度ランキング)
        widgets::setText(小節text, "1小節／" + std::to_string(小節数) + "小節");
    else
        widgets::setText(小節text, std::to_string(Total_BeatCnt) + "小節");
    // English replaces the text just set; any other language number keeps the Japanese one.
    if (lang_num == 1) {
        if (ThisSongDate->is精度ランキング)
            widgets::setText(小節text, "1 measures / " + std::to_string(小節数) + " measures");
        else
            widgets::setText(小節text, std::to_string(Total_BeatCnt) + " measures");
    }

    setGaugeFill(0);
    // Off during the practice measures; update_new_stage turns it on when they end, except for a
    // white-mode song.
    widgets::setActive(PPV, false);
    widgets::setText(現在のポリリズムTMP, 現在のポリリズム());

    // Update puts this value back on the main camera whenever the camera's size differs, so a
    // lasting zoom has to change Camera_size, not the camera.
    Camera_size = SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange);
    if (Camera* cam = Camera::main()) cam->orthographicSize = Camera_size;

    if (RankingViewLink* view = rankingView.get()) view->rankingName = ThisSongDate->ID;

    SetBackground();
}

// Appends without clearing, so key i stands at index i only if the list was empty before the call.
void GameController::LoadKeyCodeList() {
    for (int i = 0; i < SaveKeys::kSlots; ++i) KeyCodeList.push_back(SaveKeys::load(SaveKeys::PlayKey, i));
}

// Joins the filled slots into the label, taking "0" as empty: slots "3", "4" and three empty ones
// give "3:4".
std::string GameController::現在のポリリズム() const {
    auto filled = [](const std::string& s) { return !s.empty() && s != "0"; };
    std::string out;
    for (int i = 0; i < 5; ++i) {
        if (!filled(s_現在のポリリズム[i])) continue;
        out += s_現在のポリリズム[i];
        // The colon depends on the very next slot alone; the i < 4 test keeps i + 1 inside the
        // five slots.
        if (i < 4 && filled(s_現在のポリリズム[i + 1])) out += ":";
    }
    return out;
}

void GameController::SetBackground() {
    // Training keeps the 練習BackEffect that Start switched on, so it leaves before both effects are
    // hidden.
    if (isTraining) return;
    widgets::setActive(BackEffect, false);
    widgets::setActive(練習BackEffect, false);
    const int t = ThisSongDate->Background_type;
    // A type outside the list shows no background at all, as both effects are already off by now.
    if (t < 0 || t > 5 || t >= static_cast<int>(BackGrounds.size())) return;
    GameObject* bg = BackGrounds[t].get();
    if (!bg) return;
    bg->SetActive(true);
    if (ShaderSetting* shader = bg->GetComponent<ShaderSetting>()) {
        const auto& colours = ThisSongDate->BackgroundColor;
        // Makes entries 0 and 1 exist before they are written. A song with a single colour leaves
        // the second entry as it was.
        if (shader->color.size() < 2) shader->color.resize(2);
        if (colours.size() > 0) shader->color[0] = colours[0];
        if (colours.size() > 1) shader->color[1] = colours[1];
        shader->change_color();
    }
}

// ---- palette -------------------------------------------------------------------------------

void GameController::LoadColorList() { Palette::LoadColorList(ColorList); }

void GameController::change_color(int number, int 倍数, float& r, float& g, float& b) {
    Palette::change_color(number, 倍数, r, g, b);
}

// The incoming colour's own alpha is ignored; the result has 200 / 255, about 0.78.
Color GameController::Trasparent_Color(Color col) const { return {col.r, col.g, col.b, alpha / 255.0f}; }
