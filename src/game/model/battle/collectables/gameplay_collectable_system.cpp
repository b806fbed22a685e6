#include "game/model/battle/collectables/gameplay_collectable_system.h"

#include "base/math/random.h"
#include "engine/animation/animation_player.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>
#include <cmath>

namespace corvane {

const GameplayDefaultSystem<GameplayCollectableSystem, IGameplayCollectableSystem>
    registered(GameplaySystemKind::Collectable);

namespace {

// More items than one death drops.
constexpr size_t DropsReserved = 32;

bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

} // namespace

void GameplayCollectableSystem::Init(IGameplayContext& context) {
    // Room for a death's loot and for the drops on the screen, taken while the mission loads, so that a drop asks
    // nothing of the heap in play.
    _spareItems.reserve(DropsReserved);
    _sparePicked.reserve(DropsReserved);
    Collectable::ActiveCollectables.reserve(DropsReserved * 4);
    const Ptr<ModePointData>& point = context.Options().Point;
    if (const Ptr<ModeConfig> mode = point && point->HasMode() ? point->Mode().Config() : nullptr)
        ApplyMode(*mode);
}

void GameplayCollectableSystem::ApplyMode(const ModeConfig& mode) {
    if (mode.GlobalCollectableSettings)
        for (const GlobalCollectableSettings& global : *mode.GlobalCollectableSettings)
            if (global.Collectables && Holds(global.Condition))
                for (const CollectableSettings& settings : *global.Collectables)
                    AddGlobalSettings(settings);
    _limits.clear();
    if (mode.CollectableLimitSettings)
        for (const CollectableLimitSettings& limit : *mode.CollectableLimitSettings)
            if (Holds(limit.Condition)) {
                // Both bounds count.
                const int32_t count = limit.MaxCount > limit.MinCount
                                          ? Random::Current().Range(limit.MinCount, limit.MaxCount + 1)
                                          : limit.MinCount;
                _limits[limit.Tag.Id().Id] = {count, limit.Delay};
            }
}

// The device's own clock, which a pause does not stop; read through the game's clock, so that a device whose clock is
// set (or a test's, which moves with its frames) counts the same delay. Universal time, so that a change of the local
// clock's offset in the battle neither shortens nor stretches it.
void GameplayCollectableSystem::Start() {
    _startTime = DateTime::UtcNow();
}

void GameplayCollectableSystem::AddGlobalSettings(const CollectableSettings& settings) {
    if (_disposed)
        return;
    _globalCollectables[settings.Reason].push_back(settings.CollectableMaker);
}

void GameplayCollectableSystem::RemoveGlobalSettings(const CollectableSettings& settings) {
    if (_disposed)
        return;
    const auto found = _globalCollectables.find(settings.Reason);
    if (found == _globalCollectables.end())
        return;
    std::vector<CollectableMakerLink>& makers = found->second;
    if (const auto at = std::ranges::find(makers, settings.CollectableMaker); at != makers.end())
        makers.erase(at);
    if (makers.empty())
        _globalCollectables.erase(found);
}

std::vector<CollectableItem> GameplayCollectableSystem::GeneratedItems(Vector3 position, int depth,
                                                                       const CollectableMaker& maker) {
    std::vector<CollectableItem> items;
    std::vector<const CollectableMakerItem*> picked;
    GenerateItems(items, picked, position, depth, maker);
    return items;
}

void GameplayCollectableSystem::GenerateItems(std::vector<CollectableItem>& items,
                                              std::vector<const CollectableMakerItem*>& picked, Vector3 position,
                                              int depth, const CollectableMaker& maker) {
    LimitData* limit = nullptr;
    if (maker.Tag) {
        const auto found = _limits.find(maker.Tag.Id().Id);
        // Tagged tables drop only in modes that set a limit for their tag.
        if (found == _limits.end())
            return;
        limit = &found->second;
        const TimeSpan elapsed = DateTime::UtcNow() - _startTime;
        if (limit->Count < 1 || elapsed < TimeSpan::FromSeconds(limit->Delay))
            return;
    }
    // This roll's lines follow those of the rolls above it, and are taken off again at the end. By index: a nested roll
    // appends its own, which may move them.
    const size_t first = picked.size();
    maker.RandomItems(picked);
    const size_t last = picked.size();
    if (last == first)
        return;
    if (limit)
        --limit->Count;
    for (size_t index = first; index < last; ++index) {
        const CollectableMakerItem* item = picked[index];
        if (item->Prefab) {
            const int count = Random::Current().Range(item->MinCount, item->MaxCount);
            for (int i = 0; i < count; ++i)
                items.push_back({item->Prefab, position, item->Reward, maker.HSpeed, maker.VSpeed});
        }
        if (depth < CollectableMaker::MaxDepth)
            if (const Ptr<CollectableMaker> nested = item->CollectableMaker.Load())
                GenerateItems(items, picked, position, depth + 1, *nested);
    }
    picked.resize(first);
}

void GameplayCollectableSystem::GenerateAndSpawn(Vector3 position, const CollectableMaker& maker,
                                                 CollectableReason reason) {
    if (_disposed)
        return;
    const Ptr<GameplayCollectableSystem> held(this);
    std::vector<CollectableItem> items = std::exchange(_spareItems, {});
    std::vector<const CollectableMakerItem*> picked = std::exchange(_sparePicked, {});
    // Each table is rolled whole before its loot spawns, as the spawns draw from the same random numbers.
    const auto roll = [&](const CollectableMaker& table) {
        items.clear();
        GenerateItems(items, picked, position, 1, table);
        for (const CollectableItem& item : items)
            Spawn(item);
    };
    roll(maker);
    const auto found = _globalCollectables.find(reason);
    if (found != _globalCollectables.end()) {
        // A copy: an effect may change the lists while loot spawns.
        const std::vector<CollectableMakerLink> globals = found->second;
        for (const CollectableMakerLink& link : globals)
            if (const Ptr<CollectableMaker> global = link.Load())
                roll(*global);
    }
    items.clear();
    _spareItems = std::move(items);
    _sparePicked = std::move(picked);
}

void GameplayCollectableSystem::Spawn(const CollectableItem& item) {
    const Ref<SceneObject> prefab = item.Prefab.Config();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->CollictablesPool() : nullptr;
    if (!prefab || !pool)
        return;
    const Ref<SceneObject> instance = pool->Spawn(prefab, item.Position, Quaternion::Identity);
    if (!instance)
        return;
    // Every spawn sets the reward, so that a pooled instance never grants the one of its earlier use again.
    if (const Ref<Collectable> collectable = instance->GetComponent<Collectable>())
        collectable->Reward = item.Reward ? item.Reward.Load() : nullptr;
    if (const Ref<AnimationPlayer> animation = instance->GetComponent<AnimationPlayer>())
        if (const Ref<ClipState> state = animation->State(); state && !state->Name().empty()) {
            animation->Play(state->Name());
            state->SetTime(Random::Current().Value() * state->Length());
        }
    if (item.HSpeed <= 0)
        return;
    const Vector2 u = Random::Current().InsideUnitCircle();
    const Rect screen = GameCamera::ScreenRect();
    const float half = screen.width / 2;
    const float toMiddle = half != 0 ? (half - (item.Position.x - screen.x)) / half : 0.0f;
    const float h = item.HSpeed;
    if (const Ref<KinematicBody> body = instance->GetComponent<KinematicBody>())
        body->Velocity = {u.x * h + toMiddle * std::abs(u.x) * h, std::abs(u.y * item.VSpeed)};
}

} // namespace corvane
