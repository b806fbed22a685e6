/*
 * Fills the blocks of an inspection page from the object being inspected: rank progress, level,
 * title, and the ship plate with its pilot, model and stats. Each block works out by itself what
 * kind of object it got and reads owned state through the AppController managers, so the blocks
 * can be filled independently of each other. The level block alone stays live: it listens to level
 * events from SetData until ResetData and redraws when its own object changes. The stats compare
 * the present values with those one step ahead, where a step is a level or, at the level cap, a
 * rank.
 */
#include "game/presentation/screens/inspection/info_blocks.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"

#include <typeinfo>

namespace corvane {
namespace {

const Registered<InfoEvolve, InfoLevel, InfoTitle, InspectionItemInfo> registered;

// Rewraps the id of a config as an id of type T. Nothing checks that the config really is a T, so
// the caller has to pick the type that the receiving manager expects.
template <class T>
ConfigId<T> IdOf(const ConfigBase& config) {
    return ConfigId<T>(config.ConfigId());
}

bool IsExactShip(const ItemConfig& config) {
    // Compares the dynamic type, so a class derived from ShipConfig does not count as a ship here.
    // A cast would accept it.
    return typeid(config) == typeid(ShipConfig);
}

Ptr<ShopItemConfig> CraftItemOf(const ItemConfig& config) {
    const Ptr<ItemManagerConfig>& items = ItemManagerConfig::Instance();
    return items ? items->GetCraftItem(IdOf<ItemConfig>(config)) : nullptr;
}

// Without an item manager or a linked item the count is 0, so callers can print it directly.
int32_t CountOf(const ItemConfigLink& item) {
    const Ref<IItemManager> items = AppController::Item();
    return items && item ? items->Count(item.Id()) : 0;
}

// The cards that the next rank costs: a drone's from the drone prices, a ship the player lacks at its craft price,
// else the ship prices.
int32_t EvolutionPriceOf(const ItemConfig& config, Rank nextRank) {
    if (!IsExactShip(config)) {
        const std::optional<EvolutionPrice> price = MateManagerConfig::Instance()->GetEvolutionPrice(nextRank);
        return price ? price->CardPrice : 0;
    }
    const Ref<IItemManager> items = AppController::Item();
    // A ship with a count of 0 and a craft price of 50 costs 50 whatever nextRank is. If it has no
    // craft item or no price, control falls through to the ship prices below.
    if (!items || items->Count(IdOf<ItemConfig>(config)) < 1)
        if (const Ptr<ShopItemConfig> craft = CraftItemOf(config); craft && craft->Price)
            return craft->Price->Value;
    const std::optional<EvolutionPrice> price = ShipManagerConfig::Instance()->GetEvolutionPrice(nextRank);
    return price ? price->CardPrice : 0;
}

std::string Progress(int32_t have, int32_t need) {
    return Args("{0} / {1}", have, need);
}

} // namespace

void InfoEvolve::Describe(Fields<InfoEvolve>& f) {
    f("EvolveProgress", &InfoEvolve::EvolveProgress);
}

void InfoEvolve::SetData(const Ptr<Object>& currentObject, const Ptr<ItemConfig>& baseItemConfig) {
    _object = currentObject;
    if (!EvolveProgress || !baseItemConfig)
        return;
    const ItemConfig& config = *baseItemConfig;
    std::optional<Rank> rank;
    // The rank stays unset for a drone without an item and for anything that is neither drone nor
    // ship data; such objects take the craft branch below.
    if (const Ptr<MateData> mate = currentObject.As<MateData>(); mate && mate->Item)
        rank = mate->Rank();
    else if (const Ptr<ShipData> ship = currentObject.As<ShipData>())
        rank = ship->Rank();
    const Ptr<ShopItemConfig> craft = CraftItemOf(config);
    // No rank means there is nothing to evolve yet, so the bar counts towards crafting instead: 12
    // held of a price of 40 reads "12 / 40". An object that cannot be crafted gets an empty bar
    // and no text.
    if (!rank) {
        if (craft) {
            const int32_t need = craft->Price ? craft->Price->Value : 0;
            const int32_t have = craft->Price ? CountOf(craft->Price->ItemConfig) : 0;
            EvolveProgress->SetData(static_cast<float>(have), static_cast<float>(need), true);
            EvolveProgress->SetProgressText(Progress(have, need));
        } else {
            EvolveProgress->SetData(0, 0, false);
            EvolveProgress->SetProgressText("");
        }
        return;
    }
    // Ships and drones keep their evolution cards in different places, so the exact config type
    // picks the lookup. If no card is found, the count below is 0.
    const Ptr<ItemData> card =
        IsExactShip(config) ? ShipUtility::GetEvolutionItem(config) : MateUtility::GetEvolutionItem(config);
    const int32_t cards = card ? card->Count() : 0;
    // While a higher rank exists, the bar sets the cards held against the price of that next rank,
    // not of the current one.
    if (const Ptr<ItemRankInfo> next = config.GetNextRankInfo(*rank)) {
        const int32_t price = EvolutionPriceOf(config, next->Rank);
        EvolveProgress->SetData(static_cast<float>(cards), static_cast<float>(price), true);
        EvolveProgress->SetProgressText(Progress(cards, price));
        return;
    }
    EvolveProgress->SetData(0, 0, false);
    std::string text;
    // There is no next rank here. An object that has climbed above its minimum rank shows just its
    // card count; one whose minimum is also its last rank shows how many of its craft price item
    // are held, or nothing without such a price.
    if (*rank != config.MinRank())
        text = std::to_string(cards);
    else if (craft && craft->Price)
        text = std::to_string(CountOf(craft->Price->ItemConfig));
    EvolveProgress->SetProgressText(text);
}

void InfoLevel::Describe(Fields<InfoLevel>& f) {
    f("Level", &InfoLevel::Level);
    f("_maxLevelColor", &InfoLevel::_maxLevelColor);
}

void InfoLevel::SetData(const Ptr<Object>& currentObject) {
    // Has to run before _object is replaced, since it does nothing while _object is null. It also
    // keeps a repeated SetData from adding a second handler for the same block.
    Unsubscribe();
    _object = currentObject;
    _type = CommonUtility::GetItemType(currentObject);
    if (_type == ItemType::Ship) {
        if (const Ref<IShipManager> ships = AppController::Ship())
            ships->ShipLevelChangeEvent.Add(this, &InfoLevel::OnShipLevel);
    } else if (_type == ItemType::Mate) {
        if (const Ref<IMateManager> mates = AppController::Mate())
            mates->MateLevelChangeEvent.Add(this, &InfoLevel::OnMateLevel);
    }
    Refresh();
}

// Works out the text and the visibility from _type and _object afresh each time, so SetData and
// both level events can share it. Ships and drones show a level only when their manager reports
// them as owned; evolution cards never show one.
void InfoLevel::Refresh() {
    bool shown = true;
    std::string current;
    std::string max;
    if (_type == ItemType::Ship) {
        const Ptr<ShipData> ship = _object.As<ShipData>();
        const Ref<IShipManager> ships = AppController::Ship();
        shown = ship->Config && ships && ships->OwnedShip(IdOf<ShipConfig>(*ship->Config), true);
        if (shown) {
            current = std::to_string(ship->Level());
            max = std::to_string(ship->MaxLevel());
        }
    } else if (_type == ItemType::Mate) {
        const Ptr<MateData> mate = _object.As<MateData>();
        const Ref<IMateManager> mates = AppController::Mate();
        shown = mate->Config && mates && mates->OwnedMate(IdOf<MateConfig>(*mate->Config));
        if (shown && mate->Item) {
            current = std::to_string(mate->Level());
            max = std::to_string(mate->MaxLevel());
        }
    } else if (_type == ItemType::EvolutionCard) {
        shown = false;
    }
    // The label is optional. Its whole node is switched off when there is no level to show, so the
    // text is written only for a visible label.
    if (!Level)
        return;
    Level->Node().SetActive(shown);
    if (!shown)
        return;
    const std::string label = LocalizedOrKey("ui_level_short");
    // Level 7 with a maximum of 20 reads as the short level word, then 7, a slash and 20, the last
    // in _maxLevelColor. With no maximum, the slash and the colour are left out.
    Level->SetText(max.empty() ? Args("{0} {1}", label, current)
                               : Args("{0} {1} / <color={2}>{3}</color>", label, current,
                                      ColorUtility::ToRGBHex(_maxLevelColor), max));
}

void InfoLevel::OnShipLevel(const Ptr<ShipData>& ship) {
    // The event is raised for any ship, so the handler compares the data object itself with the
    // one shown.
    if (_type == ItemType::Ship && ship == _object)
        Refresh();
}

void InfoLevel::OnMateLevel(ConfigId<MateConfig> mate) {
    if (_type != ItemType::Mate)
        return;
    // This event carries a config id instead of the data object, so the match is made on the id of
    // the shown drone's config.
    if (const Ptr<MateData> shown = _object.As<MateData>();
        shown && shown->Config && mate == IdOf<MateConfig>(*shown->Config))
        Refresh();
}

void InfoLevel::Unsubscribe() {
    // _object doubles as the sign that handlers may be attached. Handlers are removed from both
    // managers without looking at _type, so the result does not depend on which kind was shown.
    if (!_object)
        return;
    if (const Ref<IShipManager> ships = AppController::Ship())
        ships->ShipLevelChangeEvent.RemoveAll(this);
    if (const Ref<IMateManager> mates = AppController::Mate())
        mates->MateLevelChangeEvent.RemoveAll(this);
}

void InfoLevel::ResetData() {
    // Must come before _object is cleared; in the other order Unsubscribe would return early and
    // the handlers would stay attached.
    Unsubscribe();
    _object = nullptr;
}

void InfoTitle::Describe(Fields<InfoTitle>& f) {
    f("NameLabel", &InfoTitle::NameLabel);
    f("HeaderBack", &InfoTitle::HeaderBack);
    f("_rankBg", &InfoTitle::_rankBg);
    f("_rankLabel", &InfoTitle::_rankLabel);
}

// Each case only picks a title and a rank; the widgets are filled once at the end. A case that
// finds no data leaves an empty title and rank C.
void InfoTitle::SetData(const Ptr<Object>& currentObject) {
    _object = currentObject;
    _type = CommonUtility::GetItemType(currentObject);
    std::string title;
    Rank rank = Rank::C;
    switch (_type) {
    case ItemType::Ship: {
        const Ptr<ShipData> ship = currentObject.As<ShipData>();
        title = ship->Config ? ship->Config->Title : "";
        rank = ship->Rank();
        break;
    }
    case ItemType::Mate: {
        const Ptr<MateData> mate = currentObject.As<MateData>();
        if (mate->Item && mate->Item->Config) {
            title = mate->Item->Config->Title;
            rank = mate->Rank();
        }
        break;
    }
    case ItemType::EvolutionCard:
        // A card is named after what it evolves: first a drone, then a ship, and failing both, the
        // card's own config. That last case supplies a title only, so the rank stays C.
        if (const Ptr<MateConfig> mate = MateUtility::GetMateFromEvolutionCard(currentObject)) {
            title = mate->Title;
            rank = mate->MinRank();
        } else if (const Ptr<ShipData> ship = ShipUtility::GetShipFromEvolutionCard(currentObject);
                   ship && ship->Config) {
            title = ship->Config->Title;
            rank = ship->Rank();
        } else if (const Ptr<EvolutionCardConfig> card = MateUtility::GetEvolutionCardConfig(currentObject)) {
            title = card->Title;
        }
        break;
    case ItemType::Currency: {
        Ptr<CurrencyConfig> currency;
        // A currency arrives either as a reward to be given or as the result of one already given.
        // Both are resolved to the same config before the title and rank are read.
        if (const Ptr<RewardCurrency> reward = currentObject.As<RewardCurrency>())
            currency = reward->Config.Load();
        else if (const Ptr<RewardResultCurrency> result = currentObject.As<RewardResultCurrency>())
            currency = ConfigLink<CurrencyConfig>(result->Config).Load();
        if (currency) {
            title = currency->Title;
            rank = currency->Rank;
        }
        break;
    }
    case ItemType::Box:
    case ItemType::Unlock:
        if (const Ptr<IRewardObject> reward = currentObject.As<IRewardObject>()) {
            title = reward->TitleFormattedLocalized();
            rank = reward->Rank;
        }
        break;
    case ItemType::DiscountItem: {
        // The object may be the item config itself or item data that points to one; item data
        // takes its config from there. The rank shown is the lowest the item can have, as no owned
        // copy is looked at.
        Ptr<ItemConfig> config = currentObject.As<ItemConfig>();
        if (const Ptr<ItemData> item = currentObject.As<ItemData>())
            config = item->Config;
        if (config) {
            title = config->Title;
            rank = config->MinRank();
        }
        break;
    }
    default: break;
    }
    if (NameLabel)
        NameLabel->SetText(Text::ToUpper(LocalizedOrKey(title)));
    // The name is already written at this point. If the rank has no entry, the badge and header
    // keep their current look.
    const Ptr<RankInfo> info = MechanicConfig::GetRankInfo(rank);
    if (!info)
        return;
    if (_rankLabel)
        _rankLabel->SetData(info->Rank);
    if (_rankBg) {
        _rankBg->Node().SetActive(true);
        if (info->SlotBackground)
            _rankBg->SetSprite(info->SlotBackground.Config());
    }
    if (HeaderBack && info->RankHeader)
        HeaderBack->SetSprite(info->RankHeader.Config());
}

void InspectionItemInfo::Describe(Fields<InspectionItemInfo>& f) {
    f("_shipPlate", &InspectionItemInfo::_shipPlate);
    f("_aceLabel", &InspectionItemInfo::_aceLabel);
    f("_statsContainer", &InspectionItemInfo::_statsContainer);
    f("EmptyPlate", &InspectionItemInfo::EmptyPlate);
    f("PilotImage", &InspectionItemInfo::PilotImage);
    f("EmptyPilot", &InspectionItemInfo::EmptyPilot);
    f("_normalSpawned", &InspectionItemInfo::_normalSpawned);
    f("_unbuySpawned", &InspectionItemInfo::_unbuySpawned);
    f("_itemStats", &InspectionItemInfo::_itemStats);
    f("NotGainedText", &InspectionItemInfo::NotGainedText);
    f.Method("OnStatHelpClicked", &InspectionItemInfo::OnStatHelpClicked);
}

// Returns an empty list when the item, its manager or its data cannot be found. Otherwise it
// calculates the values twice, at the present rank and level and at the next step, and hands both
// sets over together with a flag that says no further step exists.
std::vector<InfoStatIconItem::Data> InspectionItemInfo::GetStats(const Ptr<ItemConfig>& itemConfig) {
    std::vector<InfoStatIconItem::Data> stats;
    const Ref<IItemManager> items = AppController::Item();
    if (!itemConfig || !items || !items->Item(*itemConfig))
        return stats;
    // At the cap of its rank the next step is the next rank at the same cap.
    const auto next = [&](Rank rank, int32_t level, int32_t maxLevel, Rank& nextRank, int32_t& nextLevel) {
        // At level 10 of 10 below the top rank, the step is the next rank at level 10 and the
        // result is false. At the top rank, rank and level stay the same and the result is true,
        // so both value sets describe the same point. At level 9 of 10 the step is level 10 in the
        // same rank.
        if (level + 1 > maxLevel) {
            nextRank = rank < itemConfig->MaxRank() ? static_cast<Rank>(static_cast<int32_t>(rank) + 1) : rank;
            nextLevel = maxLevel;
            return rank >= itemConfig->MaxRank();
        }
        nextRank = rank;
        nextLevel = level + 1;
        return false;
    };
    Rank nextRank = Rank::C;
    int32_t nextLevel = 0;
    if (IsExactShip(*itemConfig)) {
        const Ref<IShipManager> ships = AppController::Ship();
        const Ptr<ShipData> ship = ships ? ships->ShipData(*itemConfig) : nullptr;
        if (!ship)
            return stats;
        const bool maxStat = next(ship->Rank(), ship->Level(), ship->MaxLevel(), nextRank, nextLevel);
        // The present values come from the player's own data, while the next ones are calculated
        // from the config, since no data exists yet for a step that has not been taken.
        const SecureParamValues now =
            CommonUtility::WrapParamValues(ShipUtility::CalcValuesByLevel(*ship, ship->Level()), false);
        const SecureParamValues then =
            CommonUtility::WrapParamValues(ShipUtility::CalcValues(ship->Config, nextRank, nextLevel), false);
        InfoStatIconItem::AddShipStats(stats, now, then, maxStat);
    } else if (dynamic_cast<const MateConfig*>(itemConfig.Get())) {
        const Ref<IMateManager> mates = AppController::Mate();
        const Ptr<MateData> mate = mates ? mates->Mate(*itemConfig) : nullptr;
        if (!mate || !mate->Item)
            return stats;
        const bool maxStat = next(mate->Rank(), mate->Level(), mate->MaxLevel(), nextRank, nextLevel);
        const SecureParamValues now =
            CommonUtility::WrapParamValues(MateUtility::CalcValuesByLevel(*mate, mate->Level()), false);
        const SecureParamValues then =
            CommonUtility::WrapParamValues(MateUtility::CalcValues(*itemConfig, nextRank, nextLevel), false);
        InfoStatIconItem::AddMateStats(stats, now, then, maxStat);
    }
    return stats;
}

// Ownership decides the layout: the plate, the stats and the pilot image for an owned ship,
// EmptyPlate for one the player lacks. Data without a config leaves the widgets untouched,
// although _shipConfig is already cleared by then.
void InspectionItemInfo::Apply(const Ptr<ShipData>& shipData) {
    _shipConfig = shipData->Config;
    if (!_shipConfig)
        return;
    const Ref<IShipManager> ships = AppController::Ship();
    const bool owned = ships && ships->OwnedShip(IdOf<ShipConfig>(*_shipConfig), true);
    for (const Ref<SceneObject>& shown : {_shipPlate, _statsContainer})
        if (shown)
            shown->SetActive(owned);
    if (PilotImage)
        PilotImage->Node().SetActive(owned);
    if (EmptyPlate)
        EmptyPlate->SetActive(!owned);
    if (NotGainedText)
        NotGainedText->Node().SetActive(false);
    // Depends on the ace skin alone, not on ownership, which is why it is settled before the
    // branch for ships that are not owned.
    if (_aceLabel) {
        const Ptr<ShipSkinConfig> ace = _shipConfig->AceSkin.Load();
        _aceLabel->SetActive(ace && ace->IsUnloked());
    }
    SetPrefab(_shipConfig->GetShipUIPrefab(false, false), owned);
    // Ends here for a ship the player lacks, so no stats are calculated for it. EmptyPilot changes
    // only if the config has a small portrait.
    if (!owned) {
        if (EmptyPilot)
            if (const SpriteLink pilot = _shipConfig->GetShipPilotSmall(false, false))
                EmptyPilot->SetSprite(pilot.Config());
        return;
    }
    if (PilotImage) {
        Ptr<Sprite> pilot = _shipConfig->GetShipPilotSmall(false, false).Config();
        // The small portrait is preferred and the full one stands in for it; with neither, the
        // image keeps its sprite.
        if (!pilot)
            pilot = _shipConfig->GetShipPilot(false, false).Config();
        if (pilot)
            PilotImage->SetSprite(pilot);
    }
    InfoStatIconItem::ApplyStats(_itemStats, GetStats(_shipConfig));
}

// At most one of the two spawners holds a model. Each call either spawns or resets each spawner
// that is present, so switching from an owned ship to one that is not clears the former model. An
// empty link resets both.
void InspectionItemInfo::SetPrefab(const SceneObjectLink& link, bool owned) {
    if (_unbuySpawned) {
        if (owned || !link)
            _unbuySpawned->ResetSpawn();
        else
            _unbuySpawned->Spawn(link.Id());
        _unbuySpawned->DisableVisual(true);
    }
    if (_normalSpawned) {
        if (owned && link)
            _normalSpawned->Spawn(link.Id());
        else
            _normalSpawned->ResetSpawn();
    }
}

void InspectionItemInfo::ResetObject() {
    // With an empty link both spawners are reset whatever the flag says. The texts, images and
    // stats are left alone.
    SetPrefab({}, true);
}

void InspectionItemInfo::OnStatHelpClicked() {
    OpenStatsHelp();
}

// Opens the general popup window and passes the id of the stats help prefab as its content.
// Nothing happens unless both the window manager and the prefab config are present.
void OpenStatsHelp() {
    const Ref<IWindowManager> windows = AppController::Window();
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    if (windows && prefabs)
        windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(prefabs->InspectionStatsHelpPopup.Id()), false,
                            false);
}

} // namespace corvane
