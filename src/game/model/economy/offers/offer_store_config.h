#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/model/economy/stores/store_config.h"

namespace corvane {

class OfferStoreUIInfoConfig;
class ShipConfig;

// A feature line of an offer.
struct OfferFeature {
    SpriteLink Icon;
    std::string Title;
    std::optional<std::vector<std::string>> TitleParameters;

    std::string TitleFormatted() const;
    static void Describe(Fields<OfferFeature>& f);
};

// How an offer looks in each place of the interface.
struct OfferStoreUIInfo {
    PresenterConfigLink Presenter;
    SceneObjectLink UIPrefab;
    SpriteLink UIIcon;
    SceneObjectLink LobbyUILeftPrefab;
    SceneObjectLink LobbyUIRightPrefab;
    // Offers of one non-empty group compete for one place.
    std::string Group;
    // Percent; the former price is computed from it.
    int32_t DiscountValue = 75;
    SceneObjectLink PlatformEditorUiPrefab;
    SceneObjectLink BattleLogUiPrefab;
    SceneObjectLink ShopPrefab;
    // Shown as the offer's content, never granted from here.
    std::optional<std::vector<IRewardObjectLink>> FakeRewards;
    std::optional<std::vector<std::optional<OfferFeature>>> Features;
    RuleConfigLink CustomTimerRule;
    Ptr<Condition> AltUiInfoCondition;
    OfferStoreUIInfoConfigLink AltUiInfo;

    // The alternative, followed as far as its conditions hold; the content compiler refuses a cycle.
    const OfferStoreUIInfo& GetActualUiInfo() const;
    static void Describe(Fields<OfferStoreUIInfo>& f);
};

// An alternative description, shared by the offers that link it.
class OfferStoreUIInfoConfig final : public ConfigBase {
public:
    std::optional<OfferStoreUIInfo> UiInfo;

    const OfferStoreUIInfo* GetActualUiInfo() const;
    static void Describe(Fields<OfferStoreUIInfoConfig>& f);
};

// One product of an offer and how it looks.
struct OfferStoreItemInfo : AbstractStoreItemInfo {
    std::optional<OfferStoreUIInfo> UIInfo;

    static void Describe(Fields<OfferStoreItemInfo>& f);
};

struct OfferStoreBlockInfo {
    std::optional<std::vector<std::optional<OfferStoreItemInfo>>> Items;

    static void Describe(Fields<OfferStoreBlockInfo>& f);
};

// A time-limited store that the server opens for a player, with what it holds and until when. The fields that decide
// when it opens are the server's.
class OfferStoreConfig : public LimitedStoreConfig {
public:
    // Lower comes first in every list on screen.
    int32_t Priority = 0;
    bool OfferForever = false;
    // Seconds.
    float OfferDuration = 0;

    // How this offer describes one of its products; null for a plain offer.
    virtual const OfferStoreItemInfo* GetInfo(const Ptr<ShopItemConfig>& shopItemConfig) const;

    static void Describe(Fields<OfferStoreConfig>& f);
};

// Several slots of alternative products under one description.
class MultiOfferStoreConfig final : public OfferStoreConfig {
public:
    std::optional<std::vector<std::optional<OfferStoreBlockInfo>>> Slots;
    std::optional<OfferStoreUIInfo> UIInfo;

    const OfferStoreItemInfo* GetInfo(const Ptr<ShopItemConfig>& shopItemConfig) const override;
    static void Describe(Fields<MultiOfferStoreConfig>& f);
};

struct ShipOfferStoreItemInfo : OfferStoreItemInfo {
    ShipConfigLinkSafe Ship;

    static void Describe(Fields<ShipOfferStoreItemInfo>& f);
};

struct ShipOfferStoreBlockInfo {
    std::optional<std::vector<std::optional<ShipOfferStoreItemInfo>>> Ships;

    static void Describe(Fields<ShipOfferStoreBlockInfo>& f);
};

// An offer that sells ships.
class ShipOfferStoreConfig final : public OfferStoreConfig {
public:
    std::optional<ShipOfferStoreBlockInfo> ShipItems;

    const OfferStoreItemInfo* GetInfo(const Ptr<ShopItemConfig>& shopItemConfig) const override;
    // The ship that the product's reward grants; the info's own Ship link is not read.
    static Ptr<ShipConfig> GetShipConfig(const OfferStoreItemInfo& info);
    static void Describe(Fields<ShipOfferStoreConfig>& f);
};

} // namespace corvane
