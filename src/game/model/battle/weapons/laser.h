#pragma once

#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/weapon_base.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

class AnimationPlayer;
class BoxCollider;
class CollideItem;
class Collider;
class Renderer;
class WeaponObject;

// One look of a beam: the flash at its far end, the stretched body and the muzzle flash. Any may be missing.
struct LaserVisual {
    Ref<SceneObject> TopSprite;
    Ref<SceneObject> RaySprite;
    Ref<SceneObject> FireSprite;

    static void Describe(Fields<LaserVisual>& f);
};

// The beam weapon. While a burst lasts a beam runs along the weapon's up direction, to the first thing that it hits (a
// line laser) or across the whole screen (a box laser), and every body in it loses hit points continuously. Its look
// is a set of sprites stretched to its length, its reach a trigger collider on the same objects.
class Laser : public WeaponBase {
public:
    enum class LaserType : int32_t { Line = 0, Box = 1 };

    static constexpr int RayBufferSize = 10;

    static void Describe(Fields<Laser>& f);

    // What the beam hits, with the screen borders when any of them may stop it.
    uint32_t CollideMask() const;
    bool AllowAnyScreenBorderCollide() const;
    void AddLaserCollide(CollideItem& item);
    void RemoveLaserCollide(CollideItem& item);
    void SetNewParams() { SetWeaponData(Data); }
    // Back to the start of the weapon cycle, as a phase change asks.
    void ResetCycle() { ResetState(); }

    bool Visible() const { return _visible; }
    void SetVisible(bool value);
    bool Started() const { return _started; }
    int32_t KillCount() const { return _killCount; }
    // The bodies in the beam now.
    size_t TargetCount() const { return _targets.size(); }
    const LaserVisual& NormalLaser() const { return Visual.IsAce ? AceNormalVisual : NormalVisual; }
    const LaserVisual& PowerLaser() const { return Visual.IsAce ? AcePowerVisual : PowerVisual; }
    bool HasPowerState() const { return static_cast<bool>(PowerLaser().RaySprite); }

    // The ray from `origin` along `direction` for `length`, skipping what the beam passes through. The distance of
    // the hit counts from `origin`.
    std::optional<CastHit> CastRay(Vector2 origin, Vector2 direction, float length);

    // Authored.
    LaserType Type = LaserType::Line;
    bool AlwaysShow = true;
    int32_t TicksPerSecond = 10;
    bool AllowScreenCollideTop = false;
    bool AllowScreenCollideBottom = false;
    bool AllowScreenCollideLeft = false;
    bool AllowScreenCollideRight = false;
    bool DisableScale = false;
    std::string FireAnimation;
    Ref<Collider> CustomCollider;
    Vector2 PredefinedSize{-1, -1};
    Vector2 PredefinedPivot{-1, -1};
    LaserVisual NormalVisual;
    LaserVisual PowerVisual;
    LaserVisual AceNormalVisual;
    LaserVisual AcePowerVisual;
    std::string PowerFireAnimation;
    Ref<Collider> PowerCustomCollider;
    Vector2 PowerPredefinedSize{-1, -1};
    Vector2 PowerPredefinedPivot{-1, -1};
    int32_t KillMax = -1; // Below 1: no limit.
    bool FragileLaser = false;
    // Passed through by the ray and the trigger; set on reflections.
    Ref<Collider> IgnoreOnRaycast;

    // Run time.
    std::optional<CastHit> LastLineHit;
    Ref<CollideItem> LastCollideHit;

protected:
    void OnWeaponDataChanged() override;
    void OnInit() override;
    void OnFireStart() override;
    void OnFireStop() override;
    void DoFixedUpdate(float deltaTime) override;
    void OnPauseChanged(bool value) override;
    Routine DoPreloadEnumerator(bool isAce) override;
    virtual void AfterCollisionsUpdate(float deltaTime) {}

    // The hiding of the beam at the end of a burst, which wave lasers also use on a pause.
    void EndBurstVisuals();
    void Refresh();
    float VisualPower() const { return _visualPower; }

private:
    // Whether the owner or the weapon is the co-op partner's: its beam is only drawn here.
    bool IsPartnersLaser() const;
    void CheckParameters() const;
    void InitLaser();
    void HideOtherLook();
    Vector2 PrepareBeam(const LaserVisual& visual, Vector2 predefinedSize, Vector2 predefinedPivot,
                        const Ref<Collider>& customCollider, BodyLayer layer, Vector2& pivot);
    void RecalculateBeam();
    void ProcessTargets(float deltaTime);
    bool DamageBody(Body& body, float deltaTime);
    void SetHeight(float length, bool showTop);
    void UpdateTiling();
    void SetActive(const LaserVisual& visual, bool active);
    void SetClip(const std::string& clip, bool on);

    std::vector<CollectableMakerLink> _onHitCollectables;
    int32_t _collectablePreloadCount = 1;
    std::vector<BonusConfigLink> _onHitBonuses;
    std::vector<BonusConfigLink> _onDamageBonuses;
    Ref<AnimationPlayer> _laserAnimations;
    std::vector<Ref<Renderer>> _renderers;
    bool _isNormalVisualsEquals = false;
    bool _isPowerVisualsEquals = false;

    // Each body with the version it had when it entered.
    std::vector<std::pair<Ref<Body>, int>> _targets;
    std::vector<std::pair<Ref<Body>, int>> _targetsCopy;
    Vector2 _raySize;
    Vector2 _rayPivot;
    Vector2 _powerRaySize;
    Vector2 _powerRayPivot;
    int32_t _visualPower = 0;
    uint32_t _mask = 0;
    bool _visible = false;
    bool _started = false;
    int32_t _killCount = 0;
    std::array<CastHit, RayBufferSize> _collisions;
};
CORVANE_ENUM(Laser::LaserType, Line, Box)

// Tells its laser of the collide items that enter and leave the beam's trigger.
class LaserCollider final : public Component, public IContactListener {
public:
    static void Describe(Fields<LaserCollider>& f);

    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;
    ContactHook Hears() const override { return ContactHook::TriggerEnter | ContactHook::TriggerExit; }

    Ref<corvane::Laser> Owner;
};

// A bullet that leaves a weapon object where it is hit.
class LaserBullet final : public Bullet {
public:
    static void Describe(Fields<LaserBullet>& f);

    Ref<WeaponObject> WeaponObjectPrefab;

protected:
    void OnStartEvent() override;
    void OnStopEvent() override;

private:
    void OnDamage(corvane::Body& body, const BodyDamageInfo& info);
};

} // namespace corvane
