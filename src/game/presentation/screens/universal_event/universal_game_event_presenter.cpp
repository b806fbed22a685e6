/*
 * Presents the universal event as an entry in the events list and as a banner, built around the
 * active battle pass. The config's fields are copied into a parameters object, and the factory
 * combines them with the pass's gift, main ship and full event to make a presenter. On refresh the
 * presenter checks the availability condition, the event's status and the gift's condition, and
 * tells the banner which of its panels to show. The banner reports a press on the details back
 * through OpenDetailedEvent, which opens the item popup.
 */
#include "game/presentation/screens/universal_event/universal_game_event_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/upgrade/item_popup_interactor.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"

namespace corvane {
namespace {

const Registered<UniversalGameEventPresenterConfig> registeredConfig;
const Registered<UniversalGameEventBanner> registeredBanner;

constexpr float LabelSize = 25;

} // namespace

void UniversalGameEventPresenterConfig::Describe(Fields<UniversalGameEventPresenterConfig>& f) {
    f.With(ConfigTypeId{4763});
    f("Title", &UniversalGameEventPresenterConfig::Title);
    f("ButtonTitle", &UniversalGameEventPresenterConfig::ButtonTitle);
    f("ItemSprite", &UniversalGameEventPresenterConfig::ItemSprite);
    f("AvailableCondition", &UniversalGameEventPresenterConfig::AvailableCondition);
    f("Presenter", &UniversalGameEventPresenterConfig::Presenter);
    // BannerPrefab, which Parameters copies, is inherited and not listed above, so the base class
    // is asked to describe its prefabs.
    AbstractGameEventPresenterConfig::DescribePrefabs(f);
}

// A new setting has to be added to the parameters struct, to Describe and to this copy; if it is
// forgotten here, the presenter sees only the default value.
UniversalGameEventPresenterParameters UniversalGameEventPresenterConfig::Parameters() const {
    UniversalGameEventPresenterParameters parameters;
    parameters.Title = Title;
    parameters.ButtonTitle = ButtonTitle;
    parameters.ItemSprite = ItemSprite;
    parameters.AvailableCondition = AvailableCondition;
    parameters.Presenter = Presenter.Id();
    parameters.BannerPrefab = BannerPrefab;
    return parameters;
}

void UniversalGameEventPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_battlePassManager, "_battlePassManager");
}

// Returns null without a pass manager or a loadable active pass, so the caller must cope with no
// presenter. Gift, ship and full event are read once here: a presenter already made keeps them
// even if another pass becomes active.
Ptr<IGameEventPresenter>
UniversalGameEventPresenterFactory::Create(const UniversalGameEventPresenterParameters& parameters,
                                           const Ref<IGameEventData>& gameEvent) {
    const Ptr<BattlePassConfig> pass =
        _battlePassManager ? _battlePassManager->ActiveBattlePassConfig().Load() : nullptr;
    if (!pass)
        return nullptr;
    // This is the pass's own event, separate from the gameEvent argument. The presenter shows the
    // status of the argument, while opening goes through this one.
    const Ref<IGameEventData> full = _gameEventManager->GameEvent(pass->GameEvent.Id());
    // The ship's bare id is wrapped again as an item id, a step in which the compiler no longer
    // checks what kind of config it belongs to.
    return Make<UniversalGameEventPresenter>(_viewManager, _timeManager, pass->Gift.Id(),
                                             ConfigId<ItemConfig>(pass->MainShip.Id().Id), gameEvent, full, parameters);
}

UniversalGameEventPresenter::UniversalGameEventPresenter(Ref<IViewManager> viewManager, Ref<ITimeManager> timeManager,
                                                         ConfigId<ShopItemConfig> gift, ConfigId<ItemConfig> itemConfig,
                                                         Ref<IGameEventData> gameEvent,
                                                         Ref<IGameEventData> fullGameEvent,
                                                         UniversalGameEventPresenterParameters parameters)
    : GameEventPresenter(std::move(viewManager), std::move(timeManager), std::move(gameEvent)),
      _fullGameEvent(std::move(fullGameEvent)),
      _parameters(std::move(parameters)),
      _gift(gift),
      _itemConfig(itemConfig) {}

void UniversalGameEventPresenter::Unsubscribe() {
    GameEventPresenter::Unsubscribe();
    // The token is private to this class and is handed to ActivateOrOpen on opening, so the base's
    // Unsubscribe cannot end this wait itself.
    EndActivationWait(_fullActivation, true);
}

// Handles the banner coming into view and is not the overload without arguments, which opens the
// event. The subscription lasts until the matching OnClose.
void UniversalGameEventPresenter::OnOpen(IUniversalGameEventBannerView& view) {
    _detailed = view.OpenDetailedEvent.Subscribe(this, [this] { OnOpenDetailed(); });
}

void UniversalGameEventPresenter::OnClose(IUniversalGameEventBannerView&) {
    _detailed.Dispose();
}

void UniversalGameEventPresenter::Refresh(IUniversalGameEventBannerView& view) {
    // A condition that is not set means unavailable here, the opposite of the reward generator's
    // check. This test comes first, so the event's status and the gift do not matter while it
    // fails.
    const Ptr<Condition>& available = _parameters.AvailableCondition;
    if (!available || !available->Check()) {
        view.Unavailable();
        return;
    }
    const GameEventStatus status = GameEvent()->Status();
    // An event that is ready but not yet activated counts as active, so the player still gets the
    // button that leads on.
    const bool active = status == GameEventStatus::Active || status == GameEventStatus::CanActivate;
    const Ptr<ShopItemConfig> gift = _gift.Load();
    // The gift needs a condition that exists and holds; a gift config without one is not offered.
    const bool showGift = gift && gift->Condition && gift->Condition->Check();
    view.Available(active, showGift);
}

void UniversalGameEventPresenter::OnOpenDetailed() {
    // Without an interactor in the container the press does nothing.
    if (const Ref<ItemPopupInteractor> popups = AppContainerHolder::GetOptional<ItemPopupInteractor>())
        popups->OpenPopup(_itemConfig.Load().Get());
}

void UniversalGameEventBanner::Describe(Fields<UniversalGameEventBanner>& f) {
    f.Base<GameEventBanner>();
    f("_controlsPanel", &UniversalGameEventBanner::_controlsPanel);
    f("_giftPanel", &UniversalGameEventBanner::_giftPanel);
    f("_unavailablePanel", &UniversalGameEventBanner::_unavailablePanel);
    f("_gotoButton", &UniversalGameEventBanner::_gotoButton);
    f("_continueText", &UniversalGameEventBanner::_continueText);
    f("_getGiftText", &UniversalGameEventBanner::_getGiftText);
    f("_shipHolder", &UniversalGameEventBanner::_shipHolder);
    f("_shipPrefab", &UniversalGameEventBanner::_shipPrefab);
    f.Method("ActionOpenDetailed", &UniversalGameEventBanner::ActionOpenDetailed);
}

void UniversalGameEventBanner::BeforeOpen() {
    GameEventBanner::BeforeOpen();
    if (_shipHolder && _shipPrefab)
        _shipHolder->Spawn(_shipPrefab.Id());
}

// An inactive event hides the controls and leaves the rest untouched, whatever showGift says. For
// an active one, true gives the gift text and panel, and false gives the continue text with the
// gift panel hidden.
void UniversalGameEventBanner::Available(bool active, bool showGift) {
    if (!active) {
        PanelExtensions::Hide(&_controlsPanel);
        return;
    }
    PanelExtensions::Hide(&_unavailablePanel);
    if (_gotoButton) {
        // Unavailable switches this button off, so it has to be switched on again when the event
        // opens up.
        _gotoButton->Node().SetActive(true);
        _gotoButton->SetText(LocalizedOrKey(showGift ? _getGiftText : _continueText), LabelSize);
    }
    if (showGift)
        PanelExtensions::Show(&_giftPanel);
    else
        PanelExtensions::Hide(&_giftPanel);
    PanelExtensions::Show(&_controlsPanel);
}

void UniversalGameEventBanner::Unavailable() {
    PanelExtensions::Show(&_unavailablePanel);
    if (_gotoButton)
        _gotoButton->Node().SetActive(false);
    PanelExtensions::Hide(&_giftPanel);
    // An earlier Available call for an inactive event may have hidden the controls, so they are
    // shown again here too.
    PanelExtensions::Show(&_controlsPanel);
}

} // namespace corvane
