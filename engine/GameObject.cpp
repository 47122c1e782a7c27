/*
 * Keeps the scene tree and decides when the components in it wake. World position, rotation and
 * scale are not stored: the getters work them out through the parent chain, and the setters turn a
 * world value back into a local one. Whether an object is active is found the same way, from its
 * own flag and those of its ancestors. When a subtree becomes active, or a component joins an
 * object already awake, the waking itself is handed to World.
 */
#include "GameObject.h"

#include <algorithm>

#include "World.h"

namespace engine {

// ---- Transform ------------------------------------------------------------------------------

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // The search begins at the new parent itself, so making a transform its own parent is refused
    // too; a loop would make the walks up the chain endless.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // never a cycle
    // World values have to be read while parent_ is still the old one, since they are computed
    // through it.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        // Local scale is the world scale divided by the new parent's, axis by axis: 6 under a
        // parent of 2 becomes 3. Where the parent is 0 the world value is used as it is, to avoid
        // dividing by zero.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    if (!wasActive && owner_->activeInHierarchy() && !owner_->isTemplate_) World::get().wakeTree(owner_);
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(const std::string& name) const {
    for (auto* c : children_)
        if (c->owner_->name == name && !c->owner_->destroyed()) return c;
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The transform is already out of the list here, so the upper bound is the number of its
    // siblings: among 4 children, index 9 becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->localToWorld().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->worldToLocal().transformPoint(world) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World is parent times local, so the parent's inverse goes on the left.
void Transform::setRotation(Quat world) { localRotation_ = parent_ ? parent_->rotation().inverse() * world : world; }

Vec3 Transform::lossyScale() const { return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_; }

// ---- Component ------------------------------------------------------------------------------

Transform* Component::transform() const { return gameObject_ ? &gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::isActiveAndEnabled() const {
    return enabled && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// ---- GameObject -----------------------------------------------------------------------------

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    for (auto& c : components_) c->markDead();
}

void GameObject::setTag(const std::string& tag) {
    if (tag == tag_) return;
    bool indexed = !isTemplate_ && !destroyed_ && creationIndex_ != 0;
    // Both index calls pass only the object, so it is taken out while tag_ holds the old tag and
    // put back once the new one is set.
    if (indexed) World::get().removeFromTagIndex(this);
    tag_ = tag;
    if (indexed) World::get().addToTagIndex(this);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent_)
        if (!t->owner_->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool before = activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive ancestor both answers are false: the flag is kept for later, but no life
    // call follows now.
    bool after = activeInHierarchy();
    if (isTemplate_ || destroyed_ || before == after) return;
    if (after) {
        World::get().wakeTree(this);
        walk(false, true, [](const GameObject& g) {
            for (auto& c : g.components_)
                if (c->awoken_ && c->enabled && !c->destroyed_) c->OnEnable();
            return true;
        });
    } else {
        walk(false, true, [](const GameObject& g) {
            for (auto& c : g.components_)
                if (c->awoken_ && c->enabled && !c->destroyed_) c->OnDisable();
            return true;
        });
    }
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // A component given to an object that is already awake wakes at once.
    if (woken_ && !destroyed_ && activeInHierarchy()) World::get().wakeComponent(raw);
}

Component* GameObject::addComponentCopy(const Component& c) {
    auto copy = c.clone();
    // The copy starts a life of its own, whatever the source has been through.
    copy->awoken_ = copy->started_ = copy->destroyed_ = false;
    Component* raw = copy.get();
    attach(std::move(copy));
    return raw;
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // A component that never awoke gets no OnDestroy.
    if ((*it)->awoken_ && !(*it)->destroyed_) (*it)->OnDestroy();
    (*it)->destroyed_ = true;
    (*it)->markDead();
    // The memory stays until the end of the frame in case a caller is still inside it.
    World::get().buryComponent(std::move(*it));
    components_.erase(it);
}

// False means that f asked to stop, and each level passes it up so the whole walk ends. Skipped
// branches count as true.
bool GameObject::walk(bool includeInactive, bool includeSelf, const std::function<bool(const GameObject&)>& f) const {
    if (!includeInactive && !activeInHierarchy()) return true;
    if (includeSelf && !f(*this)) return false;
    for (auto* c : transform_.children_) {
        const GameObject* g = c->owner_;
        if (g->destroyed_) continue;
        if (!includeInactive && !g->activeSelf_) continue;
        if (!g->walk(includeInactive, true, f)) return false;
    }
    return true;
}

}  // namespace engine
