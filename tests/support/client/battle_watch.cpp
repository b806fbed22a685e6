/*
 * Measures what a battle shows, for tests of how full and how large it looks. CountOnScreen takes
 * a snapshot of one frame, and BattleWatch::Frame adds such snapshots up over time and compares
 * the living enemies with those of the frame before. Frame must therefore be called once for every
 * frame flown, since a skipped one distorts both the times and the launch count.
 */
#include "support/client/battle_watch.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/bullet.h"

#include <algorithm>

namespace corvane {

Ref<SceneObject> Shown(const SceneObject& root, std::string_view name) {
    // The search goes depth first: a child is tested before its own descendants, and those before
    // its next sibling. The root itself is never a match.
    for (const Ptr<SceneObject>& child : root.Children()) {
        if (child->Name() == name && child->IsActiveInHierarchy())
            return child;
        if (const Ref<SceneObject> deeper = Shown(*child, name))
            return deeper;
    }
    return nullptr;
}

namespace {

bool EnemyLayer(BodyLayer layer) {
    return layer == BodyLayer::NormalEnemy || layer == BodyLayer::LowerEnemy || layer == BodyLayer::BodyToBodyEnemy;
}

bool HostileFire(BodyLayer layer) {
    return layer == BodyLayer::EnemyBullets || layer == BodyLayer::FragileEnemyBullets;
}

bool LivingEnemy(const Ship& ship) {
    // Inactive ships are left out as well as dead ones, so a ship resting in a pool does not count
    // as living.
    return ship.Node().IsActiveInHierarchy() && ship.Body() && !ship.Body()->IsDead() &&
           EnemyLayer(ship.Body()->BodyLayerDefault);
}

} // namespace

OnScreen CountOnScreen() {
    OnScreen seen;
    const Rect screen = GameCamera::ScreenRect();
    const World& world = World::Current();
    for (const Ref<Ship>& ship : world.FindComponents<Ship>())
        if (LivingEnemy(*ship) && screen.Contains(ship->Node().Position().XY()))
            ++seen.Enemies;
    for (const Ref<Bullet>& bullet : world.FindComponents<Bullet>())
        if (bullet->Node().IsActiveInHierarchy() && bullet->Body() && !bullet->Body()->IsDead() &&
            HostileFire(bullet->Body()->BodyLayerDefault) && screen.Contains(bullet->Node().Position().XY()))
            ++seen.Fire;
    return seen;
}

float HullWidthShare(const Ship& ship) {
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    if (!camera)
        return 0;
    // The hull that the ship shows, plain or in its livery.
    Ref<SceneObject> hull = ship.BaseVisual;
    // The livery wins when both visuals are set and it is active; otherwise the plain hull is
    // measured.
    if (ship.AceVisual && ship.AceVisual->IsActiveInHierarchy())
        hull = ship.AceVisual;
    if (!hull || !hull->IsActiveInHierarchy())
        return 0;
    const Ref<SpriteRenderer> sprite = hull->GetComponent<SpriteRenderer>();
    if (!sprite || !sprite->Sprite)
        return 0;
    const Bounds bounds = sprite->WorldBounds();
    const float left = camera->WorldToScreenPoint(bounds.Min()).x;
    const float right = camera->WorldToScreenPoint(bounds.Max()).x;
    // Screen edges at 300 and 420 on an area 1200 wide give 120 / 1200 = 0.1. The absolute value
    // keeps the share positive if the two edges come out in reverse order.
    return std::abs(right - left) / static_cast<float>(Screen::Area().width);
}

void BattleWatch::Frame(float seconds) {
    _seconds += seconds;
    const OnScreen seen = CountOnScreen();
    _most = std::max(_most, seen.Total());
    if (seen.Total() == 0) {
        _empty += seconds;
        // The record grows while the stretch is still running, so one that lasts until the final
        // frame counts too. With half-second frames seen, empty, empty, seen, the longest is 1
        // second and its end is 1.5. An equally long later stretch does not replace the first.
        if (_empty > _longestEmpty) {
            _longestEmpty = _empty;
            _longestEmptyEnd = _seconds;
        }
    } else {
        _empty = 0;
    }
    // A launch is a living enemy that was not living in the previous frame, on the screen or off
    // it. A ship that drops out for a frame and comes back, as a pooled one may, is counted again.
    // The stored pointers are only compared, never followed, so they may outlast their ships.
    std::set<const Ship*> living;
    for (const Ref<Ship>& ship : World::Current().FindComponents<Ship>())
        if (LivingEnemy(*ship)) {
            living.insert(ship.Get());
            if (!_living.contains(ship.Get()))
                ++_launched;
        }
    _living = std::move(living);
}

} // namespace corvane
