/*
 * Drives the real game from tests: it starts the engine in a throwaway save folder, steps the
 * world frame by frame, and plays through simulated keys, touches and a pointer. Every helper
 * edits the shared input_ state and the world sees the change when frame() passes it to step(), so
 * input has to be set before the frame that should notice it. UI helpers go from an object's path
 * to its screen quad to a pixel, press there, and report problems as an AssertionResult instead of
 * throwing. The constructor and destructor install and remove process-wide engine state, so
 * harnesses are meant to live one after another.
 */
#include "Harness.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "app/Content.h"
#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "online/PlayFabPlayerData.h"
#include "platform/backend/RankingBackend.h"

namespace harness {

namespace fs = std::filesystem;

Harness::Harness(uint64_t seed) {
    engine::World::reset();
    // The presence of the variable is what counts; its value is not read.
    engine::Debug::setQuiet(std::getenv("GYRELUNE_TEST_LOG") == nullptr);
    engine::Debug::startCapture();
    engine::Random::seed(seed);
    // What one game run leaves behind in the process: the logged-in player and the warnings
    // already given. Each harness is a new start of the game.
    mezlib::Services::PlayFabPlayerData::Clear();
    SaveKeys::forgetLoggedRanges();
    // Shared by all harnesses of the process and seeded apart from `seed`, so two harnesses with
    // the same game seed still get different folders.
    static std::mt19937_64 names{std::random_device{}()};
    dataDir_ = fs::temp_directory_path() / ("gyrelune-test-" + std::to_string(names()));
    fs::create_directories(dataDir_);
    engine::SaveStore::setDirectory(dataDir_.string());
    audio_.install();
    engine::ui::EventSystem::get().reset();
    engine::ui::installEventSystem();
    useBackend(std::make_unique<platform::RankingBackend>(platform::embeddedTransport(dataDir_.string())));
    registerGameContent();
}

// Order matters. The engine's backend pointer is cleared before backend_ is destroyed, and the
// audio output before the members go, so that neither is left pointing at a dead object.
Harness::~Harness() {
    engine::World::reset();
    engine::ui::EventSystem::get().reset();
    engine::GameBackend::install(nullptr);
    backend_.reset();
    engine::setAudioOutput(nullptr);
    engine::SaveStore::get().flush();  // before its folder goes
    // With an error_code a failed delete is ignored; the throwing overload would end the process
    // from inside a destructor.
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

// Takes ownership. The new backend is installed before the assignment, because the assignment
// destroys the previous one and the engine would hold a dangling pointer in between.
void Harness::useBackend(std::unique_ptr<engine::GameBackend> backend) {
    engine::GameBackend::install(backend.get());
    backend_ = std::move(backend);
}

// Runs one frame after loading, so elapsed_ has already moved by one default dt when this returns.
void Harness::open(const std::string& scene) {
    world().loadScene(scene);
    frame();
}

// A negative dt means the harness default. Input set by the caller is seen by this step, and
// queued releases are applied afterwards for the next one: a tap made before frame n is Began in
// frame n and Ended in frame n + 1.
void Harness::frame(float dt) {
    if (dt < 0) dt = dt_;
    world().step(dt, input_);
    elapsed_ += dt;
    // What went down this frame comes up in the next one.
    input_.nextFrame();
    for (auto k : releaseNext_) input_.release(k);
    releaseNext_.clear();
    for (auto& t : input_.touches)
        for (int id : endTouchNext_)
            if (t.fingerId == id) t.phase = engine::TouchPhase::Ended;
    endTouchNext_.clear();
}

void Harness::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

// Runs whole frames until the time is reached, so it may overshoot: 1 s at a dt of 0.3 takes four
// frames and ends near 1.2 s. The 1e-9 keeps a rounding error in the running sum from costing an
// extra frame. Time moves through frame() alone, so dt has to be positive or omitted.
void Harness::advance(double seconds, float dt) {
    if (dt < 0) dt = dt_;
    double end = elapsed_ + seconds - 1e-9;
    while (elapsed_ < end) frame(dt);
}

// The predicate is asked before each frame, so one that already holds costs no frame. The last
// call covers a change made by the final frame.
bool Harness::runUntil(const std::function<bool()>& done, double maxSeconds, float dt) {
    if (dt < 0) dt = dt_;
    double end = elapsed_ + maxSeconds;
    while (elapsed_ < end) {
        if (done()) return true;
        frame(dt);
    }
    return done();
}

void Harness::pressKey(engine::KeyCode k, double time) {
    input_.press(k, time);
    releaseNext_.push_back(k);
}

// Each tap gets a finger id of its own, so several taps in one frame are separate fingers and
// ending one leaves the others alone.
void Harness::tap(engine::Vec2 screen) {
    int id = nextFinger_++;
    input_.touches.push_back({id, screen, engine::TouchPhase::Began});
    endTouchNext_.push_back(id);
}

// Without a main camera the world x and y are used as pixels.
void Harness::tapWorld(engine::Vec3 worldPos) {
    engine::Camera* cam = engine::Camera::main();
    tap(cam ? cam->worldToScreen(worldPos) : engine::Vec2{worldPos.x, worldPos.y});
}

engine::GameObject* Harness::find(const std::string& name) const {
    return engine::World::get().findByName(name);
}

// Takes the first object of that name without looking at whether it is active, unlike findPath.
engine::GameObject* Harness::findAny(const std::string& name) const {
    for (auto* o : engine::World::get().allObjects())
        if (o->name == name) return o;
    return nullptr;
}

// ---- the UI, through the pointer ---------------------------------------------------------

using engine::GameObject;
using engine::Vec2;
using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;
namespace ui = engine::ui;

namespace {

// The corners of a UI object on screen (lower-left, upper-left, upper-right, lower-right).
bool quadOf(const GameObject& g, Vec2 screen, Vec2 q[4]) {
    auto* rt = g.GetComponent<ui::RectTransform>();
    return rt && ui::screenQuad(*rt, screen, q);
}

// A point at fractions (u across, v up) of a quad.
Vec2 at(const Vec2 q[4], float u, float v) {
    // Steps along the bottom edge by u and the left edge by v, so it also holds for a rotated
    // rectangle. With q[0] (100, 50), q[3] (300, 50) and q[1] (100, 90), the fractions 0.5, 0.5
    // give (200, 70).
    return q[0] + (q[3] - q[0]) * u + (q[1] - q[0]) * v;
}

}  // namespace

// For "A/B/C" any active object named A may start the path, at any depth, and B and C are then
// looked up below it. If the descent fails or ends on an inactive object, the search goes on with
// the next A, so duplicate names do not hide a match.
GameObject* Harness::findPath(const std::string& path) const {
    std::vector<std::string> parts;
    for (size_t b = 0;;) {
        size_t e = path.find('/', b);
        parts.push_back(path.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos) break;
        b = e + 1;
    }
    for (auto* o : engine::World::get().allObjects()) {
        if (o->name != parts[0] || !o->activeInHierarchy()) continue;
        engine::Transform* t = &o->transform();
        for (size_t i = 1; t && i < parts.size(); ++i) t = t->find(parts[i]);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

// The right and top borders are exclusive: on a screen 800 wide, x = 800 counts as off screen.
// `out` is already written when that check fails.
AssertionResult Harness::centreOf(const std::string& name, Vec2& out) const {
    GameObject* g = findPath(name);
    if (!g) return AssertionFailure() << "no active object \"" << name << "\"";
    Vec2 q[4];
    if (!quadOf(*g, input_.screenSize, q))
        return AssertionFailure() << "\"" << name << "\" is on no canvas that shows";
    out = at(q, 0.5f, 0.5f);
    if (out.x < 0 || out.y < 0 || out.x >= input_.screenSize.x || out.y >= input_.screenSize.y)
        return AssertionFailure() << "\"" << name << "\" lies off screen at (" << out.x << ", " << out.y
                                  << ")";
    return AssertionSuccess();
}

// The upright box around the four corners, larger than the element itself if that is rotated.
// Parts off screen are accepted here, unlike in centreOf.
AssertionResult Harness::rectOf(const std::string& name, Vec2& lo, Vec2& hi) const {
    GameObject* g = findPath(name);
    if (!g) return AssertionFailure() << "no active object \"" << name << "\"";
    Vec2 q[4];
    if (!quadOf(*g, input_.screenSize, q))
        return AssertionFailure() << "\"" << name << "\" is on no canvas that shows";
    lo = hi = q[0];
    for (const Vec2& c : q) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return AssertionSuccess();
}

// The left button as the backends report it: a mouse button and also the mouse's own touch.
void Harness::mouseButton(bool down) {
    // Changes input state only. The caller places mousePosition first, as the touch starts there,
    // and runs a frame afterwards.
    const Vec2 p = input_.mousePosition;
    if (down) {
        input_.press(engine::Key::Mouse0);
        input_.touches.push_back({ui::kMouseTouchFingerId, p, engine::TouchPhase::Began});
    } else {
        input_.release(engine::Key::Mouse0);
        for (auto& t : input_.touches)
            if (t.fingerId == ui::kMouseTouchFingerId) t.phase = engine::TouchPhase::Ended, t.position = p;
    }
}

// Also moves the mouse's touch if one is in the list, which turns the motion into a drag;
// otherwise just the pointer moves.
void Harness::pointerTo(Vec2 pixel) {
    input_.mousePosition = pixel;
    for (auto& t : input_.touches)
        if (t.fingerId == ui::kMouseTouchFingerId) t.position = pixel, t.phase = engine::TouchPhase::Moved;
    frame();
}

AssertionResult Harness::pointerOver(const std::string& name) {
    Vec2 p;
    if (auto r = centreOf(name, p); !r) return r;
    pointerTo(p);
    return AssertionSuccess();
}

// Leaves the button held until pointerUp, which lets go wherever the pointer is by then. A failed
// lookup returns before any input is touched.
AssertionResult Harness::pointerDown(const std::string& name) {
    Vec2 p;
    if (auto r = centreOf(name, p); !r) return r;
    input_.mousePosition = p;
    mouseButton(true);
    frame();
    return AssertionSuccess();
}

void Harness::pointerUp() {
    mouseButton(false);
    frame();
}

AssertionResult Harness::click(const std::string& name) {
    if (auto r = pointerDown(name); !r) return r;
    pointerUp();
    return AssertionSuccess();
}

// Replaces the field's content in a single frame: over "abc", typing "xy" sends three backspaces
// and then "xy". Backspaces are counted on decoded characters, since a UTF-8 character may take
// several bytes.
AssertionResult Harness::type(const std::string& field, const std::string& text, bool endEdit) {
    GameObject* g = findPath(field);
    auto* f = g ? g->GetComponent<ui::InputField>() : nullptr;
    if (!f) return AssertionFailure() << "\"" << field << "\" is no active input field";
    if (!f->isFocused())
        if (auto r = click(field); !r) return r;
    if (!f->isFocused()) return AssertionFailure() << "\"" << field << "\" took no focus from a click";
    // What the field holds goes first, one backspace a character, as a player clears it.
    input_.textInput += std::string(ui::decodeUtf8(f->text()).size(), '\b') + text;
    frame();
    // Return goes in a frame of its own after the text, both as a key and as a typed newline.
    if (endEdit) {
        input_.press(engine::Key::Return);
        input_.textInput += '\n';
        releaseNext_.push_back(engine::Key::Return);
        frame();
    }
    return AssertionSuccess();
}

AssertionResult Harness::setToggle(const std::string& name, bool on) {
    GameObject* g = findPath(name);
    auto* t = g ? g->GetComponent<ui::Toggle>() : nullptr;
    if (!t) return AssertionFailure() << "\"" << name << "\" is no active toggle";
    if (t->isOn() == on) return AssertionSuccess();
    if (auto r = click(name); !r) return r;
    if (t->isOn() != on) return AssertionFailure() << "a click on \"" << name << "\" did not switch it";
    return AssertionSuccess();
}

// The first option with exactly this text wins; a later duplicate can be reached by index only.
AssertionResult Harness::choose(const std::string& name, const std::string& option) {
    GameObject* g = findPath(name);
    auto* d = g ? g->GetComponent<ui::Dropdown>() : nullptr;
    if (!d) return AssertionFailure() << "\"" << name << "\" is no active dropdown";
    for (size_t i = 0; i < d->options.size(); ++i)
        if (d->options[i].text == option) return choose(name, static_cast<int>(i));
    return AssertionFailure() << "\"" << name << "\" has no option \"" << option << "\"";
}

AssertionResult Harness::choose(const std::string& name, int index) {
    GameObject* g = findPath(name);
    auto* d = g ? g->GetComponent<ui::Dropdown>() : nullptr;
    if (!d) return AssertionFailure() << "\"" << name << "\" is no active dropdown";
    if (index < 0 || index >= static_cast<int>(d->options.size()))
        return AssertionFailure() << "\"" << name << "\" has no option " << index;
    if (!d->isExpanded())
        if (auto r = click(name); !r) return r;
    if (!d->isExpanded()) return AssertionFailure() << "a click on \"" << name << "\" did not open its list";
    return clickEntry(g, index);
}

// Expects an expanded dropdown, as list() is used unchecked. The entries sit under the first child
// of the list's first child, and entry i is child i + 1 there because child 0 is not an entry.
// Index 0 therefore needs at least two children.
AssertionResult Harness::clickEntry(GameObject* dropdown, int index) {
    auto* d = dropdown->GetComponent<ui::Dropdown>();
    GameObject* list = d->list();
    engine::Transform* viewportT = list->transform().childCount() > 0 ? list->transform().child(0) : nullptr;
    engine::Transform* content = viewportT && viewportT->childCount() > 0 ? viewportT->child(0) : nullptr;
    if (!content || content->childCount() <= index + 1)
        return AssertionFailure() << "the opened list has no entry " << index;
    GameObject* entry = content->child(index + 1)->gameObject();
    Vec2 view[4], e[4];
    if (!quadOf(*viewportT->gameObject(), input_.screenSize, view))
        return AssertionFailure() << "the opened list is not on screen";
    // Scroll with the wheel over the list until the entry's centre is inside the viewport.
    for (int step = 0; step < 200; ++step) {
        // Measured anew on each pass, because the scrolling frame moves the entry.
        if (!quadOf(*entry, input_.screenSize, e))
            return AssertionFailure() << "entry " << index << " is not on screen";
        Vec2 c = at(e, 0.5f, 0.5f);
        float lo = std::min(view[0].y, view[1].y), hi = std::max(view[0].y, view[1].y);
        // The one-pixel margin keeps the click off the viewport's edge.
        if (c.y > lo + 1 && c.y < hi - 1) {
            input_.mousePosition = c;
            mouseButton(true);
            frame();
            pointerUp();
            if (d->value() != index)
                return AssertionFailure() << "a click on entry " << index << " did not choose it";
            return AssertionSuccess();
        }
        input_.mousePosition = at(view, 0.5f, 0.5f);
        // One notch a frame, towards the entry: with a viewport from y 100 to 300, a centre at 350
        // gets +1 and one at 40 gets -1.
        input_.scrollDelta = {0, c.y > hi ? 1.0f : -1.0f};
        frame();
    }
    return AssertionFailure() << "entry " << index << " never scrolled into view";
}

AssertionResult Harness::slide(const std::string& name, float value) {
    GameObject* g = findPath(name);
    auto* s = g ? g->GetComponent<ui::Slider>() : nullptr;
    if (!s) return AssertionFailure() << "\"" << name << "\" is no active slider";
    auto* handle = s->handleRect.get();
    auto* track = handle ? handle->parentRect() : nullptr;
    if (!track) return AssertionFailure() << "\"" << name << "\" has no handle on a track";
    Vec2 hq[4], tq[4];
    if (!quadOf(*handle->gameObject(), input_.screenSize, hq) ||
        !quadOf(*track->gameObject(), input_.screenSize, tq))
        return AssertionFailure() << "\"" << name << "\" is not on screen";
    float span = s->maxValue - s->minValue;
    // Out-of-range values go to the nearest end, and an empty range counts as 0. On a slider from
    // 0 to 10, 2.5 becomes 0.25, or 0.75 when the direction is reversed.
    float t = span != 0 ? std::clamp((value - s->minValue) / span, 0.0f, 1.0f) : 0.0f;
    using D = ui::Slider::Direction;
    if (s->direction == D::RightToLeft || s->direction == D::TopToBottom) t = 1 - t;
    bool vertical = s->direction == D::BottomToTop || s->direction == D::TopToBottom;
    Vec2 from = at(hq, 0.5f, 0.5f), to = vertical ? at(tq, 0.5f, t) : at(tq, t, 0.5f);
    // Grab the handle, move in a few steps as a hand would, let go.
    input_.mousePosition = from;
    mouseButton(true);
    frame();
    constexpr int kSteps = 6;
    // Each step is a frame. From x 100 to 400 the pointer visits 150, 200 and so on, and the last
    // factor is exactly 1, so the release happens on the target.
    for (int i = 1; i <= kSteps; ++i) pointerTo(from + (to - from) * (static_cast<float>(i) / kSteps));
    pointerUp();
    return AssertionSuccess();
}

// A miss is recorded as a non-fatal test failure and gives an empty string, so the test carries
// on. An input field is asked before its children, so that its content is returned and not the
// first label found inside it.
std::string Harness::text(const std::string& name) const {
    GameObject* g = findPath(name);
    if (!g) {
        ADD_FAILURE() << "no active object \"" << name << "\"";
        return {};
    }
    if (auto* t = g->GetComponent<ui::Text>()) return t->text;
    if (auto* f = g->GetComponent<ui::InputField>()) return f->text();
    if (auto* t = g->GetComponentInChildren<ui::Text>()) return t->text;
    ADD_FAILURE() << "\"" << name << "\" shows no text";
    return {};
}

}  // namespace harness
