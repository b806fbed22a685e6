#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/conditions/base_condition.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/config_title.h"
#include "game/ground/services/app_events/fb_event_data.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/items/effect_param_values.h"
#include "game/model/mechanics/stats/stat_param.h"

namespace corvane {

class Condition;
class ShipConfig;
enum class AbilityType : int32_t;
enum class SlotKind : int32_t;

// The kind of slot that an item fits.
enum class ItemSlotType : int32_t {
    None = 0,
    Mate = 2,
    Ship = 3,
    Booster = 4,
    ExperienceCard = 6,
    Recipe = 7,
    EvolutionCard = 8,
    BlackBoxStabilizer = 10,
};
CORVANE_ENUM(ItemSlotType, None, Mate, Ship, Booster, ExperienceCard, Recipe, EvolutionCard, BlackBoxStabilizer)

// The gear-score stats of one level.
struct StatsByLevelItem {
    int32_t Level = 0;
    ParamValues Stats;

    static void Describe(Fields<StatsByLevelItem>& f);
};

// What an item is at one rank.
class ItemRankInfo final : public Object {
public:
    corvane::Rank Rank = corvane::Rank::C;
    // The highest level at this rank. The stat table has a limit of its own, which is kept apart.
    int32_t MaxLevel = 1;
    std::string TitleEvolveInfo;
    // What must hold to evolve into this rank; none holds.
    Ptr<corvane::Condition> EvolveCondition;
    std::string EvolveConditionFailDescription;
    ParamValues BaseValuesWeight;
    std::optional<std::vector<AbilityConfigLink>> Abilities;
    EffectParamValues EffectParams;
    std::optional<std::vector<std::optional<StatsByLevelItem>>> GearScoreStatsByLevel;
    EffectParamValues GearScoreEffectsStats;

    // The abilities whose config exists and whose availability holds, in list order.
    std::vector<AbilityConfigLink> AvailableAbilities() const;
    // The stats of each available ability.
    std::vector<EffectParamValues> AbilitiesStats() const;

    static void Describe(Fields<ItemRankInfo>& f);
};

// For the items in slots of one type and side, one ability in place of those of its ability type. Modifiers store
// them as nested records, so each may be absent there.
struct ReplaceSlotAbilitiesInfo : Object {
    ItemSlotType SlotType = ItemSlotType::None;
    SlotKind Kind{};
    corvane::AbilityType AbilityType{};
    AbilityConfigLink Ability;

    static void Describe(Fields<ReplaceSlotAbilitiesInfo>& f);
};

// A kind of thing the player can own and count: a ship, a drone, a card, a coupon, a skin, a booster. What the player
// owns of it is an ItemData.
class ItemConfig : public ConfigBase, public IConfigTitle, public IUnislotItem {
public:
    static constexpr int32_t NoCap = 2147483647;

    std::optional<std::vector<TagConfigLink>> Tags;
    ItemSlotType SlotType = ItemSlotType::None;
    std::string Title;
    std::string Description;
    SpriteLink Icon;
    SpriteLink SmallIcon;
    // One piece that carries a count, rather than one piece for each.
    bool Stacking = false;
    // At most one piece.
    bool Single = false;
    // The cap of the count; below 1 is none.
    int32_t Max = NoCap;
    corvane::StatGroup StatGroup = corvane::StatGroup::ShipEnemy;
    std::optional<std::vector<Ptr<corvane::ItemRankInfo>>> ItemRankInfo;

    const std::string& ConfigTitle() const override { return Title; }

    // The first rank info of that rank, or null.
    Ptr<corvane::ItemRankInfo> GetRankInfo(Rank rank) const;
    Ptr<corvane::ItemRankInfo> GetNextRankInfo(Rank rank) const;
    Ptr<corvane::ItemRankInfo> GetPrevRankInfo(Rank rank) const;
    virtual Rank GetDefaultRank() const { return Rank::C; }
    // The lowest and highest ranks of the rank infos, or the default rank without any.
    Rank MinRank() const;
    Rank MaxRank() const;
    // The lowest rank that reaches the level; MinRank when none does.
    Rank GetMinRankForLevel(int32_t level) const;
    // The stat table's level cap at MaxRank.
    int32_t MaxMaxLevel() const;
    virtual Ptr<corvane::ShipConfig> GetShipConfig() const { return nullptr; }
    // The menu template of the item's ship, in its own look; none for an item without a ship.
    SceneObjectLink GetUIPrefab() const;
    virtual const std::string& GetDescription() const { return Description; }
    virtual SpriteLink GetIcon() const { return Icon; }
    bool ContainsTag(const TagConfigLink& tag) const;
    bool ContainsAnyTag(const std::optional<std::vector<TagConfigLink>>& tags) const;
    // The gear-score effects of every rank up to this one, summed.
    EffectParamValues CalcGearScoreEffectsStats(Rank rank) const;
    // The gear-score stats of the level at the rank; zero without the rank's info or the level's row.
    ParamValues GetGearScoreParamValues(Rank rank, int32_t level) const;
    // The rank's gear-score effects on a base: Add + base x Mul, field by field; zero without the rank's info.
    ParamValues ShipEffectStats(Rank rank, const ParamValues& baseStats) const;
    // The kind as a slot shows it, at its lowest rank.
    Ptr<UnislotData> GetSlotData() const override;
    // Whether it is one of the cards that evolve any ship or any drone.
    static bool IsUniversalCard(uint32_t configId);

    static void Describe(Fields<ItemConfig>& f);

protected:
    // The base's own slot data, whatever a kind makes of it.
    Ptr<UnislotData> ItemSlotData() const;

    ItemConfig() = default;
};

// A card spent to evolve another item. A universal one evolves any ship or drone of the ranks it spans.
class EvolutionCardConfig final : public ItemConfig {
public:
    ItemConfigLink EvolutedItem;
    Rank EvoluteFrom = Rank::C;
    Rank EvoluteTo = Rank::SSS;

    Rank GetDefaultRank() const override;
    // With the count that the player holds.
    Ptr<UnislotData> GetSlotData() const override;
    // Whether a universal card covers the rank.
    bool Covers(Rank rank) const { return EvoluteFrom <= rank && rank <= EvoluteTo; }

    static void Describe(Fields<EvolutionCardConfig>& f);
};

// An item whose arrival is reported to analytics.
class StatItemConfig final : public ItemConfig {
public:
    enum class EventType : int32_t { Id = 0, IdValue = 1, IdValueLevel = 2, IdValueLevelObject = 3, Disabled = 255 };

    EventType Type = EventType::Id;
    int32_t EventId = 0;
    int32_t EventValue = 0;
    int32_t EventLevel = 0;
    int32_t EventObjectId = 0;
    FbEventData FacebookEvent;

    static void Describe(Fields<StatItemConfig>& f);
};
CORVANE_ENUM(StatItemConfig::EventType, Id, IdValue, IdValueLevel, IdValueLevelObject, Disabled)

class BoosterConfig final : public ItemConfig {
public:
    static void Describe(Fields<BoosterConfig>& f);
};

// Names a label that the server puts on an item; the client keeps none.
class ItemLabelConfig final : public ConfigBase {
public:
    static void Describe(Fields<ItemLabelConfig>& f);
};

// Holds while the player's piece of the item has a level and a count in the ranges.
class ItemCondition final : public BaseCondition {
public:
    ItemConfigLink ItemConfig;
    int32_t MinLevel = 0;
    int32_t MaxLevel = 2147483647;
    int32_t MinCount = 0;
    int32_t MaxCount = 2147483647;
    bool Not = false;

    static void Describe(Fields<ItemCondition>& f);
};

// Holds while some owned piece of the item has at least (or at most) the rank.
class ItemRankCondition final : public BaseCondition {
public:
    ItemConfigLink ItemConfig;
    corvane::Rank Rank = corvane::Rank::C;
    // Compare with the item's highest rank instead.
    bool NeedMaxRankIgnoreRank = false;
    bool More = true;
    bool Not = false;

    static void Describe(Fields<ItemRankCondition>& f);
};

} // namespace corvane
