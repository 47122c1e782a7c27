/*
 * Assembles the common parts of a scene out of scenekit widgets and engine objects. dressScene
 * lays down the camera, backdrop, polygons and canvas, and the canvas it returns is the parent
 * that heading and section hang their pieces on. Fixed captions pass through label, button or
 * toggle, which build the Japanese text and leave the English with a LanguageChange on the same
 * text object. The polygons stand in the world rather than on the canvas, and each turns by its
 * own Spin.
 */
#include "FrontLook.h"

#include <algorithm>
#include <cmath>

#include "LanguageChange.h"
#include "Palette.h"
#include "SaveKeys.h"
#include "SyncButtonPressedColorBehaviour.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/render/BackgroundQuad.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using namespace engine::ui;
using namespace scenekit;

namespace front {

namespace {

// Turns its object about z at a steady rate (degrees per second).
class Spin : public ComponentT<Spin> {
public:
    float degreesPerSecond = 4;
    void Update() override {
        // Adds this frame's share of the turn to the current rotation, so the starting angle set
        // by palettePolygon is kept and the speed doesn't depend on the frame rate.
        Quat r = transform()->localRotation();
        transform()->setLocalRotation(Quat::axisAngle({0, 0, 1}, degreesPerSecond * Time::deltaTime()) * r);
    }
};

}  // namespace

// Only a stored 1 means English; other values give Japanese. The result is a snapshot: texts built
// from it don't follow a later change of the setting.
Lang sceneLanguage() {
    return Lang{SaveKeys::load(SaveKeys::LangNum) == 1};
}

// A widget that carries a Text itself is its own label. Otherwise the loop returns at the first
// Text found, and null means no widget or no text, so callers test the result.
GameObject* labelOf(GameObject* widget) {
    if (!widget) return nullptr;
    if (widget->GetComponent<Text>()) return widget;
    for (Text* t : widget->GetComponentsInChildren<Text>(true)) return t->gameObject();
    return nullptr;
}

Text* label(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
            const std::string& ja, const std::string& en, float fontSize, Color c, TextAnchor align) {
    Text* t = scenekit::text(parent, name, anchor, pivot, pos, size, ja, fontSize, c, align);
    addLanguageChange(*t->gameObject(), en);
    return t;
}

GameObject* button(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                   const std::string& ja, const std::string& en, float fontSize) {
    // The scenekit:: prefix is needed: inside this namespace the plain name finds front::button
    // and hides the other one.
    GameObject* b = scenekit::button(parent, name, anchor, pivot, pos, size, ja, fontSize);
    // Captions that code writes (key names, the sort order) carry no language of their own.
    if (GameObject* l = labelOf(b); l && !(ja.empty() && en.empty())) addLanguageChange(*l, en);
    b->AddComponent<SyncButtonPressedColorBehaviour>();
    return b;
}

GameObject* toggle(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                   const std::string& ja, const std::string& en, float fontSize) {
    GameObject* t = scenekit::toggle(parent, name, anchor, pivot, pos, size, ja, fontSize);
    if (GameObject* l = labelOf(t)) addLanguageChange(*l, en);
    return t;
}

GameObject* palettePolygon(const Polygon& p, float alpha) {
    // Loaded on the first call and shared by later ones.
    static const std::vector<Color> colours = [] {
        std::vector<Color> c;
        Palette::LoadColorList(c);
        return c;
    }();
    GameObject* o = World::get().create("Polygon" + std::to_string(p.vertices));
    o->transform().setPosition(p.centre);
    o->transform().setLocalRotation(Quat::axisAngle({0, 0, 1}, p.angle));
    auto* line = o->AddComponent<LineRenderer>();
    for (int i = 0; i < p.vertices; ++i) {
        // Starts a quarter turn round, so vertex 0 points straight up before p.angle is applied:
        // radius 2 puts it at (0, 2).
        const float a = 1.5707964f + static_cast<float>(i) / static_cast<float>(p.vertices) * 6.2831855f;
        line->positions.push_back({p.radius * std::cos(a), p.radius * std::sin(a), 0});
    }
    // Joins the last vertex to the first, so the start point isn't repeated in the list.
    line->loop = true;
    line->setWidth(0.05f);
    Color c = Palette::colorOrBlack(colours, p.vertices);
    c.a = alpha;
    line->setColors(c, c);
    line->glow = 0.8f;
    line->sortingOrder = -10;
    // Fewer corners turn faster, and odd and even counts turn opposite ways: a triangle gets 3 * 6
    // / 3 = 6 degrees per second, a hexagon -3 * 6 / 6 = -3.
    o->AddComponent<Spin>()->degreesPerSecond =
        (p.vertices % 2 ? 3.0f : -3.0f) * 6.0f / static_cast<float>(p.vertices);
    return o;
}

void MarginPolygon::place() {
    Camera* cam = Camera::main();
    if (!cam) return;
    // With orthographicSize 5 and viewSize 8 the room is 3, so a home y of -2 becomes -5 and 2
    // becomes 5. The clamp at 0 keeps a smaller view from pulling the polygon inwards.
    const float room = std::max(0.0f, cam->viewSize() - cam->orthographicSize);
    // Measured from home_, not from the current position; as this runs every frame, the shift
    // would otherwise pile up.
    gameObject()->transform().setPosition({home_.x, home_.y + (home_.y < 0 ? -room : room), home_.z});
}

GameObject* dressScene(int backgroundStyle, Color lit, Color deep, const std::vector<Polygon>& polygons) {
    GameObject* cam = World::get().create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    Camera* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = deep;

    GameObject* bg = World::get().create("BackGround");
    bg->transform().setPosition({0, 0, 20});
    auto* quad = bg->AddComponent<BackgroundQuad>();
    quad->style = backgroundStyle;
    quad->size = {40, 22.5f};
    quad->material.setColor("_Color1", lit);
    quad->material.setColor("_Color2", deep);

    // The large ones stand behind the panels and the text: fainter.
    for (const Polygon& p : polygons) palettePolygon(p, p.radius > 3 ? 0.3f : 0.55f);

    // The panels span most of the reference width: on a 4:3 or portrait window the whole layout
    // shrinks to fit rather than losing its sides.
    GameObject* canvas = World::get().create("Canvas");
    Canvas* layout = canvas->AddComponent<Canvas>();
    layout->sortingOrder = 0;
    layout->fitReference = true;
    return canvas;
}

void heading(GameObject* canvas, const std::string& titleJa, const std::string& titleEn,
             const std::string& subtitleJa, const std::string& subtitleEn) {
    // Offsets run down from the top edge: the title fills 46 to 136, the rule sits at 144 and the
    // subtitle starts at 150. A taller title needs the other two moved.
    label(canvas, "Heading", {0.5f, 1}, {0.5f, 1}, {0, -46}, {1400, 90}, titleJa, titleEn, 60, kInk,
          TextAnchor::MiddleCenter)
        ->bold = true;
    image(canvas, "HeadingRule", {0.5f, 1}, {0.5f, 1}, {0, -144}, {760, 2},
          {kAccent.r, kAccent.g, kAccent.b, 0.6f});
    label(canvas, "Subheading", {0.5f, 1}, {0.5f, 1}, {0, -150}, {1400, 50}, subtitleJa, subtitleEn, 26,
          kInkDim, TextAnchor::MiddleCenter);
}

GameObject* section(GameObject* canvas, const std::string& name, Vec2 pos, Vec2 size,
                    const std::string& captionJa, const std::string& captionEn) {
    GameObject* p = panel(canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size, kPanel, kPanelBorder, 2);
    // The panel's image takes no pointer hits of its own.
    if (auto* img = p->GetComponent<Image>()) img->raycastTarget = false;
    if (!captionJa.empty())
        label(p, name + "Caption", {0, 1}, {0, 1}, {36, -18}, {size.x - 72, 54}, captionJa, captionEn, 32,
              kAccent, TextAnchor::MiddleLeft);
    // The panel is the parent for the section's contents. Its caption depends on captionJa alone,
    // and is inset 36 on both sides, so a panel 800 wide has 728 for it.
    return p;
}

}  // namespace front
