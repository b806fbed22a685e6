#pragma once

#include "game/presentation/scenes/scene_controller.h"

namespace corvane {

class AnimationPlayer;
class BattleshipCameraPoint;
class CanvasGroup;
class ItemData;
class LobbyBattleship;
class ShipData;
class Tween;
class UI3DController;
enum class ItemSlotType : int32_t;
enum class SlotKind : int32_t;

// The lobby's view of the player's carrier, with the player's ship and the two drones beside it. It picks the camera
// point for the lobby's menu or tag, and the first lobby of a run plays the intro before the interface fades in.
class BattleshipSubScene final : public SubScene {
public:
    static void Describe(Fields<BattleshipSubScene>& f);

    static bool AnimationPlaying();
    static void SetAnimationPlaying(bool playing);
    // A run that starts as if its intro had been played already.
    static void SetAnimationPlayed(bool played) { _animationPlayed = played; }

    Ref<CameraPoint> SelectedPoint() const override;
    Ref<CameraPoint> DefaultPoint() const override;
    Routine DoActivate() override;

    void SpawnShip();
    void SpawnMates();
    void SpawnMate(SlotKind kind);
    void OnItemChanged(const Ptr<ItemData>& item);
    void OnShipChange(const Ptr<ShipData>& old, const Ptr<ShipData>& current);
    void OnSlotChange(ItemSlotType type);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void FinishIntro(const std::vector<Ref<CanvasGroup>>& groups, const Ref<CanvasGroup>& continueButton);
    void ReleaseIntro();

    static inline bool _animationPlayed = false;

    Ref<LobbyBattleship> _battleship;
    Ref<UI3DController> _playerShip;
    Ref<AnimationPlayer> _playerIdle;
    float _continueHideTime = 1.0f;
    Ref<AnimationPlayer> _animation;
    std::optional<std::vector<Ref<BattleshipCameraPoint>>> _points;
    // What the running intro holds, given back however it ends.
    bool _holdsClickLock = false;
    bool _holdsInterfaceFade = false;
    bool _holdsTutorialPause = false;
};

} // namespace corvane
