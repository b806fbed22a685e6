/*
 * Declares the patrol debriefing in its three layers: the config with its factory, the presenter,
 * and the view as an interface plus its screen. The presenter knows only the interface, so data
 * goes down through the Set calls and clicks come back through signals. The parameters object
 * links the layers: the config fills in where the buttons lead, the battle's outcome is set on it
 * afterwards, and the presenter holds it for as long as it lives.
 */
#pragma once

#include "base/signal.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/battle/debriefing_parameters.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <vector>

namespace corvane {

class GameplayCompleteHolder;
class IViewManager;
class Label;
class PatrolModeCompleteData;
class PatrolModeData;
class RewardResultBase;
class RewardsContent;

// Filled in two steps: the config writes the two presenter ids, and SetComplete adds the outcome
// through the debriefing interface. It has to be there by the time DoOpen runs, since the view is
// filled from it once.
struct PatrolDebriefingPresenterParameters final : Object, IPresenterParameters, IDebriefingPresenterParameters {
    ConfigId<AbstractPresenterConfig> RatingPresenter;
    ConfigId<AbstractPresenterConfig> MissionsPresenter;
    Ptr<GameplayCompleteHolder> Complete;

    void SetComplete(Ptr<GameplayCompleteHolder> complete) override { Complete = std::move(complete); }
};

// The patrol debriefing as its presenter sees it.
class IPatrolDebriefingView : public IWindowView {
public:
    // The screen raises these from its Action methods. The presenter listens only between DoOpen
    // and DoClose, so a click outside that span does not reach it.
    Signal<> OpenRatingEvent;
    Signal<> RetryEvent;
    Signal<> GoBackEvent;

    virtual void SetRewards(const std::vector<Ptr<RewardResultBase>>& rewards) = 0;
    virtual void SetLeagueTitle(const std::string& title) = 0;
    // Takes the score by reference to what may be a temporary; an implementation must copy what it
    // wants to keep.
    virtual void SetScore(const PatrolModeCompleteData& data, bool isVictory) = 0;
};

// After a patrol battle: its score in parts against the point's best, the league, the rewards, and the ways on: the
// leaderboard, the same point again, or back to the patrol.
class PatrolDebriefingPresenter final : public AbstractPresenter<IPatrolDebriefingView> {
public:
    explicit PatrolDebriefingPresenter(Ptr<PatrolDebriefingPresenterParameters> parameters)
        : _parameters(std::move(parameters)) {}

protected:
    void DoOpen(IPatrolDebriefingView& view) override;
    void DoClose(IPatrolDebriefingView& view) override;

private:
    // Looked up anew on each call from the completed mission's point, and null when that point has
    // no patrol mode.
    Ref<PatrolModeData> Mode() const;
    // Passes false, so if the rating does not open the player stays on the debriefing.
    void OnOpenRating() { OpenAfterInfo(_parameters->RatingPresenter, false); }
    void OnRetry();
    // Passes true, so the button still leaves the screen when the missions presenter does not
    // open.
    void OnGoBack() { OpenAfterInfo(_parameters->MissionsPresenter, true); }
    // Once the patrol's standing is fresh; `leaveOtherwise` closes the screen when that presenter does not open.
    void OpenAfterInfo(ConfigId<AbstractPresenterConfig> presenter, bool leaveOtherwise);

    // Shared with whoever made it and read at the time of each action, never null by the factory's
    // precondition.
    Ptr<PatrolDebriefingPresenterParameters> _parameters;
};

class PatrolDebriefingPresenterFactory final : public Object,
                                               public IPresenterFactory<PatrolDebriefingPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    // Tests the prefab alone; the parameters are neither read nor checked.
    bool CanOpen(PrefabId prefab, const Ptr<PatrolDebriefingPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<PatrolDebriefingPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    // Injected through Declare, which must have taken effect before Open uses it without a test.
    Ref<IViewManager> _viewManager;
};

class PatrolDebriefingPresenterConfig final
    : public PresenterConfig<PatrolDebriefingPresenterParameters, PatrolDebriefingPresenterFactory> {
public:
    // Links as configured; Parameters passes on just their ids.
    PresenterConfigLinkSafe RatingPresenter;
    PresenterConfigLinkSafe MissionsPresenter;

    static void Describe(Fields<PatrolDebriefingPresenterConfig>& f);

protected:
    Ptr<PatrolDebriefingPresenterParameters> Parameters() const override;
};

// The screen. Every part may be missing from a template; what is missing is skipped.
class PatrolDebriefingScreen final : public ScreenView<IPatrolDebriefingView> {
public:
    static void Describe(Fields<PatrolDebriefingScreen>& f);

    // The Action methods are registered by name in Describe and do nothing but raise the matching
    // signal, so the decisions stay in the presenter.
    void ActionOpenRating() { OpenRatingEvent(); }
    void ActionRetry() { RetryEvent(); }
    void ActionGoBack() { GoBackEvent(); }

    void SetRewards(const std::vector<Ptr<RewardResultBase>>& rewards) override;
    void SetLeagueTitle(const std::string& title) override;
    void SetScore(const PatrolModeCompleteData& data, bool isVictory) override;

    // What the screen shows, for its tests.
    const Ref<Label>& ResultTitle() const { return _resultTitle; }
    const Ref<Label>& LeagueTitle() const { return _leagueTitle; }
    const Ref<Label>& CurrentScore() const { return _currentScore; }
    const TextMeshPanel& MaxScore() const { return _maxScore; }
    const TextMeshPanel& BestMaxScore() const { return _bestMaxScore; }
    const TextMeshPanel& ScorePart(int index) const;

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void ShowPart(const TextMeshPanel& panel, int32_t value) const;

    Ref<Label> _resultTitle;
    // Localization keys for the result title, of which SetScore picks one: _looseString on defeat,
    // _recordString on a winning record, _resultString on any other win.
    std::string _resultString;
    std::string _recordString;
    std::string _looseString;
    // SetScore shows one of this pair and hides the other: the previous best when it was not
    // beaten, the new total when it was.
    TextMeshPanel _maxScore;
    TextMeshPanel _bestMaxScore;
    Ref<Label> _currentScore;
    TextMeshPanel _score;
    TextMeshPanel _noDeathScore;
    TextMeshPanel _cleanLevelScore;
    TextMeshPanel _bonusScore;
    // Receives the spaced number as its argument, and is used only for parts of at least 1.
    std::string _bonusCountFormat;
    Ref<Label> _leagueTitle;
    Ref<RewardsContent> _rewardsContent;
};

} // namespace corvane
