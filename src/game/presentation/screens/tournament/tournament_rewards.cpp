/*
 * Opens, fills and updates the screen that shows what a tournament league pays. The config turns
 * its links into parameters, the factory joins them with the injected services in a new presenter,
 * and the presenter pushes the ship, texts, reward rows and league pages through the view
 * interface into the window. Clicks come back as signals on that interface, which the presenter
 * hears between DoOpen and DoClose. On a one-second tick it also checks the tournament, to hide
 * the battle button or ask for the ended popup. The window gives its spawned rows back before a
 * refill and after closing.
 */
#include "game/presentation/screens/tournament/tournament_rewards.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/social/mail/mail_config.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/tournament/tournament_widgets.h"

#include <algorithm>

namespace corvane {

namespace {

using BriefingKit::SpawnUnder;
using Extensions::Show;

// The overload for whole lists. The call inside passes a single node and so goes to
// Extensions::Show; the using declaration above keeps that one visible next to this overload,
// which would otherwise hide it.
void Show(const std::vector<Ref<SceneObject>>& nodes, bool active) {
    for (const Ref<SceneObject>& node : nodes)
        Show(node, active);
}

} // namespace

// The reward lists

std::vector<Ptr<IRewardObject>> TournamentRewardLists::FromMail(const Ptr<MailTemplateConfig>& mail) {
    std::vector<Ptr<IRewardObject>> rewards;
    if (!mail || !mail->Rewards)
        return rewards;
    for (const std::optional<MailRewardItem>& item : *mail->Rewards) {
        // An empty item becomes a null reward here, so the test below covers both cases, and item
        // surely holds a value by the time its Count is read.
        const Ptr<IRewardObject> reward = item ? item->RewardConfig.Load() : nullptr;
        if (!reward || reward->Type == RewardType::Hidden)
            continue;
        // An item with Count 3 puts the same reward object into the list three times, which makes
        // three slots. A Count of zero or less adds nothing.
        for (int32_t i = 0; i < item->Count; ++i)
            rewards.push_back(reward);
    }
    return rewards;
}

// Both ends of a row count as inside: with rows 1-1, 2-3 and 4-10, position 3 gives the second row
// and position 11 gives null. Where rows overlap, the earlier one wins.
Ptr<TournamentPositionReward> TournamentRewardLists::RowOf(const TournamentLeagueConfig& league, int32_t position) {
    for (const Ptr<TournamentPositionReward>& row : league.Rewards)
        if (row && row->PositionFrom <= position && position <= row->PositionTo)
            return row;
    return nullptr;
}

std::string TournamentRewardLists::RangeText(int32_t from, int32_t to) {
    return from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
}

// The config and the factory

void TournamentRewardsPresenterConfig::Describe(Fields<TournamentRewardsPresenterConfig>& f) {
    f.With(ConfigTypeId{465});
    // The quoted names are what the fields are known by outside the class, so they have to stay as
    // they are when a member is renamed.
    f("RatingPresenter", &TournamentRewardsPresenterConfig::RatingPresenter);
    f("DemoShip", &TournamentRewardsPresenterConfig::DemoShip);
    f("DemoShipRank", &TournamentRewardsPresenterConfig::DemoShipRank);
    f("EffectsPrefab", &TournamentRewardsPresenterConfig::EffectsPrefab);
    f("PodiumPrefab", &TournamentRewardsPresenterConfig::PodiumPrefab);
    DescribePrefab(f);
}

// Links are handed over as ids, which leaves loading the ship to the presenter's DoOpen.
// ForceBattleBack is not set here and keeps its default of false.
Ptr<TournamentRewardsPresenterParameters> TournamentRewardsPresenterConfig::Parameters() const {
    const auto parameters = Make<TournamentRewardsPresenterParameters>();
    parameters->RatingPresenter = RatingPresenter.Id();
    parameters->DemoShip = DemoShip.Id();
    // The cast does no range check: the number in the config has to be one that Rank defines.
    parameters->DemoShipRank = static_cast<Rank>(DemoShipRank);
    parameters->EffectPrefab = EffectsPrefab.Id();
    parameters->PodiumPrefab = PodiumPrefab.Id();
    return parameters;
}

// Open calls _views without a test, so that one must be present. The presenter copes with each of
// the other four being null.
void TournamentRewardsPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_views, "_viewManager");
    needs.Inject(_tournament, "_tournamentManager");
    needs.Inject(_ships, "_shipManager");
    needs.Inject(_windows, "_windowManager");
    needs.Inject(_time, "_timeManager");
}

bool TournamentRewardsPresenterFactory::Open(PrefabId prefab,
                                             const Ptr<TournamentRewardsPresenterParameters>& parameters,
                                             bool pushCurrentToStack) {
    const auto presenter = Make<TournamentRewardsPresenter>(_tournament, _ships, _windows, _time, parameters);
    return _views->OpenScreen<ITournamentRewardsView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

TournamentRewardsPresenter::TournamentRewardsPresenter(Ref<TournamentManager> tournament, Ref<IShipManager> ships,
                                                       Ref<IWindowManager> windows, Ref<ITimeManager> time,
                                                       Ptr<TournamentRewardsPresenterParameters> parameters)
    : _tournament(std::move(tournament)),
      _ships(std::move(ships)),
      _windows(std::move(windows)),
      _time(std::move(time)),
      _parameters(parameters ? std::move(parameters) : Make<TournamentRewardsPresenterParameters>()) {
    // Reads the member, because the constructor's argument has been moved from by now. The league
    // is loaded just this once, so the texts and reward rows stay with it even if the manager's
    // league changes later.
    _league = _tournament ? _tournament->League().Load() : nullptr;
}

std::vector<Ptr<TournamentLeagueRewardData>>
TournamentRewardsPresenter::LeaguePages(ConfigId<TournamentLeagueConfig> current) {
    std::vector<Ptr<TournamentLeagueRewardData>> pages;
    for (const TournamentLeagueConfigLinkSafe& link : TournamentManagerConfig::Instance()->Leagues) {
        const Ptr<TournamentLeagueConfig> league = link.Load();
        // A link that loads nothing gets no page, so a page's index can be lower than its league's
        // index in the config. With five links and the second one empty, the third league becomes
        // page 1, counted from 0.
        if (!league)
            continue;
        const auto page = Make<TournamentLeagueRewardData>();
        page->IsCurrentLeague = ConfigId<TournamentLeagueConfig>(league->ConfigId()) == current;
        page->LeagueName = LocalizedOrKey(league->FullName);
        page->LeagueIcon = league->Icon.Id();
        // The content compiler refuses a league without these rows; one that comes without them shows zeros.
        const auto& turrets = league->DestroyTurretScoresInfo;
        // Takes the last score of the first entry: entries with the scores 10, 20, 30 and 40, 50
        // show 30. Each step is tested first, because front and back must not be called on an
        // empty container.
        if (!turrets.empty() && turrets.front() && !turrets.front()->Scores.empty())
            page->TurretScore = turrets.front()->Scores.back();
        const auto& platforms = league->DestroyPlatformTimeScoresInfo;
        if (!platforms.empty() && platforms.front()) {
            page->PlatformScore = platforms.front()->Scores;
            page->PlatformSeconds = platforms.front()->TimeMilliSeconds / 1000;
        }
        pages.push_back(page);
    }
    return pages;
}

void TournamentRewardsPresenter::DoOpen(ITournamentRewardsView& view) {
    _notCanAttack = false;
    const Ptr<ShipConfig> ship = _parameters->DemoShip.Load();
    if (ship) {
        const bool owned = _ships && _ships->OwnedShip(_parameters->DemoShip, false);
        view.SetShip(ship->GetShipUIPrefab(false, false).Id(), owned, _parameters->DemoShipRank,
                     _parameters->EffectPrefab, _parameters->PodiumPrefab);
    }
    // The starting state has to be set before OnSecond, which may hide the button at once. In the
    // other order this line could bring back a button that was just hidden, and _notCanAttack
    // would keep later ticks from hiding it again.
    view.SetBattleState(_parameters->ForceBattleBack);
    OnSecond();
    if (_time)
        _time->SecondEvent.Add(this, &TournamentRewardsPresenter::OnSecond);
    // A loaded league implies a tournament manager, so _tournament is used in this block without a
    // test of its own.
    if (_league) {
        view.SetLeagueDescription(LocalizedOrKey(_league->EventText));
        view.SetGeneratorReward(_league->GetMaxCurrency());
        view.SetRewards(_league->Rewards, _tournament->Position(), _league->Capacity);
    }
    view.SetLeagueRewards(LeaguePages(_tournament ? _tournament->League() : ConfigId<TournamentLeagueConfig>()));
    view.ShipInfoEvent.Add(this, &TournamentRewardsPresenter::OnShipInfo);
    view.BattleEvent.Add(this, &TournamentRewardsPresenter::OnBattle);
}

// Takes off each listener that DoOpen added. One left on the time manager would outlast the
// screen, and the next opening would add another.
void TournamentRewardsPresenter::DoClose(ITournamentRewardsView& view) {
    if (_time)
        _time->SecondEvent.RemoveAll(this);
    view.ShipInfoEvent.RemoveAll(this);
    view.BattleEvent.RemoveAll(this);
}

void TournamentRewardsPresenter::ScrollRewards(float value) {
    if (ITournamentRewardsView* view = View())
        view->ScrollRewards(value);
}

void TournamentRewardsPresenter::OnSecond() {
    ITournamentRewardsView* view = View();
    if (!view || !_tournament)
        return;
    if (!_tournament->IsActive() || !_tournament->IsJoined())
        _tournament->ShowEndedPopup(Action(this, [this] {
            if (ITournamentRewardsView* bound = View())
                bound->ActionClose();
        }));
    // Once hidden, the battle button stays hidden.
    if (View() && !_notCanAttack && !_tournament->CanAttack()) {
        // The view is fetched anew instead of using the local pointer, because the popup's action
        // can close the screen in between. The flag limits this to one call per opening.
        View()->SetBattleState(false);
        _notCanAttack = true;
    }
}

void TournamentRewardsPresenter::OnBattle() {
    // Asked again at the moment of the click, since the button follows CanAttack only through the
    // tick and may lag behind it.
    if (_tournament && _tournament->CanAttack())
        PresenterConfigExtensions::Open(_parameters->RatingPresenter, false);
}

void TournamentRewardsPresenter::OnShipInfo() {
    const Ptr<ShipConfig> ship = _parameters->DemoShip.Load();
    if (!ship || !_windows)
        return;
    _windows->OpenWindow(Popup::Prefab().Id(),
                         Make<Popup::Data>(UIPrefabConfig::Instance()->PopupInfo.Id(),
                                           Make<PopupInfoWindowData>(ship, ship->GetSlotData(), false, false, 0)),
                         false, false);
}

// A row of the rewards by place

void TournamentPositionRewards::Describe(Fields<TournamentPositionRewards>& f) {
    f("_positionText", &TournamentPositionRewards::_positionText);
    f("_positionLocalization", &TournamentPositionRewards::_positionLocalization);
    f("_rewardsContainer", &TournamentPositionRewards::_rewardsContainer);
    f("_defaultVisualObjs", &TournamentPositionRewards::_defaultVisualObjs);
    f("_playerVisualObjs", &TournamentPositionRewards::_playerVisualObjs);
}

// Clearing the list makes a second call do nothing, which matters because both SetRewards and
// OnDisable come here, in either order.
void TournamentPositionRewards::ReturnSlots() {
    for (const Ref<UniSlot>& slot : _slots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _slots.clear();
}

void TournamentPositionRewards::SetRewards(const TournamentPositionReward& rewards, bool containsPlayer) {
    Show(_defaultVisualObjs, !containsPlayer);
    Show(_playerVisualObjs, containsPlayer);
    if (_positionText)
        _positionText->SetText(LocalizedWithVariables(
            _positionLocalization, TournamentRewardLists::RangeText(rewards.PositionFrom, rewards.PositionTo)));
    if (!_rewardsContainer)
        return;
    const std::vector<Ptr<IRewardObject>> list = TournamentRewardLists::FromMail(rewards.mailTemplateReward.Load());
    ReturnSlots();
    // Set in both directions: a reused row may still have its container switched off by an earlier
    // empty list.
    _rewardsContainer->SetActive(!list.empty());
    for (const Ptr<IRewardObject>& reward : list) {
        const Ref<SceneObject> spawned = SpawnUnder(UIPrefabConfig::Instance()->ResultUniSlot97, _rewardsContainer);
        const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
        if (!slot) {
            // An object without a UniSlot does not get into _slots, where ReturnSlots would find
            // it, so it has to be given back here.
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        // A reward may stand for another one, and the slot then shows that one; on null it shows
        // the reward itself. The reward needs no null test, as FromMail drops empty ones.
        const Ptr<const IRewardObject> actual = reward->GetActualReward();
        const Ptr<IRewardObject> shown(const_cast<IRewardObject*>(actual ? actual.Get() : reward.Get()));
        slot->SetData(Ptr<Object>(shown), shown->GetSlotData(), {});
        _slots.push_back(slot);
    }
}

const Registered<TournamentPositionRewards> registeredRow;

// The window

void TournamentRewardsWindow::Describe(Fields<TournamentRewardsWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_generatorRewardText", &TournamentRewardsWindow::_generatorRewardText);
    f("_battleButton", &TournamentRewardsWindow::_battleButton);
    f("_positionRewardsHolder", &TournamentRewardsWindow::_positionRewardsHolder);
    f("_ship", &TournamentRewardsWindow::_ship);
    f("_podium", &TournamentRewardsWindow::_podium);
    f("_effects", &TournamentRewardsWindow::_effects);
    f("_shipText", &TournamentRewardsWindow::_shipText);
    f("_scrollRect", &TournamentRewardsWindow::_scrollRect);
    f("_content", &TournamentRewardsWindow::_content);
    f("_noRewardsGroup", &TournamentRewardsWindow::_noRewardsGroup);
    f("_noRewardsVisualObjs", &TournamentRewardsWindow::_noRewardsVisualObjs);
    f("_noRewardsPlayerVisualObjs", &TournamentRewardsWindow::_noRewardsPlayerVisualObjs);
    f("_rewardsInLeagueText", &TournamentRewardsWindow::_rewardsInLeagueText);
    f("_noRewardsPlaceText", &TournamentRewardsWindow::_noRewardsPlaceText);
    f("_leagueRewardScroll", &TournamentRewardsWindow::_leagueRewardScroll);
    f("_nextButton", &TournamentRewardsWindow::_nextButton);
    f("_previousButton", &TournamentRewardsWindow::_previousButton);
    f("_nextButtonCanvas", &TournamentRewardsWindow::_nextButtonCanvas);
    f("_previousButtonCanvas", &TournamentRewardsWindow::_previousButtonCanvas);
    f("_disabledButtonAlpha", &TournamentRewardsWindow::_disabledButtonAlpha);
    f("_rewardsInLeagueFormat", &TournamentRewardsWindow::_rewardsInLeagueFormat);
    f("_noRewardsPlaceFormat", &TournamentRewardsWindow::_noRewardsPlaceFormat);
    f("_hasShip", &TournamentRewardsWindow::_hasShip);
    f("_noShip", &TournamentRewardsWindow::_noShip);
    f.Method("OnShipButtonClick", &TournamentRewardsWindow::OnShipButtonClick);
    f.Method("OnBattleClick", &TournamentRewardsWindow::OnBattleClick);
    f.Method("ActionNext", &TournamentRewardsWindow::ActionNext);
    f.Method("ActionPrevious", &TournamentRewardsWindow::ActionPrevious);
}

const Registered<TournamentRewardsPresenterConfig, TournamentRewardsWindow> registered;

void TournamentRewardsWindow::BeforeOpen() {
    if (_leagueRewardScroll) {
        // The listener goes on before OnOpen, so that a page change raised while the scroll opens
        // is not missed. The page number it brings is ignored, because UpdateScrollButtons reads
        // the index from the scroll.
        _leagueRewardScroll->PageChangedEvent.Add(this, [this](int) { UpdateScrollButtons(); });
        _leagueRewardScroll->OnOpen();
    }
    ScreenView<ITournamentRewardsView>::BeforeOpen();
    UpdateScrollButtons();
}

void TournamentRewardsWindow::AfterClose() {
    ScreenView<ITournamentRewardsView>::AfterClose();
    if (_leagueRewardScroll) {
        // Removed before OnClose, so a page change raised by closing the scroll no longer reaches
        // this window.
        _leagueRewardScroll->PageChangedEvent.RemoveAll(this);
        _leagueRewardScroll->OnClose();
    }
    // The pending scroll is stopped before the rows are given back, as its target may be one of
    // them.
    StopRoutine(_scrolling);
    ReturnRows();
}

void TournamentRewardsWindow::ActionNext() {
    if (_leagueRewardScroll && !_leagueRewardScroll->Moving())
        _leagueRewardScroll->NextPage();
}

void TournamentRewardsWindow::ActionPrevious() {
    if (_leagueRewardScroll && !_leagueRewardScroll->Moving())
        _leagueRewardScroll->PreviousPage();
}

void TournamentRewardsWindow::UpdateScrollButtons() {
    const int index = _leagueRewardScroll ? _leagueRewardScroll->CurrentIndex() : 0;
    const int count = _leagueRewardScroll ? _leagueRewardScroll->ItemCount() : 0;
    // With 3 pages, index 0 enables just next, index 1 both and index 2 just previous. With no
    // pages both are off: count - 1 is then -1, which works because count is signed.
    const bool next = index < count - 1;
    const bool previous = index > 0;
    if (_nextButton)
        _nextButton->SetInteractable(next);
    if (_previousButton)
        _previousButton->SetInteractable(previous);
    if (_nextButtonCanvas)
        _nextButtonCanvas->Alpha = next ? 1 : _disabledButtonAlpha;
    if (_previousButtonCanvas)
        _previousButtonCanvas->Alpha = previous ? 1 : _disabledButtonAlpha;
}

void TournamentRewardsWindow::SetShip(AssetId<SceneObject> shipPrefab, bool owned, Rank rank,
                                      AssetId<SceneObject> effectsPrefab, AssetId<SceneObject> podiumPrefab) {
    if (_ship)
        _ship->Spawn(shipPrefab);
    if (_podium)
        _podium->Spawn(podiumPrefab);
    if (_effects)
        _effects->Spawn(effectsPrefab);
    if (!_shipText)
        return;
    // An owned ship gets a fixed text. Otherwise the rank goes into _noShip as a variable,
    // formatted for the label's font size as a whole number.
    if (owned)
        _shipText->SetText(LocalizedOrKey(_hasShip));
    else
        _shipText->SetText(LocalizedWithVariables(
            _noShip, UIRank::GetRankWithFormat(rank, static_cast<int32_t>(_shipText->FontSize()))));
}

void TournamentRewardsWindow::SetLeagueDescription(std::string_view description) {
    if (_rewardsInLeagueText)
        _rewardsInLeagueText->SetText(LocalizedWithVariables(_rewardsInLeagueFormat, description));
}

void TournamentRewardsWindow::SetGeneratorReward(int32_t value) {
    if (_generatorRewardText)
        _generatorRewardText->SetText(std::to_string(value));
}

// The slots inside a row are not handled here: the row gives them back itself when it is disabled.
void TournamentRewardsWindow::ReturnRows() {
    for (const Ref<TournamentPositionRewards>& row : _rewards)
        if (row)
            DestroyOrMoveToPool(Ref<SceneObject>(&row->Node()));
    _rewards.clear();
}

// Builds a row per reward range, finds where the player stands and scrolls there. With rows 1-1,
// 2-3 and 4-10, a capacity of 50 and position 3, the second row gets the player's look and becomes
// the target. At position 20 no row matches, so the target stays the group for places without
// rewards; as 10 is below 50, that group is shown in the player's look. Position 0 means no place:
// no row is marked and nothing is scrolled.
void TournamentRewardsWindow::SetRewards(std::span<const Ptr<TournamentPositionReward>> rewards, int32_t userPosition,
                                         int32_t leagueCapacity) {
    const bool hasPosition = userPosition > 0;
    Ref<SceneObject> target = hasPosition ? _noRewardsGroup : nullptr;
    int32_t maxPosition = 0;
    ReturnRows();
    for (const Ptr<TournamentPositionReward>& reward : rewards) {
        if (!reward)
            continue;
        const Ref<SceneObject> spawned =
            SpawnUnder(UIPrefabConfig::Instance()->TournamentPositionRewards, _positionRewardsHolder);
        const Ref<TournamentPositionRewards> row =
            spawned ? spawned->GetComponent<TournamentPositionRewards>() : nullptr;
        if (!row) {
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        const bool containsPlayer =
            hasPosition && reward->PositionFrom <= userPosition && userPosition <= reward->PositionTo;
        if (containsPlayer)
            target = spawned;
        row->SetRewards(*reward, containsPlayer);
        maxPosition = std::max(maxPosition, reward->PositionTo);
        _rewards.push_back(row);
    }
    const bool short_ = maxPosition < leagueCapacity;
    Show(_noRewardsGroup, short_);
    if (short_) {
        // Target and group can both be null, for a player without a place and a group that is not
        // set. Without the first test they would compare equal and switch on the player's look.
        const bool inGroup = target && target == _noRewardsGroup;
        Show(_noRewardsVisualObjs, !inGroup);
        Show(_noRewardsPlayerVisualObjs, inGroup);
        if (_noRewardsPlaceText)
            _noRewardsPlaceText->SetText(LocalizedWithVariables(
                _noRewardsPlaceFormat, std::to_string(maxPosition) + "-" + std::to_string(leagueCapacity)));
    }
    // A routine left from an earlier call would still scroll to its old target, so it is stopped
    // ahead of the early return below.
    StopRoutine(_scrolling);
    if (!target || !_content)
        return;
    ScrollRowToTop(_content, *target);
    // A screen that is still opening lays itself out once more in its first frame: the target is brought up again
    // then.
    _scrolling = StartRoutine([](Ref<TournamentRewardsWindow> self, Ref<SceneObject> row) -> Routine {
        co_yield WaitEndOfFrame();
        if (self && row && self->_content)
            ScrollRowToTop(self->_content, *row);
    }(this, target));
}

void TournamentRewardsWindow::SetLeagueRewards(const std::vector<Ptr<TournamentLeagueRewardData>>& leagueRewards) {
    if (!_leagueRewardScroll)
        return;
    // Brings the layout of the content up to date first, so that the pages are not set while a
    // layout change is still pending.
    if (_content)
        CanvasSystem::RebuildNow(RectTransform::Of(*_content));
    std::vector<Ptr<Object>> pages(leagueRewards.begin(), leagueRewards.end());
    _leagueRewardScroll->SetData(std::move(pages));
    for (size_t i = 0; i < leagueRewards.size(); ++i)
        if (leagueRewards[i] && leagueRewards[i]->IsCurrentLeague) {
            // The index in leagueRewards is also the page index, as the whole vector went to the
            // scroll in the same order. The first page marked as current wins; without one, no
            // page is chosen here.
            _leagueRewardScroll->SetPage(static_cast<int>(i), false);
            break;
        }
    UpdateScrollButtons();
}

void TournamentRewardsWindow::SetBattleState(bool isActive) {
    // The whole node is switched, so the button disappears, unlike the page buttons, which stay
    // visible but faded.
    if (_battleButton)
        _battleButton->Node().SetActive(isActive);
}

void TournamentRewardsWindow::ScrollRewards(float value) {
    if (_scrollRect)
        _scrollRect->SetNormalizedPosition(1, value);
}

} // namespace corvane
