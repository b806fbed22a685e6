/*
 * Runs the screen that waits for the patrol to start. The factory finds the mode and the managers
 * and hands them to the presenter, which on open sets the title, predicts the player's league and
 * shows that league's first top rewards. From then on a tick each second either refreshes the
 * remaining time or, once the mode is available, requests patrol info and opens the missions
 * window from the answer. The view turns clicks into signals and keeps the reward slots it spawned
 * so that it can release them after closing.
 */
#include "game/presentation/screens/patrol/patrol_join.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/social/mail/mail_config.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/patrol/patrol_rewards.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {

namespace {

// Long enough to span the info request; the answer hides the load window explicitly.
constexpr float LoadingLifetime = 999999;

} // namespace

// The config and the factory

void PatrolJoinPresenterConfig::Describe(Fields<PatrolJoinPresenterConfig>& f) {
    f.With(ConfigTypeId{446});
    f("ModeConfig", &PatrolJoinPresenterConfig::ModeConfig);
    f("RulesPresenter", &PatrolJoinPresenterConfig::RulesPresenter);
    f("DemoShip", &PatrolJoinPresenterConfig::DemoShip);
    DescribePrefab(f);
}

// Hands over ids, not loaded configs; the demo ship is loaded only when the player taps it.
Ptr<PatrolJoinPresenterParameters> PatrolJoinPresenterConfig::Parameters() const {
    const auto parameters = Make<PatrolJoinPresenterParameters>();
    parameters->ModeConfig = ModeConfig.Id();
    parameters->DemoShip = DemoShip.Id();
    parameters->RulesPresenter = RulesPresenter.Id();
    return parameters;
}

void PatrolJoinPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_shipManager, "_shipManager");
    needs.Inject(_turretManager, "_turretManager");
}

bool PatrolJoinPresenterFactory::Open(PrefabId prefab, const Ptr<PatrolJoinPresenterParameters>& parameters,
                                      bool pushCurrentToStack) {
    // Null when there are no parameters or the player has no such mode. The screen opens all the
    // same, without title, countdown or rewards.
    const Ref<PatrolModeData> mode =
        parameters ? _modeManager->ModeAs<PatrolModeData>(parameters->ModeConfig) : nullptr;
    const auto presenter = Make<PatrolJoinPresenter>(
        PatrolJoinPresenter::Services{
            .Time = _timeManager, .Windows = _windowManager, .Ships = _shipManager, .Turrets = _turretManager},
        mode, parameters ? parameters : Make<PatrolJoinPresenterParameters>());
    // The presenter always gets a parameters object, since its handlers read it without a test; a
    // missing one was replaced above by an empty default.
    return _viewManager->OpenScreen<IPatrolJoinView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

PatrolJoinPresenter::PatrolJoinPresenter(Services services, Ref<PatrolModeData> mode,
                                         Ptr<PatrolJoinPresenterParameters> parameters)
    : _services(std::move(services)), _mode(std::move(mode)), _parameters(std::move(parameters)) {}

// Subscribes to the view and to the clock. Both sets must be undone in DoClose, above all the
// clock, which belongs to a service that outlives the screen's own events.
void PatrolJoinPresenter::DoOpen(IPatrolJoinView& view) {
    if (_mode)
        view.SetTitle(_mode->Config()->Title);
    view.ShopEvent.Add(this, &PatrolJoinPresenter::ShopOpen);
    view.RulesEvent.Add(this, &PatrolJoinPresenter::RulesOpen);
    view.NotifyEvent.Add(this, &PatrolJoinPresenter::Notify);
    view.ShipEvent.Add(this, &PatrolJoinPresenter::OnShip);
    // Called once by hand so that the time stands there at once instead of after the first tick.
    // If the patrol is already running, this call also starts the info request.
    OnSecond();
    _services.Time->SecondEvent.Add(this, &PatrolJoinPresenter::OnSecond);
    const Ptr<PatrolLeague> league = PredictLeague();
    // With an empty vector as the other arm the conditional yields a temporary copy, which the
    // reference keeps alive to the end of the function.
    const auto& tops = league ? OrEmpty(league->TopRewards) : std::vector<Ptr<PatrolTopRewards>>{};
    const Ptr<PatrolTopRewards> top = tops.empty() ? nullptr : tops.front();
    // Only the first entry is shown, and only when its rewards load; otherwise the view's reward
    // area is left untouched.
    if (top && top->Rewards.Load())
        view.SetRewards(PatrolRewards::Of(top->Rewards));
}

void PatrolJoinPresenter::DoClose(IPatrolJoinView& view) {
    _services.Time->SecondEvent.RemoveAll(this);
    view.ShopEvent.RemoveAll(this);
    view.RulesEvent.RemoveAll(this);
    view.NotifyEvent.RemoveAll(this);
    view.ShipEvent.RemoveAll(this);
}

// Has two states. Before the start it only rewrites the countdown; once the mode is available it
// stops doing so and sends the info request. Without a view or a mode a tick does nothing.
void PatrolJoinPresenter::OnSecond() {
    IPatrolJoinView* view = View();
    if (!view || !_mode)
        return;
    if (!_mode->Available()) {
        view->SetTime(CommonUtility::FormatTimeSpan(_mode->TimeToStart(), 2, true, " "));
        return;
    }
    // Inside the league's refresh interval a second request answers at once, without waiting for the first: one
    // request at a time keeps the window from opening early and again over whatever came meanwhile.
    if (_waitingInfo)
        return;
    // Set before the request, because the answer may come within the call itself; set afterwards,
    // the flag would stay true and block every later tick. The load window goes up first for the
    // same reason.
    _waitingInfo = true;
    LoadWindow::ShowSingle(LoadingLifetime, {});
    // Read now and captured by value, so the answer does not have to go back to the config.
    const ConfigId<AbstractPresenterConfig> missions = _mode->Config()->MissionsPresenter.Id();
    _mode->GetPatrolInfo({this, [this, missions] {
                              _waitingInfo = false;
                              LoadWindow::HideSingle();
                              // Not over a screen that the player has gone on to meanwhile.
                              if (View())
                                  PresenterConfigExtensions::Open(missions, false);
                          }});
}

// Picks a league by two measures, the highest rank among the player's ships and the core level,
// which need not come from the same place. One matching info row is enough for a league, and both
// of its limits are inclusive.
Ptr<PatrolLeague> PatrolJoinPresenter::PredictLeague() const {
    if (!_mode)
        return nullptr;
    // The starting value also serves as the result for a player with no ships, or with none ranked
    // above it.
    Rank maxRank = Rank::C;
    if (_services.Ships)
        for (const Ptr<ShipData>& ship : _services.Ships->AllPlayerShipDatas())
            if (ship && ship->Rank() > maxRank)
                maxRank = ship->Rank();
    // Without a turret manager the level counts as 0, which leaves just the rows that ask for no
    // more than that.
    const int32_t coreLevel = _services.Turrets ? _services.Turrets->CoreLevel() : 0;
    Ptr<PatrolLeague> found;
    // There is no early exit, so a later match replaces an earlier one and the configured order
    // decides. Say the rank suffices everywhere and three leagues ask for core levels 0, 5 and 10:
    // level 7 passes the first two and gives the second. Leagues listed from hardest to easiest
    // would give the easiest.
    for (const Ptr<PatrolLeague>& league : OrEmpty(_mode->TypedConfig().Leagues))
        if (league)
            for (const Ptr<PatrolLeagueInfo>& info : OrEmpty(league->LeagueInfo))
                if (info && maxRank >= info->Rank && coreLevel >= info->MinCoreLevel)
                    found = league;
    return found;
}

void PatrolJoinPresenter::Notify() {
    _services.Windows->OpenScreen(UIPrefabConfig::Instance()->SettingsNotification.Id(), Make<WindowData>(), false,
                                  true);
}

void PatrolJoinPresenter::RulesOpen() {
    PresenterConfigExtensions::Open(_parameters->RulesPresenter, true);
}

// The mode's store id is rewrapped as an abstract store id, because the router takes that type.
// Without a mode the router is still called, with a default id.
void PatrolJoinPresenter::ShopOpen() {
    const Ptr<ModeConfig> config = _mode ? _mode->Config() : nullptr;
    BattleshipClickRouter::OpenShopWindow(config ? ConfigId<AbstractStoreConfig>(config->StoreConfig.Id().Id)
                                                 : ConfigId<AbstractStoreConfig>());
}

void PatrolJoinPresenter::OnShip() {
    // Loaded on demand; when no demo ship is configured or it does not load, the tap has no
    // effect.
    const Ptr<ShipConfig> ship = _parameters->DemoShip.Load();
    if (!ship)
        return;
    // Two layers: the generic popup is the window, and its data names the info prefab to show
    // inside along with the ship data for it.
    _services.Windows->OpenWindow(
        Popup::Prefab().Id(),
        Make<Popup::Data>(UIPrefabConfig::Instance()->PopupInfo.Id(),
                          Make<PopupInfoWindowData>(ship, ship->GetSlotData(), false, false, 0)),
        false, false);
}

// The view

void PatrolJoinView::Describe(Fields<PatrolJoinView>& f) {
    f.Base<ScreenBehaviour>();
    f("_title", &PatrolJoinView::_title);
    f("_timeText", &PatrolJoinView::_timeText);
    f("_timeToStart", &PatrolJoinView::_timeToStart);
    f("_rewardSlot", &PatrolJoinView::_rewardSlot);
    f("_rewardContainer", &PatrolJoinView::_rewardContainer);
    f.Method("ActionOnShopClick", &PatrolJoinView::ActionOnShopClick);
    f.Method("ActionOnRulesClick", &PatrolJoinView::ActionOnRulesClick);
    f.Method("ActionOnNotifyClick", &PatrolJoinView::ActionOnNotifyClick);
    f.Method("ActionOnShipClick", &PatrolJoinView::ActionOnShipClick);
}

// Being const at namespace scope, this has internal linkage, so the same name in another source
// file does not clash.
const Registered<PatrolJoinPresenterConfig, PatrolJoinView> registered;

void PatrolJoinView::SetTitle(const std::string& title) {
    if (_title)
        _title->SetText(LocalizedOrKey(title));
}

// The remaining time is put into the text that _timeToStart stands for; a key without a
// translation is used as the text itself.
void PatrolJoinView::SetTime(const std::string& remaining) {
    if (_timeText)
        _timeText->SetText(Args(LocalizedOrKey(_timeToStart), remaining));
}

// Needs both the slot prefab and the container, or nothing is spawned. A reward whose slot does
// not spawn is skipped. Slots are appended, so a second call before closing adds to the first set.
void PatrolJoinView::SetRewards(const std::vector<IRewardObjectLinkSafe>& rewards) {
    if (!_rewardSlot.Id().Valid() || !_rewardContainer)
        return;
    for (const IRewardObjectLinkSafe& reward : rewards)
        if (const Ref<UniSlot> slot = PatrolRewards::Spawn(_rewardSlot, _rewardContainer->Node(), reward))
            _rewardSlots.push_back(Ref<SceneObject>(&slot->Node()));
}

void PatrolJoinView::AfterClose() {
    ScreenView<IPatrolJoinView>::AfterClose();
    // The exchange empties the member before the first slot is released, so a repeated close finds
    // nothing to release twice. Slots that are already gone are passed over.
    for (const Ref<SceneObject>& slot : std::exchange(_rewardSlots, {}))
        if (slot)
            DestroyOrMoveToPool(slot);
}

} // namespace corvane
