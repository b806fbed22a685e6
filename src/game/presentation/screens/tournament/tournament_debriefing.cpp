/*
 * Shows the outcome of a tournament raid and, separately, a one-button closing notice. The factory
 * hands the battle's completion holder to a presenter, which unpacks it once on opening and pushes
 * rewards, enemy, fallen platforms and ratings into the window. The window passes these to two
 * blocks that it spawns in OnCreate, and skips the calls whose block is absent. Its rewards
 * animation waits for the opening animation, except on a return from the stack. The notice's
 * presenter closes its view and then runs the caller's callback.
 */
#include "game/presentation/screens/tournament/tournament_debriefing.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "game/ground/connection/data/gameplay_complete_data.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/missions/mission_result.h"
#include "game/presentation/screens/battle/enemy_content.h"
#include "game/presentation/screens/debriefing/debriefing_blocks.h"
#include "game/presentation/screens/debriefing/rewards_content.h"

namespace corvane {

// The config and the factory

void TournamentDebriefingPresenterConfig::Describe(Fields<TournamentDebriefingPresenterConfig>& f) {
    f.With(ConfigTypeId{461});
    DescribePrefab(f);
}

void TournamentDebriefingPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
}

bool TournamentDebriefingPresenterFactory::Open(PrefabId prefab, const Ptr<DebriefingPresenterParameters>& parameters,
                                                bool pushCurrentToStack) {
    // Null parameters still open the screen: the presenter gets a null holder and shows its empty
    // state.
    const auto presenter = Make<TournamentDebriefingPresenter>(parameters ? parameters->Complete : nullptr);
    return _viewManager->OpenScreen<ITournamentDebriefingView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

void TournamentDebriefingPresenter::DoOpen(ITournamentDebriefingView& view) {
    // With no result the enemy is hidden and the ratings are zero, which makes the window show its
    // "not changed" message.
    if (!_complete) {
        view.HideEnemy();
        view.SetRating(0, 0);
        view.SetEnemyRating(0, 0);
        return;
    }
    view.SetRewards(_complete->Rewards());
    const Ptr<IMissionResult>& result = _complete->Mission();
    if (const Ptr<IUserInfo> enemy = result ? result->Enemy() : nullptr)
        view.SetEnemy(enemy->Nickname(), enemy->Avatar(), enemy->Country());
    else
        view.HideEnemy();
    // Entries without a value are dropped and the rest keep their order, so three entries with an
    // empty middle one give two platforms. A missing mission result gives an empty list, which is
    // still sent to the view.
    std::vector<PlatformInfo> platforms;
    if (result)
        for (const std::optional<PlatformInfo>& platform : OrEmpty(result->PlatformData()))
            if (platform)
                platforms.push_back(*platform);
    view.SetCompletedStages(platforms);
    const Ptr<TournamentCompleteData> data = _complete->TryGet<TournamentCompleteData>();
    // Stands in when the holder carries no tournament data, so the calls below need no second
    // path. It must outlive the reference bound to it on the next line.
    const TournamentCompleteData none;
    const TournamentCompleteData& rating = data ? *data : none;
    // The total delta includes the bonus, so the bonus is taken out before the two are shown
    // apart: a delta of 30 with a bonus of 10 is sent as 20 and 10.
    view.SetRating(rating.RatingDelta - rating.BonusRatingDelta, rating.BonusRatingDelta);
    view.SetEnemyRating(rating.EnemyRating, rating.EnemyRatingDelta);
}

// The window

void TournamentDebriefingWindow::Describe(Fields<TournamentDebriefingWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_animation", &TournamentDebriefingWindow::_animation);
    f("_tournamentIcon", &TournamentDebriefingWindow::_tournamentIcon);
    f("_enemyGroup", &TournamentDebriefingWindow::_enemyGroup);
    f("_rewardsGroup", &TournamentDebriefingWindow::_rewardsGroup);
    f("_ratingNotChangedKey", &TournamentDebriefingWindow::_ratingNotChangedKey);
    f("_scoreMessageKey", &TournamentDebriefingWindow::_scoreMessageKey);
    f("_ratingIcon", &TournamentDebriefingWindow::_ratingIcon);
}

void TournamentEndPopup::Describe(Fields<TournamentEndPopup>& f) {
    f.Base<PopupContent>();
    f("_header", &TournamentEndPopup::_header);
    f.Method("OnButtonClick", &TournamentEndPopup::OnButtonClick);
}

const Registered<TournamentDebriefingPresenterConfig, TournamentDebriefingWindow, TournamentEndPopup> registered;

// Creates the blocks inside their groups. A group that is not set leaves its block null, which is
// why the setters test for it.
void TournamentDebriefingWindow::OnCreate() {
    ScreenView<ITournamentDebriefingView>::OnCreate();
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    if (_enemyGroup)
        _enemyContent = SpawnDebriefingBlock<EnemyContent>(prefabs->DebriefingEnemy, _enemyGroup);
    if (_rewardsGroup)
        _rewardsContent = SpawnDebriefingBlock<RewardsContent>(prefabs->DebriefingRewards, _rewardsGroup);
}

// A coroutine that resumes once the animation has ended. Its parameters are taken by value because
// they must stay alive across the yield, after the caller has returned.
Routine TournamentDebriefingWindow::ShowAfter(Ref<AnimationPlayer> animation, Action callback) {
    animation->Play();
    co_yield Make<WaitForAnimationEnd>(animation);
    if (callback)
        callback();
}

void TournamentDebriefingWindow::BeforeOpen() {
    ScreenView<ITournamentDebriefingView>::BeforeOpen();
    // A screen that comes back from the stack shows at once.
    const bool fromStack = WindowData() && WindowData()->FromStack;
    // The flag is captured by value, since the action may run after this method has returned.
    const Action animateRewards(this, [this, fromStack] {
        if (_rewardsContent)
            _rewardsContent->Animate(fromStack);
    });
    // Without an opening animation there is nothing to wait for, so the rewards start at once, as
    // they do on a return from the stack.
    if (!fromStack && _animation)
        StartRoutine(ShowAfter(_animation, animateRewards));
    else
        animateRewards();
}

void TournamentDebriefingWindow::AfterClose() {
    if (_rewardsContent)
        _rewardsContent->Clear();
    ScreenView<ITournamentDebriefingView>::AfterClose();
}

// The tournament config's icon takes precedence over the window's own. Both the player's and the
// enemy's score use this choice.
AssetId<Sprite> TournamentDebriefingWindow::RatingIcon() const {
    const SpriteLink& own = TournamentManagerConfig::Instance()->RatingIcon;
    return own ? own.Id() : _ratingIcon.Id();
}

void TournamentDebriefingWindow::SetRewards(const std::vector<Ptr<RewardResultBase>>& rewards) {
    if (_rewardsContent)
        _rewardsContent->Init(rewards);
}

void TournamentDebriefingWindow::SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country) {
    if (!_enemyGroup)
        return;
    // Undoes an earlier HideEnemy, which deactivates the whole group.
    _enemyGroup->SetActive(true);
    if (!_enemyContent)
        return;
    _enemyContent->SetUser(nickname, avatar, country);
    _enemyContent->HideViewButton();
    _enemyContent->SetVisiblePlatformLevels(false);
}

void TournamentDebriefingWindow::HideEnemy() {
    if (_enemyGroup)
        _enemyGroup->SetActive(false);
}

// The span points into the presenter's local vector, so it is valid only during this call.
void TournamentDebriefingWindow::SetCompletedStages(std::span<const PlatformInfo> platforms) {
    if (_enemyContent)
        _enemyContent->ShowCompletedStages(platforms);
}

void TournamentDebriefingWindow::SetRating(int32_t delta, int32_t bonus) {
    if (!_enemyContent)
        return;
    // Either part alone is enough to show the score: 0 with a bonus of 10 counts as a change. Each
    // branch hides what the other shows, so score and message do not appear together.
    if (delta != 0 || bonus != 0) {
        _enemyContent->ShowScore(Localized(_scoreMessageKey), RatingIcon(), 0, delta, bonus);
        _enemyContent->HideMessage();
    } else {
        _enemyContent->HideScore();
        _enemyContent->ShowMessage(Localized(_ratingNotChangedKey));
    }
}

void TournamentDebriefingWindow::SetEnemyRating(int32_t rating, int32_t delta) {
    if (!_enemyContent)
        return;
    _enemyContent->HideEnemySubTitle();
    _enemyContent->ShowEnemyScore(RatingIcon(), rating, delta, 0);
}

void TournamentDebriefingWindow::SetLeagueIcon(AssetId<Sprite> icon) {
    if (_tournamentIcon && icon.Valid())
        _tournamentIcon->SetSprite(corvane::Load(icon));
}

// The end popup

void TournamentEndPopup::BeforeOpen() {
    PopupContent::BeforeOpen();
    if (SetPopupHeader)
        SetPopupHeader(_header);
}

void TournamentEndPresenter::OnOpen(ITournamentEndView& view) {
    _view = &view;
    // The interface is not an Object itself, so the guard comes from a cast to the component
    // behind it. If the cast fails the guard is null and OnButton does nothing.
    _viewGuard = Ref<Object>(dynamic_cast<Object*>(&view));
    view.ButtonEvent.Add(this, &TournamentEndPresenter::OnButton);
}

void TournamentEndPresenter::OnClose(ITournamentEndView& view) {
    view.ButtonEvent.Remove(this, &TournamentEndPresenter::OnButton);
    _view = nullptr;
    _viewGuard = nullptr;
}

void TournamentEndPresenter::OnButton() {
    // The raw pointer alone cannot tell that the view has been destroyed, so the guard is tested
    // too before it is used.
    if (!_view || !_viewGuard)
        return;
    // The view is told to close before the callback runs, so a callback that opens another window
    // does so after that request.
    _view->CloseView();
    if (_closeCallback)
        _closeCallback();
}

} // namespace corvane
