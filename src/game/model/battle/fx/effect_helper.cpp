/*
 * Places a visual from one of two pools and fills those pools ahead of use. Both public Spawn
 * overloads lead to the private one, with or without a placement, where a hit takes precedence
 * over a template. A visual spawned without a parent is then handed to the stage's shiftable
 * objects. Preloading follows the same precedence and goes on into the effect players found inside
 * a template, which call back here for their own slots.
 */
#include "game/model/battle/fx/effect_helper.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/model/battle/fx/effect_player.h"
#include "game/model/battle/i_battle_scene.h"
#include "game/model/battle/visuals/hit_pool.h"
#include "game/model/missions/stage_controller.h"

namespace corvane {

Ref<SceneObject> EffectHelper::Spawn(const Ref<SceneObject>& prefab, const Ref<HitBase>& hit,
                                     const Ref<SceneObject>& parent, Pool::DespawnCallback despawnCallback) {
    return Spawn(prefab, hit, std::nullopt, parent, std::move(despawnCallback));
}

Ref<SceneObject> EffectHelper::Spawn(const Ref<SceneObject>& prefab, const Ref<HitBase>& hit, Vector3 position,
                                     Quaternion rotation, const Ref<SceneObject>& parent,
                                     Pool::DespawnCallback despawnCallback) {
    return Spawn(prefab, hit, std::pair(position, rotation), parent, std::move(despawnCallback));
}

Ref<SceneObject> EffectHelper::Spawn(const Ref<SceneObject>& prefab, const Ref<HitBase>& hit,
                                     std::optional<std::pair<Vector3, Quaternion>> placement,
                                     const Ref<SceneObject>& parent, Pool::DespawnCallback despawnCallback) {
    Ref<SceneObject> instance;
    if (hit) {
        HitPool::PushCallback pushed;
        // The hit pool reports a HitBase while the caller expects a scene object, so the callback
        // is wrapped to pass the node on. The wrapper keeps the original owner, and an empty
        // callback stays empty.
        if (despawnCallback)
            pushed = {despawnCallback.GetOwner(),
                      [despawnCallback](Ref<HitBase> back) { despawnCallback(back ? Ref(&back->Node()) : nullptr); }};
        const Ref<HitBase> visual = HitPool::Instance().Pop(hit, std::move(pushed));
        if (!visual)
            return nullptr;
        instance = &visual->Node();
        if (placement)
            instance->SetPositionAndRotation(placement->first, placement->second);
        // Parenting comes after placement and keeps the world position, so a given placement holds
        // under the parent. Without one, the visual stays where it was until the caller sets its
        // local position, as EffectPlayer does.
        if (parent)
            instance->SetParent(parent, Keep::WorldPlacement);
    }
    if (!instance && prefab) {
        const Ref<SpawnPool> pool = AppController::Pool()->FxPool();
        instance = placement ? pool->Spawn(prefab, placement->first, placement->second, parent, despawnCallback)
                             : pool->Spawn(prefab, parent, despawnCallback);
    }
    // A parented visual moves with its parent, so only a free one is added to the stage.
    if (!parent && instance)
        ApplySpawnModifiers(instance);
    return instance;
}

void EffectHelper::ApplySpawnModifiers(const Ref<SceneObject>& object) {
    const Ref<ISceneManager> scenes = AppController::Scene();
    // Each link may be missing, such as a scene whose controller is not a battle; the chain then
    // ends in null and the object is left alone.
    const Ref<IBattleScene> battle = scenes ? scenes->ControllerAs<IBattleScene>() : nullptr;
    if (const Ref<StageController> stage = battle ? battle->StageController() : nullptr)
        stage->AddToShiftableObjects(object);
}

Routine EffectHelper::PreloadFxEnumerator(Ref<SceneObject> go, Ref<HitBase> hit, int count) {
    if (hit) {
        HitPool::Instance().Prespawn(hit); // By its own count.
        co_return;
    }
    if (!go)
        co_return;
    AppController::Pool()->FxPool()->EnsurePrefabPool(go, count, -1);
    // Leaves a frame between filling this pool and starting on the nested players, which spreads
    // the work out.
    co_yield NextFrame{};
    // Searches the template itself, inactive children included, since a child that is off now may
    // be switched on later and spawn its own effects.
    for (const Ref<EffectPlayer>& player : go->GetComponentsInChildren<EffectPlayer>(Inactive::Include)) {
        if (player)
            co_yield player->PreloadEnumerator(count);
    }
}

} // namespace corvane
