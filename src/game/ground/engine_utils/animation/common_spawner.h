#pragma once

#include "base/math/vector.h"
#include "base/signal.h"
#include "engine/scene/component.h"

#include <vector>

namespace corvane {

class CommonSpawner;

// A child spawner, and the object of its spawner's template under which it belongs.
struct SpawnerCell {
    Ref<CommonSpawner> Spawner;
    Ref<SceneObject> Transform;

    SpawnerCell() = default;
    SpawnerCell(Ref<CommonSpawner> spawner, Ref<SceneObject> transform)
        : Spawner(std::move(spawner)), Transform(std::move(transform)) {}

    static void Describe(Fields<SpawnerCell>& f);
};

// Keeps one copy of a template under itself and replaces it on request. Child spawners wait under the spawner between
// spawns and are moved into each new copy, at the object that matches the one they belong under. Objects of the
// template and of the copy are matched by their paths of sibling indices.
class CommonSpawner final : public Component {
public:
    Signal<> OnSpawnAction; // After each spawn that made a copy.

    bool AutoSpawn = false;
    std::vector<SpawnerCell> Cells;
    Ref<SceneObject> Parent; // Of the copy; the spawner's own object when not set.

    static void Describe(Fields<CommonSpawner>& f);

    const Ref<SceneObject>& Slot() const { return _slot; }
    void SetSlot(Ref<SceneObject> slot) { _slot = std::move(slot); }
    // None once destroyed elsewhere.
    const Ref<SceneObject>& Created() const { return _createdObj; }

    void Spawn();
    // The copy's object that matches one of the template, spawning first when there is no copy.
    Ref<SceneObject> GetRealtimeTransform(const Ref<SceneObject>& target);
    // The template's object that matches one of the copy.
    Ref<SceneObject> GetPrefabTransform(const Ref<SceneObject>& target) const;
    // Takes the child spawners out of the copy and keeps where they belong, for authoring.
    void SaveChildSpawners();
    // The child spawners go back under the spawner first, to wait for the next spawn.
    void Despawn();
    void DespawnEditor();

    void OnStart() override;

private:
    Ref<SceneObject> Spawn(const Ref<SceneObject>& slot, const Ref<SceneObject>& parent, Vector3 position);
    void SpawnMap();
    void TakeBackChildSpawners();
    Ref<SceneObject> GetTransformFromSiblingsList(const Ref<SceneObject>& target,
                                                  const Ref<SceneObject>& setupHierarchy,
                                                  const Ref<SceneObject>& actualHierarchy) const;

    Ref<SceneObject> _slot;
    Ref<SceneObject> _createdObj;
};

// Gives the spawner's object a scale after each spawn.
class CommonSpawnScaler final : public Component {
public:
    Ref<CommonSpawner> Spawner;
    Vector3 TargetScale = Vector3::One;

    static void Describe(Fields<CommonSpawnScaler>& f);

    void OnCreate() override;

private:
    void OnSpawn();
};

} // namespace corvane
