/*
 * Drives the simple banner window for both kinds of event and makes their presenters from the
 * config's parameters. OnOpen writes what stays fixed while the window is open and subscribes to
 * the reward click; Refresh sets only what depends on the event's status and the condition. The
 * factories get their managers through Declare before Create hands them to a presenter, and the
 * card-deck factory also looks up the event of the active battle pass.
 */
#include "game/presentation/screens/game_events/simple_game_event_presenters.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/container.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/presentation/screens/inspection/popup_info.h"

namespace corvane {

void SimpleGameEventPresenterConfig::Describe(Fields<SimpleGameEventPresenterConfig>& f) {
    f.With(ConfigTypeId{3001});
    DescribeBanner(f);
}

void DecksGameEventPresenterConfig::Describe(Fields<DecksGameEventPresenterConfig>& f) {
    // The described fields are those of the simple config; the type id tells the two records
    // apart.
    f.With(ConfigTypeId{3002});
    DescribeBanner(f);
}

const Registered<SimpleGameEventPresenterConfig, DecksGameEventPresenterConfig> registered;

template <class TParameters>
void BannerGameEventPresenter<TParameters>::OnOpen(ISimpleGameEventBannerView& view) {
    view.SetTitle(LocalizedOrKey(_parameters.Title));
    view.SetDescription(LocalizedOrKey(_parameters.Description));
    view.SetButtonTitle(LocalizedOrKey(_parameters.ButtonTitle));
    view.SetBackground(_parameters.Banner);
    // Without a currency the icon is hidden outright, so one shown by an earlier opening does not
    // stay.
    if (const Ptr<CurrencyConfig> currency = _parameters.Currency.Load())
        view.ShowRewardIcon(currency->Icon);
    else
        view.HideRewardIcon();
    view.SetUnavailableWarning(LocalizedOrKey(_parameters.UnavailableWarning));
    // The callback captures this, so the token must be kept and disposed of in OnClose.
    _rewardToken = view.ViewRewardEvent.Subscribe(this, [this] { OnViewReward(); });
}

template <class TParameters>
void BannerGameEventPresenter<TParameters>::Refresh(ISimpleGameEventBannerView& view) {
    const GameEventStatus status = this->GameEvent()->Status();
    const bool running = status == GameEventStatus::Active || status == GameEventStatus::CanActivate;
    const Ptr<corvane::Condition>& condition = _parameters.AvailableCondition;
    // A missing condition counts as not met. An Active event whose condition holds gives
    // Available(true); if it does not hold and ShowUnavailable is set, the call is
    // Unavailable(true, true).
    if (condition && condition->Check())
        view.Available(running);
    else
        view.Unavailable(running, _parameters.ShowUnavailable);
}

// The reward currency's info in the shared popup shell.
template <class TParameters>
void BannerGameEventPresenter<TParameters>::OnViewReward() {
    const Ptr<CurrencyConfig> currency = _parameters.Currency.Load();
    if (!currency || !_windowManager)
        return;
    const Ptr<UnislotData> slot = currency->GetSlotData();
    // Prefab and data fall back apart from each other: a slot with a valid InfoPrefab but no
    // PopupContentData keeps its prefab and gets a PopupInfoWindowData, and a currency with no
    // slot gets the defaults for both.
    const PrefabId content = slot && slot->InfoPrefab.Id().Valid() ? slot->InfoPrefab.Id() : PopupInfo::Prefab().Id();
    Ptr<PopupContentData> inner = slot ? slot->InfoData.template As<PopupContentData>() : nullptr;
    if (!inner)
        inner = Make<PopupInfoWindowData>(currency, slot, slot && slot->SkipAlternative, false, 0);
    _windowManager->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(content, inner), false, false);
}

// The members' bodies are in this source file, so each parameter type used elsewhere needs its
// instantiation here, or linking fails.
template class BannerGameEventPresenter<SimpleGameEventPresenterParameters>;
template class BannerGameEventPresenter<DecksGameEventPresenterParameters>;

void SimpleGameEventPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_timeManager, "_timeManager");
}

Ptr<IGameEventPresenter> SimpleGameEventPresenterFactory::Create(const SimpleGameEventPresenterParameters& parameters,
                                                                 const Ref<IGameEventData>& gameEvent) {
    return Make<SimpleGameEventPresenter>(_viewManager, _windowManager, _timeManager, gameEvent, parameters);
}

void DecksGameEventPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_battlePassManager, "_battlePassManager");
}

Ptr<IGameEventPresenter> DecksGameEventPresenterFactory::Create(const DecksGameEventPresenterParameters& parameters,
                                                                const Ref<IGameEventData>& gameEvent) {
    const Ptr<BattlePassConfig> pass =
        _battlePassManager ? _battlePassManager->ActiveBattlePassConfig().Load() : nullptr;
    // Returning null means there is no presenter for the event, so callers must test the result.
    if (!pass)
        return nullptr;
    const Ref<IGameEventData> full = _gameEventManager->GameEvent(pass->GameEvent.Id());
    return Make<DecksGameEventPresenter>(_viewManager, _windowManager, _timeManager, gameEvent, full, parameters);
}

} // namespace corvane
