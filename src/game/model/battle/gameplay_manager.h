#pragma once

#include "base/routine.h"
#include "base/routine_runner.h"
#include "base/signal.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/i_gameplay_status.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/gameplay_match_timer.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/visuals/message_bubble.h"

#include <chrono>
#include <map>

namespace corvane {

class AIBase;
class CarrierBehaviour;
class Body;
class Collectable;
class ILoadWindow;
class IRewardObject;
class MessageBase;
class EndMissionMessage;
class SetupMessage;
class PickupItem;
class ShipPreset;
class ShipSpawnData;
enum class DisconnectReason : int32_t;
class MissionResult;
class SceneController;
class SceneConfig;
class SceneObject;
struct ServerStatus;
class Ship;
struct DamageValue;
struct TriggerCustomEventConfig;

// Runs a battle from its start to its result.
class GameplayManager final : public Object, public IManager, public IUpdateListener, public IGameplayStatus {
public:
    // When a battle stops, whether its mission ended or it was aborted; not for one that never left Starting.
    Signal<> MissionFinishEvent;
    // When the partner's ship has spawned.
    Signal<const Ref<Ship>&> RemotePlayerSpawnEvent;
    // The partner left the battle or the connection to it was lost; once per battle for a leave.
    Signal<> RemotePlayerLeaveEvent;
    // The partner's ship fell asleep (true) or woke up.
    Signal<bool> RemotePlayerSleepEvent;
    // The partner sent an emoji.
    Signal<int32_t> EmojiEvent;
    // The partner chose the carrier's platforms, by stage index.
    Signal<const std::vector<int32_t>&> CoopChangedPlatform;
    // When the body of any ship of the battle dies, for whatever reason.
    Signal<Ship&, DamageReason> ShipDeathEvent;
    // An enemy flew out of the screen; drones and player ships do not count.
    Signal<const Ship&> ShipBecameOffscreenEvent;
    Signal<const Ref<Ship>&, SpawnType> PlayerShipSpawnEvent;
    Signal<const Ref<Ship>&, DamageReason> PlayerShipDeadEvent;
    Signal<const Ref<Ship>&, DamageReason> EnemyShipDeadEvent;
    Signal<const DamageValue&, bool> PlayerShipDamageEvent;
    Signal<const DamageValue&, bool> EnemyDamageEvent;
    // A part of a boss has died.
    Signal<Body&, DamageReason> BossBodyDeadEvent;
    // A carrier turret was destroyed.
    Signal<Body&, DamageReason> TurretDeadEvent;
    // A tournament raid's scores: for a turret destroyed, and for a platform left, with the time it left.
    Signal<Body&, int> TournamentTurretScoreEvent;
    Signal<std::chrono::milliseconds, int> TournamentPlatformScoreEvent;
    // A reward was added to the battle's list.
    Signal<> RewardsChangeEvent;
    // Base speed over the stage's base speed, base speed, background speed, player speed.
    Signal<float, float, float, float> SpeedChangeEvent;
    // A started battle has stopped and sent its result.
    Signal<> GameStopEvent;
    // A custom event of the stage, as the stage's script fires it.
    Signal<const TriggerCustomEventConfig&> TriggerCustomEvent;
    // A raid's carrier has reached its neutral position, where the next platform is chosen.
    Signal<const Ref<CarrierBehaviour>&> ShowNeutralPosition;
    // The raid's fought platform has changed.
    Signal<> BattleshipStageChangedEvent;

    void Declare(Dependencies& needs) override {
        needs.Require<INetworkManager, ITimeManager, ISocialManager, ILoadscreenManager, IPoolManager, IServerManager,
                      ISoundManager, IAssetManager, ISceneManager, IPlayerManager>();
    }
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    // Runs one battle; ignored while one runs. `systems` replace the defaults of their kinds; null entries are skipped.
    void StartGame(GameplayOptions options, std::vector<Ptr<IGameplaySystem>> systems = {});
    // Ends the battle at once without a result, as a restart does. Also before Init, since a restart can come at any
    // time.
    void AbortGame() override;
    Situation CurrentSituation() const override;
    std::optional<std::pair<Color, Color>> BorderColors() const override;

    // Null outside a battle.
    const Ptr<GameplayData>& Data() const { return _data; }
    // The state of the battle that starts, made fresh for each.
    void SetData(Ptr<GameplayData> data) { _data = std::move(data); }
    // The options of the battle, as StartGame keeps them.
    void SetOptions(GameplayOptions options) { _options = std::move(options); }
    // The running battle's systems; null outside a battle.
    Ref<GameplayContext> Context() const { return _context; }
    // The context of the battle that starts; null once its game scene is cleared.
    void SetContext(Ptr<GameplayContext> context) { _context = std::move(context); }
    bool IsRunning() const { return _data && _data->State != GameplayState::None; }
    const std::optional<GameplayOptions>& Options() const { return _options; }
    // The co-op partner. Events about it that come while no battle runs are ignored.
    void OnPlayerEvent(const SetupMessage* message);
    void OnJoinedEvent();
    void OnLeaveEvent(bool isLocal);
    void OnDisconnectedEvent(DisconnectReason reason);
    void NetworkOnRemoteLeaveWarningEvent();
    void NetworkOnRemoteRestoreEvent();
    void NetworkOnReceivedEvent(const MessageBase& message);
    // The partner's ship has come in on this side.
    void RemotePlayerSpawned(const Ref<Ship>& ship, const ShipSpawnData& data);
    // The factor that weakens the local ship towards the partner's power, for the preset that spawns.
    void RecalculateNormalization(const Ptr<ShipPreset>& current);
    float CoopNormalization() const { return _coopNormalization; }
    // The local player watches the partner fly on.
    void StartSpectator();
    // Ends the battle a while after both players only watch.
    void TryFailGameAsSpectator();
    // Slows the battle almost to a stop while neither side has an active ship.
    void CheckCoopPause();
    void SleepCoop();
    void WakeUpCoop();
    bool IsCoopSleeping() const { return _sleep; }
    void SendEmoji(int32_t emojiId);
    void SendPlatformChosedMessage(const std::vector<int32_t>& stages);
    void DispatchRemoteLeaveEvent();
    // The partner's end of the mission.
    void ProcessEndMission(const EndMissionMessage& message);
    // The message bubble of a battle's end; false when none is shown.
    bool ShowMessageWindow(const MessageBubbleControllerLink& link) { return _messageBubbleManager.Show(link); }
    const MessageBubbleManager& MessageBubbles() const { return _messageBubbleManager; }
    // Every listener hears every custom event of the stage.
    void DispatchCustomTrigger(const TriggerCustomEventConfig& trigger) { TriggerCustomEvent(trigger); }
    void ShowNeutralCarrierPosition(const Ref<CarrierBehaviour>& carrier) { ShowNeutralPosition(carrier); }
    // The carrier tells of a destroyed platform: the stage-changed event, then the intermediate result while
    // platforms remain.
    void DispatchChangePlatform();
    // The carrier fought in this battle: the first spawned ship that carries one, until that ship dies.
    const Ref<CarrierBehaviour>& Carrier() const { return _carrierBehaviour; }
    // Where the player's wrecks fall.
    void SetCarrierStage(int32_t stage) {
        if (_data)
            _data->CarrierStage = stage;
    }
    // The movement AIs that tick while the battle runs. Registering gives the AI's slot.
    int RegisterAI(AIBase& ai);
    void UnregisterAI(AIBase& ai);
    void ReleaseAI();
    // Ticks every AI once; one that throws is logged and its object destroyed.
    void UpdateAI(float deltaTime);
    // The share of the mission done, as the resurrection popup shows it; 0 outside a battle.
    float GetMissionProgress() const;
    // Shakes the battle view with a power alone, as a body that shows damage does.
    void Quake(float power);
    // Vibrates the device when the player's settings allow it.
    static void Vibrate(int64_t milliseconds);
    // Gives a collectable's contents to the ship that took it, and records its tags; false when it was taken before.
    bool ApplyCollectable(Collectable& collectable, const Ref<Body>& target);
    // Counts each tag once more among the battle's collectable tags.
    void AddCollectableTags(const std::vector<TagConfigLink>& tags);
    // Adds a reward won in the battle to the battle's list; a null reward adds nothing.
    void AddReward(const Ptr<IRewardObject>& reward);
    // The rewards of the battle, and those among them that carry a tag, each counted once.
    int32_t GetTotalRewardCount() const;
    int32_t GetRewardCount(const TagConfigLink& tag) const;
    // A pickup was taken on this side: its tags and one to the pickup count, in a started battle.
    void OnPickupItem(PickupItem& item);
    // The same count, without tags.
    void CollectPickupItem(PickupItem& item);
    // The pickup count changed since the partner last heard of it.
    bool NeedPickupItemsSync() const { return _needPickupItemsSync; }

    // The local ship's power, for the start and the partner.
    int32_t CurrentPower = 0;
    int32_t MaxPower = 0;

    // Speeds. Each holder sets one multiplier; the largest in force counts, times the extra factors.
    float SpeedMultiplier() const { return _rawSpeedMultiplier * _additionalSpeedMultiplier; }
    void SetSpeedMultiplier(const Object& holder, float speed, float transitionTime);
    void RemoveSpeedMultiplier(const Object& holder, float transitionTime);
    void AddExtraSpeedMultiplier(float multiplier, float transitionTime);
    // 0 or below resets the extra factor to 1.
    void RemoveExtraSpeedMultiplier(float multiplier, float transitionTime);
    // Only while the battle is Started.
    void SetBaseSpeed(float speed, float transitionTime);
    void ReportSpeedChange();

    // The end of a battle. Each is ignored unless the battle is Started, and the outcome is decided once.
    void CompleteMission(bool earlyExit, bool showMessage, bool asyncExit);
    void MissionFail(bool earlyExit, bool showMessage, bool asyncExit,
                     const MessageBubbleControllerLink& protectionFail = {});
    void MissionFailWithoutDelay(bool earlyExit, bool showMessage);
    void DispatchMissionEnd(GameplayState state, bool earlyExit, bool showMessage, bool allowDelay, bool asyncExit,
                            const MessageBubbleControllerLink& protectionFail);
    bool IsGoalsCompleted() const;
    bool IsPvpVictory() const;
    // Builds and sends the result, tears the battle down and loads the lobby.
    void StopGame();
    void DebugStopGame(bool win);
    Ptr<MissionResult> GetResult() const;
    // A raid's progress: the result with the victory of its platforms.
    Ptr<MissionResult> GetIntermediateResult() const;
    void SendIntermediateMissionResult();

    // The local player's ship.
    void SpawnPlayer(SpawnType spawnType);
    Vector3 GetPlayerSpawnPosition() const;
    void InitPlayerShip(const Ref<SceneObject>& object, const Ptr<ShipPreset>& preset, const ShipSpawnData& spawnData);
    void OnPlayerSpawned(const Ref<Ship>& ship, SpawnType spawnType);
    // Only while Started and while the local ship is gone or dead.
    void ResurrectPlayer(SpawnType spawnType);
    void OnPlayerShipParamValuesChanged();
    void OnObjectSpawned(Ref<SceneObject> object);
    // A ship that left the screen reports here before its body is destroyed.
    void OnShipBecameOffScreen(const Ship& ship);
    // Fails the battle once as many enemies have escaped as its limit allows.
    void CheckOffScreenShips();
    // Each frame of a started battle: the counters, the pickups and the escaped enemies that changed, to the partner.
    void SendCountersSyncMessages();
    void SendSyncOffscreenShips();
    void OnBodyDamage(Body& body, const DamageValue& value, DamageReason reason, bool local);
    void OnShipBodyDeath(Body& body, DamageReason reason, bool local);
    void OnBossBodyDeath(Body& body, DamageReason reason, bool local);
    void OnTurretBodyDeath(Body& body, DamageReason reason, bool local);
    void DispatchTurretDeath(Body& body, DamageReason reason);
    // A tournament raid's scores of one turret kill on the current platform, and of leaving a platform with that much
    // time; 0 when the league does not load.
    int32_t GetTournamentCurrentTurretScores(int32_t currentStageIndex) const;
    int32_t GetTournamentCurrentPlatformScores(int32_t milliseconds) const;
    // A boss part's new maximum changes the bosses' sum by the difference.
    void BodyOnMaxHitpointsChangedEvent(Body& body, float old);

    // The handshake and the loop; public for the tests that drive a battle without a client.
    void OnMatchedEvent();
    void OnSceneReady(SceneController& scene);
    void OnNetworkReady();
    void OnPlayEvent();
    void OnSceneClear(ConfigId<SceneConfig> sceneId);
    void OnPauseClock(bool pause);
    // A server that stops for its works fails a started battle at once, with no end message.
    void ServerCheckerOnChangedEvent(const ServerStatus& status);
    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }
    // What the loading screen shows while a co-op battle connects.
    const Ptr<GameplayLoadingProgress>& LoadingProgress() const { return _loadingProgress; }
    // Whether the screen is kept awake now.
    bool ScreenAwake() const { return _screenAwake; }

private:
    void SendPlay();
    void OnPlayerShipDeath(Body& body, DamageReason reason, bool local);
    void OnPlayerShipHeal(Body& body, float value, DamageReason reason);
    // Counts each tag once more among the battle's enemy tags.
    void AddEnemyTags(const std::vector<TagConfigLink>& tags);
    Routine AccelerateBaseSpeedRoutine(float targetSpeed, float time);
    Routine ExitRoutine(float delay);
    void RecalculateRawSpeed(float transitionTime);
    void ClearBattle();
    void UnsubscribeBattle();
    void OnRemotePlayerShipDeathEvent(Body& body, DamageReason reason, bool local);
    void RemotePlayerSleepChangedEvent(bool sleep);
    void OnShipSleepChanged(bool sleep);
    void CancelSpectatorTimer();
    void HideSleepWindow();
    Routine SpectatorExitRoutine(float delay);

    Ptr<GameplayData> _data;
    Ptr<GameplayContext> _context;
    // The escaped enemies are to be told to the partner.
    bool _needShipsPassedSync = false;
    bool _needPickupItemsSync = false;
    std::optional<GameplayOptions> _options;
    Ref<CarrierBehaviour> _carrierBehaviour;
    std::vector<Ref<AIBase>> _ais;
    std::vector<int> _freeAISlots;
    std::map<const Object*, float> _speedMultiplier;
    RoutineHandle _accelerateRoutine;
    RoutineHandle _exitRoutine;
    MessageBubbleManager _messageBubbleManager;
    float _additionalSpeedMultiplier = 1;
    float _rawSpeedMultiplier = 1;
    float _coopNormalization = 1;
    bool _networkReady = false;
    bool _sceneReady = false;
    // The frames that the start has waited for the fixed steps to line up with a frame.
    static constexpr float PlayPhaseTolerance = 0.01f; // Of a fixed step.
    static constexpr int MaxPlayWaitFrames = 10;
    int _playWaitedFrames = 0;
    Token _playWait;
    int64_t _playBeganFrame = -1; // Of the world's frames.
    Token _hideLoading;
    bool _remoteCompletedMission = false;
    float _remoteCurrentPower = 0;
    float _remoteMaxPower = 0;
    bool _remotePowerGot = false;
    bool _remoteLeaveDispatched = false;
    bool _remoteLeaveWarning = false;
    bool _sleep = false;
    // The unscaled time at which the blend of the last wake-up is over.
    double _wakeUpBlendEnd = 0;
    Ref<ILoadWindow> _loadingWindow;
    Ptr<GameplayLoadingProgress> _loadingProgress = Make<GameplayLoadingProgress>();
    Ptr<GameplayMatchTimer> _matchingTimer = Make<GameplayMatchTimer>();
    bool _loadingWindowWanted = false;
    RoutineHandle _spectatorAllDeathTimer;
    bool _screenAwake = false;
    bool _initialised = false;
};

} // namespace corvane
