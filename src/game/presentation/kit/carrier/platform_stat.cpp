/*
 * Draws a platform's hit points, class bonus and energy. One SetData takes a platform, stores what
 * later calls need and draws all three; the other takes a reward and draws the ranges it may give.
 * The player's own platform is looked up by the stored id each time live figures are needed, so
 * ShowDifference, the energy refresh and the info popup all depend on the platform SetData having
 * run first.
 */
#include "game/presentation/kit/carrier/platform_stat.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/presentation/kit/carrier/popup_stat_info.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace corvane {
namespace {

const Registered<PlatformStat> registered;

using Extensions::Show;

// Labels and images are optional here: a missing one is skipped, so a layout can leave it out.
void SetText(const Ref<Label>& label, std::string_view text) {
    if (label)
        label->SetText(text);
}

void SetAlpha(const Ref<Image>& image, float alpha) {
    if (image)
        image->SetAlpha(alpha);
}

// The key is turned into text first and the value is put into that text, so the wording around a
// number belongs to the strings and not to this code.
std::string Formatted(const std::string& formatKey, std::string_view value) {
    return Args(LocalizedOrKey(formatKey), value);
}

bool NearlyEqual(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(scale * 0.000001f, 8 * FLT_MIN);
}

// Falls back to a static empty list so that callers can loop without null checks. Otherwise the
// reference points into stats and is good only as long as stats lives.
const std::vector<std::optional<PlatformStatsEntry>>& MinCounts(const PlatformStatsConfig* stats) {
    static const std::vector<std::optional<PlatformStatsEntry>> none;
    return stats && stats->ClassBonus && stats->ClassBonus->MinTurretsCount ? *stats->ClassBonus->MinTurretsCount
                                                                            : none;
}

float BaseHitpoints(const PlatformStatsConfig* stats) {
    return stats && stats->BaseStats ? stats->BaseStats->HitpointsAdd : 0.0f;
}

} // namespace

void PlatformStat::Describe(Fields<PlatformStat>& f) {
    f("_upSprite", &PlatformStat::_upSprite);
    f("_downSprite", &PlatformStat::_downSprite);
    f("_hitpointsButton", &PlatformStat::_hitpointsButton);
    f("_hitpointsContainer", &PlatformStat::_hitpointsContainer);
    f("_hitpointsLabel", &PlatformStat::_hitpointsLabel);
    f("_hitpointsTextFormat", &PlatformStat::_hitpointsTextFormat);
    f("_hitpointsArrow", &PlatformStat::_hitpointsArrow);
    f("_bonusButton", &PlatformStat::_bonusButton);
    f("_bonusContainer", &PlatformStat::_bonusContainer);
    f("_bonusLabel", &PlatformStat::_bonusLabel);
    f("_bonusTextFormat", &PlatformStat::_bonusTextFormat);
    f("_bonusArrow", &PlatformStat::_bonusArrow);
    f("_bonusIcon", &PlatformStat::_bonusIcon);
    f("_damageBonusSprite", &PlatformStat::_damageBonusSprite);
    f("_defenceBonusSprite", &PlatformStat::_defenceBonusSprite);
    f("_classIconsGroup", &PlatformStat::_classIconsGroup);
    f("_classIcons", &PlatformStat::_classIcons);
    f("_energyButton", &PlatformStat::_energyButton);
    f("_energyContainer", &PlatformStat::_energyContainer);
    f("_energyLabel", &PlatformStat::_energyLabel);
    f("_energyTextFormat", &PlatformStat::_energyTextFormat);
    f("_energyArrow", &PlatformStat::_energyArrow);
    f("_energyUsableColor", &PlatformStat::_energyUsableColor);
    f("_energyDeficitColor", &PlatformStat::_energyDeficitColor);
    f("_bonusDisableColorAlpha", &PlatformStat::_bonusDisableColorAlpha);
    // The actions take no argument, so each figure has its own; OpenInfo does the shared work.
    f.Method("ActionHitpoints", &PlatformStat::ActionHitpoints);
    f.Method("ActionBonus", &PlatformStat::ActionBonus);
    f.Method("ActionEnergy", &PlatformStat::ActionEnergy);
}

// Only the energy text follows the platform event. Hit points and bonus are redrawn by SetData
// alone.
void PlatformStat::OnEnable() {
    if (const Ref<IPlatformManager> platforms = AppController::Platform())
        platforms->PlatformChangedEvent.Add(this, &PlatformStat::RefreshEnergy);
}

void PlatformStat::OnDisable() {
    if (const Ref<IPlatformManager> platforms = AppController::Platform())
        platforms->PlatformChangedEvent.Remove(this, &PlatformStat::RefreshEnergy);
}

// Null when there is no manager, no valid id or the player lacks the platform. The id is tested
// before the manager is asked about it.
Ptr<IPlatformData> PlatformStat::OwnedPlatform() const {
    const Ref<IPlatformManager> platforms = AppController::Platform();
    if (!platforms || _platformId == PlatformId::Invalid || !platforms->HasPlatform(_platformId))
        return nullptr;
    return platforms->GetPlatform(_platformId);
}

void PlatformStat::SetData(const IPlatformData& platform, bool isEditMode, Ptr<TurretConfig> turretConfig,
                           int32_t turretIndex, bool showHitpoints, bool showBonus, bool showEnergy) {
    // The fields are stored before anything is drawn because DrawBonus and RefreshEnergy read
    // them. From here on _turretConfig must be used, as the parameter has been moved from.
    _platformId = platform.Id();
    _turretConfig = std::move(turretConfig);
    _turretIndex = turretIndex;
    _isEditMode = isEditMode;
    _showEnergy = showEnergy;

    // A negative index without a config means the platform as it stands. Otherwise the list is a
    // preview: index 2 with a config asks for the turrets with that config at index 2.
    const std::vector<Ptr<TurretConfig>> installed = _turretIndex < 0 && !_turretConfig
                                                         ? platform.TurretConfigs()
                                                         : platform.ReplaceTurret(_turretIndex, _turretConfig);
    const TurretStats bonus = platform.ClassBonusStats();
    const bool hasBonus = bonus.DamageMull > 0 || bonus.HitpointsAdd > 0;
    const PlatformStatsConfig* stats = platform.Stats().Get();
    Show(_classIconsGroup, isEditMode);
    Show(_bonusContainer, showBonus && hasBonus);
    // Judged on the previewed turrets, so the bonus lights or dims before the change is really
    // made.
    const bool conditionMet = stats && stats->Validate(installed);

    if (showBonus) {
        // All icons are hidden first, since this platform may need fewer than the one drawn
        // before.
        for (const Ref<Image>& icon : _classIcons)
            Show(icon, false);
        // Runs on across the entries so their icons sit side by side. If one class needs 2 and has
        // 1, and the next needs 1 and has 1, icon 0 is full, icon 1 dimmed and icon 2 full.
        size_t next = 0;
        for (const std::optional<PlatformStatsEntry>& entry : MinCounts(stats)) {
            const Ptr<TurretClassConfig> turretClass = entry ? entry->TurretClass.Load() : nullptr;
            if (!turretClass)
                continue;
            const int32_t have = TurretConfig::CountTurretsByClass(installed, turretClass);
            // Stops quietly when the icons run out. An empty place in _classIcons still uses up
            // its position, because next advances on continue too.
            for (int32_t i = 0; i < entry->MinCount && next < _classIcons.size(); ++i, ++next) {
                const Ref<Image>& icon = _classIcons[next];
                if (!icon)
                    continue;
                Show(icon, true);
                icon->SetSprite(turretClass->Icon.Config());
                icon->SetAlpha(i < have ? 1.0f : _bonusDisableColorAlpha);
            }
        }
    }

    Show(_hitpointsContainer, showHitpoints);
    // Arrows start hidden, so ShowDifference has to be called after SetData, not before.
    Show(_hitpointsArrow, false);
    if (showHitpoints)
        SetText(_hitpointsLabel, Formatted(_hitpointsTextFormat, NumberFormatter::SetNumToK(BaseHitpoints(stats))));

    // Has to follow the base hit points above, since for an owned platform without a damage bonus
    // it replaces that label. Outside edit mode the bonus is drawn at full strength whether or not
    // the condition is met.
    DrawBonus(platform, !isEditMode || conditionMet);

    Show(_energyContainer, showEnergy);
    Show(_energyArrow, false);
    RefreshEnergy();
}

void PlatformStat::DrawBonus(const IPlatformData& platform, bool active) {
    const float alpha = active ? 1.0f : _bonusDisableColorAlpha;
    SetAlpha(_bonusIcon, alpha);
    if (_bonusLabel)
        _bonusLabel->SetAlpha(alpha);
    const TurretStats bonus = platform.ClassBonusStats();
    float value = 0;
    // Damage wins: a platform with both bonuses shows only the damage one, and the hit points
    // label keeps the base value.
    if (bonus.DamageMull > 0) {
        if (_bonusIcon)
            _bonusIcon->SetSprite(_damageBonusSprite);
        value = bonus.DamageMull;
    } else {
        // The hit points with the bonus are known only for a platform that the player owns.
        if (!OwnedPlatform())
            return;
        SetText(_hitpointsLabel,
                Formatted(_hitpointsTextFormat,
                          NumberFormatter::SetNumToK(platform.BonusHitPoints(_turretIndex, _turretConfig))));
        // With no bonus of either sort the icon and percent keep their former content, which
        // SetData has already hidden along with the container.
        if (!(bonus.HitpointsAdd > 0 || bonus.HitpointsMul > 0))
            return;
        if (_bonusIcon)
            _bonusIcon->SetSprite(_defenceBonusSprite);
        value = bonus.HitpointsMul;
    }
    // Rounds instead of cutting off, because a float 0.29 times 100 comes to just under 29 and
    // would show as 28. With the default rounding mode an exact half goes to the even number, so
    // 0.125 gives 12.
    const int64_t percent = static_cast<int64_t>(std::nearbyint(static_cast<double>(value) * 100.0));
    SetText(_bonusLabel, Formatted(_bonusTextFormat, Args("{0}%", percent)));
}

// Both the last step of SetData and the handler of the platform event, so it relies only on stored
// fields. When it returns early the label keeps its text.
void PlatformStat::RefreshEnergy() {
    if (!_showEnergy)
        return;
    const Ptr<IPlatformData> platform = OwnedPlatform();
    if (!platform)
        return;
    const int32_t capacity = platform->GetEnergyCapacity();
    std::string text;
    if (!_isEditMode) {
        text = Args("<color={0}>{1}</color>", ColorUtility::ToRGBHex(_energyUsableColor), capacity);
    } else if (platform->GetEnergyUsed() < 1) {
        // With no energy in use the capacity stands alone and uncoloured, and the cost of a
        // previewed turret is not taken off.
        text = std::to_string(capacity);
    } else {
        // The previewed turret's cost comes off what is left: 3 left, a cost of 5 and a capacity
        // of 10 give -2/10 with the -2 in the deficit colour. Exactly 0 still counts as usable.
        const int32_t cost = _turretConfig ? _turretConfig->EnergyCost : 0;
        const int32_t left =
            (_turretIndex < 0 ? platform->GetEnergyLeft() : platform->GetEnergyLeft(_turretIndex)) - cost;
        const Color color = left < 0 ? _energyDeficitColor : _energyUsableColor;
        text = Args("<color={0}>{1}</color>/{2}", ColorUtility::ToRGBHex(color), left, capacity);
    }
    SetText(_energyLabel, Formatted(_energyTextFormat, text));
}

// Arrows describe the stored platform against the other one: 1200 hit points against 1500 shows
// the down sprite. If either platform is missing, the arrows stay as they are.
void PlatformStat::ShowDifference(const IPlatformData* otherPlatform) {
    const Ptr<IPlatformData> platform = OwnedPlatform();
    if (!otherPlatform || !platform)
        return;
    const auto arrow = [this](const Ref<Image>& image, bool differ, bool smaller) {
        Show(image, differ);
        if (differ && image)
            image->SetSprite(smaller ? _downSprite : _upSprite);
    };
    // Index -1 without a config asks for both platforms with no turret swapped, so a preview set
    // by SetData does not affect the comparison.
    const float mine = platform->BonusHitPoints(-1, nullptr);
    const float theirs = otherPlatform->BonusHitPoints(-1, nullptr);
    // Hit points are floats and go through NearlyEqual so that rounding noise raises no arrow; the
    // energy figures are whole numbers and compare exactly.
    arrow(_hitpointsArrow, !NearlyEqual(mine, theirs), mine < theirs);
    const int32_t capacity = platform->GetEnergyCapacity();
    const int32_t otherCapacity = otherPlatform->GetEnergyCapacity();
    arrow(_energyArrow, capacity != otherCapacity, capacity < otherCapacity);
}

void PlatformStat::SetData(const RewardPlatform& rewardPlatform) {
    Show(_bonusContainer, false);
    // The info popup needs an owned platform, which a reward is not. The other SetData does not
    // turn clicks back on, so a reused panel needs SetCanClick(true).
    SetCanClick(false);
    const Ref<IModeManager> modes = AppController::Mode();
    const int32_t progress = modes ? modes->Progress() : 0;
    // Energy is taken from the first entry alone, whereas the hit points below cover everything
    // FindPlatforms returns.
    const Ptr<RewardPlatformEntry> first = rewardPlatform.Platforms.empty() ? nullptr : rewardPlatform.Platforms[0];
    if (first) {
        const Ptr<PlatformProvider> provider = first->Platform.Config();
        const std::optional<std::vector<PlatformConfigLinkSafe>> geometries =
            provider ? provider->GetGeometries(progress) : std::nullopt;
        std::vector<int32_t> capacities;
        for (const PlatformConfigLinkSafe& link : OrEmpty(geometries))
            if (const Ptr<PlatformConfig> geometry = link.Load())
                capacities.push_back(geometry->EnergyCapacity);
        // This check must come before minmax, which requires at least one element.
        if (capacities.empty()) {
            Show(_energyContainer, false);
        } else {
            // Capacities 40, 60 and 50 read as 40 - 60, and 50 with 50 reads as 50. The container
            // is hidden when all of them are 0.
            const auto [least, most] = std::ranges::minmax(capacities);
            SetText(_energyLabel, least == most ? std::to_string(least) : Args("{0} - {1}", least, most));
            Show(_energyContainer, least != most || least != 0);
        }
    }
    const Ref<ITurretManager> turrets = AppController::Turret();
    std::vector<float> hitpoints;
    for (const PlatformStatsConfigLinkSafe& link :
         rewardPlatform.FindPlatforms(progress, turrets ? turrets->CoreLevel() : 0))
        if (const Ptr<PlatformStatsConfig> stats = link.Load())
            hitpoints.push_back(BaseHitpoints(stats.Get()));
    // As with the capacities, minmax may not be given an empty list. The label and its container
    // then stay as they were.
    if (hitpoints.empty())
        return;
    const auto [least, most] = std::ranges::minmax(hitpoints);
    // Values that differ only by rounding collapse into one number instead of a range with two
    // equal ends.
    const bool same = NearlyEqual(least, most);
    SetText(_hitpointsLabel, Formatted(_hitpointsTextFormat, same ? NumberFormatter::SetNumToK(least)
                                                                  : NumberFormatter::SetNumToK(least) + " - " +
                                                                        NumberFormatter::SetNumToK(most)));
    Show(_hitpointsContainer, !same || least != 0);
}

// The flag is what stops OpenInfo; ButtonEffect is set alongside so that the buttons' own setting
// agrees with it.
void PlatformStat::SetCanClick(bool canClick) {
    _canStatClick = canClick;
    for (const Ref<ButtonController>& button : {_hitpointsButton, _bonusButton, _energyButton})
        if (button)
            button->ButtonEffect = canClick;
}

void PlatformStat::ActionHitpoints() {
    OpenInfo(Figure::Hitpoints);
}

void PlatformStat::ActionBonus() {
    OpenInfo(Figure::Bonuses);
}

void PlatformStat::ActionEnergy() {
    OpenInfo(Figure::Energy);
}

void PlatformStat::OpenInfo(Figure figure) const {
    if (!_canStatClick)
        return;
    const Ptr<IPlatformData> platform = OwnedPlatform();
    const Ref<IWindowManager> windows = AppController::Window();
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    if (!platform || !windows || !prefabs)
        return;
    auto data = Make<PopupStatInfo::Data>();
    data->PlatformData = platform;
    // The cast goes by number, so Figure and PopupStatInfo::StatType must keep equal values for
    // the same figure; reordering just one of them would open the popup on the wrong one.
    data->StatType = static_cast<PopupStatInfo::StatType>(figure);
    // Two layers: the Popup window is opened by its own prefab id, and its data names the
    // PopupStatInfo prefab and carries the figures' data. That data is moved away here and must
    // not be used afterwards.
    windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(prefabs->PopupStatInfo.Id(), std::move(data)), false,
                        false);
}

} // namespace corvane
