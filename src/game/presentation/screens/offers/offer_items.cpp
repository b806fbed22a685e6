/*
 * Fills the offer tiles of the shop from an offer's data. A tile's SetOffer calls its base first,
 * because GetRewards reads the offer back through Offer(), and then adds its own models, pictures
 * or texts. In the tiles with a strip, the base has already shown the offer's plain rewards by
 * then, and a derived tile passes its own list to Show to take their place. An early return in a
 * derived tile therefore leaves the plain strip. The evolution tile has no strip and compares the
 * player's ship with the one offered.
 */
#include "game/presentation/screens/offers/offer_items.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/rewards/carousel/rewards_carousel.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/screens/offers/evolution_rank_text.h"

#include <typeinfo>

namespace corvane {
namespace {

const Registered<OfferItemRewards, OfferItemBattlePass, OfferItemShips, OfferItemStarterShip, OfferItemEvolution>
    registered;

// The type must match exactly: a config of a class derived from ShipConfig gives false here, where
// a dynamic_cast would accept it. Null gives false too.
bool IsShipConfig(const ItemConfig* config) {
    return config && typeid(*config) == typeid(ShipConfig);
}

// The pointer refers to the info that GetActualUiInfo picks and owns nothing, so it is meant for
// use on the spot while the offer is held.
const OfferStoreUIInfo* TileInfo(const IOfferStoreData& offer) {
    const OfferStoreUIInfo* info = offer.GetUiInfo();
    return info ? &info->GetActualUiInfo() : nullptr;
}

} // namespace

void OfferItemRewards::Describe(Fields<OfferItemRewards>& f) {
    f.Base<OfferItemBase>();
    f("_rewardsCarousel", &OfferItemRewards::_rewardsCarousel);
    f("_minGlowRank", &OfferItemRewards::_minGlowRank);
}

// ShowRewards is not virtual and runs inside this call, so a derived tile that wants another strip
// has to call Show after this method returns.
void OfferItemRewards::SetOffer(const Ref<IOfferStoreData>& offer) {
    OfferItemBase::SetOffer(offer);
    ShowRewards();
}

void OfferItemRewards::Reset() {
    OfferItemBase::Reset();
    if (_rewardsCarousel)
        _rewardsCarousel->RemoveItems();
}

// The offer's show rewards when it lists some, else those of the first product of the highest price.
std::vector<Ptr<IRewardObject>> OfferItemRewards::GetRewards() const {
    // The product list is tested before the show rewards, so an offer without products gives an
    // empty list even if it has show rewards.
    const Ref<IOfferStoreData>& offer = Offer();
    if (!offer || !offer->Items() || offer->Items()->empty())
        return {};
    // The presence of the list decides, not its length. Links that fail to load are dropped, and
    // the products are not consulted even if nothing is left.
    if (const OfferStoreUIInfo* info = TileInfo(*offer); info && info->FakeRewards) {
        std::vector<Ptr<IRewardObject>> fake;
        for (const IRewardObjectLink& link : *info->FakeRewards)
            if (const Ptr<IRewardObject> reward = link.Load())
                fake.push_back(reward);
        return fake;
    }
    // The comparison is strict, so the first of equal prices stays: of the values 5, 9 and 9 the
    // second product is taken. Products without a config or a price are passed over, which is why
    // the price of dearest can be read unchecked.
    Ptr<OfferStoreItem> dearest;
    for (const Ptr<OfferStoreItem>& item : *offer->Items())
        if (item && item->ShopItemConfig && item->ShopItemConfig->Price &&
            (!dearest || item->ShopItemConfig->Price->Value > dearest->ShopItemConfig->Price->Value))
            dearest = item;
    const Ptr<IRewardObject> reward = dearest ? dearest->ShopItemConfig->Reward.Load() : nullptr;
    return reward ? reward->GetSimpleRewards() : std::vector<Ptr<IRewardObject>>{};
}

// A reward in the technology upgrade currency takes its slot from the currency's config, with the
// reward's count; other rewards make their own. The result can be null, and callers have to allow
// for that.
Ptr<UnislotData> OfferItemRewards::SlotDataOf(const IRewardObject& reward) const {
    Ptr<UnislotData> slot;
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    const auto* currency = dynamic_cast<const RewardCurrency*>(&reward);
    if (currency && mechanics && currency->Config.ConfigId() == mechanics->TechnologyUpgradeCurrency.ConfigId())
        slot = currency->Config.Config()->GetSlotDataAdd(currency->Count, false);
    else
        slot = reward.GetSlotData();
    // The flag is written in both cases, so a glow set while the slot was made does not survive. A
    // reward exactly at _minGlowRank already glows.
    if (slot)
        slot->NeedGlow = reward.Rank >= _minGlowRank;
    return slot;
}

// The reward is dereferenced and must not be null, while the slot in the result may be.
RewardSlotData OfferItemRewards::SlotOf(const Ptr<IRewardObject>& reward) const {
    return {Ptr<Object>(reward), SlotDataOf(*reward)};
}

void OfferItemRewards::ShowRewards() {
    if (!_rewardsCarousel)
        return;
    std::vector<RewardSlotData> items;
    for (const Ptr<IRewardObject>& reward : GetRewards())
        items.push_back(SlotOf(reward));
    Show(std::move(items));
}

// The list is taken by value and moved on to the carousel, so callers hand over theirs with
// std::move and must not read it afterwards.
void OfferItemRewards::Show(std::vector<RewardSlotData> items) {
    if (_rewardsCarousel)
        _rewardsCarousel->SetData(std::move(items), std::nullopt, -1, false);
}

void OfferItemBattlePass::Describe(Fields<OfferItemBattlePass>& f) {
    f.Base<OfferItemRewards>();
    f("_isPlusOffer", &OfferItemBattlePass::_isPlusOffer);
}

// What the active pass promises replaces the offer's own rewards; without a pass the tile keeps them.
void OfferItemBattlePass::SetOffer(const Ref<IOfferStoreData>& offer) {
    // From here on the strip holds the offer's own rewards, and each early return below keeps
    // them.
    OfferItemRewards::SetOffer(offer);
    const Ref<IBattlePassManager> passes = AppContainerHolder::GetOptional<IBattlePassManager>();
    const Ptr<BattlePassConfig> pass = passes ? passes->ActiveBattlePassConfig().Load() : nullptr;
    if (!_rewardsCarousel || !pass)
        return;
    const std::optional<std::vector<IRewardObjectLinkSafe>>& listed =
        _isPlusOffer ? pass->BattlePassPlusFakeRewards : pass->BattlePassFakeRewards;
    // Only the list itself is tested. If it has links but none of them loads, the strip is set to
    // an empty list and does not go back to the offer's rewards.
    if (!listed || listed->empty())
        return;
    std::vector<RewardSlotData> items;
    for (const IRewardObjectLinkSafe& link : *listed)
        if (const Ptr<IRewardObject> reward = link.Load())
            items.push_back(SlotOf(reward));
    Show(std::move(items));
}

void OfferItemShips::Describe(Fields<OfferItemShips>& f) {
    f.Base<OfferItemRewards>();
    f("_ship", &OfferItemShips::_ship);
    f("_leftBrobot", &OfferItemShips::_leftBrobot);
    f("_rightBrobot", &OfferItemShips::_rightBrobot);
    f("_shipPrefab", &OfferItemShips::_shipPrefab);
    f("_leftBrobotPrefab", &OfferItemShips::_leftBrobotPrefab);
    f("_rightBrobotPrefab", &OfferItemShips::_rightBrobotPrefab);
    f("_showRewardCount", &OfferItemShips::_showRewardCount);
}

// The three models come from the tile's own prefabs, whatever the offer holds. The strip that the
// base filled with all rewards is then set again with at most _showRewardCount of them: with the
// default of 3, an offer of five rewards shows the first three.
void OfferItemShips::SetOffer(const Ref<IOfferStoreData>& offer) {
    OfferItemRewards::SetOffer(offer);
    // Each pair holds the address of a link that the tile owns, so the links are read in place and
    // not copied.
    for (const auto& [holder, prefab] : {std::pair{_ship, &_shipPrefab}, std::pair{_leftBrobot, &_leftBrobotPrefab},
                                         std::pair{_rightBrobot, &_rightBrobotPrefab}})
        if (holder)
            holder->Spawn(prefab->Id());
    if (!_rewardsCarousel)
        return;
    const std::vector<Ptr<IRewardObject>> rewards = GetRewards();
    // The search covers all rewards and keeps the first ship. A skin among the first tiles thus
    // finds its ship even if that ship comes after the last reward shown.
    Ptr<RewardShip> shipReward;
    for (const Ptr<IRewardObject>& reward : rewards)
        if (!shipReward)
            shipReward = reward.As<RewardShip>();
    std::vector<RewardSlotData> items;
    // The index is compared as a signed number, so a count of zero or less shows nothing; compared
    // as unsigned, a negative count would let every reward through.
    for (size_t i = 0; i < rewards.size() && static_cast<int32_t>(i) < _showRewardCount; ++i) {
        const Ptr<UnislotData> slot = SlotDataOf(*rewards[i]);
        const Ptr<RewardItem> item = rewards[i].As<RewardItem>();
        const Ptr<ItemConfig> config = item ? item->Config.Load() : nullptr;
        if (item && slot) {
            // The slot takes the level of the reward, and for a skin or a mate the count is
            // cleared, so the slot carries no amount for them.
            slot->SetLevel(item->Level);
            if (dynamic_cast<const ShipSkinConfig*>(config.Get()) || dynamic_cast<const MateConfig*>(config.Get()))
                slot->Count = 0;
        }
        // A skin is shown on the offer's ship.
        const Ptr<ItemConfig> ship = shipReward ? shipReward->Config.Load() : nullptr;
        // A skin config can only have come from item, so item is not null here and its level and
        // rank are read unchecked. Both are the skin reward's values, not those of the ship's
        // reward. If the offer has no ship, the skin falls to the branch below and is shown as
        // itself.
        if (dynamic_cast<const ShipSkinConfig*>(config.Get()) && IsShipConfig(ship.Get())) {
            auto data = Make<ShipData>(ship.As<ShipConfig>(), false);
            data->SetLevel(item->Level);
            data->SetRank(item->Rank);
            items.push_back({data, slot});
        } else {
            items.push_back({Ptr<Object>(rewards[i]), slot});
        }
    }
    Show(std::move(items));
}

void OfferItemStarterShip::Describe(Fields<OfferItemStarterShip>& f) {
    f.Base<OfferItemRewards>();
    f("_prefabHolder", &OfferItemStarterShip::_prefabHolder);
    f("_picture", &OfferItemStarterShip::_picture);
    f("_shipScale", &OfferItemStarterShip::_shipScale);
    f("_mateScale", &OfferItemStarterShip::_mateScale);
}

// The featured ship or drone, the later one of them, stands as the model and leaves the strip.
void OfferItemStarterShip::SetOffer(const Ref<IOfferStoreData>& offer) {
    OfferItemRewards::SetOffer(offer);
    Ptr<ItemConfig> model;
    std::vector<RewardSlotData> items;
    // Each ship and drone stays out of the strip, and a later one overwrites the model. A drone, a
    // ship and a currency, in this order, give the ship as the model and a strip with the currency
    // alone.
    for (const Ptr<IRewardObject>& reward : GetRewards()) {
        const Ptr<RewardItem> item = reward.As<RewardItem>();
        if (item && dynamic_cast<const MateConfig*>(item->Config.Load().Get()))
            model = item->Config.Load();
        else if (const Ptr<RewardShip> ship = reward.As<RewardShip>())
            model = ship->Config.Load();
        else
            items.push_back(SlotOf(reward));
    }
    if (model && _prefabHolder) {
        // The two kinds of model have a scale each; what is not exactly a ShipConfig takes the
        // drone's.
        _prefabHolder->SetUpdateScale(IsShipConfig(model.Get()) ? _shipScale : _mateScale);
        _prefabHolder->Spawn(model->GetUIPrefab().Id());
    }
    // Without a model the sprite is cleared and the picture hidden, so a tile that is given
    // another offer does not keep the former picture.
    if (_picture) {
        _picture->SetSprite(model ? model->Icon.Config() : nullptr);
        _picture->Node().SetActive(model != nullptr);
    }
    if (_rewardsCarousel)
        Show(std::move(items));
}

void OfferItemEvolution::Describe(Fields<OfferItemEvolution>& f) {
    f.Base<OfferItemBase>();
    f("_pilotImage", &OfferItemEvolution::_pilotImage);
    f("_evolutionRankText", &OfferItemEvolution::_evolutionRankText);
    f("_ship", &OfferItemEvolution::_ship);
    f("_beforeSlot", &OfferItemEvolution::_beforeSlot);
    f("_afterSlot", &OfferItemEvolution::_afterSlot);
    f("_evolutionRankFormat", &OfferItemEvolution::_evolutionRankFormat);
}

// A ship the player does not own, or one at its last rank, leaves only the base parts.
void OfferItemEvolution::SetOffer(const Ref<IOfferStoreData>& offer) {
    OfferItemBase::SetOffer(offer);
    // Offers of another kind stop here with what the base has shown.
    if (!offer || !dynamic_cast<const ShipOfferStoreConfig*>(offer->Config().Get()))
        return;
    const Ptr<OfferStoreItem> item = offer->Item();
    const Ptr<IRewardObject> reward = item && item->ShopItemConfig ? item->ShopItemConfig->Reward.Load() : nullptr;
    const Ptr<ShipConfig> shipConfig = ShipUtility::GetShipConfigFromReward(reward);
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipData> owned = shipConfig && ships ? ships->ShipData(*shipConfig) : nullptr;
    // A ship found here also proves that shipConfig is set, so the code below uses it unchecked.
    if (!owned || !owned->GetNextRankInfo())
        return;
    // GetNextRankInfo only tells that a higher rank is left. The rank offered is read from the
    // reward, so the text and the second slot follow the offer and not the ship's next step.
    const Rank from = owned->Rank();
    const Rank to = reward->Rank;
    if (Title())
        Title()->SetText(LocalizedOrKey(shipConfig->Title));
    if (_ship)
        _ship->Spawn(shipConfig->GetShipUIPrefab(false, false).Id());
    if (_pilotImage)
        _pilotImage->SetSprite(shipConfig->GetShipPilotSmall(false, false).Config());
    if (_evolutionRankText)
        _evolutionRankText->SetText(EvolutionRankText(_evolutionRankFormat, from, to));
    if (_beforeSlot) {
        // The slot data comes from the config, so the rank that the player's ship holds has to be
        // written into it.
        const Ptr<UnislotData> before = shipConfig->GetSlotData();
        before->Rank = from;
        _beforeSlot->SetData(owned, before, {});
    }
    if (_afterSlot) {
        // The ship after the evolution is built as a separate object, since setting the rank on
        // owned would change the player's ship. It keeps the level and differs in rank only.
        auto next = Make<ShipData>(shipConfig, false);
        next->SetLevel(owned->Level());
        next->SetRank(to);
        const Ptr<UnislotData> after = shipConfig->GetSlotData();
        after->Rank = to;
        _afterSlot->SetData(next, after, {});
    }
}

} // namespace corvane
