#pragma once

#include "base/signal.h"
#include "game/app/container/container.h"
#include "game/app/manager_types.h"
#include "game/battle/combat/body_layer.h"
#include "game/battle/controller/gameplay_context.h"
#include "game/battle/controller/gameplay_data.h"
#include "game/battle/controller/gameplay_options.h"
#include "game/content/assets/asset_links.h"

namespace corvane {

class AIBase;
class Body;
class Collectable;
class IRewardObject;
class PickupItem;
class Ship;

// Runs a battle from its start to its result.
class GameplayManager final : public Object, public IManager {
public:
    // Where the battle is being fought. All 0 outside one.
    struct Situation {
        uint32_t Mode = 0;
        int Point = 0;
        int Complexity = 0;
        float Progress = 0; // The position in the stage.
    };

    // When a battle stops, whether its mission ended or it was aborted.
    Signal<> MissionFinishEvent;
    // When the partner's ship has spawned.
    Signal<const Ref<Ship>&> RemotePlayerSpawnEvent;
    // When the body of any ship of the battle dies, for whatever reason.
    Signal<Ship&, DamageReason> ShipDeathEvent;

    void Declare(Dependencies& needs) override {
        needs.Require<INetworkManager, ITimeManager, ISocialManager, ILoadscreenManager, IPoolManager, IServerManager,
                      ISoundManager, IAssetManager, ISceneManager, IPlayerManager>();
    }
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}

    // Also before Init, since a restart can come at any time.
    void AbortGame() { NotBuilt("the gameplay manager's battle"); }
    Situation CurrentSituation() const {
        NotBuilt("the gameplay manager's battle");
        return {};
    }

    // Null outside a battle.
    const Ptr<GameplayData>& Data() const { return _data; }
    // The state of the battle that starts, made fresh for each.
    void SetData(Ptr<GameplayData> data) { _data = std::move(data); }
    // The running battle's systems; null outside a battle.
    Ref<GameplayContext> Context() const { return _context; }
    // The context of the battle that starts; null once its game scene is cleared.
    void SetContext(Ptr<GameplayContext> context) { _context = std::move(context); }
    bool IsRunning() const { return _data && _data->State != GameplayState::None; }
    // Takes over the options of the battle to start; they stay until the next start.
    void StartGame(GameplayOptions options) {
        _options = std::move(options);
        NotBuilt("the gameplay manager's battle");
    }
    const std::optional<GameplayOptions>& Options() const { return _options; }
    // Brings the local ship back after a resurrection, with the battle's preset.
    void ResurrectPlayer(SpawnType spawnType) { NotBuilt("the gameplay manager's resurrection of the player"); }
    // Fails the battle; an early exit gives up before the stage's end.
    void MissionFail(bool earlyExit, bool showMessage, bool async) { NotBuilt("the gameplay manager's mission fail"); }
    // The local player watches the partner fly on.
    void StartSpectator() { NotBuilt("the gameplay manager's spectator"); }
    // The message bubble of a battle's end; false when none is shown.
    bool ShowMessageWindow(const MessageBubbleControllerLink&) {
        NotBuilt("the gameplay manager's battle");
        return false;
    }
    // The movement AIs that tick while the battle runs. Registering gives the AI's slot.
    int RegisterAI(AIBase& ai);
    void UnregisterAI(AIBase& ai);
    // Ticks every AI once; one that throws is logged and its object destroyed.
    void UpdateAI(float deltaTime);
    // The share of the mission done, as the resurrection popup shows it; 0 outside a battle.
    float GetMissionProgress() const;
    // Shakes the battle view with a power alone, as a body that shows damage does.
    void Quake(float power);
    // Gives a collectable's contents to the ship that took it, and records its tags; false when it was taken before.
    bool ApplyCollectable(Collectable& collectable, const Ref<Body>& target) {
        (void)collectable;
        (void)target;
        NotBuilt("the battle controller's collecting of loot");
        return false;
    }
    // Adds a reward won in the battle.
    void AddReward(const Ptr<IRewardObject>& reward) {
        (void)reward;
        NotBuilt("the battle controller's rewards");
    }
    // A pickup was taken on this side: its tags and one to the pickup count, in a started battle.
    void OnPickupItem(PickupItem& item) {
        (void)item;
        NotBuilt("the battle controller's pickup count");
    }
    // The same count, without tags.
    void CollectPickupItem(PickupItem& item) {
        (void)item;
        NotBuilt("the battle controller's pickup count");
    }

private:
    Ptr<GameplayData> _data;
    Ptr<GameplayContext> _context;
    std::optional<GameplayOptions> _options;
    std::vector<Ref<AIBase>> _ais;
    std::vector<int> _freeAISlots;
};

} // namespace corvane
