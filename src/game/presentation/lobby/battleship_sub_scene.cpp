/*
 * Fills the lobby's carrier view with ship and drone models, keeps them in step with item, ship
 * and slot events between OnCreate and OnDestroy, and runs the intro from the activation
 * coroutine. DoActivate takes a click lock, steps through the animations frame by frame, then
 * hands over to FinishIntro, whose fade callbacks give the lock back after the coroutine has moved
 * on. Three _holds flags record what is still held, so whichever of FinishIntro, a fade callback
 * or ReleaseIntro comes first gives it back and the others find nothing to do.
 */
#include "game/presentation/lobby/battleship_sub_scene.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runtime_flags.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_source_object_base.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "game/presentation/lobby/camera_point.h"
#include "game/presentation/lobby/lobby_battleship.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/lobby_scene.h"

namespace corvane {

const Registered<BattleshipSubScene> registered;

namespace {

constexpr float ContinueFadeTime = 0.5f;
constexpr float InterfaceFadeTime = 1.2f;
// The interface takes taps again once it is this visible.
constexpr float UnlockAlpha = 0.2f;

// A null player counts as not playing, so the intro's loop can also end in a lobby without a
// camera animation.
bool Playing(const Ref<AnimationPlayer>& animation) {
    return animation && animation->IsPlaying();
}

// Moves the playing clips to normalized time 1, their end, instead of stopping the player; the
// intro's loop goes on until the player itself reports that it no longer plays.
void JumpToEnd(const Ref<AnimationPlayer>& animation) {
    if (!animation)
        return;
    for (const Ptr<ClipState>& state : animation->States())
        if (state->IsPlaying())
            state->SetNormalizedTime(1);
}

// Looks at the first touch alone: another finger lifted while that one stays down does not count.
// The empty test must come before touches[0].
bool PointerReleased() {
    const std::span<const TouchPoint> touches = Input::Get().Touches();
    return !touches.empty() && touches[0].IsOver();
}

// Goes from a mate item through its config to the ship it flies. No mate, or an item whose config
// is no MateConfig, gives null, which SpawnMate turns into an empty model id.
Ptr<ShipConfig> MateShip(const Ptr<ItemData>& mate) {
    const Ptr<MateConfig> config = mate ? mate->Config.As<MateConfig>() : nullptr;
    return config ? config->ShipConfig.Config() : nullptr;
}

} // namespace

void BattleshipSubScene::Describe(Fields<BattleshipSubScene>& f) {
    f.Base<SubScene>();
    f("_battleship", &BattleshipSubScene::_battleship);
    f("_playerShip", &BattleshipSubScene::_playerShip);
    f("_playerIdle", &BattleshipSubScene::_playerIdle);
    f("_continueHideTime", &BattleshipSubScene::_continueHideTime);
    f("_animation", &BattleshipSubScene::_animation);
    f("_points", &BattleshipSubScene::_points);
}

bool BattleshipSubScene::AnimationPlaying() {
    return RuntimeFlags::LobbyAnimationPlaying;
}

void BattleshipSubScene::SetAnimationPlaying(bool playing) {
    RuntimeFlags::LobbyAnimationPlaying = playing;
}

// The first point in list order that matches the menu or the tag wins. Null means that nothing is
// selected, and the camera then falls back to the default point.
Ref<CameraPoint> BattleshipSubScene::SelectedPoint() const {
    const Ref<SceneController> controller = Scene();
    const Ptr<LobbySceneParameters> parameters =
        controller ? controller->Parameters().As<LobbySceneParameters>() : nullptr;
    if (!parameters)
        throw std::logic_error("The battleship sub-scene needs the lobby's parameters");
    if (!_points)
        return nullptr;
    for (const Ref<BattleshipCameraPoint>& point : *_points) {
        if (!point)
            continue;
        // None and an invalid tag id are ruled out first; otherwise a point with no menu type
        // would match a lobby opened without a menu and hide the default point.
        const bool byMenu = point->MenuType() != BattleshipMenuType::None && point->MenuType() == parameters->MenuType;
        const bool byTag = point->Tag().Id().Valid() && point->Tag().Id() == parameters->CameraPointTag;
        if (byMenu || byTag)
            return point;
    }
    return nullptr;
}

Ref<CameraPoint> BattleshipSubScene::DefaultPoint() const {
    if (!_points)
        return nullptr;
    for (const Ref<BattleshipCameraPoint>& point : *_points)
        if (point && point->IsDefault())
            return point;
    return nullptr;
}

void BattleshipSubScene::OnCreate() {
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->SetBattleship(_battleship);
    SpawnShip();
    SpawnMate(SlotKind::Left);
    SpawnMate(SlotKind::Right);
    // Each Add here has its Remove in OnDestroy; a new subscription needs both.
    if (const Ref<IItemManager> items = AppController::Item())
        items->ItemChangeEvent.Add(this, &BattleshipSubScene::OnItemChanged);
    if (const Ref<IShipManager> ships = AppController::Ship()) {
        ships->ShipChangeEvent.Add(this, &BattleshipSubScene::OnShipChange);
        ships->SlotChangeEvent.Add(this, &BattleshipSubScene::OnSlotChange);
    }
}

void BattleshipSubScene::OnDestroy() {
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->SetBattleship(nullptr);
    if (const Ref<IItemManager> items = AppController::Item())
        items->ItemChangeEvent.Remove(this, &BattleshipSubScene::OnItemChanged);
    if (const Ref<IShipManager> ships = AppController::Ship()) {
        ships->ShipChangeEvent.Remove(this, &BattleshipSubScene::OnShipChange);
        ships->SlotChangeEvent.Remove(this, &BattleshipSubScene::OnSlotChange);
    }
    // Does nothing after an intro that ran to its end, since the flags are false by then.
    ReleaseIntro();
}

// An intro cut short by a scene load or a restart gives back its click lock and the tutorial's pause.
void BattleshipSubScene::ReleaseIntro() {
    // The flag is cleared before the release, so a later call or a fade callback cannot release a
    // second time.
    if (std::exchange(_holdsInterfaceFade, false))
        RuntimeFlags::LobbyInterfaceFading = false;
    if (std::exchange(_holdsClickLock, false))
        if (const Ref<IInputManager> input = AppController::Input())
            input->UnlockClick(ClickLock::StartGame);
    if (std::exchange(_holdsTutorialPause, false)) {
        // The coroutine clears this flag itself when its loop ends, but one cut short inside the
        // loop does not get that far.
        SetAnimationPlaying(false);
        if (const Ref<ITutorialManager> tutorials = AppController::Tutorial())
            tutorials->PauseActive(false);
    }
}

// A missing manager, ship, config or widget leaves the model that is shown as it is.
void BattleshipSubScene::SpawnShip() {
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipData> ship = ships ? ships->PlayerShip() : nullptr;
    if (ship && ship->Config && _playerShip)
        _playerShip->Spawn(ship->Config->GetShipUIPrefab(false, false).Id());
}

void BattleshipSubScene::SpawnMates() {
    SpawnMate(SlotKind::Left);
    SpawnMate(SlotKind::Right);
}

// Unlike SpawnShip, an empty slot still calls Spawn, with an empty id, so the widget learns that
// the drone is gone. A kind other than Left goes to the right drone.
void BattleshipSubScene::SpawnMate(SlotKind kind) {
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipConfig> ship = ships ? MateShip(ships->GetMate(kind)) : nullptr;
    const AssetId<SceneObject> model = ship ? ship->GetShipUIPrefab(false, false).Id() : AssetId<SceneObject>();
    const Ref<UI3DController> widget = !_battleship             ? nullptr
                                       : kind == SlotKind::Left ? _battleship->LeftBrobot()
                                                                : _battleship->RightBrobot();
    if (widget)
        widget->Spawn(model);
}

// Reacts to a skin that the player holds at least one of; other items, and a skin whose count is
// zero, leave the model alone.
void BattleshipSubScene::OnItemChanged(const Ptr<ItemData>& item) {
    if (item && item->Count() > 0 && item->Config.As<ShipSkinConfig>())
        SpawnShip();
}

// Pointers are compared, not contents: an event that passes the same ShipData twice does not
// respawn the ship.
void BattleshipSubScene::OnShipChange(const Ptr<ShipData>& old, const Ptr<ShipData>& current) {
    if (old != current)
        SpawnShip();
}

// The event gives the slot's type but not its side, so a mate change refreshes both drones.
void BattleshipSubScene::OnSlotChange(ItemSlotType type) {
    if (type == ItemSlotType::Ship)
        SpawnShip();
    else if (type == ItemSlotType::Mate)
        SpawnMates();
}

Routine BattleshipSubScene::DoActivate() {
    co_yield SubScene::DoActivate();
    if (_battleship)
        _battleship->RepaintStage(false);
    // Every activation, not only the run's first intro: a new game begun by a restart flies the prologue again.
    const Ref<ITutorialManager> tutorials = AppController::Tutorial();
    if (tutorials)
        tutorials->SetNeedAnimationAfterPrologue(false);
    // The flag is static and set before the intro's first wait, so another activation or a new
    // instance in the same run skips the intro, even if the first one was cut short.
    if (!_animationPlayed) {
        _animationPlayed = true;
        const Ref<IInputManager> input = AppController::Input();
        if (input) {
            input->LockClick(ClickLock::StartGame);
            // Set only when a lock was really taken, so that each unlock has its lock.
            _holdsClickLock = true;
        }
        const Ref<LobbyScene> lobby = Scene().As<LobbyScene>();
        // An empty list counts as none, or the lock would never be released.
        const std::vector<Ref<CanvasGroup>> groups = lobby ? lobby->UIGroups() : std::vector<Ref<CanvasGroup>>{};
        for (const Ref<CanvasGroup>& group : groups)
            if (group)
                group->Alpha = 0;
        const Ref<CanvasGroup> continueButton = lobby ? lobby->ContinueButton() : nullptr;
        // Without an animation the pause and the loop are skipped, and FinishIntro alone brings
        // the interface in.
        if (_animation) {
            if (tutorials)
                tutorials->PauseActive(true);
            // Set even without a tutorial manager, because ReleaseIntro also relies on it to clear
            // the animation flag.
            _holdsTutorialPause = true;
            if (_playerShip)
                _playerShip->PlayAnimation(UI3DAnimationType::StartGame);
            if (const Ref<LobbyManager> manager = AppController::Lobby())
                manager->DispatchAnimationStart();
            _animation->Play();
            const Ref<AnimationPlayer> cameraAnimation = lobby ? lobby->CameraAnimation() : nullptr;
            if (cameraAnimation)
                cameraAnimation->Play();
            bool shown = false;
            const double start = Time::Unscaled();
            SetAnimationPlaying(true);
            // The longer of the two decides: a 4 s animation beside a 6 s camera flight keeps the
            // loop going for 6 s.
            while (Playing(_animation) || Playing(cameraAnimation)) {
                // The screen that shows the carrier runs this in its time-sliced change, where a plain next frame
                // would not wait for one, and the animations and the pointer would never move on.
                co_yield Global::ForceNextFrame();
                if (!shown && Time::Unscaled() - start > _continueHideTime) {
                    if (continueButton)
                        Tweens::Fade(continueButton, 1, ContinueFadeTime)->SetEase(Ease::OutSine);
                    shown = true;
                }
                // A release before the button is out only shows it; a release after that skips the
                // intro. With _continueHideTime at 1, a release at 0.4 s sets the alpha to 1 and a
                // second one at 0.9 s jumps both animations to their end.
                if (PointerReleased()) {
                    if (shown) {
                        JumpToEnd(_animation);
                        JumpToEnd(cameraAnimation);
                    } else {
                        if (continueButton)
                            continueButton->Alpha = 1;
                        shown = true;
                    }
                }
            }
            SetAnimationPlaying(false);
        }
        FinishIntro(groups, continueButton);
    }
    // Runs on each activation, with or without an intro, so the ship goes from its StartGame
    // animation to the default one.
    if (_playerShip)
        _playerShip->PlayDefaultAnimation();
    if (_playerIdle)
        _playerIdle->Play();
}

// Ends the intro in one of two ways: with groups to fade, the click lock and the fading flag are
// given back by the fades' callbacks; with none, all of it happens here at once.
void BattleshipSubScene::FinishIntro(const std::vector<Ref<CanvasGroup>>& groups,
                                     const Ref<CanvasGroup>& continueButton) {
    const Ref<ISoundManager> sound = AppController::Sound();
    if (sound && _animation)
        sound->Stop(SoundScope(&_animation->Node()));
    if (continueButton) {
        // The button's fade-in may still be running and would raise the alpha again: started at
        // 1.0 s and skipped at 1.2 s, it has 0.3 s to go.
        Tweens::KillAll(continueButton);
        continueButton->Alpha = 0;
    }
    const Ref<LobbyManager> manager = AppController::Lobby();
    // Null entries are dropped first, so a list of nulls counts as empty and present.back() is a
    // real group.
    std::vector<Ref<CanvasGroup>> present;
    for (const Ref<CanvasGroup>& group : groups)
        if (group)
            present.push_back(group);
    const Ref<IWindowManager> windows = AppController::Window();
    if (!present.empty()) {
        // Automatic windows wait for the interface to be in, and the screen's own opening may not let them in sooner.
        RuntimeFlags::LobbyInterfaceFading = true;
        // Lets ReleaseIntro clear the global flag if the scene is destroyed during the fade.
        _holdsInterfaceFade = true;
        for (const Ref<CanvasGroup>& group : present) {
            Tweens::Fade(group, 1, InterfaceFadeTime)
                ->OnUpdate({this,
                            [this, group] {
                                // Runs for each group on each update; the first to pass the alpha
                                // takes the flag and unlocks, and the rest find it false. In a
                                // linear fade, 0.2 of 1.2 s would be 0.24 s.
                                if (group && group->Alpha > UnlockAlpha && std::exchange(_holdsClickLock, false))
                                    if (const Ref<IInputManager> input = AppController::Input())
                                        input->UnlockClick(ClickLock::StartGame);
                            }})
                ->OnComplete({this, [this, group, last = present.back()] {
                                  // The fades start together and last equally long, so the last
                                  // group's end stands for all. It is captured by value because
                                  // the present list is gone by then.
                                  if (group != last)
                                      return;
                                  // Cleared before the window check, since automatic windows wait
                                  // for it.
                                  if (std::exchange(_holdsInterfaceFade, false))
                                      RuntimeFlags::LobbyInterfaceFading = false;
                                  if (const Ref<IWindowManager> later = AppController::Window())
                                      later->CheckAutoWindow();
                              }});
        }
        if (manager)
            manager->DispatchAnimationUIShow();
    } else {
        // No fade will run, so no callback could give the lock back later.
        if (std::exchange(_holdsClickLock, false))
            if (const Ref<IInputManager> input = AppController::Input())
                input->UnlockClick(ClickLock::StartGame);
        if (manager)
            manager->DispatchAnimationFinish();
    }
    // The tutorial resumes at once and does not wait for the fade.
    if (std::exchange(_holdsTutorialPause, false))
        if (const Ref<ITutorialManager> tutorials = AppController::Tutorial())
            tutorials->PauseActive(false);
    // With groups present, the last fade's end makes this check instead.
    if (present.empty() && windows)
        windows->CheckAutoWindow();
}

} // namespace corvane
