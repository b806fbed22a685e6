#pragma once

#include "base/fields/enum_info.h"
#include "base/object.h"
#include "base/signal.h"
#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/engine_utils/float_value.h"
#include "game/ground/engine_utils/transition_multiplier_value.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/missions/mission_result.h"
#include "game/model/missions/wreckage_info.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

class AuraCollider;
class Body;
enum class ModePointType : int32_t;
class IRewardObject;
class Ship;
class ShipPreset;

// No battle; options taken but not yet playing; playing; ended in victory or defeat, waiting for the exit delay.
enum class GameplayState : int32_t { None = 0, Starting = 1, Started = 2, Completed = 3, Failed = 4 };
CORVANE_ENUM(GameplayState, None, Starting, Started, Completed, Failed)

// The state of the battle that runs. A fresh one is made at each start and reset when the battle stops.
class GameplayData final : public Object {
public:
    explicit GameplayData(uint64_t flightId = 0);

    // Flight 0, state None: what the battle reads before any battle.
    static const Ptr<GameplayData>& Empty();

    // With the number of escaped enemies that count.
    Signal<int32_t> OffscreenShipsChangeEvent;
    Signal<> TimeLimitChangeEvent;
    // With the seconds that the paused timer will gain.
    Signal<int32_t> PauseTimeLimitEvent;

    uint64_t FlightId = 0;
    // The preset that the next spawn of the local ship uses.
    Ptr<ShipPreset> Preset;
    GameplayState State = GameplayState::None;
    // The local player's ship while it lives.
    Ref<Ship> PlayerShip;
    // The local ship's magnet area, which draws loot in.
    Ref<AuraCollider> PlayerMagnet;
    // The background's scroll speed, with the multipliers of its holders.
    Ptr<TransitionMultiplierValue> BackgroundSpeed;
    // The partner's ship while it lives.
    Ref<Ship> RemotePlayerShip;
    bool Coop = false;
    int32_t CarrierGearScore = 0;
    int32_t ShipGearScore = 0;
    // Seconds of battle so far.
    float GameplayTime = 0;
    bool RecordVideo = false;
    bool DisableMate = false;
    bool DisableAbilities = false;
    bool DisableTechnologies = false;
    // Seconds the battle may last; 0 for no limit.
    float TimeLimit = 0;
    // Escaped enemies that fail the battle; 0 for no limit.
    int32_t OffScreenShipsLimit = 0;
    bool FirstPass = false;
    // Shows the default bubble of the end when nothing else was shown.
    bool ShowDefaultExitMessages = false;
    float FailExitTimeDelay = 0;
    float CompleteExitTimeDelay = 0;
    bool IsSpectator = false;
    bool IsRemoteSpectator = false;
    // The time scale kept while a battle together sleeps.
    float LastTimeScale = 1;
    std::chrono::system_clock::time_point StartSystemTime;
    // A raid's platforms, filled by the carrier.
    std::vector<PlatformInfo> PlatformData;
    // Damage dealt to the boss's ships, and the hit points they and their parts had at most.
    float BossDamage = 0;
    float BossHitPoints = 0;
    // How greedy loot is, as effects set it.
    FloatValue CollectableGreed;
    bool Master = false;
    CoopStatus CoopStatus = CoopStatus::NotSet;
    bool AllowHardResync = false;
    bool IsRemoteCompleteMission = false;
    // The preset of the first spawn, which resurrections other than a life relay reuse.
    Ptr<ShipPreset> StartPreset;
    // Noted for each death of the local ship on a carrier stage. Kept on the client: the server does not hear of it.
    WreckageLog Wreckages;
    // The carrier stage that the battle moved to last; 0 until a carrier battle moves to one.
    int32_t CarrierStage = 0;

    const std::vector<Ptr<IRewardObject>>& Rewards() const { return _rewards; }
    std::vector<Ptr<IRewardObject>>& MutableRewards() { return _rewards; }
    std::vector<ResultTagItem>& EnemyTags() { return _enemyTags; }
    std::vector<ResultTagItem>& CollectableTags() { return _collectableTags; }
    // In the order of their ids.
    const std::vector<uint64_t>& OffScreenShips() const { return _offScreenShips; }
    float BaseSpeed() const { return _baseSpeed; }
    void SetBaseSpeed(float speed) { _baseSpeed = speed; }
    // The record in PlatformData itself, so that what the battle writes into it reaches the result; null for none.
    PlatformInfo* CurrentPlatformData() {
        return _currentPlatformData && *_currentPlatformData < PlatformData.size()
                   ? &PlatformData[*_currentPlatformData]
                   : nullptr;
    }
    const PlatformInfo* CurrentPlatformData() const { return const_cast<GameplayData*>(this)->CurrentPlatformData(); }

    // The player's speed as a factor of the base speed.
    static float PlayerSpeed();
    bool IsLocalPlayerDead() const;
    bool IsRemotePlayerDead() const;
    int32_t OffscreenShipsCount() const;

    // A body that enemies attack instead of the players; a dead or null one is ignored. It leaves when it dies.
    void AddAdditionalTarget(const Ref<Body>& body);
    void RemoveAdditionalTarget(const Ref<Body>& body);
    // What enemies aim at: the additional target added last that lives, else the local ship, else the partner's.
    // The players' ships can be targeted only while no additional target lives.
    Ref<Body> AnyPlayerTarget();

    // Counts an escaped enemy by its network id; one without an id, with id 0 or already counted changes nothing.
    void AddOffScreenShip(const Ship& ship);
    // True when any id was new.
    bool AddUniqueOffScreenShips(const std::vector<uint64_t>& ids);
    void ClearOffscreenShips() { _offScreenShips.clear(); }

    void SetTimeLimit(float limit);
    void PauseTimeLimit(int32_t timeAdd) { PauseTimeLimitEvent(timeAdd); }

    // The first platform of that index, or none.
    void SetCurrentPlatformData(int32_t index);
    bool HasPassedNotCompletedPlatforms() const;
    bool AllPlatformsCompleted() const;
    void CompletePassedPlatforms();

    // The share of the mission done, 0 to 1: the distance flown on most points, the boss's damage on a boss point, and
    // both, each scaled by the balance, on a mini-boss point. A stage without a length has no distance share.
    float MissionProgress(ModePointType pointType, float position, float length) const;

    // Resets what the battle gathered and kills the ships that are left.
    void Destroy();

private:
    void OnAdditionalTargetDeath(Body& body, DamageReason reason, bool local);
    void SetPlayersTargetable(bool targetable);

    std::vector<Ptr<IRewardObject>> _rewards;
    std::vector<ResultTagItem> _enemyTags;
    std::vector<ResultTagItem> _collectableTags;
    // Sorted, with room for a stage's ships from the start, so that a ship that leaves the screen takes no memory.
    std::vector<uint64_t> _offScreenShips;
    float _baseSpeed = 0;
    std::optional<size_t> _currentPlatformData;
    std::vector<Ref<Body>> _additionalTargets;
};

} // namespace corvane
