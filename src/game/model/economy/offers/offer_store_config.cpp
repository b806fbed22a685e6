/*
 * Holds what an offer sells and how it looks, and answers two questions about it: which
 * description applies now, and which one belongs to a product. The first follows a chain of
 * alternatives under their conditions; the second is a virtual lookup that the multi-offer and the
 * ship offer answer from their own lists. Descriptions are returned as pointers or references into
 * the configs, not as copies, so a config has to outlive the use of its description.
 */
#include "game/model/economy/offers/offer_store_config.h"

#include "base/fields/fields.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/shop/shop_item_config.h"

namespace corvane {

std::string OfferFeature::TitleFormatted() const {
    std::vector<FormatArgument> variables;
    for (const std::string& parameter : OrEmpty(TitleParameters))
        variables.emplace_back(parameter);
    // Without a string system the raw Title is returned and the parameters go unused.
    return StringSystem::Strings ? StringSystem::Strings->GetValueWithVariables(Title, variables) : Title;
}

void OfferFeature::Describe(Fields<OfferFeature>& f) {
    f("Icon", &OfferFeature::Icon);
    f("Title", &OfferFeature::Title);
    f("TitleParameters", &OfferFeature::TitleParameters);
}

const OfferStoreUIInfo& OfferStoreUIInfo::GetActualUiInfo() const {
    // A link without a condition counts as not chosen, so the alternative needs both fields set
    // and the condition met.
    if (!AltUiInfo || !AltUiInfoCondition || !AltUiInfoCondition->Check())
        return *this;
    const Ptr<OfferStoreUIInfoConfig> alternative = AltUiInfo.Load();
    // Goes on link by link: if this condition leads to B and B's own condition fails, B is the
    // answer. A link that does not load, or a config without UiInfo, falls back to the description
    // at hand.
    const OfferStoreUIInfo* actual = alternative ? alternative->GetActualUiInfo() : nullptr;
    return actual ? *actual : *this;
}

void OfferStoreUIInfo::Describe(Fields<OfferStoreUIInfo>& f) {
    f("Presenter", &OfferStoreUIInfo::Presenter);
    f("UIPrefab", &OfferStoreUIInfo::UIPrefab);
    f("UIIcon", &OfferStoreUIInfo::UIIcon);
    f("LobbyUILeftPrefab", &OfferStoreUIInfo::LobbyUILeftPrefab);
    f("LobbyUIRightPrefab", &OfferStoreUIInfo::LobbyUIRightPrefab);
    f("Group", &OfferStoreUIInfo::Group);
    f("DiscountValue", &OfferStoreUIInfo::DiscountValue);
    f("PlatformEditorUiPrefab", &OfferStoreUIInfo::PlatformEditorUiPrefab);
    f("BattleLogUiPrefab", &OfferStoreUIInfo::BattleLogUiPrefab);
    f("ShopPrefab", &OfferStoreUIInfo::ShopPrefab);
    f("FakeRewards", &OfferStoreUIInfo::FakeRewards);
    f("Features", &OfferStoreUIInfo::Features);
    f("CustomTimerRule", &OfferStoreUIInfo::CustomTimerRule);
    f("AltUiInfoCondition", &OfferStoreUIInfo::AltUiInfoCondition);
    f("AltUiInfo", &OfferStoreUIInfo::AltUiInfo);
}

const OfferStoreUIInfo* OfferStoreUIInfoConfig::GetActualUiInfo() const {
    return UiInfo ? &UiInfo->GetActualUiInfo() : nullptr;
}

void OfferStoreUIInfoConfig::Describe(Fields<OfferStoreUIInfoConfig>& f) {
    f.With(ConfigTypeId{2810});
    f("UiInfo", &OfferStoreUIInfoConfig::UiInfo);
}

void OfferStoreItemInfo::Describe(Fields<OfferStoreItemInfo>& f) {
    f.Base<AbstractStoreItemInfo>();
    f("UIInfo", &OfferStoreItemInfo::UIInfo);
}

void OfferStoreBlockInfo::Describe(Fields<OfferStoreBlockInfo>& f) {
    f("Items", &OfferStoreBlockInfo::Items);
}

const OfferStoreItemInfo* OfferStoreConfig::GetInfo(const Ptr<ShopItemConfig>&) const {
    return nullptr;
}

void OfferStoreConfig::Describe(Fields<OfferStoreConfig>& f) {
    f.With(ConfigTypeId{2811});
    f.Base<LimitedStoreConfig>();
    f("Priority", &OfferStoreConfig::Priority);
    f("OfferForever", &OfferStoreConfig::OfferForever);
    f("OfferDuration", &OfferStoreConfig::OfferDuration);
}

const OfferStoreItemInfo* MultiOfferStoreConfig::GetInfo(const Ptr<ShopItemConfig>& shopItemConfig) const {
    // The first match in slot order wins, so a product listed in two slots gets the description
    // from the earlier one. A null product finds nothing, not even an entry whose link is empty.
    for (const std::optional<OfferStoreBlockInfo>& slot : OrEmpty(Slots))
        if (slot)
            for (const std::optional<OfferStoreItemInfo>& info : OrEmpty(slot->Items))
                if (info && shopItemConfig && info->Item == shopItemConfig)
                    return &*info;
    return nullptr;
}

void MultiOfferStoreConfig::Describe(Fields<MultiOfferStoreConfig>& f) {
    f.With(ConfigTypeId{2812});
    // Brings in Priority and the duration fields, and through them the limited store's own, since
    // OfferStoreConfig describes its base in turn.
    f.Base<OfferStoreConfig>();
    f("Slots", &MultiOfferStoreConfig::Slots);
    f("UIInfo", &MultiOfferStoreConfig::UIInfo);
}

void ShipOfferStoreItemInfo::Describe(Fields<ShipOfferStoreItemInfo>& f) {
    f.Base<OfferStoreItemInfo>();
    f("Ship", &ShipOfferStoreItemInfo::Ship);
}

void ShipOfferStoreBlockInfo::Describe(Fields<ShipOfferStoreBlockInfo>& f) {
    f("Ships", &ShipOfferStoreBlockInfo::Ships);
}

const OfferStoreItemInfo* ShipOfferStoreConfig::GetInfo(const Ptr<ShopItemConfig>& shopItemConfig) const {
    if (!ShipItems)
        return nullptr;
    // The same first-match lookup over one flat list. The entry is returned as its base type,
    // which does not show the Ship field.
    for (const std::optional<ShipOfferStoreItemInfo>& info : OrEmpty(ShipItems->Ships))
        if (info && shopItemConfig && info->Item == shopItemConfig)
            return &*info;
    return nullptr;
}

Ptr<ShipConfig> ShipOfferStoreConfig::GetShipConfig(const OfferStoreItemInfo& info) {
    const Ptr<ShopItemConfig> item = info.Item.Load();
    const Ptr<IRewardObject> reward = item ? item->Reward.Load() : nullptr;
    // A dynamic_cast of null gives null, so the one test below covers a missing product, a missing
    // reward and a reward of another kind.
    const auto* granted = dynamic_cast<const RewardItem*>(reward.Get());
    if (!granted || !granted->Config)
        return nullptr;
    // An item reward that grants something other than a ship gives null here.
    return granted->Config.Load().As<ShipConfig>();
}

void ShipOfferStoreConfig::Describe(Fields<ShipOfferStoreConfig>& f) {
    f.With(ConfigTypeId{2813});
    f.Base<OfferStoreConfig>();
    f("ShipItems", &ShipOfferStoreConfig::ShipItems);
}

namespace {
// Names the four types whose Describe sets a ConfigTypeId; the plain structs above set none and
// are described as parts of these.
const Registered<OfferStoreUIInfoConfig, OfferStoreConfig, MultiOfferStoreConfig, ShipOfferStoreConfig> registered;
}

} // namespace corvane
