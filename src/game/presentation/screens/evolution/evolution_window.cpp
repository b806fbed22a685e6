/*
 * Draws the evolution screen and turns its controls into events for the presenter. The presenter
 * calls SetMainUi, SetRankInfo, SetEvolutionSection and SetStats in that order on each refresh,
 * and the section call goes on to rebuild the ability lines and the cards bar. Moving the handle
 * of the bar raises an event, and the presenter answers with SetCardsValue, which changes the two
 * card slots and leaves the bar alone. The number of cards required is worked out with the bar and
 * kept for those later calls, so the bar has to be set up first. Widgets are mostly checked for
 * null before use, which lets a template leave them out.
 */
#include "game/presentation/screens/evolution/evolution_window.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/rewards/item_helper.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"
#include "game/presentation/screens/evolution/cards_favorite_presenter.h"
#include "game/presentation/screens/inspection/info_ability_items.h"
#include "game/presentation/screens/inspection/info_stat_icon_item.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

namespace corvane {
namespace {

// Has no upper bound, so the result can lie beyond the highest rank. Callers either test the rank
// info for null or cap the value with MaxRank.
Rank Next(Rank rank) {
    return static_cast<Rank>(static_cast<int32_t>(rank) + 1);
}

// Tests the exact type, as the presenter does, so the two agree on what counts as a ship.
bool IsShipItem(const ItemConfig& item) {
    return typeid(item) == typeid(ShipConfig);
}

// A card that the screen shows and nobody owns: it counts what is spent.
void ShowCard(const Ref<UniSlot>& slot, const Ptr<ItemConfig>& card, int32_t count) {
    // A slot with no card to show is switched off, whether the card config, the item manager or
    // the made-up item is null. A count of 0 does not hide it by itself.
    if (!slot)
        return;
    const Ref<IItemManager> items = AppController::Item();
    const Ptr<ItemData> shown = card && items ? items->GetFakeItem(card, count, 0) : nullptr;
    slot->Node().SetActive(shown != nullptr);
    if (shown)
        slot->SetData(shown, 0, {});
}

} // namespace

// Both defaults are also described fields, so a template can carry its own values. The "{0}" takes
// the gain in maximum level that SetRankInfo computes.
EvolutionWindow::EvolutionWindow()
    : MaxLevelValueString("+{0}"), _itemsNotEnough("inspection_items_not_enough_warning") {}

// The strings are the names by which templates refer to the members. They are independent of the
// C++ names, so renaming a member must leave its string unchanged, or existing templates lose the
// link.
void EvolutionWindow::Describe(Fields<EvolutionWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("ShipSpawned", &EvolutionWindow::ShipSpawned);
    f("EvolutionIcon", &EvolutionWindow::EvolutionIcon);
    f("CraftIcon", &EvolutionWindow::CraftIcon);
    f("ShipScale", &EvolutionWindow::ShipScale);
    f("DroneScale", &EvolutionWindow::DroneScale);
    f("EvolutionTitle", &EvolutionWindow::EvolutionTitle);
    f("MaxLevelDescriptionText", &EvolutionWindow::MaxLevelDescriptionText);
    f("MaxLevelValue", &EvolutionWindow::MaxLevelValue);
    f("CraftRankText", &EvolutionWindow::CraftRankText);
    f("NeedResourcesText", &EvolutionWindow::NeedResourcesText);
    f("CraftRankTextSize", &EvolutionWindow::CraftRankTextSize);
    f("CraftRankFormat", &EvolutionWindow::CraftRankFormat);
    f("MaxLevelDescription", &EvolutionWindow::MaxLevelDescription);
    f("NewAbilityBlock", &EvolutionWindow::NewAbilityBlock);
    f("NewAbilitySlot", &EvolutionWindow::NewAbilitySlot);
    f("EvolutionImproveBlock", &EvolutionWindow::EvolutionImproveBlock);
    f("GetPlaneText", &EvolutionWindow::GetPlaneText);
    f("AbilitiesBlock", &EvolutionWindow::AbilitiesBlock);
    f("AbilitiesContainer", &EvolutionWindow::AbilitiesContainer);
    f("Rank", &EvolutionWindow::Rank);
    f("StatItems", &EvolutionWindow::StatItems);
    f("CardsFavoriteBlock", &EvolutionWindow::CardsFavoriteBlock);
    f("EvolutionButton", &EvolutionWindow::EvolutionButton);
    f("SaleButton", &EvolutionWindow::SaleButton);
    f("CardsProgressbar", &EvolutionWindow::CardsProgressbar);
    f("_leftSlot", &EvolutionWindow::_leftSlot);
    f("_rightSlot", &EvolutionWindow::_rightSlot);
    f("_itemPicture", &EvolutionWindow::_itemPicture);
    f("_newAbilityTitle", &EvolutionWindow::_newAbilityTitle);
    f("_newAbilityDescription", &EvolutionWindow::_newAbilityDescription);
    f("_itemsNotEnough", &EvolutionWindow::_itemsNotEnough);
    f("GetMorePowerString", &EvolutionWindow::GetMorePowerString);
    f("MaxEvolutionString", &EvolutionWindow::MaxEvolutionString);
    f("NeedCardsToEvolutionString", &EvolutionWindow::NeedCardsToEvolutionString);
    f("YouCanEvaluatePlane", &EvolutionWindow::YouCanEvaluatePlane);
    f("YouCanEvaluateBrobot", &EvolutionWindow::YouCanEvaluateBrobot);
    f("EvolutionBtnString", &EvolutionWindow::EvolutionBtnString);
    f("EvolutionNeedBtnWarning", &EvolutionWindow::EvolutionNeedBtnWarning);
    f("EvolutionBtnWarningPlane", &EvolutionWindow::EvolutionBtnWarningPlane);
    f("EvolutionBtnWarningBrobot", &EvolutionWindow::EvolutionBtnWarningBrobot);
    f("MaxRankDescrPlaneString", &EvolutionWindow::MaxRankDescrPlaneString);
    f("MaxRankDescrBrobotString", &EvolutionWindow::MaxRankDescrBrobotString);
    f("CraftBtnString", &EvolutionWindow::CraftBtnString);
    f("CraftDronTitle", &EvolutionWindow::CraftDronTitle);
    f("CraftShipTitle", &EvolutionWindow::CraftShipTitle);
    f("RankText", &EvolutionWindow::RankText);
    f("NeedCardsToCraftString", &EvolutionWindow::NeedCardsToCraftString);
    f("YouCanCraftPlane", &EvolutionWindow::YouCanCraftPlane);
    f("YouCanCraftBrobot", &EvolutionWindow::YouCanCraftBrobot);
    f("CraftBtnWarningBrobot", &EvolutionWindow::CraftBtnWarningBrobot);
    f("CraftBtnWarningShip", &EvolutionWindow::CraftBtnWarningShip);
    f("MaxLevelValueString", &EvolutionWindow::MaxLevelValueString);
    // Methods are bound by name as well, so nothing in the code needs to call these two directly
    // for the buttons to reach them.
    f.Method("ActionEvolution", &EvolutionWindow::ActionEvolution);
    f.Method("ActionSale", &EvolutionWindow::ActionSale);
}

// Accepts null so that callers can switch optional parts of the template without checking each
// one.
void EvolutionWindow::SetActive(const Ref<SceneObject>& object, bool value) {
    if (object)
        object->SetActive(value);
}

void EvolutionWindow::SetText(const Ref<Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

void EvolutionWindow::SetMainUi(AssetId<SceneObject> uiPrefab, bool evolution, bool isShip) {
    // The icons are switched before the early return, so the mode shows correctly even in a
    // template with no place for the model.
    SetActive(EvolutionIcon, evolution);
    SetActive(CraftIcon, !evolution);
    if (!ShipSpawned)
        return;
    ShipSpawned->Spawn(uiPrefab);
    // Ships and drones have separate scales, so the scale is set again with each spawn; a node
    // without a RectTransform keeps the one it has.
    if (ShipSpawned->Node().GetComponent<RectTransform>())
        ShipSpawned->Node().SetLocalScale(isShip ? ShipScale : DroneScale);
}

// A null next info means the highest rank. The screen then swaps the title, shows the maximum
// description and hides the abilities, the resources text and the button.
void EvolutionWindow::SetRankInfo(const Ptr<ItemRankInfo>& current, const Ptr<ItemRankInfo>& next, bool evolution,
                                  bool isShip) {
    const bool both = current && next;
    if (both) {
        SetText(EvolutionTitle, Localized(evolution ? GetMorePowerString : isShip ? CraftShipTitle : CraftDronTitle));
        // Shows the gain and not the new cap: going from a maximum level of 60 to 80 gives "+20"
        // with the default format.
        SetText(MaxLevelValue, Args(MaxLevelValueString, next->MaxLevel - current->MaxLevel));
        // Evolution shows the rank that the item will reach, while crafting shows the rank at
        // which it is made.
        if (Rank)
            Rank->SetData(evolution ? next->Rank : current->Rank);
    } else {
        SetText(EvolutionTitle, Localized(MaxEvolutionString));
        SetText(MaxLevelDescriptionText, Localized(isShip ? MaxRankDescrPlaneString : MaxRankDescrBrobotString));
    }
    SetActive(MaxLevelDescription, !both);
    SetActive(AbilitiesBlock, both);
    if (NeedResourcesText)
        NeedResourcesText->Node().SetActive(both);
    // This hiding matters to SetEvolutionSection: at the highest rank that method runs its craft
    // branch and writes craft texts on the button, which must not be seen.
    if (EvolutionButton)
        EvolutionButton->Node().SetActive(both);
    SetActive(EvolutionImproveBlock, evolution && next);
}

// Fills the button and the texts for one of two cases, then refreshes the abilities and the cards.
// The evolve case needs both the mode and a next rank; everything else takes the craft branch.
void EvolutionWindow::SetEvolutionSection(const ItemConfig& item, corvane::Rank rank, bool hasItem, bool evolution) {
    const bool isShip = IsShipItem(item);
    const Ptr<ShopItemConfig> craft =
        ItemManagerConfig::Instance()->GetCraftItem(ConfigId<ItemConfig>(item.ConfigId()));
    if (CraftRankText)
        CraftRankText->Node().SetActive(!evolution);
    PanelExtensions::Show(_itemPicture, item.GetIcon().Id());
    if (evolution && item.GetRankInfo(Next(rank))) {
        const std::optional<EvolutionPrice> price = EvolveUtils::GetEvolutionPrice(item, Next(rank));
        // Without a price the card cost counts as 0, so cards cannot be what blocks the button.
        const int32_t cardPrice = price ? price->CardPrice : 0;
        // Own and universal cards count together: 30 and 50 fall short of 100, while 30 and 70 are
        // just enough.
        const bool cardsShort =
            EvolveUtils::GetEvolutionItemCount(item) + EvolveUtils::GetAltEvolutionItemCount(item, Next(rank)) <
            cardPrice;
        // A ship must also be owned, while for a drone the cards alone decide.
        const bool canEvolve = !cardsShort && (!isShip || hasItem);
        if (EvolutionButton) {
            EvolutionButton->SetText(Localized(EvolutionBtnString), EvolveUtils::GetEvolutionCurrency(item),
                                     price ? price->CrystallPrice : 0, 25, 17);
            // A drone has one warning for every refusal. For a ship the text tells a shortage of
            // cards from a ship that is not owned yet.
            EvolutionButton->WarningDisabledText = !isShip      ? EvolutionBtnWarningBrobot
                                                   : cardsShort ? EvolutionBtnWarningPlane
                                                                : EvolutionNeedBtnWarning;
            EvolutionButton->SetEnabled(canEvolve);
            // A shortage of currency does not disable the button, it just loses its highlight. It
            // has to stay pressable, because the press is what leads the presenter to offer the
            // currency.
            EvolutionButton->SetState(!canEvolve ? ButtonState::Disabled
                                      : EvolveUtils::IsEvolveCurrencyEnough(item, Next(rank))
                                          ? ButtonState::CallToAction
                                          : ButtonState::Normal);
        }
        // Follows the same order of cases as the button, so that the text and the button's state
        // give the same reason.
        SetText(NeedResourcesText, Localized(canEvolve    ? (isShip ? YouCanEvaluatePlane : YouCanEvaluateBrobot)
                                             : cardsShort ? NeedCardsToEvolutionString
                                                          : EvolutionNeedBtnWarning));
    } else {
        // An item without a craft item cannot be crafted, and the null check also keeps
        // CanPurchase from being given an empty handle.
        const bool canCraft = craft && CommonUtility::CanPurchase(*craft, true, true);
        if (EvolutionButton) {
            EvolutionButton->WarningDisabledText = isShip ? CraftBtnWarningShip : CraftBtnWarningBrobot;
            EvolutionButton->SetText(Localized(CraftBtnString), 25);
            EvolutionButton->SetEnabled(canCraft);
            EvolutionButton->SetState(canCraft ? ButtonState::CallToAction : ButtonState::Disabled);
        }
        SetText(CraftRankText, Localized(CraftRankFormat, Localized(RankText),
                                         UIRank::GetRankWithFormat(rank, static_cast<int32_t>(CraftRankTextSize))));
        SetText(NeedResourcesText,
                Localized(canCraft ? (isShip ? YouCanCraftPlane : YouCanCraftBrobot) : NeedCardsToCraftString));
    }
    // Shown for a ship that is neither owned nor craftable, where neither action of this screen
    // can provide it.
    SetActive(GetPlaneText, isShip && !hasItem && !craft);
    UpdateAbilities(item, rank, evolution);
    // Comes last in the refresh of the section and sets _required afresh, replacing the value left
    // by the rank shown before.
    SetCardsProgressBar(item, rank, hasItem);
}

// Evolution asks for what the next rank adds. Crafting above C compares C with the rank of the
// item; at C both ends of that comparison would be the same, so C's own abilities are taken
// instead.
void EvolutionWindow::UpdateAbilities(const ItemConfig& item, corvane::Rank rank, bool evolution) {
    const std::vector<Ptr<AbilityConfig>> abilities = evolution ? ItemHelper::FindNewAbilities(item, rank, Next(rank))
                                                      : rank == Rank::C
                                                          ? ItemHelper::FindAbilities(item, Rank::C)
                                                          : ItemHelper::FindNewAbilities(item, Rank::C, rank);
    // The first ability alone fills the highlighted block, while the list below gets a line for
    // each. With no abilities the old texts stay in place, but the block is hidden.
    if (!abilities.empty()) {
        const Ptr<AbilityConfig>& first = abilities.front();
        PanelExtensions::Show(NewAbilitySlot, first->Icon.Id());
        SetText(_newAbilityTitle, first->TitleFormattedLocalized());
        SetText(_newAbilityDescription, first->DescriptionFormattedLocalized());
    }
    SetActive(NewAbilityBlock, !abilities.empty());
    // The lines of the last refresh go back before new ones are made. Without this, each change of
    // the item would add another set to the container.
    ClearAbilities();
    // One full ability line for each ability, the inspection's own.
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    // With no valid prefab this is null, no lines are made, and the container ends up hidden.
    const Ref<SceneObject> original =
        prefabs && prefabs->MenuInfoAbilityItem.Id().Valid() ? prefabs->MenuInfoAbilityItem.Config() : nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    if (original && AbilitiesContainer)
        for (size_t i = 0; i < abilities.size(); ++i) {
            const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, original, AbilitiesContainer);
            if (!spawned)
                continue;
            const Ref<InfoAbilityItem> line = spawned->GetComponent<InfoAbilityItem>();
            // A spawned object that cannot show an ability is handed back at once and never
            // recorded, so ClearAbilities does not return it a second time.
            if (!line) {
                DestroyOrMoveToPool(spawned);
                continue;
            }
            spawned->SetActive(true);
            // The index is the position in the ability list, so it does not shift when an earlier
            // line could not be made.
            line->SetData(abilities[i], static_cast<int32_t>(i));
            _abilities.push_back(spawned);
        }
    // Judged by the lines actually made and not by the abilities found, so a failed spawn does not
    // leave an empty container on show.
    SetActive(AbilitiesContainer, !_abilities.empty());
}

// The exchange empties _abilities before the first row is returned, so a repeated call finds
// nothing and no row goes back twice. The loop keeps the taken list alive until it ends.
void EvolutionWindow::ClearAbilities() {
    for (const Ref<SceneObject>& row : std::exchange(_abilities, {}))
        if (row)
            DestroyOrMoveToPool(row);
}

// Sets _required, then the bar, then the slots. The slots read both _required and the active state
// of the right slot, so this order must hold.
void EvolutionWindow::SetCardsProgressBar(const ItemConfig& item, corvane::Rank rank, bool hasItem) {
    const std::optional<EvolutionPrice> price = EvolveUtils::GetEvolutionPrice(item, Next(rank));
    const Ptr<ShopItemConfig> craft =
        ItemManagerConfig::Instance()->GetCraftItem(ConfigId<ItemConfig>(item.ConfigId()));
    // An item that is not owned is measured against its craft price, an owned one against the
    // evolution price. If crafting costs 50 cards and evolving 100, the goal is 50 before the item
    // is owned and 100 after. No evolution price gives 0 in either case.
    _required = !price ? 0 : !hasItem && craft && craft->Price ? craft->Price->Value : price->CardPrice;
    const int32_t own = EvolveUtils::GetEvolutionItemCount(item);
    const int32_t universal = EvolveUtils::GetAltEvolutionItemCount(item, Next(rank));
    const EvolutionCardsBar bar =
        EvolutionCardsBar::Of(own, universal, _required, hasItem, price && hasItem && rank != item.MaxRank());
    // Has to precede SetCardsValue, which fills the right slot only while it is active.
    if (_rightSlot)
        _rightSlot->Node().SetActive(bar.UniversalShown);
    if (CardsProgressbar) {
        // The layout is brought up to date before Init, since the changes made earlier in this
        // refresh may have altered the sizes that the bar works with.
        if (const Ref<RectTransform> rect = Node().GetComponent<RectTransform>())
            CanvasSystem::RebuildNow(*rect);
        // The callback runs when the handle moves and reaches the presenter through the event. It
        // captures this window, so the bar must not call it once the window is gone.
        CardsProgressbar->Init(static_cast<float>(bar.Primary), static_cast<float>(bar.Secondary),
                               static_cast<float>(bar.Max), false, {}, {},
                               [this](int value) { CardsHandlerChangeEvent(value); });
        CardsProgressbar->SetProgressText(bar.Text);
    }
    // Sets the opening split: with 30 own, 50 universal and 100 required, the slots start at 30
    // and 50, before the handle is touched.
    SetCardsValue(item, rank, own, bar.UniversalUsed, bar.UniversalUsed > 0);
}

// Called with the opening split by SetCardsProgressBar and again by the presenter for each move of
// the handle.
void EvolutionWindow::SetCardsValue(const ItemConfig& item, corvane::Rank rank, int32_t baseValue, int32_t altValue,
                                    bool visible) {
    _baseValue = baseValue;
    // Zero together with visible means that the caller leaves the universal share to this method.
    // With 100 required and 40 own it becomes 60; when the own cards already cover the cost it
    // stays 0.
    if (visible && altValue == 0)
        altValue = std::max(_required - baseValue, 0);
    // The rank is capped with MaxRank, since one step up from the highest rank would ask for the
    // card of a rank that does not exist.
    if (_rightSlot && _rightSlot->Node().IsActive())
        ShowCard(_rightSlot, EvolveUtils::GetAltEvolutionItemConfig(item, std::min(Next(rank), item.MaxRank())),
                 altValue);
    const Ptr<EvolutionCardConfig> card = EvolveUtils::GetEvolutionCardConfig(item);
    // Without an evolution card there is nothing for the left slot to show, so it is hidden
    // instead of keeping the card from an earlier call.
    if (!card) {
        if (_leftSlot)
            _leftSlot->Node().SetActive(false);
        return;
    }
    // The slot shows at most what is needed: 120 own cards against 100 required show as 100. The
    // inner max keeps the upper bound from falling below 0, as std::clamp requires ordered bounds.
    ShowCard(_leftSlot, card, std::clamp(baseValue, 0, std::max(_required, 0)));
}

// Ships and mates have different sets of stats, so each kind builds its own rows; they are then
// applied to StatItems in one go.
void EvolutionWindow::SetStats(const EvolutionStats& stats) {
    std::vector<InfoStatIconItem::Data> rows;
    if (stats.IsShip)
        InfoStatIconItem::AddShipStats(rows, stats.Current, stats.Next, stats.MaxStat);
    else
        InfoStatIconItem::AddMateStats(rows, stats.Current, stats.Next, stats.MaxStat);
    InfoStatIconItem::ApplyStats(StatItems, rows);
}

// Changes both the enabled flag and the look, which are separate settings. The next
// SetEvolutionSection sets both again from the current counts.
void EvolutionWindow::DisableEvolutionButton() {
    if (!EvolutionButton)
        return;
    EvolutionButton->SetEnabled(false);
    EvolutionButton->SetState(ButtonState::Disabled);
}

// Passes a string key and not a finished text; the default key comes from the constructor.
void EvolutionWindow::ShowWarning() {
    WarningWindow::ShowKey(_itemsNotEnough, false);
}

void EvolutionWindow::SetSaleVisibility(bool visible) {
    if (SaleButton)
        SaleButton->Node().SetActive(visible);
}

// The conversion from the component to the interface needs the full class, which is why
// cards_favorite_presenter.h is included here.
ICardsFavoriteView* EvolutionWindow::GetCardsFavoriteView() {
    return CardsFavoriteBlock.Get();
}

// The base class finishes its own closing first. The ability lines then go back, as pooled ones
// would otherwise stay attached to a closed window.
void EvolutionWindow::AfterClose() {
    ScreenView<IEvolutionView>::AfterClose();
    ClearAbilities();
}

namespace {
// Nothing refers to this object by name. Its construction at program start is what makes the
// window type known, so it must not be removed as unused.
const Registered<EvolutionWindow> registered;
}

} // namespace corvane
