/*
 * Shows a battle pass as a path of nodes in a sub-scene, and the screen of offers, timer and
 * counters around it. The screen loads the sub-scene and hands it to its caller through a
 * callback, where the premium state and start animation have to be set, because activation reads
 * them. Activation places the camera and launches one routine that waits for windows, plays the
 * start clip, chooses a camera target and fills the nodes. The camera move itself runs in
 * OnLateUpdate, which shares the move fields and the animation speed with that routine, so a tap
 * can hurry both.
 */
#include "game/presentation/screens/battle_pass/battle_pass_screen.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/camera/camera_helper.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/lobby/camera_point.h"
#include "game/presentation/screens/battle_pass/battle_pass_node_views.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"

namespace corvane {

// The path

void BattlePassSubScene::Describe(Fields<BattlePassSubScene>& f) {
    // Only the camera point is marked required. The other references may be absent, so the methods
    // test them before use.
    f.Base<SubScene>();
    f("_startPoint", &BattlePassSubScene::_startPoint);
    f("_wallPoint", &BattlePassSubScene::_wallPoint);
    f("_cameraPoint", &BattlePassSubScene::_cameraPoint).Required();
    f("_nodes", &BattlePassSubScene::_nodes);
    f("_battlePassGold", &BattlePassSubScene::_battlePassGold);
    f("_battlePassGoldPlus", &BattlePassSubScene::_battlePassGoldPlus);
    f("_battlePassOfferCompleted", &BattlePassSubScene::_battlePassOfferCompleted);
    f("_rearrangeExclude", &BattlePassSubScene::_rearrangeExclude);
    f("_wayAnimationSpeed", &BattlePassSubScene::_wayAnimationSpeed);
    f("_defaultMoveTime", &BattlePassSubScene::_defaultMoveTime);
    f("_defaultInterpolation", &BattlePassSubScene::_defaultInterpolation);
    f("_startMoveTime", &BattlePassSubScene::_startMoveTime);
    f("_startInterpolation", &BattlePassSubScene::_startInterpolation);
    f("_heightOffsetPercent", &BattlePassSubScene::_heightOffsetPercent);
    f("_wall", &BattlePassSubScene::_wall);
    f("_wallAnimateOff", &BattlePassSubScene::_wallAnimateOff);
    f("_wallAnimateOn", &BattlePassSubScene::_wallAnimateOn);
    f("_startAnimation", &BattlePassSubScene::_startAnimation);
    f("_startClipName", &BattlePassSubScene::_startClipName);
    f("_idleClipName", &BattlePassSubScene::_idleClipName);
    f.Method("ActionBattlePassOfferClick", &BattlePassSubScene::ActionBattlePassOfferClick);
    f.Method("ActionShipClick", &BattlePassSubScene::ActionShipClick);
    f.Method("ActionSkinClick", &BattlePassSubScene::ActionSkinClick);
    f.Method("ActionDroneClick", &BattlePassSubScene::ActionDroneClick);
}

// The anchor is cleared here because the flag is otherwise held only during the start clip and a
// camera move.
void BattlePassSubScene::OnEnable() {
    SetAnchor(false);
    LoopManager::Register(this);
}

void BattlePassSubScene::OnDisable() {
    LoopManager::Unregister(this);
    StopAnimation();
}

// Nodes are found by their own number, not by their place in the list; with duplicates the first
// one wins.
IBattlePassNodeView* BattlePassSubScene::GetNodeView(int32_t number) {
    for (const Ref<BattlePassNode>& node : _nodes)
        if (node && node->Number() == number)
            return node.Get();
    return nullptr;
}

void BattlePassSubScene::SetPremium(bool value, bool plus, bool animate) {
    // While the premium track has just opened the wall stands until the camera has seen it go.
    if (_wall)
        _wall->SetActive(!value || animate);
    // Set only when the track is premium and the change is to be shown. DoActivate and
    // AnimationRoutine then aim the camera at the wall point, and WallCheck clears the flag.
    _wallAnimation = value && animate;
    if (_battlePassOfferCompleted)
        _battlePassOfferCompleted->SetActive(value);
    if (_battlePassGold)
        _battlePassGold->SetActive(!plus);
    if (_battlePassGoldPlus)
        _battlePassGoldPlus->SetActive(plus);
}

// Replaces the earlier set rather than adding to it. AnimationRoutine consults it while it waits
// for windows.
void BattlePassSubScene::SetAnimationExcludeWindows(const std::vector<PrefabId>& excludeWindows) {
    _animationExcludeWindows.clear();
    for (const PrefabId window : excludeWindows)
        _animationExcludeWindows.insert(window.Id);
}

void BattlePassSubScene::SetAnchor(bool value) {
    if (_cameraPoint)
        _cameraPoint->SetIsAnchor(value);
}

// Moves the camera point only in x and y; its own depth is kept, whatever the z of the position
// passed in.
void BattlePassSubScene::PlaceCamera(Vector3 position) {
    if (_cameraPoint)
        _cameraPoint->Node().SetPosition(Vector3(position.x, position.y, _cameraPoint->Node().Position().z));
}

// The last node whose fill is complete: as shown now, or as it is to be once the fills have run.
Ref<SceneObject> BattlePassSubScene::LastReached(bool shown) const {
    // The scan does not stop at the first incomplete node, so list order decides: with progress 1,
    // 1, 0.4 the second node is returned. The result is null when no node is complete, and callers
    // then fall back to the start point.
    Ref<SceneObject> reached;
    for (const Ref<BattlePassNode>& node : _nodes)
        if (node && (shown ? node->CurrentProgress() : node->Progress()) >= 1)
            reached = &node->Node();
    return reached;
}

// The camera is placed before the base activation runs, so the path comes up already in position.
// It starts from the progress shown now, while AnimationRoutine later aims at the final progress;
// the difference between the two is the way the camera travels.
Routine BattlePassSubScene::DoActivate() {
    if ((_showStartAnimation || _wallAnimation) && _wallPoint)
        PlaceCamera(_wallPoint->Position());
    else if (const Ref<SceneObject> reached = LastReached(true))
        PlaceCamera(reached->Position());
    else if (_startPoint)
        PlaceCamera(_startPoint->Position());
    if (const Ref<Camera> camera = GameCamera::GameplayCamera(); camera && _cameraPoint)
        camera->Node().SetPosition(_cameraPoint->Clamp(_cameraPoint->Position()));
    if (_startAnimation) {
        // Hidden while a start animation is pending; AnimationRoutine turns it on again just
        // before it plays the start clip.
        _startAnimation->Node().SetActive(!_showStartAnimation);
        if (!_idleClipName.empty())
            _startAnimation->Play(_idleClipName);
    }
    co_yield SubScene::DoActivate();
    Animate();
}

void BattlePassSubScene::Animate() {
    // The speed is reset on each run because a downward move or a tap may have multiplied it
    // during the last one.
    _animationSpeed = _wayAnimationSpeed;
    // Has to be read before the launch, since the routine clears the start flag as its first step.
    _interpolation = _showStartAnimation ? _startInterpolation : _defaultInterpolation;
    StopAnimation();
    _animationRoutine = Global::Launch(*this, AnimationRoutine());
}

// The times are summed because the nodes fill one after another. The result depends on the current
// speed, so it has to be asked for again after the speed changes.
float BattlePassSubScene::RemainingFillTime() const {
    float rest = 0;
    for (const Ref<BattlePassNode>& node : _nodes)
        if (node)
            rest += node->CalcAnimationTime(_animationSpeed);
    return rest;
}

Routine BattlePassSubScene::AnimationRoutine() {
    // Takes the flag and clears it, so a later Animate does not play the start clip again.
    const bool start = std::exchange(_showStartAnimation, false);
    const Ref<IWindowManager> windows = AppController::Window();
    // No clip, camera move or fill begins until this wait is over. Without a window manager the
    // routine goes straight on.
    if (windows)
        co_yield WaitWhile([this, windows] {
            return windows->IsAnyWindowOpen([this](PrefabId id) { return _animationExcludeWindows.contains(id.Id); });
        });
    if (start && _startAnimation) {
        SetAnchor(true);
        _startAnimation->Node().SetActive(true);
        _startAnimation->Play(_startClipName);
        // The reference is tested again on each poll, as the object may go away while the clip
        // plays.
        co_yield WaitWhile([this] { return _startAnimation && _startAnimation->IsPlaying(_startClipName); });
        if (!_idleClipName.empty())
            _startAnimation->Play(_idleClipName);
        SetAnchor(false);
    }
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    Ref<SceneObject> target;
    if (_wallAnimation && _wallPoint)
        target = _wallPoint;
    else if (!(target = LastReached(false)))
        target = _startPoint;
    // With no target, camera or camera point there is nothing to move, which is treated as if the
    // target were already in view.
    bool visible = !target || !camera || !_cameraPoint;
    if (!visible) {
        const Rect pixels = camera->PixelRect();
        // The value is used as a fraction of the height, cut from both top and bottom. With 1000
        // pixels and 0.1, the target has to lie in the middle 800; the width is not cut.
        const float cut = pixels.height * _heightOffsetPercent;
        visible = CameraHelper::IsVisible(*camera, target->Position(),
                                          Rect(pixels.x, pixels.y + cut, pixels.width, pixels.height - 2 * cut));
    }
    // No move will follow, so the wall is opened here. Otherwise OnLateUpdate opens it once the
    // camera has arrived.
    if (visible) {
        WallCheck();
    } else {
        const Vector3 at = camera->Node().Position();
        // Starts from where the camera really is, which may differ from the camera point, but at
        // the point's depth, so that the move stays in one plane.
        _startPosition = Vector3(at.x, at.y, _cameraPoint->Node().Position().z);
        _targetPosition = Vector3(target->Position().x, target->Position().y, _startPosition.z);
        _moveTime = _defaultMoveTime;
        if (start) {
            _moveTime = _startMoveTime;
        } else {
            if (!_wallAnimation) {
                // The move lasts as long as the fills, so that the camera arrives with the last of them.
                _moveTime = RemainingFillTime();
                // Nothing is left to fill but the camera is elsewhere, so it takes the default
                // time instead of jumping.
                if (Math::Approximately(_moveTime, 0) && !Vector3::Approximately(_startPosition, _targetPosition))
                    _moveTime = _defaultMoveTime;
            }
            // Down the path the camera does not wait for the fills; they hurry to end with it.
            if (_startPosition.y > _targetPosition.y && _moveTime > _defaultMoveTime) {
                // With fills of 3 seconds and a default of 1, the speed is tripled and the move
                // takes 1 second.
                _animationSpeed *= _moveTime / _defaultMoveTime;
                _moveTime = _defaultMoveTime;
            }
        }
        // From here OnLateUpdate drives the camera. The routine does not wait for it, so the fills
        // below run during the move.
        _startTime = Time::Now();
        _move = true;
        SetAnchor(true);
    }
    // Nodes fill in list order. The speed is passed as a function, not a value, so that a tap in
    // OnLateUpdate also reaches a fill already running.
    for (const Ref<BattlePassNode>& node : _nodes)
        if (node && node->NeedAnimate())
            co_yield node->Animate([this] { return _animationSpeed; });
}

// Called both when the target is already in view and at the end of a move; clearing the flag first
// makes the swap happen once per SetPremium. Objects are switched off before others are switched
// on, so one found in both lists ends up active.
void BattlePassSubScene::WallCheck() {
    if (!_wallAnimation)
        return;
    _wallAnimation = false;
    for (const Ref<SceneObject>& off : _wallAnimateOff)
        if (off)
            off->SetActive(false);
    for (const Ref<SceneObject>& on : _wallAnimateOn)
        if (on)
            on->SetActive(true);
}

// Counts only a first touch that began this frame outside the UI, so pressing a button does not
// hurry the camera.
bool BattlePassSubScene::Pressed() {
    const Ref<IInputManager> input = AppController::Input();
    if (input && !input->CanvasUIEnabled())
        return false;
    const auto touches = Input::Get().Touches();
    return !touches.empty() && touches[0].Phase == TouchPhase::Began &&
           !CameraHelper::IsMouseOverUi(&EventSystem::Get(), touches[0].Position);
}

// Makes no UI check of its own: OnLateUpdate asks only after Pressed has accepted the start of the
// touch.
bool BattlePassSubScene::Released() {
    const auto touches = Input::Get().Touches();
    return !touches.empty() && touches[0].IsOver();
}

void BattlePassSubScene::OnLateUpdate() {
    if (_move && _cameraPoint) {
        float t = Time::Now() - _startTime;
        if (Pressed())
            _inputDown = true;
        // A move time of zero counts as finished, which also avoids dividing by it.
        float f = _moveTime > 0 ? t / _moveTime : 1;
        if (_inputDown && Released()) {
            _inputDown = false;
            // A tap hurries the rest of the fills and the move to at most the default time; with nothing left to
            // fill, the move ends at once.
            const float rest = RemainingFillTime();
            if (rest <= 0) {
                // With t at 1 and the time at 0, the check below ends the move in this same frame.
                _moveTime = 0;
                t = 1;
            } else {
                // With 4 seconds of fills left, a default of 1 and the move a quarter done, m is
                // 1, the speed is multiplied by 4 and the camera gets 0.75 seconds. With only 0.5
                // left, m is 0.5 and the speed stays as it is.
                const float m = std::min(rest, _defaultMoveTime);
                _animationSpeed *= rest / m;
                _moveTime = (1 - std::min(f, 1.0f)) * m;
                // The shortened move is a new one from the camera's present place. Clock, start
                // position, f and t must restart together, or the camera would jump.
                _startTime = Time::Now();
                if (const Ref<Camera> camera = GameCamera::GameplayCamera())
                    _startPosition =
                        Vector3(camera->Node().Position().x, camera->Node().Position().y, _startPosition.z);
                f = 0;
                t = 0;
            }
        }
        PlaceCamera(EaseInterpolator::Interpolate(_interpolation, _startPosition, _targetPosition, Math::Clamp01(f)));
        _move = t <= _moveTime;
        if (!_move) {
            // The last frame usually overshoots the move time, so the camera is set exactly on the
            // target before the anchor is released and the wall opened.
            PlaceCamera(_targetPosition);
            SetAnchor(false);
            WallCheck();
        }
    }
    // Nodes get their update every frame, whether or not the camera is moving.
    for (const Ref<BattlePassNode>& node : _nodes)
        if (node)
            node->OnLateUpdate();
}

// A second finger on the screen blocks clicks, as does any of the three input switches being off.
// A missing input manager blocks nothing.
bool BattlePassSubScene::CanClick() const {
    const Ref<IInputManager> input = AppController::Input();
    if (input && (!input->BattleshipUIEnabled() || !input->CanvasUIEnabled() || !input->CanClick()))
        return false;
    return Input::Get().TouchCount() <= 1;
}

// This action and the three after it are registered by name in Describe. A click that CanClick
// refuses is dropped, not kept for later.
void BattlePassSubScene::ActionBattlePassOfferClick(bool exclusive) {
    if (CanClick())
        BattlePassOfferClickEvent(exclusive);
}

void BattlePassSubScene::ActionShipClick() {
    if (CanClick())
        ShipClickEvent();
}

void BattlePassSubScene::ActionSkinClick() {
    if (CanClick())
        SkinClickEvent();
}

void BattlePassSubScene::ActionDroneClick() {
    if (CanClick())
        DroneClickEvent();
}

// The screen

void BattlePassScreen::Describe(Fields<BattlePassScreen>& f) {
    // No field is marked required here, so the setters below skip whatever is absent.
    f.Base<ScreenBehaviour>();
    f("_maxVisibleOffers", &BattlePassScreen::_maxVisibleOffers);
    f("_offersContainer", &BattlePassScreen::_offersContainer);
    f("_timerLabel", &BattlePassScreen::_timerLabel);
    f("_timer", &BattlePassScreen::_timer);
    f("_missionsButton", &BattlePassScreen::_missionsButton);
    f("_questsButton", &BattlePassScreen::_questsButton);
    f("_shopButton", &BattlePassScreen::_shopButton);
    f("_dailyRewardButton", &BattlePassScreen::_dailyRewardButton);
    f("_cardOfferActiveObjects", &BattlePassScreen::_cardOfferActiveObjects);
    f("_nextLevelScores", &BattlePassScreen::_nextLevelScores);
    f("_flyBattleScoresStart", &BattlePassScreen::_flyBattleScoresStart);
    f("_flyDeckBattleScoresStart", &BattlePassScreen::_flyDeckBattleScoresStart);
    f("_nextLevelScoresFormat", &BattlePassScreen::_nextLevelScoresFormat);
    f("_dailyRewardFormat", &BattlePassScreen::_dailyRewardFormat);
    f.Method("ActionOpenQuests", &BattlePassScreen::ActionOpenQuests);
    f.Method("ActionOpenMissions", &BattlePassScreen::ActionOpenMissions);
    f.Method("ActionOpenDecks", &BattlePassScreen::ActionOpenDecks);
    f.Method("ActionOpenShop", &BattlePassScreen::ActionOpenShop);
    f.Method("ActionOpenRules", &BattlePassScreen::ActionOpenRules);
    f.Method("ActionDailyRewardClick", &BattlePassScreen::ActionDailyRewardClick);
}

// Nothing refers to this object; constructing it at static initialisation is what registers both
// types.
const Registered<BattlePassScreen, BattlePassSubScene> registeredScreen;

// Falls back to the screen's own position, so a flight has a start even when no point is set.
Vector3 BattlePassScreen::FlyBattleScoresStart() const {
    return _flyBattleScoresStart ? _flyBattleScoresStart->Position() : Node().Position();
}

Vector3 BattlePassScreen::FlyDecksBattleScoresStart() const {
    return _flyDeckBattleScoresStart ? _flyDeckBattleScoresStart->Position() : Node().Position();
}

void BattlePassScreen::LoadMap(ConfigId<SceneConfig> sceneId, Callback<void(IBattlePassMapView&)> callback) {
    OpenSubScene(sceneId, {this, [this, callback = std::move(callback)](Ref<corvane::SubScene> scene) {
                               // The cast gives null for a scene of another type. The reference is
                               // kept beyond the callback, because Animate and AfterClose need it.
                               _subScene = scene.As<BattlePassSubScene>();
                               if (_subScene && callback)
                                   callback(*_subScene);
                           }});
}

// Does nothing before the sub-scene has loaded; its activation launches the animation by itself.
void BattlePassScreen::Animate() {
    if (_subScene)
        _subScene->Animate();
}

void BattlePassScreen::ReturnOffers() {
    LobbyOfferItem::ReturnAll(_offerItems);
}

void BattlePassScreen::SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) {
    // The tiles of the last call go back first, so a new list replaces them instead of adding to
    // them.
    ReturnOffers();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    // The limit counts places in the list, not tiles shown: with a limit of 3 and a second offer
    // without tiles, only the first and third appear.
    for (size_t i = 0; i < offers.size() && static_cast<int32_t>(i) < _maxVisibleOffers; ++i) {
        const OfferStoreUIInfo* info = offers[i] ? offers[i]->GetUiInfo() : nullptr;
        // An offer without both tiles still takes its place.
        if (!info || !info->LobbyUILeftPrefab.Id().Valid() || !info->LobbyUIRightPrefab.Id().Valid())
            continue;
        // Only the left tile is spawned, although the check above asks for both.
        const Ref<SceneObject> prefab = info->LobbyUILeftPrefab.Config();
        const Ref<SceneObject> parent = _offersContainer ? _offersContainer : Ref<SceneObject>(&Node());
        const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, parent);
        if (const Ref<LobbyOfferItem> item = spawned ? spawned->GetComponent<LobbyOfferItem>() : nullptr) {
            item->SetData(offers[i]);
            _offerItems.push_back(item);
        }
    }
}

void BattlePassScreen::SetRemaining(const std::string& label, TimeSpan remaining) {
    if (_timerLabel)
        _timerLabel->SetText(LocalizedOrKey(label));
    if (_timer)
        _timer->SetText(CommonUtility::FormatTimeSpan(remaining, 2, true, " "));
}

// The format receives the currency id first, then the scores, then the maximum; localised texts
// have to follow that order.
void BattlePassScreen::SetNextLevelScores(int32_t scores, int32_t maxScores, const std::string& currencyId) {
    if (_nextLevelScores)
        _nextLevelScores->SetText(Localized(_nextLevelScoresFormat, currencyId, scores, maxScores));
}

void BattlePassScreen::SetDailyQuestVisible(bool value) {
    if (_dailyRewardButton)
        _dailyRewardButton->Node().SetActive(value);
}

void BattlePassScreen::SetCardOfferAvailable(bool value) {
    for (const Ref<SceneObject>& object : _cardOfferActiveObjects)
        SetActive(object, value);
}

void BattlePassScreen::SetDailyQuestScores(int32_t scores, const std::string& currencyId) {
    if (_dailyRewardButton)
        _dailyRewardButton->SetText(Localized(_dailyRewardFormat, currencyId, scores), 25);
}

// The path's routine is stopped and the tiles are returned before the base class finishes closing.
void BattlePassScreen::AfterClose() {
    if (_subScene)
        _subScene->StopAnimation();
    ReturnOffers();
    ScreenView<IBattlePassView>::AfterClose();
}

} // namespace corvane
