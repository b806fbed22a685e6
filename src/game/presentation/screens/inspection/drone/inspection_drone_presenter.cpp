/*
 * Shows drones, called mates in the model, as a scroll of pages with stats and upgrade prices, and
 * handles equipping them. The factory opens the screen with an InspectionDronePresenter, which
 * lists the mates, answers for the selected one, and gives each page a factory that makes an
 * InspectionItemDronePresenter. The page presenter reads one MateData, works out the experience
 * and prices of an upgrade, fills its view and sends upgrades to the mate manager. Slot changes
 * reach the screen through SlotChangeEvent, which is heard only between DoOpen and DoClose.
 */
#include "game/presentation/screens/inspection/drone/inspection_drone_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/craft_brobot/change_brobot_popup.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<InspectionDronePresenterConfig, InspectionDroneScrollItem> registered;

// Opens nothing if the window manager is missing or the prefab id is not valid. data may be null,
// for content that needs none.
void OpenPopupContent(const Ref<IWindowManager>& windows, PrefabId content, Ptr<PopupContentData> data) {
    if (windows && content.Valid())
        windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(content, std::move(data)), false, false);
}

Ptr<CurrencyConfig> CurrencyOf(const CurrencyConfigLinkSafe& link) {
    return link.Id().Valid() ? link.Config() : nullptr;
}

} // namespace

void InspectionDronePresenterConfig::Describe(Fields<InspectionDronePresenterConfig>& f) {
    f.With(ConfigTypeId{426});
    f("ItemPrefab", &InspectionDronePresenterConfig::ItemPrefab);
    f("CrystalUpgradeCount", &InspectionDronePresenterConfig::CrystalUpgradeCount);
    f("ConfirmBuyTextColor", &InspectionDronePresenterConfig::ConfirmBuyTextColor);
    f("ConfirmBuyTextSize", &InspectionDronePresenterConfig::ConfirmBuyTextSize);
    f("NotEnoughWarning", &InspectionDronePresenterConfig::NotEnoughWarning);
    f("NotExpWarning", &InspectionDronePresenterConfig::NotExpWarning);
    f("LockedWarning", &InspectionDronePresenterConfig::LockedWarning);
    DescribePrefab(f);
}

// Makes a new object at each call. SelectedMate and SelectRight, which GetSelected reads, have no
// counterpart in the config and keep their defaults unless the caller sets them.
Ptr<InspectionDronePresenterParameters> InspectionDronePresenterConfig::Parameters() const {
    const auto parameters = Make<InspectionDronePresenterParameters>();
    parameters->ItemPrefab = ItemPrefab.Id();
    parameters->CrystalUpgradeCount = CrystalUpgradeCount;
    parameters->ConfirmBuyTextColor = ConfirmBuyTextColor;
    parameters->ConfirmBuyTextSize = ConfirmBuyTextSize;
    parameters->NotEnoughWarning = NotEnoughWarning;
    parameters->NotExpWarning = NotExpWarning;
    parameters->LockedWarning = LockedWarning;
    return parameters;
}

void InspectionDronePresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_shipManager, "_shipManager");
    needs.Inject(_mateManager, "_mateManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_currencyManager, "_currencyManager");
}

bool InspectionDronePresenterFactory::Open(PrefabId prefab, const Ptr<InspectionDronePresenterParameters>& parameters,
                                           bool) {
    // With no parameters given a default set stands in, since the presenter reads them without a
    // test.
    const auto presenter = Make<InspectionDronePresenter>(
        parameters ? parameters : Make<InspectionDronePresenterParameters>(), _shipManager, _mateManager, _itemManager,
        _shopManager, _currencyManager, _timeManager, _viewManager, _windowManager);
    return _viewManager->OpenScreen(prefab, Ptr<IWindowPresenter<IInspectionView>>(presenter), true);
}

InspectionDronePresenter::InspectionDronePresenter(Ptr<InspectionDronePresenterParameters> parameters,
                                                   Ref<IShipManager> shipManager, Ref<IMateManager> mateManager,
                                                   Ref<IItemManager> itemManager, Ref<IShopManager> shopManager,
                                                   Ref<ICurrencyManager> currencyManager, Ref<ITimeManager> timeManager,
                                                   Ref<IViewManager> viewManager, Ref<IWindowManager> windowManager)
    : InspectionPresenter(std::move(itemManager), std::move(shopManager), std::move(viewManager)),
      _parameters(std::move(parameters)),
      _shipManager(std::move(shipManager)),
      _mateManager(std::move(mateManager)),
      _currencyManager(std::move(currencyManager)),
      _timeManager(std::move(timeManager)),
      _windowManager(std::move(windowManager)) {}

void InspectionDronePresenter::DoOpen(IInspectionView& view) {
    InspectionPresenter::DoOpen(view);
    _shipManager->SlotChangeEvent.Add(this, &InspectionDronePresenter::OnSlotChanged);
}

// The pages are dropped along with the slot subscription, so a reopened screen builds its pages
// anew.
void InspectionDronePresenter::DoClose(IInspectionView& view) {
    InspectionPresenter::DoClose(view);
    _datas.clear();
    _shipManager->SlotChangeEvent.RemoveAll(this);
}

// Equip changes a slot without refreshing; the screen is repainted from here, and only for the
// Mate slot.
void InspectionDronePresenter::OnSlotChanged(ItemSlotType type) {
    if (type == ItemSlotType::Mate)
        Refresh();
}

// A mate named in the parameters wins. Otherwise the one equipped in the right or left slot is
// taken, by SelectRight, and an empty slot gives a default id.
ConfigId<MateConfig> InspectionDronePresenter::GetSelected() {
    if (_parameters->SelectedMate.Valid())
        return _parameters->SelectedMate;
    const Ptr<MateData> equipped =
        MateUtility::GetMateDataByKind(_parameters->SelectRight ? SlotKind::Right : SlotKind::Left);
    return equipped && equipped->Config ? ConfigId<MateConfig>(equipped->Config->ConfigId()) : ConfigId<MateConfig>();
}

bool InspectionDronePresenter::ContainsItem(ConfigId<MateConfig> config) {
    return std::ranges::any_of(_mateManager->Mates(), [&](const Ptr<MateData>& mate) {
        return mate && mate->Config && mate->Config->ConfigId() == config.Id;
    });
}

Ptr<Object> InspectionDronePresenter::GetObject(ConfigId<MateConfig> config) {
    return _mateManager->Mate(config);
}

// An object of another type, a null one or a mate without a config gives the default id.
ConfigId<MateConfig> InspectionDronePresenter::GetConfig(const Ptr<Object>& object) {
    const Ptr<MateData> mate = object.As<MateData>();
    return mate && mate->Config ? ConfigId<MateConfig>(mate->Config->ConfigId()) : ConfigId<MateConfig>();
}

std::vector<Ptr<Object>> InspectionDronePresenter::GetObjects() {
    std::vector<Ptr<Object>> objects;
    for (const Ptr<MateData>& mate : _mateManager->GetSortedMates())
        objects.push_back(mate);
    return objects;
}

Ptr<Object> InspectionDronePresenter::GetScrollData(const Ptr<Object>& object) {
    const Ptr<MateData> mate = object.As<MateData>();
    if (!mate || !mate->Config)
        return nullptr;
    const uint32_t id = mate->Config->ConfigId();
    // operator[] adds an empty entry for a new id, and the reference puts the page made below into
    // the map itself. Asked twice for id 7, this makes the page once and returns the same one
    // again.
    Ptr<InspectionDroneScrollItem::Data>& page = _datas[id];
    if (!page) {
        page = Make<InspectionDroneScrollItem::Data>();
        page->Prefab = _parameters->ItemPrefab;
        // The page presenter is made anew each time its slot gets the page; its drone is the page's for good.
        page->PresenterFactory = [parameters = _parameters, mates = _mateManager, items = _itemManager,
                                  time = _timeManager, views = _viewManager, shop = _shopManager,
                                  currencies = _currencyManager, windows = _windowManager, id] {
            // The lambda holds the managers and the id but not this, so making a page presenter
            // does not reach back into the screen's presenter.
            return Make<InspectionItemDronePresenter>(ConfigId<MateConfig>(id), parameters, mates, items, time, views,
                                                      shop, currencies, windows);
        };
    }
    return page;
}

Ptr<UnislotData> InspectionDronePresenter::GetSlotData(const Ptr<Object>& object) {
    const Ptr<MateData> mate = object.As<MateData>();
    return mate ? mate->GetSlotData() : nullptr;
}

bool InspectionDronePresenter::IsOwned() {
    return _mateManager->OwnedMate(_selected);
}

bool InspectionDronePresenter::IsEquipped(ConfigId<MateConfig> config) {
    const Ptr<MateConfig> mate = config.Load();
    SlotKind kind = SlotKind::None;
    return mate && MateUtility::IsEquipped(*mate, kind);
}

Ptr<ItemData> InspectionDronePresenter::GetEvolutionItem() {
    const Ptr<MateConfig> config = _selected.Load();
    return config ? MateUtility::GetEvolutionItem(*config) : nullptr;
}

// A rank without an evolution price needs 0 cards.
int32_t InspectionDronePresenter::GetRequireCount(Rank rank) {
    const std::optional<EvolutionPrice> price = MateManagerConfig::Instance()->GetEvolutionPrice(rank);
    return price ? price->CardPrice : 0;
}

// Works as a switch: an equipped mate is taken off, another is offered to the popup. A selected
// mate that is not owned is left alone.
void InspectionDronePresenter::Equip(ConfigId<MateConfig> config) {
    if (config == _selected && !_mateManager->OwnedMate(config))
        return;
    const Ptr<MateData> mate = _mateManager->Mate(config);
    if (!mate || !mate->Config)
        return;
    SlotKind kind = SlotKind::None;
    // kind comes back as the slot that holds the mate, and an empty item clears just that slot.
    if (MateUtility::IsEquipped(*mate->Config, kind)) {
        _shipManager->SetMate(kind, Ptr<ItemData>());
        return;
    }
    // Which side it goes to is the popup's choice.
    OpenPopupContent(_windowManager, UIPrefabConfig::Instance()->ChangeBrobotPopup.Id(),
                     Make<ChangeBrobotPopup::Data>(mate));
}

// _mateData is looked up through mateManager before the parameter is moved into _mateManager.
// Members are initialised in the order the class declares them, so _mateData has to be declared
// first.
InspectionItemDronePresenter::InspectionItemDronePresenter(
    ConfigId<MateConfig> mate, Ptr<InspectionDronePresenterParameters> parameters, Ref<IMateManager> mateManager,
    Ref<IItemManager> itemManager, Ref<ITimeManager> timeManager, Ref<IViewManager> viewManager,
    Ref<IShopManager> shopManager, Ref<ICurrencyManager> currencyManager, Ref<IWindowManager> windowManager)
    : InspectionCraftPagePresenter(std::move(parameters), std::move(shopManager), std::move(itemManager),
                                   std::move(timeManager), std::move(viewManager), std::move(windowManager)),
      _mateData(mateManager->Mate(mate)),
      _mateManager(std::move(mateManager)),
      _currencyManager(std::move(currencyManager)) {}

bool InspectionItemDronePresenter::IsOwned() {
    return _mateData && _mateData->Config &&
           _mateManager->OwnedMate(ConfigId<MateConfig>(_mateData->Config->ConfigId()));
}

std::string InspectionItemDronePresenter::GetBuyDescription() {
    const ItemKeys& keys = LocalizationKeysConfig::Instance()->Item;
    // A limited source asks the player to collect cards; any other source, or none, points to the
    // shop.
    return LocalizedOrKey(Source && Source->IsLimited() ? keys.CollectDroneCardsString : keys.BuyCardsInShopString);
}

// Without an Item the answer is false, and the levels are not read.
bool InspectionItemDronePresenter::IsMaxLevel() {
    return _mateData && _mateData->Item && _mateData->Level() == _mateData->MaxLevel();
}

// Pairs the present values with those after the next step. At level 4 of 10 that is level 5 at the
// same rank; at level 10 of 10 the level stays 10 and the next rank is used, or the present rank
// if there is none. _mateData and its Config must be set.
std::vector<InfoStatIconItem::Data> InspectionItemDronePresenter::GetStats() {
    std::vector<InfoStatIconItem::Data> stats;
    const int32_t level = _mateData->Level();
    const bool atMax = level == _mateData->MaxLevel();
    const int32_t nextLevel = std::min(level + 1, _mateData->MaxLevel());
    const Ptr<ItemRankInfo> next = GetNextRankInfo();
    const Rank nextRank = atMax && next ? next->Rank : _mateData->Rank();
    const SecureParamValues now =
        CommonUtility::WrapParamValues(MateUtility::CalcValuesByLevel(*_mateData, level), false);
    const SecureParamValues then =
        CommonUtility::WrapParamValues(MateUtility::CalcValues(*_mateData->Config, nextRank, nextLevel), false);
    InfoStatIconItem::AddMateStats(stats, now, then, atMax);
    return stats;
}

// Need is the experience for the next level: at level 4 it is asked for level 5. Own is what the
// item holds; Free and HasFreeCurrency are set only if the free currency is configured and the
// currency manager has data for it. The mate must have an Item.
InspectionItemDronePresenter::Experience InspectionItemDronePresenter::CurrentExperience() const {
    Experience experience;
    experience.Need = MateUtility::GetMateUpgradeExperience(_mateData->Level() + 1);
    experience.Own = _mateData->Item->Experience;
    // The upgrade spends and the server takes the free experience of this currency.
    if (const Ptr<CurrencyConfig> free = CurrencyOf(CurrencyManagerConfig::Instance()->MateFreeExperience))
        if (const Ptr<ICurrencyData> data =
                _currencyManager ? _currencyManager->Currency(ConfigId<CurrencyConfig>(free)) : nullptr) {
            experience.HasFreeCurrency = true;
            experience.Free = data->Value();
        }
    return experience;
}

// Asks for the same level + 1 as Need does, so price and experience refer to one upgrade.
ItemUpgradePrice InspectionItemDronePresenter::CreditPrice() const {
    return MateUtility::GetMateUpgradePrice(_mateData->Level() + 1);
}

// Takes the present level, not the next, along with the buy count. UpgradeByCrystal sends the same
// count, so what is listed matches what is bought.
ItemUpgradePrice InspectionItemDronePresenter::ListedCrystalPrice() const {
    return MateUtility::GetMateUpgradeCrystalPrice(_mateData->Level(), GetCrystalBuyCount());
}

// price is written before any test, so the caller gets it on a refusal too. The currency is tested
// first, and a shortage there returns before the experience is looked at.
bool InspectionItemDronePresenter::CheckCreditPrice(ItemUpgradePrice& price) {
    price = CreditPrice();
    if (ShopUtility::ShowCurrencyBuyIfNeed(price, _parameters->NotEnoughWarning))
        return false;
    const Experience experience = CurrentExperience();
    // Own and free experience count together: 30 owned and 20 free meet a need of 50, while a need
    // of 51 ends in the warning.
    if (experience.HasFreeCurrency && experience.Own + experience.Free >= experience.Need)
        return true;
    WarnLocalized(_parameters->NotExpWarning);
    return false;
}

void InspectionItemDronePresenter::UpgradeByCredit(Callback<void(bool)> callback) {
    _mateManager->Upgrade(_mateData, std::move(callback));
}

void InspectionItemDronePresenter::UpgradeByCrystal(Callback<void(bool)> callback) {
    _mateManager->UpgradeByCrystal(_mateData, GetCrystalBuyCount(), std::move(callback));
}

void InspectionItemDronePresenter::DoOpen(IInspectionItemDroneView& view) {
    // Bound to this presenter, so DoClose has to take it off by the same pointer.
    view.OpenExpInfo().Add(this, &InspectionItemDronePresenter::OnOpenExpInfoClicked);
}

void InspectionItemDronePresenter::DoClose(IInspectionItemDroneView& view) {
    view.OpenExpInfo().RemoveAll(this);
}

// Fills the page in stages. Without a mate or its config nothing is touched, an unowned mate gets
// its description only, and one at maximum level has its experience state switched off; the
// progress and the prices are for owned mates below the maximum.
void InspectionItemDronePresenter::DoRefresh(IInspectionItemDroneView& view) {
    if (!_mateData || !_mateData->Config)
        return;
    view.SetDescription(LocalizedOrKey(_mateData->Config->GetDescription()));
    if (!IsOwned())
        return;
    const bool max = IsMaxLevel();
    view.SetExperienceState(!max);
    if (max)
        return;
    const Experience experience = CurrentExperience();
    const ItemUpgradePrice credit = CreditPrice();
    // The last two flags are separate, whether the price can be paid and whether the experience
    // suffices, so the view can tell one lack from the other.
    view.SetCreditButtonState(credit.Currency, 1, credit.Value, _shopManager->CheckPrice(credit),
                              experience.Own + experience.Free >= experience.Need);

    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    const Ptr<CurrencyManagerConfig>& currencies = CurrencyManagerConfig::Instance();
    // Stays null if there is no experience currency, while freeData below is given a slot in
    // either case.
    Ptr<UnislotData> expData;
    const Ptr<CurrencyConfig> own = CurrencyOf(currencies->MateExperience);
    if (own) {
        expData = own->GetSlotData();
        expData->Count = experience.Own;
        expData->InfoPrefab = prefabs->PopupSmallInfo;
        // The popup gets a slot of its own: handed this one, the slot and its window data would hold each other.
        const Ptr<UnislotData> shown = own->GetSlotData();
        shown->Count = experience.Own;
        expData->InfoData = Make<PopupInfoWindowData>(own, shown, shown->SkipAlternative, false, experience.Own);
    }
    const Ptr<CurrencyConfig> free = CurrencyOf(currencies->MateFreeExperience);
    // Without the free currency an empty slot is used, because the next lines write to freeData
    // regardless.
    Ptr<UnislotData> freeData = free && experience.HasFreeCurrency ? free->GetSlotData() : Make<UnislotData>();
    freeData->Count = experience.Free;
    freeData->InfoPrefab = prefabs->PopupSmallInfo;
    // The total that includes the free experience, or 0 if there is none to add: 30 owned and 20
    // free give 50, 30 and 0 give 0.
    const int32_t secondary = experience.Free >= 1 ? experience.Own + experience.Free : 0;
    view.SetExperienceProgress(experience.Own, secondary, experience.Need, own, expData, free, freeData);

    const ItemUpgradePrice crystal = CrystalPrice();
    view.SetCrystalButtonState(crystal.Currency, GetCrystalBuyCount(), crystal.Value,
                               _shopManager->CheckPrice(crystal));
}

// This popup's content is opened without data, hence the null.
void InspectionItemDronePresenter::OnOpenExpInfoClicked() {
    OpenPopupContent(_windowManager, UIPrefabConfig::Instance()->PopupExpInfo.Id(), nullptr);
}

} // namespace corvane
