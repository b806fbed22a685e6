/*
 * Drives the screen that follows a patrol battle and the ways out of it. The config yields
 * parameters, the factory wraps them in a presenter and opens the screen, and the presenter reads
 * the battle's outcome from those parameters and hands league title, rewards and score to the
 * view. Button actions travel the other way, as signals that the presenter subscribes to on open
 * and drops on close. Going on to the rating or the missions first asks the mode for patrol info
 * under a load window, and the next window opens from the answer.
 */
#include "game/presentation/screens/patrol/patrol_debriefing.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/connection/data/gameplay_complete_data.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/window_data.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/presentation/screens/debriefing/rewards_content.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {
namespace {

// Handed to the load window as its lifetime; the answer to the info request takes the window down
// itself with HideSingle.
constexpr float LoadingLifetime = 999999;

// Null when there is no completion data, no mission in it, or no point on the mission, so callers
// need a single test.
Ptr<ModePointData> PointOf(const Ptr<GameplayCompleteHolder>& complete) {
    return complete && complete->Mission() ? complete->Mission()->Point() : nullptr;
}

// Constructed during static initialization, which ties the config type to its screen type without
// any call from elsewhere.
const Registered<PatrolDebriefingPresenterConfig, PatrolDebriefingScreen> registered;

} // namespace

// The config

void PatrolDebriefingPresenterConfig::Describe(Fields<PatrolDebriefingPresenterConfig>& f) {
    f.With(ConfigTypeId{445});
    f("RatingPresenter", &PatrolDebriefingPresenterConfig::RatingPresenter);
    f("MissionsPresenter", &PatrolDebriefingPresenterConfig::MissionsPresenter);
    DescribePrefab(f);
}

// Copies ids only and leaves Complete null. The battle's outcome arrives separately through
// SetComplete, and the presenter copes with it being absent.
Ptr<PatrolDebriefingPresenterParameters> PatrolDebriefingPresenterConfig::Parameters() const {
    const auto parameters = Make<PatrolDebriefingPresenterParameters>();
    parameters->RatingPresenter = RatingPresenter.Id();
    parameters->MissionsPresenter = MissionsPresenter.Id();
    return parameters;
}

// The factory

void PatrolDebriefingPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
}

// The parameters must not be null here: the presenter reads them without a test, and CanOpen looks
// only at the prefab.
bool PatrolDebriefingPresenterFactory::Open(PrefabId prefab, const Ptr<PatrolDebriefingPresenterParameters>& parameters,
                                            bool pushCurrentToStack) {
    return _viewManager->OpenScreen<IPatrolDebriefingView>(prefab, Make<PatrolDebriefingPresenter>(parameters),
                                                           pushCurrentToStack);
}

// The presenter

Ref<PatrolModeData> PatrolDebriefingPresenter::Mode() const {
    const Ptr<ModePointData> point = PointOf(_parameters->Complete);
    // The cast gives null for a point whose mode is not a patrol, so a null result covers both a
    // missing mode and one of another kind.
    return point && point->HasMode() ? Ref<PatrolModeData>(dynamic_cast<PatrolModeData*>(&point->Mode())) : nullptr;
}

// Fills the view first and connects its events last. Each piece is optional: without a patrol
// mode, or without a league matching the mode's current one, the title is not set, and without
// completion data neither rewards nor score are.
void PatrolDebriefingPresenter::DoOpen(IPatrolDebriefingView& view) {
    const Ptr<GameplayCompleteHolder>& complete = _parameters->Complete;
    if (const Ref<PatrolModeData> mode = Mode())
        for (const Ptr<PatrolLeague>& league : OrEmpty(mode->TypedConfig().Leagues))
            if (league && league->CurrentLeague == mode->League()) {
                view.SetLeagueTitle(LocalizedOrKey(league->Title));
                break;
            }
    if (complete) {
        view.SetRewards(complete->Rewards());
        const Ptr<PatrolModeCompleteData> data = complete->TryGet<PatrolModeCompleteData>();
        // A battle without patrol data still gets a score, from a default-constructed value, while
        // victory comes from the local result. The conditional produces a temporary that lives
        // only for this call, so the view must not keep the reference.
        view.SetScore(data ? *data : PatrolModeCompleteData(), complete->LocalResult().IsVictory);
    }
    view.OpenRatingEvent.Add(this, &PatrolDebriefingPresenter::OnOpenRating);
    view.RetryEvent.Add(this, &PatrolDebriefingPresenter::OnRetry);
    view.GoBackEvent.Add(this, &PatrolDebriefingPresenter::OnGoBack);
}

// Mirrors the three subscriptions in DoOpen; an event added there needs its removal here, or the
// view would keep calling this presenter.
void PatrolDebriefingPresenter::DoClose(IPatrolDebriefingView& view) {
    view.OpenRatingEvent.RemoveAll(this);
    view.RetryEvent.RemoveAll(this);
    view.GoBackEvent.RemoveAll(this);
}

void PatrolDebriefingPresenter::OpenAfterInfo(ConfigId<AbstractPresenterConfig> presenter, bool leaveOtherwise) {
    const Ref<PatrolModeData> mode = Mode();
    // Tested before the load window goes up, because only the answer below takes it down again.
    if (!mode)
        return;
    LoadWindow::ShowSingle(LoadingLifetime, {});
    const Ref<PatrolDebriefingPresenter> self(this);
    // The request carries no owner, so the answer checks self and the view before it touches
    // either.
    mode->GetPatrolInfo({Owner::None(), [self, presenter, leaveOtherwise] {
                             // Comes first so that every path through the answer, including the
                             // early return, takes the load window down.
                             LoadWindow::HideSingle();
                             // Opening is attempted in both cases, being the first operand; the
                             // flag matters only once it has failed. For the rating a failure
                             // leaves this screen standing, for the way back it closes it.
                             if (PresenterConfigExtensions::Open(presenter, false) || !leaveOtherwise || !self)
                                 return;
                             // Without a patrol window to go back to, the way back still leaves the screen.
                             if (IPatrolDebriefingView* view = self->View())
                                 view->ActionClose();
                         }});
}

void PatrolDebriefingPresenter::OnRetry() {
    // Works with whatever mode the point has, without the patrol cast, and asks for no patrol info
    // first.
    if (const Ptr<ModePointData> point = PointOf(_parameters->Complete); point && point->HasMode())
        point->OpenBriefing(MissionComplexity::None, false);
}

// The view

void PatrolDebriefingScreen::Describe(Fields<PatrolDebriefingScreen>& f) {
    f.Base<ScreenBehaviour>();
    f("_resultTitle", &PatrolDebriefingScreen::_resultTitle);
    f("_resultString", &PatrolDebriefingScreen::_resultString);
    f("_recordString", &PatrolDebriefingScreen::_recordString);
    f("_looseString", &PatrolDebriefingScreen::_looseString);
    f("_maxScore", &PatrolDebriefingScreen::_maxScore);
    f("_bestMaxScore", &PatrolDebriefingScreen::_bestMaxScore);
    f("_currentScore", &PatrolDebriefingScreen::_currentScore);
    f("_score", &PatrolDebriefingScreen::_score);
    f("_noDeathScore", &PatrolDebriefingScreen::_noDeathScore);
    f("_cleanLevelScore", &PatrolDebriefingScreen::_cleanLevelScore);
    f("_bonusScore", &PatrolDebriefingScreen::_bonusScore);
    f("_bonusCountFormat", &PatrolDebriefingScreen::_bonusCountFormat);
    f("_leagueTitle", &PatrolDebriefingScreen::_leagueTitle);
    f("_rewardsContent", &PatrolDebriefingScreen::_rewardsContent);
    f.Method("ActionOpenRating", &PatrolDebriefingScreen::ActionOpenRating);
    f.Method("ActionRetry", &PatrolDebriefingScreen::ActionRetry);
    f.Method("ActionGoBack", &PatrolDebriefingScreen::ActionGoBack);
}

void PatrolDebriefingScreen::BeforeOpen() {
    ScreenView<IPatrolDebriefingView>::BeforeOpen();
    // Back from the stack the rewards stand at once.
    if (_rewardsContent)
        _rewardsContent->Animate(WindowData() && WindowData()->FromStack);
}

void PatrolDebriefingScreen::AfterClose() {
    // Cleared while the base class has not yet done its own closing work.
    if (_rewardsContent)
        _rewardsContent->Clear();
    ScreenView<IPatrolDebriefingView>::AfterClose();
}

void PatrolDebriefingScreen::SetRewards(const std::vector<Ptr<RewardResultBase>>& rewards) {
    if (_rewardsContent)
        _rewardsContent->Init(rewards);
}

void PatrolDebriefingScreen::SetLeagueTitle(const std::string& title) {
    if (_leagueTitle)
        _leagueTitle->SetText(title);
}

// Indexes follow the order in which SetScore fills the parts: 0 to 2 are named, and any other
// value, 3 or -1 alike, gives the bonus panel.
const TextMeshPanel& PatrolDebriefingScreen::ScorePart(int index) const {
    switch (index) {
    case 0: return _score;
    case 1: return _noDeathScore;
    case 2: return _cleanLevelScore;
    default: return _bonusScore;
    }
}

void PatrolDebriefingScreen::ShowPart(const TextMeshPanel& panel, int32_t value) const {
    const std::string number = StringUtils::Int2StrSpaced(value);
    const Ref<Label>& label = panel.Content();
    // Zero and negative values show as the bare number; from 1 up the number goes through the
    // localized format. So 0 appears unadorned, while 1 is already formatted.
    if (label)
        label->SetText(value < 1 ? number : Localized(_bonusCountFormat, number));
}

void PatrolDebriefingScreen::SetScore(const PatrolModeCompleteData& data, bool isVictory) {
    // Strictly greater, so equalling the old best is no record: 1200 before and 1500 now is one,
    // 1500 before and 1500 now is not.
    const bool record = data.PrevMaxScore < data.TotalScore;
    // Defeat outranks a record in the title: a lost battle with 1500 against 1200 still gets the
    // _looseString text, although the best-score panel below treats it as a record.
    if (_resultTitle)
        _resultTitle->SetText(LocalizedOrKey(!isVictory ? _looseString : record ? _recordString : _resultString));
    if (!record && _maxScore.Panel()) {
        PanelExtensions::Show(&_maxScore, StringUtils::Int2StrSpaced(data.PrevMaxScore));
        PanelExtensions::Hide(&_bestMaxScore);
    } else if (_bestMaxScore.Panel()) {
        PanelExtensions::Show(&_bestMaxScore, StringUtils::Int2StrSpaced(data.TotalScore));
        PanelExtensions::Hide(&_maxScore);
    }
    if (_currentScore)
        _currentScore->SetText(StringUtils::Int2StrSpaced(data.TotalScore));
    ShowPart(_score, data.Score);
    ShowPart(_noDeathScore, data.NoDeathScore);
    ShowPart(_cleanLevelScore, data.CleanLevelScore);
    ShowPart(_bonusScore, data.BonusScore);
}

} // namespace corvane
