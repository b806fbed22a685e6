#pragma once

// A battle as the game plays one, for the figures of a battle step and a battle frame: real ships of both sides with
// bodies, colliders and a gun on a weapon mount each, firing real bullets from the real pool, in a battle's context and
// with its collide system, stepped as a battle steps its world.

#include "game/app/time/i_time_manager.h"
#include "game/battle/effects/bonus_config.h"
#include "game/battle/effects/effect_config.h"
#include "game/battle/ships/ship_fixture.h"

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

class BattleScene final : public ShipFixture {
public:
    static constexpr int ShipCount = 60;
    static constexpr float BulletLifetime = 1.5f;
    static constexpr int StepsPerRound = 50;
    static constexpr int QuietPerShip = 20;

    // Guns whose fire keeps about this many bullets in flight.
    explicit BattleScene(int bullets, BattleEffects effects = BattleEffects::Carried);
    ~BattleScene() override;

    // StepsPerRound steps of the battle's world.
    void Play();

    // Until the fire and the hits have settled; throws unless about the bullets asked for fly.
    void WarmUp();

    std::span<const Ref<Ship>> Ships() const { return _ships; }
    int Bullets() const { return _bullets; }
    // Damage that the ships have taken since they came in; grows only while bullets hit.
    double DamageTaken() const;
    // The bonuses that the ships hold now, which rises while the shields are up. It makes a list: call it outside a
    // count of allocations.
    size_t BonusesHeld() const;
    // Templates that the battle's assets give by id, as the built content gives them to a battle.
    void AddTemplate(uint32_t id, const Ref<SceneObject>& prefab) { Assets->Templates[id] = prefab; }
    bool HasTemplate(uint32_t id) const { return Assets->Templates.contains(id); }

private:
    void TestBody() override {}
    Ref<SceneObject> MakeWeapon(const Ref<Bullet>& round);
    Ref<Bullet> MakeRound(const std::string& name, int prespawn, const std::vector<BonusConfigLink>& onHit);
    // The effects of the kind asked for, as bonuses of each ship's own.
    void GrantEffects(BattleEffects effects);
    template <class T>
    Ptr<T> Record(const std::string& name, EffectType type = EffectType::Persistent, float limit = 0);
    Ptr<BonusConfig> Bonus(const std::string& name, std::vector<EffectConfigLink> effects);

    Ptr<BattleTicks> _ticks = Make<BattleTicks>();
    int _bullets;
    uint32_t _recordIds = 7000;
    Ref<Bullet> _round;
    Ref<Bullet> _playerRound;
    std::vector<Ref<Ship>> _ships;
};

} // namespace corvane
