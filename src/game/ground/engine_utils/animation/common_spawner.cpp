/*
 * Instantiates a template, moves the listed child spawners into the copy, and lets them spawn in
 * turn. Spawn is the centre: it retires the old copy, makes the new one, places the children
 * through SpawnMap and then raises OnSpawnAction, to which the scaler listens. Cells hold template
 * objects, so placing a child means translating its entry into the current copy by sibling
 * indices. The children must be out of a copy before it is destroyed.
 */
#include "game/ground/engine_utils/animation/common_spawner.h"

#include "base/fields/fields.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"

namespace corvane {

const Registered<CommonSpawner, CommonSpawnScaler> registered;

void SpawnerCell::Describe(Fields<SpawnerCell>& f) {
    f("Spawner", &SpawnerCell::Spawner);
    f("Transform", &SpawnerCell::Transform);
}

void CommonSpawner::Describe(Fields<CommonSpawner>& f) {
    f("Slot", &CommonSpawner::_slot);
    f("AutoSpawn", &CommonSpawner::AutoSpawn);
    f("Cells", &CommonSpawner::Cells);
    f("Parent", &CommonSpawner::Parent);
}

void CommonSpawner::OnStart() {
    // GetRealtimeTransform may have made the copy before this runs; it is then kept.
    if (AutoSpawn && _slot && !_createdObj)
        Spawn();
}

void CommonSpawner::Spawn() {
    if (_createdObj) {
        TakeBackChildSpawners();
        _createdObj->Destroy();
    }
    // Must be set before SpawnMap, whose GetRealtimeTransform would otherwise find no copy and
    // call Spawn again.
    _createdObj = Spawn(_slot, Parent ? Parent : Ref(&Node()), Vector3::Zero);
    if (!_createdObj)
        return;
    SpawnMap();
    OnSpawnAction();
}

Ref<SceneObject> CommonSpawner::Spawn(const Ref<SceneObject>& slot, const Ref<SceneObject>& parent, Vector3 position) {
    if (!slot)
        return nullptr;
    const Ref<SceneObject> copy = Instantiate(slot, parent);
    if (copy)
        copy->SetLocalPosition(position);
    return copy;
}

void CommonSpawner::SpawnMap() {
    for (const SpawnerCell& cell : Cells) {
        if (!cell.Spawner)
            continue;
        SceneObject& child = cell.Spawner->Node();
        child.SetParent(GetRealtimeTransform(cell.Transform), Keep::WorldPlacement);
        child.SetActive(true);
        // A child with AutoSpawn is left to its own OnStart; the others get a fresh copy with
        // every spawn here.
        if (!cell.Spawner->AutoSpawn)
            cell.Spawner->Spawn();
    }
}

// Child spawners live under the spawner between spawns, so they must not go down with the copy.
void CommonSpawner::TakeBackChildSpawners() {
    for (const SpawnerCell& cell : Cells) {
        if (cell.Spawner && !cell.Spawner->IsBeingDestroyed())
            cell.Spawner->Node().SetParent(&Node(), Keep::WorldPlacement);
    }
}

void CommonSpawner::Despawn() {
    if (!_createdObj)
        return;
    TakeBackChildSpawners();
    std::exchange(_createdObj, nullptr)->Destroy();
}

void CommonSpawner::DespawnEditor() {
    if (!_createdObj)
        return;
    TakeBackChildSpawners();
    std::exchange(_createdObj, nullptr)->DestroyNow();
}

Ref<SceneObject> CommonSpawner::GetRealtimeTransform(const Ref<SceneObject>& target) {
    if (!_slot)
        return nullptr;
    if (!_createdObj)
        Spawn();
    return GetTransformFromSiblingsList(target, _createdObj, _slot);
}

Ref<SceneObject> CommonSpawner::GetPrefabTransform(const Ref<SceneObject>& target) const {
    if (!_slot || !_createdObj)
        return nullptr;
    return GetTransformFromSiblingsList(target, _slot, _createdObj);
}

// Walks up from the target to the top of its hierarchy, then down the other one by the same sibling indices.
Ref<SceneObject> CommonSpawner::GetTransformFromSiblingsList(const Ref<SceneObject>& target,
                                                             const Ref<SceneObject>& setupHierarchy,
                                                             const Ref<SceneObject>& actualHierarchy) const {
    if (!setupHierarchy || !target)
        return nullptr;
    std::vector<int> path;
    Ref<SceneObject> walker = target;
    // The path is gathered from the bottom up: the third child of the root's first child gives 2,
    // 0, read backwards below. Running out of parents means that the target is not in this
    // hierarchy.
    while (walker != actualHierarchy) {
        if (!walker)
            return nullptr;
        path.push_back(walker->SiblingIndex());
        walker = walker->Parent();
    }
    Ref<SceneObject> reached = setupHierarchy;
    for (auto index = path.rbegin(); index != path.rend(); ++index) {
        // When the hierarchies differ, the result is the deepest object that could still be
        // matched, not null.
        if (*index >= reached->ChildCount()) {
            Log::Error("Broken spawner: {0} fix it!", Node().Name());
            break;
        }
        reached = reached->Children()[static_cast<size_t>(*index)];
    }
    return reached;
}

void CommonSpawner::SaveChildSpawners() {
    Cells.clear();
    if (!_createdObj)
        return;
    for (const Ref<CommonSpawner>& spawner : _createdObj->GetComponentsInChildren<CommonSpawner>()) {
        const Ref<SceneObject> parent = spawner->Node().Parent();
        if (!parent || spawner.Get() == this)
            continue;
        // Starts at the parent so as not to find the spawner itself. One that sits under another
        // spawner in the copy belongs to that one and is left in place.
        const Ref<CommonSpawner> nearest = parent->GetComponentInParent<CommonSpawner>();
        if (nearest.Get() != this)
            continue;
        Cells.emplace_back(spawner, GetPrefabTransform(parent));
        spawner->Node().SetParent(&Node(), Keep::WorldPlacement);
    }
}

void CommonSpawnScaler::Describe(Fields<CommonSpawnScaler>& f) {
    f("Spawner", &CommonSpawnScaler::Spawner);
    f("TargetScale", &CommonSpawnScaler::TargetScale);
}

void CommonSpawnScaler::OnCreate() {
    if (!Spawner)
        Spawner = Node().GetComponent<CommonSpawner>();
    if (Spawner)
        Spawner->OnSpawnAction.Add(this, &CommonSpawnScaler::OnSpawn);
}

void CommonSpawnScaler::OnSpawn() {
    // Scales the object this component sits on, even when Spawner refers to one elsewhere.
    Node().SetLocalScale(TargetScale);
}

} // namespace corvane
