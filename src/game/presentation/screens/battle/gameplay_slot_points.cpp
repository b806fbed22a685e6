/*
 * Runs the fire buttons of the battle HUD and the group that holds them. A button binds to one
 * slot point of the player's ship in Attach, on enabling or on a ship spawn, and lets go of it in
 * Detach. Events of that point and changes of the overdrive count lead to Refresh, which decides
 * whether the slot is shown and whether it takes clicks; ShowSlot then plays the fade or the swap
 * with the off visual. OnFixedUpdate draws the cooldown, and a tap travels the other way, through
 * OnClicked to the ship's slot points. The group listens to touches by itself and sets one alpha
 * for its buttons from the ship's distance to them on screen.
 */
#include "game/presentation/screens/battle/gameplay_slot_points.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

#include <limits>

namespace corvane {
namespace {

const Registered<GameplaySlotPoint, GameplaySlotPointContainer> registered;

constexpr float SlotFadeTime = 0.3f;
constexpr float ControlsFadeTime = 0.7f;
// The floor of the group's alpha: with the ship right on a button the controls still show at a
// quarter of their strength.
constexpr float MinControlsAlpha = 0.25f;

// Null both without a gameplay manager and before it has data, so callers check one pointer
// instead of two. The pointer is borrowed from the manager: fetch it anew in each call rather than
// keep it.
const GameplayData* BattleData() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay && gameplay->Data() ? gameplay->Data().Get() : nullptr;
}

void SetObjectActive(const Ref<SceneObject>& object, bool value) {
    if (object)
        object->SetActive(value);
}

} // namespace

// The off-state swap

void SlotOffBounceTween::Describe(Fields<SlotOffBounceTween>& f) {
    using T = SlotOffBounceTween;
    f("_showOverScale", &T::_showOverScale);
    f("_showOverScaleTime", &T::_showOverScaleTime);
    f("_showToNormalScaleTime", &T::_showToNormalScaleTime);
    f("_showAlphaTime", &T::_showAlphaTime);
    f("_showOverScaleEase", &T::_showOverScaleEase);
    f("_showToNormalScaleEase", &T::_showToNormalScaleEase);
    f("_hideOverScaleTime", &T::_hideOverScaleTime);
    f("_hideAlphaTime", &T::_hideAlphaTime);
    f("_hideOverScaleEase", &T::_hideOverScaleEase);
}

// Builds the swap as one sequence in which Append starts a new step and Join runs beside the last
// one. With the default timings the old canvas fades and shrinks from 0 to 0.15 s, the callback
// switches the objects, the new one fades in and grows to 1.2 until 0.30 s, and it settles to 1 at
// 0.40 s. A missing canvas gives null, which ShowSlot takes as the sign to use its plain fade.
Ref<TweenSequence> SlotOffBounceTween::SetSlotsVisual(const Ref<CanvasGroup>& hideCanvas,
                                                      const Ref<CanvasGroup>& showCanvas) const {
    if (!hideCanvas || !showCanvas)
        return nullptr;
    const Ref<SceneObject> hideObject = &hideCanvas->Node();
    const Ref<SceneObject> showObject = &showCanvas->Node();
    const Ref<TweenSequence> sequence = Tweens::Sequence(showObject);
    sequence->Append(Tweens::Fade(hideCanvas, 0, _hideAlphaTime));
    sequence->Join(Tweens::Scale(hideObject, 0, _hideOverScaleTime));
    // The switch waits for the hide step, or the old object would vanish before its fade could be
    // seen. The callback holds references to both objects, as it runs long after this method has
    // returned.
    sequence->AppendCallback({showObject, [hideObject, showObject] {
                                  SetObjectActive(hideObject, false);
                                  SetObjectActive(showObject, true);
                              }});
    sequence->Append(Tweens::Fade(showCanvas, 1, _showAlphaTime));
    sequence->Join(Tweens::Scale(showObject, _showOverScale, _showOverScaleTime));
    sequence->Append(Tweens::Scale(showObject, 1, _showToNormalScaleTime));
    // The easing belongs to the whole sequence, and the last one set is the one it runs under.
    sequence->SetEase(_showToNormalScaleEase);
    return sequence;
}

// The button

void GameplaySlotPoint::Describe(Fields<GameplaySlotPoint>& f) {
    using T = GameplaySlotPoint;
    f("_countLabel", &T::_countLabel);
    f("_slotIcon", &T::_slotIcon);
    f("_maskImage", &T::_maskImage);
    f("_activeButtonImage", &T::_activeButtonImage);
    f("_cooldownButtonImage", &T::_cooldownButtonImage);
    f("_cooldownOverlay", &T::_cooldownOverlay);
    f("_fireButton", &T::_fireButton);
    f("_slotPointType", &T::_slotPointType);
    f("_slotKind", &T::_slotKind);
    f("_buttonBackground", &T::_buttonBackground);
    f("_slot", &T::_slot);
    f("_animation", &T::_animation);
    f("_boostUpdateClip", &T::_boostUpdateClip);
    f("_disabledClip", &T::_disabledClip);
    f("_offVisualCanvas", &T::_offVisualCanvas);
    f("_slotOffBounce", &T::_slotOffBounce);
    f.Method("OnClicked", &T::OnClicked);
    f.Method("OnDisabledClick", &T::OnDisabledClick);
}

void GameplaySlotPoint::OnCreate() {
    GameplayBehaviour::OnCreate();
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->MissionFinishEvent.Add(this, &GameplaySlotPoint::OnMissionFinish);
        gameplay->PlayerShipSpawnEvent.Add(this, &GameplaySlotPoint::OnShipSpawn);
        gameplay->PlayerShipDeadEvent.Add(this, &GameplaySlotPoint::OnShipDead);
    }
    // The charges shown on the mega boost come from the overdrive system, so this type alone
    // follows its changes. The flag records that the subscription was really made, since the
    // context or the system may be absent at this point.
    if (_slotPointType == SlotPointType::MegaBoost) {
        IGameplayContext* context = ContextNullable();
        if (const Ref<IGameplayOverdriveSystem> overdrive = context ? context->Overdrive() : nullptr) {
            overdrive->ChangeEvent.Add(this, &GameplaySlotPoint::Refresh);
            _listeningOverdrive = true;
        }
    }
}

void GameplaySlotPoint::OnDestroy() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->MissionFinishEvent.RemoveAll(this);
        gameplay->PlayerShipSpawnEvent.RemoveAll(this);
        gameplay->PlayerShipDeadEvent.RemoveAll(this);
    }
    // The exchange clears the flag as it reads it, so the subscription is given back once and just
    // by a button that took it.
    if (std::exchange(_listeningOverdrive, false)) {
        IGameplayContext* context = ContextNullable();
        if (const Ref<IGameplayOverdriveSystem> overdrive = context ? context->Overdrive() : nullptr)
            overdrive->ChangeEvent.RemoveAll(this);
    }
    StopListening();
    GameplayBehaviour::OnDestroy();
}

void GameplaySlotPoint::OnEnable() {
    // ShowSlot returns early when the wanted state equals _enabled, so the flag is first matched
    // to the slot object's real state. With a stale flag the Refresh inside Attach could skip a
    // needed show or hide.
    _enabled = _slot && _slot->IsActive();
    const GameplayData* data = BattleData();
    Attach(data ? data->PlayerShip : nullptr);
    HideOffVisual();
    LoopManager::Register(this);
}

// Detach can itself start a fade through ShowSlot, so the kills come after it. The steps below
// then write the hidden state directly instead of waiting for a tween to reach it.
void GameplaySlotPoint::OnDisable() {
    LoopManager::Unregister(this);
    Detach();
    Tweens::Kill(_fade);
    Tweens::Kill(_swap);
    if (_fireButton) {
        // Two different switches: the button's own SetEnabled decides whether clicks are accepted,
        // and the cast reaches the SetEnabled of the Component base, which switches the component
        // itself. The first is left on and the second off, until ShowSlot turns the component on
        // again.
        _fireButton->SetEnabled(true);
        static_cast<Component&>(*_fireButton).SetEnabled(false);
    }
    SetReady();
    SetObjectActive(_slot, false);
    _enabled = false;
    HideOffVisual();
}

void GameplaySlotPoint::HideOffVisual() {
    _slotOffShowed = false;
    if (!_offVisualCanvas)
        return;
    _offVisualCanvas->Node().SetActive(false);
    // The zero scale is the starting point of the next swap, which grows the off visual from
    // nothing to past its full size.
    _offVisualCanvas->Node().SetLocalScale(Vector3::Zero);
}

// Undoes what OnFixedUpdate draws for a cooldown: empty mask, active sprite, no overlay. It runs
// on each fixed step without a cooldown, so it has to stay cheap and repeatable.
void GameplaySlotPoint::SetReady() {
    if (_maskImage)
        _maskImage->SetFillAmount(0);
    if (_buttonBackground) {
        _buttonBackground->SetSprite(_activeButtonImage);
        _buttonBackground->Node().SetActive(true);
    }
    SetObjectActive(_cooldownOverlay, false);
}

void GameplaySlotPoint::SetFireEnabled(bool value) {
    if (_fireButton)
        _fireButton->SetEnabled(value);
}

// Must run while _currentPoint still names the old point, because that reference is the way back
// to its events. The list is exchanged for null, so a second call finds nothing to remove there.
void GameplaySlotPoint::StopListening() {
    if (const Ref<SlotList> slots = std::exchange(_listenedSlots, nullptr))
        slots->ChangeEvent.RemoveAll(this);
    if (_currentPoint) {
        _currentPoint->WeaponPauseEvent.RemoveAll(this);
        _currentPoint->WeaponTriggerBlockedEvent.RemoveAll(this);
        _currentPoint->FireStartEvent.RemoveAll(this);
        _currentPoint->WaitStartEvent.RemoveAll(this);
    }
}

// Binds the button to a ship and finds the slot point it stands for. A null ship leaves the
// present binding as it is; letting go is the work of Detach. Attaching the same ship twice, as
// enabling and a spawn event may do, does not double the subscriptions, since the old ones are
// dropped first.
void GameplaySlotPoint::Attach(const Ref<Ship>& ship) {
    if (!ship)
        return;
    StopListening();
    _currentPoint = nullptr;
    _currentItem = nullptr;
    _currentAbility = nullptr;
    _currentSlotData = nullptr;
    _ship = ship;
    const GameplayData* data = BattleData();
    _preset = data ? data->Preset : nullptr;

    // A mate button needs two matches of the same kind: the slot point on the ship, which fires,
    // and the slot data in the preset, which names the item and its ability. They are searched for
    // separately, and if either is missing Refresh keeps the button hidden.
    if (_slotPointType == SlotPointType::MateAbility) {
        for (const Ref<SlotPoint>& point : ship->SlotPoints())
            if (point && point->Type == SlotPointType::MateAbility && point->Kind == _slotKind) {
                _currentPoint = point;
                break;
            }
        if (_preset && _preset->Slots()) {
            for (const Ptr<SlotData>& slot : *_preset->Slots())
                if (slot && slot->Config.Type == ItemSlotType::Mate && slot->Config.Kind == _slotKind) {
                    _currentSlotData = slot;
                    break;
                }
            if (_currentSlotData) {
                _listenedSlots = _preset->Slots();
                _listenedSlots->ChangeEvent.Add(this, &GameplaySlotPoint::OnSlotChanged);
                // The event reports later changes alone, so the handler is called once by hand to
                // load the item the slot holds now. It has to come before the Refresh below, which
                // hides a mate button without an ability.
                OnSlotChanged(_currentSlotData);
            }
        }
    } else if (_slotPointType == SlotPointType::MegaBoost) {
        for (const Ref<SlotPoint>& point : ship->SlotPoints())
            if (point && point->Type == SlotPointType::MegaBoost) {
                _currentPoint = point;
                break;
            }
    }

    if (_currentPoint) {
        _currentPoint->WeaponPauseEvent.Add(this, &GameplaySlotPoint::OnPointEvent);
        _currentPoint->WeaponTriggerBlockedEvent.Add(this, &GameplaySlotPoint::OnPointEvent);
        _currentPoint->FireStartEvent.Add(this, &GameplaySlotPoint::OnPointEvent);
        _currentPoint->WaitStartEvent.Add(this, &GameplaySlotPoint::OnWaitStart);
    }
    Refresh();
}

// Without a ship there is nothing to undo, so the call may be repeated, as when a mission finishes
// and the button is disabled afterwards.
void GameplaySlotPoint::Detach() {
    if (!_ship)
        return;
    StopListening();
    _currentAbility = nullptr;
    _ship = nullptr;
    _currentPoint = nullptr;
    _currentSlotData = nullptr;
    _currentItem = nullptr;
    // The point is already cleared here, which makes ShowSlot choose the plain fade: the off
    // visual stands for a weapon that is bound but out of use, not for a missing one.
    ShowSlot(false);
    SetFireEnabled(false);
}

void GameplaySlotPoint::OnSlotChanged(const Ptr<SlotData>& slot) {
    // The list's event speaks for any of its slots, so those this button does not show are dropped
    // here.
    if (!slot || slot != _currentSlotData)
        return;
    if (!slot->Item) {
        _currentItem = nullptr;
        _currentAbility = nullptr;
        return;
    }
    // The same item with its ability already found needs no new search. If the earlier search
    // found none, the abilities are gone through again even for the same item.
    if (_currentItem && _currentItem->Id == slot->Item->Id && _currentAbility)
        return;
    _currentItem = slot->Item;
    _currentAbility = nullptr;
    // The first active ability in the slot's order wins. With no active one _currentAbility stays
    // null and the icon keeps its last sprite.
    for (const AbilityConfigLink& link : slot->Abilities) {
        const Ptr<AbilityConfig> ability = link.Load();
        if (ability && ability->Type == AbilityType::Active) {
            _currentAbility = ability;
            break;
        }
    }
    if (_currentAbility && _slotIcon)
        _slotIcon->SetSprite(_currentAbility->Icon.Config());
}

// Works out the button's state from scratch, so any event may call it in any order. The reasons to
// hide are tested first, and the null checks among them are what lets the last lines use data and
// _currentPoint unchecked.
void GameplaySlotPoint::Refresh() {
    const GameplayData* data = BattleData();
    const bool off = !_currentPoint || !data || data->DisableAbilities ||
                     (_slotPointType == SlotPointType::MateAbility && data->DisableMate);
    if (off) {
        ShowSlot(false);
        SetFireEnabled(false);
        return;
    }
    if (_slotPointType == SlotPointType::MateAbility && (!_currentAbility || !_currentAbility->Available())) {
        ShowSlot(false);
        SetFireEnabled(false);
        HideOffVisual();
        return;
    }
    if (_slotPointType == SlotPointType::MegaBoost) {
        IGameplayContext* context = ContextNullable();
        const Ref<IGameplayOverdriveSystem> overdrive = context ? context->Overdrive() : nullptr;
        // A missing overdrive system counts as no charges and hides the button just as an empty
        // one does.
        const int32_t count = overdrive ? overdrive->Count() : 0;
        if (count <= 0) {
            ShowSlot(false);
            SetFireEnabled(false);
            HideOffVisual();
            return;
        }
        if (_countLabel)
            _countLabel->SetText(ToText(count));
    }
    // Being shown and taking clicks are separate: a living player's point that is neither blocked
    // nor paused is shown, but the button opens only if the point can also fire at this moment.
    // OnFixedUpdate opens it later, once it can.
    const bool show =
        !data->IsLocalPlayerDead() && !_currentPoint->WeaponTriggerBlocked() && !_currentPoint->WeaponPaused();
    ShowSlot(show);
    SetFireEnabled(show && _currentPoint->CanTriggerFire());
}

Ref<CanvasGroup> GameplaySlotPoint::SlotCanvas() const {
    return _slot ? _slot->GetComponent<CanvasGroup>() : nullptr;
}

// Moves the slot to the wanted state, and does nothing if it is already there or on its way, so
// repeated calls from Refresh do not restart a fade.
void GameplaySlotPoint::ShowSlot(bool value) {
    if (value == _enabled)
        return;
    _enabled = value;
    // A fade or a swap that still runs ends first, so that its last step cannot undo this one.
    Tweens::Kill(_fade, true);
    Tweens::Kill(_swap, true);
    const Ref<CanvasGroup> slotCanvas = SlotCanvas();

    if (value) {
        // With the off visual on screen the way back is the reverse swap, its two canvases
        // exchanged. If a canvas is missing the swap is null and the plain fade below takes over.
        if (_slotOffShowed) {
            _slotOffShowed = false;
            _swap = _slotOffBounce.SetSlotsVisual(_offVisualCanvas, slotCanvas);
            if (_swap) {
                if (_fireButton)
                    static_cast<Component&>(*_fireButton).SetEnabled(true);
                _swap->OnComplete({this, &GameplaySlotPoint::OnShowComplete});
                return;
            }
        }
        ResetBoostAnimation();
        SetObjectActive(_slot, true);
        if (_fireButton)
            static_cast<Component&>(*_fireButton).SetEnabled(true);
        if (slotCanvas)
            _fade = Tweens::Fade(slotCanvas, 1, SlotFadeTime)->OnComplete({this, &GameplaySlotPoint::OnShowComplete});
        else
            OnShowComplete();
        return;
    }

    // The off visual replaces the slot when the point asks for it and its trigger is not blocked,
    // for instance while the weapon is paused. A blocked trigger fades the slot out with nothing
    // in its place.
    if (!_slotOffShowed && _currentPoint && _currentPoint->OffVisualVisible() &&
        !_currentPoint->WeaponTriggerBlocked() && _offVisualCanvas && slotCanvas) {
        ResetBoostAnimation();
        _slotOffShowed = true;
        _swap = _slotOffBounce.SetSlotsVisual(slotCanvas, _offVisualCanvas);
        return;
    }
    // Shared by both endings of the hide: after the fade when the slot is visible, at once when
    // there is no canvas or the slot is already inactive. Switching the object off earlier would
    // cut the fade short.
    const auto hidden = [this] {
        ResetBoostAnimation();
        SetObjectActive(_slot, false);
        if (_fireButton)
            static_cast<Component&>(*_fireButton).SetEnabled(false);
    };
    if (slotCanvas && _slot && _slot->IsActive())
        _fade = Tweens::Fade(slotCanvas, 0, SlotFadeTime)->OnComplete({this, hidden});
    else
        hidden();
}

void GameplaySlotPoint::OnShowComplete() {
    // Both flags are needed: a tap asked for the animation, and the wait began while the slot was
    // hidden. OnWaitStart leaves the second one, and the animation is made up for here, when it
    // can be seen.
    if (_needBoostAnimation && _endBoostAnimation) {
        PlayBoostAnimation();
        _needBoostAnimation = false;
        _endBoostAnimation = false;
    }
}

// Puts a running boost clip back to its first frame and samples it at once, so the slot is not
// hidden or shown in a half-played pose.
void GameplaySlotPoint::ResetBoostAnimation() {
    if (!_animation || !_boostUpdateClip || !_animation->IsPlaying())
        return;
    for (const Ptr<ClipState>& state : _animation->States())
        if (state->Clip() == _boostUpdateClip)
            state->SetTime(0);
    _animation->Sample();
}

void GameplaySlotPoint::PlayBoostAnimation() {
    if (_animation && _boostUpdateClip)
        _animation->Play(_boostUpdateClip);
}

void GameplaySlotPoint::OnClicked() {
    _needBoostAnimation = true;
    if (!_fireButton || !_fireButton->ClickEnabled || !_enabled || !_ship)
        return;
    if (_slotPointType == SlotPointType::MateAbility) {
        IGameplayContext* context = ContextNullable();
        if (const Ref<IGameplayOverdriveSystem> overdrive = context ? context->Overdrive() : nullptr)
            overdrive->UseMateAbility();
    }
    // Firing may change the ship's slot points; keep them while they fire.
    const std::vector<Ref<SlotPoint>> points(_ship->SlotPoints().begin(), _ship->SlotPoints().end());
    // A mega boost fires every point of its type on the ship, although the button follows just the
    // first. A mate button fires the points of its own kind, so the drone of the other side stays
    // quiet.
    for (const Ref<SlotPoint>& point : points)
        if (point && point->Type == _slotPointType &&
            (_slotPointType == SlotPointType::MegaBoost || point->Kind == _slotKind))
            point->TriggerFire(false);
}

void GameplaySlotPoint::OnDisabledClick() {
    if (_animation && _disabledClip)
        _animation->Play(_disabledClip);
}

void GameplaySlotPoint::OnPointEvent(SlotPoint& point) {
    if (&point == _currentPoint.Get())
        Refresh();
}

void GameplaySlotPoint::OnWaitStart(SlotPoint& point) {
    if (&point != _currentPoint.Get())
        return;
    // Refresh comes first because it settles _enabled, which then decides between playing the
    // animation now and leaving it to OnShowComplete.
    Refresh();
    if (!_needBoostAnimation)
        return;
    if (_enabled) {
        PlayBoostAnimation();
        _needBoostAnimation = false;
    } else {
        _endBoostAnimation = true;
    }
}

void GameplaySlotPoint::OnMissionFinish() {
    Detach();
}

// The subscriptions last from OnCreate to OnDestroy, inactive spells included, so an inactive
// button ignores the spawn. It picks the ship up from the battle data in OnEnable.
void GameplaySlotPoint::OnShipSpawn(const Ref<Ship>& ship, SpawnType) {
    if (Node().IsActiveInHierarchy())
        Attach(ship);
}

void GameplaySlotPoint::OnShipDead(const Ref<Ship>&, DamageReason) {
    if (Node().IsActiveInHierarchy())
        Detach();
}

void GameplaySlotPoint::OnFixedUpdate(float) {
    if (!_currentPoint)
        return;
    // Refresh does not run on every step, so a point that becomes ready between its calls is
    // noticed here. This line just opens the button; closing it stays with Refresh.
    if (_enabled && _fireButton && !_fireButton->ClickEnabled && _currentPoint->CanTriggerFire())
        _fireButton->SetEnabled(true);
    const float interval = _currentPoint->FireInterval();
    // The weapon's timer counts up to the interval and the mask shows the share still to wait:
    // with an interval of 8 and a timer at 2 it is filled to (8 - 2) / 8 = 0.75. The test for a
    // positive interval also guards the division.
    if (_currentPoint->WeaponOnDelay() && interval > 0 && _currentPoint->WeaponTimer() < interval) {
        if (_maskImage)
            _maskImage->SetFillAmount((interval - _currentPoint->WeaponTimer()) / interval);
        if (_buttonBackground)
            _buttonBackground->SetSprite(_cooldownButtonImage);
        SetObjectActive(_cooldownOverlay, true);
    } else {
        SetReady();
    }
}

// The group

void GameplaySlotPointContainer::Describe(Fields<GameplaySlotPointContainer>& f) {
    f("CurrentRect", &GameplaySlotPointContainer::CurrentRect);
    f("Megaboost", &GameplaySlotPointContainer::Megaboost);
    f("_hidePercent", &GameplaySlotPointContainer::_hidePercent);
}

void GameplaySlotPointContainer::OnCreate() {
    GameplayBehaviour::OnCreate();
    _controlsGroup = Node().GetComponent<CanvasGroup>();
}

void GameplaySlotPointContainer::OnEnable() {
    if (const Ref<IInputManager> input = AppController::Input()) {
        input->TouchMoveEvent.Add(this, &GameplaySlotPointContainer::OnTouchMove);
        input->TouchEndEvent.Add(this, &GameplaySlotPointContainer::OnTouchEnd);
    }
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // A squared length in pixels: _hidePercent of the screen's diagonal, with 10000 as the square
    // of 100. At 1920 by 1080 and 5 percent it is 4852800 * 25 / 10000 = 12132, a distance of
    // about 110 pixels. It is worked out on enabling, so a later change of screen size counts from
    // the next enabling.
    _hideDistance = (screen.x * screen.x + screen.y * screen.y) * _hidePercent * _hidePercent / 10000;
}

void GameplaySlotPointContainer::OnDisable() {
    if (const Ref<IInputManager> input = AppController::Input()) {
        input->TouchMoveEvent.RemoveAll(this);
        input->TouchEndEvent.RemoveAll(this);
    }
    Tweens::Kill(_alphaTween);
}

void GameplaySlotPointContainer::TweenAlphaToOne() {
    Tweens::Kill(_alphaTween);
    if (_controlsGroup)
        _alphaTween = Tweens::Fade(_controlsGroup, 1, ControlsFadeTime);
}

// The touch's own position is ignored: what matters is where the ship is on screen while the
// finger moves. Without a ship there is nothing to uncover and the controls fade back in.
void GameplaySlotPointContainer::OnTouchMove(Vector2, Vector2) {
    const GameplayData* data = BattleData();
    const Ref<Ship> ship = data ? data->PlayerShip : nullptr;
    if (!ship) {
        TweenAlphaToOne();
        return;
    }
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    if (!camera || !_controlsGroup)
        return;
    _controlPointsCount = 0;
    for (const Ptr<SceneObject>& child : Node().Children()) {
        if (!child->IsActive() || child->ChildCount() == 0)
            continue;
        const Ref<SceneObject> control = child->Child(0);
        if (!control || !control->IsActive())
            continue;
        const Ref<Canvas> canvas = Canvas::Above(*control);
        // Every active control counts, however many the group holds.
        if (_controlPointsCount == _controlPointsBuffer.size())
            _controlPointsBuffer.resize(_controlPointsBuffer.size() * 2);
        // The count, not the buffer's size, marks the valid entries, as those past it are left
        // from earlier moves. The buffer starts with room for 4 and doubles, so a fifth control
        // makes it 8.
        _controlPointsBuffer[_controlPointsCount++] =
            canvas ? canvas->WorldToScreen(control->Position()) : camera->WorldToScreenPoint(control->Position()).XY();
    }
    if (_controlPointsCount == 0)
        return;
    const Vector2 shipPoint = camera->WorldToScreenPoint(ship->Node().Position()).XY();
    float nearest = std::numeric_limits<float>::max();
    for (uint32_t i = 0; i < _controlPointsCount; ++i) {
        const Vector2 offset = _controlPointsBuffer[i] - shipPoint;
        // Squares are compared with the squared _hideDistance, so no root is needed.
        nearest = std::min(nearest, offset.x * offset.x + offset.y * offset.y);
    }
    // A fade back to full alpha may still run from the last touch and would overwrite the value
    // set next.
    Tweens::Kill(_alphaTween);
    // The ratio is of squares, so alpha drops faster than the distance: at half the hide distance
    // it is 0.25, just the floor, and from the full distance on it is 1. A zero hide distance
    // switches the effect off and avoids the division.
    _controlsGroup->Alpha = _hideDistance > 0 ? std::clamp(nearest / _hideDistance, MinControlsAlpha, 1.0f) : 1.0f;
}

void GameplaySlotPointContainer::OnTouchEnd(Vector2) {
    TweenAlphaToOne();
}

} // namespace corvane
