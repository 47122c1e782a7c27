// The shape's clocks, vertex sounds and judgement: every frame the shape derives its display,
// sound and judgement phases from the controller's measure clock, moves its marker, sounds each
// vertex it reaches and tracks the vertex nearest in time; presses are judged against that vertex.
#include <algorithm>
#include <cmath>

#include "CreateShape_internal.h"
#include "SELoader.h"
#include "data/SaveKeys.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Tween.h"
#include "engine/ui/EventSystem.h"

using namespace engine;
using namespace shape_detail;

namespace {

// Brings a phase into 0..T, a whole measure at a time. A phase many measures away is first
// brought near by division: far enough out, x - T is x again in float and a loop never ends.
float wrapPhase(float x, float T) {
    if (!std::isfinite(x) || !(T > 0)) return 0;
    if (x < -4 * T || x > 4 * T) x = std::fmod(x, T);
    while (x < 0 || x > T) x = x < 0 ? x + T : x - T;
    return x;
}

}  // namespace

void CreateShape::Update() {
    if (!isNONbeat) Calculate_hero_pos();
    if (isGame) {
        Calculate_Key();
        GetKeyScore();
        if (trackedToPress_) trackNearestVertex(frameJudgePhase_);
        trackedToPress_ = false;
    }
    is変更後の1フレームは音を鳴らさない = false;
}

void CreateShape::Calculate_hero_pos() {
    GameController* gc = nullptr;
    float t = 0, bpm = 0, o_s = 0, o_j = 0;
    // The sound phase runs ahead of the picture by the lead, so that a vertex is heard when it is
    // drawn; the judgement phase runs behind the clock by the picture's lag, so that a press is
    // judged against the vertex the player sees.
    float lead = 0;
    const float lag = static_cast<float>(pictureLag());
    if (isGame) {
        gc = findGC();
        if (!gc) return;
        t = gc->game_time;
        bpm = gc->BPM;
        o_s = gc->Offset_music;
        o_j = gc->Offset_判定;
        lead = gc->soundLead;
    } else {
        DataBase* db = findDB();
        if (!db) return;
        t = db->game_time;
        bpm = db->BPM;
        lead = static_cast<float>(soundLead());
    }
    if (bpm <= 0 || Count <= 0) return;

    const float T = 60.0f / bpm;
    const int n = Count;
    const float s = T / n;
    const float h = isBackbeat ? s * 0.5f : 0.0f;
    auto b = [&](int k) { return (T * k) / n; };

    float d = t + h;
    while (d > T) d -= T;
    const float j = wrapPhase(o_j / 1000 - lag + t + h, T);
    const float u = wrapPhase(o_s / 1000 + lead + t + h, T);

    // Marker: along the edge of the segment that holds the display phase.
    for (int k = 0; k < n; ++k) {
        if (!(b(k) <= d && d < b(k + 1))) continue;
        if (HeroOb) {
            const Vec3 p0 = vertex(k), p1 = vertex(k + 1);
            HeroOb->transform().setLocalPosition(p0 + (p1 - p0) * ((d - b(k)) / s));
        }
    }

    // Vertex sounds: a vertex sounds once, in the update in which the sound phase reaches it,
    // starting where the phase crossed the vertex (u - b(k) before this frame's time).
    for (int k = 0; k < n; ++k) {
        if (!(b(k) <= u && u < b(k + 1))) continue;
        if (k != pre_pos) {
            if (is最初の1回は音を鳴らさない || is変更後の1フレームは音を鳴らさない) {
                is最初の1回は音を鳴らさない = false;
                is変更後の1フレームは音を鳴らさない = false;
            } else if (!isRest(k)) {
                // On a stealth song the vertices are silent; a press sounds the shape instead.
                // A preview shape looks for the controller too: in a scene with one it follows
                // the same rule.
                GameController* song = gc ? gc : findGC();
                const bool silent = song && !song->isTraining && isStealthSong(song);
                if (!silent) play_it(u - b(k), SELoader::SoundStart::Led);
            }
        }
        pre_pos = k;
    }

    if (!isGame) return;

    // A press of this frame is judged at the moment the platform saw it: the nearest vertex is
    // first tracked up to that moment, and to the frame's time once the press is judged.
    frameJudgePhase_ = j;
    pressLate_ = 0;
    if (const std::optional<double> press = pressMoment()) {
        pressLate_ = static_cast<float>((World::get().unscaledTime() - *press) * Time::timeScale());
        if (pressLate_ > 0) {
            trackNearestVertex(wrapPhase(j - pressLate_, T));
            trackedToPress_ = true;
            return;
        }
    }
    trackNearestVertex(j);
}

void CreateShape::trackNearestVertex(float j) {
    GameController* gc = findGC();
    if (!gc || gc->BPM <= 0 || Count <= 0) return;
    const float T = 60.0f / gc->BPM;
    const int n = Count;
    auto b = [&](int k) { return (T * k) / n; };

    // Nearest vertex and automatic misses.
    for (int k = 0; k < n; ++k) {
        if (!(b(k) <= j && j < b(k + 1))) continue;
        const float mid = (T * (k + 0.5f)) / n;
        if (j < mid) {
            // First half: vertex k has just passed.
            fずれ = j - b(k);
            if (fずれ > calc_MISTAKE() && !is初めてのMISTAKE判定を取得) {
                if (!is今回Perfectを取れたか取得 && !is既にMISTAKEしてるかを取得 && !gc->is_訓練中 && !isRest(k))
                    Create判定("X", 0);
                is初めてのMISTAKE判定を取得 = true;
                is今回Perfectを取れたか取得 = false;
                is既にMISTAKEしてるかを取得 = false;
                isMISTAKE判定したかを取得 = true;
            }
            now_position = vertex(k);
            now_position_i = k;
            is_pre_half = true;
        } else {
            // Second half: vertex k + 1 is ahead. Crossing the middle without a late check (a
            // window of half a step or more) is where an unpressed vertex k is missed.
            if (is_pre_half && !isMISTAKE判定したかを取得) {
                if (!is今回Perfectを取れたか取得 && !gc->is_訓練中 && !isRest(k)) Create判定("X", 0);
                is今回Perfectを取れたか取得 = false;
            }
            fずれ = (T * (k + 1)) / n - j;
            is初めてのMISTAKE判定を取得 = false;
            now_position_i = k + 1 == n ? 0 : k + 1;
            now_position = vertex(now_position_i);
            isMISTAKE判定したかを取得 = false;
            is_pre_half = false;
        }
    }
}

float CreateShape::calc_MISTAKE() const {
    const GameController* gc = findGC();
    const SongDate* song = songOf(gc);
    if (!song) return MISTAKE;
    const bool strictOption = SaveKeys::load(SaveKeys::is判定難);
    float window = MISTAKE;
    if (song->isステルス) {
        if (strictOption) window = 0.075f;
        else if (song->is判定難) window = 0.1125f;
    } else if (strictOption || song->is判定難) {
        window = 0.075f;
    }
    if (gc->BPM < 20) window /= gc->BPM / 20;
    return window;
}

bool CreateShape::check_click() {
    return pressMoment().has_value();
}

std::optional<double> CreateShape::pressMoment() {
    if (Time::timeScale() == 0) return std::nullopt;
    World& w = World::get();
    const double now = w.unscaledTime();
    std::optional<double> at;
    if (isMobile) {
        if (const Touch* touch = tappingTouch()) at = touch->time >= 0 ? touch->time : now;
    } else {
        // A mouse button may be a play key; its press over a menu, panel or button belongs to
        // that control, not to the shape behind it.
        const bool mouseKey = key >= Key::Mouse0 && key <= Key::Mouse0 + 6;
        if (w.input().GetKeyDown(key) &&
            !(mouseKey && ui::EventSystem::get().isPointerOverUI(ui::kMousePointerId)))
            at = w.input().GetKeyDownTime(key).value_or(now);
    }
    // The shape's clock is known back to the previous frame, no further.
    if (at) at = std::clamp(*at, now - static_cast<double>(w.unscaledDeltaTime()), now);
    return at;
}

bool CreateShape::check_tap() {
    return tappingTouch() != nullptr;
}

const Touch* CreateShape::tappingTouch() {
    const Input& in = World::get().input();
    Camera* cam = Camera::main();
    const float x0 = transform()->position().x;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& touch = in.GetTouch(i);
        if (touch.phase != TouchPhase::Began) continue;
        // A touch that lands on a control (the menu button, a panel) is that control's.
        if (ui::EventSystem::get().isPointerOverUI(touch.fingerId)) continue;
        const float x = cam ? cam->screenToWorld(touch.position).x : touch.position.x;
        const float dist = std::abs(x - x0);
        if (dist < radius + 15 && !check_other_shape(Vec2{x, 0}, dist)) return &touch;
    }
    return nullptr;
}

bool CreateShape::check_other_shape(Vec2 v1, float 距離1) {
    for (GameObject* o : FindGameObjectsWithTag(kTag)) {
        if (o == gameObject()) continue;
        const Vec2 p{o->transform().position().x, 0};
        if ((v1 - p).length() < 距離1) return true;
    }
    return false;
}

void CreateShape::GetKeyScore() {
    if (!check_click()) return;
    GameController* gc = findGC();
    startLineFlash(gc && gc->is_訓練中);

    if (gc && gc->isOffset) {
        // Calibration shows which side of the vertex the press fell on.
        if (fずれ >= 0.15f) {
            Create判定("X", 0);
        } else {
            if (fずれ < 0.075f) Create判定("O", 100);
            else if (is_pre_half) Create判定("LATE", 100);
            else Create判定("FAST", 100);
            is今回Perfectを取れたか取得 = true;
        }
    } else if (fずれ < calc_MISTAKE() && !is今回Perfectを取れたか取得 && !isRest(now_position_i)) {
        Create判定("O", 100);
        is今回Perfectを取れたか取得 = true;
    } else {
        Create判定("X", 0);
    }

    tap_effect();
    // The press is answered at once, as soon as the device allows.
    if (gc && !gc->isTraining && isStealthSong(gc)) play_it(0, SELoader::SoundStart::AtOnce);
}

void CreateShape::play_it(float late, SELoader::SoundStart start) {
    if (auto* src = gameObject()->GetComponent<AudioSource>()) src->Stop();
    GameObject* seOb = FindWithTag(SELoader::kTag);
    SELoader* se = seOb ? seOb->GetComponent<SELoader>() : nullptr;
    if (!se) return;
    if (SaveKeys::load(SaveKeys::isDrum) && training_drum_num != -1)
        se->play_beat(Count, shape_num, training_drum_num, late, start);
    else
        se->play_beat(alternative_sound != -1 ? alternative_sound : Count, shape_num, -1, late, start);
}

void CreateShape::Create判定(const std::string& s, int type) {
    GameController* gc = findGC();
    if (!gc) return;
    const bool stealth = gc->check_ステルス();
    const Vec3 center = transform()->position();
    const bool two = Count == 2;
    const Vec3 twoStep = isBackbeat ? Vec3{0, -1, 0} : Vec3{1, 0, 0};

    Vec3 circleMarker{};
    if (stealth && gc->BlackCircle)
        if (auto* bc = gc->BlackCircle->GetComponent<CalcBlackCircle>(); bc && bc->HeroOb)
            circleMarker = bc->HeroOb->transform().position();
    const float stealthEnd = isMobile ? 0.5f : 0.7f;

    Vec3 start, end;
    Color color;
    float fontSize = isMobile ? 0.5f : 0.4f;
    bool squash = false;
    if (type == 100) {
        fontSize = isMobile ? 0.6f : 0.5f;
        if (s == "LATE") color = Color{100.0f / 255, 1, 100.0f / 255, 1};
        else if (s == "FAST") color = Color{100.0f / 255, 100.0f / 255, 1, 1};
        else color = gc->is_訓練中 ? disable_col : col;
        squash = true;
        if (stealth) {
            start = circleMarker * 0.9f;
            color = Color{0, 0, 0.8f, 1};
            end = circleMarker * stealthEnd;
        } else if (two) {
            start = center + now_position;
            end = start + twoStep;
        } else {
            start = center + now_position * 0.9f;
            end = center + now_position * (isMobile ? 0.5f : 0.7f);
        }
    } else {
        is既にMISTAKEしてるかを取得 = true;
        color = gc->is_訓練中 ? disable_col : Color{1, 0, 0, 1};
        const Vec3 marker = HeroOb ? HeroOb->transform().position() : center + now_position;
        if (stealth) {
            start = circleMarker * 0.9f;
            color = Color{1, 0, 0, 1};
            end = circleMarker * stealthEnd;
        } else if (two) {
            start = marker;
            end = marker + twoStep;
        } else {
            start = marker;
            end = isMobile ? center + now_position * 0.6f : center + (marker - center) * 0.8f;
        }
    }

    if (gc->ox) {
        Transform* parent = gc->Canvas ? &gc->Canvas->transform() : nullptr;
        GameObject* mark = World::get().instantiate(*gc->ox, parent);
        mark->setTag("ox");
        setMarkText(mark, s, fontSize, color);
        if (squash) mark->transform().setLocalScale(Vec3{1, 0.65f, 1});
        mark->transform().setPosition(start);
        Ref<GameObject> markRef(mark);
        Tweens::move(mark->transform(), end, 0.5f)->setLink(mark).onComplete([markRef] {
            if (markRef) Destroy(markRef.get());
        });
    }

    if (type == 100) {
        CreateEffect();
        gc->set_good();
    } else {
        gc->set_miss();
    }
    gc->plus_score(type);
}
