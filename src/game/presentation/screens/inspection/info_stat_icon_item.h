#pragma once

#include "base/fields/enum_info.h"
#include "base/math/color.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"

#include <string>
#include <vector>

namespace corvane {

class Image;
class ItemConfig;
class Label;
class SecureParamValues;

enum class StatName : int32_t {
    Hitpoints = 0,
    Damage = 1,
    SDamage = 2,
    Rage = 3,
    Coins = 4,
    Points = 5,
    FireRate = 6,
    SFireRate = 7,
};
CORVANE_ENUM(StatName, Hitpoints, Damage, SDamage, Rage, Coins, Points, FireRate, SFireRate)

// One stat of a ship or drone: its icon, its value now, what the next step adds and its value then.
class InfoStatIconItem final : public Component {
public:
    struct Data {
        Data(corvane::StatName statName, float currentValue, float nextValue, bool isMaxPossibleStat)
            : StatName(statName),
              CurrentValue(currentValue),
              NextValue(nextValue),
              IsMaxPossibleStat(isMaxPossibleStat) {}

        corvane::StatName StatName;
        float CurrentValue;
        float NextValue;
        // The stat cannot grow any more.
        bool IsMaxPossibleStat;
    };

    // A drone shows at most this many of its stats.
    static constexpr size_t MaxMateStats = 3;

    static void Describe(Fields<InfoStatIconItem>& f);

    // Damage, hit points and special damage, from the current and the next set.
    static void AddShipStats(std::vector<Data>& stats, const SecureParamValues& shipParams,
                             const SecureParamValues& newShipParams, bool maxStat);
    // The first three stats that are not zero, in the drones' order.
    static void AddMateStats(std::vector<Data>& stats, const SecureParamValues& shipParams,
                             const SecureParamValues& newShipParams, bool maxStat);
    // Shows view i with line i, and hides the views past the list.
    static void ApplyStats(const std::vector<Ref<InfoStatIconItem>>& statItems, const std::vector<Data>& data);
    static SpriteLink GetStatIcon(corvane::StatName statName);

    void SetData(const Data& data);

    const Ref<Label>& DeltaValue() const { return _deltaValue; }
    const Ref<Label>& NextValue() const { return _nextValue; }
    const Ref<Label>& CurrentValue() const { return _currentValue; }

private:
    Ref<Image> _statIcon;
    Ref<Label> _currentValue;
    Ref<Label> _deltaValue;
    Ref<Label> _nextValue;
    Color _increaseColor = Color::White;
    Color _decreaseColor = Color::White;
    // One variable: the growth, rounded.
    std::string _deltaValueFormat;
    std::string _maxValueString;
};

} // namespace corvane
