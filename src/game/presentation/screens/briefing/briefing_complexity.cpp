/*
 * Fills the complexity tabs and works out from the one that is switched on whether the mission can
 * be played. UpdateMissions picks the default, AddMission gives each tab its status and toggle,
 * and a later switch stores the new complexity in _data and refreshes the window.
 * GetCurrentComplexity reads the choice back from the toggles, so the tabs have to be filled
 * before UpdateControls can give a meaningful answer. Many checks compare complexities as numbers
 * through AsInt, so they depend on the order of the enum's values.
 */
#include "base/fields/fields.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/coop/coop_data.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"

#include <algorithm>

// The complexities of the briefing: their tabs, which one is offered, chosen and playable, and the lock message.
namespace corvane {

const Registered<BriefingComplexityItem> registeredItem;

using namespace BriefingKit;

void BriefingComplexityItem::Describe(Fields<BriefingComplexityItem>& f) {
    // SetToggle uses the toggle without a test, hence the requirement.
    f("ToggleItem", &BriefingComplexityItem::ToggleItem).Required();
    f("ComplexityNameText", &BriefingComplexityItem::ComplexityNameText);
    f("_complexityLockIcon", &BriefingComplexityItem::_complexityLockIcon);
    f("_complexityIcon", &BriefingComplexityItem::_complexityIcon);
    f("_complitedLevel", &BriefingComplexityItem::_complitedLevel);
    f("_disabledTextColor", &BriefingComplexityItem::_disabledTextColor);
    f("_completeBack", &BriefingComplexityItem::_completeBack);
    f("_completeBackLeft", &BriefingComplexityItem::_completeBackLeft);
    f("_completeBackCenter", &BriefingComplexityItem::_completeBackCenter);
    f("_completeBackRight", &BriefingComplexityItem::_completeBackRight);
    f("_completeSeparator", &BriefingComplexityItem::_completeSeparator);
}

void BriefingComplexityItem::SetData(MissionComplexityStatus status, MissionComplexity complexity,
                                     MissionComplexity maxLevel) {
    // Stored before the early return, so Complexity() is up to date for a hidden tab too.
    _complexity = complexity;
    if (status == MissionComplexityStatus::Offline) {
        Node().SetActive(false);
        return;
    }
    Node().SetActive(true);
    const bool completed =
        status == MissionComplexityStatus::Completed || status == MissionComplexityStatus::LastCompleted;
    if (_completeBack) {
        _completeBack->Node().SetActive(completed);
        if (completed) {
            // The background follows the tab's place in the row. With Hard as the maximum, Easy
            // gets the left piece, Normal the centre and Hard the right. Easy is tested first, so
            // it keeps the left piece even when it is the maximum itself.
            const SpriteLink& sprite = complexity == MissionComplexity::Easy ? _completeBackLeft
                                       : AsInt(complexity) < AsInt(maxLevel) ? _completeBackCenter
                                                                             : _completeBackRight;
            _completeBack->SetSprite(corvane::Load(sprite.Id()));
        }
    }
    // Marks the border between what is completed and what comes next, so it is left out on the
    // last tab, which has nothing after it.
    Show(_completeSeparator, status == MissionComplexityStatus::LastCompleted && complexity != maxLevel);
    if (const Ptr<ComplexityInfo> info = MechanicConfig::GetComplexityInfo(complexity)) {
        if (_complexityIcon)
            _complexityIcon->SetSprite(corvane::Load(info->Icon.Id()));
        if (ComplexityNameText) {
            ComplexityNameText->Node().SetActive(true);
            ComplexityNameText->SetText(LocalizedOrKey(info->Title));
            ComplexityNameText->SetColor(status == MissionComplexityStatus::Locked ? _disabledTextColor : info->Color);
        }
    }
    Show(_complexityLockIcon, status == MissionComplexityStatus::Locked);
    Show(_complitedLevel, completed);
}

void BriefingComplexityItem::SetToggle(const Ref<ToggleGroup>& group, bool current, bool interactable) {
    ToggleItem->SetGroup(group);
    ToggleItem->SetOn(current);
    ToggleItem->SetInteractable(interactable);
}

// The three team-up tiers share one tab, so only one of them can be on show at a time. Any value
// without a case, None among them, falls to the easy tab.
Ref<BriefingComplexityItem> BriefingWindow::ItemFor(MissionComplexity complexity) const {
    switch (complexity) {
    case MissionComplexity::Normal: return _normalItem;
    case MissionComplexity::Hard: return _hardItem;
    case MissionComplexity::TeamUpBronze:
    case MissionComplexity::TeamUpSilver:
    case MissionComplexity::TeamUpGold: return _epicItem;
    default: return _easyItem;
    }
}

// The first source that has an answer wins: the carrier raid, the team-up tier, the rewards, the
// rank of the locking ship, and at last Easy.
MissionComplexity BriefingWindow::GetMaxLevelComplexity() const {
    if (IsCarrierRaid())
        return MissionComplexity::Easy;
    if (const auto tier = TeamUpTier(); tier && TeamUpModeAvailable())
        return *tier;
    const ModePointConfig& config = *_point->Config();
    // Only the last entry is looked at, so the rewards have to be listed in ascending complexity.
    // If that entry is null, the search goes on with the ship's rank.
    if (config.ComplexityRewards && !config.ComplexityRewards->empty() && config.ComplexityRewards->back())
        return config.ComplexityRewards->back()->Complexity;
    if (config.LockShipConfig) {
        const Ptr<ModeManagerConfig> modes = ModeManagerConfig::Instance();
        if (modes)
            return MissionComplexityHelper::GetComplexityForRank(modes->ComplexityRanks, config.LockShipRank);
    }
    return MissionComplexity::Easy;
}

MissionComplexity BriefingWindow::GetDefaultComplexity() const {
    const MissionComplexity max = GetMaxLevelComplexity();
    const MissionComplexity last = _data->LastActiveComplexity();
    // The last choice is kept only while it is within the maximum. A last choice of Hard with a
    // maximum of Normal is dropped, and the complexity after the point's result is offered
    // instead, again capped at Normal.
    if (last != MissionComplexity::None && AsInt(max) >= AsInt(last))
        return last;
    const MissionComplexity next = Next(_point->ComplexityResult());
    return AsInt(max) < AsInt(next) ? max : next;
}

MissionComplexity BriefingWindow::GetCurrentComplexity() const {
    // A coop mission fixes the complexity, so the toggles are not asked while there is one.
    if (_data && _data->CoopData && _data->CoopData->Mission)
        return _data->CoopData->Mission->Complexity;
    for (const Ref<BriefingComplexityItem>& item : _items)
        if (item && item->ToggleItem && item->ToggleItem->IsOn())
            return item->Complexity();
    return MissionComplexity::Easy;
}

// The team-up tiers are settled first, by the tier and the point's result; the ordinary
// complexities go by availability and then by their place relative to the result. With a result of
// Normal, everything available and no completed team-up, Easy is Completed, Normal is
// LastCompleted and Hard, as the next one, is Unlocked.
MissionComplexityStatus BriefingWindow::CalcStatus(MissionComplexity complexity) const {
    const auto tier = TeamUpTier();
    const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>();
    const Ptr<ModeConfig> config = ModeConfigOfPoint();
    const bool done = tier && teamUp && config && teamUp->IsCompleted(*config, _point->Number());
    const MissionComplexity result = _point->ComplexityResult();
    if (_point->IsTeamUp(complexity)) {
        if (!tier)
            return MissionComplexityStatus::Offline;
        if (done)
            return MissionComplexityStatus::LastCompleted;
        return result == MissionComplexity::Hard ? MissionComplexityStatus::Unlocked : MissionComplexityStatus::Locked;
    }
    if (!_point->IsAvailable(complexity))
        return MissionComplexityStatus::Locked;
    // The first test matters when Next returns the result itself: a complexity that is already
    // done must not show as merely unlocked.
    if (complexity != result && complexity == Next(result))
        return MissionComplexityStatus::Unlocked;
    // Once the team-up is completed, its own tab carries LastCompleted, so the result's tab steps
    // back to Completed and the separator is not drawn twice.
    if (complexity == result && !done)
        return MissionComplexityStatus::LastCompleted;
    return MissionComplexityStatus::Completed;
}

void BriefingWindow::UpdateMissions() {
    // A carrier raid has no choice of complexity: the whole block is hidden, and neither the tabs
    // nor the stored complexity are touched.
    const bool block = !IsCarrierRaid();
    Show(_complexityBlock, block);
    if (!block)
        return;
    const MissionComplexity def = GetDefaultComplexity();
    for (const Ptr<ModePointComplexityReward>& entry : OrEmpty(_point->Config()->ComplexityRewards))
        if (entry)
            AddMission(ItemFor(entry->Complexity), entry->Complexity, def);
    const auto tier = TeamUpTier();
    if (tier && TeamUpModeAvailable()) {
        // Comes after the rewards because they may have filled the same tab with a team-up entry;
        // the current tier has the last word. Without an available tier the tab is hidden,
        // whatever the rewards put there.
        AddMission(_epicItem, *tier, def);
        _epicItem->Node().SetActive(true);
    } else {
        _epicItem->Node().SetActive(false);
    }
    // The toggles were set before they were routed, so an opening that asked for no complexity would otherwise
    // price and check the start at None while it starts at the one shown.
    if (_data->LastActiveComplexity() == MissionComplexity::None)
        _data->SetLastActiveComplexity(GetCurrentComplexity());
}

void BriefingWindow::AddMission(const Ref<BriefingComplexityItem>& item, MissionComplexity complexity,
                                MissionComplexity def) {
    if (!item)
        return;
    item->SetData(CalcStatus(complexity), complexity, GetMaxLevelComplexity());
    // Once there is coop data, only the default tab stays enabled, so the choice cannot be moved
    // away from it.
    const bool interactable = CoopSupported() && (!_data->CoopData || complexity == def);
    item->SetToggle(ComplexityToggleGroup, complexity == def, interactable);
    const Ref<Toggle>& toggle = item->ToggleItem;
    // The same toggle can come by more than once, even within one UpdateMissions when a reward and
    // the tier share the epic tab. The list keeps the handler attached once; a second Add would
    // have each switch handled twice.
    if (std::ranges::find(_routedToggles, toggle) == _routedToggles.end()) {
        toggle->Changed.Add(this, &BriefingWindow::ToggleChanged);
        _routedToggles.push_back(toggle);
    }
}

void BriefingWindow::ToggleChanged(bool value) {
    // Switching tabs changes two toggles, one off and one on. Only the one that goes on is acted
    // upon.
    if (!value || !_data)
        return;
    const MissionComplexity k = GetCurrentComplexity();
    // Ends the call when the toggles are merely set to the stored choice again, so that this does
    // not cause another sound and refresh.
    if (k == _data->LastActiveComplexity())
        return;
    if (const Ptr<ComplexityInfo> info = MechanicConfig::GetComplexityInfo(k))
        PlaySound(info->SoundSelect, this);
    // Stored before the refresh, because GetDefaultComplexity starts from this value and would
    // otherwise still offer the previous tab.
    _data->SetLastActiveComplexity(k);
    RefreshWindow();
}

// Answers only for the current tier; any other complexity is reported as not locked by the
// team-up. The tier is locked until the result is Hard. After that it is open to a coop session,
// and without one it is locked again once completed.
bool BriefingWindow::IsLockedByTeamUp(MissionComplexity k) const {
    if (AsInt(k) <= AsInt(MissionComplexity::Hard))
        return false;
    const auto tier = TeamUpTier();
    if (!tier || k != *tier)
        return false;
    if (_point->ComplexityResult() != MissionComplexity::Hard)
        return true;
    if (_data->CoopData)
        return false;
    const Ref<TeamUpManager> teamUp = AppContainerHolder::GetOptional<TeamUpManager>();
    return teamUp && teamUp->IsCompleted(k);
}

bool BriefingWindow::IsLocked(MissionComplexity k) const {
    // Below the first team-up tier the point decides, and from that tier on the team-up rules do.
    // The two are not combined.
    return AsInt(k) < FirstTeamUpTier ? !_point->IsAvailable(k) : IsLockedByTeamUp(k);
}

void BriefingWindow::UpdateControls() {
    if (!_point)
        return;
    const MissionComplexity k = GetCurrentComplexity();
    const bool locked = IsLocked(k);
    // Set before the label is tested, so the button is right even in a layout without a lock
    // message.
    PlayButton->Node().SetActive(!locked);
    if (!ComplexityLockedText)
        return;
    if (!locked) {
        ComplexityLockedText->SetColor(_defaultTextColor);
        ComplexityLockedText->Node().SetActive(false);
        return;
    }
    const MissionLockingKeys& keys = LocalizationKeysConfig::Instance()->MissionLocking;
    const bool byShip = _point->IsLockedByShip(k);
    // Several locks can hold at once, and each later check overwrites the key, so the last match
    // is the one shown. A complexity that is too far ahead on a point that is also locked by core
    // level shows LockedByCoreLevel.
    std::string key;
    if (AsInt(k) > AsInt(Next(_point->ComplexityResult())) && !byShip)
        key = keys.ComplexityUnavailable;
    if (byShip)
        key.clear();
    if (_point->IsLockedByPoint())
        key = keys.LockedByPoint;
    if (_point->IsLockedByCoreLevel())
        key = keys.LockedByCoreLevel;
    // The comparison amounts to a result of at least Hard. With a lower result the tier is locked
    // for lack of progress, and the key chosen above stays.
    if (IsLockedByTeamUp(k) && AsInt(_point->ComplexityResult()) > AsInt(MissionComplexity::Hard) - 1)
        key = keys.LockedByComplete;
    // With no key, as for a lock by ship alone, the label is still switched on but has no text.
    ComplexityLockedText->SetText(key.empty() ? std::string() : LocalizedOrKey(key));
    ComplexityLockedText->SetColor(_warningTextColor);
    ComplexityLockedText->Node().SetActive(true);
}

} // namespace corvane
