// Scene objects: a GameObject has a name, a tag, an active flag, a transform and components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Math.h"
#include "Object.h"

namespace engine {

class GameObject;
class Component;
struct PointerEvent;

namespace detail {
// Raised by the default pointer hooks below, so the UI event system can tell whether any
// component of an object handles an event (an override leaves it down).
inline bool pointerHookIgnored = false;
}  // namespace detail

// Position, rotation and scale relative to the parent, with ordered children.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the world position/rotation/scale stay where they are.
    void setParent(Transform* parent, bool keepWorld = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    Transform* find(const std::string& name) const;  // direct child by name
    int siblingIndex() const;
    void setSiblingIndex(int index);
    const std::vector<Transform*>& children() const { return children_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

// Base of every behaviour and every data component. Override the life calls you need.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled(o.enabled) {}
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;

    // Components of a disabled state get no life calls (their object may still be active).
    bool enabled = true;
    bool isActiveAndEnabled() const;

    // Life: Awake when the object first becomes active in hierarchy, Start before the first
    // Update, Update each frame, OnDestroy when the component or its object is destroyed.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    // Pointer hooks for UI elements (the topmost element under the pointer receives them).
    virtual void OnPointerDown(const PointerEvent&) { detail::pointerHookIgnored = true; }
    virtual void OnPointerUp(const PointerEvent&) { detail::pointerHookIgnored = true; }
    virtual void OnPointerEnter(const PointerEvent&) { detail::pointerHookIgnored = true; }
    virtual void OnPointerExit(const PointerEvent&) { detail::pointerHookIgnored = true; }
    virtual void OnPointerClick(const PointerEvent&) { detail::pointerHookIgnored = true; }

    // Deep copy with all field values (used by Instantiate). Provided by ComponentT.
    virtual std::unique_ptr<Component> clone() const = 0;
    // True for components that take pointer events (UI graphics and selectables).
    virtual bool isRaycastTarget() const { return false; }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Derive components from ComponentT<Self> to get the copy used by Instantiate for free:
// every field is copied by the class's copy constructor.
template <class Self, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    std::string name;
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag);
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Adds a component; on an active, already woken object it wakes at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* addComponentCopy(const Component& c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Hierarchy order, this object first; includeInactive=false skips inactive objects.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        walk(includeInactive, true, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false, bool includeSelf = true) const {
        std::vector<T*> out;
        walk(includeInactive, includeSelf, [&](const GameObject& g) {
            for (auto* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Removes one component at once; it gets no further life calls.
    void RemoveComponent(Component* c);

    bool isTemplate() const { return isTemplate_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    uint64_t creationIndex() const { return creationIndex_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class World;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    // Visits this object (when includeSelf) and its descendants depth first; stop by returning false.
    bool walk(bool includeInactive, bool includeSelf, const std::function<bool(const GameObject&)>& f) const;

    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool dontDestroyOnLoad_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool woken_ = false;
    uint64_t creationIndex_ = 0;
    size_t slot_ = 0;  // index in the world's object list
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
