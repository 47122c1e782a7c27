// The title's start-up, its per-frame step, the title buttons on the 12-gon, the corner buttons,
// the device-dependent key-config controls and the input lock.
#include "newTitleController.h"

#include <cmath>

#include "KeyCapture.h"
#include "data/DataBase.h"
#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/ServiceSettings.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "play/PreviewShapes.h"
#include "play/SELoader.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The five title polygons: vertices, radius and their order, largest first.
struct TitlePolygon {
    int count;
    float radius;
    int order;
};
// Entry 0 has to stay the 12-gon: set_buttons takes the button slots from this entry's count and
// radius and from Shape_ob[0].
constexpr TitlePolygon kTitlePolygons[5] = {
    {12, 6.0f, 5}, {8, 5.4f, 4}, {6, 4.8f, 3}, {4, 4.2f, 2}, {3, 3.6f, 1}};
// Start builds the polygons here, and set_buttons measures from the same point while no 12-gon
// exists, so both agree on the slots.
constexpr Vec3 kPolygonCentre{-8, 0, 0};
constexpr float kPolygonWidth = 0.25f;
constexpr float kTitlePreviewBPM = 6;  // one turn of every marker in 10 seconds

void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

// Alpha to 0 at once, then up to 1 in half a second.
void fadeIn(Graphic* g) {
    // GoAlpha passes on GetComponent results unchecked, so an object without the wanted graphic
    // ends here.
    if (!g) return;
    g->color.a = 0;
    Tweens::value(
        0, 1, 0.5f, [g](float a) { g->color.a = a; }, g);
}

Transform* firstChild(GameObject* o) {
    return o && o->transform().childCount() > 0 ? o->transform().child(0) : nullptr;
}

}  // namespace

// ---- life ---------------------------------------------------------------------------------------

void newTitleController::Awake() {
    Time::setTimeScale(1);
    // A saved size of 5 gives 3, the close view from which the intro zooms out. Without the intro
    // Start replaces it at once.
    if (Camera* cam = Camera::main())
        cam->orthographicSize =
            SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange) * 3 / 5;

    // The search by tag prevents a second copy when the object is already there. Start looks the
    // DataBase up by the same tag, so both objects have to be made in Awake.
    if (!FindWithTag(SELoader::kTag))
        if (GameObject* tpl = Resources::Load(SELoader::kTemplateName))
            World::get().instantiate(*tpl, Vec3{0, 0, 0}, Quat::identity());
    if (!FindWithTag(DataBase::kTag))
        if (GameObject* tpl = Resources::Load(DataBase::kTemplateName))
            World::get().instantiate(*tpl, Vec3{0, 0, 0}, Quat::identity());

    // Mobile mode follows the platform unless the player chose a device.
    bool p = Platform::get().isMobilePlatform();
    SaveKeys::save(SaveKeys::isMobile, p);
    // An explicit choice replaces the platform's answer, with 0 meaning mobile. On a desktop with
    // Device_num 0, isMobile is first written false and then true, and p ends true. Both matter
    // below: p picks the entry of the device dropdown and check_mobile reads the saved flag.
    if (SaveKeys::exists(SaveKeys::Device_num)) {
        const int d = SaveKeys::loadExisting(SaveKeys::Device_num);
        SaveKeys::save(SaveKeys::isMobile, d == 0);
        p = d == 0;
    }

    // The WithoutNotify setters fill the controls without firing their change handlers, so showing
    // a setting does not count as the player changing it.
    if (Lang_dropdown) Lang_dropdown->setValueWithoutNotify(SaveKeys::load(SaveKeys::LangNum));
    if (拍子表示Toggle) 拍子表示Toggle->setIsOnWithoutNotify(SaveKeys::load(SaveKeys::is拍子表示));
    if (判定難Toggle) 判定難Toggle->setIsOnWithoutNotify(SaveKeys::load(SaveKeys::is判定難));
    if (順番Toggle) 順番Toggle->setIsOnWithoutNotify(SaveKeys::load(SaveKeys::isランダム配置));
    if (ドラムToggle) ドラムToggle->setIsOnWithoutNotify(SaveKeys::load(SaveKeys::isDrum));
    if (左から表示Toggle) 左から表示Toggle->setIsOnWithoutNotify(SaveKeys::load(SaveKeys::is大きい順));
    if (ユーザー名) ユーザー名->text = SaveKeys::load(SaveKeys::UserName);
    if (GameObject* v = volume_slider.get())
        if (auto* s = v->GetComponent<Slider>()) s->setValueWithoutNotify(SaveKeys::load(SaveKeys::SESize));

    key = KeyCapture::load();
    for (size_t i = 0; i < key.size(); ++i)
        if (GameObject* o = KeyText[i].get())
            if (auto* t = o->GetComponent<Text>()) t->text = KeyCapture::shownName(key[i]);

    if (device) {
        // Without a choice the dropdown shows the current mode, but Device_num stays absent, so
        // the platform decides again the next time the title wakes.
        device->setValueWithoutNotify(SaveKeys::exists(SaveKeys::Device_num)
                                          ? SaveKeys::loadExisting(SaveKeys::Device_num)
                                          : (p ? 0 : 1));
    }
    // Reads isMobile back from the save, so it has to come after the writes above.
    check_mobile();

    // The corner objects stay hidden until 広告リンクtext_activater shows them: when the intro's glide
    // ends, or directly in Start when there is no intro.
    show(広告ボタン, false);
    show(リンクボタン, false);
    show(Credit_ob, false);
    // The scene is drawn once before its first frame: the buttons are on their slots already.
    set_buttons();
}

void newTitleController::Start() {
    select_num = SaveKeys::load(SaveKeys::select_num_saved);

    GameObject* dbObject = FindWithTag(DataBase::kTag);
    DataBase* db = dbObject ? dbObject->GetComponent<DataBase>() : nullptr;
    if (db) {
        db->BPM = kTitlePreviewBPM;
        // Shape_ob and kTitlePolygons are walked with one index, so Shape_ob may not hold more
        // entries than the table.
        for (size_t i = 0; i < Shape_ob.size(); ++i) {
            const TitlePolygon& p = kTitlePolygons[i];
            Shape_ob[i] =
                MakeNewShape_nonGame(*db, kPolygonCentre, p.count, p.radius, kPolygonWidth, true, p.order);
            if (GameObject* o = Shape_ob[i].get())
                if (auto* line = o->GetComponent<LineRenderer>()) line->material = shape_mat;
        }
    } else {
        // The title still works in this case: with Shape_ob empty, set_buttons keeps using the
        // computed vertices.
        Debug::LogWarning("title: no song database, the title polygons are missing");
    }

    Camera* cam = Camera::main();
    // True on the first title of a run only, because the flag is cleared at the end of Start; a
    // later return to the title skips the intro.
    const bool first = SaveKeys::load(SaveKeys::isスタート直後);
    if (first && cam) {
        // The intro: the camera glides from the polygons to the title view, then zooms out.
        const int token = take_lock();
        // Input stays locked during the two-second glide. The callback hands back its own token,
        // so if something else has taken the lock in the meantime, that lock stays. The callback
        // uses `this`, hence the link to this object.
        Tweens::move(*cam->transform(), Vec3{0, 0, -10}, 2)
            ->setEase(Ease::InOutQuad)
            .setLink(gameObject())
            .onComplete([this, token] {
                release_lock(token);
                広告リンクtext_activater(true);
            });
        // The delayed call runs a second later, when the camera may be gone. The Ref can tell
        // that, which a raw pointer could not.
        Ref<Camera> camRef(cam);
        const float size = titleViewSize();
        // The zoom begins halfway through the glide and takes two seconds, so it runs from second
        // 1 to second 3.
        Tweens::delayedCall(1, [camRef, size] {
            if (!camRef) return;
            Camera* c = camRef.get();
            Tweens::to([c] { return c->orthographicSize; }, [c](float v) { c->orthographicSize = v; }, size,
                       2, c)
                ->setEase(Ease::InOutQuad);
        })->setLink(gameObject());
    } else {
        // Also reached on a first start without a camera, so the corner buttons appear even then.
        if (cam) {
            cam->transform()->setPosition({0, 0, -10});
            cam->orthographicSize = titleViewSize();
        }
        広告リンクtext_activater(false);
    }
    SaveKeys::save(SaveKeys::isスタート直後, false);
    SaveKeys::save(SaveKeys::isNow練習直後, false);
}

void newTitleController::Update() {
    // Repeated every frame, since the buttons have to pass from the computed slots to the drawn
    // line points as soon as those exist.
    set_buttons();
    KeyCapture::step(World::get().input(), {is_待機中, 待機num, key, KeyText, 割当Ob});
}

float newTitleController::titleViewSize() const {
    // A saved size of 5 gives kTitleCameraSize itself; a saved 6 gives 1.2 times as much.
    return kTitleCameraSize * SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange) / 5;
}

// ---- the input lock -----------------------------------------------------------------------------

int newTitleController::take_lock() {
    is_dontpush = true;
    return ++lockToken_;
}

void newTitleController::release_lock(int token) {
    if (token == lockToken_) is_dontpush = false;
}

// ---- buttons and controls -----------------------------------------------------------------------

std::string newTitleController::LimitText(const std::string& input) const {
    return KeyCapture::LimitText(input);
}

// Device_num decides when it exists, with 0 for mobile and the rest for PC; otherwise the saved
// isMobile does. Call it again after either value changes.
void newTitleController::check_mobile() {
    const bool m = SaveKeys::load(SaveKeys::isMobile);
    const bool pc =
        SaveKeys::exists(SaveKeys::Device_num) ? SaveKeys::loadExisting(SaveKeys::Device_num) != 0 : !m;
    if (pc)
        Enable_Keyconfig();
    else
        Disable_Keyconfig();
}

// isKeyconfig飛ばし tells whether the key-config panel is left out, so it has to change together with
// the button and the panel, here and in Disable_Keyconfig.
void newTitleController::Enable_Keyconfig() {
    if (NewTitleButtons.size() > kKeyConfigSlot) show(NewTitleButtons[kKeyConfigSlot], true);
    show(KeyconfigUIOb, true);
    isKeyconfig飛ばし = false;
}

void newTitleController::Disable_Keyconfig() {
    if (NewTitleButtons.size() > kKeyConfigSlot) show(NewTitleButtons[kKeyConfigSlot], false);
    show(KeyconfigUIOb, false);
    isKeyconfig飛ばし = true;
}

// Places every title button to the right of a corner of the 12-gon. Awake calls it before Start
// has made the polygon, so it has to cope with an empty Shape_ob.
void newTitleController::set_buttons() {
    // The anchors are the 12-gon's line points. The polygon makes them in its own first frame,
    // which comes after the scene is first drawn and after this controller's first frame: until
    // then the anchors are the same regular vertices taken from the polygon's size, so no frame
    // shows a button off its slot.
    const TitlePolygon& shape = kTitlePolygons[0];
    GameObject* dodecagon = Shape_ob[0].get();
    auto* line = dodecagon ? dodecagon->GetComponent<LineRenderer>() : nullptr;
    // A line with fewer points than the 12-gon has corners does not count as drawn: the indexes
    // below would wrap round to wrong corners.
    const bool drawn = line && line->positionCount() >= shape.count;
    const int n = drawn ? line->positionCount() : shape.count;
    auto vertex = [&](int k) {
        // In C++ the remainder keeps the sign of k, so n is added before the second one: with n =
        // 12, -1 becomes 11 and 12 becomes 0.
        k = ((k % n) + n) % n;
        if (drawn) return dodecagon->transform().transformPoint(line->getPosition(k));
        // Vertex 0 at the top, numbered clockwise, as the polygon draws itself.
        const float th = (static_cast<float>(k) / static_cast<float>(n) - 0.25f) * -6.2831855f;
        const Vec3 local{shape.radius * std::cos(th), shape.radius * std::sin(th), 0};
        // A polygon that exists but has no line points yet still supplies its transform; the fixed
        // centre serves only when there is no polygon.
        return dodecagon ? dodecagon->transform().transformPoint(local) : kPolygonCentre + local;
    };
    for (int k = 0; k < n && k < static_cast<int>(NewTitleButtons.size()); ++k) {
        GameObject* button = NewTitleButtons[static_cast<size_t>(k)].get();
        if (!button) continue;
        Vec3 p;
        float dx = 2.8f;
        // Slots 6 to 9 sit half a side apart so that four buttons fit between corners 5 and 7; the
        // other slots use the corner of their own number.
        switch (k) {
            case 3:
                p = vertex(3);
                // Corner 3 is the rightmost one, and its button stands further out than the
                // others: from the computed corner at x = -2 it lands at x = 1.3.
                dx = 3.3f;
                break;
            case 6:
                // Computed corners 5 and 6 lie at about (3, -5.2) and (0, -6) from the centre.
                // Their midpoint (1.5, -5.6) is x = -6.5 in the scene, and the button goes to x =
                // -3.7.
                p = (vertex(5) + vertex(6)) * 0.5f;
                break;
            case 7:
                p = vertex(6);
                break;
            case 8:
                p = (vertex(6) + vertex(7)) * 0.5f;
                break;
            case 9:
                p = vertex(7);
                break;
            default:
                p = vertex(k);
                break;
        }
        button->transform().setPosition({p.x + dx, p.y, p.z});
    }
}

// ---- corner buttons -----------------------------------------------------------------------------

void newTitleController::広告リンクtext_activater(bool is_fade) {
    // No link to follow while the maker's page has no host: the button stays hidden.
    const bool linkable = !ServiceSettings::get().makerPageHost.empty();
    // The platform itself decides here, not the saved isMobile: a desktop set to mobile mode still
    // gets the link button.
    if (Platform::get().isMobilePlatform()) {
        show(広告ボタン, true);
        show(リンクボタン, false);
    } else {
        show(広告ボタン, false);
        show(リンクボタン, linkable);
    }
    show(Credit_ob, true);

    float d = 0;
    if (Camera* cam = Camera::main()) {
        const Vec2 s = World::get().input().screenSize();
        // Rounded to whole pixels, with w even so that w / 2 is whole as well: a 1921 x 1081
        // window gives w = 1920 and h = 540.
        const float w = std::floor(s.x / 2) * 2, h = std::floor(s.y / 2);
        const Vec3 centre = cam->screenToWorld({w / 2, h});
        const Vec3 edge = cam->screenToWorld({w, h});
        // Half the width of the view in world units. It serves below as the x of the right edge,
        // which is true only while the camera stands at x = 0; Start calls this method after
        // putting the camera there. With size 5 on a 16:9 window d is about 8.9, so the two
        // buttons go to x = 7.1 and the credit to 6.5.
        d = distance(edge, centre);
    }
    auto placeX = [](const Ref<GameObject>& o, float x) {
        if (GameObject* g = o.get()) {
            Vec3 p = g->transform().position();
            g->transform().setPosition({x, p.y, p.z});
        }
    };
    // Both buttons may share one place because at most one of them is shown.
    placeX(リンクボタン, d - 1.8f);
    placeX(広告ボタン, d - 1.8f);
    placeX(Credit_ob, d - 2.4f);

    if (!is_fade) return;
    // Image and caption are separate graphics, so each needs its own fade; the caption is looked
    // for on the first child only.
    auto fadeButton = [this](const Ref<GameObject>& o) {
        GameObject* g = o.get();
        if (!g) return;
        GoAlpha(g->GetComponent<Image>());
        if (Transform* c = firstChild(g)) GoAlpha(c->gameObject()->GetComponent<Text>());
    };
    fadeButton(リンクボタン);
    fadeButton(広告ボタン);
    if (GameObject* credit = Credit_ob.get())
        for (int i = 0; i < 2 && i < credit->transform().childCount(); ++i)
            GoAlpha(credit->transform().child(i)->gameObject()->GetComponent<Text>());
}

void newTitleController::GoAlpha(Image* t) {
    fadeIn(t);
}

void newTitleController::GoAlpha(Text* t) {
    fadeIn(t);
}

void newTitleController::open_Full_release_link() {
    const std::string& host = ServiceSettings::get().makerPageHost;
    if (host.empty()) {
        // Without this return an empty host would open the bare path.
        Debug::LogWarning("title: the maker's page has no host set; the link is not opened");
        return;
    }
    Platform::get().openURL(host + "/gyrelune/");
}

// Moves the old single resume point into the keyed SavedStage entry, replacing what that entry
// held. The old value has to be read before it is removed; once it is gone, a further call ends at
// the first check.
void newTitleController::load_save_from_previous_stage() {
    if (!SaveKeys::exists(SaveKeys::SavedStageLegacy)) return;
    SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", SaveKeys::load(SaveKeys::SavedStageLegacy));
    SaveKeys::remove(SaveKeys::SavedStageLegacy);
}
