/*
 * Formats and rounds countdowns, writes Roman numerals and checks whether the player can pay a
 * shop item's price. Formatting and rounding both step through the units of a span with the same
 * walk, so a span rounded for a given threshold is rounded at the last unit that the text will
 * show. The price check asks the currency, shop and item managers, and refuses if one it needs is
 * absent.
 */
#include "game/ui/widgets/text/common_utility.h"

#include "base/numbers.h"
#include "game/app/container/app_container_holder.h"
#include "game/content/strings/string_system.h"
#include "game/economy/currency/i_currency_data.h"
#include "game/economy/currency/i_currency_manager.h"
#include "game/economy/items/i_item_manager.h"
#include "game/economy/shop/i_shop_manager.h"
#include "game/economy/shop/shop_item_config.h"
#include "game/economy/shop/shop_item_config_price.h"

#include <array>
#include <utility>

namespace corvane {
namespace {

// Which unit positions a countdown takes, largest first. Every unit below a shown one is taken while room is left;
// below nothing, a unit is taken only when it is not zero, except the seconds, which stand for a zero span.
class UnitWalk {
public:
    // The units stand in the same order as UnitKeys, so one index serves both the value and its
    // text.
    explicit UnitWalk(TimeSpan span, int countThreshold)
        : _threshold(countThreshold), _units{span.Days(), span.Hours(), span.Minutes(), span.Seconds()} {}

    // Must come before any Take, because it sets the count instead of adding to it.
    bool TakeDays() {
        if (_threshold < 1 || _units[0] < 1)
            return false;
        _count = 1;
        return true;
    }

    // Hours, minutes and seconds, as 1, 2 and 3.
    bool Take(size_t unit) {
        if (_count >= _threshold)
            return false;
        // Looks at the span itself: in 1 day 0 hours 5 minutes, the zero hours are taken because
        // the days are above them.
        bool larger = false;
        for (size_t i = 0; i < unit; ++i)
            larger = larger || _units[i] > 0;
        // For a span of zero, hours and minutes are refused and the seconds are taken with the
        // value 0.
        const bool lowest = unit == _units.size() - 1;
        if (!larger && !(lowest ? _units[unit] >= 0 : _units[unit] > 0))
            return false;
        ++_count;
        return true;
    }

    int Value(size_t unit) const { return _units[unit]; }
    bool RoomLeft() const { return _count < _threshold; }
    bool Full() const { return _count >= _threshold; }

private:
    int _threshold;
    int _count = 0;
    std::array<int, 4> _units;
};

constexpr std::array<std::string_view, 4> UnitKeys{"time_days_format", "time_hours_format", "time_minutes_format",
                                                   "time_seconds_format"};

constexpr std::array<std::pair<int, std::string_view>, 13> Numerals{{{1000, "M"},
                                                                     {900, "CM"},
                                                                     {500, "D"},
                                                                     {400, "CD"},
                                                                     {100, "C"},
                                                                     {90, "XC"},
                                                                     {50, "L"},
                                                                     {40, "XL"},
                                                                     {10, "X"},
                                                                     {9, "IX"},
                                                                     {5, "V"},
                                                                     {4, "IV"},
                                                                     {1, "I"}}};

double Rounded(double value, RoundType type) {
    switch (type) {
    case RoundType::Ceil: return std::ceil(value);
    case RoundType::Floor: return std::floor(value);
    default: return Round(value);
    }
}

} // namespace

// Take is asked before the value is looked at, so a zero unit that showZero hides still uses up a
// place. For 2 days 0 hours 5 minutes and a threshold of 2, days and hours fill both places and
// the minutes are left out. A zero span gives an empty text unless showZero is set.
std::string CommonUtility::FormatTimeSpan(TimeSpan remaining, int countThreshold, bool showZero,
                                          std::string_view separator) {
    std::string text;
    UnitWalk walk(remaining, countThreshold);
    if (walk.TakeDays()) {
        text += Localized(UnitKeys[0], walk.Value(0));
        if (countThreshold > 1)
            text += separator;
    }
    for (size_t unit = 1; unit < UnitKeys.size(); ++unit) {
        if (!walk.Take(unit) || (walk.Value(unit) <= 0 && !showZero))
            continue;
        text += Localized(UnitKeys[unit], walk.Value(unit));
        // Below a shown unit each smaller one is taken while there is room, so the need for a
        // separator is known before the next unit is reached.
        if (unit + 1 < UnitKeys.size() && walk.RoomLeft())
            text += separator;
    }
    return text;
}

// Rounds the whole span at the last unit that fits the threshold, so that a carry reaches the
// larger units. For 1 day 5 hours 40 minutes, a threshold of 2 and Ceil, the 29.67 total hours
// become 30, which is 1 day 6 hours.
TimeSpan CommonUtility::RoundTimeSpan(TimeSpan time, RoundType roundType, int countThreshold) {
    UnitWalk walk(time, countThreshold);
    if (walk.TakeDays() && countThreshold < 2)
        return TimeSpan::FromDays(Rounded(time.TotalDays(), roundType));
    // Each Take also counts, so these checks must run in this order, each just once. Full means
    // that no smaller unit will be shown, and this is the one to round.
    if (walk.Take(1) && walk.Full())
        return TimeSpan::FromHours(Rounded(time.TotalHours(), roundType));
    if (walk.Take(2) && walk.Full())
        return TimeSpan::FromMinutes(Rounded(time.TotalMinutes(), roundType));
    // Alone, a zero seconds part is nothing to round.
    const bool larger = walk.Value(0) > 0 || walk.Value(1) > 0 || walk.Value(2) > 0;
    if ((larger || walk.Value(3) > 0) && walk.Take(3))
        return TimeSpan::FromSeconds(Rounded(time.TotalSeconds(), roundType));
    return time;
}

// The offset holds for the present moment; a zone with summer time has another one at other dates.
TimeSpan CommonUtility::GetOffset() {
    const WallClock& clock = WallClock::Current();
    return clock.LocalOffset(clock.UtcNow());
}

std::string CommonUtility::ToRomanNumeral(int number) {
    std::string text;
    for (const auto& [value, letters] : Numerals) {
        for (; number >= value; number -= value)
            text += letters;
    }
    return text;
}

// The two flags switch the checks on: a part of the price whose flag is false is not looked at, so
// with both false any price passes. An item without a price can be had at once.
bool CommonUtility::CanPurchase(const ShopItemConfig& shopItemConfig, bool hasCurrency, bool hasItems) {
    const Ptr<ShopItemConfigPrice>& price = shopItemConfig.Price;
    if (!price)
        return true;
    bool result = true;
    if (price->CurrencyConfig && hasCurrency) {
        const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
        const Ref<IShopManager> shop = AppContainerHolder::GetOptional<IShopManager>();
        if (!currencies || !shop)
            return false;
        const Ptr<ICurrencyData> held = currencies->Currency(price->CurrencyConfig.Id());
        // Currency is measured against the shop's real price, while items below are measured
        // against the configured value.
        result = held && held->Value() >= shop->GetRealPrice(*price)->Value;
    }
    if (price->ItemConfig && hasItems) {
        const Ref<IItemManager> items = AppContainerHolder::GetOptional<IItemManager>();
        const Ptr<ItemData> item = items ? items->Item(price->ItemConfig.Id()) : nullptr;
        // A price in both currency and items needs both, so the currency's result is carried into
        // this one.
        return result && item && item->Count() >= price->Value;
    }
    return result;
}

} // namespace corvane
