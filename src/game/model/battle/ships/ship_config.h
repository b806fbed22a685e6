#pragma once

#include "base/block_pool.h"
#include "base/signal.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/open_rule_data.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/evolution_price.h"
#include "game/model/economy/items/item_config.h"

namespace corvane {

class ShipSkinConfig;

// What a ship is good for; there is no 2.
enum class ShipSpecialization : int32_t { General = 0, Labyrinth = 1, PVP = 3, Coop = 4 };
CORVANE_ENUM(ShipSpecialization, General, Labyrinth, PVP, Coop)

// Who flies ships of a kind.
enum class ShipType : int32_t { Enemy = 0, Player = 1, EnemyBoss = 2 };
CORVANE_ENUM(ShipType, Enemy, Player, EnemyBoss)

struct BonusRankCoefficient {
    corvane::Rank Rank = corvane::Rank::C;
    float Coefficient = 0;

    static void Describe(Fields<BonusRankCoefficient>& f);
};

// A kind of ship, for the player, a drone, an enemy or a boss. It is an item, so ships are owned, ranked and upgraded
// like any other. An owned ace skin changes its look.
class ShipConfig final : public ItemConfig {
public:
    SpriteLink ShipPilot;
    SpriteLink ShipPilotSmall;
    ShipSpecialization Specialization = ShipSpecialization::General;
    ShipType ControlType = ShipType::Enemy;
    int32_t DefaultLevel = 1;
    // The movement when the spawn gives none.
    AIBaseLink DefaultAI;
    PathConfigLink DefaultPath;
    PilotAILink DefaultSplineAI;
    SplineDataLink DefaultEntrySpline;
    SplineDataLink DefaultSpline;
    SceneObjectLink ShipPrefab;
    SceneObjectLink ShipUIPrefab; // Shown in menus.
    LimitConfigLink LifeRelayLimitConfig;
    // The ship's effective level goes to its animator's "Level".
    bool ShipLevelToAnimator = false;
    std::string ShipUnlockDescription;
    std::string ShipUSPDescription;
    std::optional<std::vector<BonusRankCoefficient>> MateExperienceBonusCoefficients;
    std::optional<std::vector<BonusRankCoefficient>> TechPointsBonusCoefficients;
    ShipSkinConfigLink AceSkin;
    SceneObjectLink LOD; // A lighter template.

    Ptr<ShipConfig> GetShipConfig() const override;
    const std::string& GetDescription() const override { return GetDescription(false, false); }
    SpriteLink GetIcon() const override { return GetIcon(false, false); }

    // Each look applies the ace skin when forced to it, or, unforced, when the player owns it.
    SceneObjectLink GetShipPrefab(bool force, bool forceAceValue) const;
    SceneObjectLink GetShipUIPrefab(bool force, bool forceAceValue) const;
    const std::string& GetDescription(bool force, bool forceAceValue) const;
    SpriteLink GetIcon(bool forceAce, bool forceAceValue) const;
    SpriteLink GetShipPilot(bool forceAce, bool forceAceValue) const;
    SpriteLink GetShipPilotSmall(bool forceAce, bool forceAceValue) const;

    static void Describe(Fields<ShipConfig>& f);

private:
    // The skin, when it applies.
    Ptr<ShipSkinConfig> AppliedSkin(bool force, bool forceAceValue) const;
};

// A ship's ace skin, itself an item that the player owns or not.
class ShipSkinConfig final : public ItemConfig {
public:
    SpriteLink SkinIcon;
    SpriteLink CorrespondingAvatar;
    SceneObjectLink SkinShipUIPrefab;
    SceneObjectLink SkinShipPrefab;
    SpriteLink ShipPilot;
    SpriteLink ShipPilotSmall;

    // The player holds a piece of it.
    bool IsUnloked() const;
    // Glowing, as an ace, with no count.
    Ptr<UnislotData> GetSlotData() const override;

    static void Describe(Fields<ShipSkinConfig>& f);
};

// Holds when the player owns the ace skin of the ship, or of the current ship without one.
class SkinCondition final : public BaseCondition {
public:
    ShipConfigLink Config;

    static void Describe(Fields<SkinCondition>& f);
};

// One ship of a kind with its level, rank and score, and the base stats that its values start from, kept until the
// level or rank changes.
class ShipData final : public Object {
public:
    // Every enemy's spawn makes one: the memory of the last is used again.
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }

    Ptr<ShipConfig> Config;
    // Show the ace skin whether owned or not, as for the partner's ships in co-op.
    bool ForceAceSkin = false;
    // The ship's wave in the stage, and that wave's size.
    int32_t WaveId = 0;
    int32_t WaveSize = 0;
    // Raised by every write of the level or the rank, changed or not.
    Signal<const ShipData&> ChangeEvent;

    ShipData(Ptr<ShipConfig> config, bool forceAceSkin);

    int32_t Level() const { return _level; }
    void SetLevel(int32_t level);
    corvane::Rank Rank() const { return _rank; }
    void SetRank(corvane::Rank rank);
    // What destroying it adds to the patrol score.
    int32_t Score() const { return _score; }
    void SetScore(int32_t score) { _score = score; }

    // The stat table's cap at the rank; throws when the table lacks it.
    int32_t MaxLevel() const;
    // Level held to 1..MaxLevel.
    int32_t EffectiveLevel() const;
    bool IsAceSkin() const;
    const SecureParamValues& BaseValues();
    void CheckBaseValues();
    void Change();
    Ptr<ItemRankInfo> GetNextRankInfo() const;

private:
    SecureParamValues _baseValues;
    bool _baseValuesDirty = true;
    int32_t _level = 0;
    corvane::Rank _rank = corvane::Rank::C;
    int32_t _score = 0;
};

// Where a ship unlocks on the map.
struct ShipUnlockItem {
    std::string ShipName;
    ItemConfigLink Config;
    SpriteLink BossImage;
    // The map point at which the ship unlocks; the fleet list orders ships not yet favoured by it.
    int16_t Point = 0;
    MissionComplexity Complexity = MissionComplexity::Easy;

    static void Describe(Fields<ShipUnlockItem>& f);
};

// The shop item that sells a ship directly.
struct ShipBuyEntry {
    ShipConfigLink ShipConfig;
    ShopItemConfigLink ShopItem;

    static void Describe(Fields<ShipBuyEntry>& f);
};

// The fleet's config: its equipment slots, where ships unlock and how they are bought and evolved.
class ShipManagerConfig final : public ManagerConfig<ShipManagerConfig> {
public:
    std::vector<std::optional<SlotConfig>> Slots;
    // Carried for the server; the client reads none of these three.
    int32_t SetupSlotTryMax = 2;
    std::vector<int32_t> ShipUpgradeCreditPriceValues;
    std::vector<int32_t> ShipUpgradeCrystalPriceValues;
    std::vector<std::optional<ShipBuyEntry>> ShipsBuyNow;
    // How the ship-unlock popup opens on the screens that show it.
    std::optional<OpenRuleData> ShipUnlockOpenRule;
    PresenterConfigLink InspectionShip;
    std::vector<std::optional<ShipUnlockItem>> ShipUnlocks;
    // The evolution cards that stand in for any ship's own.
    std::vector<EvolutionCardConfigLink> UniversalCards;
    // The ships' own cards: a ship's is the one that evolves it.
    std::vector<EvolutionCardConfigLink> EvolutionCards;
    std::vector<std::optional<EvolutionPrice>> EvolutionPrices;
    CurrencyConfigLinkSafe EvolutionCurrency;

    std::optional<EvolutionPrice> GetEvolutionPrice(corvane::Rank rank) const {
        return EvolutionPrice::Find(EvolutionPrices, rank);
    }
    // The first unlock entry of the ship, or none.
    static const ShipUnlockItem* FindUnlockInfo(const ShipConfig& shipConfig);
    // The shop item of the ship's first buy-now entry, or none.
    ShopItemConfigLink GetBuyNow(const ShipConfig& shipConfig) const;

    static void Describe(Fields<ShipManagerConfig>& f);
};

} // namespace corvane
