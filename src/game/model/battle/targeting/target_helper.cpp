/*
 * Finds something for a body to aim at and works out where to shoot. The layer rules say which
 * layers are enemies or friends of the searcher, FillTargets gathers the bodies that pass them and
 * the position test, and CalculateRatings scores each against the others found in the same search.
 * GetBestTarget and GetRandomTarget share one scratch list per thread and hand out a single body,
 * while GetTargets fills the caller's list. GetShootDirectionVector stands apart: it takes
 * positions and velocities and aims ahead of a moving target.
 */
#include "game/model/battle/targeting/target_helper.h"

#include "base/math/random.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/targeting/target_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

namespace {

using L = BodyLayer;

// Neither IsEnemy nor IsFriend accepts these layers as a target. A search still reaches the remote
// player's bodies through RemoteCounterpart, when the matching local registry is empty.
bool IsNever(BodyLayer layer) {
    return layer == L::None || layer == L::FragileRemotePlayerBullets || layer == L::RemotePlayer ||
           layer == L::RemotePlayerBullets || layer == L::RemotePlayerDrone || layer == L::Wall;
}

// There are just two sides: a layer not listed here counts as the player's, so a new enemy layer
// has to be added.
bool IsEnemySide(BodyLayer layer) {
    return layer == L::LowerEnemy || layer == L::NormalEnemy || layer == L::EnemyBullets ||
           layer == L::FragileEnemyBullets || layer == L::BodyToBodyEnemy;
}

// A local registry that has never held anything stands in for a spectator's view of the partner's.
BodyLayer RemoteCounterpart(BodyLayer layer) {
    switch (layer) {
    case L::LocalPlayer: return L::RemotePlayer;
    case L::LocalPlayerDrone: return L::RemotePlayerDrone;
    case L::LocalPlayerBullets: return L::RemotePlayerBullets;
    case L::FragileLocalPlayerBullets: return L::FragileRemotePlayerBullets;
    default: return layer;
    }
}

// The gathered candidates of a search, and the largest distance and angle among them. Reused, so that a search
// asks nothing of the heap once warm.
struct Gathered {
    std::vector<TargetHelper::TargetInfo>& Infos;
    // Starting at minus infinity lets the first candidate set the maximum, whatever its value.
    float MaxSqrDistance = -std::numeric_limits<float>::infinity();
    float MaxAngle = -std::numeric_limits<float>::infinity();
};

// Clearing keeps the capacity but wipes the previous search on this thread, so a caller must take
// what it needs out of the list before another search starts.
std::vector<TargetHelper::TargetInfo>& Scratch() {
    thread_local std::vector<TargetHelper::TargetInfo> infos;
    infos.clear();
    return infos;
}

float AngleOff(Vector3 selfDirection, Vector2 toTarget) {
    return std::abs(Vector2::Angle(selfDirection.XY(), toTarget));
}

void AddTarget(Gathered& gathered, Body& body, Vector2 selfPosition, Vector3 selfDirection, float sector,
               const TargetHelper::BodySet* exclude, std::optional<float> minDistance, std::optional<float> maxDistance,
               std::optional<Rect> rect) {
    if (!TargetExtensions::IsValidTarget(&body) || (exclude && exclude->contains(&body)))
        return;
    // Distance and angle are measured on this projected position, so selfPosition has to be given
    // in the same plane.
    const Vector2 position = MathUtils::ProjectToCamera(body.Position(), 0).XY();
    if (!TargetHelper::CheckTargetPosition(selfPosition, selfDirection, position, sector, rect, minDistance,
                                           maxDistance))
        return;
    const float sqrDistance = Vector2::DistanceSquared(selfPosition, position);
    const float angle = AngleOff(selfDirection, position - selfPosition);
    gathered.Infos.push_back({Ref<Body>(&body), sqrDistance, angle, 0});
    // Only accepted candidates raise the maxima, which makes a rating relative to its own search
    // and not comparable with one from another.
    gathered.MaxSqrDistance = std::max(gathered.MaxSqrDistance, sqrDistance);
    gathered.MaxAngle = std::max(gathered.MaxAngle, angle);
}

void FillTargets(Gathered& gathered, Vector2 selfPosition, Vector3 selfDirection, BodyLayer currentLayer,
                 TargetType targetType, float sector, const TargetHelper::BodySet* exclude,
                 std::optional<float> minDistance, std::optional<float> maxDistance, std::optional<Rect> rect) {
    // The player's side searches the registries; every other side aims at the battle's player target.
    if (!TargetHelper::IsPlayerControlled(currentLayer)) {
        // This branch yields one candidate at most and doesn't consult targetType, but the
        // position test and the exclusions still apply.
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        const Ptr<GameplayData>& data = gameplay ? gameplay->Data() : nullptr;
        if (const Ref<Body> target = data ? data->AnyPlayerTarget() : nullptr)
            AddTarget(gathered, *target, selfPosition, selfDirection, sector, exclude, minDistance, maxDistance, rect);
        return;
    }
    const Ref<TargetManager> manager = TargetManager::GetOptional();
    if (!manager)
        return;
    thread_local std::vector<BodyLayer> layers;
    // GetLayers only appends, so the layers of the last search have to be cleared first.
    layers.clear();
    TargetHelper::GetLayers(layers, currentLayer, targetType);
    for (const BodyLayer layer : layers) {
        const Registry<Ref<Body>>* registry = &manager->Targets(layer);
        // A layer without a counterpart maps to itself, and the same empty registry is then simply
        // read again.
        if (registry->Count() == 0)
            registry = &manager->Targets(RemoteCounterpart(layer));
        for (int index = 0; index < registry->Count(); ++index)
            if (const Ref<Body> body = (*registry)[index])
                AddTarget(gathered, *body, selfPosition, selfDirection, sector, exclude, minDistance, maxDistance,
                          rect);
    }
}

// A share of a largest value that is 0 counts as 0, so that targets dead ahead are told apart by distance alone.
float Share(float value, float maximum) {
    return maximum > 0 ? value / maximum : 0.0f;
}

void CalculateRatings(Gathered& gathered, float angleWeight, const std::vector<std::string>& tags,
                      float tagMultiplier) {
    for (TargetHelper::TargetInfo& info : gathered.Infos) {
        // Both parts run from 0 for the worst candidate to 1 for the ideal, and angleWeight splits
        // the rating between them. With maxima of 60 degrees and 100 squared, a target at 15
        // degrees and 64 squared with weight 0.25 gets 0.75 * 0.25 + 0.75 * 0.36 = 0.4575.
        // Squaring favours near targets: half the largest distance costs a quarter of the distance
        // part, not half.
        info.Rating = (1 - Share(info.Angle, gathered.MaxAngle)) * angleWeight +
                      (1 - angleWeight) * (1 - Share(info.SqrDistance, gathered.MaxSqrDistance));
        const std::string& tag = info.Target->BodyTag();
        // The multiplier is applied once even if the tag is listed twice, and it can't lift a
        // rating of 0.
        if (!tags.empty() && !tag.empty() && std::ranges::find(tags, tag) != tags.end())
            info.Rating *= tagMultiplier;
    }
}

} // namespace

bool TargetHelper::IsEnemy(BodyLayer target, BodyLayer owner) {
    // Only the target is checked against IsNever. A RemotePlayer owner therefore has NormalEnemy
    // as its enemy, but a NormalEnemy owner doesn't get RemotePlayer.
    return !IsNever(target) && IsEnemySide(target) != IsEnemySide(owner);
}

bool TargetHelper::IsFriend(BodyLayer target, BodyLayer owner) {
    return !IsNever(target) && IsEnemySide(target) == IsEnemySide(owner);
}

bool TargetHelper::IsShip(BodyLayer layer) {
    return layer == L::LowerEnemy || layer == L::NormalEnemy || layer == L::LocalPlayer ||
           layer == L::BodyToBodyEnemy || layer == L::RemotePlayer || layer == L::PlayerFriendlyShip;
}

// The player's ship layers count as both low and normal; among enemies, LowerEnemy is only low,
// while NormalEnemy and BodyToBodyEnemy are only normal.
bool TargetHelper::IsLowShip(BodyLayer layer) {
    return layer == L::LowerEnemy || layer == L::LocalPlayer || layer == L::RemotePlayer ||
           layer == L::PlayerFriendlyShip;
}

bool TargetHelper::IsNormalShip(BodyLayer layer) {
    return layer == L::NormalEnemy || layer == L::LocalPlayer || layer == L::BodyToBodyEnemy ||
           layer == L::RemotePlayer || layer == L::PlayerFriendlyShip;
}

bool TargetHelper::IsDrone(BodyLayer layer) {
    return layer == L::LocalPlayerDrone || layer == L::RemotePlayerDrone;
}

bool TargetHelper::IsBullet(BodyLayer layer) {
    return layer == L::FragileRemotePlayerBullets || layer == L::EnemyBullets || layer == L::FragileEnemyBullets ||
           layer == L::LocalPlayerBullets || layer == L::RemotePlayerBullets || layer == L::FragileLocalPlayerBullets;
}

bool TargetHelper::IsFragile(BodyLayer layer) {
    return layer == L::FragileEnemyBullets || layer == L::FragileLocalPlayerBullets;
}

bool TargetHelper::IsPlayerControlled(BodyLayer layer) {
    // The range test leans on the order of the BodyLayer values: a layer inserted between
    // LocalPlayer and RemotePlayerDrone becomes player controlled without a change here.
    return layer == L::FragileRemotePlayerBullets || (layer >= L::LocalPlayer && layer <= L::RemotePlayerDrone) ||
           layer == L::PlayerFriendlyShip;
}

bool TargetHelper::IsLocal(BodyLayer layer) {
    return layer != L::RemotePlayer && layer != L::RemotePlayerDrone && layer != L::FragileRemotePlayerBullets &&
           layer != L::RemotePlayerBullets;
}

bool TargetHelper::IsCorrectLayer(BodyLayer target, BodyLayer owner, TargetType targetType) {
    // Enemy and friend are relative to the owner, so EnemyShip means LocalPlayer for an enemy and
    // NormalEnemy for the player. Wall is added by hand under EnemyObject because IsEnemy refuses
    // it, and Any skips the side rules altogether.
    switch (targetType) {
    case TargetType::LowerEnemyShip: return IsEnemy(target, owner) && IsLowShip(target);
    case TargetType::NormalEnemyShip: return IsEnemy(target, owner) && IsNormalShip(target);
    case TargetType::EnemyShip: return IsEnemy(target, owner) && IsShip(target);
    case TargetType::EnemyDrone: return IsEnemy(target, owner) && IsDrone(target);
    case TargetType::Enemy: return IsEnemy(target, owner);
    case TargetType::FragileEnemyBullet: return IsEnemy(target, owner) && IsFragile(target);
    case TargetType::LowerFriendlyShip: return IsFriend(target, owner) && IsLowShip(target);
    case TargetType::NormalFriendlyShip: return IsFriend(target, owner) && IsNormalShip(target);
    case TargetType::FriendlyShip: return IsFriend(target, owner) && IsShip(target);
    case TargetType::FriendlyDrone: return IsFriend(target, owner) && IsDrone(target);
    case TargetType::Friendly: return IsFriend(target, owner);
    case TargetType::FragileFriendlyBullet: return IsFriend(target, owner) && IsFragile(target);
    case TargetType::EnemyObject: return (IsEnemy(target, owner) && IsShip(target)) || target == L::Wall;
    case TargetType::Any: return true;
    default: return false;
    }
}

void TargetHelper::GetLayers(std::vector<BodyLayer>& result, BodyLayer currentLayer, TargetType targetType) {
    for (const BodyLayer layer : Body::Layers())
        if (IsCorrectLayer(layer, currentLayer, targetType))
            result.push_back(layer);
}

bool TargetHelper::CheckTargetPosition(Vector2 selfPosition, Vector3 selfDirection, Vector2 targetPosition,
                                       float sector, std::optional<Rect> rect, std::optional<float> minAllowDistance,
                                       std::optional<float> maxAllowDistance) {
    if (rect && !(targetPosition.x > rect->x && targetPosition.x < rect->x + rect->width &&
                  targetPosition.y > rect->y && targetPosition.y < rect->y + rect->height))
        return false;
    // The sector is the full width around the direction, so half of it lies on either side: a
    // sector of 90 accepts 44 degrees off but not 45, and a sector of 0 accepts nothing. Written
    // as a negated "less than", the test also turns away an angle that is not a number.
    if (!(AngleOff(selfDirection, targetPosition - selfPosition) < std::clamp(sector, 0.0f, 360.0f) / 2))
        return false;
    // Squares are compared to spare the root: limits of 3 and 5 let a target 4 away through, as 16
    // lies between 9 and 25. Both limits themselves are outside.
    const float sqrDistance = Vector2::DistanceSquared(selfPosition, targetPosition);
    if (minAllowDistance && !(sqrDistance > *minAllowDistance * *minAllowDistance))
        return false;
    return !maxAllowDistance || sqrDistance < *maxAllowDistance * *maxAllowDistance;
}

Ref<Body> TargetHelper::GetBestTarget(Vector2 selfPosition, Vector3 selfDirection, BodyLayer currentLayer,
                                      TargetType targetType, float angleWeight, float sector,
                                      const std::vector<std::string>& tags, float tagMultiplier, const BodySet* exclude,
                                      std::optional<float> minAllowDistance, std::optional<float> maxAllowDistance,
                                      std::optional<Rect> rect) {
    Gathered gathered{Scratch()};
    FillTargets(gathered, selfPosition, selfDirection, currentLayer, targetType, sector, exclude, minAllowDistance,
                maxAllowDistance, rect);
    // A lone candidate wins whatever its rating, so the scoring is skipped.
    if (gathered.Infos.size() == 1)
        return gathered.Infos.front().Target;
    CalculateRatings(gathered, angleWeight, tags, tagMultiplier);
    const TargetInfo* best = nullptr;
    // The strict comparison keeps the first of equal ratings, so ties go by layer order and then
    // by registry order.
    for (const TargetInfo& info : gathered.Infos)
        if (!best || info.Rating > best->Rating)
            best = &info;
    return best ? best->Target : nullptr;
}

Ref<Body> TargetHelper::GetRandomTarget(Vector2 selfPosition, Vector3 selfDirection, BodyLayer currentLayer,
                                        TargetType targetType, float sector, std::optional<Rect> rect) {
    Gathered gathered{Scratch()};
    FillTargets(gathered, selfPosition, selfDirection, currentLayer, targetType, sector, nullptr, {}, {}, rect);
    // Has to come before the draw, since an empty list has no index to pick.
    if (gathered.Infos.empty())
        return nullptr;
    return gathered.Infos[static_cast<size_t>(Random::Current().Range(0, static_cast<int>(gathered.Infos.size())))]
        .Target;
}

void TargetHelper::GetTargets(std::vector<TargetInfo>& result, Vector2 selfPosition, Vector3 selfDirection,
                              BodyLayer currentLayer, TargetType targetType, float angleWeight) {
    result.clear();
    // Gathers straight into the caller's list. The entries carry ratings but stay in gathering
    // order, so a caller that wants the best first must sort them.
    Gathered gathered{result};
    constexpr float AllAround = 360;
    FillTargets(gathered, selfPosition, selfDirection, currentLayer, targetType, AllAround, nullptr, {}, {}, {});
    CalculateRatings(gathered, angleWeight, {}, 1);
}

Vector3 TargetHelper::GetShootDirectionVector(Vector3 bulletPosition, Vector3 selfVelocity, Vector3 targetPosition,
                                              Vector3 targetVelocity, float bulletSpeed) {
    constexpr float StandingStill = 0.1f;
    // The limit is compared with a squared length, so it means a speed of about 0.32. Below that,
    // or without a bullet speed, the shot goes straight at the target, depth included.
    if (bulletSpeed <= 0 || targetVelocity.LengthSquared() < StandingStill)
        return (targetPosition - bulletPosition).Normalized();
    const Vector2 v = (targetVelocity - selfVelocity).XY();
    const Vector2 d = (bulletPosition - targetPosition).XY();
    const float s = bulletSpeed;
    // Solves a * t * t + b * t = |d| * |d| for the flight time t. For a bullet of speed 5 at (0,
    // 0) and a target at (0, 4) moving at (3, 0), with the shooter at rest, a is 16, b is 0 and
    // the discriminant is 1024, so t = 32 / 32 = 1. The aim is (3, 0) - (0, -4) / 1 = (3, 4),
    // where the target will be.
    const float a = s * s - v.x * v.x - v.y * v.y;
    // Only the vertical components enter this term.
    const float b = 2 * v.y * d.y;
    const float discriminant = b * b + 4 * a * (d.x * d.x + d.y * d.y);
    Vector2 aim;
    if (discriminant >= 0) {
        const float root = std::sqrt(discriminant);
        float t = (root - b) / (2 * a);
        // A time that isn't positive would mean a meeting in the past, so the other root gets its
        // chance.
        if (!(t > 0))
            t = (-b - root) / (2 * a);
        if (t > 0)
            aim = v - d / t;
    }
    // Still zero when no positive time was found, as for a target that outruns the bullet; the
    // shot then goes at where the target is now.
    if (aim == Vector2::Zero)
        aim = (targetPosition - bulletPosition).XY();
    return Vector3(aim.Normalized());
}

bool TargetExtensions::IsValidTarget(const Body* body) {
    // The null test has to stay first, as the other two read the body.
    return body && !body->IsBeingDestroyed() && body->AllowTargetSelection();
}

} // namespace corvane
