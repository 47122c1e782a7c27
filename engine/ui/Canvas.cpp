/*
 * Lays canvases out on the screen, flattens their object trees into sorted layers of projected
 * elements, and converts between pixels and the local space of single elements. A projection is a
 * rectangle of world space stretched over the screen: the camera's view for world canvases, the
 * pixel grid itself for overlay ones. updateLayout writes the transforms that collectCanvasLayers,
 * screenQuad and screenToLocal later read, so it has to run first after a change of screen size.
 * Root canvases drive both layout and collection, while nested canvases take their projection from
 * their root.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/World.h"

namespace engine::ui {

void Canvas::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

// Any ancestor canvas counts, even a disabled one. An enabled canvas below a disabled one is
// therefore no root, and is neither laid out nor collected.
bool Canvas::isRootCanvas() const {
    for (Transform* p = gameObject()->transform().parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Runs on to the top of the hierarchy, overwriting the result, so the outermost canvas wins
    // and not the nearest.
    for (Transform* p = gameObject()->transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

Canvas* canvasOf(const GameObject& obj) {
    // Starts at the object itself, so an object that carries a canvas gets its own.
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

// ---- projection -------------------------------------------------------------------------------

Vec2 ScreenProjection::project(Vec3 w) const {
    // The view's low corner lands on pixel (0, 0) and z is dropped. With view {-8, -4.5, 16, 9} on
    // 1600 x 900, the world origin gives 8 / 16 * 1600 = 800 and 4.5 / 9 * 900 = 450.
    return {(w.x - view.x) / view.w * screen.x, (w.y - view.y) / view.h * screen.y};
}

Vec3 ScreenProjection::unproject(Vec2 p) const {
    return {view.x + p.x / screen.x * view.w, view.y + p.y / screen.y * view.h, 0};
}

ScreenProjection ScreenProjection::overlay(Vec2 screen) {
    ScreenProjection p;
    p.screen = screen;
    // View and screen are equal, so project returns x and y unchanged: one world unit is one pixel
    // for overlay canvases.
    p.view = {0, 0, screen.x, screen.y};
    return p;
}

bool ScreenProjection::camera(Vec2 screen, ScreenProjection& out) {
    Camera* cam = Camera::main();
    // The size check also guards the aspect division below. On failure `out` is left untouched.
    if (!cam || screen.x <= 0 || screen.y <= 0) return false;
    Vec3 c = cam->gameObject()->transform().position();
    // The fitted size is half the view height, hence the doubling: 5 on a 1600 x 900 screen gives
    // a view 10 high and about 17.8 wide.
    float h = Camera::fittedSize(cam->orthographicSize, screen.x / screen.y, Camera::targetAspect()) * 2;
    float w = h * screen.x / screen.y;
    out.screen = screen;
    out.view = {c.x - w / 2, c.y - h / 2, w, h};
    return true;
}

// ---- layout -----------------------------------------------------------------------------------

namespace {

// Hidden objects are laid out too: a panel shown later, and code that reads where its parts
// stand while it is hidden (a button morphing into it), find it in its place.
void layoutTree(Transform& t) {
    for (Transform* c : t.children()) {
        // Applied before descending, so children are laid out against an up-to-date parent.
        // Objects without a rect are passed over, but their children are still visited.
        if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) rt->applyLayout();
        layoutTree(*c);
    }
}

std::vector<Canvas*> rootCanvases() {
    std::vector<Canvas*> out;
    // Yields active objects in creation order, which the stable sorts below keep for canvases that
    // tie.
    for (Canvas* c : World::get().findObjectsOfType<Canvas>())
        if (c->enabled && c->isRootCanvas()) out.push_back(c);
    return out;
}

}  // namespace

float canvasScale(const Canvas& c, Vec2 screen) {
    if (c.renderMode != RenderMode::ScreenSpaceOverlay) return 1;
    const Vec2 ref = c.referenceResolution;
    // Keeps the scale positive and finite for an empty screen or reference, as canvasSize divides
    // by it.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio lets the whole reference area fit on the screen.
    if (c.fitReference) return std::min(screen.x / ref.x, screen.y / ref.y);
    const float m = std::clamp(c.matchWidthOrHeight, 0.0f, 1.0f);
    // Blends the ratios as logarithms, so doubling one side and halving the other cancel out:
    // ratios 2 and 0.5 with m = 0.5 give 1, where a plain average would give 1.25. m = 0 follows
    // the width, m = 1 the height.
    return std::exp(std::log(screen.x / ref.x) * (1 - m) + std::log(screen.y / ref.y) * m);
}

Vec2 canvasSize(const Canvas& c, Vec2 screen) {
    const float s = canvasScale(c, screen);
    return {screen.x / s, screen.y / s};
}

void updateLayout(Vec2 screen) {
    for (Canvas* c : rootCanvases()) {
        GameObject* g = c->gameObject();
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt) rt = g->AddComponent<RectTransform>();
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) {
            const float s = canvasScale(*c, screen);
            c->scale_ = s;
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
            // Size in canvas units; the local scale set below brings it back to pixels. On 1920 x
            // 1080 with s = 1.5 the canvas is 1280 x 720 units.
            rt->sizeDelta = {screen.x / s, screen.y / s};
            Transform& t = g->transform();
            t.setPosition({screen.x / 2, screen.y / 2, 0});
            t.setRotation(Quat::identity());
            t.setLocalScale({s, s, 1});
            rt->applyLayout();
        } else {
            // A world canvas keeps the transform it was given; only its descendants are laid out.
            c->scale_ = 1;
        }
        layoutTree(g->transform());
    }
}

// ---- layers -----------------------------------------------------------------------------------

bool pointInQuad(const Vec2 q[4], Vec2 p) {
    // Inside a convex quad when p is on the same side of all four edges.
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // Points within the tolerance of an edge count for neither side, so the border belongs to
        // the quad. Either winding works, because only mixed signs reject a point.
        if (cross > 1e-6f)
            ++pos;
        else if (cross < -1e-6f)
            ++neg;
    }
    return pos == 0 || neg == 0;
}

namespace {

Rect quadBounds(const Vec2 q[4]) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, q[i].x);
        x1 = std::max(x1, q[i].x);
        y0 = std::min(y0, q[i].y);
        y1 = std::max(y1, q[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't overlap give a zero size instead of a negative one, so nested masks
    // with nothing in common leave an empty clip.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void projectedCorners(const RectTransform& rt, const ScreenProjection& proj, Vec2 out[4]) {
    Vec3 w[4];
    rt.worldCorners(w);
    for (int i = 0; i < 4; ++i) out[i] = proj.project(w[i]);
}

// Walks a tree depth first, parents before children, and appends each graphic to the layer it
// belongs to. Layers are passed by index because push_back may move the vector's contents.
struct Walker {
    bool hitsOnly;
    std::vector<CanvasLayer>& layers;

    void walk(Transform& t, size_t layer, bool clipped, Rect clip) {
        GameObject* g = t.gameObject();
        // activeSelf is enough: the walk starts at a root that is active in the hierarchy and
        // never descends through an inactive object.
        if (!g->activeSelf()) return;
        // Only a nested canvas that overrides sorting opens a layer of its own; other nested
        // canvases add to the current one. The clip is carried over, so a mask above still cuts
        // the new layer.
        if (auto* c = g->GetComponent<Canvas>();
            c && c->enabled && c->overrideSorting && layers[layer].canvas != c && !c->isRootCanvas()) {
            CanvasLayer nl;
            nl.canvas = c;
            nl.root = layers[layer].root;
            nl.overlay = layers[layer].overlay;
            nl.sortingOrder = c->sortingOrder;
            nl.projection = layers[layer].projection;
            layers.push_back(std::move(nl));
            layer = layers.size() - 1;
        }
        // This reference is valid only until the children are walked, since a nested canvas there
        // can make the vector reallocate.
        const ScreenProjection& proj = layers[layer].projection;
        auto* rt = g->GetComponent<RectTransform>();
        if (auto* mask = g->GetComponent<RectMask>(); mask && (rt || mask->cameraFrame)) {
            Rect r;
            if (mask->cameraFrame) {
                const float target = Camera::targetAspect();
                // A full-width band of the target aspect, centred vertically. For target 1.5 on
                // 900 x 1000 it is min(1000, 600) = 600 high and starts at y = 200; a screen wider
                // than the target keeps its full height.
                const float band =
                    target > 0 ? std::min(proj.screen.y, proj.screen.x / target) : proj.screen.y;
                r = {0, (proj.screen.y - band) / 2, proj.screen.x, band};
            } else {
                Vec2 q[4];
                projectedCorners(*rt, proj, q);
                // The clip is an axis-aligned box, so a rotated mask clips to its bounds and not
                // to its tilted outline.
                r = quadBounds(q);
            }
            // Set before the graphics are gathered, so a mask also clips its own object. The clip
            // is passed by value and doesn't leak to siblings.
            clip = clipped ? intersect(clip, r) : r;
            clipped = true;
        }
        for (auto* gr : g->GetComponents<Graphic>()) {
            if (!gr->enabled) continue;
            if (hitsOnly && !gr->raycastTarget) continue;
            CanvasElement e;
            e.graphic = gr;
            e.clipped = clipped;
            e.clip = clip;
            if (rt) {
                projectedCorners(*rt, proj, e.quad);
            } else {
                Vec2 p = proj.project(g->transform().position());
                for (auto& v : e.quad) v = p;
            }
            layers[layer].elements.push_back(e);
        }
        for (Transform* ch : t.children()) walk(*ch, layer, clipped, clip);
    }
};

}  // namespace

std::vector<CanvasLayer> collectCanvasLayers(Vec2 screen, bool hitsOnly) {
    std::vector<CanvasLayer> layers;
    ScreenProjection cam;
    bool haveCamera = ScreenProjection::camera(screen, cam);
    struct RootInfo {
        Canvas* c;
        float z;
        size_t discovered;
    };
    std::vector<RootInfo> roots;
    for (Canvas* c : rootCanvases()) {
        if (!c->gameObject()->activeInHierarchy()) continue;
        // Without a camera there is no projection for world canvases, and `cam` was never filled
        // in.
        if (c->renderMode == RenderMode::WorldSpace && !haveCamera) continue;
        roots.push_back({c, c->gameObject()->transform().position().z, roots.size()});
    }
    // World canvases: by sorting order, then the farther (larger z) first.
    std::stable_sort(roots.begin(), roots.end(), [](const RootInfo& a, const RootInfo& b) {
        bool ao = a.c->renderMode == RenderMode::ScreenSpaceOverlay,
             bo = b.c->renderMode == RenderMode::ScreenSpaceOverlay;
        // World canvases come first, so every overlay layer ends up after them.
        if (ao != bo) return !ao;
        if (ao) return false;  // screen canvases are sorted as layers below
        if (a.c->sortingOrder != b.c->sortingOrder) return a.c->sortingOrder < b.c->sortingOrder;
        return a.z > b.z;
    });
    size_t firstOverlay = SIZE_MAX;
    for (auto& r : roots) {
        bool overlay = r.c->renderMode == RenderMode::ScreenSpaceOverlay;
        if (overlay && firstOverlay == SIZE_MAX) firstOverlay = layers.size();
        size_t begin = layers.size();
        CanvasLayer l;
        l.canvas = r.c;
        l.root = r.c;
        l.overlay = overlay;
        l.sortingOrder = r.c->sortingOrder;
        l.projection = overlay ? ScreenProjection::overlay(screen) : cam;
        layers.push_back(std::move(l));
        Walker w{hitsOnly, layers};
        w.walk(r.c->gameObject()->transform(), begin, false, {});
        // The range starts at the root's own layer, so a nested layer with a lower order goes
        // before its root, yet none can leave the block and mix with another world canvas.
        if (!overlay)  // a world canvas's own layers stay together, ordered among themselves
            std::stable_sort(
                layers.begin() + static_cast<long>(begin), layers.end(),
                [](const CanvasLayer& a, const CanvasLayer& b) { return a.sortingOrder < b.sortingOrder; });
    }
    // Overlay layers are sorted together across canvases: a nested layer of order 5 in one canvas
    // comes after another canvas's root of order 3. Ties keep the order of the walk.
    if (firstOverlay != SIZE_MAX)
        std::stable_sort(
            layers.begin() + static_cast<long>(firstOverlay), layers.end(),
            [](const CanvasLayer& a, const CanvasLayer& b) { return a.sortingOrder < b.sortingOrder; });
    return layers;
}

// ---- single elements --------------------------------------------------------------------------

namespace {
bool projectionFor(const GameObject& obj, Vec2 screen, ScreenProjection& out) {
    Canvas* c = canvasOf(obj);
    if (!c) return false;
    Canvas* root = c->rootCanvas();
    // The root's render mode decides; the mode set on a nested canvas is not consulted.
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) {
        out = ScreenProjection::overlay(screen);
        return true;
    }
    return ScreenProjection::camera(screen, out);
}
}  // namespace

bool screenQuad(const RectTransform& rt, Vec2 screen, Vec2 out[4]) {
    ScreenProjection p;
    if (!projectionFor(*rt.gameObject(), screen, p)) return false;
    projectedCorners(rt, p, out);
    return true;
}

bool screenToLocal(const RectTransform& rt, Vec2 pixel, Vec2 screen, Vec2& local) {
    ScreenProjection p;
    if (!projectionFor(*rt.gameObject(), screen, p)) return false;
    Vec3 w = p.unproject(pixel);
    // Intersect the view ray (along z) with the element's plane.
    Mat4 m = rt.gameObject()->transform().localToWorld();
    Vec3 o = m.transformPoint({0, 0, 0});
    Vec3 n = m.transformVector({0, 0, 1});
    float z = o.z;
    // Solves the plane equation n · (p - o) = 0 for z at the pixel's x and y. With o at the
    // origin, n = (1, 0, 1) and w.x = 2, z is -2. The length of n cancels out. A plane seen
    // edge-on has no single solution, so the origin's depth is used.
    if (std::fabs(n.z) > 1e-5f) z = o.z - (n.x * (w.x - o.x) + n.y * (w.y - o.y)) / n.z;
    Vec3 l = rt.gameObject()->transform().inverseTransformPoint({w.x, w.y, z});
    // Relative to the transform's origin, and not limited to the rect: a pixel outside the element
    // still gives a point and returns true.
    local = {l.x, l.y};
    return true;
}

bool screenCenter(const GameObject& obj, Vec2 screen, Vec2& out) {
    auto* rt = obj.GetComponent<RectTransform>();
    if (!rt) return false;
    Vec2 q[4];
    if (!screenQuad(*rt, screen, q)) return false;
    // The mean of the corners is the visual middle, which can differ from the object's position.
    out = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
    return true;
}

}  // namespace engine::ui
