#pragma once

#include "base/date_time.h"
#include "base/fields/enum_info.h"
#include "base/object.h"
#include "game/model/mechanics/stats/param_values.h"

#include <string>

namespace corvane {

class ShopItemConfig;

enum class RoundType : int32_t { Round, Ceil, Floor };
CORVANE_ENUM(RoundType, Round, Ceil, Floor)

class UnislotData;

// The kind of object that an item slot shows.
enum class ItemType : int32_t {
    Unknown = 0,
    Ship = 1,
    Mate = 2,
    EvolutionCard = 3,
    Currency = 4,
    Booster = 5,
    Box = 6,
    ShopItem = 7,
    StoreItem = 8,
    ShopBoosterItem = 9,
    UserInfo = 10,
    ItemConfig = 11,
    Item = 12,
    DiscountItem = 13,
    Unlock = 14,
    Reward = 15,
    Platform = 16,
    Turret = 17,
    ShipSkin = 18,
};
CORVANE_ENUM(ItemType, Unknown, Ship, Mate, EvolutionCard, Currency, Booster, Box, ShopItem, StoreItem, ShopBoosterItem,
             UserInfo, ItemConfig, Item, DiscountItem, Unlock, Reward, Platform, Turret, ShipSkin)

// Game values as the player reads them. A countdown shows at most a few units, largest first, each from the string
// table: "time_days_format" and its kin take the unit's count as {0}.
class CommonUtility {
public:
    // The neutral coins multiplier: a display of 0 means no bonus.
    static constexpr float CoinsMultiplierBase = 1;
    // Specials deal this much per point of their multiplier.
    static constexpr float SpecialDamageFactor = 660;
    static constexpr float ShipDamageFactor = 134;
    static constexpr float MateDamageFactor = 33;
    // A special's fire rate shows as its share of this many.
    static constexpr float SpecialFireRateFactor = 120;
    static constexpr float PointsMultiplierBase = 1;
    // No stat shows below it.
    static constexpr float MinValue = 0;
    static constexpr float MaxHitpoints = 7000;

    // `countThreshold` units at most, counted from the largest that is not zero. A unit that is taken but zero still
    // counts when `showZero` is off, and then only its separator is left: 2 d 0 h gives the days and a separator.
    static std::string FormatTimeSpan(TimeSpan remaining, int countThreshold = 2, bool showZero = true,
                                      std::string_view separator = " ");
    // Rounds at the smallest unit that FormatTimeSpan would show, so that a countdown never shows a part unit.
    static TimeSpan RoundTimeSpan(TimeSpan time, RoundType roundType = RoundType::Round, int countThreshold = 2);
    // How far the device's local time is ahead of UTC now.
    static TimeSpan GetOffset();

    // The numbers that the player reads of a ship's or, with `isMate`, a drone's stats, each a whole number. Shield,
    // fire rate, bullet speed, the incoming hit points and the hidden multipliers stay as they are.
    static SecureParamValues WrapParamValues(const SecureParamValues& paramValues, bool isMate = false);
    // The inverses of the display values of a stat set.
    static float UnwrapSpecDamageMultiplier(float damage) { return damage * 4 / SpecialDamageFactor; }
    static float UnwrapDamageMultiplier(float damage) { return damage * 3.077f / ShipDamageFactor; }
    static float UnwrapCoinsMultiplier(float coins) { return coins / 1000 + CoinsMultiplierBase - 1; }

    // None is an Item; a ship config is a ShipSkin; an item reward result takes the type of the config that it names.
    static ItemType GetItemType(const Ptr<Object>& currentObject);
    // A new record for a slot, by the object's type; the empty record for what a slot cannot show. An object's own
    // count, when it has one above 0, replaces the record's.
    static Ptr<UnislotData> GetSlotData(const Ptr<Object>& current);

    // Empty below 1; 4000 and more repeat "M".
    static std::string ToRomanNumeral(int number);

    // Whether the player can pay the shop item's price now: its currency after discounts and free limits, and its
    // item at the price's own value. The flags say which parts are tested; a missing manager or item fails.
    static bool CanPurchase(const ShopItemConfig& shopItemConfig, bool hasCurrency = true, bool hasItems = true);
};

} // namespace corvane
