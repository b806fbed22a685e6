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
class Ship;
struct TriggerCustomEventConfig;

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
    // The message bubble of a battle's end; false when none is shown.
    bool ShowMessageWindow(const MessageBubbleControllerLink&) {
        NotBuilt("the gameplay manager's battle");
        return false;
    }
    // The stage asks for the end of the mission; only a battle that has started acts on it.
    void CompleteMission(bool earlyExit, bool showMessage, bool asyncExit) { NotBuilt("the battle's completion"); }
    void MissionFail(bool earlyExit, bool showMessage, bool asyncExit) { NotBuilt("the battle's failure"); }
    // Every listener hears every custom event of the stage.
    void DispatchCustomTrigger(const TriggerCustomEventConfig& trigger) {
        NotBuilt("the battle's custom stage events");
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

private:
    Ptr<GameplayData> _data;
    Ptr<GameplayContext> _context;
    std::optional<GameplayOptions> _options;
    std::vector<Ref<AIBase>> _ais;
    std::vector<int> _freeAISlots;
};

} // namespace corvane
