// The shape component: one regular polygon (or star outline) of the play field, its marker, its
// vertex sounds, the judgement of presses against its vertices, the feedback of a press, its key
// label and its rest markers. Preview shapes of the title and the song cards use the same
// component with `isGame` false (no judgement, the song database's preview clock).
//
// Also here: the small components that belong to the shape's effects and dependents: `GridEffect`
// (a mobile-mode tap column), `CalcBlackCircle` (the stealth circle's marker) and `rest` (a rest
// marker).
#pragma once

#include "SELoader.h"

#include <optional>
#include <string>
#include <vector>

#include "data/SongRecords.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameController;

// The rest flags a shape holds. Assigning a list shares it: the shape factory hands over the stage
// record's own list, and the training rest mode edits the flags the slot arrays look at. A copy of
// the whole shape (a new shape made from the template, a ripple) gets a list of its own, so shapes
// made from one template never share the template's list.
class ShapeRestFlags : public RestList {
public:
    ShapeRestFlags() = default;
    ShapeRestFlags(const RestList& list) : RestList(list) {}
    ShapeRestFlags(const ShapeRestFlags& o) : RestList(RestList::copyOf(o.values())) {}
    ShapeRestFlags& operator=(const RestList& list) {
        RestList::operator=(list);
        return *this;
    }
    ShapeRestFlags& operator=(const ShapeRestFlags& o) {
        RestList::operator=(o);
        return *this;
    }
};

class CreateShape : public engine::ComponentT<CreateShape> {
public:
    static constexpr const char* kTag = "Line";

    // ---- creator interface (written by the shape factory, the shape order, the training editor
    // and the preview factories before the shape's first frame) ----------------------------
    int Count = 3;                              // vertices
    float radius = 3;                           // distance of the vertices from the centre
    engine::Color col{1, 0, 0, 1};              // active colour
    engine::KeyCode key = engine::Key::Z;       // play key in PC mode
    engine::Ref<engine::GameObject> HeroPrefab;  // marker template
    std::vector<engine::Vec3> positions;        // vertex points relative to the centre

private:
    engine::Ref<engine::GameObject> HeroOb;  // the marker, a child of the shape

public:
    engine::Ref<engine::GameObject> KeyOb;   // the key label (a child of the controller's canvas)
    int pre_pos = -1;                        // segment that held the sound phase at the last update
    bool isBackbeat = false;                 // offbeat: turned by half a vertex step
    ShapeRestFlags rest_flag;                // one flag per vertex, true = rest
    engine::Ref<engine::GameObject> restOb;  // rest-marker template

private:
    float fずれ = 0;  // seconds between the judgement phase and the nearest vertex
    static constexpr float MISTAKE = 0.15f;  // base judgement window, seconds
    bool is初めてのMISTAKE判定を取得 = false;  // late check done for the vertex just passed
    bool is今回Perfectを取れたか取得 = false;  // the nearest vertex has been hit
    bool is既にMISTAKEしてるかを取得 = false;  // a miss mark was made since the last late check
    engine::Vec3 now_position{0, 0, 0};        // nearest vertex, relative to the centre
    int now_position_i = 0;                    // its index
    engine::Color disable_col{0.5f, 0.5f, 0.5f, 1};  // inactive colour
    bool isMISTAKE判定したかを取得 = false;  // the late check ran in the current first half
    bool is_pre_half = false;                 // the last update was in the first half of a segment
    bool isMobile = false;                    // mobile mode, read before the first frame

public:
    bool isGame = true;       // false: a preview shape
    float Line_Width = 0.08f;  // line width at both ends
    bool isNONbeat = false;   // no marker, no clocks, no sound

private:
    float alpha = 180;  // line alpha, 0..255

public:
    int shape_num = -1;     // shape number 1..n, given by the shape order
    int training_num = -1;  // training slot + 1 (1..5); -1 outside training mode
    bool is最初の1回は音を鳴らさない = false;    // silence the first vertex sound
    bool is変更後の1フレームは音を鳴らさない = false;  // silence a vertex reached right after a re-layout
    int alternative_sound = -1;   // sound number played instead of Count; -1 none
    int training_drum_num = -1;   // drum number 1..5; -1 none

    // ---- life -----------------------------------------------------------------------------
    void Start() override;   // set-up before the first frame
    void Update() override;  // marker, sounds, key label, judgement

    // ---- geometry and colours -------------------------------------------------------------
    void CreateCountedShape();
    void recalc_shape_positions();
    void set_color();
    void SetLineColor(engine::Color c, bool is_訓練effect = false);
    engine::Color Trasparent_Color(engine::Color c) const;
    static engine::Color ToPrimaryColor(engine::Color color, float factor);
    static engine::Color DarkenColor(engine::Color color, float factor);
    engine::Color blacked_col(engine::Color c) const;

    // ---- clocks, sound and judgement ------------------------------------------------------
    void Calculate_hero_pos();
    // The nearest vertex and the automatic misses at judgement phase `j`.
    void trackNearestVertex(float j);
    void GetKeyScore();
    bool check_click();
    bool check_tap();
    bool check_other_shape(engine::Vec2 v1, float 距離1);
    float calc_MISTAKE() const;
    // Sounds the shape; `late` and `start` as for SELoader::play_beat (0: from now).
    void play_it(float late = 0, SELoader::SoundStart start = SELoader::SoundStart::At);
    void Create判定(const std::string& s, int type);

    // ---- feedback effects -----------------------------------------------------------------
    void PushColorEffect(float f, bool is_訓練effect = false);
    void CreateEffect();
    void changeEffectColor(float f, engine::GameObject* Ob);
    void tap_effect();

    // ---- key label and rest markers -------------------------------------------------------
    void set_keyTPM();
    std::string LimitText(const std::string& input) const;
    void CreateEachRestOb(int i);
    void DestoryEachRestOb(int i);

private:
    friend class CreateShapeProbe;  // tests read the judgement state

    // The moment (unscaled) of this frame's press of the shape, if it is pressed.
    std::optional<double> pressMoment();
    const engine::Touch* tappingTouch();
    float frameJudgePhase_ = 0;    // the judgement phase at the frame's time
    float pressLate_ = 0;          // clock time from this frame's press to the frame's time
    bool trackedToPress_ = false;  // the nearest vertex stands at the press moment

    void calc_positions();
    int star(int i) const;
    void CreateHero();
    void CreateKeyTMP();
    float calc_fontsize(const std::string& s) const;
    void Calculate_Key();
    void CreateRestOb();
    void recalc_rest();
    bool check_rest_flagが端っこまで全部同じか(int x) const;

    // The vertex is a rest vertex (false for an index the rest list does not cover).
    bool isRest(int i) const;
    // Point of vertex i, with vertex Count meaning vertex 0.
    engine::Vec3 vertex(int i) const;
    void startLineFlash(bool during練習);
    void setKeyLabelColor(engine::Color c);
    static void setMarkText(engine::GameObject* mark, const std::string& s, float fontSize, engine::Color c);
};

// A mobile-mode tap column: a sprite whose flash marks the column of the pressed shape.
class GridEffect : public engine::ComponentT<GridEffect> {
public:
    static constexpr const char* kTag = "GridEffect";
    int shape_num = 0;  // 0-based layout position of the column
};

// The stealth circle's marker: turns once per measure on the measure clock.
class CalcBlackCircle : public engine::ComponentT<CalcBlackCircle> {
public:
    engine::Ref<engine::GameObject> HeroOb;  // the circle marker, a child of the circle
    int radius = 0;                          // radius of the marker's path, local units

    void Start() override;
    void Update() override;

private:
    engine::Ref<GameController> GC;
};

// A rest marker: remembers which vertex it stands on.
class rest : public engine::ComponentT<rest> {
public:
    static constexpr const char* kTag = "rest";
    int position_num = 0;
};
