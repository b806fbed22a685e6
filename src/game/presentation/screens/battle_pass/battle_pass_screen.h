/*
 * Splits the battle pass between a sub scene, which holds the path, the wall and the camera's
 * movement, and a screen, which holds the labels, buttons and offer tiles. Each implements its own
 * view interface, so a caller can drive both without knowing the concrete classes. The screen
 * hands the sub scene's interface out through the callback of LoadMap and keeps its own reference
 * to the sub scene. Button presses leave the screen as events, and availability flags come in as
 * plain setters.
 */
#pragma once

#include "game/ground/app/loop/global.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/engine_utils/curves/ease_interpolator.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/battle_pass/battle_pass_presenter.h"

#include <set>

namespace corvane {

class AnimationPlayer;
class BattlePassNode;
class ButtonController;
class CameraPoint;
class Label;
class LobbyOfferItem;

// The path of the pass: its nodes in the order in which they fill, the wall before the premium track, and the lobby
// camera's point, which goes to the last node reached and follows the fills up the path.
class BattlePassSubScene final : public SubScene, public IBattlePassMapView, public ILateUpdateListener {
public:
    static void Describe(Fields<BattlePassSubScene>& f);

    // Both points are the same object, so there is one viewpoint whether or not something is
    // selected, and moving it changes what both calls describe.
    Ref<CameraPoint> SelectedPoint() const override { return _cameraPoint; }
    Ref<CameraPoint> DefaultPoint() const override { return _cameraPoint; }
    Routine DoActivate() override;

    IBattlePassNodeView* GetNodeView(int32_t number) override;
    void SetPremium(bool value, bool plus, bool animate) override;
    // Records the wish and nothing more. No animation starts at the call, so the flag has to be
    // set before the code that reads it runs.
    void ShowStartAnimation(bool value) override { _showStartAnimation = value; }
    void SetAnimationExcludeWindows(const std::vector<PrefabId>& excludeWindows) override;

    void Animate();
    // Ends the routine through its stored handle. The call itself does not touch _move or
    // _wallAnimation, so do not read it as a reset of those flags.
    void StopAnimation() { Global::Stop(_animationRoutine); }

    void ActionBattlePassOfferClick(bool exclusive);
    void ActionShipClick();
    void ActionSkinClick();
    void ActionDroneClick();

    void OnLateUpdate() override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::UI; }
    void OnEnable() override;
    void OnDisable() override;

    // Moving and WallAnimation are separate flags to be polled: one can be set while the other is
    // not, so code that waits for the path to settle has to ask both.
    bool Moving() const { return _move; }
    bool WallAnimation() const { return _wallAnimation; }
    // Hands out the member itself, not a copy, so the reference must not be kept longer than the
    // sub scene lives.
    const std::vector<Ref<BattlePassNode>>& Nodes() const { return _nodes; }

private:
    Routine AnimationRoutine();
    Ref<SceneObject> LastReached(bool shown) const;
    float RemainingFillTime() const;
    void WallCheck();
    bool CanClick() const;
    void SetAnchor(bool value);
    void PlaceCamera(Vector3 position);
    // Static, so neither of these can depend on the state of one sub scene. The press state that
    // belongs to the object is in _inputDown.
    static bool Pressed();
    static bool Released();

    Ref<SceneObject> _startPoint;
    Ref<SceneObject> _wallPoint;
    Ref<CameraPoint> _cameraPoint;
    std::vector<Ref<BattlePassNode>> _nodes;
    Ref<SceneObject> _battlePassGold;
    Ref<SceneObject> _battlePassGoldPlus;
    Ref<SceneObject> _battlePassOfferCompleted;
    std::vector<Ref<SceneObject>> _rearrangeExclude;
    float _wayAnimationSpeed = 0.5f;
    // By these defaults the start move lasts three times as long as the ordinary one, 3 against 1,
    // and has its own easing, so tuning one pair leaves the other alone.
    float _defaultMoveTime = 1;
    EaseInterpolatorType _defaultInterpolation = EaseInterpolatorType::Default;
    float _startMoveTime = 3;
    EaseInterpolatorType _startInterpolation = EaseInterpolatorType::SineEaseInOut;
    float _heightOffsetPercent = 0.2f;
    Ref<SceneObject> _wall;
    std::vector<Ref<SceneObject>> _wallAnimateOff;
    std::vector<Ref<SceneObject>> _wallAnimateOn;
    Ref<AnimationPlayer> _startAnimation;
    std::string _startClipName;
    std::string _idleClipName;

    // Starts at the same 0.5 as _wayAnimationSpeed but is a value of its own, so changing one does
    // not change the other.
    float _animationSpeed = 0.5f;
    bool _wallAnimation = false;
    RoutineHandle _animationRoutine;
    bool _move = false;
    Vector3 _startPosition;
    Vector3 _targetPosition;
    float _startTime = 0;
    float _moveTime = 0;
    bool _showStartAnimation = false;
    bool _inputDown = false;
    EaseInterpolatorType _interpolation = EaseInterpolatorType::Default;
    // A set, so an id that is put in twice is held once and removing it once is enough.
    std::set<uint32_t> _animationExcludeWindows;
};

// The battle pass screen over its path: the time left, the scores towards the next node, the ways to the pass's
// missions, quests, shop, rules and decks, the day's scores to collect and the offer tiles.
class BattlePassScreen final : public ScreenView<IBattlePassView> {
public:
    static void Describe(Fields<BattlePassScreen>& f);

    Vector3 FlyBattleScoresStart() const override;
    Vector3 FlyDecksBattleScoresStart() const override;
    // Returns nothing: the map arrives through the callback, so a caller should put the work that
    // needs the map there and not after the call.
    void LoadMap(ConfigId<SceneConfig> sceneId, Callback<void(IBattlePassMapView&)> callback) override;
    void Animate() override;
    void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) override;
    void SetRemaining(const std::string& label, TimeSpan remaining) override;
    void SetNextLevelScores(int32_t scores, int32_t maxScores, const std::string& currencyId) override;
    // This setter and the next two accept a layout that lacks the button, because the helper
    // ignores an empty reference.
    void SetMissionsAvailable(bool value) override { SetActive(_missionsButton, value); }
    void SetQuestsAvailable(bool value) override { SetActive(_questsButton, value); }
    void SetShopAvailable(bool value) override { SetActive(_shopButton, value); }
    void SetDailyQuestVisible(bool value) override;
    void SetCardOfferAvailable(bool value) override;
    void SetDailyQuestScores(int32_t scores, const std::string& currencyId) override;

    // The actions raise an event and decide nothing, so what a press leads to is up to whoever
    // listens.
    void ActionOpenQuests() { OpenQuestsEvent(); }
    void ActionOpenMissions() { OpenMissionsEvent(); }
    void ActionOpenDecks() { OpenDecksEvent(); }
    void ActionOpenShop() { OpenShopEvent(); }
    void ActionOpenRules() { OpenRulesEvent(); }
    void ActionDailyRewardClick() { DailyRewardClickEvent(); }

    // Refers to the member, so it follows later assignments. Test it before use, as it starts out
    // empty.
    const Ref<BattlePassSubScene>& SubScene() const { return _subScene; }

protected:
    void AfterClose() override;

private:
    // An empty reference means the layout does not have the object, and the call then does
    // nothing.
    static void SetActive(const Ref<SceneObject>& object, bool value) {
        if (object)
            object->SetActive(value);
    }
    void ReturnOffers();

    int32_t _maxVisibleOffers = 2;
    Ref<SceneObject> _offersContainer;
    Ref<Label> _timerLabel;
    Ref<Label> _timer;
    Ref<SceneObject> _missionsButton;
    Ref<SceneObject> _questsButton;
    Ref<SceneObject> _shopButton;
    Ref<ButtonController> _dailyRewardButton;
    std::vector<Ref<SceneObject>> _cardOfferActiveObjects;
    Ref<Label> _nextLevelScores;
    Ref<SceneObject> _flyBattleScoresStart;
    Ref<SceneObject> _flyDeckBattleScoresStart;
    std::string _nextLevelScoresFormat;
    std::string _dailyRewardFormat;

    Ref<BattlePassSubScene> _subScene;
    std::vector<Ref<LobbyOfferItem>> _offerItems;
};

} // namespace corvane
