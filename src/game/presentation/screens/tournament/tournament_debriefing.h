#pragma once

#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/social/user_info.h"
#include "game/presentation/screens/debriefing/debriefing_presenter.h"

#include <span>
#include <vector>

namespace corvane {

class AnimationPlayer;
class EnemyContent;
class GameplayCompleteHolder;
class IViewManager;
class Image;
class RewardResultBase;
class RewardsContent;
struct PlatformInfo;

// What the tournament debriefing's presenter sees of its screen.
class ITournamentDebriefingView : public IWindowView {
public:
    virtual void SetRewards(const std::vector<Ptr<RewardResultBase>>& rewards) = 0;
    virtual void SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country) = 0;
    virtual void HideEnemy() = 0;
    virtual void SetCompletedStages(std::span<const PlatformInfo> platforms) = 0;
    // The rating won without its bonus part, and that part.
    virtual void SetRating(int32_t delta, int32_t bonus) = 0;
    virtual void SetEnemyRating(int32_t rating, int32_t delta) = 0;
};

// A raid's result: the rewards, the enemy with the platforms that fell, the rating won with its bonus part (or that it
// did not change), and the enemy's rating with what the raid did to it.
class TournamentDebriefingPresenter final : public AbstractPresenter<ITournamentDebriefingView> {
public:
    explicit TournamentDebriefingPresenter(Ptr<GameplayCompleteHolder> complete) : _complete(std::move(complete)) {}

protected:
    void DoOpen(ITournamentDebriefingView& view) override;
    void DoClose(ITournamentDebriefingView&) override {}

private:
    Ptr<GameplayCompleteHolder> _complete;
};

class TournamentDebriefingPresenterFactory final : public Object,
                                                   public IPresenterFactory<DebriefingPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<DebriefingPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<DebriefingPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
};

// Names only the screen's template; every request for its parameters makes new ones for the battle to fill.
class TournamentDebriefingPresenterConfig final
    : public PresenterConfig<DebriefingPresenterParameters, TournamentDebriefingPresenterFactory> {
public:
    static void Describe(Fields<TournamentDebriefingPresenterConfig>& f);

protected:
    Ptr<DebriefingPresenterParameters> Parameters() const override { return Make<DebriefingPresenterParameters>(); }
};

// The tournament debriefing's screen, over the battle screens' enemy card and rewards row.
class TournamentDebriefingWindow final : public ScreenView<ITournamentDebriefingView> {
public:
    static void Describe(Fields<TournamentDebriefingWindow>& f);

    void SetRewards(const std::vector<Ptr<RewardResultBase>>& rewards) override;
    void SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country) override;
    void HideEnemy() override;
    void SetCompletedStages(std::span<const PlatformInfo> platforms) override;
    void SetRating(int32_t delta, int32_t bonus) override;
    void SetEnemyRating(int32_t rating, int32_t delta) override;
    void SetLeagueIcon(AssetId<Sprite> icon);

    const Ref<EnemyContent>& Enemy() const { return _enemyContent; }
    const Ref<RewardsContent>& Rewards() const { return _rewardsContent; }
    const Ref<SceneObject>& EnemyGroup() const { return _enemyGroup; }

protected:
    void OnCreate() override;
    void BeforeOpen() override;
    void AfterClose() override;

private:
    static Routine ShowAfter(Ref<AnimationPlayer> animation, Action callback);
    AssetId<Sprite> RatingIcon() const;

    Ref<AnimationPlayer> _animation;
    Ref<Image> _tournamentIcon;
    Ref<SceneObject> _enemyGroup;
    Ref<SceneObject> _rewardsGroup;
    std::string _ratingNotChangedKey;
    std::string _scoreMessageKey;
    // Shown for the rating while the tournament names no icon of its own.
    SpriteLink _ratingIcon;
    Ref<EnemyContent> _enemyContent;
    Ref<RewardsContent> _rewardsContent;
};

// A one-button notice in the popup shell: its header and a button that closes it.
class ITournamentEndView : public IWindowView {
public:
    Signal<> ButtonEvent;

    virtual void CloseView() = 0;
};

class TournamentEndPopup final : public PopupContent, public ITournamentEndView {
public:
    static void Describe(Fields<TournamentEndPopup>& f);

    void CloseView() override { PopupContent::ActionClose(); }
    void ActionClose() override { PopupContent::ActionClose(); }
    void OnButtonClick() { ButtonEvent(); }
    void BeforeOpen() override;

private:
    std::string _header;
};

// Closes the notice and then runs the callback that its caller gave.
class TournamentEndPresenter final : public Object {
public:
    explicit TournamentEndPresenter(Action closeCallback) : _closeCallback(std::move(closeCallback)) {}

    void OnOpen(ITournamentEndView& view);
    void OnClose(ITournamentEndView& view);

private:
    void OnButton();

    Action _closeCallback;
    // The view is a component: the guard reads as null once it has gone.
    Ref<Object> _viewGuard;
    ITournamentEndView* _view = nullptr;
};

} // namespace corvane
