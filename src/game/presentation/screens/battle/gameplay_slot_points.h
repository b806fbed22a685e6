#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/tween.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/ships/slot_point.h"

#include <array>
#include <vector>

namespace corvane {

class AbilityConfig;
class AnimationClip;
class AnimationPlayer;
class ButtonController;
class ItemData;
class ShipPreset;
class SlotData;
enum class SpawnType : int32_t;

// The timings of the swap between a slot and its off visual: the one shrinks and fades away, the other grows past its
// size and settles.
struct SlotOffBounceTween {
    float _showOverScale = 1.2f;
    float _showOverScaleTime = 0.15f;
    float _showToNormalScaleTime = 0.1f;
    float _showAlphaTime = 0.15f;
    Ease _showOverScaleEase = Ease::OutQuad;
    Ease _showToNormalScaleEase = Ease::InOutQuad;
    float _hideOverScaleTime = 0.15f;
    float _hideAlphaTime = 0.15f;
    Ease _hideOverScaleEase = Ease::InQuad;

    static void Describe(Fields<SlotOffBounceTween>& f);

    // The sequence is owned by the object of the canvas shown.
    Ref<TweenSequence> SetSlotsVisual(const Ref<CanvasGroup>& hideCanvas, const Ref<CanvasGroup>& showCanvas) const;
};

// A fire button of the HUD for the ship's special weapons: the mega boost with its charges, or the active ability of
// the drone on one side. It shows the cooldown, hides while the weapon cannot be used and fires on a tap.
class GameplaySlotPoint final : public GameplayBehaviour, public IFixedUpdateListener {
public:
    static void Describe(Fields<GameplaySlotPoint>& f);

    void OnClicked();
    void OnDisabledClick();

    bool Shown() const { return _enabled; }
    const Ref<SlotPoint>& BoundPoint() const { return _currentPoint; }
    const Ptr<AbilityConfig>& CurrentAbility() const { return _currentAbility; }
    SlotPointType Type() const { return _slotPointType; }
    SlotKind Kind() const { return _slotKind; }

    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::GameplaySlotPoint; }
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Attach(const Ref<Ship>& ship);
    void Detach();
    void Refresh();
    void ShowSlot(bool value);
    void ResetBoostAnimation();
    void PlayBoostAnimation();
    void OnShowComplete();
    void SetReady();
    void HideOffVisual();
    void OnSlotChanged(const Ptr<SlotData>& slot);
    void OnPointEvent(SlotPoint& point);
    void OnWaitStart(SlotPoint& point);
    void OnMissionFinish();
    void OnShipSpawn(const Ref<Ship>& ship, SpawnType type);
    void OnShipDead(const Ref<Ship>& ship, DamageReason reason);
    void StopListening();
    void SetFireEnabled(bool value);
    Ref<CanvasGroup> SlotCanvas() const;

    Ref<Label> _countLabel;
    Ref<Image> _slotIcon;
    Ref<Image> _maskImage;
    Ptr<Sprite> _activeButtonImage;
    Ptr<Sprite> _cooldownButtonImage;
    Ref<SceneObject> _cooldownOverlay;
    Ref<ButtonController> _fireButton;
    SlotPointType _slotPointType = SlotPointType::MegaBoost;
    SlotKind _slotKind = SlotKind::Center;
    Ref<Image> _buttonBackground;
    Ref<SceneObject> _slot;
    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _boostUpdateClip;
    Ptr<AnimationClip> _disabledClip;
    Ref<CanvasGroup> _offVisualCanvas;
    SlotOffBounceTween _slotOffBounce;

    bool _enabled = true;
    bool _needBoostAnimation = false;
    bool _endBoostAnimation = false;
    bool _slotOffShowed = false;
    Ref<Ship> _ship;
    Ref<SlotPoint> _currentPoint;
    Ptr<SlotData> _currentSlotData;
    Ptr<ItemData> _currentItem;
    Ptr<AbilityConfig> _currentAbility;
    Ptr<ShipPreset> _preset;
    Ref<SlotList> _listenedSlots;

    // The one running fade of the slot, or its swap with the off visual.
    Ref<Tween> _fade;
    Ref<TweenSequence> _swap;
    bool _listeningOverdrive = false;
};

// The group of fire buttons. It fades them while the player steers the ship near them, so that they never hide it.
class GameplaySlotPointContainer final : public GameplayBehaviour {
public:
    Ref<RectTransform> CurrentRect;
    Ref<SceneObject> Megaboost;

    static void Describe(Fields<GameplaySlotPointContainer>& f);

    float HideDistance() const { return _hideDistance; }
    float Alpha() const { return _controlsGroup ? _controlsGroup->Alpha : 1; }
    // The screen positions of the active controls, at most four, as the last move found them.
    std::span<const Vector2> ControlPoints() const { return {_controlPointsBuffer.data(), _controlPointsCount}; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTouchMove(Vector2 position, Vector2 delta);
    void OnTouchEnd(Vector2 position);
    void TweenAlphaToOne();

    float _hidePercent = 5;
    float _hideDistance = 0;
    Ref<CanvasGroup> _controlsGroup;
    uint32_t _controlPointsCount = 0;
    // Reused from move to move; it grows only when a group has more controls than it has held before.
    std::vector<Vector2> _controlPointsBuffer = std::vector<Vector2>(4);
    Ref<Tween> _alphaTween;
};

} // namespace corvane
