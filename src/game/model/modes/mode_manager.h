#pragma once

#include "base/token.h"
#include "game/ground/connection/player_id.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/social/notifications/i_notification_manager.h"

#include <optional>
#include <unordered_map>

namespace corvane {

class IServerManager;
class ITimeManager;
class ModeConfig;
class ModeDataBase;
class ModePointData;
class PatrolModeData;
class ComplexityModifierBaseConfig;
struct CarrierDescriptor;
struct LocalCompleteMissionEventResponse;
struct ModeChangedEventResponse;
struct ModePointChangedEventResponse;
struct StartMissionEventResponse;

// Builds one data object for each mode that its config lists, feeds them the login's progress and the server's pushes,
// keeps the star chapters over every star mode, and plans the modes' local notifications.
class ModeManager final : public Object, public IModeManager, public INotificationSource {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    std::vector<Ref<IModeData>> Modes() const override;
    bool Cheating() const override { return _cheating; }
    void SetCheating(bool cheating) override { _cheating = cheating; }
    bool HasResult() const override { return _hasResult; }
    bool LastVictoryResult() const override { return _lastVictoryResult; }
    Ref<IModeData> Mode(ConfigId<ModeConfig> configId) const override;
    Ref<IModeData> ModeOfType(int32_t gameplayType) const override;
    Ptr<ShopItemConfigPrice> GetPrice(const ModePointData& point, MissionComplexity complexity,
                                      bool helper) const override;
    Ptr<ModeConfig> GetAvailableModeConfig(int32_t coreLevel) const override;
    bool Check(const ModePointCondition& condition) const override;
    int Progress() const override;
    int32_t Chapter() const override;
    Ptr<ChapterData> GetChapter(int32_t chapter) const override;
    const std::vector<Ptr<ChapterData>>& Chapters() const override { return _chapters; }
    Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>& config) const override;

    void StartMission(const StartMissionInfo& info, std::optional<std::vector<ConfigId<PowerUpConfig>>> powerUps,
                      Callback<void(bool, uint64_t)> callback) override;
    void StartRevengeMission(const StartMissionInfo& info, uint64_t flightId,
                             Callback<void(bool, uint64_t)> callback) override;

    NotificationSourceType Type() const override { return NotificationSourceType::Static; }
    std::vector<PushNotifyInfo> GetNotifications() override;

    // Whether the mode's condition holds, whatever the core level.
    static bool IsModeAvailable(const IModeData& mode);

private:
    void AddMode(const Ptr<ModeConfig>& config);
    void ApplyLogin();
    void BuildChapters();
    void RecalculateChapters();
    std::vector<Ref<IModeData>> StarModes() const;
    // The story mode's data, or null when there is none or it is not the story's kind.
    Ref<IModeData> StoryMode() const;
    std::vector<PushNotifyInfo> NotificationsOf(const IModeData& mode, DateTime now) const;
    void UpdateClosedModes();
    void OnModePointChanged(const ModePointChangedEventResponse& event);
    void OnModeChanged(const ModeChangedEventResponse& event);

    // The flight's half that the checks refuse or pass; null when they refuse.
    Ptr<ModePointData> CheckedPoint(const StartMissionInfo& info, Ptr<ModeConfig>& mode) const;
    void OnStartMission(const StartMissionEventResponse& event);
    void StartMissionProcess(uint64_t flightId, const Ptr<ModePointData>& point, MissionComplexity complexity,
                             PlayerId companion, const std::optional<std::string>& room, bool isMaster,
                             PlayerId carrierOwner, const std::optional<CarrierDescriptor>& carrier,
                             std::vector<Ptr<ComplexityModifierBaseConfig>> modifiers, bool bonusShip);
    // Writes the point's generated waves into its stage; false, with the error logged, when it has none to write.
    static bool PreparePatrolStage(const PatrolModeData& patrol, const ModePointData& point);
    void OnModeMissionStarted(const Ptr<ModeConfig>& modeConfig);
    void OnModeMissionFinished(const LocalCompleteMissionEventResponse& event);

    Ref<IServerManager> _serverManager;
    Ref<ITimeManager> _timeManager;
    std::unordered_map<ConfigId<ModeConfig>, Ptr<ModeDataBase>> _modes;
    std::vector<Ptr<ModeDataBase>> _order;
    std::vector<Ref<IModeData>> _closedModes;
    std::vector<Ptr<ChapterData>> _chapters;
    Token _pointEvents;
    Token _modeEvents;
    Token _startEvents;
    Token _finishEvents;
    // The mode of each flight that the server started, until its result comes.
    std::unordered_map<uint64_t, Ptr<ModeConfig>> _flightModes;
    bool _hasResult = false;
    bool _lastVictoryResult = false;
    bool _cheating = false;
};

} // namespace corvane
