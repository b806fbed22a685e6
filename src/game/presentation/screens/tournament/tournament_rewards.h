/*
 * Declares the tournament rewards screen from its config down to a single reward row. Presenter
 * and window know each other through ITournamentRewardsView: the presenter calls its setters, and
 * the window raises its two signals when a button is clicked. The config produces the parameters,
 * and the factory builds a presenter from them and opens the screen with it. The window owns the
 * rows by place and each row owns its reward slots, both spawned on demand and given back later.
 */
#pragma once

#include "base/routine_runner.h"
#include "base/signal.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"

#include <span>

namespace corvane {

class Button;
class ButtonController;
class CanvasGroup;
class IRewardObject;
class IShipManager;
class ITimeManager;
class IViewManager;
class IWindowManager;
class Label;
class MailTemplateConfig;
class RoundPageScroll;
class ScrollView;
class ShipConfig;
class TournamentLeagueConfig;
class TournamentManager;
class TournamentPositionReward;
class UI3DController;
class UniSlot;
struct TournamentLeagueRewardData;

namespace TournamentRewardLists {

// What a reward mail pays, as slots: each reward that is not hidden, as often as the mail gives it.
std::vector<Ptr<IRewardObject>> FromMail(const Ptr<MailTemplateConfig>& mail);
// The first reward row of the league that holds `position`; none for a position that no row holds.
Ptr<TournamentPositionReward> RowOf(const TournamentLeagueConfig& league, int32_t position);
// The range of a reward row: "4-10", or "1" for a row of one place.
std::string RangeText(int32_t from, int32_t to);

} // namespace TournamentRewardLists

// What the tournament's rewards screen shows, as its presenter sees it.
class ITournamentRewardsView : public IWindowView {
public:
    // Both signals are raised by the window's clicks. The presenter subscribes at the end of
    // DoOpen and lets go in DoClose.
    Signal<> ShipInfoEvent;
    Signal<> BattleEvent;

    virtual void SetShip(AssetId<SceneObject> shipPrefab, bool owned, Rank rank, AssetId<SceneObject> effectsPrefab,
                         AssetId<SceneObject> podiumPrefab) = 0;
    virtual void SetLeagueDescription(std::string_view description) = 0;
    virtual void SetGeneratorReward(int32_t value) = 0;
    // Places count from 1, and a userPosition of zero or less means that the player has none. The
    // span does not own its elements, so an implementation must not keep it past the call.
    virtual void SetRewards(std::span<const Ptr<TournamentPositionReward>> rewards, int32_t userPosition,
                            int32_t leagueCapacity) = 0;
    virtual void SetLeagueRewards(const std::vector<Ptr<TournamentLeagueRewardData>>& leagueRewards) = 0;
    virtual void SetBattleState(bool isActive) = 0;
    virtual void ScrollRewards(float value) = 0;
};

struct TournamentRewardsPresenterParameters : Object, IPresenterParameters {
    ConfigId<AbstractPresenterConfig> RatingPresenter;
    // The state of the battle button on opening. The check that DoOpen runs right afterwards can
    // still hide the button when no attack is possible.
    bool ForceBattleBack = false;
    ConfigId<ShipConfig> DemoShip;
    Rank DemoShipRank = Rank::None;
    AssetId<SceneObject> EffectPrefab;
    AssetId<SceneObject> PodiumPrefab;
};

// What the player's league pays: a ship to win, the points of a whole carrier, the rewards by place and a page for
// every league.
class TournamentRewardsPresenter final : public AbstractPresenter<ITournamentRewardsView> {
public:
    // Each service may be null, which switches off just the parts that need it. Null parameters
    // are replaced by default ones.
    TournamentRewardsPresenter(Ref<TournamentManager> tournament, Ref<IShipManager> ships, Ref<IWindowManager> windows,
                               Ref<ITimeManager> time, Ptr<TournamentRewardsPresenterParameters> parameters);

    // A page for every league of the tournament, in the config's order. A league without score rows shows zeros.
    static std::vector<Ptr<TournamentLeagueRewardData>> LeaguePages(ConfigId<TournamentLeagueConfig> current);

    void ScrollRewards(float value);

protected:
    void DoOpen(ITournamentRewardsView& view) override;
    void DoClose(ITournamentRewardsView& view) override;

private:
    // Listens to the time manager's tick and is also called once directly by DoOpen. It does
    // nothing without a view or a tournament manager.
    void OnSecond();
    void OnBattle();
    void OnShipInfo();

    Ref<TournamentManager> _tournament;
    Ref<IShipManager> _ships;
    Ref<IWindowManager> _windows;
    Ref<ITimeManager> _time;
    Ptr<TournamentRewardsPresenterParameters> _parameters;
    // Loaded in the constructor. It is null without a tournament manager or when the link loads
    // nothing, and the league's texts and reward rows are then left out.
    Ptr<TournamentLeagueConfig> _league;
    // Set once the tick has hidden the battle button and cleared by DoOpen. While it is set, the
    // tick does not ask CanAttack again.
    bool _notCanAttack = false;
};

class TournamentRewardsPresenterFactory final : public Object,
                                                public IPresenterFactory<TournamentRewardsPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    // Just the prefab decides. The parameters may be null, as the presenter falls back to
    // defaults.
    bool CanOpen(PrefabId prefab, const Ptr<TournamentRewardsPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<TournamentRewardsPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _views;
    Ref<TournamentManager> _tournament;
    Ref<IShipManager> _ships;
    Ref<IWindowManager> _windows;
    Ref<ITimeManager> _time;
};

class TournamentRewardsPresenterConfig final
    : public PresenterConfig<TournamentRewardsPresenterParameters, TournamentRewardsPresenterFactory> {
public:
    PresenterConfigLinkSafe RatingPresenter;
    ShipConfigLinkSafe DemoShip;
    int32_t DemoShipRank = 0;
    SceneObjectLinkSafe EffectsPrefab;
    SceneObjectLinkSafe PodiumPrefab;

    static void Describe(Fields<TournamentRewardsPresenterConfig>& f);

protected:
    Ptr<TournamentRewardsPresenterParameters> Parameters() const override;
};

// One row of the rewards by place: its range and the slots of its mail's rewards, in the player's look when the
// player stands in it.
class TournamentPositionRewards final : public Component {
public:
    static void Describe(Fields<TournamentPositionRewards>& f);

    void SetRewards(const TournamentPositionReward& rewards, bool containsPlayer);
    // A disabled row loses its slots, so it needs a new SetRewards call before it can show rewards
    // again.
    void OnDisable() override { ReturnSlots(); }

    const Ref<Label>& PositionText() const { return _positionText; }
    const std::vector<Ref<UniSlot>>& Slots() const { return _slots; }
    const Ref<SceneObject>& RewardsContainer() const { return _rewardsContainer; }
    const std::vector<Ref<SceneObject>>& PlayerVisualObjs() const { return _playerVisualObjs; }

private:
    void ReturnSlots();

    Ref<Label> _positionText;
    // The text to localize, into which the range of places, such as 4-10, is put as a variable.
    std::string _positionLocalization;
    Ref<SceneObject> _rewardsContainer;
    std::vector<Ref<SceneObject>> _defaultVisualObjs;
    std::vector<Ref<SceneObject>> _playerVisualObjs;
    // The slots that this row has to give back, in the order of the mail's rewards. Spawned
    // objects without a UniSlot do not get in.
    std::vector<Ref<UniSlot>> _slots;
};

class TournamentRewardsWindow final : public ScreenView<ITournamentRewardsView> {
public:
    static void Describe(Fields<TournamentRewardsWindow>& f);

    // A click before the presenter has subscribed, or after it has let go, finds no listener and
    // does nothing.
    void OnShipButtonClick() {
        if (ShipInfoEvent.HasListeners())
            ShipInfoEvent();
    }
    void OnBattleClick() {
        if (BattleEvent.HasListeners())
            BattleEvent();
    }
    void ActionNext();
    void ActionPrevious();

    void SetShip(AssetId<SceneObject> shipPrefab, bool owned, Rank rank, AssetId<SceneObject> effectsPrefab,
                 AssetId<SceneObject> podiumPrefab) override;
    void SetLeagueDescription(std::string_view description) override;
    void SetGeneratorReward(int32_t value) override;
    void SetRewards(std::span<const Ptr<TournamentPositionReward>> rewards, int32_t userPosition,
                    int32_t leagueCapacity) override;
    void SetLeagueRewards(const std::vector<Ptr<TournamentLeagueRewardData>>& leagueRewards) override;
    void SetBattleState(bool isActive) override;
    void ScrollRewards(float value) override;

    // What the screen shows, for its tests.
    const std::vector<Ref<TournamentPositionRewards>>& Rewards() const { return _rewards; }
    const Ref<SceneObject>& NoRewardsGroup() const { return _noRewardsGroup; }
    const std::vector<Ref<SceneObject>>& NoRewardsPlayerVisualObjs() const { return _noRewardsPlayerVisualObjs; }
    const Ref<Label>& NoRewardsPlaceText() const { return _noRewardsPlaceText; }
    const Ref<ButtonController>& BattleButton() const { return _battleButton; }
    const Ref<RoundPageScroll>& LeagueRewardScroll() const { return _leagueRewardScroll; }
    const Ref<Button>& NextButton() const { return _nextButton; }
    const Ref<Button>& PreviousButton() const { return _previousButton; }
    const Ref<SceneObject>& Content() const { return _content; }
    const Ref<Label>& ShipText() const { return _shipText; }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    // Has to run after each change of the page or of the number of pages.
    void UpdateScrollButtons();
    void ReturnRows();

    // Labels, buttons, models and scrolls may be left unset: the window tests each of them before
    // use and skips that part.
    Ref<Label> _generatorRewardText;
    Ref<ButtonController> _battleButton;
    Ref<SceneObject> _positionRewardsHolder;
    Ref<UI3DController> _ship;
    Ref<UI3DController> _podium;
    Ref<UI3DController> _effects;
    Ref<Label> _shipText;
    Ref<ScrollView> _scrollRect;
    Ref<SceneObject> _content;
    // Shown when the league has more places than the rows reach. It is also the scroll target for
    // a player whose place lies in no row.
    Ref<SceneObject> _noRewardsGroup;
    std::vector<Ref<SceneObject>> _noRewardsVisualObjs;
    std::vector<Ref<SceneObject>> _noRewardsPlayerVisualObjs;
    Ref<Label> _rewardsInLeagueText;
    Ref<Label> _noRewardsPlaceText;
    Ref<RoundPageScroll> _leagueRewardScroll;
    Ref<Button> _nextButton;
    Ref<Button> _previousButton;
    Ref<CanvasGroup> _nextButtonCanvas;
    Ref<CanvasGroup> _previousButtonCanvas;
    // The alpha of a page button that has no page to turn to; an enabled one gets 1.
    float _disabledButtonAlpha = 0.4f;
    std::string _rewardsInLeagueFormat;
    std::string _noRewardsPlaceFormat;
    std::string _hasShip;
    std::string _noShip;
    // The rows spawned by the last SetRewards, kept in the order of the rewards until ReturnRows
    // gives them back.
    std::vector<Ref<TournamentPositionRewards>> _rewards;
    // The repeated scroll that waits for the end of the frame. A new SetRewards call or closing
    // the window stops it.
    RoutineHandle _scrolling;
};

} // namespace corvane
