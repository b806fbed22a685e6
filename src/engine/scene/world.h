#pragma once

#include "base/signal.h"
#include "engine/scene/scene.h"
#include "engine/scene/system.h"
#include "engine/scene/tick_list.h"
#include "engine/scene/time.h"

namespace corvane {

// The running engine: its scenes, its systems and the frame that drives them. One exists at a time, on the main thread.
// It needs no display, and its time moves only by what Step is told.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Destroys every object, and then the systems, the last made first.
    ~World();

    // Throws if there is none.
    static World& Current();
    static World* Find() { return _current; }

    // Runs one frame that comes this many real seconds after the last. See Phase for the order.
    void Step(float realDelta);
    // Lets Time::Real move within a frame. The clock counts seconds from the world's start.
    void SetRealClock(std::function<double()> clock) { Time::_state.RealClock = std::move(clock); }

    RoutineRunner& Routines() { return _routines; }

    // The one S of this world, made on first use.
    template <std::derived_from<System> S>
    S& Get() {
        if (S* system = GetIfMade<S>())
            return *system;
        const Ptr<S> system = Make<S>();
        _systems.push_back({&SystemKey<S>, S::RunsIn, system});
        return *system;
    }

    template <std::derived_from<System> S>
    S* GetIfMade() const {
        for (const SystemEntry& entry : _systems) {
            if (entry.Key == &SystemKey<S>)
                return static_cast<S*>(entry.Instance.Get());
        }
        return nullptr;
    }

    // Scenes

    // The loaded scenes, without the persistent one. There is always at least one.
    const std::vector<Ptr<Scene>>& Scenes() const { return _scenes; }
    // Where new root objects go.
    Ref<Scene> ActiveScene() const { return _activeScene; }
    // Holds the objects that survive a scene change.
    Ref<Scene> PersistentScene() const { return _persistentScene; }

    // A new empty scene beside the loaded ones.
    Ref<Scene> AddScene(std::string path);
    // A new empty scene in place of the loaded ones, whose objects are destroyed at once.
    Ref<Scene> ReplaceScenes(std::string path);
    void UnloadScene(Ref<Scene> scene);

    // The roots of every scene, the persistent one last.
    std::vector<Ref<SceneObject>> Roots() const;
    // The first active object that has this path, or lies at the end of it.
    Ref<SceneObject> FindObject(std::string_view path) const;

    template <class T>
    std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        Walk(inactive, [&](const SceneObject& object) {
            object.AppendComponents(found);
            return true;
        });
        return found;
    }

    template <class T>
    Ref<T> FindComponent(Inactive inactive = Inactive::Skip) const {
        Ref<T> found;
        Walk(inactive, [&](const SceneObject& object) { return !(found = object.GetComponent<T>()); });
        return found;
    }

    // The application. The platform reports these; each reaches the components and then the signal.

    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool IsPaused() const { return _paused; }
    bool IsFocused() const { return _focused; }
    Signal<bool> PauseChanged;
    Signal<bool> FocusChanged;

    // The current frame runs to its end, the components are told, and HasQuit turns true.
    void RequestQuit() { _quitRequested = true; }
    // The same at once, from outside a frame. Only the first call counts.
    void Quit();
    bool IsQuitRequested() const { return _quitRequested; }
    bool HasQuit() const { return _quit; }

private:
    friend class Component;
    friend class SceneObject;

    struct SystemEntry {
        const void* Key;
        Phase RunsIn;
        Ptr<System> Instance;
    };

    template <class S>
    static inline char SystemKey;

    bool Walk(Inactive inactive, const std::function<bool(SceneObject&)>& visit) const;
    void Tell(const std::function<void(Component&)>& hook);
    void Enlist(Component& component);
    void FixedStep();
    void RunTicks(Tick tick, void (Component::*hook)());
    void RunSystems(Phase phase);
    void DestroyDoomed();

    static World* _current;

    std::vector<SystemEntry> _systems;
    RoutineRunner _routines;
    std::vector<Ptr<Scene>> _scenes;
    Ptr<Scene> _persistentScene;
    Ref<Scene> _activeScene;

    std::array<TickList, 3> _ticks;
    std::vector<Ref<Component>> _unstarted;
    std::vector<Ref<Component>> _doomedComponents;
    std::vector<Ref<SceneObject>> _doomedObjects;

    bool _stepping = false;
    bool _paused = false;
    bool _focused = true;
    bool _quitRequested = false;
    bool _quit = false;
};

} // namespace corvane
