/*
 * Keeps the single world of game objects and drives its frames. Live objects sit in a slot vector
 * in creation order, while templates are kept apart, so frames, tag lookups and scene loads pass
 * them by. New objects, copies and scene contents are first put in place and then woken, and their
 * first Start and Update come from step(). Destruction empties an object's slot but keeps its
 * memory in a graveyard until a safe point, so indices and raw pointers in running loops hold.
 * Scene changes and ordinary destroy requests are only noted when asked for, and are carried out
 * at the edges of a frame.
 */
#include "World.h"

#include <algorithm>
#include <unordered_map>

#include "Audio.h"
#include "Log.h"
#include "MainThread.h"

namespace engine {

namespace detail {
// While this is set, the references copied by a component's clone() are collected in the vector it
// points to; cloneTree() sets it around each clone and clears it straight after.
extern thread_local std::vector<RefBase*>* g_copiedRefs;
}

static World* g_world = nullptr;

// The world is made on first use and reset() empties it in place, so a reference obtained earlier
// stays valid across a reset.
World& World::get() {
    if (!g_world) g_world = new World();
    return *g_world;
}

World::World() = default;

// Scenes, their extensions and the template builders go as well, so they must be registered again
// before anything can be loaded.
void World::reset() {
    World& w = get();
    w.clearAll();
    w.scenes_.clear();
    w.sceneExtensions_.clear();
    w.templateBuilders_.clear();
    w.activeScene_.clear();
    w.pendingScene_.clear();
    w.timeScale_ = 1;
    w.deltaTime_ = w.unscaledDeltaTime_ = 0;
    w.time_ = w.unscaledTime_ = 0;
    w.frameCount_ = 0;
    w.input_ = Input();
    resetSoundLead();
    MainThread::clear();
}

// Tweens go first, so none is left to act on the objects destroyed next. Only roots are destroyed
// here, since destroyNow() takes their children along. Template builders stay, so loadTemplate()
// can build a template again.
void World::clearAll() {
    tweens_.clear();
    for (auto& o : objects_)
        if (o && !o->destroyed_ && !o->transform_.parent_) destroyNow(o.get());
    objects_.clear();
    tagIndex_.clear();
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    templates_.clear();
    templateObjects_.clear();
    deadSlots_ = 0;
}

// ---- objects ----------------------------------------------------------------------------------

GameObject* World::adopt(std::unique_ptr<GameObject> obj, Transform* parent) {
    GameObject* raw = obj.get();
    // Whatever is made while a template is being built, or placed under a template, belongs to
    // that template.
    bool isTemplate = buildingTemplate_ > 0 || (parent && parent->owner_->isTemplate_);
    raw->creationIndex_ = nextCreationIndex_++;
    if (isTemplate) {
        raw->isTemplate_ = true;
        templateObjects_.push_back(std::move(obj));
    } else {
        // destroyNow() finds the owning pointer through this slot, so it must match the object's
        // index in objects_.
        raw->slot_ = objects_.size();
        objects_.push_back(std::move(obj));
        // The tag list is sorted by creation index, which therefore has to be set before this
        // call.
        addToTagIndex(raw);
    }
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    }
    return raw;
}

GameObject* World::create(const std::string& name, Transform* parent) {
    GameObject* obj = adopt(std::make_unique<GameObject>(name), parent);
    // An object made during a scene build sleeps until the whole scene stands; one made under an
    // inactive parent stays asleep until its tree is woken.
    if (!obj->isTemplate_ && !buildingScene_ && obj->activeInHierarchy()) wake(obj);
    return obj;
}

// Copies the object and its live components, then its children depth first. `map` pairs each
// original with its copy and `refs` gathers the copied references; both are shared by the whole
// recursion, so instantiate() can redirect references between any two parts of the tree.
GameObject* World::cloneTree(const GameObject& src, Transform* parent,
                             std::vector<std::pair<const Object*, Object*>>& map,
                             std::vector<detail::RefBase*>& refs) {
    auto made = std::make_unique<GameObject>(src.name);
    made->tag_ = src.tag_;
    made->activeSelf_ = src.activeSelf_;
    made->transform_.localPosition_ = src.transform_.localPosition_;
    made->transform_.localRotation_ = src.transform_.localRotation_;
    made->transform_.localScale_ = src.transform_.localScale_;
    GameObject* obj = made.get();
    map.emplace_back(&src, obj);
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        detail::g_copiedRefs = &refs;
        auto copy = c->clone();
        detail::g_copiedRefs = nullptr;
        copy->gameObject_ = obj;
        // The clone carries over the original's life flags; without clearing them a copy of a
        // woken component would never get its own Awake and Start.
        copy->awoken_ = copy->started_ = copy->destroyed_ = false;
        map.emplace_back(c.get(), copy.get());
        obj->components_.push_back(std::move(copy));
    }
    // Adopt before the children so creation order is parent first, then depth first.
    {
        // adopt() decides template-ness from the parent; a copy is never a template.
        int saved = buildingTemplate_;
        buildingTemplate_ = 0;
        obj->creationIndex_ = nextCreationIndex_++;
        obj->slot_ = objects_.size();
        objects_.push_back(std::move(made));
        addToTagIndex(obj);
        if (parent) {
            obj->transform_.parent_ = parent;
            parent->children_.push_back(&obj->transform_);
        }
        buildingTemplate_ = saved;
    }
    for (auto* child : src.transform_.children_) {
        if (child->owner_->destroyed_) continue;
        cloneTree(*child->owner_, &obj->transform_, map, refs);
    }
    return obj;
}

// References are redirected only once the whole tree is copied, because a component may refer to a
// child that is cloned after it. If A holds a reference to its child B, the copy of A ends up
// referring to the copy of B; a reference to an object outside the tree is not in the map and
// keeps its target.
GameObject* World::instantiate(const GameObject& original, Transform* parent) {
    std::vector<std::pair<const Object*, Object*>> map;
    std::vector<detail::RefBase*> refs;
    GameObject* root = cloneTree(original, parent, map, refs);
    if (!refs.empty()) {
        std::unordered_map<const Object*, Object*> lookup(map.begin(), map.end());
        for (auto* r : refs) {
            auto it = lookup.find(r->obj);
            if (it != lookup.end()) r->retarget(it->second);
        }
    }
    if (!buildingScene_ && root->activeInHierarchy()) wakeTree(root);
    return root;
}

GameObject* World::instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    // Place the copy before it wakes, as the engine's positioned Instantiate does.
    bool wasBuilding = buildingScene_;
    // The flag holds back the waking inside the inner instantiate(); the old value is put back
    // because this may itself run during a scene build.
    buildingScene_ = true;
    GameObject* root = instantiate(original, parent);
    buildingScene_ = wasBuilding;
    root->transform_.setPosition(position);
    root->transform_.setRotation(rotation);
    if (!buildingScene_ && root->activeInHierarchy()) wakeTree(root);
    return root;
}

// The flag is set before Awake, so waking the object again from inside Awake does not run it
// twice. Awake may disable or destroy its own component, hence the test before OnEnable. A
// disabled component still gets Awake.
void World::wakeComponent(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    c->awoken_ = true;
    c->Awake();
    if (c->enabled && !c->destroyed_) c->OnEnable();
}

void World::wake(GameObject* obj) {
    obj->woken_ = true;
    // Index loop: an Awake may add components to its own object.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        if (obj->destroyed_) return;
        wakeComponent(obj->components_[i].get());
    }
}

// Parents wake before their children, and inactive branches are left asleep. Calling it again on a
// woken tree is harmless, as components that are already awake are skipped.
void World::wakeTree(GameObject* root) {
    if (root->isTemplate_ || root->destroyed_ || !root->activeInHierarchy()) return;
    wake(root);  // also wakes components added while the object was inactive
    // Copy: an Awake may create or reparent objects.
    auto children = root->transform_.children_;
    for (auto* c : children)
        if (!c->owner_->destroyed_ && c->owner_->activeSelf_) wakeTree(c->owner_);
}

// With creation indices 3 and 9 in the list, an object with index 5 goes between them, so
// findWithTag() returns the oldest active object of a tag.
void World::addToTagIndex(GameObject* obj) {
    auto& list = tagIndex_[obj->tag_];
    // Keep creation order even when a tag is set long after creation.
    auto pos = std::upper_bound(list.begin(), list.end(), obj, [](GameObject* a, GameObject* b) {
        return a->creationIndex_ < b->creationIndex_;
    });
    list.insert(pos, obj);
}

// Looks under the object's present tag, so it has to run before the tag is changed.
void World::removeFromTagIndex(GameObject* obj) {
    auto it = tagIndex_.find(obj->tag_);
    if (it == tagIndex_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

// The object lives on until the end of the frame; the pending flag keeps a second request from
// queuing it again.
void World::destroy(GameObject* obj) {
    if (!obj || obj->destroyed_ || obj->pendingDestroy_) return;
    if (obj->isTemplate_) {
        Debug::LogWarning("Destroy called on a template: ignored");
        return;
    }
    obj->pendingDestroy_ = true;
    pendingDestroy_.push_back(obj);
}

void World::destroy(Component* c) {
    if (c) pendingComponentDestroy_.emplace_back(c);
}

void World::destroyImmediate(GameObject* obj) {
    if (!obj || obj->destroyed_ || obj->isTemplate_) return;
    destroyNow(obj);
}

// Destroys a whole tree at once. The child list is copied because each child removes itself from
// it. The object counts as destroyed before its OnDestroy calls run, so a destroy request from
// inside them is ignored. Components that never woke get no OnDestroy.
void World::destroyNow(GameObject* obj) {
    // Children go first, so a parent's OnDestroy still finds the world consistent.
    auto children = obj->transform_.children_;
    for (auto* c : children)
        if (!c->owner_->destroyed_) destroyNow(c->owner_);
    obj->destroyed_ = true;
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        auto& c = obj->components_[i];
        if (c->awoken_ && !c->destroyed_) c->OnDestroy();
        c->destroyed_ = true;
        c->markDead();
    }
    obj->markDead();
    removeFromTagIndex(obj);
    if (auto* p = obj->transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &obj->transform_), sib.end());
        obj->transform_.parent_ = nullptr;
    }
    // The emptied slot stays as null, so loops by index neither skip nor repeat an object. The
    // memory lives on in the graveyard, as callers further up may still hold the pointer.
    if (obj->slot_ < objects_.size() && objects_[obj->slot_].get() == obj) {
        graveyard_.push_back(std::move(objects_[obj->slot_]));
        ++deadSlots_;
    }
}

void World::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Only whole trees live across loads: mark the root.
    GameObject* root = obj;
    while (root->transform_.parent_) root = root->transform_.parent_->owner_;
    // doSceneLoad() checks this mark on roots only, so a marked tree later placed under an
    // unmarked root goes with that root.
    root->dontDestroyOnLoad_ = true;
}

GameObject* World::findWithTag(const std::string& tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return out;
    for (GameObject* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy()) out.push_back(o);
    return out;
}

// Walks all slots, unlike the lookups by tag, and returns the first active match in slot order.
GameObject* World::findByName(const std::string& name) const {
    for (auto& o : objects_)
        if (o && !o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (o && !o->destroyed_) out.push_back(o.get());
    return out;
}

// Inactive objects count too; templates do not, since they never take a slot.
size_t World::objectCount() const {
    return objects_.size() - deadSlots_;
}

// ---- templates ----------------------------------------------------------------------------

void World::registerTemplate(const std::string& name, std::function<void(GameObject&)> build) {
    templateBuilders_[name] = std::move(build);
    // Forgets only the cached tree, so the next load uses the new builder. The old tree stays
    // owned by templateObjects_, and pointers to it hold until the world is cleared.
    templates_.erase(name);
}

// Builds a template on first request and returns the same tree afterwards. An unknown name logs an
// error and gives null.
GameObject* World::loadTemplate(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    auto b = templateBuilders_.find(name);
    if (b == templateBuilders_.end()) {
        Debug::LogError("no template named \"" + name + "\"");
        return nullptr;
    }
    // A counter rather than a flag: a builder may load another template, and the outer one must
    // still count as being built when the inner one is done.
    ++buildingTemplate_;
    GameObject* root = adopt(std::make_unique<GameObject>(name), nullptr);
    b->second(*root);
    --buildingTemplate_;
    templates_[name] = root;
    return root;
}

// ---- scenes -------------------------------------------------------------------------------

void World::registerScene(const std::string& name, std::function<void()> build) {
    scenes_[name] = std::move(build);
}

void World::extendScene(const std::string& name, std::function<void()> build) {
    sceneExtensions_[name].push_back(std::move(build));
}

// Only notes the name; the load happens at the start or end of step(). A later request replaces an
// earlier one, while an unknown name leaves it standing.
bool World::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Debug::LogError("no scene named \"" + name + "\"");
        return false;
    }
    pendingScene_ = name;
    return true;
}

void World::flushSceneLoad() {
    if (!pendingScene_.empty()) doSceneLoad();
}

void World::doSceneLoad() {
    std::string name = std::move(pendingScene_);
    // Cleared before any game code runs, so a scene requested from an OnDestroy, a builder or an
    // Awake is kept for the next flush.
    pendingScene_.clear();
    // By index, with the size read anew each time, since an OnDestroy may add objects.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && !o->destroyed_ && !o->transform_.parent_ && !o->dontDestroyOnLoad_) destroyNow(o);
    }
    pendingDestroy_.clear();
    graveyard_.clear();
    activeScene_ = name;
    Debug::Log("scene \"" + name + "\" loaded");
    // Slots below this hold what survived the load; only objects from here on are woken below.
    size_t first = objects_.size();
    buildingScene_ = true;
    scenes_[name]();
    if (auto ext = sceneExtensions_.find(name); ext != sceneExtensions_.end())
        for (auto& extend : ext->second) extend();
    buildingScene_ = false;
    // Every object of the new scene wakes before any of them has its first frame.
    for (size_t i = first; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && !o->destroyed_ && !o->transform_.parent_) wakeTree(o);
    }
}

// ---- the frame ----------------------------------------------------------------------------

void World::setTimeScale(float s) {
    // Stopped clocks never reach the vertices whose sounds were led ahead of them.
    if (s == 0 && timeScale_ != 0) dropLedSounds();
    timeScale_ = s;
}

// Runs one frame: clocks, input, queued main-thread work, Start and Update, tweens, then
// destruction. With realDt 0.02 and a time scale of 0.5, scaled time advances by 0.01 and unscaled
// time by 0.02.
void World::step(float realDt, const InputState& input) {
    flushSceneLoad();
    unscaledDeltaTime_ = realDt;
    deltaTime_ = realDt * timeScale_;
    unscaledTime_ += realDt;
    time_ += deltaTime_;
    ++frameCount_;
    advanceSoundLead(realDt);
    if (clockPhase_) clockPhase_();
    input_.setState(input);
    if (inputPhase_) inputPhase_();
    MainThread::drain();

    // Asked afresh for each slot, because an earlier object's Start or Update may have destroyed
    // or deactivated this one.
    auto live = [&](size_t i) -> GameObject* {
        GameObject* o = i < objects_.size() ? objects_[i].get() : nullptr;
        return (o && !o->destroyed_ && o->woken_ && o->activeInHierarchy()) ? o : nullptr;
    };
    auto startAll = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            GameObject* o = live(i);
            if (!o) continue;
            // By index, as a Start may add components, and those are then started in this same
            // pass.
            for (size_t k = 0; k < o->components_.size() && !o->destroyed_; ++k) {
                Component* c = o->components_[k].get();
                if (c->awoken_ && c->enabled && !c->started_ && !c->destroyed_) {
                    // Set before the call, so Start runs once even if it leads back here.
                    c->started_ = true;
                    c->Start();
                }
            }
        }
    };
    auto updateAll = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            GameObject* o = live(i);
            if (!o) continue;
            // An Update may deactivate its own object, which stops the components after it. A
            // component added during this pass is not started yet and waits for the next frame.
            for (size_t k = 0; k < o->components_.size() && !o->destroyed_ && o->activeInHierarchy(); ++k) {
                Component* c = o->components_[k].get();
                if (c->started_ && c->enabled && !c->destroyed_) c->Update();
            }
        }
    };
    const size_t n = objects_.size();
    startAll(0, n);
    updateAll(0, n);
    // Objects made during the first frames and updates above have their own first frame now,
    // after every object that was there before: a stage built in the frame its measure begins
    // sounds its first vertex in that same frame. What these make in turn waits for the next
    // frame.
    const size_t made = objects_.size();
    // With 10 slots at first and 2 objects made so far, slots 10 and 11 run now; an object they
    // make lands in slot 12 and waits.
    startAll(n, made);
    updateAll(n, made);

    // After the updates, so a value set by both an Update and a tween ends the frame as the tween
    // left it.
    tweens_.update(deltaTime_, unscaledDeltaTime_);

    // End of frame: deferred destruction (an OnDestroy may ask for more).
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The list is moved out first, since an OnDestroy may add to pendingDestroy_ while this
        // batch is walked; the outer loop then takes up the additions. An object may already have
        // gone with its parent, which the destroyed_ test catches.
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto* o : objs)
            if (!o->destroyed_) destroyNow(o);
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) c->gameObject()->RemoveComponent(c);
    }
    // Memory is freed only after the loop above, which still reads the flags of objects already
    // destroyed.
    graveyard_.clear();
    componentGraveyard_.clear();
    // Empty slots are squeezed out once there are more than 64 and they exceed a quarter of the
    // vector: 80 of 300 qualifies (320 > 300), 70 does not (280). The order is kept, but every
    // slot_ must be renumbered or destroyNow() would miss its object.
    if (deadSlots_ > 64 && deadSlots_ * 4 > objects_.size()) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
        deadSlots_ = 0;
    }
    // A scene asked for during this frame is built and woken now; its first Start and Update come
    // with the next step().
    flushSceneLoad();
}

}  // namespace engine
