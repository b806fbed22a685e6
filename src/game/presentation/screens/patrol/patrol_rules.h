/*
 * Lays out the league rules screen in four layers. The config holds links to assets and turns them
 * into ids through Parameters(). The factory takes those ids and opens the screen, the presenter
 * works on it through IPatrolRulesView, and PatrolRulesView implements that interface with blocks,
 * labels and 3D controllers. Rewards, texts and the ship go from the presenter to the view. Input
 * comes back in two ways: as ShipInfoEvent, and through the click callback handed over together
 * with the rewards.
 */
#pragma once

#include "base/signal.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <string>
#include <vector>

namespace corvane {

class IModeManager;
class IShipManager;
class IViewManager;
class IWindowManager;
class Label;
class ModeConfig;
class PatrolModeData;
class PatrolPointsRewards;
class PatrolTopRewards;
class RectTransform;
class ShipConfig;
class UI3DController;

// What the rules screen's presenter sees of it.
class IPatrolRulesView : public IWindowView {
public:
    // Raised by PatrolRulesView::OnShipButtonClick. Clicks on rewards don't use a signal: they go
    // to the callback given to the two reward setters.
    Signal<> ShipInfoEvent;

    // offerInactive and the callback cover the whole list, not one entry of it, so all the entries
    // of a call share the same state and the same click handler.
    virtual void SetPatrolLeagueRewards(const std::vector<Ptr<PatrolTopRewards>>& data, bool offerInactive,
                                        UniSlot::ClickCallback callback) = 0;
    virtual void SetPatrolPointsRewards(const std::vector<Ptr<PatrolPointsRewards>>& data, bool offerInactive,
                                        UniSlot::ClickCallback callback) = 0;
    virtual void SetLeagueDescription(const std::string& description) = 0;
    virtual void SetShip(PrefabId shipPrefab, bool owned, Rank rank, PrefabId effectsPrefab, PrefabId podiumPrefab) = 0;
    virtual void SetNoRewards(const std::string& value) = 0;
};

struct PatrolRulesPresenterParameters : Object, IPresenterParameters {
    // The field hides the type of the same name within the struct, so a later line that means the
    // type has to say class ModeConfig. The config and the shop's parameters do the same.
    ConfigId<ModeConfig> ModeConfig;
    PrefabId BattlePassInfoPopup;
    ConfigId<ShipConfig> DemoShip;
    // The same default as in PatrolRulesPresenterConfig. If one changes, change the other, or
    // parameters made by hand will differ from those made from a config.
    Rank DemoShipRank = Rank::C;
    // Spelled EffectPrefab here and EffectsPrefab in the config, so a search for one name doesn't
    // find the other.
    PrefabId EffectPrefab;
    PrefabId PodiumPrefab;
};

// The rules of the player's league: what it is, its demo ship, and what each range of places and of scores earns,
// with the battle pass's extra.
class PatrolRulesPresenter final : public AbstractPresenter<IPatrolRulesView> {
public:
    PatrolRulesPresenter(Ref<IWindowManager> windows, Ref<IShipManager> ships, Ref<PatrolModeData> mode,
                         Ptr<PatrolRulesPresenterParameters> parameters);

protected:
    void DoOpen(IPatrolRulesView& view) override;
    void DoClose(IPatrolRulesView& view) override;

private:
    void OnShipInfo();
    // Receives a bare Object, so the handler has to find out what was clicked before it can use it
    // as anything more.
    void OnBattlePassRewardAction(const Ptr<Object>& clicked);

    Ref<IWindowManager> _windowManager;
    Ref<IShipManager> _shipManager;
    Ref<PatrolModeData> _modeData;
    Ptr<PatrolRulesPresenterParameters> _parameters;
};

class PatrolRulesPresenterFactory final : public Object, public IPresenterFactory<PatrolRulesPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    // Only the prefab decides. The parameters are left unnamed and unread, so a yes says nothing
    // about the mode, whereas the shop's factory looks the mode up as well.
    bool CanOpen(PrefabId prefab, const Ptr<PatrolRulesPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<PatrolRulesPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
    Ref<IModeManager> _modeManager;
    Ref<IShipManager> _shipManager;
};

class PatrolRulesPresenterConfig final
    : public PresenterConfig<PatrolRulesPresenterParameters, PatrolRulesPresenterFactory> {
public:
    // Links are held here and ids in the parameters, so the presenter and the factory don't depend
    // on the link types.
    ModeConfigLinkSafe ModeConfig;
    SceneObjectLinkSafe BattlePassInfoPopup;
    ShipConfigLinkSafe DemoShip;
    Rank DemoShipRank = Rank::C;
    SceneObjectLinkSafe EffectsPrefab;
    SceneObjectLinkSafe PodiumPrefab;

    static void Describe(Fields<PatrolRulesPresenterConfig>& f);

protected:
    Ptr<PatrolRulesPresenterParameters> Parameters() const override;
};

// One block of the rules: a range of places or of scores, its rewards and the battle pass's extra.
class PatrolPositionRewards final : public Component {
public:
    static void Describe(Fields<PatrolPositionRewards>& f);

    // The value comes as finished text, so a range such as 1 to 3 has to be written out by the
    // caller. The bonus is a single reward kept apart from the list, in step with the one
    // _bonusSlot beside the many _slots.
    void Create(const std::vector<IRewardObjectLinkSafe>& rewards, const std::string& value, bool position,
                bool offerInactive, UniSlot::ClickCallback callback, const IRewardObjectLinkSafe& bonusReward);

    const Ref<Label>& PositionText() const { return _positionText; }
    const Ref<SceneObject>& BonusObject() const { return _bonusObj; }
    const std::vector<Ref<SceneObject>>& Slots() const { return _slots; }

    void OnDisable() override;

private:
    Ref<SceneObject> _slot;
    Ref<SceneObject> _bonusObj;
    Ref<UniSlot> _bonusSlot;
    Ref<RectTransform> _content;
    Ref<Label> _positionText;
    std::string _positionLocalization;
    std::string _pointsLocalization;
    std::vector<Ref<SceneObject>> _slots;
};

class PatrolRulesView final : public ScreenView<IPatrolRulesView> {
public:
    static void Describe(Fields<PatrolRulesView>& f);

    void SetPatrolLeagueRewards(const std::vector<Ptr<PatrolTopRewards>>& data, bool offerInactive,
                                UniSlot::ClickCallback callback) override;
    void SetPatrolPointsRewards(const std::vector<Ptr<PatrolPointsRewards>>& data, bool offerInactive,
                                UniSlot::ClickCallback callback) override;
    void SetLeagueDescription(const std::string& description) override;
    void SetShip(PrefabId shipPrefab, bool owned, Rank rank, PrefabId effectsPrefab, PrefabId podiumPrefab) override;
    void SetNoRewards(const std::string& value) override;

    // Only passes the press on. What happens next is up to whoever has subscribed to
    // ShipInfoEvent.
    void OnShipButtonClick() { ShipInfoEvent(); }

    // Gives out the list itself, not a copy: a caller that holds on to the reference sees later
    // changes, and must not be looping over it while blocks are added or removed.
    const std::vector<Ref<PatrolPositionRewards>>& Blocks() const { return _blocks; }
    const Ref<Label>& ShipText() const { return _shipText; }
    const Ref<SceneObject>& GetShipText() const { return _getShipText; }
    const TextMeshPanel& NoRewards() const { return _noRewards; }
    const Ref<Label>& LeagueText() const { return _leagueText; }

protected:
    void AfterClose() override;

private:
    Ref<PatrolPositionRewards> AddBlock();

    Ref<RectTransform> _content;
    SceneObjectLinkSafe _positionPrefab;
    Ref<Label> _shipText;
    Ref<SceneObject> _getShipText;
    // The ship, podium and effects have a controller each, matching the three separate prefabs
    // that SetShip takes.
    Ref<UI3DController> _ship;
    Ref<UI3DController> _podium;
    Ref<UI3DController> _effects;
    Ref<Label> _leagueText;
    TextMeshPanel _noRewards;
    std::string _hasShip;
    std::string _noShip;
    std::string _noRewardsScoreFormat;
    std::vector<Ref<PatrolPositionRewards>> _blocks;
};

} // namespace corvane
