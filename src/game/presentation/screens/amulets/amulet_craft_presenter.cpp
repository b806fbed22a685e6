/*
 * Runs the screen where an unfinished amulet gets its ship and abilities before it is completed.
 * Opening connects the view's signals, builds a shuffled ship list and draws the cards and prices.
 * A reroll checks the price, shows the loading window, disables the controls and asks the amulet
 * manager; its callback reads the amulet again and starts the view's animation, whose end enables
 * the controls. The set of marked ability indexes decides both which abilities are rerolled and
 * what that costs. Answers can arrive after the screen has closed, so the callbacks ask for the
 * view again before using it.
 */
#include "game/presentation/screens/amulets/amulet_craft_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/random_utils.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/amulets/amulet_config.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/presentation/kit/rewards/offer_reward_views.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/amulets/amulet_abilities_presenter.h"

#include <algorithm>

namespace corvane {

void AmuletCraftPresenterConfig::Describe(Fields<AmuletCraftPresenterConfig>& f) {
    f.With(ConfigTypeId{399});
    f("AbilitiesPresenter", &AmuletCraftPresenterConfig::AbilitiesPresenter);
    f("AugCreateTutorialPresenter", &AmuletCraftPresenterConfig::AugCreateTutorialPresenter);
    f("AmuletRewardPrefab", &AmuletCraftPresenterConfig::AmuletRewardPrefab);
    f("CraftConfirmData", &AmuletCraftPresenterConfig::CraftConfirmData);
    DescribePrefab(f);
}

// Fills in what the config knows. The amulet itself is not among it, and a presenter opened with a
// null one shows no ships and no abilities.
Ptr<AmuletCraftPresenterParameters> AmuletCraftPresenterConfig::Parameters() const {
    const auto parameters = Make<AmuletCraftPresenterParameters>();
    parameters->AbilitiesPresenter = AbilitiesPresenter.Id();
    parameters->AugCreateTutorialPresenter = AugCreateTutorialPresenter.Id();
    parameters->AmuletRewardPrefab = AmuletRewardPrefab.Id();
    parameters->CraftConfirmData = CraftConfirmData;
    return parameters;
}

namespace {
const Registered<AmuletCraftPresenterConfig> registered;
}

void AmuletCraftPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_amuletManager, "_amuletManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_shipManager, "_shipManager");
    needs.Inject(_windowManager, "_windowManager");
}

bool AmuletCraftPresenterFactory::Open(PrefabId prefab, const Ptr<AmuletCraftPresenterParameters>& parameters,
                                       bool pushCurrentToStack) {
    // CanOpen looks at the prefab alone, and the presenter reads its parameters without a null
    // check, so null ones have to stop here.
    if (!CanOpen(prefab, parameters) || !parameters)
        return false;
    return _viewManager->OpenScreen(prefab,
                                    Ptr<IWindowPresenter<IAmuletCraftView>>(Make<AmuletCraftPresenter>(
                                        parameters, _amuletManager, _shopManager, _shipManager, _windowManager)),
                                    pushCurrentToStack);
}

RewardSlotData AmuletCraftPresenter::ShipSlotData::ToRewardSlotData() const {
    return {Ptr<Object>(Ship), _slotData};
}

AmuletCraftPresenter::AmuletCraftPresenter(Ptr<AmuletCraftPresenterParameters> parameters,
                                           Ref<IAmuletManager> amuletManager, Ref<IShopManager> shopManager,
                                           Ref<IShipManager> shipManager, Ref<IWindowManager> windowManager)
    : _parameters(std::move(parameters)),
      _amuletManager(std::move(amuletManager)),
      _shopManager(std::move(shopManager)),
      _shipManager(std::move(shipManager)),
      _windowManager(std::move(windowManager)) {}

void AmuletCraftPresenter::DoOpen(IAmuletCraftView& view) {
    view.CheckAbilityEvent.Add(this, &AmuletCraftPresenter::OnCheckAbility);
    view.RerollShipEvent.Add(this, &AmuletCraftPresenter::OnRerollShip);
    view.RerollAbilitiesEvent.Add(this, &AmuletCraftPresenter::OnRerollAbilities);
    view.CraftEvent.Add(this, &AmuletCraftPresenter::OnCraft);
    view.ShowAbilitiesEvent.Add(this, &AmuletCraftPresenter::OnShowAbilities);
    // Enabled before the prices are set: with nothing marked, UpdateRerollAbilitiesButton at the
    // end turns the abilities button off again, and the other order would leave it on.
    view.SetShipRerollEnabled(true);
    view.SetAbilitiesRerollEnabled(true);
    if (const Ptr<AbstractPresenterConfig> tutorial = _parameters->AugCreateTutorialPresenter.Load())
        tutorial->Open(false);
    _ships.clear();
    if (Amulet() && Amulet()->Config) {
        std::vector<Ptr<ShipConfig>> ships;
        // Links that do not load are left out and a repeated ship is taken once: links to A, B, A
        // give the slots A and B. A second slot for A would never be found by CurrentShipIndex,
        // which returns the first match.
        for (const ShipConfigLinkSafe& link : Amulet()->Config->Ships)
            if (const Ptr<ShipConfig> ship = link.Load(); ship && std::ranges::find(ships, ship) == ships.end())
                ships.push_back(ship);
        for (const Ptr<ShipConfig>& ship : ships)
            _ships.push_back(CreateShipSlotData(ship));
    }
    // Every opening shows the ships in a new order.
    RandomUtils::Shuffle(_ships);
    // Copied only after the shuffle, so slot i of the view is _ships[i]. CurrentShipIndex counts
    // in _ships and its result is used as a slot number, so the two orders must stay the same
    // while the screen is open.
    std::vector<RewardSlotData> slots;
    for (const ShipSlotData& ship : _ships)
        slots.push_back(ship.ToRewardSlotData());
    view.SetShip(CurrentShipIndex(), std::move(slots));
    UpdateAbilities();
    UpdateRerollShipButton();
    UpdateRerollAbilitiesButton();
}

void AmuletCraftPresenter::DoClose(IAmuletCraftView& view) {
    view.CheckAbilityEvent.RemoveAll(this);
    view.RerollShipEvent.RemoveAll(this);
    view.RerollAbilitiesEvent.RemoveAll(this);
    view.CraftEvent.RemoveAll(this);
    view.ShowAbilitiesEvent.RemoveAll(this);
}

// Describes one ship for the roulette. Without a ship manager the ship data stays null and the
// ship counts as not owned; such a slot still has its title and icon, but CurrentShipIndex does
// not match it.
AmuletCraftPresenter::ShipSlotData AmuletCraftPresenter::CreateShipSlotData(const Ptr<ShipConfig>& ship) const {
    ShipSlotData slot;
    slot.Ship = _shipManager ? _shipManager->ShipData(*ship) : nullptr;
    const bool owned = _shipManager && _shipManager->OwnedShip(ConfigId<ShipConfig>(ship), true);
    slot._slotData = Make<UnislotData>();
    // An owned ship shows the rank in its data, another one the lowest of its config: with a
    // minimum of 2, a ship owned at rank 5 shows 5 and one not owned shows 2.
    slot._slotData->Rank = owned && slot.Ship ? slot.Ship->Rank() : ship->MinRank();
    slot._slotData->IsGainedItem = owned;
    slot._slotData->Title = ship->Title;
    slot._slotData->SetIcon(ship->GetIcon());
    slot._slotData->SetLevel(0);
    return slot;
}

// Compares configs, so it finds the amulet's ship wherever the shuffle put it. The reroll callback
// calls it again after the amulet has changed and gets the slot at which the roulette has to stop.
int32_t AmuletCraftPresenter::CurrentShipIndex() const {
    if (!Amulet())
        return -1;
    for (size_t i = 0; i < _ships.size(); ++i)
        if (_ships[i].Ship && _ships[i].Ship->Config == Amulet()->ShipConfig)
            return static_cast<int32_t>(i);
    return -1;
}

// Needs an amulet and an index inside its modifiers, since at() throws for an index outside them;
// callers check the range first. An empty modifier gives a card with its index and mark but no
// icon or texts.
AmuletCraftAbilityInfo AmuletCraftPresenter::GetAbilityInfo(int32_t index) const {
    AmuletCraftAbilityInfo info{.Index = index, .Checked = _selectedAbilities.contains(index)};
    if (const Ptr<ComplexityModifierBaseConfig>& modifier = Amulet()->Modifiers.at(static_cast<size_t>(index))) {
        info.Icon = modifier->Icon.Id();
        info.Title = LocalizedOrKey(modifier->Title);
        info.Description = modifier->DescriptionFormattedLocalized();
    }
    return info;
}

void AmuletCraftPresenter::UpdateAbilities() {
    IAmuletCraftView* view = View();
    if (!view || !Amulet())
        return;
    // The smaller count wins: three cards and four modifiers update cards 0 to 2, and four cards
    // and three modifiers leave card 3 as it is.
    const int32_t count = std::min(view->AbilityViewCount(), static_cast<int32_t>(Amulet()->Modifiers.size()));
    for (int32_t i = 0; i < count; ++i)
        UpdateAbility(i);
}

void AmuletCraftPresenter::UpdateAbility(int32_t index) {
    IAmuletCraftView* view = View();
    if (!view || !Amulet() || index < 0 || index >= view->AbilityViewCount() ||
        index >= static_cast<int32_t>(Amulet()->Modifiers.size()))
        return;
    view->SetAbility(GetAbilityInfo(index));
}

Ptr<ShopItemConfigPrice> AmuletCraftPresenter::RerollShipPrice() const {
    const Ptr<ShopItemConfigPrice>& price = Amulet() && Amulet()->Config ? Amulet()->Config->ShipRerollPrice : nullptr;
    return price && _shopManager ? _shopManager->GetRealPrice(*price) : price;
}

Ptr<ShopItemConfigPrice> AmuletCraftPresenter::RerollAbilitiesPrice() const {
    if (!Amulet() || !Amulet()->Config)
        return nullptr;
    // The number of marks picks the price, not which abilities they are on: marks on 0 and 2 ask
    // for the price of two.
    const Ptr<ShopItemConfigPrice> price = Amulet()->Config->ModifierRerollPrice(_selectedAbilities.size());
    return price && _shopManager ? _shopManager->GetRealPrice(*price) : price;
}

void AmuletCraftPresenter::UpdateRerollShipButton() {
    IAmuletCraftView* view = View();
    if (const Ptr<ShopItemConfigPrice> price = RerollShipPrice(); view && price)
        view->SetShipRerollPrice(price->CurrencyConfig.Id(), price->Value);
}

void AmuletCraftPresenter::UpdateRerollAbilitiesButton() {
    IAmuletCraftView* view = View();
    if (!view)
        return;
    // Setting a price also enables the button in the view, so this call alone moves it between its
    // priced form and the one for nothing to reroll.
    if (const Ptr<ShopItemConfigPrice> price = RerollAbilitiesPrice())
        view->SetAbilitiesRerollPrice(price->CurrencyConfig.Id(), price->Value);
    else
        view->SetRerollAbilitiesDisabled();
}

// The view ties its back button to the craft button, so this also governs leaving. Enabling
// ignores the marks; after passing true, UpdateRerollAbilitiesButton has to turn the abilities
// button off if nothing is marked.
void AmuletCraftPresenter::SetControlsEnabled(bool value) {
    if (IAmuletCraftView* view = View()) {
        view->SetShipRerollEnabled(value);
        view->SetAbilitiesRerollEnabled(value);
        view->SetCraftEnabled(value);
    }
}

void AmuletCraftPresenter::OnCheckAbility(int32_t index) {
    // erase returns how many entries it removed, so zero means the ability was not marked: with 0
    // and 2 marked, a click on 2 leaves only 0, and the next click on 2 marks it again.
    if (!_selectedAbilities.erase(index))
        _selectedAbilities.insert(index);
    UpdateAbility(index);
    UpdateRerollAbilitiesButton();
}

void AmuletCraftPresenter::OnRerollShip() {
    const Ptr<ShopItemConfigPrice> price = RerollShipPrice();
    if (!price || !_amuletManager || ShopUtility::ShowCurrencyBuyIfNeed(*price, ShopUtility::DefaultWarning))
        return;
    ISystemWindows::Current->ShowSingleLoad(ILoadWindow::MaxTimeToLive, {});
    SetControlsEnabled(false);
    // The result flag is ignored: after a failure the roulette still turns to the ship the amulet
    // has, and the controls come back the same way.
    _amuletManager->RerollShip(Amulet(), {this, [this](bool) {
                                              // Hidden before the view is checked, since the
                                              // loading window would otherwise stay up when the
                                              // screen has closed meanwhile.
                                              ISystemWindows::Current->HideSingleLoad();
                                              IAmuletCraftView* view = View();
                                              if (!view)
                                                  return;
                                              // The server's change event has moved the amulet already.
                                              view->StartShipAnimation(CurrentShipIndex(),
                                                                       {this, [this] {
                                                                            SetControlsEnabled(true);
                                                                            // Has to follow SetControlsEnabled, which has just
                                                                            // enabled the abilities button even if nothing is
                                                                            // marked.
                                                                            UpdateRerollAbilitiesButton();
                                                                        }});
                                          }});
}

void AmuletCraftPresenter::OnRerollAbilities() {
    const Ptr<ShopItemConfigPrice> price = RerollAbilitiesPrice();
    if (!price || !_amuletManager || ShopUtility::ShowCurrencyBuyIfNeed(*price, ShopUtility::DefaultWarning))
        return;
    ISystemWindows::Current->ShowSingleLoad(ILoadWindow::MaxTimeToLive, {});
    SetControlsEnabled(false);
    // A copy in ascending order, since the set is sorted. The callback needs it because the marks
    // may change while the request runs and are cleared when it ends.
    std::vector<int32_t> indexes(_selectedAbilities.begin(), _selectedAbilities.end());
    _amuletManager->RerollAbilities(Amulet(), indexes,
                                    {this, [this, indexes](bool) {
                                         ISystemWindows::Current->HideSingleLoad();
                                         // Cleared before GetAbilityInfo reads the marks, so the
                                         // cards turn back unmarked. This happens without a view
                                         // too.
                                         _selectedAbilities.clear();
                                         IAmuletCraftView* view = View();
                                         if (!view)
                                             return;
                                         std::vector<AmuletCraftAbilityInfo> infos;
                                         // The modifiers are read again after the reroll, and an
                                         // index past their end would make at() throw.
                                         for (const int32_t index : indexes)
                                             if (index < static_cast<int32_t>(Amulet()->Modifiers.size()))
                                                 infos.push_back(GetAbilityInfo(index));
                                         view->SetAbilitiesAnimated(std::move(infos),
                                                                    {this, [this] {
                                                                         SetControlsEnabled(true);
                                                                         // Marks made during the flip show again.
                                                                         for (const int32_t index : _selectedAbilities)
                                                                             UpdateAbility(index);
                                                                         UpdateRerollAbilitiesButton();
                                                                     }});
                                     }});
}

void AmuletCraftPresenter::OnCraft() {
    const auto question = Make<PopupYesNoData>();
    question->LocalizationData = _parameters->CraftConfirmData.value_or(PopupYesNoLocalizationData{});
    question->YesCallback = {this, [this] { Craft(); }};
    _windowManager->OpenWindow(Popup::Prefab().Id(),
                               Make<Popup::Data>(UIPrefabConfig::Instance()->PopupYesNo.Id(), question), false, false);
}

// Completes the amulet after the player's yes. A failure only hides the loading window and leaves
// the screen open; a success shows the amulet as a reward, and the callback of that show closes
// the screen.
void AmuletCraftPresenter::Craft() {
    if (!_amuletManager)
        return;
    ISystemWindows::Current->ShowSingleLoad(ILoadWindow::MaxTimeToLive, {});
    _amuletManager->CompleteAmulet(Amulet(), {this, [this](bool success) {
                                                  ISystemWindows::Current->HideSingleLoad();
                                                  if (!success)
                                                      return;
                                                  const auto container = Make<CommonRewardsContainer>();
                                                  container->AddRewardView<IAmuletRewardPopupView>(
                                                      _parameters->AmuletRewardPrefab,
                                                      Make<AmuletRewardPresenter>(Amulet()));
                                                  container->ShowRewards({this,
                                                                          [this] {
                                                                              if (IAmuletCraftView* view = View())
                                                                                  view->ActionClose();
                                                                          }},
                                                                         false);
                                              }});
}

void AmuletCraftPresenter::OnShowAbilities() {
    const Ptr<AbstractPresenterConfig> abilities = _parameters->AbilitiesPresenter.Load();
    if (!abilities || !Amulet() || !Amulet()->Config)
        return;
    // The list gets the amulet's config rather than the amulet, as it shows what can be rolled and
    // not what has been.
    const auto parameters = Make<AmuletAbilitiesPresenterParameters>();
    parameters->Amulet = ConfigId<AmuletConfig>(Amulet()->Config);
    abilities->Open(parameters, false);
}

} // namespace corvane
