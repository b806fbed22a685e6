/*
 * Turns the object handed to an info popup into the thing it stands for, then fills the icon,
 * texts, ability rows and buy button from it. In the full and the small popup, BeforeOpen reads
 * the window data, Take resolves the object in a fixed order (rewards, then shop offers, then
 * evolution cards in the full popup), and the result is stored in members before UpdateTexts reads
 * them. Price drawing, icon filling and offer unwrapping are shared helpers, so a change there
 * reaches both popups. The two help popups set a fixed header, and one also resets its scroll.
 */
#include "game/presentation/screens/inspection/popup_info.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/stub_item.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"
#include "game/presentation/screens/inspection/info_ability_items.h"
#include "game/presentation/screens/inspection/info_blocks.h"

namespace corvane {
namespace {

const Registered<PopupInfo, PopupSmallInfo, PopupExpInfo, InspectionStatsHelpPopup> registered;

// Sizes of the buy button's words and of the currency icon before the value.
constexpr float BuyTextSize = 25;
// The icon size is passed only with a price; the purchased label is drawn with the text size
// alone.
constexpr float BuyIconSize = 17;

using Extensions::Show;

// Takes a pointer to member so that one null check on the config serves every Prefab() here. The
// empty link is static because a reference is returned: it must outlive the call when there is no
// config.
const SceneObjectLinkSafe& PrefabOf(SceneObjectLinkSafe UIPrefabConfig::* link) {
    static const SceneObjectLinkSafe none;
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    return prefabs ? (*prefabs).*link : none;
}

// Rewards become what they give; steps 5 of the object's intake, shared by both popups.
Ptr<Object> Displayable(const Ptr<Object>& object) {
    // The item's level and count go along with its config, so the popup shows the rewarded item
    // and not just its kind.
    if (const Ptr<RewardItem> item = object.As<RewardItem>())
        return StubItem::GetItemData(item->Config.Load(), item->Level, item->Count);
    if (const Ptr<RewardResultBase> result = object.As<RewardResultBase>())
        return StubItem::GetObjectFromReward(result);
    // Objects that are neither kind of reward pass through unchanged, shop offers among them;
    // TakeShopItem deals with those next.
    return object;
}

// Finds the offer behind an object, or null when it is none. With storeConfigsOnly, just
// ShopItemConfig and StoreItem count; without it, whatever implements IStoreItem does too.
Ptr<ShopItemConfig> ShopItemOf(const Ptr<Object>& object, bool storeConfigsOnly) {
    if (const Ptr<ShopItemConfig> item = object.As<ShopItemConfig>())
        return item;
    if (storeConfigsOnly) {
        if (const Ptr<StoreItem> item = object.As<StoreItem>())
            return item->ShopItemConfig();
        return nullptr;
    }
    // The cast works on the raw pointer and gives null both for a null object and for one without
    // the interface, so neither needs its own check.
    if (const auto* item = dynamic_cast<const IStoreItem*>(object.Get()))
        return item->ShopItemConfig();
    return nullptr;
}

// Step 6: an offer shows the reward it sells.
void TakeShopItem(ShownObject& shown, bool storeConfigsOnly, bool skipAlternative) {
    // This first type is the final one for an object that is no offer, because the function
    // returns before the second lookup.
    shown.Type = CommonUtility::GetItemType(shown.Object);
    shown.ShopConfig = ShopItemOf(shown.Object, storeConfigsOnly);
    if (!shown.ShopConfig)
        return;
    shown.Object = StubItem::GetObjectFromReward(shown.ShopConfig->Reward.Load(), skipAlternative);
    // The object has just been replaced by the offer's reward, so the type must be worked out
    // again; otherwise the texts would be chosen for the offer and not for what it sells.
    shown.Type = CommonUtility::GetItemType(shown.Object);
}

// Slot data from the caller wins over data derived from the object. Derived data serves the icon
// alone: it is not written back to shown, so UpdateTexts still finds _slotData null in that case.
void SetIcon(const Ref<UniSlot>& slot, const ShownObject& shown) {
    if (!slot || !shown.Object)
        return;
    const Ptr<UnislotData> record = shown.SlotData ? shown.SlotData : CommonUtility::GetSlotData(shown.Object);
    if (record)
        slot->SetData(shown.Object, record, {});
}

} // namespace

// Null buy data means that the caller sells nothing, and the whole container is hidden. The label
// and the enabled state are decided separately, so a button can show a price and still be
// disabled.
void PopupInfoHelper::UpdatePrice(const PopupInfoBuyData* buyData, const Ref<ButtonController>& buyButton,
                                  const Ref<SceneObject>& buttonContainer) {
    Show(buttonContainer, buyData != nullptr);
    if (!buyData || !buyButton)
        return;
    // The price is drawn only for an available offer that has one; all other cases get the
    // purchased label.
    if (buyData->Available && buyData->Price) {
        buyButton->SetText(buyData->Price->CurrencyConfig.Id(), buyData->Price->Value, BuyTextSize, BuyIconSize);
    } else {
        const Ptr<LocalizationKeysConfig>& config = LocalizationKeysConfig::Instance();
        // Without the config or its store section, the key comes from a default-built StoreKeys,
        // so the button still gets a label.
        const std::string key = config && config->Store ? config->Store->PurchasedLabel : StoreKeys().PurchasedLabel;
        buyButton->SetText(LocalizedOrKey(key), BuyTextSize);
    }
    if (buyData->CanBuy) {
        // An offer that can be bought but costs more than the player has is disabled yet keeps the
        // Normal look. With CanBuy true, CurrencyEnough false gives Normal and true gives
        // CallToAction; CanBuy false gives Disabled whatever the currency.
        buyButton->SetEnabled(buyData->CurrencyEnough, false, false);
        buyButton->SetState(buyData->CurrencyEnough ? ButtonState::CallToAction : ButtonState::Normal);
    } else {
        buyButton->SetEnabled(false, true, true);
        buyButton->SetState(ButtonState::Disabled);
    }
    // Set on every pass, even for an enabled button, so a warning from an earlier opening does not
    // stay behind.
    buyButton->WarningDisabledText = LocalizedOrKey(buyData->Warning);
}

// Binds members to names held as strings, so renaming a member in C++ leaves its string as it was.
// The private _evolveInfoText is listed too, because nothing else here assigns it.
void PopupInfo::Describe(Fields<PopupInfo>& f) {
    f.Base<PopupContent>();
    f("InfoIcon", &PopupInfo::InfoIcon);
    f("Evolve", &PopupInfo::Evolve);
    f("EvolveInfo", &PopupInfo::EvolveInfo);
    f("_evolveInfoText", &PopupInfo::_evolveInfoText);
    f("CollectCardsForCraft", &PopupInfo::CollectCardsForCraft);
    f("CollectCardForEvolve", &PopupInfo::CollectCardForEvolve);
    f("AbilitiesContainer", &PopupInfo::AbilitiesContainer);
    f("ControlsPanel", &PopupInfo::ControlsPanel);
    f("BuyButton", &PopupInfo::BuyButton);
    f("UnlockInfoObject", &PopupInfo::UnlockInfoObject);
    f("UnlockInfoText", &PopupInfo::UnlockInfoText);
    f.Method("OnBuyClick", &PopupInfo::OnBuyClick);
}

const SceneObjectLinkSafe& PopupInfo::Prefab() {
    return PrefabOf(&UIPrefabConfig::PopupInfo);
}

// Resolves the object step by step, and the order matters: a reward may yield a ship config, an
// offer may sell an evolution card, and the card check relies on the type that TakeShopItem sets.
ShownObject PopupInfo::Take(const PopupInfoWindowData& data) {
    // Base and Object start out the same. Later steps replace only Object, so Base keeps what the
    // caller handed in.
    ShownObject shown{data.CurrentObject, data.CurrentObject, data.ObjectData};
    shown.Object = Displayable(shown.Object);
    // UpdateTexts reads a ship as ShipData and stops early on anything else, so a bare config is
    // wrapped first.
    if (const Ptr<ShipConfig> ship = shown.Object.As<ShipConfig>())
        shown.Object = Make<ShipData>(ship, false);
    TakeShopItem(shown, false, false);
    if (shown.Type != ItemType::EvolutionCard)
        return shown;
    // A mate that the manager knows replaces its card. Otherwise the card stays as the object
    // while the type still becomes Mate, and UpdateTexts finds the config through the card again.
    if (const Ptr<MateConfig> mate = MateUtility::GetMateFromEvolutionCard(shown.Object)) {
        if (const Ref<IMateManager> mates = AppController::Mate())
            if (const Ptr<MateData> owned = mates->Mate(*mate))
                shown.Object = owned;
        shown.Type = ItemType::Mate;
        shown.Recipe = true;
    } else if (const Ptr<ShipData> ship = ShipUtility::GetShipFromEvolutionCard(shown.Object)) {
        shown.Object = ship;
        shown.Type = ItemType::Ship;
        shown.Recipe = true;
    }
    // A card that leads to neither a mate nor a ship comes out unchanged, with its EvolutionCard
    // type and Recipe false.
    return shown;
}

void PopupInfo::BeforeOpen() {
    PopupContent::BeforeOpen();
    // Kept as a member because UpdateTexts reads HideUnlockInfo from it and OnBuyClick needs its
    // callback after this method has returned.
    _data = GetData<PopupInfoWindowData>();
    if (!_data)
        return;
    const ShownObject shown = Take(*_data);
    _baseObject = shown.Base;
    _object = shown.Object;
    _slotData = shown.SlotData;
    _type = shown.Type;
    _shopConfig = shown.ShopConfig;
    SetIcon(InfoIcon, shown);
    UpdateTexts(shown.Recipe);
    PopupInfoHelper::UpdatePrice(_data->BuyData.Get(), BuyButton, ControlsPanel);
}

// Fills the header, evolution and unlock blocks and the ability rows from the stored members. It
// first drops old rows and hides the optional blocks, so that the early returns below do not leave
// those blocks showing an earlier object.
void PopupInfo::UpdateTexts(bool recipe) {
    ClearAbilities();
    Show(UnlockInfoObject, false);
    Show(Evolve, false);
    Show(EvolveInfo, false);
    Show(_evolveInfoText, recipe);
    // The slot title goes in first as a fallback; for ships and mates with a config, the config's
    // title replaces it below.
    if (SetPopupHeader && _slotData)
        SetPopupHeader(_slotData->Title);

    Ptr<ItemRankInfo> rankInfo;
    if (_type == ItemType::Ship) {
        const Ptr<ShipData> ship = _object.As<ShipData>();
        if (!ship || !ship->Config)
            return;
        const ShipConfig& config = *ship->Config;
        if (SetPopupHeader)
            SetPopupHeader(config.Title);
        const bool ace = _slotData && _slotData->IsAce;
        if (ShowAceLabel)
            ShowAceLabel(ace);
        const Ref<IShipManager> ships = AppController::Ship();
        // With no ship manager the ship counts as not owned, so the unlock hint can still appear.
        const bool owned = ships && ships->OwnedShip(ConfigId<ShipConfig>(config.ConfigId()), true);
        // The hint needs all four conditions: not opened as a recipe, not suppressed by the
        // caller, not owned and not an ace. An ace the player lacks therefore shows the ace label
        // without a hint.
        if (!recipe && !_data->HideUnlockInfo && !owned && !ace) {
            Show(UnlockInfoObject, true);
            if (UnlockInfoText)
                UnlockInfoText->SetText(LocalizedOrKey(config.ShipUnlockDescription));
        }
        Show(Evolve, recipe);
        Show(EvolveInfo, recipe);
        if (recipe) {
            if (Evolve)
                Evolve->SetData(ship, ship->Config);
            if (ship->GetNextRankInfo()) {
                const Ptr<ItemManagerConfig>& items = ItemManagerConfig::Instance();
                const bool crafted = items && items->GetCraftItem(ConfigId<ItemConfig>(config.ConfigId()));
                // The craft wording is used only for a ship that is not owned and has a craft
                // item. An owned ship, or one without a craft item, gets the evolve wording.
                if (_evolveInfoText)
                    _evolveInfoText->SetText(
                        LocalizedOrKey(owned || !crafted ? CollectCardForEvolve : CollectCardsForCraft));
            } else {
                // At the last rank there is nothing left to collect, so the label that was shown
                // for the recipe is hidden again.
                Show(_evolveInfoText, false);
            }
        }
        rankInfo = config.GetRankInfo(ship->Rank());
    } else if (_type == ItemType::Mate) {
        const Ptr<MateData> mate = _object.As<MateData>();
        // There is no MateData when Take left the evolution card in place, so the config is looked
        // up from the card.
        Ptr<MateConfig> config = mate ? mate->Config : MateUtility::GetMateFromEvolutionCard(_object);
        if (!config)
            return;
        if (SetPopupHeader)
            SetPopupHeader(config->Title);
        const bool unlocked = mate && mate->Unlocked();
        if (Evolve) {
            // An unlocked mate is handed over itself; a locked or unknown one is represented by
            // its evolution card.
            const Ptr<Object> evolved =
                unlocked ? Ptr<Object>(mate) : Ptr<Object>(MateUtility::GetEvolutionCardFromMate(*config));
            Evolve->SetData(evolved, config);
        }
        Show(EvolveInfo, recipe);
        // Without an item the mate has no rank of its own to read, so the config's lowest rank
        // stands in, here and for the abilities below.
        const Ptr<ItemRankInfo> next =
            mate && mate->Item ? mate->GetNextRankInfo() : config->GetNextRankInfo(config->MinRank());
        if (next && _evolveInfoText) {
            // The evolve wording needs both a recipe and an unlocked mate. The text is written
            // even when this is no recipe, but the label was hidden above and stays so.
            _evolveInfoText->SetText(LocalizedOrKey(recipe && unlocked ? CollectCardForEvolve : CollectCardsForCraft));
        } else {
            Show(_evolveInfoText, false);
        }
        rankInfo = config->GetRankInfo(mate && mate->Item ? mate->Rank() : config->MinRank());
    }
    // Types other than ship and mate arrive here without rank info, and so get no ability rows.
    if (!rankInfo)
        return;
    const std::vector<AbilityConfigLink> abilities = rankInfo->AvailableAbilities();
    const Ref<SceneObject> original = PrefabOf(&UIPrefabConfig::MenuInfoAbilityItem).Config();
    for (size_t index = 0; index < abilities.size(); ++index) {
        const Ptr<AbilityConfig> ability = abilities[index].Load();
        if (!ability || ability->Type == AbilityType::Hidden || !ability->Available() || !original ||
            !AbilitiesContainer)
            continue;
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
        const Ref<SceneObject> row = SpawnOrInstantiate(pool, original, AbilitiesContainer);
        if (!row)
            continue;
        row->SetActive(true);
        // The index is the position in the full ability list, not the row number. With three
        // abilities of which the second is hidden, the two rows receive 0 and 2.
        if (const Ref<InfoAbilityItem> line = row->GetComponent<InfoAbilityItem>())
            line->SetData(ability, static_cast<int32_t>(index));
        // Stored even when the row has no InfoAbilityItem, so that ClearAbilities can give back
        // every row that was created.
        _abilities.push_back(row);
    }
    // Goes by the rows really created: if every ability was filtered out, the container is hidden
    // instead of standing empty.
    Show(AbilitiesContainer, !_abilities.empty());
}

// The list is swapped for an empty one before the rows are released, so a row is not released
// twice. Calling this again, as OnDestroy may after UpdateTexts, does nothing. Null refs are
// skipped.
void PopupInfo::ClearAbilities() {
    for (const Ref<SceneObject>& row : std::exchange(_abilities, {}))
        if (row)
            DestroyOrMoveToPool(row);
}

// The callback runs before the popup closes, and the popup closes even when there is no callback.
void PopupInfo::OnBuyClick() {
    if (_data && _data->BuyData && _data->BuyData->Callback)
        _data->BuyData->Callback();
    ActionClose();
}

// Ability rows are not released here; they stay until the next UpdateTexts or OnDestroy.
void PopupInfo::OnDisable() {
    if (InfoIcon)
        InfoIcon->ResetData();
    Show(Evolve, false);
    _shopConfig = nullptr;
}

void PopupSmallInfo::Describe(Fields<PopupSmallInfo>& f) {
    f.Base<PopupContent>();
    f("InfoIcon", &PopupSmallInfo::InfoIcon);
    f("Count", &PopupSmallInfo::Count);
    f("Description", &PopupSmallInfo::Description);
    f("_statsBlock", &PopupSmallInfo::_statsBlock);
    f("_stats", &PopupSmallInfo::_stats);
    f("ButtonContainer", &PopupSmallInfo::ButtonContainer);
    f("BuyButton", &PopupSmallInfo::BuyButton);
    f("CountString", &PopupSmallInfo::CountString);
    f.Method("OnBuyClick", &PopupSmallInfo::OnBuyClick);
}

const SceneObjectLinkSafe& PopupSmallInfo::Prefab() {
    return PrefabOf(&UIPrefabConfig::PopupSmallInfo);
}

// Unlike the full popup, this one leaves ship configs and evolution cards as they are, so Recipe
// stays false.
ShownObject PopupSmallInfo::Take(const PopupInfoWindowData& data) {
    ShownObject shown{data.CurrentObject, data.CurrentObject, data.ObjectData};
    // The swap must come before Displayable, which turns rewards into what they give, after which
    // there may be no alternative to ask for. A null alternative keeps the original reward.
    if (const Ptr<IRewardObject> reward = shown.Object.As<IRewardObject>(); reward && !data.SkipAlternative)
        if (Ptr<IRewardObject> alternative = reward->GetAlternativeReward())
            shown.Object = std::move(alternative);
    shown.Object = Displayable(shown.Object);
    // SkipAlternative is passed on so that the reward inside an offer follows the same choice as a
    // reward handed in directly.
    TakeShopItem(shown, true, data.SkipAlternative);
    return shown;
}

// The members are set before UpdateTexts, which reads them. The window data is not stored;
// OnBuyClick fetches it again.
void PopupSmallInfo::BeforeOpen() {
    PopupContent::BeforeOpen();
    const Ptr<PopupInfoWindowData> data = GetData<PopupInfoWindowData>();
    if (!data)
        return;
    const ShownObject shown = Take(*data);
    _baseObject = shown.Base;
    _object = shown.Object;
    _slotData = shown.SlotData;
    _type = shown.Type;
    _shopConfig = shown.ShopConfig;
    SetIcon(InfoIcon, shown);
    UpdateTexts(*data);
    PopupInfoHelper::UpdatePrice(data->BuyData.Get(), BuyButton, ButtonContainer);
}

void PopupSmallInfo::SetHeader(std::string header) {
    // Remembered even when no header callback is set, so Header() reports the last title either
    // way.
    _header = std::move(header);
    if (SetPopupHeader)
        SetPopupHeader(_header);
}

// Hiding also empties the label, so an old number cannot reappear if the node is activated later.
void PopupSmallInfo::ShowCount(bool shown, const std::string& text) {
    if (!Count)
        return;
    Count->Node().SetActive(shown);
    Count->SetText(shown ? text : std::string());
}

// With spaced, the number is turned into text by Int2StrSpaced before it fills the string's
// variable; otherwise it is passed as a plain number.
std::string PopupSmallInfo::CountLine(int64_t count, bool spaced) const {
    if (spaced)
        return Localized(CountString, StringUtils::Int2StrSpaced(count));
    return Localized(CountString, count);
}

// Picks header, description and count line by the kind of object. The first match wins, so the
// order carries meaning: the caller's custom data beats everything, a sold box comes before the
// object's own type, and the general reward branch follows the special ones.
void PopupSmallInfo::UpdateTexts(const PopupInfoWindowData& data) {
    Show(_statsBlock, false);
    const std::string slotTitle = _slotData ? _slotData->Title : std::string();
    const std::string slotDescription = _slotData ? LocalizedOrKey(_slotData->Description) : std::string();
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const auto currencyLine = [&](ConfigId<CurrencyConfig> currency) {
        const Ptr<CurrencyManagerConfig>& config = CurrencyManagerConfig::Instance();
        // Mate experience gets no count line. Other currencies show the player's balance, or 0
        // when there is no currency manager.
        if (config && currency == config->MateExperience.Id())
            ShowCount(false);
        else
            ShowCount(true, CountLine(currencies ? currencies->Count(currency) : 0, true));
    };
    const auto itemLine = [&](const ItemConfig& item) {
        const Ref<IItemManager> items = AppController::Item();
        ShowCount(true, CountLine(items ? items->Count(ConfigId<ItemConfig>(item.ConfigId())) : 0, true));
    };
    const auto passLine = [&] {
        const Ptr<IContainer>& container = AppContainerHolder::Container();
        // The pass manager is looked up as optional. Without it, or without an active pass, the
        // line shows 0.
        const Ref<IBattlePassManager> passes = container ? container->GetOptional<IBattlePassManager>() : nullptr;
        const Ptr<BattlePassData> pass = passes ? passes->ActiveBattlePassData() : nullptr;
        ShowCount(true, CountLine(pass ? pass->Score() : 0, false));
    };
    const auto describe = [&](std::string header, std::string description) {
        SetHeader(std::move(header));
        if (Description)
            Description->SetText(description);
    };

    const Ptr<IRewardObject> reward = _object.As<IRewardObject>();
    const Ptr<IRewardObject> sold = _shopConfig ? _shopConfig->Reward.Load() : nullptr;
    if (const Ptr<PopupInfoCustomData>& custom = data.CustomData) {
        describe(custom->Header, custom->Description);
        ShowCount(!custom->Count.empty(), custom->Count);
    } else if (sold && sold->Type == RewardType::Box) {
        // A sold box takes its words from the shop item, not from the reward that Take put in the
        // object.
        describe(_shopConfig->Title(), LocalizedOrKey(_shopConfig->Description()));
        ShowCount(false);
    } else if (const Ptr<AbilityConfig> ability = _object.As<AbilityConfig>()) {
        // An ability is not held in numbers: its popup tells only what it is and does.
        describe(ability->Title, LocalizedOrKey(ability->Description));
        ShowCount(false);
    } else if (const Ptr<CurrencyConfig> currency = _object.As<CurrencyConfig>()) {
        describe(slotTitle, slotDescription);
        currencyLine(ConfigId<CurrencyConfig>(currency->ConfigId()));
    } else if (const Ptr<AbstractRewardCurrency> rewardCurrency = _object.As<AbstractRewardCurrency>()) {
        describe(slotTitle, slotDescription);
        currencyLine(rewardCurrency->Config.Id());
    } else if (const Ptr<RewardResultCurrency> result = _object.As<RewardResultCurrency>()) {
        // The result carries an id, not a config, so a link is built to load it. If loading fails
        // the words stay empty, but the count still works because it needs just the id.
        const Ptr<CurrencyConfig> config = ConfigLink<CurrencyConfig>(result->Config).Load();
        describe(config ? config->Title : std::string(), config ? LocalizedOrKey(config->Description) : std::string());
        currencyLine(result->Config);
    } else if (const Ptr<ItemConfig> item = _object.As<ItemConfig>()) {
        describe(item->Title, LocalizedOrKey(item->GetDescription()));
        itemLine(*item);
    } else if (const Ptr<ItemData> itemData = _object.As<ItemData>(); itemData && itemData->Config) {
        describe(itemData->Config->Title, LocalizedOrKey(itemData->Config->GetDescription()));
        // A skin is not counted; it gets the ace label where other items get their number.
        if (_type == ItemType::ShipSkin) {
            ShowCount(false);
            if (ShowAceLabel)
                ShowAceLabel(true);
        } else {
            itemLine(*itemData->Config);
        }
    } else if (_object.Is<RewardPlatform>()) {
        describe(slotTitle, slotDescription);
        const std::string info = _slotData ? _slotData->Info : std::string();
        ShowCount(!info.empty(), info);
        // The stats block was hidden at the start and comes back only here, when the slot data
        // holds a hitpoints text that is not empty.
        if (_slotData && _slotData->Hitpoints && !_slotData->Hitpoints->empty()) {
            Show(_statsBlock, true);
            if (_stats)
                _stats->SetText(*_slotData->Hitpoints);
        }
    } else if (const Ptr<RewardTurretBox> box = _object.As<RewardTurretBox>()) {
        // The rank is formatted at the description label's own font size so that it fits the text
        // around it; 17 is used when there is no label.
        const int32_t size = Description ? static_cast<int32_t>(Description->FontSize()) : 17;
        describe(box->TitleFormattedLocalized(),
                 Localized(box->Description, UIRank::GetRankWithFormat(box->Rank, size)));
        ShowCount(false);
    } else if (const Ptr<RewardBuilding> building = _object.As<RewardBuilding>()) {
        describe(building->TitleFormattedLocalized(), slotDescription);
        ShowCount(false);
    } else if (const Ptr<RewardResultStar> star = _object.As<RewardResultStar>(); star && _slotData) {
        describe(slotTitle, slotDescription);
        const Ref<IModeManager> modes = AppController::Mode();
        // The number is the stars the chapter holds now, not the amount in the reward, and 0 if
        // the chapter is not found.
        const Ptr<ChapterData> chapter = modes ? modes->GetChapter(star->Chapter) : nullptr;
        ShowCount(true, CountLine(chapter ? chapter->Stars() : 0, true));
    } else if ((_object.Is<RewardResultBattlePassScores>() || _object.Is<RewardBattlePassScores>()) && _slotData) {
        describe(slotTitle, slotDescription);
        passLine();
    } else if (reward) {
        describe(reward->TitleFormattedLocalized(), LocalizedOrKey(reward->Description));
        ShowCount(false);
    } else if (_slotData) {
        describe(slotTitle, slotDescription);
        ShowCount(true, LocalizedOrKey(_slotData->Info));
    } else {
        // The last resort shows the type name as both title and text. The null check comes first
        // because typeid on a dereferenced null pointer throws.
        const Object* object = _object.Get();
        const std::string name = object ? TypeName(typeid(*object)) : std::string();
        describe(name, name);
        ShowCount(false);
    }
    // A positive count from the caller overrides whatever the branches chose, even a hidden line.
    // With a custom count of "x3" and a UserCount of 1200, the line is built from 1200; with 0,
    // "x3" stays.
    if (data.UserCount > 0)
        ShowCount(true, CountLine(data.UserCount, true));
}

void PopupSmallInfo::OnBuyClick() {
    if (const Ptr<PopupInfoWindowData> data = GetData<PopupInfoWindowData>();
        data && data->BuyData && data->BuyData->Callback)
        data->BuyData->Callback();
    ActionClose();
}

// Clears both labels so that old words do not linger. The object and header members are kept until
// the next opening replaces them.
void PopupSmallInfo::OnDisable() {
    _shopConfig = nullptr;
    if (Count)
        Count->SetText("");
    if (Description)
        Description->SetText("");
}

void PopupExpInfo::Describe(Fields<PopupExpInfo>& f) {
    f.Base<PopupContent>();
    f("_popupHeader", &PopupExpInfo::_popupHeader);
}

const SceneObjectLinkSafe& PopupExpInfo::Prefab() {
    return PrefabOf(&UIPrefabConfig::PopupExpInfo);
}

void PopupExpInfo::BeforeOpen() {
    PopupContent::BeforeOpen();
    // The header callback may be unset, in which case the popup opens without setting a title.
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
}

void InspectionStatsHelpPopup::Describe(Fields<InspectionStatsHelpPopup>& f) {
    f.Base<PopupContent>();
    f("_popupHeader", &InspectionStatsHelpPopup::_popupHeader);
}

const SceneObjectLinkSafe& InspectionStatsHelpPopup::Prefab() {
    return PrefabOf(&UIPrefabConfig::InspectionStatsHelpPopup);
}

void InspectionStatsHelpPopup::OnCreate() {
    // Inactive children are included, so the scroll is found even if its node is switched off at
    // creation. The result is kept for every later opening.
    _scroll = Node().GetComponentInChildren<ScrollView>(Inactive::Include);
}

void InspectionStatsHelpPopup::BeforeOpen() {
    PopupContent::BeforeOpen();
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    if (_scroll)
        _scroll->SetNormalizedPosition({0, 1});
}

} // namespace corvane
