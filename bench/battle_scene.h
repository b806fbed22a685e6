#pragma once

// A battle as the game plays one, for the figures of a battle step and a battle frame: real ships of both sides with
// bodies, colliders and a gun on a weapon mount each, firing real bullets from the real pool, in a battle's context and
// with its collide system, stepped as a battle steps its world.

#include "game/battle/ships/ship_fixture.h"

namespace corvane {

class BattleScene final : public ShipFixture {
public:
    static constexpr int ShipCount = 60;
    static constexpr float BulletLifetime = 1.5f;
    static constexpr int StepsPerRound = 50;

    // Guns whose fire keeps about this many bullets in flight.
    explicit BattleScene(int bullets);

    // StepsPerRound steps of the battle's world.
    void Play();

    // Until the fire and the hits have settled; throws unless about the bullets asked for fly.
    void WarmUp();

    std::span<const Ref<Ship>> Ships() const { return _ships; }
    int Bullets() const { return _bullets; }
    // Damage that the ships have taken since they came in; grows only while bullets hit.
    double DamageTaken() const;
    // Templates that the battle's assets give by id, as the built content gives them to a battle.
    void AddTemplate(uint32_t id, const Ref<SceneObject>& prefab) { Assets->Templates[id] = prefab; }
    bool HasTemplate(uint32_t id) const { return Assets->Templates.contains(id); }

private:
    void TestBody() override {}
    Ref<SceneObject> MakeWeapon();

    int _bullets;
    Ref<Bullet> _round;
    std::vector<Ref<Ship>> _ships;
};

} // namespace corvane
