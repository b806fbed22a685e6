/*
 * Drives a frame from start to end: the clock, input, as many fixed steps as are due, frame hooks,
 * routines, late hooks, drawing and at last destruction. Components get into it through Enlist,
 * which queues them for their start and for each repeating hook they have; RunTicks starts
 * whatever waits before it runs a hook. Doomed components and objects are collected and destroyed
 * at the end of the frame. Hooks can add components, systems and scenes while a loop runs, so the
 * loops that call them go by index or over a copy.
 */
#include "engine/scene/world.h"

#include "base/heap_pages.h"
#include "base/pass_clock.h"

namespace corvane {

World* World::_current = nullptr;

World::World()
    : _routines([] { return RoutineRunner::Clock{Time::PreciseNow(), Time::Real(), Time::Frame()}; }),
      _persistentScene(Make<Scene>("Persistent")) {
    // Thrown before anything shared is written, so the first world keeps its pointer and its
    // clock.
    if (_current)
        throw StateError("There is a world already");
    _current = this;
    HeapPages::Prefer();
    Time::_state = {};
    _activeScene = AddScene("");
}

World::~World() {
    // Destroy hooks can make new objects, in any scene. What the last round leaves goes without its hooks.
    constexpr int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        // Roots returns a copy, so hooks may change the scenes meanwhile; a root that is already
        // gone reads as null.
        for (const Ref<SceneObject>& root : Roots()) {
            if (root)
                root->DestroyNow();
        }
    }
    _routines.StopAll();
    _scenes.clear();
    _persistentScene = nullptr;
    while (!_systems.empty()) {
        // Taken off the list while still held, so that GetIfMade no longer finds a system that is
        // being let go.
        const Ptr<System> last = _systems.back().Instance;
        _systems.pop_back();
    }
    Time::_state = {};
    _current = nullptr;
}

World& World::Current() {
    if (!_current)
        throw StateError("There is no world");
    return *_current;
}

void World::Step(float realDelta) {
    if (std::exchange(_stepping, true))
        throw StateError("A frame cannot run inside another");
    Time::BeginFrame(realDelta);
    HeapPages::Follow();

    for (const Phase phase : {Phase::Input, Phase::Pointer, Phase::Loading})
        RunSystems(phase);
    // From zero, a frame of 0.05 seconds runs two steps, to 0.02 and 0.04; the remaining 0.01
    // waits for a later frame.
    while (Time::IsFixedStepDue())
        FixedStep();

    RunTicks(Tick::Frame, &Component::OnTick);
    _routines.AfterUpdate();
    RunSystems(Phase::Animation);
    RunSystems(Phase::Tweens);
    RunTicks(Tick::Late, &Component::OnLateTick);

    for (const Phase phase : {Phase::Effects, Phase::Sound, Phase::Layout, Phase::Visibility, Phase::Draw})
        RunSystems(phase);
    _routines.AtEndOfFrame();
    DestroyDoomed();

    if (_quitRequested)
        Quit();
    _stepping = false;
}

void World::Quit() {
    // Set before the hooks run, so a hook that calls Quit again does nothing.
    if (!std::exchange(_quit, true))
        Tell(&Component::OnAppQuit);
}

void World::FixedStep() {
    // Counted first, so that the hooks read the time at the step's end: 0.02 in the first step.
    ++Time::_state.FixedSteps;
    Time::_state.InFixedStep = true;
    {
        const PassClock::Scope timed(StepPass::FixedTicks);
        RunTicks(Tick::Fixed, &Component::OnFixedTick);
    }
    RunSystems(Phase::Physics);
    _routines.AfterFixedStep();
    Time::_state.InFixedStep = false;
}

void World::Enlist(Component& component) {
    if (!component._started)
        _unstarted.emplace_back(&component);
    for (size_t tick = 0; tick < _ticks.size(); ++tick) {
        if (component._traits->HasTick[tick])
            _ticks[tick].Add(component);
    }
}

void World::RunTicks(Tick tick, void (Component::*hook)()) {
    // Start can enlist more components, which this loop then starts in the same pass.
    for (size_t i = 0; i < _unstarted.size(); ++i) {
        if (Component* component = _unstarted[i].Get())
            component->Start();
    }
    _unstarted.clear();
    _ticks[static_cast<size_t>(tick)].Run(hook);
}

void World::RunSystems(Phase phase) {
    // By index, as Run can make a system through Get and so move the list's storage.
    for (size_t i = 0; i < _systems.size(); ++i) {
        System& system = *_systems[i].Instance;
        if (_systems[i].RunsIn == phase)
            Guarded([&] { system.Run(); }, [&] { return LocationOf(&system); });
    }
}

void World::DestroyDoomed() {
    const auto destroyAll = [](auto& doomed) {
        for (size_t i = 0; i < doomed.size(); ++i) {
            if (auto* target = doomed[i].Get())
                target->DestroyNow();
        }
        doomed.clear();
    };
    // Destroy hooks can add to either list, so both are gone through again until nothing is left.
    while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
        destroyAll(_doomedComponents);
        destroyAll(_doomedObjects);
    }
}

Ref<Scene> World::AddScene(std::string path) {
    return _scenes.emplace_back(Make<Scene>(std::move(path)));
}

Ref<Scene> World::ReplaceScenes(std::string path) {
    // The old scenes stay active meanwhile, so that whatever their destroy hooks make goes with them.
    const std::vector<Ptr<Scene>> old = _scenes;
    for (const Ptr<Scene>& scene : old) {
        if (scene != _activeScene)
            UnloadScene(scene);
    }
    // Added before the active scene goes, so that UnloadScene finds a scene to make active.
    const Ref<Scene> replacement = AddScene(std::move(path));
    UnloadScene(_activeScene);
    Time::_state.SceneLoadedAt = Time::PreciseNow();
    return replacement;
}

void World::UnloadScene(Ref<Scene> scene) {
    const Ptr<Scene> held = scene.Lock();
    if (!held || held == _persistentScene)
        return;
    held->Unload();
    std::erase(_scenes, held);
    if (!_activeScene)
        _activeScene = _scenes.empty() ? AddScene("") : Ref(_scenes.front());
}

std::vector<Ref<SceneObject>> World::Roots() const {
    std::vector<Ref<SceneObject>> roots;
    for (const Ptr<Scene>& scene : _scenes)
        roots.insert(roots.end(), scene->Roots().begin(), scene->Roots().end());
    if (_persistentScene)
        roots.insert(roots.end(), _persistentScene->Roots().begin(), _persistentScene->Roots().end());
    return roots;
}

bool World::Walk(Inactive inactive, const std::function<bool(SceneObject&)>& visit) const {
    return std::ranges::all_of(Roots(), [&](const Ref<SceneObject>& root) {
        return (inactive == Inactive::Skip && !root->IsActiveInHierarchy()) || root->Walk(inactive, visit);
    });
}

Ref<SceneObject> World::FindObject(std::string_view path) const {
    // The leading slashes keep a match to whole names: A/Gate finds Hall/A/Gate but not
    // Hall/BA/Gate.
    const std::string ending = "/" + std::string(path);
    Ref<SceneObject> found;
    Walk(Inactive::Skip, [&](SceneObject& object) {
        if (path.ends_with(object.Name()) && ("/" + object.Path()).ends_with(ending))
            found = &object;
        return !found;
    });
    return found;
}

void World::Tell(const std::function<void(Component&)>& hook) {
    for (const Ref<Component>& component : FindComponents<Component>()) {
        if (component && component->_created)
            component->Call(hook);
    }
}

void World::SetPaused(bool paused) {
    // The flag changes first, so hooks already see the new state, and a repeated report tells
    // nobody.
    if (std::exchange(_paused, paused) == paused)
        return;
    Tell([paused](Component& component) { component.OnAppPause(paused); });
    PauseChanged(paused);
}

void World::SetFocused(bool focused) {
    if (std::exchange(_focused, focused) == focused)
        return;
    Tell([focused](Component& component) { component.OnAppFocus(focused); });
    FocusChanged(focused);
}

} // namespace corvane
