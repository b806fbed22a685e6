#pragma once

#include "base/callback.h"
#include "base/math/color.h"
#include "base/math/vector.h"
#include "engine/scene/component.h"
#include "game/ground/connection/platform_id.h"

#include <array>
#include <optional>
#include <vector>

namespace corvane {

class Camera;
class CanvasGroup;
class Image;
class IPlatformData;
class Label;
class PlatformSlot;
class RectTransform;
class TurretConfig;
class TweenSequence;

// A platform seen with one of its turret slots replaced; its queries answer for the platform so changed.
class PlatformModelData final : public Object {
public:
    Ptr<IPlatformData> PlatformdData;
    int32_t ReplaceIndex = -1;
    Ptr<TurretConfig> ReplaceTurret;

    bool HasHitPointsBonus(const Ptr<TurretConfig>& current) const;
    bool HasDamageBonus(const Ptr<TurretConfig>& current) const;
    float CurrentHitPoints(const Ptr<TurretConfig>& current) const;
    float CurrentDamage(const Ptr<TurretConfig>& current) const;
    bool IsBonusActive() const;
};

// The hit points and damage that one turret would have on the platform, lit where the class bonus adds to them.
class TurretMarkerStat final : public Component {
public:
    static void Describe(Fields<TurretMarkerStat>& f);

    void SetData(const PlatformModelData& data, const Ptr<TurretConfig>& turret);

private:
    Ref<Image> _hitpointsIcon;
    Ref<Label> _hitpointsLabel;
    Ref<Image> _damageIcon;
    Ref<Label> _damageLabel;
    Color _activeColor = Color::White;
    Color _inactiveColor = Color::White;
};

// Follows one turret slot of the lobby's platform on the screen: the class icon of its turret, tinted when the
// platform's bonus counts it, a bounce while the slot is empty, and for the selected slot a panel of its figures.
class TurretMarker final : public Component {
public:
    static void Describe(Fields<TurretMarker>& f);

    void Init(Ref<RectTransform> stageRect, Ref<PlatformSlot> platformSlot);
    void Bind(Ref<SceneObject> turretTransform, Action click);
    void Unbind();
    void SetData(Ptr<PlatformModelData> data, int32_t turretIndex, Ptr<TurretConfig> turret);
    void UpdateTurretData(const Ptr<PlatformModelData>& data, Ptr<TurretConfig> turret);
    void ShowFullInfo(bool status);
    void ActionShowPopupWindow();
    void SetColor(Color color);
    void SetIconActive(bool active, Ptr<class Sprite> icon);
    void PlayAnimation(bool play);

    bool Bouncing() const { return static_cast<bool>(_bounce); }
    // Whether it answers taps now: never while it lies over a turret position of its platform, whose tap it is.
    bool TakesTaps() const;
    const Ptr<TurretConfig>& CurrentTurret() const { return _currentTurret; }

    void OnLateTick() override;

private:
    void CheckfullPosition();
    void KeepPanelsInView();
    void GiveWayToTurrets();

    Ptr<PlatformModelData> _data;
    int32_t _turretIndex = -1;
    Ptr<TurretConfig> _currentTurret;
    bool _showStatus = false;
    Ref<SceneObject> _turretTransform;
    Ref<RectTransform> _stageViewRectTransform;
    Ref<PlatformSlot> _platformSlot;
    Action _clickAction;
    Ref<TweenSequence> _bounce;

    Ref<Image> _classIcon;
    Ref<Image> _classIconBack;
    Color _activeColor = Color::White;
    Color _passiveColor = Color::White;
    Ref<TurretMarkerStat> _leftPanel;
    Ref<TurretMarkerStat> _rightPanel;
    Ref<CanvasGroup> _hits;
    Vector3 _cacheCorrect{-4, -3, 0};
    float _bounceScale = 1.1f;
    float _bounceTime = 0.5f;
    float _defaultScale = 0.5f;
    // Canvas units at each side of the view that an unfolded panel leaves free.
    float _sideRoom = 16;
    // Where the template puts each panel, left then right, before it is moved into the view.
    std::array<std::optional<Vector2>, 2> _panelHomes;
};

// The turret markers over the lobby's platform while the turret window is open, one for each turret slot.
class StageView final : public Component {
public:
    static void Describe(Fields<StageView>& f);

    void SetPlatformSlot(Ref<PlatformSlot> slot, Action click);
    void Clear();
    void Repaint(int32_t index, const Ptr<TurretConfig>& turret, PlatformId platformId);
    void UpdateMarkerData(int32_t index, const Ptr<TurretConfig>& turret, PlatformId platformId);
    void ShowFullMarker(int32_t index, bool state);
    void SetInactive();

    const std::vector<Ref<TurretMarker>>& Markers() const { return _markers; }

    void OnCreate() override;

private:
    Ptr<PlatformModelData> MarkerData(int32_t index, const Ptr<TurretConfig>& turret, PlatformId platformId) const;

    Ref<SceneObject> _marker;
    Ref<RectTransform> _rectTransform;
    std::vector<Ref<TurretMarker>> _markers;
    Ref<PlatformSlot> _platformSlot;
    Action _clickAction;
};

} // namespace corvane
