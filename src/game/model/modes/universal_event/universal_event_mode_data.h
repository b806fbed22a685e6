#pragma once

#include "base/token.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/mode_point_records.h"
#include "game/model/modes/game_event_mode_data.h"
#include "game/model/modes/i_mode_factory.h"
#include "game/model/modes/universal_event/universal_event_mode_config.h"

#include <map>

namespace corvane {

class ComplexityModifierBaseConfig;
class DayGeneratedPeriod;
class IConnectionManager;
class IRuleManager;
class IServerManager;
class ITimeManager;
class ShipData;
class UniversalEventTutorialModeData;
struct BonusShipsEventResponse;
struct GetUniversalEventModeInfoResponse;

// What the event's screens read of the event and of its tutorial alike, beside the mode data that both are. It stands
// apart from the mode interfaces, which the mode data already has once.
class IUniversalEventModeData {
public:
    virtual ~IUniversalEventModeData() = default;

    // The ship chosen on the event's briefing; null until chosen.
    virtual Ptr<ShipData> SelectedShip() const = 0;
    virtual void SetSelectedShip(Ptr<ShipData> ship) = 0;
    virtual const BaseUniversalEventModeConfig& BaseConfig() const = 0;
    // The modifier that the point carries, or null.
    virtual Ptr<ComplexityModifierBaseConfig> GetModifier(int32_t point) const = 0;
};

// The event and its tutorial: the enemy level of both follows the player's story progress, not the mission's own.
template <class T>
class BaseUniversalEventModeData : public AbstractGameEventModeData<T>, public IUniversalEventModeData {
public:
    BaseUniversalEventModeData(Ref<IGameEventManager> gameEventManager, Ref<IModeManager> modeManager, Ptr<T> config,
                               Ptr<IGeneratedPeriod> generatedPeriod)
        : AbstractGameEventModeData<T>(std::move(gameEventManager), config, std::move(generatedPeriod)),
          _modeManager(std::move(modeManager)) {}

    Ptr<ShipData> SelectedShip() const override { return _selectedShip; }
    void SetSelectedShip(Ptr<ShipData> ship) override { _selectedShip = std::move(ship); }
    const BaseUniversalEventModeConfig& BaseConfig() const override { return this->TypedConfig(); }

    int32_t GetStageLevel(int32_t point, const GameMissionConfig& mission,
                          MissionComplexity complexity) const override {
        return UniversalStageLevel(BaseConfig(), *_modeManager, point, mission, complexity);
    }
    Ptr<ShipData> GetPlayerShipDataInternal(const ModePointData* point, MissionComplexity complexity) const override {
        return _selectedShip ? _selectedShip : ModeDataBase::GetPlayerShipDataInternal(point, complexity);
    }

protected:
    const Ref<IModeManager>& ModeManager() const { return _modeManager; }

private:
    Ref<IModeManager> _modeManager;
    Ptr<ShipData> _selectedShip;
};

// The level of the story point that anchors the mode's points (the last completed one whose type the mode names,
// else story point 2), shifted by the complexity table for the story progress, and never below 1. Without story
// progress the mission's own level.
int32_t UniversalStageLevel(const BaseUniversalEventModeConfig& config, const IModeManager& modes, int32_t point,
                            const GameMissionConfig& mission, MissionComplexity complexity);

// The point of another mode that is flown in place of an event point today.
struct ChangedPoint {
    ChangedPoint(Ptr<ModeConfig> mode, int32_t point) : Mode(std::move(mode)), Point(point) {}

    Ptr<ModeConfig> Mode;
    int32_t Point = 0;
};

// The event: each day the server names which point of which mode stands behind each of its points, and which
// modifier each point carries, and hands out bonus ships. Until the first points arrive, and while a point of its
// tutorial is still to be completed, the tutorial stands in for it on the event's screens.
class UniversalEventModeData final : public BaseUniversalEventModeData<UniversalEventModeConfig> {
public:
    struct Services {
        Ref<IServerManager> Server;
        Ref<IGameEventManager> GameEvents;
        Ref<IModeManager> Modes;
        Ref<ITimeManager> Time;
        // The reroll of the bonus ships goes through it, so that a refusal comes back to the screen.
        Ref<IConnectionManager> Connection;
    };

    UniversalEventModeData(Services services, Ptr<UniversalEventModeConfig> config,
                           Ptr<IGeneratedPeriod> generatedPeriod);

    void Dispose() override;

    // Raised whenever the bonus ships' day reports a change.
    Signal<> BonusShipsPeriodChangeEvent;

    IGeneratedPeriod& PointsGeneratedPeriod() const;
    // The tutorial while it is active, else the event.
    Ref<IUniversalEventModeData> ActualMode() const;
    bool IsTutorialActive() const;
    // Null when the mode manager holds no such mode.
    Ref<UniversalEventTutorialModeData> TutorialMode() const;
    // No points yet and the whole tutorial completed: the first reset costs nothing.
    bool FreeRerollAvailable() const;
    bool IsBonusShipsPeriodActive() const;
    bool IsBonusShip(ConfigId<ShipConfig> ship) const;

    // Answers whether the server drew new ships; a refusal changes nothing.
    void RerollBonusShips(bool free, Callback<void(bool)> callback);
    // Asks for the day's points and modifiers again.
    void UpdateModeInfo();
    // A new set of the day's points; its price is the screen's to take.
    void Reroll(Action callback);

    Ptr<ComplexityModifierBaseConfig> GetModifier(int32_t point) const override;
    std::vector<ConfigId<ComplexityModifierBaseConfig>> GetModifiers(const ModePointData& point,
                                                                     MissionComplexity complexity) const override;
    GameMissionConfigLink GetConfigMissionInternal(const ModePointData& point) const override;
    void OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity complexity, bool pushCurrentToStack) override;

private:
    void InitBonusShips(const std::optional<PointShipsData>& ships);
    void InitModifiers(const WireArray<PointModifierDataItem>& points);
    void InitChangedPoints(const WireArray<ChangedPointDataItem>& points, DateTime generateTime);
    void OnInfoResponse(const Ptr<GetUniversalEventModeInfoResponse>& response);
    void OnBonusShipsEvent(const BonusShipsEventResponse& event);
    bool AllTutorialCompleted() const;
    bool IsOwn(ResourceId mode) const;

    Services _services;
    std::map<int32_t, Ptr<ComplexityModifierBaseConfig>> _modifiers;
    std::map<int32_t, ChangedPoint> _changedPoints;
    std::vector<BonusShipData> _bonusShips;
    Token _updateBonusShipsListener;
    Token _bonusShipsPeriodChanged;
    Ptr<DayGeneratedPeriod> _pointsGeneratedPeriod;
    Ptr<DayGeneratedPeriod> _bonusShipsGeneratedPeriod;
    bool _disposed = false;
};

// The fixed points that come before the event's first generated ones. Each shows the first modifier of its point.
class UniversalEventTutorialModeData final : public BaseUniversalEventModeData<UniversalEventTutorialModeConfig> {
public:
    using BaseUniversalEventModeData::BaseUniversalEventModeData;

    Ptr<ComplexityModifierBaseConfig> GetModifier(int32_t point) const override;
    void OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity complexity, bool pushCurrentToStack) override;
};

// Makes the event's data over the active rule of its game event. Dropped at every scene load: the data it makes
// keeps the managers, not the factory.
class UniversalEventModeFactory final : public Object,
                                        public ISceneInstant,
                                        public IModeFactory<UniversalEventModeConfig> {
public:
    void Declare(Dependencies& needs) override;

    Ptr<IModeData> Create(Ptr<UniversalEventModeConfig> config) const override;

private:
    Ref<IConnectionManager> _connectionManager;
    Ref<IServerManager> _serverManager;
    Ref<ITimeManager> _timeManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IModeManager> _modeManager;
    Ref<IRuleManager> _ruleManager;
};

// The same for the tutorial.
class UniversalEventTutorialModeFactory final : public Object,
                                                public ISceneInstant,
                                                public IModeFactory<UniversalEventTutorialModeConfig> {
public:
    void Declare(Dependencies& needs) override;

    Ptr<IModeData> Create(Ptr<UniversalEventTutorialModeConfig> config) const override;

private:
    Ref<ITimeManager> _timeManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IModeManager> _modeManager;
    Ref<IRuleManager> _ruleManager;
};

} // namespace corvane
