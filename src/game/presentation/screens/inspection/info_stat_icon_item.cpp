/*
 * Turns two sets of parameters, the current one and the next, into stat lines and writes those
 * lines into small views. Two tables drive it: a row ties a stat's name to its value in the
 * parameters and to its icon, and the row order is the order of the lines. The Add functions walk
 * a table and append lines, ApplyStats pairs lines with views by index, and SetData fills one view
 * from one line.
 */
#include "game/presentation/screens/inspection/info_stat_icon_item.h"

#include "base/fields/fields.h"
#include "base/numbers.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/param_values.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<InfoStatIconItem> registered;

// Value and Icon are pointers to members, so one row can read the same stat from the current set
// and from the next set without a switch over the names.
struct StatField {
    StatName Name;
    float SecureParamValues::* Value;
    SpriteLink StatParamIcons::* Icon;
};

constexpr StatField ShipStats[] = {
    {StatName::Damage, &SecureParamValues::DamageMultiplier, &StatParamIcons::DamageMultiplier},
    {StatName::Hitpoints, &SecureParamValues::Hitpoints, &StatParamIcons::Hitpoints},
    {StatName::SDamage, &SecureParamValues::SpecialDamageMultiplier, &StatParamIcons::SpecialDamageMultiplier},
};

// The order matters here, since AddMateStats stops taking rows once the list is full: a row placed
// earlier wins over the ones below it.
constexpr StatField MateStats[] = {
    {StatName::Damage, &SecureParamValues::DamageMultiplier, &StatParamIcons::DamageMultiplier},
    {StatName::Hitpoints, &SecureParamValues::Hitpoints, &StatParamIcons::Hitpoints},
    {StatName::Rage, &SecureParamValues::RageMultiplier, &StatParamIcons::RageMultiplier},
    {StatName::SDamage, &SecureParamValues::SpecialDamageMultiplier, &StatParamIcons::SpecialDamageMultiplier},
    {StatName::Coins, &SecureParamValues::CoinsMultiplier, &StatParamIcons::CoinsMultiplier},
    {StatName::SFireRate, &SecureParamValues::SpecialFireRateMultiplier, &StatParamIcons::SpecialFireRateMultiplier},
    {StatName::Points, &SecureParamValues::PointsMultiplier, &StatParamIcons::PointsMultiplier},
    {StatName::FireRate, &SecureParamValues::FireRateMultiplier, &StatParamIcons::FireRateMultiplier},
};

std::string Whole(float value) {
    return std::to_string(RoundToInt(value));
}

} // namespace

void InfoStatIconItem::Describe(Fields<InfoStatIconItem>& f) {
    f("_statIcon", &InfoStatIconItem::_statIcon);
    f("_currentValue", &InfoStatIconItem::_currentValue);
    f("_deltaValue", &InfoStatIconItem::_deltaValue);
    f("_nextValue", &InfoStatIconItem::_nextValue);
    f("_increaseColor", &InfoStatIconItem::_increaseColor);
    f("_decreaseColor", &InfoStatIconItem::_decreaseColor);
    f("_deltaValueFormat", &InfoStatIconItem::_deltaValueFormat);
    f("_maxValueString", &InfoStatIconItem::_maxValueString);
}

// Zero values are kept, unlike for drones, so a ship adds one line for each row of its table.
void InfoStatIconItem::AddShipStats(std::vector<Data>& stats, const SecureParamValues& shipParams,
                                    const SecureParamValues& newShipParams, bool maxStat) {
    for (const StatField& stat : ShipStats)
        stats.emplace_back(stat.Name, shipParams.*stat.Value, newShipParams.*stat.Value, maxStat);
}

// The current value alone decides whether a stat is taken. With damage 1.2, hit points 0, rage
// 1.5, special damage 1.1 and coins 2, an empty list gets damage, rage and special damage; coins
// come too late.
void InfoStatIconItem::AddMateStats(std::vector<Data>& stats, const SecureParamValues& shipParams,
                                    const SecureParamValues& newShipParams, bool maxStat) {
    // Counted in the list as it is, so a list that already holds lines takes fewer.
    for (const StatField& stat : MateStats)
        if (shipParams.*stat.Value != 0 && stats.size() < MaxMateStats)
            stats.emplace_back(stat.Name, shipParams.*stat.Value, newShipParams.*stat.Value, maxStat);
}

void InfoStatIconItem::ApplyStats(const std::vector<Ref<InfoStatIconItem>>& statItems, const std::vector<Data>& data) {
    for (size_t i = 0; i < statItems.size(); ++i) {
        const Ref<InfoStatIconItem>& item = statItems[i];
        // A missing view still uses up its index, so its line is not moved on to the next view.
        if (!item)
            continue;
        item->Node().SetActive(i < data.size());
        if (i < data.size())
            item->SetData(data[i]);
    }
}

// The drones' table serves ships too, because it has a row for every StatName. A stat added to the
// ships' table alone would get an empty link here.
SpriteLink InfoStatIconItem::GetStatIcon(corvane::StatName statName) {
    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    if (!mechanic)
        return {};
    for (const StatField& stat : MateStats)
        if (stat.Name == statName)
            return mechanic->StatIcons.*stat.Icon;
    return {};
}

void InfoStatIconItem::SetData(const Data& data) {
    // An empty link leaves the sprite as it was.
    if (_statIcon)
        if (const SpriteLink icon = GetStatIcon(data.StatName))
            _statIcon->SetSprite(icon.Config());
    if (_currentValue)
        _currentValue->SetText(Whole(data.CurrentValue));

    std::string delta;
    Color color = _increaseColor;
    bool shown = true;
    // At the cap both labels stay shown, the growth label with the maximum text in place of a
    // number.
    if (data.IsMaxPossibleStat) {
        delta = LocalizedOrKey(_maxValueString);
    } else {
        // The unrounded difference decides what shows. From 120 to 135.4 the growth is 15.4 and
        // the format gets 15. From 10.2 to 10.7 it is 0.5, below one point, so the label reads 10
        // and the next value 11. Equal values hide both labels.
        const float growth = data.NextValue - data.CurrentValue;
        shown = growth > 0;
        if (data.NextValue > 0 && std::abs(growth) >= 1) {
            delta = Localized(_deltaValueFormat, RoundToInt(growth));
            if (growth < 0)
                color = _decreaseColor;
        } else if (data.NextValue > 0) {
            // Less than one whole point of growth shows the value itself.
            delta = Whole(data.CurrentValue);
        }
    }
    if (_deltaValue) {
        _deltaValue->Node().SetActive(shown);
        _deltaValue->SetText(delta);
        _deltaValue->SetColor(color);
    }
    if (_nextValue) {
        _nextValue->Node().SetActive(shown);
        _nextValue->SetText(Whole(data.NextValue));
    }
}

} // namespace corvane
