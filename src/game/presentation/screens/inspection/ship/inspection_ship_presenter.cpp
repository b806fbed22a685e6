/*
 * Runs the ship inspection screen and the page of one ship on it. Settings travel from the config
 * as a parameters object, through the factory, to the screen presenter and on into the page
 * presenters it has made. The screen presenter answers its base class's questions about ships,
 * slots and prices from the ship manager and keeps one page record per ship config id until it
 * closes. A page presenter looks up its ship once, when constructed, and works on that data for
 * stats, prices, upgrades and amulet buttons. Between DoOpen() and DoClose() the screen listens
 * for slot changes and redraws on those of the ship slot.
 */
#include "game/presentation/screens/inspection/ship/inspection_ship_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/amulets/amulet_select_presenter.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<InspectionShipPresenterConfig, InspectionShipScrollItem> registered;

} // namespace

// The strings are the names the settings are registered under, apart from the C++ member names. A
// new setting needs a line here and another in Parameters(), or it will not reach the presenters.
void InspectionShipPresenterConfig::Describe(Fields<InspectionShipPresenterConfig>& f) {
    f.With(ConfigTypeId{427});
    f("ItemPrefab", &InspectionShipPresenterConfig::ItemPrefab);
    f("AugChoose", &InspectionShipPresenterConfig::AugChoose);
    f("CrystalUpgradeCount", &InspectionShipPresenterConfig::CrystalUpgradeCount);
    f("ConfirmBuyTextColor", &InspectionShipPresenterConfig::ConfirmBuyTextColor);
    f("ConfirmBuyTextSize", &InspectionShipPresenterConfig::ConfirmBuyTextSize);
    f("AmuletUnlockCondition", &InspectionShipPresenterConfig::AmuletUnlockCondition);
    f("AmuletUnlockLevel", &InspectionShipPresenterConfig::AmuletUnlockLevel);
    f("NotEnoughWarning", &InspectionShipPresenterConfig::NotEnoughWarning);
    f("LockedWarning", &InspectionShipPresenterConfig::LockedWarning);
    DescribePrefab(f);
}

// Makes a new parameters object on each call, so a change made to one opening's parameters does
// not touch the next. SelectedShip is not filled in here: it keeps its default unless whoever
// opens the screen sets it.
Ptr<InspectionShipPresenterParameters> InspectionShipPresenterConfig::Parameters() const {
    const auto parameters = Make<InspectionShipPresenterParameters>();
    parameters->ItemPrefab = ItemPrefab.Id();
    parameters->AugChoose = AugChoose.Id();
    parameters->CrystalUpgradeCount = CrystalUpgradeCount;
    parameters->ConfirmBuyTextColor = ConfirmBuyTextColor;
    parameters->ConfirmBuyTextSize = ConfirmBuyTextSize;
    parameters->AmuletUnlockCondition = AmuletUnlockCondition;
    parameters->AmuletUnlockLevel = AmuletUnlockLevel;
    parameters->NotEnoughWarning = NotEnoughWarning;
    parameters->LockedWarning = LockedWarning;
    return parameters;
}

// The presenters get their managers through their constructors, so the factory asks for them on
// their behalf, including those that just the pages use.
void InspectionShipPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_shipManager, "_shipManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_amuletManager, "_amuletManager");
}

// The unnamed flag is ignored and OpenScreen() gets a fixed true, so a caller cannot choose how
// the current screen is treated. The result is that of OpenScreen().
bool InspectionShipPresenterFactory::Open(PrefabId prefab, const Ptr<InspectionShipPresenterParameters>& parameters,
                                          bool) {
    // A null parameters object is replaced by a default one here, because the presenters read
    // _parameters without checking it.
    const auto presenter = Make<InspectionShipPresenter>(
        parameters ? parameters : Make<InspectionShipPresenterParameters>(), _shipManager, _itemManager, _shopManager,
        _viewManager, _windowManager, _timeManager, _amuletManager);
    return _viewManager->OpenScreen(prefab, Ptr<IWindowPresenter<IInspectionView>>(presenter), true);
}

// The item, shop and view managers are moved into the base class and reached afterwards as its
// members. The constructor arguments are empty after the move, so code added to the body must use
// the members.
InspectionShipPresenter::InspectionShipPresenter(Ptr<InspectionShipPresenterParameters> parameters,
                                                 Ref<IShipManager> shipManager, Ref<IItemManager> itemManager,
                                                 Ref<IShopManager> shopManager, Ref<IViewManager> viewManager,
                                                 Ref<IWindowManager> windowManager, Ref<ITimeManager> timeManager,
                                                 Ref<IAmuletManager> amuletManager)
    : InspectionPresenter(std::move(itemManager), std::move(shopManager), std::move(viewManager)),
      _parameters(std::move(parameters)),
      _shipManager(std::move(shipManager)),
      _windowManager(std::move(windowManager)),
      _timeManager(std::move(timeManager)),
      _amuletManager(std::move(amuletManager)) {}

// Equip() calls no Refresh() of its own, so a redraw after a change of ship comes through this
// subscription. It has to be matched by the removal in DoClose(), since the event holds this
// presenter as its listener.
void InspectionShipPresenter::DoOpen(IInspectionView& view) {
    InspectionPresenter::DoOpen(view);
    _shipManager->SlotChangeEvent.Add(this, &InspectionShipPresenter::OnSlotChanged);
}

void InspectionShipPresenter::DoClose(IInspectionView& view) {
    InspectionPresenter::DoClose(view);
    // The page records go with the screen, so the next opening builds them afresh from the
    // parameters and managers.
    _datas.clear();
    _shipManager->SlotChangeEvent.RemoveAll(this);
}

void InspectionShipPresenter::OnSlotChanged(ItemSlotType type) {
    if (type == ItemSlotType::Ship)
        Refresh();
}

// Compares raw config ids, so two separate data objects of the same config count as the same ship.
// Null entries and entries without a config are passed over, and an empty list gives false.
bool InspectionShipPresenter::ContainsItem(ConfigId<ShipConfig> config) {
    return std::ranges::any_of(_shipManager->AllPlayerShipDatas(), [&](const Ptr<ShipData>& ship) {
        return ship && ship->Config && ship->Config->ConfigId() == config.Id;
    });
}

Ptr<Object> InspectionShipPresenter::GetObject(ConfigId<ShipConfig> config) {
    return _shipManager->ShipData(config);
}

// An object that is not ship data, or has no config, gives a default id rather than an error.
ConfigId<ShipConfig> InspectionShipPresenter::GetConfig(const Ptr<Object>& object) {
    const Ptr<ShipData> ship = object.As<ShipData>();
    return ship && ship->Config ? ConfigId<ShipConfig>(ship->Config->ConfigId()) : ConfigId<ShipConfig>();
}

// Keeps the manager's order. The copy is needed because a vector of ship pointers does not convert
// to a vector of object pointers, though the single pointers do.
std::vector<Ptr<Object>> InspectionShipPresenter::GetObjects() {
    std::vector<Ptr<Object>> objects;
    for (const Ptr<ShipData>& ship : _shipManager->GetSortedShips(false))
        objects.push_back(ship);
    return objects;
}

// Returns the same page record for the same ship until the screen closes: the first call for id 12
// creates it, and a second call, after a refresh say, gets the identical pointer. Objects without
// a ship config get null and leave no entry in the map.
Ptr<Object> InspectionShipPresenter::GetScrollData(const Ptr<Object>& object) {
    const Ptr<ShipData> ship = object.As<ShipData>();
    if (!ship || !ship->Config)
        return nullptr;
    const uint32_t id = ship->Config->ConfigId();
    // Indexing inserts a null pointer for an id not seen before. Holding it by reference lets the
    // assignment below fill the map entry itself.
    Ptr<InspectionShipScrollItem::Data>& page = _datas[id];
    if (!page) {
        page = Make<InspectionShipScrollItem::Data>();
        page->Prefab = _parameters->ItemPrefab;
        // The page presenter is made anew each time its slot gets the page; its ship is the page's for good.
        page->PresenterFactory = [parameters = _parameters, ships = _shipManager, items = _itemManager,
                                  time = _timeManager, views = _viewManager, windows = _windowManager,
                                  shop = _shopManager, amulets = _amuletManager, id] {
            // The values used here were captured by copy, without this, so the page can still make
            // a presenter after the screen presenter has dropped its records. Only the id is kept
            // for the ship, and the new presenter asks the manager for its data again.
            return Make<InspectionItemShipPresenter>(ConfigId<ShipConfig>(id), parameters, ships, items, time, views,
                                                     windows, shop, amulets);
        };
    }
    return page;
}

// Builds the ship's entry for the slot list: the basic data comes from ShipUtility, then the sale
// flag and the amulet notice are added on top. Null is returned for an object without a ship
// config.
Ptr<UnislotData> InspectionShipPresenter::GetSlotData(const Ptr<Object>& object) {
    const Ptr<ShipData> ship = object.As<ShipData>();
    if (!ship || !ship->Config)
        return nullptr;
    const Ptr<UnislotData> slot = ShipUtility::GetSlotData(*ship);
    slot->Sale = ShipUtility::HasSale(ship->Config.Get());
    // One newly marked amulet is enough to raise the notice, and nothing here lowers it again.
    // Without an amulet manager the slot keeps what GetSlotData() gave it. The unlock condition
    // plays no part here; RefreshAmulets() applies it to the page's own mark.
    if (_amuletManager)
        for (const Ptr<AmuletData>& amulet :
             _amuletManager->GetAmuletsForShip(ConfigId<ShipConfig>(ship->Config->ConfigId())))
            if (_amuletManager->IsNewMark(amulet))
                slot->ShowNotificator = true;
    return slot;
}

// Passes the same second argument as the page's IsOwned(), so the screen and its page agree on
// ownership. Equip() asks with false instead.
bool InspectionShipPresenter::IsOwned() {
    return _shipManager->OwnedShip(_selected, true);
}

// With no current ship, or one without a config, nothing counts as equipped.
bool InspectionShipPresenter::IsEquipped(ConfigId<ShipConfig> config) {
    const Ptr<ShipData>& current = _shipManager->PlayerShip();
    return current && current->Config && current->Config->ConfigId() == config.Id;
}

bool InspectionShipPresenter::IsSale() {
    return ShipUtility::HasSale(_selected.Load().Get());
}

// The utility takes the config by reference, so a selection that loads nothing has to be caught
// here. Null then means there is no evolution item.
Ptr<ItemData> InspectionShipPresenter::GetEvolutionItem() {
    const Ptr<ShipConfig> config = _selected.Load();
    return config ? ShipUtility::GetEvolutionItem(*config) : nullptr;
}

// A rank without an evolution price asks for 0 cards.
int32_t InspectionShipPresenter::GetRequireCount(Rank rank) {
    const std::optional<EvolutionPrice> price = ShipManagerConfig::Instance()->GetEvolutionPrice(rank);
    return price ? price->CardPrice : 0;
}

// Does nothing for a ship the manager has no data for, one already equipped or one not owned, so
// SetPlayerShip() is reached just for a real change.
void InspectionShipPresenter::Equip(ConfigId<ShipConfig> config) {
    const Ptr<ShipData> ship = _shipManager->ShipData(config);
    if (!ship || ShipUtility::IsEquipped(ship) || !_shipManager->OwnedShip(config, false))
        return;
    _shipManager->SetPlayerShip(ship);
}

// The ship is looked up through the shipManager argument before that argument is moved into
// _shipManager. This works because members are initialised in the order the class declares them,
// with _shipData first. The lookup may yield null, in which case the page counts as not owned.
InspectionItemShipPresenter::InspectionItemShipPresenter(
    ConfigId<ShipConfig> ship, Ptr<InspectionShipPresenterParameters> parameters, Ref<IShipManager> shipManager,
    Ref<IItemManager> itemManager, Ref<ITimeManager> timeManager, Ref<IViewManager> viewManager,
    Ref<IWindowManager> windowManager, Ref<IShopManager> shopManager, Ref<IAmuletManager> amuletManager)
    : InspectionCraftPagePresenter(std::move(parameters), std::move(shopManager), std::move(itemManager),
                                   std::move(timeManager), std::move(viewManager), std::move(windowManager)),
      _shipData(shipManager->ShipData(ship)),
      _shipManager(std::move(shipManager)),
      _amuletManager(std::move(amuletManager)) {}

// A missing ship or config counts as not owned. DoRefresh() relies on this: once it has passed
// this test it reads _shipData without another check.
bool InspectionItemShipPresenter::IsOwned() {
    return _shipData && _shipData->Config &&
           _shipManager->OwnedShip(ConfigId<ShipConfig>(_shipData->Config->ConfigId()), true);
}

std::string InspectionItemShipPresenter::GetBuyDescription() {
    return _shipData && _shipData->Config ? LocalizedOrKey(_shipData->Config->ShipUnlockDescription) : std::string();
}

// A page without ship data is not at its maximum.
bool InspectionItemShipPresenter::IsMaxLevel() {
    return _shipData && _shipData->Level() == _shipData->MaxLevel();
}

// Pairs the ship's present stats with those after the next step, for display side by side. It
// reads _shipData unchecked, so it may be called just for a page that has a ship with a config.
std::vector<InfoStatIconItem::Data> InspectionItemShipPresenter::GetStats() {
    std::vector<InfoStatIconItem::Data> stats;
    const int32_t level = _shipData->Level();
    const bool atMax = level == _shipData->MaxLevel();
    // The cap keeps the preview inside the level range: with a maximum of 10, level 4 previews 5
    // and level 10 previews 10.
    const int32_t nextLevel = std::min(level + 1, _shipData->MaxLevel());
    const Ptr<ItemRankInfo> next = GetNextRankInfo();
    // Below the maximum the next step is a level of the same rank. At the maximum it is the next
    // rank, so level 10 of 10 previews that rank at level 10. If there is no next rank either,
    // both sides use the same rank and level.
    const Rank nextRank = atMax && next ? next->Rank : _shipData->Rank();
    const SecureParamValues now =
        CommonUtility::WrapParamValues(ShipUtility::CalcValuesByLevel(*_shipData, level), false);
    // The preview is worked out from the config with a chosen rank and level, so the ship's own
    // data need not be changed to show it.
    const SecureParamValues then =
        CommonUtility::WrapParamValues(ShipUtility::CalcValues(_shipData->Config, nextRank, nextLevel), false);
    InfoStatIconItem::AddShipStats(stats, now, then, atMax);
    return stats;
}

// Prices the step to the level after the present one: a ship at level 4 asks for the price of 5.
// The level limit is not tested here; DoRefresh() leaves before this call when the ship is at its
// maximum.
ItemUpgradePrice InspectionItemShipPresenter::CreditPrice() const {
    return Magic::GetShipUpgradeCreditPrice(_shipData->Rank(), _shipData->Level() + 1);
}

// Passes the present level, not the next one as CreditPrice() does. The count comes from
// GetCrystalBuyCount(), as it does for the button and for UpgradeByCrystal(), so all three speak
// of the same amount.
ItemUpgradePrice InspectionItemShipPresenter::ListedCrystalPrice() const {
    return Magic::GetShipUpgradeCrystalPrice(_shipData->Level(), GetCrystalBuyCount());
}

// The price is worked out afresh and written to the caller's variable before the test, so it is
// set even when the answer is false. True means that ShowCurrencyBuyIfNeed() found no need to act
// on the shortage.
bool InspectionItemShipPresenter::CheckCreditPrice(ItemUpgradePrice& price) {
    price = CreditPrice();
    return !ShopUtility::ShowCurrencyBuyIfNeed(price, _parameters->NotEnoughWarning);
}

// Makes no price test of its own; that is the part of CheckCreditPrice().
void InspectionItemShipPresenter::UpgradeByCredit(Callback<void(bool)> callback) {
    _shipManager->Upgrade(_shipData, std::move(callback));
}

void InspectionItemShipPresenter::UpgradeByCrystal(Callback<void(bool)> callback) {
    _shipManager->UpgradeByCrystal(_shipData, GetCrystalBuyCount(), std::move(callback));
}

// RefreshAmulets() is called from here alone and not from DoRefresh(), so the amulet buttons show
// the state at the time the page was opened.
void InspectionItemShipPresenter::DoOpen(IInspectionItemShipView& view) {
    view.OpenAugChooseEvent().Add(this, &InspectionItemShipPresenter::OnOpenAugChoose);
    RefreshAmulets(view);
}

void InspectionItemShipPresenter::DoClose(IInspectionItemShipView& view) {
    view.OpenAugChooseEvent().RemoveAll(this);
}

void InspectionItemShipPresenter::DoRefresh(IInspectionItemShipView& view) {
    if (!IsOwned())
        return;
    // Set before the level test, so a ship at its maximum level still gets its ace marker.
    view.SetAceState(_shipData->IsAceSkin());
    if (IsMaxLevel())
        return;
    const ItemUpgradePrice credit = CreditPrice();
    // A credit upgrade is shown with a count of 1, matching CreditPrice(), which covers a single
    // level. The crystal button below shows its own count. An unaffordable price still appears,
    // with the last argument false.
    view.SetCreditButtonState(credit.Currency, 1, credit.Value, _shopManager->CheckPrice(credit));
    const ItemUpgradePrice crystal = CrystalPrice();
    view.SetCrystalButtonState(crystal.Currency, GetCrystalBuyCount(), crystal.Value,
                               _shopManager->CheckPrice(crystal));
}

// Gathers two answers in one pass: whether the ship has an amulet and whether one of them is
// marked new. With two amulets, the second one new, and a failing unlock condition, the view is
// told there are amulets, that they are locked, and that nothing is new.
void InspectionItemShipPresenter::RefreshAmulets(IInspectionItemShipView& view) {
    bool hasAug = false;
    bool hasNew = false;
    if (_amuletManager && _shipData && _shipData->Config)
        for (const Ptr<AmuletData>& amulet :
             _amuletManager->GetAmuletsForShip(ConfigId<ShipConfig>(_shipData->Config->ConfigId()))) {
            hasAug = true;
            hasNew = hasNew || _amuletManager->IsNewMark(amulet);
        }
    // Without a condition the amulets count as unlocked. The unlock level is not compared with
    // anything; it is handed on for the view's text.
    const bool unlocked = !_parameters->AmuletUnlockCondition || _parameters->AmuletUnlockCondition->Check();
    view.SetAugChooseButtonState(hasAug, unlocked, _parameters->AmuletUnlockLevel);
    view.SetHasNewAug(hasNew && unlocked);
}

// Runs when the view reports a click on an amulet button. The chooser needs a ship id, so without
// a ship config nothing opens.
void InspectionItemShipPresenter::OnOpenAugChoose() {
    if (!_shipData || !_shipData->Config)
        return;
    // The chooser's own parameters name no ship: it is told which one here.
    const Ptr<AmuletSelectPresenterParameters> parameters = Make<AmuletSelectPresenterParameters>();
    parameters->ShipConfig = ConfigId<ShipConfig>(_shipData->Config->ConfigId());
    PresenterConfigExtensions::Open(_parameters->AugChoose, parameters, true);
}

} // namespace corvane
