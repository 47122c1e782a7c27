// Stage select: entering and leaving it, the carousel of song cards standing on the octagon's
// vertices, the difficulty list of the card at the top, and the card texts.
#include <cmath>
#include <cstdio>

#include "SongPrefab.h"
#include "data/DataBase.h"
#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "newTitleController.h"
#include "play/PreviewShapes.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Shared by the polygons' turn and by the delayed call that ends the step, so the lock goes and
// the old card drops as the turn finishes.
constexpr float kStepTime = 0.6f;    // one carousel step
constexpr float kScrollTime = 0.3f;  // one difficulty scroll
constexpr float kStageSelectWidth = 0.08f;
constexpr float kTitleWidth = 0.25f;
// The title polygons' colours in stage select, slots 1 to 4.
constexpr Color kStageSelectColours[5] = {
    {0, 0, 0, 0}, {0.8f, 0.8f, 1.0f, 1}, {1.0f, 0.8f, 0.8f, 1}, {0.8f, 1.0f, 0.8f, 1}, {0.8f, 1.0f, 1.0f, 1}};

// Looked up by tag on each call and not cached; null when the scene holds no tagged object or the
// object lacks the component, so callers test the result.
DataBase* database() {
    GameObject* o = FindWithTag(DataBase::kTag);
    return o ? o->GetComponent<DataBase>() : nullptr;
}

// An empty reference is skipped, which lets callers pass optional scene objects without testing
// them.
void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

Text* textOf(const Ref<GameObject>& o) {
    return o ? o->GetComponent<Text>() : nullptr;
}

// Finds the cards through their tag, since no list of them is kept. Steps, scrolls and SelectEnd
// then pick their cards by the angle field or take them all.
std::vector<SongPrefab*> cards() {
    std::vector<SongPrefab*> out;
    for (GameObject* o : FindGameObjectsWithTag(SongPrefab::kTag))
        if (auto* c = o->GetComponent<SongPrefab>()) out.push_back(c);
    return out;
}

// Tweens both ends of a line's colour and width.
TweenRef tweenLineColour(LineRenderer* line, Color from, Color to, float t) {
    Ref<LineRenderer> l(line);
    // The getter returns the fixed `from`, not the line's present colour, so the caller chooses
    // the start. The Ref is tested at each write because the line may be destroyed during the
    // tween.
    return Tweens::to([from] { return from; },
                      [l](Color c) {
                          if (l) l->setColors(c, c);
                      },
                      to, t, line);
}
TweenRef tweenLineWidth(LineRenderer* line, float to, float t) {
    Ref<LineRenderer> l(line);
    // Unlike the colour tween, this one starts from the width the line has now.
    return Tweens::to([l] { return l ? l->startWidth : 0.0f; },
                      [l](float w) {
                          if (l) l->setWidth(w);
                      },
                      to, t, line);
}

// The camera's move (default ease) and zoom (in-out quad) of entering and leaving stage select.
void cameraTo(Vec3 position, float size, float t, const GameObject* link) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Tweens::move(*cam->transform(), position, t)->setLink(link);
    Tweens::to([cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; }, size,
               t, cam)
        ->setEase(Ease::InOutQuad)
        .setLink(link);
}

// Starts from the image's current colour, so a fade that begins part-way continues from there. A
// null object or one without an Image is ignored.
void tweenImageColour(GameObject* o, Color to, float t) {
    Image* img = o ? o->GetComponent<Image>() : nullptr;
    if (!img) return;
    Ref<Image> i(img);
    Tweens::to([i] { return i ? i->color : Color{}; },
               [i](Color c) {
                   if (i) i->color = c;
               },
               to, t, img);
}

// The cast drops the fraction instead of rounding: 128.7 gives "128".
std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%d", static_cast<int>(v));
    return b;
}

}  // namespace

// ---- geometry of the carousel ------------------------------------------------------------------

Vec2 newTitleController::calc_angle(int n) const {
    // Vertices run clockwise in steps of 45° with vertex 2 at 0°. So n = 0 gives +90° and the
    // offset (0, 1.5), straight up, while n = 7 gives up and to the left.
    const float t = static_cast<float>(n - 2) * 3.14159265f * -2.0f * 0.125f;
    return {1.5f * std::cos(t), 1.5f * std::sin(t)};
}

float newTitleController::angle(int n) const {
    // The product is taken before the division, so the result is exactly -45 * n. A card at vertex
    // 1 leans by -45° and stands upright once the octagon has turned by +45°.
    return static_cast<float>(n * -360 / 8);
}

int newTitleController::get_octagon_point(int n) const {
    // In C++ the remainder of a negative number is negative or zero, hence the added 8: -1 gives
    // -1, then 7. 8 gives 0.
    return ((n % 8) + 8) % 8;
}

// Height of a difficulty label that is z places from the selected one, positive above it. The gaps
// shrink outwards: 25, 20, 15.
float newTitleController::calc_y(int z) const {
    switch (z) {
        case 3:
            // Labels three places away have size 0 and alpha 0 but still a height of their own, so
            // a scroll slides them in from 60 to 45 as they grow and appear.
            return 60;
        case 2:
            return 45;
        case 1:
            return 25;
        case 0:
            return 0;
        case -1:
            return -25;
        case -2:
            return -45;
        case -3:
            return -60;
        default:
            // Labels further out than three places share the centre height; calc_size and
            // calc_color keep them unseen.
            return 0;
    }
}

float newTitleController::calc_size(int z) const {
    switch (z) {
        case 2:
        case -2:
            return 40;
        case 1:
        case -1:
            return 80;
        case 0:
            return 160;
        default:
            return 0;
    }
}

// Replaces only the alpha, fading labels by distance from the selected one; red, green and blue
// pass through.
Color newTitleController::calc_color(Color c, int z) const {
    switch (z) {
        case 2:
        case -2:
            c.a = 90 / 255.0f;
            break;
        case 1:
        case -1:
            c.a = 180 / 255.0f;
            break;
        case 0:
            c.a = 1;
            break;
        default:
            c.a = 0;
            break;
    }
    return c;
}

// ---- cards ------------------------------------------------------------------------------------

GameObject* newTitleController::make_song_selection(int angle_num, int selected_num) {
    GameObject* octagon = Shape_ob[1].get();
    GameObject* tpl = SongPrefab.get();
    DataBase* db = database();
    if (!octagon || !tpl || !db) return nullptr;
    // As a child of the octagon the card is carried round by the octagon's turn; nothing else
    // moves it during a step.
    GameObject* cardOb = World::get().instantiate(*tpl, &octagon->transform());
    cardOb->SetActive(true);
    // Inside the class the plain name SongPrefab means the template member, so the component type
    // needs the leading ::.
    auto* card = cardOb->GetComponent<::SongPrefab>();

    Vec3 vertex{};
    // Without a line, or with too few points on it, the vertex stays at the octagon's centre and
    // only the 1.5 offset places the card.
    if (auto* line = octagon->GetComponent<LineRenderer>(); line && angle_num < line->positionCount())
        vertex = line->getPosition(angle_num);
    const Vec2 off = calc_angle(angle_num);
    cardOb->transform().setLocalPosition({vertex.x + off.x, vertex.y + off.y, 0});
    cardOb->transform().setLocalEulerAngles({0, 0, angle(angle_num)});

    std::shared_ptr<SongDate> sd = db->get_SongDate(selected_num);
    int sel = 0;
    const std::vector<SongEachType>& list = db->get_SongEachType(selected_num, sel);
    // step and scroll identify a card by this vertex number, so it must match the vertex the card
    // stands on.
    if (card) card->angle = angle_num;
    const int lang = SaveKeys::load(SaveKeys::LangNum);

    if (card && card->Difficulty) {
        GameObject* label = card->Difficulty.get();
        Transform* parent = label->transform().parent();
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            // The selected entry gets 0, earlier ones positive and later ones negative. With sel =
            // 1, entry 0 gets 1 and stands at y = 25, entry 2 gets -1 and stands at y = -25.
            const int z = sel - i;
            GameObject* l = World::get().instantiate(*label, parent);
            l->transform().setLocalPosition({0, calc_y(z), 0});
            l->transform().setLocalRotation(Quat::identity());
            if (auto* t = l->GetComponent<Text>()) {
                t->text = list[static_cast<size_t>(i)].difficulty_txt;
                t->color = calc_color(Color::white(), z);
                t->fontSize = calc_size(z);
            }
            if (auto* info = l->GetComponent<DifficultInfo>()) {
                info->number = i;
                // scroll reads this distance back to work out where the label comes from and where
                // it goes.
                info->ずれ = z;
            }
            // The active state is also how scroll tells the copies from the template, which it
            // skips when inactive.
            l->SetActive(true);
        }
    }

    if (card && sd) {
        if (Text* t = textOf(card->タイトル)) t->text = lang != 0 ? sd->タイトル_eng : sd->タイトル;
        if (Text* t = textOf(card->説明)) t->text = lang != 0 ? sd->説明_eng : sd->説明;
        Text* progress = textOf(card->進行度_text);
        if (progress) progress->text = "";
        if (Text* t = textOf(card->詳細_text)) t->text = make詳細(*sd);
        // The text object goes along because a cleared song also changes its colour.
        if (progress) progress->text = make進行度(*sd, progress);

        // A song played on a light background shows its thumbnail on that background, with its
        // dark lines bare: a glow round them would only blur them on the light plate.
        const bool lightPlate = sd->isWhiteMode && !sd->BackgroundColor.empty();
        if (GameObject* plate = card->ThumbnailBack.get()) {
            plate->SetActive(lightPlate);
            if (auto* sprite = plate->GetComponent<SpriteRenderer>(); sprite && lightPlate)
                sprite->color = sd->BackgroundColor[0].withAlpha(1);
        }
        if (GameObject* root = card->ShapeRoot.get()) {
            for (const c_shape_graph& g : sd->song_shape) {
                GameObject* s =
                    MakeNewShape_justShape(*db, {}, g.Count, g.size, g.width, false, g.col, g.angle);
                if (!s) continue;
                s->transform().setParent(&root->transform(), true);
                s->transform().setPosition(cardOb->transform().position());
                // Set as a local angle after the parenting, so the shape's own angle counts from
                // the root and adds to the card's lean.
                s->transform().setLocalEulerAngles({0, 0, g.angle});
                if (lightPlate)
                    if (auto* line = s->GetComponent<LineRenderer>()) line->glow = 0;
            }
            // Comes after the shapes are placed: they were put at the card's world position, and
            // moving the root now takes them along. Done earlier, that placement would cancel the
            // shift.
            root->transform().setLocalPosition({0, 0, -100});
            // The thumbnail flips over and back for ever: wait, turn, wait; the next pass plays
            // it backwards.
            Transform* r = &root->transform();
            TweenRef turn = Tweens::rotateLocal(*r, {0, 180, 0}, 2, Tweens::RotateMode::FastBeyond360);
            turn->setEase(Ease::InOutCubic);
            TweenRef flip = Tweens::sequence();
            // The loop has no end of its own, so it is linked to the card's shape root.
            flip->appendInterval(1).append(turn).appendInterval(1).setLoops(-1, LoopType::Yoyo).setLink(root);
        }
    }
    // A new card starts closed. Opening is left to the caller, which does it just for the card at
    // the top.
    if (card) card->Disable_song_explain();
    return cardOb;
}

// Expects the octagon to end its turn upright, with vertex 0 at the top, as the turn to 360° in
// GameStart leaves it.
void newTitleController::Display_songs_first() {
    octagon_point = 0;
    // Vertex 7 is the one before vertex 0 on the ring, so the previous song stands to the left of
    // the top and the next one, on vertex 1, to the right.
    make_song_selection(7, select_num - 1);
    GameObject* top = make_song_selection(0, select_num);
    make_song_selection(1, select_num + 1);
    if (top)
        if (auto* c = top->GetComponent<::SongPrefab>()) c->Enable_song_explain();
}

// ---- carousel steps ------------------------------------------------------------------------------

namespace {

// The common part of a step: a new card on the far side, the turn of the polygons and the end
// of the step, which drops the card that left the view and opens the one at the top.
void step(newTitleController& tc, int direction) {
    const int token = tc.take_lock();
    show(tc.はじめから, false);
    show(tc.とちゅうから, false);
    // Both positions move before the new card is made, because its vertex and its song are counted
    // from the new top.
    tc.select_num += direction;
    tc.octagon_point = tc.get_octagon_point(tc.octagon_point + direction);
    SaveKeys::save(SaveKeys::select_num_saved, tc.select_num);
    for (SongPrefab* c : cards()) c->Disable_song_explain();
    tc.make_song_selection(tc.get_octagon_point(tc.octagon_point + direction), tc.select_num + direction);
    for (auto& s : tc.Shape_ob) {
        GameObject* o = s.get();
        if (!o) continue;
        // The target is built on the angle read now, so a step begun during another turn would end
        // off the 45° grid; the lock prevents that.
        const float z = o->transform().localEulerAngles().z;
        // FastBeyond360 lets the target pass a full turn: from 315° a step right goes on to 360°
        // instead of winding back to 0°.
        Tweens::rotateLocal(o->transform(), {0, 0, z + 45.0f * static_cast<float>(direction)}, kStepTime,
                            Tweens::RotateMode::FastBeyond360)
            ->setEase(Ease::InOutCubic);
    }
    Ref<newTitleController> self(&tc);
    Tweens::delayedCall(kStepTime, [self, token, direction] {
        if (!self) return;
        newTitleController& c = *self;
        c.release_lock(token);
        // The card two places behind the new top has left the view. Going left from vertex 0, the
        // top is 7 and 7 + 2 = 9 wraps to vertex 1.
        const int gone = c.get_octagon_point(c.octagon_point - 2 * direction);
        for (SongPrefab* card : cards()) {
            if (card->angle == gone) {
                Destroy(card->gameObject());
            } else if (card->angle == c.octagon_point) {
                card->Enable_song_explain();
                // The two start buttons, hidden when the step began, return together with the
                // opened card at the top.
                show(c.はじめから, true);
                show(c.とちゅうから, true);
            }
        }
    })->setLink(tc.gameObject());
}

}  // namespace

void newTitleController::push_right() {
    if (is_dontpush) return;
    step(*this, +1);
}

void newTitleController::push_left() {
    if (is_dontpush) return;
    step(*this, -1);
}

// ---- difficulty scroll -----------------------------------------------------------------------------

namespace {

// Rebuilds the card at the top for the new selection and slides its labels from where they
// stood before the scroll (`from` places away) into their new places.
void scroll(newTitleController& tc, int from) {
    const int token = tc.take_lock();
    if (DataBase* db = database()) db->save_selectnum(tc.select_num);
    // Must run before the replacement is made: the new card gets the same vertex number and would
    // be destroyed too.
    for (SongPrefab* c : cards())
        if (c->angle == tc.octagon_point) Destroy(c->gameObject());
    GameObject* top = tc.make_song_selection(tc.octagon_point, tc.select_num);
    auto* card = top ? top->GetComponent<SongPrefab>() : nullptr;
    if (!card) {
        // Both early exits hand the lock back, since no label animation will run to do it and the
        // title would stay locked.
        tc.release_lock(token);
        return;
    }
    card->Enable_song_explain();
    GameObject* tpl = card->Difficulty.get();
    Transform* list = tpl ? tpl->transform().parent() : nullptr;
    if (!list) {
        tc.release_lock(token);
        return;
    }
    Ref<newTitleController> self(&tc);
    for (Transform* child : list->children()) {
        GameObject* l = child->gameObject();
        if (!l->activeSelf()) continue;  // the template
        auto* info = l->GetComponent<DifficultInfo>();
        const int z = info ? info->ずれ : 0;
        // make_song_selection has already put the label at its final place, so it is moved back to
        // its old place before the slide starts.
        l->transform().setLocalPosition({0, tc.calc_y(z + from), 0});
        // Every label gets the same token. The first slide to end frees the lock, and later calls
        // cannot free one taken since, because that has another token.
        Tweens::moveLocal(l->transform(), {0, tc.calc_y(z), 0}, kScrollTime)->onComplete([self, token] {
            if (self) self->release_lock(token);
        });
        if (auto* t = l->GetComponent<Text>()) {
            Ref<Text> tr(t);
            // Set before the tween is made, because its getter reads the label's current colour as
            // the start.
            t->color = tc.calc_color(Color::white(), z + from);
            Tweens::to([tr] { return tr ? tr->color : Color{}; },
                       [tr](Color c) {
                           if (tr) tr->color = c;
                       },
                       tc.calc_color(Color::white(), z), kScrollTime, t);
            t->fontSize = tc.calc_size(z + from);
            Tweens::value(
                tc.calc_size(z + from), tc.calc_size(z), kScrollTime,
                [tr](float v) {
                    if (tr) tr->fontSize = v;
                },
                t);
        }
    }
}

}  // namespace

void newTitleController::stage_up() {
    if (is_dontpush) return;
    DataBase* db = database();
    int sel = 0;
    // When the database refuses the change, nothing is rebuilt and no lock is taken. sel is not
    // used here: scroll rebuilds the card, which asks the database for the selection again.
    if (!db || !db->Stage_upper(select_num, sel)) return;
    scroll(*this, +1);
}

void newTitleController::stage_lower() {
    if (is_dontpush) return;
    DataBase* db = database();
    int sel = 0;
    if (!db || !db->Stage_lower(select_num, sel)) return;
    // The reverse of stage_up: the newly selected label starts at y = -25 and rises to the centre.
    scroll(*this, -1);
}

// ---- card texts ------------------------------------------------------------------------------------

std::string newTitleController::make詳細(const SongDate& sd) const {
    const bool en = SaveKeys::load(SaveKeys::LangNum) != 0;
    std::string s;
    s += "BPM: " + num(sd.BPM) + "\n";
    // Songs ranked by accuracy get neither this save line nor the clear line below.
    if (!sd.is精度ランキング)
        s += en ? "Save: the " + num(sd.セーブMAX) + " stage before last\n"
                : "セーブ: " + num(sd.セーブMAX) + "ステージ前\n";
    s += en ? "Practice: " + num(sd.練習) + "measures\n" : "練習: " + num(sd.練習) + "小節\n";
    // The practice measures are part of the total, so 40 measures with 8 of practice leave 32 to
    // perform.
    const float perf = static_cast<float>(sd.小節数 - sd.練習);
    s += en ? "Performance : " + num(perf) + "measures\n" : "本番: " + num(perf) + "小節\n";
    if (sd.isクリア && !sd.is精度ランキング) s += en ? "Clear: Available\n" : "ステージクリアあり\n";
    for (const std::string& line : en ? sd.plus説明_eng : sd.plus説明) s += line + "\n";
    return s;
}

// Chooses one result in a fixed order: accuracy for ranked songs, then the clear mark, then the
// best measure count. An empty string means there is no record yet.
std::string newTitleController::make進行度(const SongDate& sd, Text* t) const {
    const bool cleared = SaveKeys::load(SaveKeys::isクリア, sd.ID);
    const bool en = SaveKeys::load(SaveKeys::LangNum) != 0;
    if (sd.is精度ランキング) {
        // Testing for the key keeps a song without a record apart from one whose stored accuracy
        // is 0, which shows "0.00%".
        if (!SaveKeys::exists(SaveKeys::Accuracy, sd.ID)) return "";
        char b[32];
        std::snprintf(b, sizeof b, "%.2f%%",
                      static_cast<float>(SaveKeys::load(SaveKeys::Accuracy, sd.ID)) / 100.0f);
        return b;
    }
    if (cleared) {
        // Only a cleared song changes the colour; other results keep the one the card's text came
        // with. t may be null, and then only the string is returned.
        if (t) t->color = {78 / 255.0f, 1, 1, 1};
        return en ? "CLEAR" : "クリア済";
    }
    if (!SaveKeys::exists(SaveKeys::High_Total_BeatCnt, sd.ID)) return "";
    return std::to_string(SaveKeys::load(SaveKeys::High_Total_BeatCnt, sd.ID)) + (en ? "measures" : "小節");
}

// ---- entering and leaving stage select ---------------------------------------------------------------

void newTitleController::GameStart(bool isAnimeSkip) {
    if (is_dontpush) return;
    const int token = take_lock();
    show(ステージセレクトback, true);
    show(PPV_newTitle, false);
    show(PPV_StageSelect, true);
    show(play_button, true);
    show(left_button, true);
    show(right_button, true);
    // Skipping still runs the same tweens and callbacks, just in a thousandth of a second, so the
    // final state is reached by the same route.
    const float T = isAnimeSkip ? 0.001f : 1.0f;

    Ref<newTitleController> self(this);
    for (auto& s : Shape_ob) {
        GameObject* o = s.get();
        if (!o) continue;
        // The target is absolute, so the polygons end upright whatever angle they start from,
        // including the 90° of the settings side.
        Tweens::rotate(o->transform(), {0, 0, 360}, T, Tweens::RotateMode::FastBeyond360)
            ->setEase(Ease::InOutCubic)
            .setLink(gameObject())
            .onComplete([self, token] {
                // Runs once for each polygon. The first call frees the lock and shows the buttons;
                // repeats with the same token change nothing.
                if (!self) return;
                self->release_lock(token);
                show(self->はじめから, true);
                show(self->とちゅうから, true);
                show(self->ステージセレクト練習ボタン, true);
            });
    }
    cameraTo({-8, 6.6f, -10},
             SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange) * 3.2f / 5, T,
             gameObject());
    tweenImageColour(背景.get(), {1, 1, 1, 0}, T);
    for (auto& b : NewTitleButtons) show(b, false);
    // The cards appear two thirds into the turn, so they swing into place with the octagon. The
    // lock is still held then, so no step can run before they exist.
    Tweens::delayedCall(2 * T / 3, [self] {
        if (self) self->Display_songs_first();
    })->setLink(gameObject());

    for (size_t i = 0; i < Shape_ob.size(); ++i) {
        GameObject* o = Shape_ob[i].get();
        auto* line = o ? o->GetComponent<LineRenderer>() : nullptr;
        if (!line) continue;
        if (i == 0) {
            if (o->transform().childCount() > 0) o->transform().child(0)->gameObject()->SetActive(false);
            Ref<GameObject> dodecagon(o);
            // The 12-gon fades from the colour it has and is switched off only when the fade ends;
            // SelectEnd switches it on again.
            tweenLineColour(line, line->startColor(), {0, 0, 0, 0}, T)->onComplete([dodecagon] {
                if (dodecagon) dodecagon->SetActive(false);
            });
        } else {
            // The other polygons start from opaque black, the colour SelectEnd leaves them in.
            tweenLineColour(line, {0, 0, 0, 1}, kStageSelectColours[i], T);
        }
        tweenLineWidth(line, kStageSelectWidth, T);
        line->material = Default_mat;
    }
}

// Undoes GameStart in one second. select_num is left alone, so entering stage select again opens
// on the same song.
void newTitleController::SelectEnd() {
    if (is_dontpush) return;
    const int token = take_lock();
    show(はじめから, false);
    show(とちゅうから, false);
    show(ステージセレクト練習ボタン, false);
    show(ステージセレクトback, false);
    show(PPV_newTitle, true);
    show(PPV_StageSelect, false);
    show(play_button, false);
    show(left_button, false);
    show(right_button, false);

    Ref<newTitleController> self(this);
    for (auto& s : Shape_ob) {
        GameObject* o = s.get();
        if (!o) continue;
        // Turns the opposite way to the entrance. Ending at -360° leaves the polygons upright
        // however many 45° steps were made.
        Tweens::rotate(o->transform(), {0, 0, -360}, 1, Tweens::RotateMode::FastBeyond360)
            ->setEase(Ease::InOutCubic)
            .setLink(gameObject())
            .onComplete([self, token] {
                if (self) self->release_lock(token);
            });
    }
    cameraTo({0, 0, -10}, titleViewSize(), 1, gameObject());
    tweenImageColour(背景.get(), {1, 1, 1, 1}, 1);
    Tweens::delayedCall(1.0f / 3, [self] {
        if (!self) return;
        for (auto& b : self->NewTitleButtons) show(b, true);
        // Comes after the loop, which has just shown all the button slots, key-config included;
        // run earlier, its choice would be overwritten.
        self->check_mobile();
    })->setLink(gameObject());

    if (GameObject* dodecagon = Shape_ob[0].get()) {
        // The fade in GameStart ended by switching this object off, so it has to be active again
        // for its line to show.
        dodecagon->SetActive(true);
        if (dodecagon->transform().childCount() > 0)
            dodecagon->transform().child(0)->gameObject()->SetActive(true);
    }
    for (auto& s : Shape_ob) {
        GameObject* o = s.get();
        auto* line = o ? o->GetComponent<LineRenderer>() : nullptr;
        if (!line) continue;
        // Start and end are both opaque black, so the stage-select colours do not fade out: black
        // replaces them from the tween's first write, and the 12-gon becomes opaque again.
        tweenLineColour(line, {0, 0, 0, 1}, {0, 0, 0, 1}, 1);
        tweenLineWidth(line, kTitleWidth, 1);
        line->material = shape_mat;
    }
    // The cards go at once instead of riding the turn back; Display_songs_first builds new ones on
    // the next entry.
    for (::SongPrefab* c : cards()) Destroy(c->gameObject());
}
