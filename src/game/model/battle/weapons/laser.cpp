/*
 * Runs a beam weapon from burst to burst: it prepares the sprites and trigger colliders once, then
 * each physics step measures the beam, damages the bodies in it and updates the texture tiling.
 * Bodies arrive through a relay on the colliders, which fills a shared target list, and the ray's
 * own hit stands in when that list yields nobody. The look depends on the visible flag, the pause
 * and the power level, which are turned into active sprites, colliders and clips in one place.
 * Colliders sit on or beside the sprites and are switched with them, so showing the beam also
 * decides whether it can touch anything. A separate bullet type at the end spawns a weapon object
 * when its body takes damage.
 */
#include "game/model/battle/weapons/laser.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/animation/animation_player.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/combat/collider_projectors.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/weapon_object.h"
#include "game/model/modes/mode_point_config.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const PropertyId& TilingLength() {
    static const PropertyId id("_TilingLength");
    return id;
}

// Counts the partner's bullets as well as the craft, because it is asked about a weapon's layer as
// well as about its owner's.
bool IsRemoteLayer(BodyLayer layer) {
    return layer == BodyLayer::FragileRemotePlayerBullets || layer == BodyLayer::RemotePlayer ||
           layer == BodyLayer::RemotePlayerBullets || layer == BodyLayer::RemotePlayerDrone;
}

// The partner's craft take their damage on the partner's device.
bool IsPartnersCraft(const Body& body) {
    // Narrower than IsRemoteLayer: a body on one of the partner's bullet layers does not count as
    // craft.
    return body.BodyLayerDefault == BodyLayer::RemotePlayer || body.BodyLayerDefault == BodyLayer::RemotePlayerDrone;
}

// A body without a ship is not hidden, whatever its position.
bool IsHiddenShip(const Body& body) {
    return body.Ship() && !VisibilityChecker::IsVisible(*body.Ship());
}

const Registered<LaserVisual, Laser, LaserCollider, LaserBullet> registered;

} // namespace

void LaserVisual::Describe(Fields<LaserVisual>& f) {
    f("TopSprite", &LaserVisual::TopSprite);
    f("RaySprite", &LaserVisual::RaySprite);
    f("FireSprite", &LaserVisual::FireSprite);
}

void Laser::Describe(Fields<Laser>& f) {
    f.Base<WeaponBase>();
    f("Type", &Laser::Type);
    f("AlwaysShow", &Laser::AlwaysShow);
    f("TicksPerSecond", &Laser::TicksPerSecond);
    f("AllowScreenCollideTop", &Laser::AllowScreenCollideTop);
    f("AllowScreenCollideBottom", &Laser::AllowScreenCollideBottom);
    f("AllowScreenCollideLeft", &Laser::AllowScreenCollideLeft);
    f("AllowScreenCollideRight", &Laser::AllowScreenCollideRight);
    f("DisableScale", &Laser::DisableScale);
    f("FireAnimation", &Laser::FireAnimation);
    f("CustomCollider", &Laser::CustomCollider);
    f("PredefinedSize", &Laser::PredefinedSize);
    f("PredefinedPivot", &Laser::PredefinedPivot);
    f("NormalVisual", &Laser::NormalVisual);
    f("PowerVisual", &Laser::PowerVisual);
    f("AceNormalVisual", &Laser::AceNormalVisual);
    f("AcePowerVisual", &Laser::AcePowerVisual);
    f("PowerFireAnimation", &Laser::PowerFireAnimation);
    f("PowerCustomCollider", &Laser::PowerCustomCollider);
    f("PowerPredefinedSize", &Laser::PowerPredefinedSize);
    f("PowerPredefinedPivot", &Laser::PowerPredefinedPivot);
    f("OnHitCollectables", &Laser::_onHitCollectables);
    f("CollectablePreloadCount", &Laser::_collectablePreloadCount);
    f("OnHitBonuses", &Laser::_onHitBonuses);
    f("OnDamageBonuses", &Laser::_onDamageBonuses);
    f("LaserAnimations", &Laser::_laserAnimations);
    f("Renderers", &Laser::_renderers);
    f("IsNormalVisualsEquals", &Laser::_isNormalVisualsEquals);
    f("IsPowerVisualsEquals", &Laser::_isPowerVisualsEquals);
    f("KillMax", &Laser::KillMax);
    f("FragileLaser", &Laser::FragileLaser);
    f("IgnoreOnRaycast", &Laser::IgnoreOnRaycast);
}

void LaserCollider::Describe(Fields<LaserCollider>& f) {
    f("Owner", &LaserCollider::Owner);
}

void LaserBullet::Describe(Fields<LaserBullet>& f) {
    f.Base<Bullet>();
    f("WeaponObjectPrefab", &LaserBullet::WeaponObjectPrefab);
}

// Settings

bool Laser::AllowAnyScreenBorderCollide() const {
    return AllowScreenCollideTop || AllowScreenCollideBottom || AllowScreenCollideLeft || AllowScreenCollideRight;
}

// One bit admits all four borders at once, so allowing a single side lets the ray meet the others
// too; CastRay then sorts them by side. Built on each call, so a change to the flags counts from
// the next ray.
uint32_t Laser::CollideMask() const {
    uint32_t mask = _mask;
    if (AllowAnyScreenBorderCollide())
        mask |= 1u << static_cast<int>(BodyLayer::GameplayBorders);
    return mask;
}

void Laser::SetVisible(bool value) {
    _visible = value;
    Refresh();
}

// Either layer is enough, so a weapon without an owner is judged by its own layer alone.
bool Laser::IsPartnersLaser() const {
    return IsRemoteLayer(Layer) || (Owner && IsRemoteLayer(Owner->BodyLayerDefault));
}

// Throws on bad authored data before any collider is prepared. The size and pivot are not needed
// with DisableScale, since SetHeight then returns before it uses them; the default of -1, -1
// counts as unset.
void Laser::CheckParameters() const {
    if ((CustomCollider || PowerCustomCollider) && Type != LaserType::Box)
        throw ArgumentError("[GD] Custom colliders only allowed for Box lasers!");
    if (DisableScale)
        return;
    if (CustomCollider) {
        if (PredefinedSize.x <= 0 && PredefinedSize.y <= 0)
            throw ArgumentError("[GD] PredefinedSize mus be set with CustomCollider!");
        if (PredefinedPivot.x < 0 && PredefinedPivot.y < 0)
            throw ArgumentError("[GD] PredefinedPivot mus be set with CustomCollider!");
    }
    if (PowerCustomCollider) {
        if (PowerPredefinedSize.x <= 0 && PowerPredefinedSize.y <= 0)
            throw ArgumentError("[GD] PowerPredefinedSize mus be set with PowerCustomCollider!");
        if (PowerPredefinedPivot.x < 0 && PowerPredefinedPivot.y < 0)
            throw ArgumentError("[GD] PowerPredefinedPivot mus be set with PowerCustomCollider!");
    }
}

// Initialisation

void Laser::OnInit() {
    // Clips are started from Refresh, so automatic play is turned off and everything stopped
    // before the player is enabled again.
    if (_laserAnimations) {
        _laserAnimations->SetEnabled(false);
        _laserAnimations->PlayAutomatically = false;
        _laserAnimations->SetWrap(ClipWrap::Loop);
        _laserAnimations->Stop();
        for (const Ptr<ClipState>& state : _laserAnimations->States())
            state->Speed = 1;
        _laserAnimations->SetEnabled(true);
    }
    CheckParameters();
    if (Type == LaserType::Box)
        AlwaysShow = true;
    // Without a power ray sprite the level stays 0, which keeps the normal look on whatever power
    // the weapon has.
    _visualPower = HasPowerState() ? Visual.Power : 0;
    const BodyLayer beamLayer = Bullet::GetBulletLayer(Layer, FragileLaser);
    IGameplayContext* context = ContextNullable();
    const Ref<IGameplayTargetSystem> targets = context ? context->Target() : nullptr;
    // Without a target system the mask is 0, and the ray can then meet only the screen borders, if
    // any side is allowed.
    _mask = targets ? targets->GetLaserMask(beamLayer) : 0;
    InitLaser();
    // The laser starts hidden: Refresh switches off whatever the prefab had active, and the beam
    // waits for a burst.
    _visible = false;
    Refresh();
}

// When the flag says that the ace and ordinary looks are equal, nothing is hidden, because sprites
// shared by both would go dark together with the unused look.
void Laser::HideOtherLook() {
    const bool ace = Visual.IsAce;
    if (!_isNormalVisualsEquals)
        SetActive(ace ? NormalVisual : AceNormalVisual, false);
    if (!_isPowerVisualsEquals)
        SetActive(ace ? PowerVisual : AcePowerVisual, false);
}

void Laser::InitLaser() {
    HideOtherLook();
    const BodyLayer beamLayer = Bullet::GetBulletLayer(Layer, FragileLaser);
    // The size is returned and the pivot comes back through the last argument. Both are stored per
    // power level, since SetHeight picks the pair that matches the look being shown.
    _raySize = PrepareBeam(NormalLaser(), PredefinedSize, PredefinedPivot, CustomCollider, beamLayer, _rayPivot);
    if (HasPowerState())
        _powerRaySize = PrepareBeam(PowerLaser(), PowerPredefinedSize, PowerPredefinedPivot, PowerCustomCollider,
                                    beamLayer, _powerRayPivot);
}

// Finds the unstretched size of one look and makes sure that its collider is a trigger on the
// beam's layer with a relay to this laser. A full predefined size wins over measuring the
// renderer.
Vector2 Laser::PrepareBeam(const LaserVisual& visual, Vector2 predefinedSize, Vector2 predefinedPivot,
                           const Ref<Collider>& customCollider, BodyLayer layer, Vector2& pivot) {
    const Ref<SceneObject> holder = visual.RaySprite;
    Vector2 size;
    if (predefinedSize.x > 0 && predefinedSize.y > 0) {
        size = predefinedSize;
    } else if (const Ref<Renderer> renderer =
                   holder ? holder->GetComponentInChildren<Renderer>(Inactive::Include) : nullptr) {
        size = (renderer->WorldBounds().Extents * 2).XY();
        const Vector3 scale = Node().WorldScale();
        // World bounds include the weapon's scale, so it is divided out: a sprite 6 high in the
        // world on a weapon of scale 2 is stored as 3. SetHeight counts on this, as it divides by
        // the scale itself.
        if (scale.x > 0 && scale.y > 0)
            size = {size.x / scale.x, size.y / scale.y};
    }
    pivot = predefinedPivot.x >= 0 && predefinedPivot.y >= 0 ? predefinedPivot : Vector2::Zero;
    Ref<SceneObject> colliderObject;
    // A custom collider is used with its own shape; only without one is a box found or added on
    // the ray sprite.
    if (customCollider) {
        customCollider->SetTrigger(true);
        customCollider->Node().SetLayer(static_cast<int>(layer));
        colliderObject = &customCollider->Node();
    } else if (holder) {
        Ref<BoxCollider> box = holder->GetComponentInChildren<BoxCollider>(Inactive::Include);
        if (!box)
            box = holder->AddComponent<BoxCollider>();
        box->SetTrigger(true);
        box->Node().SetLayer(static_cast<int>(layer));
        box->SetSize(size);
        // The box is moved up by half its height so that it starts at the pivot: with a height of
        // 4 and a pivot of 0 it spans 0 to 4. Stretching the sprite then lengthens it away from
        // the muzzle and not in both directions.
        box->SetOffset(pivot + Vector2(0, size.y * 0.5f));
        if (!box->Node().GetComponent<BoxCollider2DProjector>())
            box->Node().AddComponent<BoxCollider2DProjector>();
        colliderObject = holder;
    }
    // An existing relay is reused, so preparing the beam again does not add a second one that
    // would report each contact twice. Its owner is set every time.
    if (colliderObject) {
        Ref<LaserCollider> relay = colliderObject->GetComponentInChildren<LaserCollider>(Inactive::Include);
        if (!relay)
            relay = colliderObject->AddComponent<LaserCollider>();
        relay->Owner = this;
    }
    return size;
}

// Showing the beam

void Laser::SetActive(const LaserVisual& visual, bool active) {
    for (const Ref<SceneObject>& sprite : {visual.TopSprite, visual.RaySprite, visual.FireSprite})
        if (sprite && sprite->IsActive() != active)
            sprite->SetActive(active);
}

// Expects an animation player, which Refresh checks for. A clip that already plays is left alone:
// a line laser may call SetVisible at every step, and playing it anew each time would hold it at
// its start.
void Laser::SetClip(const std::string& clip, bool on) {
    if (clip.empty())
        return;
    const bool playing = _laserAnimations->IsPlaying(clip);
    if (on && !playing)
        _laserAnimations->Play(clip, PlayMode::StopAll);
    else if (!on && playing)
        _laserAnimations->Stop(clip);
}

// Derives the whole look from the state, so it can be called at any time. At most one of the two
// looks is on, the normal one below power 1 and the power one from 1 up. A pause hides both
// without touching _visible, so the beam returns when the pause ends.
void Laser::Refresh() {
    const bool normalOn = _visible && !Paused() && _visualPower < 1;
    const bool powerOn = _visible && !Paused() && _visualPower >= 1;
    // The top flash follows the beam's hit, so a shown beam leaves it to SetHeight.
    SetActive(NormalLaser(), normalOn);
    SetActive(PowerLaser(), powerOn);
    if (CustomCollider && CustomCollider->Node().IsActive() != normalOn)
        CustomCollider->Node().SetActive(normalOn);
    if (PowerCustomCollider && PowerCustomCollider->Node().IsActive() != powerOn)
        PowerCustomCollider->Node().SetActive(powerOn);
    // A clip is not stopped while the other look is on: starting that look's clip stops the rest,
    // and if both looks name the same clip, stopping it for one would cut it off for the other.
    if (_laserAnimations) {
        if (!powerOn)
            SetClip(FireAnimation, normalOn);
        if (!normalOn)
            SetClip(PowerFireAnimation, powerOn);
    }
}

// Targets and kills count per burst. A line laser without AlwaysShow stays hidden here until
// RecalculateBeam finds a hit.
void Laser::OnFireStart() {
    _started = true;
    _targets.clear();
    _killCount = 0;
    LastCollideHit = nullptr;
    if (Type == LaserType::Box || AlwaysShow)
        SetVisible(true);
}

// Undoes the stretching and moving done by SetHeight. All four looks are reset, because the power
// level or the ace flag may have changed during the burst and left another look stretched.
void Laser::EndBurstVisuals() {
    Node().SetLocalRotation(Quaternion::Identity);
    for (const LaserVisual* visual : {&NormalVisual, &PowerVisual, &AceNormalVisual, &AcePowerVisual})
        for (const Ref<SceneObject>& sprite : {visual->TopSprite, visual->RaySprite, visual->FireSprite})
            if (sprite) {
                sprite->SetLocalScale(Vector3::One);
                sprite->SetLocalRotation(Quaternion::Identity);
                sprite->SetLocalPosition(Vector3::Zero);
            }
    // With _started false, later steps neither show the beam again nor damage the ray's hit.
    _started = false;
    _targets.clear();
    LastCollideHit = nullptr;
    _visible = false;
    Refresh();
}

void Laser::OnFireStop() {
    EndBurstVisuals();
}

// Runs at both ends of a pause. The list is emptied each time, and bodies come back to it through
// AddLaserCollide.
void Laser::OnPauseChanged(bool) {
    _targets.clear();
    Refresh();
}

void Laser::OnWeaponDataChanged() {
    if (_visible && HasPowerState() && _visualPower != Visual.Power)
        _visualPower = Visual.Power;
    // If the ace flag has changed, the look used until now must go dark before Refresh lights the
    // new one.
    HideOtherLook();
    if (_visible)
        Refresh();
}

// Each step

void Laser::DoFixedUpdate(float deltaTime) {
    // The order matters: the ray's hit found here is the fallback target of ProcessTargets, and
    // the length set here is what UpdateTiling reads.
    RecalculateBeam();
    ProcessTargets(deltaTime);
    AfterCollisionsUpdate(deltaTime);
    UpdateTiling();
}

// Passes the ray sprite's local stretch to the shader, not the beam's length: a stretch of 5 sends
// 5. With no active ray sprite the renderers keep their last value.
void Laser::UpdateTiling() {
    const auto height = [](const LaserVisual& visual) {
        if (!visual.RaySprite || !visual.RaySprite->IsActive())
            return 0.0f;
        visual.RaySprite->SetLocalRotation(Quaternion::Identity);
        return visual.RaySprite->LocalScale().y;
    };
    float h = height(NormalLaser());
    // The power look takes over whenever its sprite is active, even if its height is 0.
    if (const float power = height(PowerLaser()); PowerLaser().RaySprite && PowerLaser().RaySprite->IsActive())
        h = power;
    if (h <= 0)
        return;
    for (const Ref<Renderer>& renderer : _renderers)
        if (renderer)
            renderer->Overrides.SetFloat(TilingLength(), h);
}

// Relies on hits sorted from near to far: the first one accepted is returned, and the last one
// counts as the farthest. The ray continues when a full buffer was skipped. For a length of 20
// with ten skipped hits up to distance 6, the next ray starts there with 14 left, and a hit 3
// further on is reported at 9.
std::optional<CastHit> Laser::CastRay(Vector2 origin, Vector2 direction, float length) {
    const uint32_t mask = CollideMask();
    const Vector2 dir = direction.Normalized();
    float travelled = 0;
    Vector2 from = origin;
    float remaining = length;
    while (true) {
        const std::span<CastHit> hits =
            Physics::Current().Raycast(from, dir, remaining, mask, std::span<CastHit>(_collisions));
        for (const CastHit& hit : hits) {
            if (!hit.Collider || hit.Collider == IgnoreOnRaycast)
                continue;
            // A collider without a collide item does not stop the beam, so a returned hit has an
            // item.
            const Ref<CollideItem> item = hit.Collider->Node().GetComponent<CollideItem>();
            if (!item)
                continue;
            const BorderType border = item->IsScreenBorder;
            if ((border == BorderType::LeftBorder && !AllowScreenCollideLeft) ||
                (border == BorderType::RightBorder && !AllowScreenCollideRight) ||
                (border == BorderType::TopBorder && !AllowScreenCollideTop) ||
                (border == BorderType::BottomBorder && !AllowScreenCollideBottom))
                continue;
            CastHit found = hit;
            found.Distance += travelled;
            return found;
        }
        // A buffer that is not full means that the ray has reported everything on its way, so
        // there is nothing left to find.
        if (hits.size() < _collisions.size())
            return std::nullopt;
        // All ten skipped: go on from the farthest, but only if that gets the ray anywhere.
        const CastHit& last = hits.back();
        if (last.Distance <= 1e-5f)
            return std::nullopt;
        travelled += last.Distance;
        remaining -= last.Distance;
        if (remaining <= 1e-5f)
            return std::nullopt;
        from = last.Point;
    }
}

void Laser::RecalculateBeam() {
    const Vector3 dir = (Node().Rotation() * Vector3::Up).Normalized();
    const Rect screen = GameCamera::ScreenRect();
    // The screen's diagonal reaches any point of the screen from any other: 6 by 8 gives 10. From
    // outside, the distance to the corner is added below, which is again enough for the farthest
    // point.
    float length = screen.Size().Length();
    LastCollideHit = nullptr;
    LastLineHit.reset();
    const Vector3 position = Node().Position();
    const Vector3 origin = MathUtils::ProjectToCamera(position, 0);
    const Vector3 tip = MathUtils::ProjectToCamera(position + dir, 0);
    const Vector2 rayDir = (tip - origin).XY();
    const float projected = rayDir.Length();
    // The ray is cast on the plane of depth 0, where one unit of the weapon's direction may look
    // shorter or longer. This factor turns a distance there back into the weapon's own: if a unit
    // projects to 0.5, a hit at 6 means a beam of 12.
    const float k = projected > 0 ? 1 / projected : 1;
    const bool onScreen = VisibilityChecker::Contains(position);
    if (!onScreen)
        length += (origin.XY() - screen.Min()).Length();
    bool targetHit = false;
    // A weapon that waits for a target has its visibility left as it is while there is no living
    // one.
    const bool aiming = !WaitForTarget || (Target() && !Target()->IsDead());
    if (Type == LaserType::Line) {
        if (onScreen || OffscreenShooting) {
            LastLineHit = CastRay(origin.XY(), rayDir, length);
            if (LastLineHit) {
                const Ref<CollideItem> item = LastLineHit->Collider->Node().GetComponent<CollideItem>();
                // LastCollideHit was cleared above and stays empty on this path, so the hidden
                // ship does not become the fallback target either.
                if (item && item->OwnerBody() && IsHiddenShip(*item->OwnerBody()))
                    return; // Keeps the previous length.
                targetHit = static_cast<bool>(item);
                LastCollideHit = item;
                length = LastLineHit->Distance;
            }
        }
        // Such a beam appears only while it hits something. A weapon off the screen that may not
        // shoot from there casts no ray, and so is hidden too.
        if (!AlwaysShow && _started && aiming)
            SetVisible(LastLineHit.has_value());
    }
    if (AlwaysShow && _started && aiming && !_visible)
        SetVisible(true);
    // Comes after the visibility changes, because Refresh switches on all sprites of the look, the
    // top flash included, and SetHeight then decides whether that flash stays. A box laser has no
    // ray hit and so shows no flash.
    SetHeight(k * length, targetHit && _visible);
}

void Laser::SetHeight(float length, bool showTop) {
    if (DisableScale)
        return;
    Vector3 s = Node().WorldScale();
    // Replaces a scale of zero or less, since the scale is a divisor below.
    if (s.x <= 0)
        s.x = 0.001f;
    if (s.y <= 0)
        s.y = 0.001f;
    const bool normal = _visualPower < 1;
    const LaserVisual& visual = normal ? NormalLaser() : PowerLaser();
    const Vector2 size = normal ? _raySize : _powerRaySize;
    const Vector2 pivot = normal ? _rayPivot : _powerRayPivot;
    // Makes the sprite exactly `length` high in the world: for a length of 10, a size of 2 and a
    // weapon scale of 2 the stretch is 2.5, and 2 * 2.5 * 2 is 10 again. A look without a height
    // gets 0.
    const float stretch = size.y > 0 ? length / size.y / s.y : 0;
    if (visual.RaySprite) {
        // Dividing by the horizontal scale keeps the beam's width the same however the weapon is
        // scaled.
        visual.RaySprite->SetLocalScale({1 / s.x, stretch, 1});
        visual.RaySprite->SetLocalPosition({0, pivot.y * stretch + Offset, 0});
    }
    if (visual.TopSprite) {
        if (visual.TopSprite->IsActive() != showTop)
            visual.TopSprite->SetActive(showTop);
        if (showTop)
            visual.TopSprite->SetLocalPosition({0, length / s.y + Offset, 0});
    }
    if (visual.FireSprite)
        visual.FireSprite->SetLocalPosition({0, Offset, 0});
}

// Bodies in the beam

void Laser::AddLaserCollide(CollideItem& item) {
    // The partner's beam collects no targets, so it gives no bonuses and drops no collectables
    // from here.
    if (IsPartnersLaser())
        return;
    const Ref<Body> body = item.OwnerBody();
    if (!body || body->IsDead() || (IgnoreOnRaycast && item.Collider == IgnoreOnRaycast) || IsPartnersCraft(*body))
        return;
    // A body has one entry however many of its colliders touch the beam, so it is damaged once a
    // step. Entering again renews the version, without which ProcessTargets would drop the entry
    // as outdated.
    const auto found = std::find_if(_targets.begin(), _targets.end(),
                                    [&](const std::pair<Ref<Body>, int>& entry) { return entry.first == body; });
    if (found != _targets.end())
        found->second = body->Version();
    else
        _targets.emplace_back(body, body->Version());
    // Bonuses and collectables belong to the entering itself: they are given once per trigger
    // enter, also when the body is already listed, and not at every step.
    if (!_onHitBonuses.empty() && !body->IsDead() && body->BonusHolder())
        body->BonusHolder()->Add(_onHitBonuses, SlotKind::None);
    if (_onHitCollectables.empty())
        return;
    IGameplayContext* context = ContextNullable();
    const Ref<IGameplayCollectableSystem> collectables = context ? context->Collectable() : nullptr;
    if (!collectables)
        return;
    const Vector3 at = MathUtils::ProjectToCamera(body->Node().Position(), 0);
    for (const CollectableMakerLink& link : _onHitCollectables)
        if (const Ptr<CollectableMaker> maker = link.Load())
            collectables->GenerateAndSpawn(at, *maker, CollectableReason::Damage);
}

void Laser::RemoveLaserCollide(CollideItem& item) {
    if (const Ref<Body> body = item.OwnerBody())
        std::erase_if(_targets, [&](const std::pair<Ref<Body>, int>& entry) { return entry.first == body; });
}

void Laser::ProcessTargets(float deltaTime) {
    // Works on a copy because a killed body is erased from _targets during the loop, and damage
    // may lead to further changes there. The copy is a member so that its memory is reused, and it
    // is cleared afterwards to let go of the bodies.
    _targetsCopy.assign(_targets.begin(), _targets.end());
    int processed = 0;
    int kills = 0;
    const auto damage = [&](Body& body) {
        if (!DamageBody(body, deltaTime))
            return;
        ++kills;
        std::erase_if(_targets, [&](const std::pair<Ref<Body>, int>& entry) { return entry.first.Get() == &body; });
    };
    for (const auto& [body, version] : _targetsCopy) {
        // Another version means that the body has begun a new life since it entered: stored with 3
        // and now at 4, it is dropped unharmed. Matching the version as well spares an entry that
        // was renewed in the meantime.
        if (!body || body->Version() != version) {
            std::erase_if(_targets, [&](const std::pair<Ref<Body>, int>& entry) {
                return entry.first == body && entry.second == version;
            });
            continue;
        }
        ++processed;
        damage(*body);
    }
    _targetsCopy.clear();
    // Lets the ray's hit take damage when the trigger has given no valid body. A listed body
    // counts as processed even if DamageBody refuses it, so it still rules out this fallback.
    if (processed == 0 && _started && LastCollideHit && LastCollideHit->OwnerBody())
        damage(*LastCollideHit->OwnerBody());
    // Kills are counted only under a limit. With KillMax 3 and 2 kills so far, two more in one
    // step give 4 and end the burst; the comparison with the old count keeps a later step from
    // stopping it again.
    if (kills >= 1 && KillMax >= 1 && _killCount < KillMax) {
        _killCount += kills;
        if (_killCount >= KillMax)
            StopFire();
    }
}

// True only when this damage killed the body, which is what the kill limit counts.
bool Laser::DamageBody(Body& body, float deltaTime) {
    // Neither the partner's laser nor the partner's craft are damaged here: their hits come as messages.
    if (IsPartnersLaser() || IsPartnersCraft(body))
        return false;
    if (!body.Active() || body.IsDead() || body.IsImmortal() || IsHiddenShip(body))
        return false;
    // Given at every step in which the body can be hurt, and before the damage is looked at, so a
    // laser with no damage still hands them out.
    if (!_onDamageBonuses.empty() && body.BonusHolder())
        body.BonusHolder()->Add(_onDamageBonuses, SlotKind::None);
    if (Damage.Value <= 0)
        return false;
    const float multiplier = Damage.Type == DamageType::Special ? Data.SpecialDamageMultiplier : Data.DamageMultipier;
    // The ticks are spread evenly over time instead of being dealt one by one: 5 damage at 10
    // ticks with multipliers of 1 is 50 a second, or 1 in a step of 0.02 seconds.
    const float dps = multiplier * Damage.Value * static_cast<float>(TicksPerSecond) * Data.FireRateMultipier;
    // The body's filter comes first and the owner's scaling works on its result.
    DamageValue damage = body.FilterDamage(DamageValue{Damage.Type, dps * deltaTime});
    if (Owner)
        damage = Owner->ScaleOutgoingDamage(damage, body);
    // A result below zero is raised to 0 so that it cannot heal, and the hit is still applied.
    if (damage.Value <= 0)
        damage = DamageValue{Damage.Type, 0};
    body.ApplyDamage(damage, Vector2::Zero, true, DamageReason::Damage, Ref<Object>(this));
    return body.IsKilled();
}

// Loads what the beam may hand out during a burst; a collectable link that does not load is
// skipped.
Routine Laser::DoPreloadEnumerator(bool) {
    co_yield PreloadHelper::PreloadBonuses(_onHitBonuses);
    co_yield PreloadHelper::PreloadBonuses(_onDamageBonuses);
    for (const CollectableMakerLink& link : _onHitCollectables)
        if (const Ptr<CollectableMaker> maker = link.Load())
            co_yield maker->PreloadEnumerator(_collectablePreloadCount);
}

// The trigger relay

void LaserCollider::OnTriggerEnter(const Contact& contact) {
    // The owner is assigned by PrepareBeam, so contacts before that are ignored.
    if (!Owner)
        return;
    if (const Ref<CollideItem> item = contact.Other.Node().GetComponent<CollideItem>())
        Owner->AddLaserCollide(*item);
}

void LaserCollider::OnTriggerExit(const Contact& contact) {
    if (!Owner)
        return;
    if (const Ref<CollideItem> item = contact.Other.Node().GetComponent<CollideItem>())
        Owner->RemoveLaserCollide(*item);
}

// A bullet that drops a weapon

void LaserBullet::OnStartEvent() {
    if (Body())
        Body()->DamageEvent.Add(this, &LaserBullet::OnDamage);
}

// Pairs with OnStartEvent: if the handler stayed, a bullet started again would react twice to each
// damage event.
void LaserBullet::OnStopEvent() {
    if (Body())
        Body()->DamageEvent.RemoveAll(corvane::Owner(this));
}

// Runs on each damage event, whether or not the bullet dies from it. The dropped weapon appears at
// the bullet's place and takes over its bonus, its owner and its body's default layer.
void LaserBullet::OnDamage(corvane::Body&, const BodyDamageInfo&) {
    if (!WeaponObjectPrefab)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->WeaponsPool() : nullptr;
    if (!pool)
        return;
    const Ref<SceneObject> spawned = pool->Spawn(&WeaponObjectPrefab->Node(), Node().Position(), Node().Rotation());
    if (!spawned)
        return;
    // An object from the pool may still have the scale of its last use.
    spawned->SetLocalScale(Vector3::One);
    if (const Ref<WeaponObject> weapon = spawned->GetComponent<WeaponObject>())
        weapon->Init(WeaponBonus, Owner, Body()->BodyLayerDefault);
}

} // namespace corvane
