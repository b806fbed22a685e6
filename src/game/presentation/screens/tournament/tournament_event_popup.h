/*
 * Declares the league popup as a chain from config to view: the config makes the parameters, the
 * factory checks whether the popup may open and builds the presenter, and the presenter drives the
 * popup through ITournamentEventView alone. Button presses travel the other way, as signals that
 * the presenter listens to between DoOpen and DoClose.
 */
#pragma once

#include "base/signal.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"

namespace corvane {

class Button;
class IRewardObject;
class ITimeManager;
class IViewManager;
class Image;
class LayoutElement;
class Label;
class ScrollView;
class TournamentManager;
class UI3DController;
class UniSlot;

// What the league popup shows, as its presenter sees it.
class ITournamentEventView : public IWindowView {
public:
    Signal<> BattleEvent;
    Signal<> RewardsEvent;

    // Takes text ready for display; the presenter has already localized it.
    virtual void SetLeagueText(std::string_view text) = 0;
    // True picks the wording for a league that differs from the stored one, false the wording for
    // the same league.
    virtual void SetLeagueChangeText(bool changed) = 0;
    virtual void SetLeagueIcon(AssetId<Sprite> sprite) = 0;
    // Replaces whatever was shown before; an empty list hides the reward area.
    virtual void SetRewards(const std::vector<Ptr<IRewardObject>>& rewards) = 0;
    virtual void SetArtObject(AssetId<SceneObject> prefab) = 0;
};

struct TournamentEventPresenterParameters : Object, IPresenterParameters {
    uint32_t Config = 0; // The key under which the last showing is kept.
    ConfigId<AbstractPresenterConfig> RewardsPresenter;
    ConfigId<AbstractPresenterConfig> RatingPresenter;
    AssetId<SceneObject> ArtSpawnPrefab;
};

// Greets the player once a run with the league of this run, and what its first place pays.
class TournamentEventPresenter final : public AbstractPresenter<ITournamentEventView> {
public:
    TournamentEventPresenter(Ref<TournamentManager> tournament, Ref<ITimeManager> time,
                             Ptr<TournamentEventPresenterParameters> parameters);

protected:
    void DoOpen(ITournamentEventView& view) override;
    void DoClose(ITournamentEventView& view) override;

private:
    void OnBattle();
    void OnRewards();

    Ref<TournamentManager> _tournament;
    Ref<ITimeManager> _time;
    Ptr<TournamentEventPresenterParameters> _parameters;
};

// CanOpen holds the once-a-run rule, and Open applies it again before it builds a presenter.
class TournamentEventPresenterFactory final : public Object,
                                              public IPresenterFactory<TournamentEventPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<TournamentEventPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<TournamentEventPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _views;
    Ref<ITimeManager> _time;
    Ref<TournamentManager> _tournament;
};

class TournamentEventPresenterConfig final
    : public PresenterConfig<TournamentEventPresenterParameters, TournamentEventPresenterFactory> {
public:
    // Opened by the rewards button, with ForceBattleBack set on its parameters.
    PresenterConfigLinkSafe RewardsPresenter;
    // Opened by the battle button, once the popup has been told to close.
    PresenterConfigLinkSafe RatingPresenter;
    SceneObjectLinkSafe ArtSpawnPrefab;

    static void Describe(Fields<TournamentEventPresenterConfig>& f);

protected:
    Ptr<TournamentEventPresenterParameters> Parameters() const override;
};

class TournamentEventPopup final : public WindowView<ITournamentEventView> {
public:
    static void Describe(Fields<TournamentEventPopup>& f);

    // Called by name from the prefab's button, through Describe. With no presenter subscribed, a
    // press does nothing.
    void ActionBattle() {
        if (BattleEvent.HasListeners())
            BattleEvent();
    }
    void ActionRewards() {
        if (RewardsEvent.HasListeners())
            RewardsEvent();
    }

    void SetLeagueText(std::string_view text) override;
    void SetLeagueChangeText(bool changed) override;
    void SetLeagueIcon(AssetId<Sprite> sprite) override;
    void SetRewards(const std::vector<Ptr<IRewardObject>>& rewards) override;
    void SetArtObject(AssetId<SceneObject> prefab) override;

    // What it shows, for its tests.
    const Ref<Label>& LeagueText() const { return _leagueText; }
    const Ref<Label>& ChangeLeagueText() const { return _changeLeagueText; }
    const std::vector<Ref<UniSlot>>& Slots() const { return _slots; }
    const Ref<Button>& RewardButton() const { return _rewardButton; }

protected:
    void AfterClose() override;

private:
    void ReturnSlots();

    Ref<UI3DController> _objectHolder;
    Ref<Button> _rewardButton;
    Ref<Label> _leagueText;
    Ref<Label> _changeLeagueText;
    Ref<Image> _leagueIcon;
    Ref<SceneObject> _rewardsContainer;
    Ref<LayoutElement> _rewardsLayout;
    // Two roles: the container height above which the rewards scroll, and the minimum height of
    // the layout while they do not.
    float _layoutDefaultHeight = 0;
    // The minimum height of the layout while the rewards scroll.
    float _layoutScrollHeight = 0;
    // Switched on only while the rewards scroll; null entries are skipped.
    std::vector<Ref<SceneObject>> _scrollObjects;
    Ref<ScrollView> _scrollRect;
    // Localization keys, not texts: this one for a changed league, the next for an unchanged one.
    std::string _toLeagueKey;
    std::string _inLeagueKey;
    // The slots on show, none of them null. Each must go back through ReturnSlots, since dropping
    // the reference alone would leave its object in the container.
    std::vector<Ref<UniSlot>> _slots;
};

} // namespace corvane
