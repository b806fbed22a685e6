/*
 * Fills the popup that explains one of a platform's figures, just before it opens. The popup data
 * names the platform and the figure; they decide the header, the one figure left visible in the
 * embedded platform widget, and which container is shown. For the class bonus it also lays out the
 * turret classes asked for. The bonus text is then written from the platform's stats config.
 */
#include "game/presentation/kit/carrier/popup_stat_info.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/presentation/kit/carrier/platform_stat.h"

#include <fmt/format.h>

#include <string>

namespace corvane {
namespace {

const Registered<PopupStatInfo> registered;

using Extensions::Show;

// An addition as it is, a multiplier as a percentage. The multiplier is read to the float's seven significant digits
// first, so that 0.1 reads "10%" and not the float's binary neighbour.
std::string BonusValue(float add, float mul) {
    // The addition wins when both are set: with an addition of 5 and a multiplier of 0.2 the
    // percentage is left out.
    if (add > 0)
        return Args("{0}", add);
    const double percent = std::stod(fmt::format("{:.7g}", mul)) * 100.0;
    // Multiplying by 100 can bring binary noise back, so the product is cut to fifteen digits as
    // well: 0.07 times 100 gives 7.000000000000001 and is shown as "7%".
    return fmt::format("{}%", std::stod(fmt::format("{:.15g}", percent)));
}

} // namespace

void PopupStatInfo::Describe(Fields<PopupStatInfo>& f) {
    f.Base<PopupContent>();
    f("_platformStat", &PopupStatInfo::_platformStat);
    f("_hitpointsContainer", &PopupStatInfo::_hitpointsContainer);
    f("_bonusContainer", &PopupStatInfo::_bonusContainer);
    f("_energyContainer", &PopupStatInfo::_energyContainer);
    f("_bonusText", &PopupStatInfo::_bonusText);
    f("_classIcons", &PopupStatInfo::_classIcons);
    f("_classNames", &PopupStatInfo::_classNames);
    f("_hitpointsHeader", &PopupStatInfo::_hitpointsHeader);
    f("_bonusHeader", &PopupStatInfo::_bonusHeader);
    f("_energyHeader", &PopupStatInfo::_energyHeader);
    f("_bonusDescriptionHp", &PopupStatInfo::_bonusDescriptionHp);
    f("_bonusDescriptionDmg", &PopupStatInfo::_bonusDescriptionDmg);
}

void PopupStatInfo::BeforeOpen() {
    PopupContent::BeforeOpen();
    const Ptr<Data> data = GetData<Data>();
    // Without data or a platform the header, widget and containers stay as they were.
    if (!data || !data->PlatformData)
        return;
    const IPlatformData& platform = *data->PlatformData;
    const StatType type = data->StatType;
    if (SetPopupHeader)
        SetPopupHeader(type == StatType::Hitpoints ? _hitpointsHeader
                       : type == StatType::Bonuses ? _bonusHeader
                                                   : _energyHeader);
    if (_platformStat) {
        _platformStat->SetData(platform, true, nullptr, -1, type == StatType::Hitpoints, type == StatType::Bonuses,
                               type == StatType::Energy);
        // The widget's figures open this same popup, so clicks are turned off while it is shown
        // inside it.
        _platformStat->SetCanClick(false);
    }
    Show(_hitpointsContainer, type == StatType::Hitpoints);
    Show(_bonusContainer, type == StatType::Bonuses);
    Show(_energyContainer, type == StatType::Energy);
    if (type == StatType::Bonuses)
        ShowClasses(platform);
    ShowDescription(platform);
}

// Shows one icon and name per required turret, not per class. With a class A needing 2 and a class
// B needing 1, places 0 and 1 show A, place 2 shows B and the rest stay hidden. Everything is
// hidden first, so a platform without a class bonus shows none.
void PopupStatInfo::ShowClasses(const IPlatformData& platform) {
    for (const Ref<Image>& icon : _classIcons)
        Show(icon, false);
    for (const Ref<Label>& name : _classNames)
        Show(name, false);
    const PlatformStatsConfig* stats = platform.Stats().Get();
    if (!stats || !stats->ClassBonus || !stats->ClassBonus->MinTurretsCount)
        return;
    // Icon and name share an index, so the shorter list sets the limit; turrets beyond it are not
    // shown.
    const size_t room = std::min(_classIcons.size(), _classNames.size());
    size_t next = 0;
    for (const std::optional<PlatformStatsEntry>& entry : *stats->ClassBonus->MinTurretsCount) {
        const Ptr<TurretClassConfig> turretClass = entry ? entry->TurretClass.Load() : nullptr;
        if (!turretClass)
            continue;
        // The place counter runs on across the entries, so each class starts where the last one
        // ended.
        for (int32_t i = 0; i < entry->MinCount && next < room; ++i, ++next) {
            if (const Ref<Image>& icon = _classIcons[next]) {
                Show(icon, true);
                icon->SetSprite(turretClass->Icon.Config());
            }
            if (const Ref<Label>& name = _classNames[next]) {
                Show(name, true);
                name->SetText(LocalizedOrKey(turretClass->Title));
            }
        }
    }
}

void PopupStatInfo::ShowDescription(const IPlatformData& platform) {
    const PlatformStatsConfig* stats = platform.Stats().Get();
    if (!_bonusText || !stats || !stats->ClassBonus || !stats->ClassBonus->Stats)
        return;
    // The config's own bonus: the description tells what the class bonus is, not what the energy levels add to it.
    const TurretStats& bonus = *stats->ClassBonus->Stats;
    // Damage is tested first, so a bonus with both damage and hit points is described by its
    // damage alone. If neither is above zero, the text is left as it is.
    if (bonus.DamageAdd > 0 || bonus.DamageMull > 0)
        _bonusText->SetText(Args(LocalizedOrKey(_bonusDescriptionDmg), BonusValue(bonus.DamageAdd, bonus.DamageMull)));
    else if (bonus.HitpointsAdd > 0 || bonus.HitpointsMul > 0)
        _bonusText->SetText(
            Args(LocalizedOrKey(_bonusDescriptionHp), BonusValue(bonus.HitpointsAdd, bonus.HitpointsMul)));
}

} // namespace corvane
