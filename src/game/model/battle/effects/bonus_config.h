#pragma once

#include "base/fields/enum_info.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// How a new member of a group treats the others.
enum class BonusGroupType : int32_t { Pause = 0, Replace = 1, None = 2 };
CORVANE_ENUM(BonusGroupType, Pause, Replace, None)

// How the battle's display shows a bonus.
enum class BonusVisualType : int32_t { Hidden = 0, Normal = 1, Progressive = 2, Special = 3 };
CORVANE_ENUM(BonusVisualType, Hidden, Normal, Progressive, Special)

// What a bonus does to the ship that holds it.
class BonusConfig : public ConfigBase {
public:
    // The priority of a bonus without a config.
    static constexpr int32_t DefaultGroupPriority = 1;

    std::optional<std::string> Title;
    std::optional<std::string> Description;
    SpriteLink Icon;
    // The display's defaults when none.
    SpriteLink Back;
    SpriteLink BackFilled;
    // Destroyed instead of paused when a member of its group with a higher priority comes.
    bool DestroyAtPause = false;
    // Granting it again restarts the bonus in force instead of adding another.
    bool ReplaceThemself = false;
    // The display flies the icon from the ship to the bonus's place.
    bool NeedGetEffect = false;
    BonusGroupConfigLink GroupConfig;
    // Selects the holder's limit multiplier for the bonus's timed effects.
    TagConfigLink Tag;
    // Tags that the client's own rules look for; quests count bonuses by them.
    std::optional<std::vector<ClientTagConfigLinkSafe>> ClientTags;
    // Higher wins inside the group.
    int32_t GroupPriority = DefaultGroupPriority;
    std::optional<std::vector<EffectConfigLink>> EffectConfigs;
    BonusVisualType VisualType = BonusVisualType::Hidden;
    // While it is in force, every bonus of the holder with GlobalPauseTarget is paused.
    bool GlobalPause = false;
    bool GlobalPauseTarget = true;
    // Nothing in the battle reads it.
    float Power = 1;

    static void Describe(Fields<BonusConfig>& f);
};

// A group of competing bonuses and the rule by which a new member treats the others.
class BonusGroupConfig final : public ConfigBase {
public:
    std::optional<std::string> Key;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    BonusGroupType Type = BonusGroupType::Pause;

    static void Describe(Fields<BonusGroupConfig>& f);
};

// A bonus for a range of levels, both ends included.
struct LevelBonus {
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;
    BonusConfigLink BonusConfig;

    static void Describe(Fields<LevelBonus>& f);
};

// Picks a bonus by level.
class BonusByLevel {
public:
    const std::vector<LevelBonus>& Items() const { return _items; }
    // The first item that covers the level, or none.
    Ptr<corvane::BonusConfig> BonusConfig(int32_t level) const;
    // Every item that covers the level, in list order.
    std::vector<BonusConfigLink> BonusConfigs(int32_t level) const;

    static void Describe(Fields<BonusByLevel>& f);

private:
    std::vector<LevelBonus> _items;
};

} // namespace corvane
