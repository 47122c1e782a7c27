/*
 * Builds a demonstration scene of world shapes and screen widgets, then judges a drawn picture of
 * it by sampling pixels. build fills the current World and records in the Scene the positions,
 * colours and objects that matter; check projects those records to the screen and compares what it
 * finds there. So build comes first, then a rendered frame, then check with the same Scene while
 * the camera and widgets still exist. Some expected values are written out again in check, so a
 * change to a shape or colour in build may need one there too. Pixels arrive through a callback,
 * which keeps check independent of the renderer.
 */
#include "Showcase.h"

#include <cmath>
#include <cstdio>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/render/BackgroundQuad.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Controls.h"

namespace showcase {

using namespace engine;
namespace c = engine::ui::controls;

namespace {

// Points run clockwise from startDeg around the origin; with the default 90 the first is at the
// top, so a hexagon has them at 90, 30, -30 degrees and so on. The first point is not repeated at
// the end, so callers close the shape with loop.
std::vector<Vec3> polygon(int n, float r, float startDeg = 90) {
    std::vector<Vec3> pts;
    for (int i = 0; i < n; ++i) {
        float a = (startDeg - 360.0f * static_cast<float>(i) / static_cast<float>(n)) * kDeg2Rad;
        pts.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    return pts;
}

// Points are relative to the object's position: polygons are centred on the origin and placed by
// at, while the fading line passes world points and leaves at zero.
LineRenderer* line(const std::string& name, Vec3 at, std::vector<Vec3> pts, bool loop, float width, Color col) {
    GameObject* g = World::get().create(name);
    g->transform().setPosition(at);
    auto* lr = g->AddComponent<LineRenderer>();
    lr->positions = std::move(pts);
    lr->loop = loop;
    lr->setWidth(width);
    lr->setColors(col, col);
    return lr;
}

void sprite(const std::string& name, Vec3 at, float size, Color col) {
    GameObject* g = World::get().create(std::string("Sprite ") + name);
    g->transform().setPosition(at);
    auto* s = g->AddComponent<SpriteRenderer>();
    s->sprite = name;
    s->size = {size, size};
    s->color = col;
    s->sortingOrder = 2;
}

// Position of a point at fraction t of a polyline's length.
Vec3 along(const std::vector<Vec3>& pts, float t) {
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += distance(pts[i - 1], pts[i]);
    // The first pass measured the whole length, the second walks until it passes the wanted part.
    // With two segments of length 1 and t = 0.75, want is 1.5; the second segment starts at run =
    // 1, so the result is halfway along it.
    float want = total * t, run = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        float d = distance(pts[i - 1], pts[i]);
        // Two equal neighbouring points give d = 0, and the test avoids dividing by it.
        if (run + d >= want) return lerp(pts[i - 1], pts[i], d > 0 ? (want - run) / d : 0);
        run += d;
    }
    // Reached when rounding leaves the walked length just short of want, or when there is a single
    // point; pts must not be empty.
    return pts.back();
}

std::vector<Vec3> g_fadePoints;

}  // namespace

void build(Scene& s) {
    World& w = World::get();
    GameObject* camOb = w.create("Main Camera");
    camOb->setTag("MainCamera");
    camOb->transform().setPosition({0, 0, -10});
    auto* cam = camOb->AddComponent<Camera>();
    // Half the visible height, so the view is 10 units tall and about 17.78 wide at 16:9, the size
    // given to the world canvas below.
    cam->orthographicSize = 5;
    cam->backgroundColor = {0.01f, 0.012f, 0.03f, 1};

    GameObject* bg = w.create("Background");
    auto* bq = bg->AddComponent<BackgroundQuad>();
    bq->style = 2;
    bq->material.setColor("_Color1", {0.10f, 0.11f, 0.22f, 1});
    bq->material.setColor("_Color2", {0.015f, 0.02f, 0.05f, 1});

    s.hexagonCenter = {-6, 2.2f, 0};
    s.hexagonRadius = 1.5f;
    s.hexagonColor = {0.35f, 0.9f, 1.0f, 1};
    line("Hexagon", s.hexagonCenter, polygon(6, s.hexagonRadius), true, 0.06f, s.hexagonColor);
    // Sits on the top vertex, slightly nearer the camera, which looks from z = -10. check samples
    // the hexagon's right edge, well away from it.
    sprite("dot", s.hexagonCenter + Vec3{0, s.hexagonRadius, -0.1f}, 0.42f, {1, 1, 1, 1});

    Vec3 triCenter{-2.5f, 2.0f, 0};
    s.triangleColor = {1.0f, 0.45f, 0.85f, 1};
    auto tri = polygon(3, 1.3f);
    // The top vertex, at (-2.5, 3.3). check works back from it to the centre using the same radius
    // of 1.3.
    s.triangleVertex = triCenter + tri[0];
    line("Triangle", triCenter, tri, true, 0.14f, s.triangleColor);

    // An open zigzag whose colour runs yellow to red while its alpha falls to nothing.
    std::vector<Vec3> zig;
    for (int i = 0; i <= 8; ++i) zig.push_back({-7.8f + 0.82f * static_cast<float>(i), (i % 2 ? 0.35f : -0.35f) - 0.6f, 0});
    g_fadePoints = zig;
    // Both samples lie a little inside the ends, where the line surely has its full width: at 4 %
    // it is still opaque, at 98.5 % its alpha is only about 0.02.
    s.fadeStart = along(zig, 0.04f);
    s.fadeEnd = along(zig, 0.985f);
    auto* fade = line("Fading line", {0, 0, 0}, zig, false, 0.08f, Color::white());
    // Replaces the white passed above. Colour blends over the whole length, while alpha holds at 1
    // up to 30 % and then falls to 0 at the end.
    fade->colorGradient.setKeys({{{1, 0.9f, 0.3f, 1}, 0}, {{1, 0.3f, 0.2f, 1}, 1}}, {{1, 0}, {1, 0.3f}, {0, 1}});

    s.turnedCenter = {-5.5f, -3.0f, 0};
    s.turnedRadius = 1.2f;
    s.turnedColor = {0.5f, 1.0f, 0.55f, 1};
    auto* oct = line("Turned octagon", s.turnedCenter, polygon(8, s.turnedRadius, 0), true, 0.07f, s.turnedColor);
    // The start angle of 0 puts a vertex on the x axis, at 1.2 from the centre. Turning by 60
    // degrees about y scales x by cos 60 = 0.5, so it should appear at 0.6, which check looks for.
    oct->gameObject()->transform().setLocalEulerAngles({0, 60, 0});

    const char* names[] = {"ring", "square", "rounded", "circle", "triangle", "glow"};
    const Color cols[] = {{1, 0.8f, 0.3f, 1}, {0.4f, 0.7f, 1, 1}, {0.7f, 0.5f, 1, 1}, {1, 0.5f, 0.5f, 1}, {0.5f, 1, 0.8f, 1}, {1, 1, 1, 0.9f}};
    for (int i = 0; i < 6; ++i) sprite(names[i], {-3.3f + 0.62f * static_cast<float>(i), -2.4f, 0}, 0.5f, cols[i]);

    // A key label on a world canvas, as the play field has them.
    auto* wc = c::worldCanvas("World Canvas", {17.78f, 10});
    auto* key = c::text(&wc->gameObject()->transform(), "Key label", "PRESS Z", 5, {60, 10}, {-60, 3.5f});
    key->gameObject()->transform().setLocalScale({0.1f, 0.1f, 0.1f});
    key->gameObject()->transform().setLocalPosition({-6, 0.25f, 0});
    key->color = {0.8f, 0.95f, 1, 0.9f};

    // Above the hexagon's top (3.7) and the triangle's (3.3), so that only the background is seen
    // here.
    s.emptyWorldSpot = {-4.2f, 4.5f, 0};

    // The widgets, on a screen canvas.
    auto* canvas = c::screenCanvas("Canvas");
    Transform* root = &canvas->gameObject()->transform();
    // Covers 20 to 920 units right of the screen centre (470 ± 450), leaving the left half free
    // for the world shapes that check samples.
    auto* panel = c::panel(root, "Panel", {900, 1000}, {470, 0});
    Transform* p = &panel->gameObject()->transform();
    c::text(p, "Title", "ポリリズム・ショーケース", 54, {820, 70}, {0, 430});
    s.recordText = c::text(p, "Record", "Accuracy: 98.76 percent　<size=30><color=#FF94FA>NEW RECORD</color></size>", 38, {820, 56},
                           {0, 350}, ui::TextAnchor::MiddleLeft)
                       ->gameObject();
    s.japaneseText = c::text(p, "Japanese", "今回の成功率　66.66パーセント　<size=28><color=#FF94FA>記録更新!!</color></size>", 36,
                             {820, 56}, {0, 288}, ui::TextAnchor::MiddleLeft)
                         ->gameObject();
    auto* wrap = c::text(p, "Wrapping", "長い説明文は枠の幅で折り返されます。Long descriptions wrap at the width of their box.", 28,
                         {820, 90}, {0, 200}, ui::TextAnchor::UpperLeft, c::style().dimText);
    wrap->wrap = true;
    c::image(p, "Gauge track", {820, 26}, {0, 120}, {1, 1, 1, 0.12f});
    auto* gauge = c::image(p, "Gauge", {820, 26}, {0, 120}, {1, 0.35f, 0.4f, 1});
    gauge->type = ui::ImageType::Filled;
    gauge->fillMethod = ui::FillMethod::Horizontal;
    // Must stay between the two places check samples, 0.3 (filled) and 0.85 (empty).
    gauge->fillAmount = 0.65f;
    s.gauge = gauge->gameObject();

    auto* button = c::button(p, "Start Button", "スタート Start", {380, 84}, {-210, 20});
    // Holds a reference to the Scene, so the Scene must outlive the button or at least its last
    // click.
    button->onClick = [&s] { ++s.clicks; };
    s.button = button->gameObject();
    c::toggle(p, "Drum Toggle", "ドラム Drums", {380, 60}, {210, 20}, true);
    c::slider(p, "Offset Slider", {820, 48}, {0, -70}, 0, 10, 7, true);
    auto* dd = c::dropdown(p, "Beat Dropdown", {"なし", "2拍子", "3拍子", "4拍子", "5拍子"}, {380, 70}, {-210, -170});
    dd->setValueWithoutNotify(2);
    auto* field = c::inputField(p, "Name Field", "名前 / Name", {380, 70}, {210, -170});
    field->setTextWithoutNotify("Player 1");
    // Eight rows of 48 make 384 units of content in a view 250 high, so the list has something to
    // scroll.
    auto* scroll = c::scrollView(p, "Ranking", {500, 250}, {-160, -365}, 8 * 48);
    for (int i = 0; i < 8; ++i) {
        char row[64];
        std::snprintf(row, sizeof row, "%d位  Player %c  %d", i + 1, 'A' + i, 120 - i * 9);
        auto* t = c::text(&scroll->content->gameObject()->transform(), "Row", row, 28, {460, 48}, {0, 0}, ui::TextAnchor::MiddleLeft);
        auto* rt = t->gameObject()->GetComponent<ui::RectTransform>();
        // Anchored to the top centre of the content, so offsets count down from its top edge: row
        // 0 is centred at -24 and row 7 at -360, ending exactly at -384.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->setAnchoredPosition({0, -24 - 48.0f * static_cast<float>(i)});
    }
    auto* radial = c::image(p, "Radial", {170, 170}, {300, -365}, c::style().accent, "ring");
    radial->type = ui::ImageType::Filled;
    radial->fillMethod = ui::FillMethod::Radial360;
    radial->fillOrigin = 2;
    radial->fillAmount = 0.7f;
}

namespace {

// Straight-line distance in RGB, from 0 to about 1.73 for black against white; alpha is ignored.
float dist(Color a, Color b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

std::string fmt(Color c) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return b;
}

}  // namespace

// An empty result means the picture passed. Failures are collected rather than stopping at the
// first, so one run shows everything that is off; only a lacking camera ends it early, as nothing
// can be projected without one.
std::vector<std::string> check(const Scene& s, Vec2 screen, const std::function<Color(int, int)>& pixel) {
    std::vector<std::string> fails;
    ui::ScreenProjection proj;
    if (!ui::ScreenProjection::camera(screen, proj)) return {"no camera"};
    // Projected points have y up, the image has y down: at a height of 1080, y = 740 is read from
    // row 340.
    auto at = [&](Vec2 p) { return pixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(screen.y - p.y))); };
    // The brightest pixel within a small square (lines are thin; sampling exactly on them is fragile).
    auto brightest = [&](Vec2 p, int r = 2) {
        // Starts from black and compares the sum of the channels, so it finds a line only where
        // the line is brighter than what surrounds it. The default r = 2 looks at 25 pixels.
        Color best{0, 0, 0, 1};
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                Color c = at({p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)});
                if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
            }
        return best;
    };
    auto expectNear = [&](const std::string& what, Color got, Color want, float tol) {
        if (dist(got, want) > tol) fails.push_back(what + ": got " + fmt(got) + ", want about " + fmt(want));
    };

    // Hexagon: the middle of the edge from vertex 1 to vertex 2.
    {
        // Vertices 1 and 2 lie at 30 and -30 degrees, so their midpoint is level with the centre
        // and 1.5 * 0.866 = 1.3 to its right.
        float a1 = (90 - 60) * kDeg2Rad, a2 = (90 - 120) * kDeg2Rad;
        Vec3 mid = s.hexagonCenter + Vec3{std::cos(a1) + std::cos(a2), std::sin(a1) + std::sin(a2), 0} * (s.hexagonRadius * 0.5f);
        expectNear("hexagon line", brightest(proj.project(mid)), s.hexagonColor, 0.2f);
    }
    // Thick triangle: a third of the way along its first edge.
    {
        Vec3 center = s.triangleVertex - Vec3{0, 1.3f, 0};
        Vec3 v1 = center + Vec3{1.3f * std::cos(-30 * kDeg2Rad), 1.3f * std::sin(-30 * kDeg2Rad), 0};
        // At 0.14 units the line is about 15 pixels thick on a 1080-pixel-high screen, enough to
        // sample a single pixel on it.
        expectNear("thick triangle line", at(proj.project(lerp(s.triangleVertex, v1, 0.33f))), s.triangleColor, 0.2f);
    }
    // The fading line: opaque yellow at its start, gone at its end.
    {
        Color start = brightest(proj.project(s.fadeStart));
        // Green runs from 0.9 to 0.3, so at 4 % of the length it is 0.9 - 0.024, about 0.88.
        expectNear("fading line start", start, {1, 0.88f, 0.3f, 1}, 0.25f);
        Color end = brightest(proj.project(s.fadeEnd));
        // The line's red stays 1 throughout and the background's is at most 0.10, so red shows how
        // much of the line is left.
        if (end.r > 0.3f) fails.push_back("fading line end should have faded, got " + fmt(end));
    }
    // The octagon turned 60 degrees about y: its right vertex moves in to half the radius.
    {
        Vec2 c0 = proj.project(s.turnedCenter);
        float px = s.turnedRadius * proj.scale().x;
        expectNear("turned octagon vertex", brightest({c0.x + px * 0.5f, c0.y}), s.turnedColor, 0.25f);
        // An octagon that had not been turned would still show its vertex near here, so finding
        // its colour is a failure.
        Color outside = brightest({c0.x + px * 0.95f, c0.y});
        if (dist(outside, s.turnedColor) < 0.4f) fails.push_back("turned octagon not narrowed: " + fmt(outside) + " at full radius");
    }
    // The background: dark blue, neither black nor bright.
    {
        Color bgc = at(proj.project(s.emptyWorldSpot));
        if (!(bgc.b > bgc.r && bgc.b > 0.03f && bgc.b < 0.35f)) fails.push_back("background " + fmt(bgc));
    }
    // The gauge: filled at 30 % of its width, empty at 85 %.
    {
        Vec2 q[4];
        auto* rt = s.gauge->GetComponent<ui::RectTransform>();
        if (!ui::screenQuad(*rt, screen, q)) {
            fails.push_back("gauge not on screen");
        } else {
            // Corners 0 and 1 are the left edge, 3 and 2 the right; u goes from the middle of the
            // left edge to the middle of the right one.
            auto onGauge = [&](float u) { return (q[0] + q[1]) * 0.5f + ((q[3] + q[2]) * 0.5f - (q[0] + q[1]) * 0.5f) * u; };
            expectNear("gauge fill", at(onGauge(0.3f)), {1, 0.35f, 0.4f, 1}, 0.15f);
            if (dist(at(onGauge(0.85f)), {1, 0.35f, 0.4f, 1}) < 0.3f) fails.push_back("gauge filled beyond 65 %");
        }
    }
    // The button body (left of its label).
    {
        Vec2 q[4];
        if (ui::screenQuad(*s.button->GetComponent<ui::RectTransform>(), screen, q)) {
            // Halfway up and 4 % in from the left, about 15 of the button's 380 units, which keeps
            // clear of the centred label.
            Vec2 p = q[0] + (q[3] - q[0]) * 0.04f + (q[1] - q[0]) * 0.5f;
            Color body = at(p);
            if (!(body.b > 0.12f && body.b < 0.45f && body.r < 0.35f)) fails.push_back("button body " + fmt(body));
        }
    }
    // Texts: the pink tag is drawn in pink, the rest in light ink.
    auto countIn = [&](const GameObject* g, const std::function<bool(Color)>& pred) {
        Vec2 q[4];
        // -1 is below both minimum counts, so a text that is off the screen is reported as a
        // failure too.
        if (!ui::screenQuad(*g->GetComponent<ui::RectTransform>(), screen, q)) return -1;
        int n = 0;
        // Takes the box as upright: rows run from corner 0 up to corner 1, columns from corner 0
        // across to corner 3.
        for (int y = static_cast<int>(q[0].y); y < static_cast<int>(q[1].y); ++y)
            for (int x = static_cast<int>(q[0].x); x < static_cast<int>(q[3].x); ++x)
                if (pred(at({static_cast<float>(x), static_cast<float>(y)}))) ++n;
        return n;
    };
    // The tag's green is 148/255 = 0.58. The window ends at 0.75 and ink starts above 0.8, so no
    // pixel counts as both.
    auto pink = [](Color c) { return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b > 0.8f; };
    auto ink = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    for (auto* g : {s.recordText, s.japaneseText}) {
        int p = countIn(g, pink), k = countIn(g, ink);
        if (p < 40) fails.push_back(g->name + ": pink tag pixels " + std::to_string(p));
        if (k < 150) fails.push_back(g->name + ": text pixels " + std::to_string(k));
    }
    return fails;
}

}  // namespace showcase
