/*
 * Keeps a tournament button up to date, from game state to widgets. While a view is open, the
 * presenter reads the tournament and the clock at opening and again on every second event, then
 * pushes an icon, a title, a look and a timer into the view. Taps travel the other way, from the
 * view's OpenEvent to the rating screen. OnClose must follow OnOpen with the same view, because it
 * removes the listeners that OnOpen added.
 */
#include "game/presentation/screens/tournament/tournament_button.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

namespace corvane {

TournamentButtonPresenter::TournamentButtonPresenter(Ref<TournamentManager> tournament, Ref<ITimeManager> time,
                                                     ConfigId<AbstractPresenterConfig> tournamentRatingPresenter)
    : _tournament(std::move(tournament)),
      _time(std::move(time)),
      _tournamentRatingPresenter(tournamentRatingPresenter) {}

void TournamentButtonPresenter::OnOpen(ITournamentButtonView& view) {
    _view = &view;
    view.OpenEvent.Add(this, &TournamentButtonPresenter::OpenRating);
    // Without a clock there are no ticks and Refresh returns early, yet the tap listener above
    // still works.
    if (_time)
        _time->SecondEvent.Add(this, &TournamentButtonPresenter::Refresh);
    // The first refresh is made by hand so that the button does not wait up to a second for its
    // first state.
    Refresh();
}

void TournamentButtonPresenter::OnClose(ITournamentButtonView& view) {
    view.OpenEvent.RemoveAll(this);
    if (_time)
        _time->SecondEvent.RemoveAll(this);
    _view = nullptr;
}

void TournamentButtonPresenter::OpenRating() {
    PresenterConfigExtensions::Open(_tournamentRatingPresenter, true);
}

// Picks one state per call; the order of the tests matters, since the first match returns. Every
// path sets both the look and the timer, so nothing lingers from the previous tick.
void TournamentButtonPresenter::Refresh() {
    ITournamentButtonView* view = _view.Get();
    if (!view || !_tournament || !_time)
        return;
    const TournamentManagerConfig& config = *TournamentManagerConfig::Instance();
    Ptr<TournamentLeagueConfig> league = _tournament->League().Load();
    // A player without a league gets the icon of the first configured one. With no leagues at all
    // the icon id stays invalid, and the view then keeps the sprite it has.
    if (!league && !config.Leagues.empty())
        league = config.Leagues.front().Load();
    const AssetId<Sprite> icon = league ? league->ButtonIcon.Id() : AssetId<Sprite>();
    const std::string& title = config.Title;
    const DateTime now = _time->SystemTimeUTC();
    if (_tournament->IsLocked()) {
        view->HideTimer();
        view->Locked(icon, title);
        return;
    }
    if (_tournament->IsActive() && _tournament->IsJoined()) {
        // A joined player who cannot attack keeps the enabled look but loses the countdown.
        const bool canAttack = _tournament->CanAttack();
        view->Enabled(icon, title, canAttack);
        if (canAttack)
            view->ShowTimer(_tournament->FinishTime() - now, true);
        else
            view->HideTimer();
        return;
    }
    // Here the player may join but has not: the countdown runs to the end of raids, as for a
    // joined player, while the button keeps the disabled look. With a finish at 12:00:00 and a
    // clock at 11:58:30 it shows 90 seconds.
    if (_tournament->IsActive() && _tournament->CanJoin()) {
        view->ShowTimer(_tournament->FinishTime() - now, true);
        view->Locked(icon, title);
        return;
    }
    const DateTime next = _tournament->NextStartTime();
    // Without the tournament's rule the next start is never: no timer.
    if (next != DateTime() && next != DateTime::MinValue && next != DateTime::MaxValue)
        view->ShowTimer(next - now, false);
    else
        view->HideTimer();
    view->Locked(icon, title);
}

// The view

void TournamentButtonView::Describe(Fields<TournamentButtonView>& f) {
    f("_button", &TournamentButtonView::_button);
    f("_icon", &TournamentButtonView::_icon);
    f("_timer", &TournamentButtonView::_timer);
    f("_timerImage", &TournamentButtonView::_timerImage);
    f("_timerActiveSprite", &TournamentButtonView::_timerActiveSprite);
    f("_timerInactiveSprite", &TournamentButtonView::_timerInactiveSprite);
    f.Method("ActionTournament", &TournamentButtonView::ActionTournament);
}

const Registered<TournamentButtonView> registered;

void TournamentButtonView::Locked(AssetId<Sprite> image, std::string_view title) {
    if (_icon && image.Valid())
        _icon->SetSprite(Load(image));
    if (_button) {
        // Input stays on while the visual and the state are disabled, so that a tap still reaches
        // OpenEvent.
        _button->SetEnabled(true);
        _button->SetEnabledVisual(false);
        _button->SetState(ButtonState::Disabled);
        _button->SetText(LocalizedOrKey(title), TitleSize);
    }
    Node().SetActive(true);
}

void TournamentButtonView::Enabled(AssetId<Sprite> image, std::string_view title, bool canAttack) {
    if (_icon && image.Valid())
        _icon->SetSprite(Load(image));
    if (_button) {
        _button->SetEnabled(true);
        _button->SetEnabledVisual(true);
        _button->SetState(canAttack ? ButtonState::CallToAction : ButtonState::Normal);
        // An empty title leaves the current text in place.
        if (!title.empty())
            _button->SetText(LocalizedOrKey(title), TitleSize);
    }
    Node().SetActive(true);
}

void TournamentButtonView::ShowTimer(TimeSpan remaining, bool isActive) {
    PanelExtensions::Show(&_timer);
    _timer.Content().Set(remaining);
    const SpriteLink& sprite = isActive ? _timerActiveSprite : _timerInactiveSprite;
    // A missing sprite for the chosen state leaves the previous image, while the time is still
    // updated.
    if (_timerImage && sprite.Id().Valid())
        _timerImage->SetSprite(Load(sprite.Id()));
}

void TournamentButtonView::HideTimer() {
    PanelExtensions::Hide(&_timer);
}

} // namespace corvane
