#pragma once

#include "base/token.h"
#include "game/modes/i_mode_manager.h"
#include "game/social/notifications/i_notification_manager.h"

#include <unordered_map>

namespace corvane {

class IServerManager;
class ITimeManager;
class ModeConfig;
class ModeDataBase;
struct ModeChangedEventResponse;
struct ModePointChangedEventResponse;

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

    Ref<IServerManager> _serverManager;
    Ref<ITimeManager> _timeManager;
    std::unordered_map<ConfigId<ModeConfig>, Ptr<ModeDataBase>> _modes;
    std::vector<Ptr<ModeDataBase>> _order;
    std::vector<Ref<IModeData>> _closedModes;
    std::vector<Ptr<ChapterData>> _chapters;
    Token _pointEvents;
    Token _modeEvents;
    bool _hasResult = false;
    bool _lastVictoryResult = false;
    bool _cheating = false;
};

} // namespace corvane
