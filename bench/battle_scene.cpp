#include "battle_scene.h"

#include "base/math/random.h"
#include "game/battle/controller/gameplay_data.h"
#include "game/battle/weapons/bullet_pool.h"

#include <cmath>
#include <numbers>

namespace corvane {
namespace {

constexpr uint32_t AutoGunId = 3;
constexpr float ShipHitpoints = 1e6f; // Nobody dies, so that the scene stays the same, and a hit of 1 still counts.
constexpr float BulletSpeed = 30;
constexpr float BulletRadius = 0.25f;
constexpr float ShipRadius = 1.5f;
constexpr float ShipDamage = 10;

// A bullet and a ship step their bodies themselves; the stand-in that does it for a bare body in tests would step them
// twice, at a cost that a battle does not pay.
void WithoutStandIn(SceneObject& node) {
    if (const Ref<BodyOwner> standIn = node.GetComponent<BodyOwner>())
        standIn->DestroyNow();
}

bool IsFriend(int ship) {
    return ship % 10 == 0;
}

// The rows of the battle's layer table that these ships and their shots are on.
void MeetAsInBattle() {
    LayerMatrix& layers = Physics::Current().Layers;
    for (int first = 0; first < SceneObject::LayerCount; ++first) {
        for (int second = 0; second < SceneObject::LayerCount; ++second)
            layers.SetMeet(first, second, false);
    }
    const auto meet = [&](BodyLayer a, BodyLayer b) { layers.SetMeet(static_cast<int>(a), static_cast<int>(b), true); };
    for (const BodyLayer player : {BodyLayer::LocalPlayer, BodyLayer::RemotePlayer}) {
        meet(BodyLayer::NormalEnemy, player);
        meet(BodyLayer::EnemyBullets, player);
    }
    meet(BodyLayer::NormalEnemy, BodyLayer::LocalPlayerBullets);
    meet(BodyLayer::NormalEnemy, BodyLayer::RemotePlayerBullets);
}

} // namespace

BattleScene::BattleScene(int bullets) : _bullets(bullets) {
    MeetAsInBattle();
    ParamValues values = Plain();
    values.Hitpoints = ShipHitpoints;
    SetBase(values);

    _round = MakeTemplate("round", [&](Bullet& b) {
        SetField(b, "PrespawnCount", bullets * 3 / 2);
        SetField(b, "MaxSpeed", BulletSpeed);
        SetField(b, "Lifetime", BulletLifetime);
        b.Node().GetComponent<CircleCollider>()->SetRadius(BulletRadius);
        Square({}, 2 * BulletRadius, Color::Yellow, &b.Node());
        WithoutStandIn(b.Node());
    });
    BulletPool::Instance().Prespawn(_round);
    Assets->Templates[AutoGunId] = MakeWeapon();

    // One ship in ten is on the player's side, in the lower part of the screen; the enemies are above. Each aims at a
    // ship of the other side, so that the shots of both sides hit.
    Random random(1);
    std::vector<Vector2> places;
    for (int i = 0; i < ShipCount; ++i)
        places.push_back(
            {random.Range(5.0f, 95.0f), IsFriend(i) ? random.Range(5.0f, 35.0f) : random.Range(45.0f, 95.0f)});
    for (int i = 0; i < ShipCount; ++i) {
        const Ref<Ship> ship =
            MakeShip({{SlotPointType::BaseWeapon, SlotKind::None, AutoGunId}}, Args("ship {0}", i), places[i],
                     [i](SceneObject& node) {
                         node.AddComponent<CircleCollider>()->SetRadius(ShipRadius);
                         node.AddComponent<CollideItem>();
                         // Drawn, so that the screen's watch keeps it in the battle.
                         Square(node.Position(), 2 * ShipRadius, IsFriend(i) ? Color::Cyan : Color::Red, &node);
                     });
        int aim = random.Range(0, ShipCount);
        while (IsFriend(aim) == IsFriend(i))
            aim = (aim + 1) % ShipCount;
        const Vector2 toAim = places[aim] - places[i];
        ship->SetRotation(Quaternion::Euler(0, 0, std::atan2(toAim.y, toAim.x) * 180 / std::numbers::pi_v<float> - 90));
        WithoutStandIn(ship->Node());
        Live(ship, !IsFriend(i) ? BodyLayer::NormalEnemy : i == 0 ? BodyLayer::LocalPlayer : BodyLayer::RemotePlayer);
        // What a ship deals to what it meets, bullets included, as the stages give it.
        ship->Body()->SetDamage({DamageType::Base, ShipDamage}, false);
        _ships.push_back(ship);
    }
    // The first friend is the player's, as the battle's data tells it to the display.
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->PlayerShip = _ships[0];
    Gameplay->SetData(data);
}

Ref<SceneObject> BattleScene::MakeWeapon() {
    const Ref<SceneObject> node = SceneObject::Create("auto gun", Templates);
    const Ref<Gun> gun = node->AddComponent<Gun>();
    gun->AutoFire = true;
    gun->FireStartDelay = 0;
    gun->FireLength = 0;
    gun->FireRate = static_cast<float>(_bullets) / (ShipCount * BulletLifetime);
    gun->Damage = {DamageType::Base, 1};
    gun->DefaultBulletPrefab = _round;
    return node;
}

void BattleScene::Play() {
    Steps(StepsPerRound);
}

void BattleScene::WarmUp() {
    // Two lifetimes: every bullet in flight has been fired by now, and the pool has met its busiest moment.
    const int steps = static_cast<int>(std::ceil(2 * BulletLifetime / Time::FixedDelta));
    for (int played = 0; played < steps; played += StepsPerRound)
        Play();
    const auto flying = static_cast<int>(Bullet::ActiveBulletsCount());
    if (flying < _bullets * 8 / 10 || flying > _bullets * 12 / 10)
        throw StateError(
            Args("The battle keeps {0} bullets in flight where it should keep about {1}", flying, _bullets));
}

double BattleScene::DamageTaken() const {
    double taken = 0;
    for (const Ref<Ship>& ship : _ships)
        taken += static_cast<double>(ShipHitpoints - ship->Body()->Hitpoints());
    return taken;
}

} // namespace corvane
