// Base of everything that lives in a scene, and the handle type that refers to it safely.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Shared between an object and every handle to it; flips to dead when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object& other);             // a copy is a new object with its own life
    Object& operator=(const Object&) = delete;

    bool isAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

protected:
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
    friend class World;
    friend class GameObject;
};

namespace detail {
// While an object is being instantiated, every handle copied along with its components is
// noted here, so that handles pointing inside the copied tree can be turned to the copies.
struct RefBase;
void noteCopiedRef(RefBase* ref);
struct RefBase {
    Object* obj = nullptr;
    std::shared_ptr<LifeToken> life;
    RefBase() = default;
    RefBase(Object* o) : obj(o), life(o ? o->lifeToken() : nullptr) {}
    RefBase(const RefBase& o) : obj(o.obj), life(o.life) { noteCopiedRef(this); }
    RefBase& operator=(const RefBase& o) {
        obj = o.obj;
        life = o.life;
        return *this;
    }
    Object* raw() const { return (life && life->alive) ? obj : nullptr; }
    void retarget(Object* o) {
        obj = o;
        life = o ? o->lifeToken() : nullptr;
    }
};
}  // namespace detail

// A handle to an object or component. It reads as null once its target is destroyed, so a
// stale reference can be tested but never dereferenced into freed memory.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(static_cast<Object*>(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : RefBase(static_cast<const RefBase&>(o)) {}
    T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return raw() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
};

}  // namespace engine
