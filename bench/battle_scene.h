#pragma once

// A battle as the game plays one, for the figures of a battle step and a battle frame: real ships of both sides with
// bodies, colliders and a gun on a weapon mount each, firing real bullets from the real pool, in a battle's context and
// with its collide system, stepped as a battle steps its world.

#include "game/ground/app/time/i_time_manager.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/ships/ship_fixture.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// What the ships carry besides their guns.
enum class BattleEffects {
    // Their holders, empty.
    None,
    // Five effects of the kinds that a player's ship carries on each ship, and an effect on each hit of the player's
    // side: the battle of the figures.
    Carried,
    // Effects with no work of their own on the steps, QuietPerShip on each ship, and no effect on a hit.
    Quiet,
};

// The clock of the economy, as far as a battle reads it: its ticks, ten a second of play, are what let the bonuses that
// have run out go.
class BattleTicks final : public Object, public ITimeManager {
public:
    void Declare(Dependencies&) override {}
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    DateTime SystemTimeUTC() const override { return DateTime(2030, 1, 1); }
    TimeSpan CurrentLocalTimeOffset() const override { return {}; }
    TimeSpan RandomLocalTimeOffset() const override { return {}; }
    DateTime ChangeLocalTimeExpire() const override { return {}; }
    DateTime ToUserTime(DateTime time) const override { return time; }
    DateTime LocalizedServerTimeToUserTime(DateTime time, bool) const override { return time; }
    DateTime LocalizedServerUtcToServerUtc(DateTime time, bool) const override { return time; }
    Token AddTimer(DateTime, Callback<void(DateTime)>) override { return {}; }
    Token AddTimer(DateTime, Action) override { return {}; }
    Token AddTimer(DateTime, TimeSpan, Action) override { return {}; }
};

// The ships and guns of a battle step's figures, built in the world and the battle that run now: ShipCount real ships
// of both sides with bodies, colliders and a gun on a weapon mount each, firing real bullets from the real pool. One
// ship in ten is on the player's side, in the lower part of a square; the enemies are above, and each ship aims at one
// of the other side, so that the shots of both sides hit.
class BattleCrowd {
public:
    static constexpr int ShipCount = 60;
    static constexpr float BulletLifetime = 1.5f;
    static constexpr int QuietPerShip = 20;

    struct Setup {
        // Guns whose fire keeps about this many bullets in flight.
        int Bullets = 0;
        BattleEffects Effects = BattleEffects::Carried;
        // The square that the ships stand in, by its lower left corner and its side. Sizes and speeds follow the
        // side, so that a square of any size plays the same battle.
        Vector2 Corner;
        float Side = 100;
        // The first friend's layer, and the other friends'.
        BodyLayer Player = BodyLayer::LocalPlayer;
        BodyLayer Friends = BodyLayer::RemotePlayer;
        // The inactive holder of the bullet and weapon templates.
        Ref<SceneObject> Templates;
        // Keeps a weapon template where a ship's mount finds it by its id.
        std::function<void(uint32_t, const Ref<SceneObject>&)> AddTemplate;
        // Gives a ship its data on its layer, as a stage does when it spawns one. Its hit points must outlast the
        // figures: nobody dies, so that the scene stays the same, and a hit of 1 still counts.
        std::function<void(Ship&, BodyLayer)> Live;
    };

    explicit BattleCrowd(const Setup& setup);
    // The ships let go of their effects while the records and configs that those need are still there.
    ~BattleCrowd();
    BattleCrowd(const BattleCrowd&) = delete;
    BattleCrowd& operator=(const BattleCrowd&) = delete;

    std::span<const Ref<Ship>> Ships() const { return _ships; }
    int Bullets() const { return _bullets; }
    // Throws unless about the bullets asked for fly.
    void CheckFlying() const;
    // Damage that the ships have taken since they came in; grows only while bullets hit.
    double DamageTaken() const;
    // The bonuses that the ships hold now, which rises while the shields are up. It makes a list: call it outside a
    // count of allocations.
    size_t BonusesHeld() const;

private:
    Ref<SceneObject> MakeWeapon(const Ref<Bullet>& round) const;
    Ref<Bullet> MakeRound(const std::string& name, int prespawn, const std::vector<BonusConfigLink>& onHit) const;
    Ref<Ship> MakeShip(int index, Vector2 at, uint32_t weapon) const;
    // The effects of the kind asked for, as bonuses of each ship's own.
    void GrantEffects(BattleEffects effects);

    int _bullets;
    float _scale;
    Ref<SceneObject> _templates;
    std::vector<Ref<Ship>> _ships;
    std::vector<float> _fullHitpoints;
};

class BattleScene final : public ShipFixture {
public:
    static constexpr int ShipCount = BattleCrowd::ShipCount;
    static constexpr float BulletLifetime = BattleCrowd::BulletLifetime;
    static constexpr int StepsPerRound = 50;
    static constexpr int QuietPerShip = BattleCrowd::QuietPerShip;

    // Guns whose fire keeps about this many bullets in flight.
    explicit BattleScene(int bullets, BattleEffects effects = BattleEffects::Carried);
    ~BattleScene() override;

    // StepsPerRound steps of the battle's world.
    void Play();

    // Until the fire and the hits have settled; throws unless about the bullets asked for fly.
    void WarmUp();

    std::span<const Ref<Ship>> Ships() const { return _crowd->Ships(); }
    int Bullets() const { return _crowd->Bullets(); }
    double DamageTaken() const { return _crowd->DamageTaken(); }
    size_t BonusesHeld() const { return _crowd->BonusesHeld(); }
    // Templates that the battle's assets give by id, as the built content gives them to a battle.
    void AddTemplate(uint32_t id, const Ref<SceneObject>& prefab) { Assets->Templates[id] = prefab; }

private:
    void TestBody() override {}

    Ptr<BattleTicks> _ticks = Make<BattleTicks>();
    std::optional<BattleCrowd> _crowd;
};

} // namespace corvane
