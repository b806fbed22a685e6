#pragma once

#include "base/signal.h"
#include "game/ground/app/storage/local_storage.h"
#include "game/ground/engine_utils/date_time_interval.h"
#include "game/ground/foundation/device/device_language.h"
#include "game/ground/services/social_network.h"
#include "game/ground/windows/window_opener_setting.h"

namespace corvane {

struct OpenRuleData;

// The player's options on this device, and the client's own bookkeeping. Each change raises ChangeEvent and then saves.
class Settings final : public LocalStorage<Settings> {
public:
    static constexpr std::string_view FileName = "GeneralSettings";
    // The daily window for notifications, in minutes after local midnight.
    static constexpr int DefaultNotifyStart = 540;
    static constexpr int DefaultNotifyEnd = 1320;

    static void Describe(Fields<Settings>& f);

    Signal<> ChangeEvent;

    // Scheduled notifications by id. They are edited in place and go out with the next save.
    OrderedMap<int, DateTimeInterval> StaticPushes;
    OrderedMap<int, DateTimeInterval> DynamicPushes;

    // Setting one of these to the value that it has does nothing.
    std::optional<std::string> LastSoftUpdateVersion() const { return _lastSoftUpdateVersion; }
    void SetLastSoftUpdateVersion(std::optional<std::string> value) { Change(_lastSoftUpdateVersion, value); }
    int SocialQuestCount() const { return _socialQuestCount; }
    void SetSocialQuestCount(int value) { Change(_socialQuestCount, value); }
    DateTime UpdateNotifyLastTime() const { return _updateNotifyLastTime; }
    void SetUpdateNotifyLastTime(DateTime value) { Change(_updateNotifyLastTime, value); }
    int PushNotifyStart() const { return _pushNotifyStart; }
    void SetPushNotifyStart(int value) { Change(_pushNotifyStart, value); }
    int PushNotifyEnd() const { return _pushNotifyEnd; }
    void SetPushNotifyEnd(int value) { Change(_pushNotifyEnd, value); }
    bool UseVibration() const { return _useVibration; }
    void SetUseVibration(bool value) { Change(_useVibration, value); }
    bool AltGameplayControlsPosition() const { return _altGameplayControlsPosition; }
    void SetAltGameplayControlsPosition(bool value) { Change(_altGameplayControlsPosition, value); }
    DeviceLanguage SelectedLanguage() const { return _selectedLanguage; }
    void SetSelectedLanguage(DeviceLanguage value) { Change(_selectedLanguage, value); }
    DateTime LastLogTime() const { return _lastLogTime; }
    void SetLastLogTime(DateTime value) { Change(_lastLogTime, value); }
    void SetLastChallengesModeVisit(DateTime value) { Change(_lastChallengesModeVisit, value); }

    // From 0 to 1.
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float value) { ChangeVolume(_musicVolume, value); }
    bool IsMusicEnable() const { return _musicVolume > 0; }
    float SoundVolume() const { return _soundVolume; }
    void SetSoundVolume(float value) { ChangeVolume(_soundVolume, value); }
    bool IsSoundEnable() const { return _soundVolume > 0; }

    // Setting one of these always counts as a change.
    bool NotificationsDisabled() const { return _notificationsDisabled; }
    void SetNotificationsDisabled(bool value) { Store(_notificationsDisabled, value); }
    bool EnableCutout() const { return _enableCutout; }
    void SetEnableCutout(bool value) { Store(_enableCutout, value); }
    bool AutoUpdateCutout() const { return _autoUpdateCutout; }
    void SetAutoUpdateCutout(bool value) { Store(_autoUpdateCutout, value); }
    bool GameCenterNotificator() const { return _gameCenterNotificator; }
    void SetGameCenterNotificator(bool value) { Store(_gameCenterNotificator, value); }
    DateTime TeamUpExpireTime() const { return _teamUpExpireTime; }
    void SetTeamUpExpireTime(DateTime value) { Store(_teamUpExpireTime, value); }
    DateTime ChallengesExpireTime() const { return _challengesExpireTime; }
    void SetChallengesExpireTime(DateTime value) { Store(_challengesExpireTime, value); }
    bool UiPoolEnabled() const { return _uiPoolEnabled; }
    void SetUiPoolEnabled(bool value) { Store(_uiPoolEnabled, value); }

    // One bit for each kind. Reads as 0 while the services do not allow notifications.
    uint32_t EnabledNotifications() const;
    void SetEnabledNotifications(uint32_t value) { Store(_enabledNotifications, value); }

    // A time that is not stored reads as DateTime::MinValue.
    bool HasTimeByConfig(uint32_t configId) const { return _expireTimeByConfig.Contains(configId); }
    DateTime GetTimeByConfig(uint32_t configId) const { return _expireTimeByConfig.GetOr(configId); }
    void SetTimeByConfig(uint32_t configId, DateTime expireTime) { Store(_expireTimeByConfig[configId], expireTime); }
    void ResetTimeByConfig(uint32_t configId);
    DateTime GetStoreNotifyTime(std::string_view key) const { return _gameEventNotifyTime.GetOr(key); }
    // Every opening of the shops tells each store's time again: the file is written only for a time that changed.
    void SetStoreNotifyTime(std::string_view key, DateTime time) {
        if (!_gameEventNotifyTime.Contains(key) || _gameEventNotifyTime.GetOr(key) != time)
            Store(_gameEventNotifyTime[key], time);
    }

    std::optional<DateTime> GetConditionDateTime(std::string_view key) const;
    void SetConditionDateTime(std::string_view key, DateTime time) { Store(_conditionDateTimes[key], time); }

    bool IsCompletedTutorial(uint32_t tutorialId, int version) const;
    void CompleteTutorial(uint32_t tutorialId, int version);

    bool GetIsAutoLoginSocialNetwork(SocialNetwork network) const;
    bool GetIsLoggedInAnySocialNetwork() const {
        return _autoLoginSocialNetworks && !_autoLoginSocialNetworks->empty();
    }
    void SetAutoLoginSocialNetwork(SocialNetwork network, bool value);

    // The performance rate of a scene; -1 if none was ever measured.
    int GetBenchmark(uint32_t sceneId) const { return _benchmarkRates.GetOr(sceneId, _benchmarkRate - 1); }
    void SetBenchmarkRate(uint32_t sceneId, int rate) { Store(_benchmarkRates[sceneId], rate); }

    // The history of windows that open by themselves. A rule's new version starts it afresh.
    bool CanShowWindow(const OpenRuleData& openRule, DateTime utcNow) const;
    int CountWindowShow(const OpenRuleData& openRule) const;
    void UpdateShowWindowInfo(const OpenRuleData& openRule, DateTime utcNow);

private:
    template <class T>
    void Store(T& field, const T& value) {
        field = value;
        Changed();
    }

    template <class T>
    void Change(T& field, const T& value) {
        if (field != value)
            Store(field, value);
    }

    void ChangeVolume(float& field, float value);
    void Changed();
    const WindowOpenerSetting* HistoryOf(const OpenRuleData& openRule) const;

    std::optional<std::string> _lastSoftUpdateVersion;
    int _socialQuestCount = 0;
    DateTime _updateNotifyLastTime;
    int _pushNotifyStart = DefaultNotifyStart;
    int _pushNotifyEnd = DefaultNotifyEnd;
    bool _useVibration = true;
    bool _altGameplayControlsPosition = false;
    DeviceLanguage _selectedLanguage = DeviceLanguage::Unknown;
    DateTime _lastLogTime;
    bool _notificationsDisabled = false;
    bool _enableCutout = false;
    bool _autoUpdateCutout = false;
    bool _gameCenterNotificator = true;
    DateTime _teamUpExpireTime;
    DateTime _challengesExpireTime;
    bool _uiPoolEnabled = false;
    uint32_t _enabledNotifications = UINT32_MAX;
    float _musicVolume = 1;
    float _soundVolume = 1;
    DateTime _lastChallengesModeVisit;
    std::vector<uint32_t> _completedTutorials; // From files older than tutorial versions.
    OrderedMap<uint32_t, int> _versionedTutorials;
    OrderedMap<std::string, DateTime> _gameEventNotifyTime;
    OrderedMap<std::string, DateTime> _conditionDateTimes;
    OrderedMap<uint32_t, DateTime> _expireTimeByConfig;
    std::optional<std::vector<SocialNetwork>> _autoLoginSocialNetworks;
    std::vector<WindowOpenerSetting> _openedWindows;
    int _benchmarkRate = 0; // From files older than rates for each scene, counted from 1.
    OrderedMap<uint32_t, int> _benchmarkRates;
};

} // namespace corvane
