// The world: every live object, the scenes, the templates, time and the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "GameObject.h"
#include "Input.h"
#include "Tween.h"

namespace engine {

class World {
public:
    static World& get();
    // Destroys everything and forgets scenes and templates (tests start from here).
    static void reset();

    // ---- objects -------------------------------------------------------------------------
    // A new empty object in the current scene. Woken at once unless a scene is being built.
    GameObject* create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Deep copy of any object (a template or a live one): components with their field values,
    // children, tags. Handles inside the copied tree point to the copies. Wakes during the call.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    void destroy(GameObject* obj);           // at the end of the frame
    void destroy(Component* comp);           // at the end of the frame
    void destroyImmediate(GameObject* obj);  // at once
    void dontDestroyOnLoad(GameObject* obj);

    // Active objects carrying the tag, in creation order.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    GameObject* findByName(const std::string& name) const;  // active objects only
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (o && !o->destroyed_ && (includeInactive || o->activeInHierarchy()))
                if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o && !o->destroyed_ && (includeInactive || o->activeInHierarchy()))
                for (auto* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    // Every live object in creation order (roots and children alike).
    std::vector<GameObject*> allObjects() const;
    size_t objectCount() const;

    // ---- templates ----------------------------------------------------------------------
    // A template is a prototype object built once by code, outside every scene.
    void registerTemplate(const std::string& name, std::function<void(GameObject&)> build);
    GameObject* loadTemplate(const std::string& name);  // null (and a log line) when unknown
    bool hasTemplate(const std::string& name) const { return templateBuilders_.count(name) != 0; }

    // ---- scenes -------------------------------------------------------------------------
    void registerScene(const std::string& name, std::function<void()> build);
    bool hasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    // Adds objects to a scene built elsewhere: runs right after the scene's builder, before any
    // of its objects wakes, in the order the extensions were registered. Code that must not be
    // a dependency of the scene's own folder (the online services) joins a scene this way.
    void extendScene(const std::string& name, std::function<void()> build);
    // Takes effect after the current frame (or at the next step when called between frames).
    // False, with a log line, when no scene has that name.
    bool loadScene(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }

    // ---- time ---------------------------------------------------------------------------
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s);
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frameCount_; }

    // ---- the frame ----------------------------------------------------------------------
    // One frame: input → tasks posted to the main thread → first frames of new objects →
    // updates → first frame (start and update) of the objects made during those → tweens and
    // delayed calls → end-of-frame destruction → pending scene load.
    void step(float realDt, const InputState& input);
    // Loads a pending scene now (used once at start-up, before the first frame).
    void flushSceneLoad();
    Input& input() { return input_; }

    // Hooks run after the updates each frame (the tween library registers itself here).
    TweenManager& tweens() { return tweens_; }
    // Runs right after the frame's input is set, before first frames and updates: the UI event
    // system dispatches pointer events here. Survives reset().
    void setInputPhase(std::function<void()> f) { inputPhase_ = std::move(f); }
    // Runs first in every frame, right after the frame's time is taken: the sound output learns
    // the game clock here once per frame. Survives reset().
    void setClockPhase(std::function<void()> f) { clockPhase_ = std::move(f); }

private:
    World();
    friend class GameObject;
    friend class Transform;
    GameObject* adopt(std::unique_ptr<GameObject> obj, Transform* parent);
    void wakeTree(GameObject* root);
    void wake(GameObject* obj);
    void wakeComponent(Component* c);
    void buryComponent(std::unique_ptr<Component> c) { componentGraveyard_.push_back(std::move(c)); }
    void clearAll();
    void destroyNow(GameObject* obj);
    void removeFromTagIndex(GameObject* obj);
    void addToTagIndex(GameObject* obj);
    void doSceneLoad();
    GameObject* cloneTree(const GameObject& src, Transform* parent, std::vector<std::pair<const Object*, Object*>>& map,
                          std::vector<detail::RefBase*>& refs);

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null slots compacted
    std::unordered_map<std::string, std::vector<GameObject*>> tagIndex_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // freed at the end of the frame
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<std::unique_ptr<GameObject>> templateObjects_;  // prototypes and their children
    std::map<std::string, std::function<void()>> scenes_;
    std::map<std::string, std::vector<std::function<void()>>> sceneExtensions_;
    std::string activeScene_;
    std::string pendingScene_;
    std::map<std::string, std::function<void(GameObject&)>> templateBuilders_;
    std::map<std::string, GameObject*> templates_;
    TweenManager tweens_;
    std::function<void()> inputPhase_;
    std::function<void()> clockPhase_;
    bool buildingScene_ = false;
    int buildingTemplate_ = 0;
    uint64_t nextCreationIndex_ = 1;
    size_t deadSlots_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0;
    uint64_t frameCount_ = 0;
    Input input_;
};

// Short names for the calls game code makes all the time.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::get().instantiate(original, parent);
}
inline void Destroy(GameObject* obj) { World::get().destroy(obj); }
inline void Destroy(Component* c) { World::get().destroy(c); }
inline void DestroyImmediate(GameObject* obj) { World::get().destroyImmediate(obj); }
inline GameObject* FindWithTag(const std::string& tag) { return World::get().findWithTag(tag); }
inline std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    return World::get().findAllWithTag(tag);
}

struct Time {
    static float deltaTime() { return World::get().deltaTime(); }
    static float unscaledDeltaTime() { return World::get().unscaledDeltaTime(); }
    static float timeScale() { return World::get().timeScale(); }
    static void setTimeScale(float s) { World::get().setTimeScale(s); }
    static double time() { return World::get().time(); }
    static uint64_t frameCount() { return World::get().frameCount(); }
};

struct SceneManager {
    static bool LoadScene(const std::string& name) { return World::get().loadScene(name); }
    static const std::string& activeScene() { return World::get().activeScene(); }
};

struct Resources {
    static GameObject* Load(const std::string& name) { return World::get().loadTemplate(name); }
};

}  // namespace engine
