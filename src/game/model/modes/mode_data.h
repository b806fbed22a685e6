#pragma once

#include "base/token.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"

namespace corvane {

class IGeneratedPeriod;

// What every mode's data does unless its kind says otherwise: availability by core level and condition, the locks of
// a point by core level, ship, point and complexity, the player's ship and the modifiers of a flight, and the
// briefing. It owns its generated period, and every change of that period is a change of the mode.
class ModeDataBase : public Object, public IModeImplementation {
public:
    ModeDataBase(Ptr<ModeConfig> config, Ptr<IGeneratedPeriod> generatedPeriod);
    ~ModeDataBase() override;

    virtual void Dispose();

    Ptr<ModeConfig> Config() const override { return _config; }
    IGeneratedPeriod& GeneratedPeriod() const override { return *_generatedPeriod; }
    bool Available() const override;
    Ptr<ModePointData> GetPointData(int32_t point) const override { return nullptr; }
    const std::vector<Ptr<ModePointData>>& Points() const override;
    const std::vector<Ptr<ModeChapterData>>& Chapters() const override;
    Ptr<ModePointData> LastPoint() const override { return nullptr; }
    Ptr<ModePointData> NextPoint() const override { return nullptr; }
    void StartGameplay() override {}
    int32_t GetStars(int32_t chapter) const override { return 0; }
    int32_t GetMaxStars(int32_t chapter) const override { return 0; }
    Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>& config) const override { return nullptr; }
    int32_t GetStageLevel(int32_t point, const GameMissionConfig& mission, MissionComplexity complexity) const override;
    std::vector<IMissionRewardObjectLinkSafe> GetDefaultMissionRewards(ModePointType type) const override { return {}; }
    bool IsPointAvailable(const ModePointData& point, MissionComplexity complexity) const override;
    bool IsLockedByPoint(const ModePointData& point) const override { return false; }
    bool IsLockedByShip(const ModePointData* point, MissionComplexity complexity, ShipConfigLink* ship = nullptr,
                        Rank* rank = nullptr) const override;
    virtual bool IsLockedByComplexity(const ModePointData& point, MissionComplexity complexity) const;

    // A point's questions go to the operations that each kind of mode overrides.
    Ptr<ShipData> GetPlayerShipData(const ModePointData* point, MissionComplexity complexity) const final {
        return GetPlayerShipDataInternal(point, complexity);
    }
    Ptr<ModePointData> GetNextPointData(const ModePointData* point) const final {
        return GetNextPointDataInternal(point);
    }
    GameMissionConfigLink GetConfigMission(const ModePointData& point) const final {
        return GetConfigMissionInternal(point);
    }
    int32_t GetChapter(const ModePointData& point) const final { return GetChapterInternal(point); }
    int32_t UnlockCoreLevel(const ModePointData& point) const override { return _config->UnlockCoreLevel; }
    std::vector<ConfigId<ComplexityModifierBaseConfig>> GetModifiers(const ModePointData& point,
                                                                     MissionComplexity complexity) const override;
    std::string GetTitle(const ModePointData& point) const override;
    std::string GetDescription(const ModePointData& point) const override;
    void OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity complexity, bool pushCurrentToStack) override;

protected:
    virtual Ptr<ShipData> GetPlayerShipDataInternal(const ModePointData* point, MissionComplexity complexity) const;
    virtual Ptr<ModePointData> GetNextPointDataInternal(const ModePointData* point) const { return nullptr; }
    virtual GameMissionConfigLink GetConfigMissionInternal(const ModePointData& point) const;
    virtual int32_t GetChapterInternal(const ModePointData& point) const { return 0; }

    // Raises ChangeEvent when anyone listens.
    void SendChanged();

private:
    Ptr<ModeConfig> _config;
    Ptr<IGeneratedPeriod> _generatedPeriod;
    Token _periodChanged;
    bool _disposed = false;
};

// The mode data base with its config as the kind it is.
template <class TConfig>
class ModeData : public ModeDataBase {
public:
    ModeData(Ptr<TConfig> config, Ptr<IGeneratedPeriod> generatedPeriod)
        : ModeDataBase(config, std::move(generatedPeriod)), _typedConfig(std::move(config)) {}

    const TConfig& TypedConfig() const { return *_typedConfig; }

private:
    Ptr<TConfig> _typedConfig;
};

// Marks the data of a mode of one mission.
class ISingleMissionMode {
public:
    virtual ~ISingleMissionMode() = default;
};

// A mode of one mission: every request for a point makes a new one over the config's point, without server state.
// Battle options, invitations and screens may keep it, so each is shared.
template <class TConfig>
class SingleMissionModeData : public ModeData<TConfig>, public ISingleMissionMode {
public:
    using ModeData<TConfig>::ModeData;

    Ptr<ModePointData> NextPoint() const override { return MakePoint(*this, this->TypedConfig().Point); }
    Ptr<ModePointData> GetPointData(int32_t) const override { return NextPoint(); }
};

// A new point of a single-mission mode.
Ptr<ModePointData> MakePoint(const ModeDataBase& mode, const Ptr<ModePointConfig>& point);

// The player's carrier core level, 0 before the carrier is known.
int32_t PlayerCoreLevel();

} // namespace corvane
