#pragma once

#include "base/math/geometry.h"
#include "base/object.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/target_type.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace corvane {

class Body;

// Who is an enemy or a friend of whom by body layer, which layers a target type selects, and the searches that weapons,
// turrets and chasing AIs make among the registered targets.
namespace TargetHelper {

// One candidate of a search.
struct TargetInfo {
    Ref<Body> Target;
    // Squared, on the game plane.
    float SqrDistance = 0;
    // Degrees off the searcher's facing, unsigned.
    float Angle = 0;
    float Rating = 0;
};

using BodySet = std::unordered_set<const Body*>;

bool IsEnemy(BodyLayer target, BodyLayer owner);
bool IsFriend(BodyLayer target, BodyLayer owner);
bool IsShip(BodyLayer layer);
bool IsLowShip(BodyLayer layer);
bool IsNormalShip(BodyLayer layer);
bool IsDrone(BodyLayer layer);
bool IsBullet(BodyLayer layer);
bool IsFragile(BodyLayer layer);
bool IsPlayerControlled(BodyLayer layer);
bool IsLocal(BodyLayer layer);
// The combined types are matched as values of their own.
bool IsCorrectLayer(BodyLayer target, BodyLayer owner, TargetType targetType);
// Appends in ascending order.
void GetLayers(std::vector<BodyLayer>& result, BodyLayer currentLayer, TargetType targetType);

// The best rated candidate; of equal ratings, the first gathered.
Ref<Body> GetBestTarget(Vector2 selfPosition, Vector3 selfDirection, BodyLayer currentLayer, TargetType targetType,
                        float angleWeight, float sector, const std::vector<std::string>& tags, float tagMultiplier,
                        const BodySet* exclude = nullptr, std::optional<float> minAllowDistance = {},
                        std::optional<float> maxAllowDistance = {}, std::optional<Rect> rect = {});
Ref<Body> GetRandomTarget(Vector2 selfPosition, Vector3 selfDirection, BodyLayer currentLayer, TargetType targetType,
                          float sector, std::optional<Rect> rect = {});
// Every candidate all around, without limits of distance or screen, in gathering order.
void GetTargets(std::vector<TargetInfo>& result, Vector2 selfPosition, Vector3 selfDirection, BodyLayer currentLayer,
                TargetType targetType, float angleWeight);
// Sector and screen, and the distances when given.
bool CheckTargetPosition(Vector2 selfPosition, Vector3 selfDirection, Vector2 targetPosition, float sector,
                         std::optional<Rect> rect, std::optional<float> minAllowDistance = {},
                         std::optional<float> maxAllowDistance = {});
// A unit direction in the plane that meets a target moving steadily.
Vector3 GetShootDirectionVector(Vector3 bulletPosition, Vector3 selfVelocity, Vector3 targetPosition,
                                Vector3 targetVelocity, float bulletSpeed);

} // namespace TargetHelper

namespace TargetExtensions {

// Exists, targetable and alive.
bool IsValidTarget(const Body* body);

} // namespace TargetExtensions

} // namespace corvane
