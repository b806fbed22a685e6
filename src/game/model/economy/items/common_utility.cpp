/*
 * Shared helpers that turn economy objects and values into what the screens show. Countdown text
 * and countdown rounding both pick their units through one walk, so a rounded span fits the units
 * that are displayed. For slots, an object is first classified and the resulting type then decides
 * which record is asked for its slot. The rest scales stats to display numbers and checks whether
 * a price can be paid.
 */
#include "game/model/economy/items/common_utility.h"

#include "base/numbers.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/discount_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/social/user_info.h"

#include <algorithm>
#include <array>
#include <utility>

namespace corvane {
namespace {

// Which unit positions a countdown takes, largest first. Every unit below a shown one is taken while room is left;
// below nothing, a unit is taken only when it is not zero, except the seconds, which stand for a zero span.
class UnitWalk {
public:
    // Takes the span's parts and not its totals: 26 hours come in as 1 day and 2 hours.
    explicit UnitWalk(TimeSpan span, int countThreshold)
        : _threshold(countThreshold), _units{span.Days(), span.Hours(), span.Minutes(), span.Seconds()} {}

    // Sets the count instead of raising it, so it has to be called before any Take.
    bool TakeDays() {
        if (_threshold < 1 || _units[0] < 1)
            return false;
        _count = 1;
        return true;
    }

    // Hours, minutes and seconds, as 1, 2 and 3.
    bool Take(size_t unit) {
        // The threshold is the number of units that may be taken in all, counted from the largest
        // one taken.
        if (_count >= _threshold)
            return false;
        bool larger = false;
        // Looks at the larger parts themselves, so a zero in the middle keeps its place: in 1 day,
        // 0 hours and 5 minutes the hours are taken because of the day.
        for (size_t i = 0; i < unit; ++i)
            larger = larger || _units[i] > 0;
        const bool lowest = unit == _units.size() - 1;
        // Seconds are accepted at zero, which is how an empty span still shows one unit. A
        // negative part with nothing positive above it is refused.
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

// The order must match the unit positions in UnitWalk, because one index is used for both.
constexpr std::array<std::string_view, 4> UnitKeys{"time_days_format", "time_hours_format", "time_minutes_format",
                                                   "time_seconds_format"};

double Rounded(double value, RoundType type) {
    switch (type) {
    case RoundType::Ceil: return std::ceil(value);
    case RoundType::Floor: return std::floor(value);
    default: return Round(value);
    }
}

} // namespace

// Joins the localised units that the walk takes. For 2 hours, 5 minutes and 10 seconds with a
// threshold of 2, the hours come with a separator, the minutes fill the last place, and the
// seconds are dropped.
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
        // Take runs first and uses up a place even if the zero is then hidden. With a threshold of
        // 2, 1 day, 0 hours and 5 minutes does not get as far as the minutes.
        if (!walk.Take(unit) || (walk.Value(unit) <= 0 && !showZero))
            continue;
        text += Localized(UnitKeys[unit], walk.Value(unit));
        // The separator follows a unit only while another may come, so neither the seconds nor the
        // unit that fills the last place gets one.
        if (unit + 1 < UnitKeys.size() && walk.RoomLeft())
            text += separator;
    }
    return text;
}

// Rounds at the smallest unit the countdown has room for, so that the units cut off are reflected
// in the last one shown. With a threshold of 1, rounding 1 day and 18 hours up gives 2 days.
TimeSpan CommonUtility::RoundTimeSpan(TimeSpan time, RoundType roundType, int countThreshold) {
    UnitWalk walk(time, countThreshold);
    // Each take also counts, so these calls must run in this order and exactly once, even where
    // the second half of the condition fails.
    if (walk.TakeDays() && countThreshold < 2)
        return TimeSpan::FromDays(Rounded(time.TotalDays(), roundType));
    // Rounding the total lets a carry reach the larger units. With a threshold of 2, 1 day, 5
    // hours and 40 minutes is about 29.67 hours, which rounds up to 30 and reads as 1 day and 6
    // hours.
    if (walk.Take(1) && walk.Full())
        return TimeSpan::FromHours(Rounded(time.TotalHours(), roundType));
    if (walk.Take(2) && walk.Full())
        return TimeSpan::FromMinutes(Rounded(time.TotalMinutes(), roundType));
    // Alone, a zero seconds part is nothing to round.
    const bool larger = walk.Value(0) > 0 || walk.Value(1) > 0 || walk.Value(2) > 0;
    // Reached with places to spare after the minutes, where rounding removes only fractions of a
    // second. Otherwise the span goes back unchanged, as it does for a threshold of 0.
    if ((larger || walk.Value(3) > 0) && walk.Take(3))
        return TimeSpan::FromSeconds(Rounded(time.TotalSeconds(), roundType));
    return time;
}

// The offset is the one in force at this moment. It can change with daylight saving time, so it
// should be fetched again and not stored.
TimeSpan CommonUtility::GetOffset() {
    const WallClock& clock = WallClock::Current();
    return clock.LocalOffset(clock.UtcNow());
}

// Scales raw multipliers to the whole numbers shown to the player. Mates and ships differ only in
// the factor for damage and rage. The result starts as a copy, so values not set below pass
// through unscaled.
SecureParamValues CommonUtility::WrapParamValues(const SecureParamValues& paramValues, bool isMate) {
    const float factor = isMate ? MateDamageFactor : ShipDamageFactor;
    const auto shown = [](float value) { return Round(std::max(value, MinValue)); };
    SecureParamValues wrapped = paramValues;
    // Hit points are bounded on both sides, while the other values only have a lower bound.
    wrapped.Hitpoints = Round(std::clamp(paramValues.Hitpoints, MinValue, MaxHitpoints));
    wrapped.DamageMultiplier = shown(factor * paramValues.DamageMultiplier / 3.077f);
    wrapped.RageMultiplier = shown(factor * paramValues.RageMultiplier / 2.631f);
    wrapped.SpecialDamageMultiplier = shown(paramValues.SpecialDamageMultiplier * SpecialDamageFactor * 0.25f);
    const float rate = paramValues.SpecialFireRateMultiplier;
    // Grows with the rate but levels off, since the subtracted part shrinks towards 0. If the
    // factor were 6, a rate of 1 would give (6 - 3 + 1) x 10 = 40. The extra 1 applies only above
    // 0, so a rate of 0 comes to 0 and is lifted to the minimum.
    wrapped.SpecialFireRateMultiplier =
        shown((SpecialFireRateFactor - SpecialFireRateFactor / (rate + 1) + (rate > 0 ? 1.0f : 0.0f)) * 10);
    // Shows the distance from the base in thousandths: with a base of 1, a bonus of 0.05 becomes
    // 50. The points below follow the same rule.
    wrapped.CoinsMultiplier = shown((paramValues.CoinsMultiplier + 1 - CoinsMultiplierBase) * 1000);
    wrapped.PointsMultiplier = shown((paramValues.PointsMultiplier + 1 - PointsMultiplierBase) * 1000);
    return wrapped;
}

std::string CommonUtility::ToRomanNumeral(int number) {
    return StringUtils::ToRomanNumeral(number);
}

namespace {

// Compares the dynamic type itself, so an object of a class derived from T does not match,
// although a dynamic_cast would accept it.
template <class T>
bool IsExactly(const Object& object) {
    return typeid(object) == typeid(T);
}

// The special kinds are tested first, because the ItemConfig test at the end would take them as
// plain items. A bare ship config counts as a skin; the type Ship is kept for ship data.
ItemType TypeOfItemConfig(const Object& config) {
    if (dynamic_cast<const EvolutionCardConfig*>(&config))
        return ItemType::EvolutionCard;
    if (dynamic_cast<const DiscountConfig*>(&config))
        return ItemType::DiscountItem;
    if (IsExactly<ShipConfig>(config))
        return ItemType::ShipSkin;
    return dynamic_cast<const ItemConfig*>(&config) ? ItemType::ItemConfig : ItemType::Unknown;
}

// A reward item for a ship or mate that the player's managers know is shown from their record. In
// all other cases the slot comes from the item's config, or from the reward itself if no config
// loads.
Ptr<UnislotData> SlotOfReward(const IRewardObject& reward) {
    const auto* item = dynamic_cast<const RewardItem*>(&reward);
    if (!item)
        return reward.GetSlotData();
    const Ptr<ItemConfig> config = item->Config.Load();
    if (!config)
        return reward.GetSlotData();
    const ItemConfig& held = *config;
    if (IsExactly<ShipConfig>(held)) {
        if (const Ptr<ShipData> ship = AppController::Ship()->ShipData(held))
            return ShipUtility::GetSlotData(*ship);
    } else if (const auto* mateConfig = dynamic_cast<const MateConfig*>(&held)) {
        if (const Ptr<MateData> mate = AppController::Mate()->Mate(*mateConfig)) {
            const Ptr<UnislotData> slot = mate->GetSlotData();
            // Clears the level taken over from the player's mate, as the slot stands for a gained
            // item and not for the mate's current state.
            slot->SetLevel(0);
            slot->IsGainedItem = true;
            return slot;
        }
    }
    return config->GetSlotData();
}

// A player as their avatar and their level.
Ptr<UnislotData> SlotOfUser(IUserInfo& user) {
    auto slot = Make<UnislotData>();
    slot->SetIcon(user.Avatar().Icon());
    slot->SetLevel(user.Level());
    return slot;
}

} // namespace

// Classifies by the first test that matches, so the order is part of the result. Null gives Item,
// which keeps it apart from Unknown for an object that fits no test.
ItemType CommonUtility::GetItemType(const Ptr<Object>& currentObject) {
    if (!currentObject)
        return ItemType::Item;
    const Object& object = *currentObject;
    // Ship and mate data have to be tested before the ItemData branch, which returns an answer for
    // whatever it matches.
    if (IsExactly<ShipData>(object))
        return ItemType::Ship;
    if (IsExactly<MateData>(object))
        return ItemType::Mate;
    if (IsExactly<RewardResultCurrency>(object))
        return ItemType::Currency;
    if (const auto* item = dynamic_cast<const ItemData*>(&object)) {
        if (!item->Config)
            return ItemType::Unknown;
        const Object& config = *item->Config;
        if (dynamic_cast<const EvolutionCardConfig*>(&config))
            return ItemType::EvolutionCard;
        if (dynamic_cast<const DiscountConfig*>(&config))
            return ItemType::DiscountItem;
        if (dynamic_cast<const ShipSkinConfig*>(&config))
            return ItemType::ShipSkin;
        // An ordinary item of the player's is Unknown here; GetSlotData relies on its default case
        // to serve it.
        return ItemType::Unknown;
    }
    if (dynamic_cast<const PlatformData*>(&object) || dynamic_cast<const RewardResultPlatform*>(&object))
        return ItemType::Platform;
    if (dynamic_cast<const TurretConfig*>(&object) || dynamic_cast<const RewardResultTurret*>(&object))
        return ItemType::Turret;
    // Must stay ahead of the general reward test, since a currency reward is a reward object too
    // and would be classified by its reward type there.
    if (dynamic_cast<const RewardCurrency*>(&object) || dynamic_cast<const ICurrencyData*>(&object) ||
        dynamic_cast<const CurrencyConfig*>(&object))
        return ItemType::Currency;
    if (const auto* reward = dynamic_cast<const IRewardObject*>(&object)) {
        switch (reward->Type) {
        case RewardType::Base: return ItemType::Reward;
        case RewardType::Box: return ItemType::Box;
        case RewardType::Unlock: return ItemType::Unlock;
        default: return ItemType::Unknown;
        }
    }
    if (dynamic_cast<const ShopItemConfig*>(&object))
        return ItemType::ShopItem;
    if (dynamic_cast<const IStoreItem*>(&object))
        return ItemType::StoreItem;
    if (dynamic_cast<const EvolutionCardConfig*>(&object))
        return ItemType::EvolutionCard;
    if (dynamic_cast<const UserInfo*>(&object))
        return ItemType::UserInfo;
    if (dynamic_cast<const DiscountConfig*>(&object))
        return ItemType::DiscountItem;
    if (dynamic_cast<const ItemConfig*>(&object))
        return TypeOfItemConfig(object);
    // An item result is what it names: the classification is given the config, not its id.
    if (const auto* result = dynamic_cast<const RewardResultItem*>(&object)) {
        const Ptr<ItemConfig> config = result->Item.Load();
        return config ? TypeOfItemConfig(*config) : ItemType::Unknown;
    }
    return ItemType::Unknown;
}

// Returns a slot in every case: an empty one for null or for an object that no branch can show.
Ptr<UnislotData> CommonUtility::GetSlotData(const Ptr<Object>& current) {
    Ptr<UnislotData> slot = Make<UnislotData>();
    const ItemType type = GetItemType(current);
    if (!current)
        return slot;
    // Read up front because the record's slot may carry another count. It is written over that
    // slot at the end, unless it is 0, which leaves the record's own count alone.
    int32_t count = 0;
    if (const Ptr<ItemData> item = current.As<ItemData>())
        count = item->Count();
    else if (const Ptr<RewardResultItem> result = current.As<RewardResultItem>())
        count = result->Count;

    Ptr<UnislotData> found;
    // An item result, a ship config and an item of any kind give their own record, whatever their type.
    if (const Ptr<RewardResultItem> result = current.As<RewardResultItem>())
        found = result->GetSlotData();
    else if (const Ptr<ShipConfig> ship = current.As<ShipConfig>(); ship && IsExactly<ShipConfig>(*ship))
        found = ship->GetSlotData();
    // A record found above sends the switch to its default case, so the case for the object's type
    // cannot replace it.
    switch (found ? ItemType::Unknown : type) {
    // The cast needs no null test, because the type Ship is given only to exact ship data; the
    // same holds for mates below.
    case ItemType::Ship: found = ShipUtility::GetSlotData(*current.As<ShipData>()); break;
    case ItemType::Mate: found = current.As<MateData>()->GetSlotData(); break;
    case ItemType::EvolutionCard:
        if (const Ptr<EvolutionCardConfig> card = MateUtility::GetEvolutionCardConfig(current))
            found = card->GetSlotData();
        break;
    case ItemType::Currency:
        if (const Ptr<RewardCurrency> reward = current.As<RewardCurrency>())
            found = static_cast<const IRewardObject&>(*reward).GetSlotData();
        else if (const Ptr<RewardResultCurrency> result = current.As<RewardResultCurrency>())
            found = result->GetSlotData();
        else if (const Ptr<ICurrencyData> data = current.As<ICurrencyData>(); data && data->Config())
            found = data->Config()->GetSlotData();
        else if (const Ptr<CurrencyConfig> config = current.As<CurrencyConfig>())
            found = config->GetSlotData();
        break;
    case ItemType::Box:
    case ItemType::Unlock: found = current.As<IRewardObject>()->GetSlotData(); break;
    case ItemType::ShopItem: found = current.As<ShopItemConfig>()->GetSlotData(); break;
    case ItemType::StoreItem:
        if (const Ptr<IStoreItem> item = current.As<IStoreItem>(); item && item->ShopItemConfig())
            found = item->ShopItemConfig()->GetSlotData();
        break;
    case ItemType::UserInfo: found = SlotOfUser(*current.As<UserInfo>()); break;
    case ItemType::ItemConfig: found = current.As<ItemConfig>()->GetSlotData(); break;
    case ItemType::DiscountItem:
        // A discount arrives either as an item the player holds or as a bare config, and both are
        // shown through the config's slot.
        if (const Ptr<ItemData> item = current.As<ItemData>(); item && item->Config)
            found = item->Config->GetSlotData();
        else if (const Ptr<ItemConfig> config = current.As<ItemConfig>())
            found = config->GetSlotData();
        break;
    case ItemType::Reward: found = SlotOfReward(*current.As<IRewardObject>()); break;
    // A platform of the player's own has no record here.
    case ItemType::Platform:
        if (const Ptr<RewardResultPlatform> result = current.As<RewardResultPlatform>())
            found = result->GetSlotData();
        break;
    case ItemType::Turret:
        if (const Ptr<TurretConfig> turret = current.As<TurretConfig>())
            found = turret->GetSlotData();
        else if (const Ptr<RewardResultTurret> result = current.As<RewardResultTurret>())
            found = result->GetSlotData();
        break;
    default:
        // A skin or any other item of the player's.
        if (const Ptr<ItemData> item = current.As<ItemData>(); item && item->Config)
            found = item->GetSlotData();
        break;
    }
    if (found)
        slot = found;
    if (count != 0)
        slot->Count = count;
    return slot;
}

// The two flags say which parts of the price to check, not what the player owns: a part whose flag
// is false is taken as paid. An item without a price can be bought, and a price with both parts
// needs both to pass.
bool CommonUtility::CanPurchase(const ShopItemConfig& shopItemConfig, bool hasCurrency, bool hasItems) {
    const Ptr<ShopItemConfigPrice>& price = shopItemConfig.Price;
    if (!price)
        return true;
    bool result = true;
    if (price->CurrencyConfig && hasCurrency) {
        const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
        const Ref<IShopManager> shop = AppContainerHolder::GetOptional<IShopManager>();
        // Without these managers the currency part cannot be checked, so the purchase is refused.
        if (!currencies || !shop)
            return false;
        const Ptr<ICurrencyData> held = currencies->Currency(price->CurrencyConfig.Id());
        // Currency is compared with the price the shop reports as real, not with the configured
        // value that the item part uses.
        result = held && held->Value() >= shop->GetRealPrice(*price)->Value;
    }
    if (price->ItemConfig && hasItems) {
        const Ref<IItemManager> items = AppContainerHolder::GetOptional<IItemManager>();
        const Ptr<ItemData> item = items ? items->Item(price->ItemConfig.Id()) : nullptr;
        // The currency result is carried in, so enough items cannot make up for too little
        // currency. With a price of 3 items, holding 2 fails and holding 3 passes.
        return result && item && item->Count() >= price->Value;
    }
    return result;
}

} // namespace corvane
