#include "support/client/pilot.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/collectables/pickup_item.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/carrier/devices/hammer_slot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace corvane {
namespace {

bool Hostile(BodyLayer layer) {
    return layer == BodyLayer::EnemyBullets || layer == BodyLayer::FragileEnemyBullets;
}

bool Enemy(BodyLayer layer) {
    return layer == BodyLayer::NormalEnemy || layer == BodyLayer::LowerEnemy || layer == BodyLayer::BodyToBodyEnemy;
}

bool CanTouch(const Body& body) {
    return std::ranges::any_of(body.Node().GetComponentsInChildren<Collider>(),
                               [](const Ref<Collider>& collider) { return collider->IsActiveAndEnabled(); });
}

Ref<Ship> LivingShip() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!gameplay || !gameplay->Data())
        return nullptr;
    const Ref<Ship> ship = gameplay->Data()->PlayerShip;
    if (!ship || !ship->Node().IsActiveInHierarchy() || !ship->Body() || ship->Body()->IsDead())
        return nullptr;
    return ship;
}

// Whether a is the better of two places at the same worth: the lower, then the one further left. Where an object
// stands in the scene says nothing of the battle, and depends on which object of a pool plays it.
bool Before(Vector2 a, Vector2 b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// The sum of the pushes in an order of their own, so that the pilot's reading of the same battle is the same to the
// last bit whatever the order in which the scene holds the objects that push.
Vector2 Sum(std::vector<Vector2>& pushes) {
    std::ranges::sort(pushes, [](Vector2 a, Vector2 b) { return Before(a, b); });
    Vector2 sum{};
    for (const Vector2 push : pushes)
        sum += push;
    return sum;
}

// What the pilot reads of the battle in one frame: each kind of component in the order in which a search of the world
// for that kind finds it, so that its choices are those of one search a kind. One walk of the scene reads them all,
// each component's type weighed once for the five kinds: six searches a frame, each casting every component, cost
// the pilot more than the client's own frame.
struct InSight {
    std::vector<Ref<Body>> Bodies;
    std::vector<Ref<Bullet>> Bullets;
    std::vector<Ref<Collectable>> Collectables;
    std::vector<Ref<PickupItem>> Pickups;
    std::vector<Ref<HammerSlot>> Hammers;
};

enum Kind : uint8_t {
    IsBody = 1 << 0,
    IsBullet = 1 << 1,
    IsCollectable = 1 << 2,
    IsPickup = 1 << 3,
    IsHammer = 1 << 4,
};

uint8_t KindsOf(const Component& component) {
    // A type's kinds do not change: each is weighed once a thread. Its type's record is the key, by address, which
    // is one for each type of the program; a second record of one type would only be weighed once more.
    thread_local std::unordered_map<const std::type_info*, uint8_t> known;
    const auto [found, added] = known.try_emplace(&typeid(component), 0);
    if (added)
        found->second = static_cast<uint8_t>((dynamic_cast<const Body*>(&component) ? IsBody : 0) |
                                             (dynamic_cast<const Bullet*>(&component) ? IsBullet : 0) |
                                             (dynamic_cast<const Collectable*>(&component) ? IsCollectable : 0) |
                                             (dynamic_cast<const PickupItem*>(&component) ? IsPickup : 0) |
                                             (dynamic_cast<const HammerSlot*>(&component) ? IsHammer : 0));
    return found->second;
}

template <class T>
void TakeIf(uint8_t kinds, Kind kind, const Ptr<Component>& component, std::vector<Ref<T>>& into) {
    if (kinds & kind)
        into.emplace_back(component.As<T>());
}

// The active objects of every scene, in the order of a search of the world.
InSight Look(const World& world) {
    InSight sight;
    for (const Ref<SceneObject>& root : world.Roots()) {
        if (!root->IsActiveInHierarchy())
            continue;
        root->Walk(Inactive::Skip, [&](const SceneObject& object) {
            for (const Ptr<Component>& component : object.Components()) {
                const uint8_t kinds = KindsOf(*component);
                if (kinds == 0)
                    continue;
                TakeIf(kinds, IsBody, component, sight.Bodies);
                TakeIf(kinds, IsBullet, component, sight.Bullets);
                TakeIf(kinds, IsCollectable, component, sight.Collectables);
                TakeIf(kinds, IsPickup, component, sight.Pickups);
                TakeIf(kinds, IsHammer, component, sight.Hammers);
            }
            return true;
        });
    }
    return sight;
}

// How long ahead the pilot reads the fire, and how close a shot may pass.
constexpr float Foresight = 0.6f;
constexpr float Clearance = 1.1f;
// How long before a hammer's strike the pilot leaves its column, and how far from the head's middle it stays.
constexpr float StrikeWarning = 0.8f;
constexpr float StrikeClearance = 1.3f;

// The nearest hostile shot on the screen, or else the nearest enemy hull that can be touched; where the ship stands
// when there is neither.
Vector2 HitsGoal(Vector2 at, const Rect& screen, const InSight& sight) {
    std::optional<Vector2> nearest;
    const auto consider = [&](Vector2 place) {
        if (!screen.Contains(place))
            return;
        const float distance = (place - at).Length();
        const float best = nearest ? (*nearest - at).Length() : INFINITY;
        if (distance < best || (distance == best && Before(place, *nearest)))
            nearest = place;
    };
    for (const Ref<Bullet>& bullet : sight.Bullets)
        if (bullet->Body() && Hostile(bullet->Body()->BodyLayerDefault))
            consider(bullet->Node().Position().XY());
    if (!nearest)
        for (const Ref<Body>& body : sight.Bodies)
            if (Enemy(body->BodyLayerDefault) && !body->IsDead() && CanTouch(*body))
                consider(body->Node().Position().XY());
    const float margin = 0.6f;
    Vector2 goal = nearest.value_or(at);
    goal.x = std::clamp(goal.x, screen.XMin() + margin, screen.XMax() - margin);
    goal.y = std::clamp(goal.y, screen.YMin() + margin, screen.YMax() - margin);
    return goal;
}

} // namespace

void Pilot::Fly(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int frame = 0; frame < frames; ++frame)
        Frame();
}

bool Pilot::FlyUntil(const std::function<bool()>& condition, float patience) {
    const int frames = static_cast<int>(std::lround(patience * 60));
    for (int frame = 0; frame < frames; ++frame) {
        if (condition())
            return true;
        Frame();
    }
    return condition();
}

Vector2 Pilot::Goal(const Ship& ship) const {
    const Vector2 at = ship.Node().Position().XY();
    const Rect screen = GameCamera::ScreenRect();
    const InSight sight = Look(World::Current());
    if (TakesHits)
        return HitsGoal(at, screen, sight);

    // Aim: under the nearest enemy that is on the screen, at the ship's own height band.
    Vector2 goal{at.x, screen.YMin() + screen.height * 0.22f};
    float nearest = INFINITY;
    for (const Ref<Body>& body : sight.Bodies) {
        if (!Enemy(body->BodyLayerDefault) || body->IsDead() || !body->IsTargetable)
            continue;
        const Vector2 enemy = body->Node().Position().XY();
        if (!screen.Contains(enemy) || enemy.y < at.y)
            continue;
        const float distance = std::abs(enemy.x - at.x) + (enemy.y - at.y) * 0.3f;
        if (distance < nearest || (distance == nearest && enemy.x < goal.x)) {
            nearest = distance;
            goal.x = enemy.x;
        }
    }

    // Or stand aside: the place along the band farthest from every enemy's column, where the guns reach none.
    if (LetEnemiesPass) {
        float widest = -1;
        for (int step = 0; step <= 8; ++step) {
            const float x = screen.XMin() + screen.width * (0.08f + 0.84f * static_cast<float>(step) / 8);
            float clear = INFINITY;
            for (const Ref<Body>& body : sight.Bodies)
                if (Enemy(body->BodyLayerDefault) && !body->IsDead() && screen.Contains(body->Node().Position().XY()))
                    clear = std::min(clear, std::abs(body->Node().Position().x - x));
            if (clear > widest) {
                widest = clear;
                goal.x = x;
            }
        }
        goal.y = screen.YMin() + screen.height * 0.1f;
    }

    // Collect: loot near the ship is worth a detour, the nearest first, unless the ship is to keep aside.
    std::optional<Vector2> loot;
    for (const Ref<Collectable>& item : sight.Collectables) {
        if (LetEnemiesPass)
            break;
        const Vector2 place = item->Node().Position().XY();
        const float distance = (place - at).Length();
        if (!screen.Contains(place) || distance >= 2.5f)
            continue;
        const float best = loot ? (*loot - at).Length() : INFINITY;
        if (distance < best || (distance == best && Before(place, *loot)))
            loot = place;
    }
    if (loot)
        goal = *loot;

    // Hold: a beacon that fills while the ship stays over it is worth waiting for once it is within reach; of two,
    // the lower.
    std::optional<Vector2> beacon;
    for (const Ref<PickupItem>& pickup : sight.Pickups) {
        if (LetEnemiesPass)
            break;
        const Vector2 place = pickup->Node().Position().XY();
        if (pickup->Node().IsActiveInHierarchy() && pickup->CurrentState() != PickupItem::State::Pickup &&
            screen.Contains(place) && place.y < screen.YMin() + screen.height * 0.6f &&
            (!beacon || Before(place, *beacon)))
            beacon = place;
    }
    if (beacon)
        goal = *beacon;

    // Dodge: every hostile shot that will pass close pushes the goal away from its path, the closer the harder.
    std::vector<Vector2> pushes;
    for (const Ref<Bullet>& bullet : sight.Bullets) {
        if (!bullet->Body() || !Hostile(bullet->Body()->BodyLayerDefault))
            continue;
        const Vector2 from = bullet->Node().Position().XY();
        const Vector2 velocity = bullet->RigidBody2D() ? bullet->RigidBody2D()->Velocity : Vector2{};
        for (float ahead = 0; ahead <= Foresight; ahead += Foresight / 4) {
            const Vector2 offset = at - (from + velocity * ahead);
            const float distance = offset.Length();
            if (distance < Clearance) {
                const Vector2 away =
                    distance > 1e-3f ? offset / distance : Vector2{at.x < screen.Center().x ? 1.f : -1.f, 0};
                pushes.push_back(away * (Clearance - distance) * (1.5f - ahead));
            }
        }
    }
    // So do enemy hulls, whose contact hurts both; one whose colliders are switched off touches nothing.
    for (const Ref<Body>& body : sight.Bodies) {
        if (!Enemy(body->BodyLayerDefault) || body->IsDead() || !CanTouch(*body))
            continue;
        const Vector2 offset = at - body->Node().Position().XY();
        const float distance = offset.Length();
        if (distance < 2 && distance > 1e-3f)
            pushes.push_back(offset / distance * (2 - distance));
    }
    const Vector2 push = Sum(pushes);
    if (push.Length() > 1e-3f)
        goal = at + push * 4;

    // Stand clear of the column under a hammer that strikes or is about to: its head shoots down to the bottom of the
    // screen. The rail that carries it stands still meanwhile, so a step aside is enough.
    for (const Ref<HammerSlot>& hammer : sight.Hammers) {
        const Ref<SceneObject>& head = hammer->Head();
        if (!head || !hammer->Node().IsActiveInHierarchy() || !hammer->Armed())
            continue;
        const bool coming = hammer->Striking() || (!hammer->Paused() && hammer->Timer() < StrikeWarning);
        const Vector2 place = head->Position().XY();
        if (!coming || at.y > place.y || std::abs(goal.x - place.x) >= StrikeClearance)
            continue;
        float side = at.x >= place.x ? 1.f : -1.f;
        const float margin = 0.6f;
        const float aside = place.x + side * StrikeClearance;
        if (aside < screen.XMin() + margin || aside > screen.XMax() - margin)
            side = -side;
        goal.x = place.x + side * StrikeClearance;
    }

    const float margin = 0.6f;
    goal.x = std::clamp(goal.x, screen.XMin() + margin, screen.XMax() - margin);
    goal.y = std::clamp(goal.y, screen.YMin() + margin, screen.YMin() + screen.height * 0.6f);
    return goal;
}

void Pilot::Frame() {
    const Ref<Ship> ship = LivingShip();
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    if (!ship || !camera || Time::Scale() <= 0) {
        Lift();
        _hands.Step();
        return;
    }
    const Vector3 at = ship->Node().Position();
    Vector2 move = Pilot::Goal(*ship) - at.XY();
    if (move.Length() > MaxStep)
        move = move / move.Length() * MaxStep;

    const Vector2 pixels = (camera->WorldToScreenPoint(at + Vector3(move)) - camera->WorldToScreenPoint(at)).XY();
    const Vector2 screen = Screen::Area().Size();
    const Vector2 rest{screen.x / 2, screen.y * 0.3f};
    if (!_pressed) {
        _finger = rest;
        _hands.PressAt(_finger);
        _pressed = true;
        return;
    }
    // A finger that nears the glass's edge lets go and takes hold again in the middle, as a thumb does.
    const Vector2 next = _finger + pixels;
    if (next.x < 40 || next.x > screen.x - 40 || next.y < 40 || next.y > screen.y * 0.7f) {
        Lift();
        _finger = rest;
        _hands.PressAt(_finger);
        _pressed = true;
        return;
    }
    _finger = next;
    _hands.MoveTo(_finger);
}

void Pilot::Lift() {
    if (!_pressed)
        return;
    _pressed = false;
    _hands.ReleaseAt(_finger);
}

} // namespace corvane
