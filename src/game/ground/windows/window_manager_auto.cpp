/*
 * Chooses and opens at most one window by itself per check, and only in the lobby. CheckAutoWindow
 * rules out unsuitable moments, takes the best configured rule from GetNextWindow, then lets
 * CheckWindowWithData replace it with a better one registered at run time. Both judge rules
 * through CheckCurrentRule, where the smaller Priority number wins. A successful opening is
 * recorded in the settings, which are consulted again before a rule is next accepted.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runtime_flags.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/check_config.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/ground/windows/window_manager_config.h"

#include <limits>

namespace corvane {
namespace {

// The bar while nothing is chosen. The comparison is strict, so a rule with this very Priority is
// never picked.
constexpr uint32_t NoPriority = std::numeric_limits<uint32_t>::max();

// Clears the flag however the check ends.
struct CheckScope {
    explicit CheckScope(bool& flag) : Flag(flag) { Flag = true; }
    ~CheckScope() { Flag = false; }
    bool& Flag;
};

} // namespace

void WindowManager::RegisterAutoWindow(PrefabId window, Ptr<OpenRuleDynamicWindow> data) {
    _registeredWindows[window.Id].push_back(std::move(data));
    // May open a window right here, before the caller gets control back.
    CheckAutoWindow();
}

// The returned rule is the handle that UnregisterAutoWindow takes.
Ptr<OpenRuleDynamicWindow> WindowManager::RegisterAutoWindow(PrefabId window, const OpenRuleData& openRule,
                                                             Ptr<WindowData> data) {
    const Ptr<OpenRuleDynamicWindow> rule = Make<OpenRuleDynamicWindow>(window, std::move(data), openRule);
    RegisterAutoWindow(window, rule);
    return rule;
}

void WindowManager::UnregisterAutoWindow(const Ptr<OpenRuleDynamicWindow>& data) {
    if (!data)
        return;
    // The list is found by the rule's own CheckedWindow, so the rule must have been registered
    // under that id.
    const auto set = _registeredWindows.find(data->CheckedWindow().Id);
    if (set != _registeredWindows.end())
        std::erase(set->second, data);
}

void WindowManager::CheckAutoWindow() {
    // A check waits for the screen change to end, and one inside another would count a show that is not yet recorded.
    if (_screenChangeUnderway || _checkingAutoWindow)
        return;
    const CheckScope checking(_checkingAutoWindow);
    // OpenedWindows is also empty when there is no current screen, even with orphans up; both rule
    // searches then return null and nothing opens.
    if (!OpenedWindows().empty() || !IsLobby() || RuntimeFlags::LobbyAnimationPlaying ||
        RuntimeFlags::LobbyInterfaceFading)
        return;
    if (const Ref<ITutorialManager> tutorial = AppController::Tutorial();
        tutorial &&
        (tutorial->HardStarted() || tutorial->CanStartHardTutorial() || tutorial->NeedAnimationAfterPrologue()))
        return;

    const OpenRuleData* next = GetNextWindow();
    // With a configured Priority of 5, a registered 4 takes over, but a registered 5 does not.
    const Ptr<OpenRuleDynamicWindow> dynamic = CheckWindowWithData(next);
    const OpenRuleData* chosen = dynamic ? &dynamic->OpenRule() : next;
    if (!chosen)
        return;
    // Copied, so that the record below does not depend on what the opening does to the rule.
    const OpenRuleData rule = *chosen;
    // The presenter config goes first; the plain prefab is tried only if that returns false, and
    // only it receives the registered data.
    const bool opened = PresenterConfigExtensions::Open(rule.OpenWindowConfig, false) ||
                        OpenWindow(rule.OpenWindow.Id(), dynamic ? dynamic->Data() : nullptr, false, false);
    // A failed opening leaves no record, so it does not count as a show.
    if (opened)
        Settings::Instance()->UpdateShowWindowInfo(rule, _timeManager->SystemTimeUTC());
}

bool WindowManager::IsLobby() const {
    const Ref<ISceneManager> scenes = AppController::Scene();
    return scenes && scenes->SceneId().Valid() && scenes->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id();
}

const OpenRuleData* WindowManager::GetNextWindow() const {
    if (!_currentScreen || !_currentScreen->WindowData())
        return nullptr;
    const PrefabId screen = _currentScreen->WindowData()->Prefab;
    const uint32_t lobby = IsLobby() ? UIPrefabConfig::Instance()->LobbyScreen.ConfigId() : 0;
    std::vector<const OpenRuleData*> candidates;
    const auto& configured = WindowManagerConfig::Instance()->OpenWindowsWithRule;
    // The screen's own rules come before the lobby's. On the lobby screen both ids may match and
    // list the same rules twice, but a chosen rule cannot beat its own Priority.
    for (const uint32_t checked : {screen.Id, lobby}) {
        for (const WindowOpenData& entry : configured) {
            if (checked != 0 && entry.CheckedWindow.ConfigId() == checked) {
                for (const OpenRuleData& rule : entry.OpenRules)
                    candidates.push_back(&rule);
            }
        }
    }
    const OpenRuleData* best = nullptr;
    uint32_t bar = NoPriority;
    for (const OpenRuleData* candidate : candidates) {
        // If all else passes, priorities 7, 3, 3, 5 select 7, then the first 3; the second 3 and
        // the 5 fail the bar. Ties thus go to the earlier candidate.
        if (CheckCurrentRule(*candidate, bar)) {
            best = candidate;
            bar = candidate->Priority;
        }
    }
    return best;
}

Ptr<OpenRuleDynamicWindow> WindowManager::CheckWindowWithData(const OpenRuleData* nextWindow) const {
    if (!_currentScreen || !_currentScreen->WindowData())
        return nullptr;
    const uint32_t lobby = IsLobby() ? UIPrefabConfig::Instance()->LobbyScreen.ConfigId() : 0;
    Ptr<OpenRuleDynamicWindow> best;
    uint32_t bar = nextWindow ? nextWindow->Priority : NoPriority;
    for (const uint32_t checked : {_currentScreen->WindowData()->Prefab.Id, lobby}) {
        const auto set = checked != 0 ? _registeredWindows.find(checked) : _registeredWindows.end();
        if (set == _registeredWindows.end())
            continue;
        // Walks a copy, since the checks run conditions that might register or remove rules.
        for (const Ptr<OpenRuleDynamicWindow>& candidate : std::vector(set->second)) {
            if (CheckCurrentRule(candidate->OpenRule(), bar)) {
                best = candidate;
                bar = candidate->OpenRule().Priority;
            }
        }
    }
    return best;
}

bool WindowManager::CheckCurrentRule(const OpenRuleData& windowRule, uint32_t currentPriority) const {
    if (windowRule.Priority >= currentPriority)
        return false;
    if (!Settings::Instance()->CanShowWindow(windowRule, _timeManager->SystemTimeUTC()))
        return false;
    const Ptr<CheckConfig> condition = windowRule.Rule.Config();
    // A check config without RuleData keeps its window shut.
    if (!condition->RuleData || !condition->RuleData->CanStart())
        return false;
    // A rule without a presenter config passes here, as it opens by its prefab.
    return !windowRule.OpenWindowConfig || PresenterConfigExtensions::CanOpen(windowRule.OpenWindowConfig);
}

} // namespace corvane
