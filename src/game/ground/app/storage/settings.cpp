/*
 * Keeps the device's preferences together with small histories, such as finished tutorials, expiry
 * times and windows already shown. Methods that edit a container in place finish with Changed,
 * which tells the listeners and then writes the file. The window methods share one list:
 * CanShowWindow decides from an entry that UpdateShowWindowInfo must have recorded at the last
 * showing, or limits and pauses have nothing to count from.
 */
#include "game/ground/app/storage/settings.h"

#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/open_rule_data.h"

namespace corvane {
namespace {

// The version plays no part here, so a rule with a new version finds its old entry and overwrites
// it instead of adding a second.
bool IsOf(const WindowOpenerSetting& entry, const OpenRuleData& openRule) {
    return entry.Id == openRule.Rule.ConfigId() && entry.PrefabId == openRule.PrefabId();
}

} // namespace

void Settings::Describe(Fields<Settings>& f) {
    f("_lastSoftUpdateVersion", &Settings::_lastSoftUpdateVersion);
    f("_socialQuestCount", &Settings::_socialQuestCount);
    f("_updateNotifyLastTime", &Settings::_updateNotifyLastTime);
    f("_enabledNotifications", &Settings::_enabledNotifications);
    f("_pushNotifyStart", &Settings::_pushNotifyStart);
    f("_pushNotifyEnd", &Settings::_pushNotifyEnd);
    f("_notificationsDisabled", &Settings::_notificationsDisabled);
    f("StaticPushes", &Settings::StaticPushes);
    f("DynamicPushes", &Settings::DynamicPushes);
    f("_enableCutout", &Settings::_enableCutout);
    f("_gameCenterNotificator", &Settings::_gameCenterNotificator);
    f("_teamUpExpireTime", &Settings::_teamUpExpireTime);
    f("_challengesExpireTime", &Settings::_challengesExpireTime);
    f("_autoUpdateCutout", &Settings::_autoUpdateCutout);
    f("_uiPoolEnabled", &Settings::_uiPoolEnabled);
    f("_musicVolume", &Settings::_musicVolume);
    f("_soundVolume", &Settings::_soundVolume);
    f("_useVibration", &Settings::_useVibration);
    f("_altGameplayControlsPosition", &Settings::_altGameplayControlsPosition);
    f("_selectedLanguage", &Settings::_selectedLanguage);
    f("_completedTutorials", &Settings::_completedTutorials);
    f("_versionedTutorials", &Settings::_versionedTutorials);
    f("_gameEventNotifyTime", &Settings::_gameEventNotifyTime);
    f("_conditionDateTimes", &Settings::_conditionDateTimes);
    f("_autoLoginSocialNetworks", &Settings::_autoLoginSocialNetworks);
    f("_lastChallengesModeVisit", &Settings::_lastChallengesModeVisit);
    f("_expireTimeByConfig", &Settings::_expireTimeByConfig);
    f("_openedWindows", &Settings::_openedWindows);
    f("_benchmarkRate", &Settings::_benchmarkRate);
    f("_benchmarkRates", &Settings::_benchmarkRates);
    f("_lastLogTime", &Settings::_lastLogTime);
    f("SocialQuestCount", &Settings::_socialQuestCount);
}

void Settings::Changed() {
    // Keeps the object alive through the event: a listener may unload or clear the storages, which
    // drops the cache's reference before Apply runs.
    const Ptr<Settings> held = this;
    ChangeEvent();
    Apply();
}

void Settings::ChangeVolume(float& field, float value) {
    // Clamping comes before the comparison, so at full volume a request for 1.7 becomes 1 and
    // stores nothing.
    if (!Math::Approximately(field, Math::Clamp01(value)))
        Store(field, Math::Clamp01(value));
}

uint32_t Settings::EnabledNotifications() const {
    // The stored choice stays untouched while permission is missing, and counts again once it is
    // granted.
    return NuvraManager::IsNotificationsAllowed() ? _enabledNotifications : 0;
}

void Settings::ResetTimeByConfig(uint32_t configId) {
    _expireTimeByConfig.Remove(configId);
    Changed();
}

std::optional<DateTime> Settings::GetConditionDateTime(std::string_view key) const {
    const DateTime* time = _conditionDateTimes.Find(key);
    return time ? std::optional(*time) : std::nullopt;
}

bool Settings::IsCompletedTutorial(uint32_t tutorialId, int version) const {
    // Versions must match exactly: finishing version 2 does not cover 1 or 3. An id in the
    // unversioned list counts for version 0 alone.
    const int* completed = _versionedTutorials.Find(tutorialId);
    return (completed && *completed == version) ||
           (version == 0 && std::ranges::count(_completedTutorials, tutorialId) > 0);
}

void Settings::CompleteTutorial(uint32_t tutorialId, int version) {
    // Erased before the check, so the id ends up in the versioned map alone. The result is kept
    // because IsCompletedTutorial can no longer see the erased entry.
    const bool wasUnversioned = std::erase(_completedTutorials, tutorialId) > 0;
    if (wasUnversioned || !IsCompletedTutorial(tutorialId, version))
        Store(_versionedTutorials[tutorialId], version);
}

bool Settings::GetIsAutoLoginSocialNetwork(SocialNetwork network) const {
    return _autoLoginSocialNetworks && std::ranges::count(*_autoLoginSocialNetworks, network) > 0;
}

void Settings::SetAutoLoginSocialNetwork(SocialNetwork network, bool value) {
    if (!_autoLoginSocialNetworks)
        _autoLoginSocialNetworks.emplace();
    if (GetIsAutoLoginSocialNetwork(network) == value)
        return;
    if (value)
        _autoLoginSocialNetworks->push_back(network);
    else
        std::erase(*_autoLoginSocialNetworks, network);
    Changed();
}

const WindowOpenerSetting* Settings::HistoryOf(const OpenRuleData& openRule) const {
    const auto entry = std::ranges::find_if(_openedWindows, [&](const auto& entry) { return IsOf(entry, openRule); });
    // The pointer leads into the vector, so it must not be used after an emplace_back.
    return entry != _openedWindows.end() && entry->Version == openRule.Version ? &*entry : nullptr;
}

bool Settings::CanShowWindow(const OpenRuleData& openRule, DateTime utcNow) const {
    const WindowOpenerSetting* history = HistoryOf(openRule);
    if (!history)
        return true;
    // A maximum of 0 or less means no limit.
    if (openRule.MaxShowCount > 0 && history->ShowedCount >= openRule.MaxShowCount)
        return false;
    // With a SkipTimer of 60, a window shown exactly 60 seconds ago stays closed, and one shown 61
    // seconds ago may open.
    return (utcNow - history->LastShowTime).TotalSeconds() > openRule.SkipTimer;
}

int Settings::CountWindowShow(const OpenRuleData& openRule) const {
    const WindowOpenerSetting* history = HistoryOf(openRule);
    return history ? history->ShowedCount : 0;
}

void Settings::UpdateShowWindowInfo(const OpenRuleData& openRule, DateTime utcNow) {
    // The count is read before the entry is overwritten. Four showings under version 3 give way to
    // a count of 1 when version 4 is first shown, since HistoryOf passes over the old version.
    const WindowOpenerSetting updated{openRule.Rule.ConfigId(), openRule.PrefabId(), openRule.Version, utcNow,
                                      CountWindowShow(openRule) + 1};
    const auto entry = std::ranges::find_if(_openedWindows, [&](const auto& entry) { return IsOf(entry, openRule); });
    Store(entry != _openedWindows.end() ? *entry : _openedWindows.emplace_back(), updated);
}

} // namespace corvane
