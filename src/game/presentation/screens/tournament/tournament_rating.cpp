/*
 * Runs the tournament's rating screen: a league table cut to the top rows and the player's
 * surroundings, a raid history, and a countdown refreshed each second. The factory either opens
 * the screen, lets the league popup go first, or tells the player why neither can happen. The
 * presenter loads a table only when its tab is chosen: the tab handler drops the old rows and
 * waits, asks the manager for data, and the repaint fills the view from the callback. Both tables
 * share one list of row subscriptions, so it has to be emptied before either is built again.
 */
#include "game/presentation/screens/tournament/tournament_rating.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

// The rows and the window of the rating screen are in tournament_rating_window.cpp.

namespace corvane {

namespace {

// Not clamped: an end 30 seconds ahead gives 30 seconds, one already past gives a negative span.
TimeSpan Until(DateTime end, DateTime now) {
    return end - now;
}

} // namespace

// The config and the factory

void TournamentRatingPresenterConfig::Describe(Fields<TournamentRatingPresenterConfig>& f) {
    f.With(ConfigTypeId{464});
    f("TopCount", &TournamentRatingPresenterConfig::TopCount);
    f("SelfOffset", &TournamentRatingPresenterConfig::SelfOffset);
    f("EventPopupPresenter", &TournamentRatingPresenterConfig::EventPopupPresenter);
    f("EnemiesPresenter", &TournamentRatingPresenterConfig::EnemiesPresenter);
    f("RewardsPresenter", &TournamentRatingPresenterConfig::RewardsPresenter);
    // The one link here that is allowed to be empty.
    f("ShopPresenter", &TournamentRatingPresenterConfig::ShopPresenter).With(LinksMayBeEmpty{});
    f("TournamentLockedKey", &TournamentRatingPresenterConfig::TournamentLockedKey);
    f("TournamentNotJoinedKey", &TournamentRatingPresenterConfig::TournamentNotJoinedKey);
    f("TournamentJoinedInprogressKey", &TournamentRatingPresenterConfig::TournamentJoinedInprogressKey);
    f("NotEnoughWarning", &TournamentRatingPresenterConfig::NotEnoughWarning);
    DescribePrefab(f);
}

Ptr<TournamentRatingPresenterParameters> TournamentRatingPresenterConfig::Parameters() const {
    const auto parameters = Make<TournamentRatingPresenterParameters>();
    parameters->TopCount = TopCount;
    parameters->SelfOffset = SelfOffset;
    parameters->EventPopupPresenter = EventPopupPresenter.Id();
    parameters->EnemiesPresenter = EnemiesPresenter.Id();
    parameters->RewardsPresenter = RewardsPresenter.Id();
    parameters->ShopPresenter = ShopPresenter.Id();
    parameters->TournamentLockedKey = TournamentLockedKey;
    // The two names differ by a letter: NotJoined in the config, NoJoined in the parameters.
    parameters->TournamentNoJoinedKey = TournamentNotJoinedKey;
    parameters->TournamentJoinedInprogressKey = TournamentJoinedInprogressKey;
    parameters->NotEnoughWarning = NotEnoughWarning;
    return parameters;
}

void TournamentRatingPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_tournament, "_tournamentManager");
    needs.Inject(_player, "_playerManager");
    needs.Inject(_time, "_timeManager");
    needs.Inject(_windows, "_windowManager");
    needs.Inject(_views, "_viewManager");
}

// Open leans on this order of causes: after a refusal it asks the same questions again to pick the
// message.
bool TournamentRatingPresenterFactory::CanOpen(PrefabId prefab, const Ptr<TournamentRatingPresenterParameters>&) {
    if (!prefab.Valid() || !_tournament || _tournament->IsLocked() || !_tournament->League().Valid() ||
        !_tournament->IsActive())
        return false;
    return _tournament->IsJoined();
}

bool TournamentRatingPresenterFactory::Open(PrefabId prefab, const Ptr<TournamentRatingPresenterParameters>& parameters,
                                            bool pushCurrentToStack) {
    // CanOpen also refuses without a manager, but the branches after it use the manager unchecked,
    // so this has to come first.
    if (!_tournament)
        return false;
    if (CanOpen(prefab, parameters)) {
        _tournament->SaveId();
        // The league popup, once a run, comes first and leads on to this screen.
        if (PresenterConfigExtensions::Open(parameters->EventPopupPresenter, false))
            return true;
        const auto presenter = Make<TournamentRatingPresenter>(_player, _time, _tournament, _windows, parameters);
        return _views->OpenScreen<ITournamentRatingView>(prefab, presenter, pushCurrentToStack);
    }
    // From here on the screen stays closed and only the reason is sought. Locked comes first, so
    // that a locked player sees the level needed and not a message about joining.
    if (_tournament->IsLocked()) {
        const int32_t level = TournamentManagerConfig::Instance()->UnlockCoreLevel;
        const FormatArgument variables[] = {FormatArgument(level)};
        WarningExtensions::WarningLocalized(parameters->TournamentLockedKey,
                                            std::span<const FormatArgument>(variables));
        return false;
    }
    const bool joined = _tournament->IsJoined();
    // Joined, active and unlocked leaves only a bad prefab or an invalid league. The player gets
    // no message, and the log names the league only when the prefab is not to blame.
    if (joined && _tournament->IsActive()) {
        if (prefab.Valid() && !_tournament->League().Valid())
            Log::Error("Unknown League");
        return false;
    }
    // Joined at this point means that the tournament is not active. That case and a player who
    // cannot join share one message; the other is for a player who has not joined but still can.
    if (joined || !_tournament->CanJoin())
        WarningExtensions::WarningLocalized(parameters->TournamentNoJoinedKey, true);
    else
        WarningExtensions::WarningLocalized(parameters->TournamentJoinedInprogressKey, true);
    return false;
}

// The presenter

TournamentRatingPresenter::TournamentRatingPresenter(Ref<IPlayerManager> player, Ref<ITimeManager> time,
                                                     Ref<TournamentManager> tournament, Ref<IWindowManager> windows,
                                                     Ptr<TournamentRatingPresenterParameters> parameters)
    : _player(std::move(player)),
      _time(std::move(time)),
      _tournament(std::move(tournament)),
      _windows(std::move(windows)),
      _parameters(parameters ? std::move(parameters) : Make<TournamentRatingPresenterParameters>()) {}

// Returns ascending indices without duplicates: the top rows, then the player's row with
// selfOffset neighbours on each side. For 100 users, a top of 10 and an offset of 2, index 50
// gives 0 to 9 and 48 to 52.
std::vector<int32_t> TournamentRatingPresenter::Cut(int32_t count, int32_t selfIndex, int32_t topCount,
                                                    int32_t selfOffset) {
    std::vector<int32_t> shown;
    topCount = std::max(topCount, 0);
    selfOffset = std::max(selfOffset, 0);
    for (int32_t i = 0; i < std::min(count, topCount); ++i)
        shown.push_back(i);
    // The player is not in the list, for which RepaintRating passes -1; the top rows are all there
    // is to show.
    if (selfIndex < 0 || selfIndex >= count)
        return shown;
    // Starting no earlier than topCount keeps the two parts from overlapping. With a top of 10 and
    // an offset of 2, index 11 gives 10 to 13, joined to the top without a gap, and index 3 gives
    // 10 to 5, which adds nothing.
    const int32_t from = std::max(topCount, selfIndex - selfOffset);
    const int32_t to = std::min(count - 1, selfIndex + selfOffset);
    for (int32_t i = from; i <= to; ++i)
        shown.push_back(i);
    return shown;
}

void TournamentRatingPresenter::DoOpen(ITournamentRatingView& view) {
    _time->SecondEvent.Add(this, &TournamentRatingPresenter::OnSecond);
    view.PlayEvent.Add(this, &TournamentRatingPresenter::OnPlay);
    view.RewardsEvent.Add(this, &TournamentRatingPresenter::OnRewards);
    view.ShopEvent.Add(this, &TournamentRatingPresenter::OnShop);
    view.NotEnoughInfoEvent.Add(this, &TournamentRatingPresenter::OnNotEnoughInfo);
    view.RatingTabEvent.Add(this, &TournamentRatingPresenter::OnRatingTab);
    view.HistoryTabEvent.Add(this, &TournamentRatingPresenter::OnHistoryTab);
    if (const Ptr<TournamentLeagueConfig> league = _tournament->League().Load())
        view.SetLeague(Localized(league->FullName), league->Icon.Id());
    view.SetCurrentUser(_player->Nickname(), _player->Avatar(), _player->Country());
    // Fills the timer at once, without waiting a second for the first tick. No table is loaded
    // here; that starts with the tab events.
    OnSecond();
}

void TournamentRatingPresenter::DoClose(ITournamentRatingView& view) {
    // The waits and the row subscriptions hold callbacks into this presenter, so they are let go
    // along with the signals.
    _ratingToken.Dispose();
    _historyToken.Dispose();
    DisposeRowTokens();
    _time->SecondEvent.RemoveAll(this);
    view.PlayEvent.RemoveAll(this);
    view.RewardsEvent.RemoveAll(this);
    view.ShopEvent.RemoveAll(this);
    view.NotEnoughInfoEvent.RemoveAll(this);
    view.RatingTabEvent.RemoveAll(this);
    view.HistoryTabEvent.RemoveAll(this);
}

void TournamentRatingPresenter::DisposeRowTokens() {
    for (Token& token : _unsubscribeTokens)
        token.Dispose();
    _unsubscribeTokens.clear();
}

void TournamentRatingPresenter::CloseView() {
    if (ITournamentRatingView* view = View())
        view->ActionClose();
}

// While the tournament is joined and active, either the timer or the attack state carries a
// countdown, never both: to FinishTime while attacks are allowed, to EndTime after that. The one
// not in use is hidden or set to zero.
void TournamentRatingPresenter::OnSecond() {
    ITournamentRatingView* view = View();
    if (!view)
        return;
    const DateTime now = _time->SystemTimeUTC();
    if (_tournament->IsJoined() && _tournament->IsActive()) {
        if (_tournament->CanAttack()) {
            view->ShowTimer(Until(_tournament->FinishTime(), now));
            view->SetAttackState(TimeSpan());
        } else {
            view->HideTimer();
            view->SetAttackState(Until(_tournament->EndTime(), now));
        }
        return;
    }
    view->HideTimer();
    view->SetAttackState(TimeSpan());
    // The popup's action goes through CloseView, which looks the view up again, because the screen
    // may be gone by the time it runs.
    _tournament->ShowEndedPopup(Action(this, [this] { CloseView(); }));
}

void TournamentRatingPresenter::OnPlay() {
    PresenterConfigExtensions::Open(_parameters->EnemiesPresenter, true);
}

void TournamentRatingPresenter::OnRewards() {
    PresenterConfigExtensions::Open(_parameters->RewardsPresenter, true);
}

void TournamentRatingPresenter::OnShop() {
    PresenterConfigExtensions::Open(_parameters->ShopPresenter, true);
}

void TournamentRatingPresenter::OnNotEnoughInfo() {
    // The league is loaded before any content is made, since its minimum is one of the two numbers
    // in the text.
    const Ptr<TournamentLeagueConfig> league = _tournament->League().Load();
    if (!league || !_windows)
        return;
    const auto content = Make<PopupYesNoData>();
    content->InfoMode = true;
    if (_parameters->NotEnoughWarning)
        content->LocalizationData = *_parameters->NotEnoughWarning;
    // The order matters to the localized text: the number of users first, then the minimum. With 7
    // users and a minimum of 10 it gets "7" and "10". The count is the one kept by the last
    // RepaintRating.
    content->QuestionParams =
        std::vector<std::string>{std::to_string(_userCount), std::to_string(league->MinPlayersToTransfer)};
    _windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(UIPrefabConfig::Instance()->PopupYesNo.Id(), content),
                         false, false);
}

// A tab that is chosen again raises its event again: the wait that it replaces is let go, so that one answer builds
// the table once.
void TournamentRatingPresenter::OnRatingTab() {
    ITournamentRatingView* view = View();
    if (!view)
        return;
    DisposeRowTokens();
    _historyToken.Dispose();
    _ratingToken.Dispose();
    // Cleared before the request: if CheckRating calls back before it returns, the rows are
    // already in the view, and a later clear would wipe them.
    view->ClearRatingUsers();
    _ratingToken = _tournament->CheckRating(Action(this, [this] { RepaintRating(); }));
    // Hides the table only while a wait is held. With no token there is nothing to wait for, and
    // hiding would undo the ShowRating(true) of a repaint that has already run.
    if (_ratingToken)
        view->ShowRating(false);
}

void TournamentRatingPresenter::OnHistoryTab() {
    ITournamentRatingView* view = View();
    if (!view)
        return;
    DisposeRowTokens();
    _ratingToken.Dispose();
    _historyToken.Dispose();
    view->ClearHistoryUsers();
    _historyToken = _tournament->CheckHistory(Action(this, [this] { RepaintHistory(); }));
    if (_historyToken)
        view->ShowHistory(false);
    // The notice goes as soon as the tab is chosen, whether or not the history has arrived.
    _tournament->ResetNotify();
    view->ShowHistoryNotify(false);
}

void TournamentRatingPresenter::RepaintRating() {
    _ratingToken.Dispose();
    ITournamentRatingView* view = View();
    if (!view)
        return;
    const std::vector<Ptr<TournamentUser>> users = _tournament->Users();
    const int32_t count = static_cast<int32_t>(users.size());
    // Counts the whole list, including the rows that Cut leaves out, and is kept for
    // OnNotEnoughInfo.
    _userCount = count;
    const PlayerId self = _player->Uid();
    // Stays -1 when the player is not listed; Cut then adds no surroundings and no row is marked
    // as own.
    int32_t selfIndex = -1;
    for (int32_t i = 0; i < count; ++i)
        if (users[static_cast<size_t>(i)] && users[static_cast<size_t>(i)]->User &&
            users[static_cast<size_t>(i)]->User->Uid() == self) {
            selfIndex = i;
            break;
        }
    // These are indices into the user list; the place shown comes from the row's own Position.
    for (const int32_t index : Cut(count, selfIndex, _parameters->TopCount, _parameters->SelfOffset)) {
        const Ptr<TournamentUser>& row = users[static_cast<size_t>(index)];
        if (!row || !row->User)
            continue;
        IUserInfo& user = *row->User;
        const bool own = index == selfIndex;
        // The manager knows the change of place for the player alone, so other rows get 0.
        const int32_t change = own ? _tournament->PositionChange() : 0;
        view->AddRatingUser(user.Uid(), user.Nickname(), user.Avatar(), user.Country(), own, row->State, row->Position,
                            change, row->Rating, row->Platforms);
        // Keeps a row's name, avatar and country current while it is listed. The token joins the
        // shared list, which the next tab change or the close empties.
        _unsubscribeTokens.push_back(
            user.UpdateEvent.Subscribe(this, [this](IUserInfo& updated) { OnRatingUserUpdate(updated); }));
    }
    view->ShowRating(true);
    view->ShowDelimiter(count);
    view->ShowUser(self);
    // The note about too few players is given its numbers only while attacks are still allowed.
    if (const Ptr<TournamentLeagueConfig> league = _tournament->League().Load(); league && _tournament->CanAttack())
        view->ShowNotEnough(count, league->MinPlayersToTransfer);
}

void TournamentRatingPresenter::RepaintHistory() {
    _historyToken.Dispose();
    ITournamentRatingView* view = View();
    if (!view)
        return;
    // One row for each entry, not for each user: someone with two entries gets two rows and two
    // subscriptions.
    for (const TournamentHistory& entry : _tournament->History()) {
        if (!entry.User)
            continue;
        IUserInfo& user = *entry.User;
        view->AddHistoryUser(user.Uid(), user.Nickname(), user.Country(), entry.Attack, entry.Bonus);
        _unsubscribeTokens.push_back(
            user.UpdateEvent.Subscribe(this, [this](IUserInfo& updated) { OnUpdateHistoryUser(updated); }));
    }
    view->SetCurrentRating(_tournament->Rating());
    view->ShowHistory(true);
}

// Only the profile is repainted; place and rating stay as they were until the table is built
// again.
void TournamentRatingPresenter::OnRatingUserUpdate(IUserInfo& user) {
    if (ITournamentRatingView* view = View())
        view->UpdateRatingUser(user.Uid(), user.Nickname(), user.Avatar(), user.Country());
}

void TournamentRatingPresenter::OnUpdateHistoryUser(IUserInfo& user) {
    if (ITournamentRatingView* view = View())
        view->UpdateHistoryUser(user.Uid(), user.Nickname(), user.Country());
}

} // namespace corvane
