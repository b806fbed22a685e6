/*
 * Runs combat effects on small ships and checks what they do to hit points, layers, bullets,
 * auras, blockers and animation states. Tests add a config to a ship's holder, advance the battle
 * with Steps, Run or Frame, and then look at the ship or at the effect cast to its own type. Three
 * effect configs defined here stand beside the game's: one puts up a blocker, one has a slow
 * preload and one destroys its ship from a hook. Some tests call an effect's enter and exit
 * methods by hand instead of moving bodies. The gameplay data is set for the length of each test
 * and cleared afterwards.
 */
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/damage_blocker.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/aura_effects.h"
#include "game/model/battle/effects/combat/collision_effects.h"
#include "game/model/battle/effects/combat/damage_blocker_effects.h"
#include "game/model/battle/effects/damage_effects.h"
#include "game/model/battle/effects/damage_filter_effects.h"
#include "game/model/battle/effects/visuals/fx_point.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "kinds_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Puts a blocker under its object, as the controller's bonus does in content: a body with three looks.
class BlockerProbeConfig final : public EffectConfig {
public:
    // Only declared here, because the definition needs the complete BlockerProbe, which in turn
    // takes this config as its template argument.
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<BlockerProbeConfig>& f) {
        f.With(ConfigTypeId{9132});
        f.Base<EffectConfig>();
    }
};

// An effect whose preload waits for the next frame twice before it counts itself done.
class SlowPreloadConfig final : public EffectConfig, public IEffectPreload {
public:
    // Shared by all records of this kind and kept between tests, so a test sets it to 0 before it
    // counts.
    static inline int Preloaded = 0;

    Ptr<IEffect> MakeEffect() const override { return nullptr; }
    // The count rises only after both waits, so it tells finished preloads from those merely
    // started.
    Routine PreloadEnumerator() const override {
        co_yield NextFrame();
        co_yield NextFrame();
        ++Preloaded;
    }

    static void Describe(Fields<SlowPreloadConfig>& f) {
        f.With(ConfigTypeId{9108});
        f.Base<EffectConfig>();
    }
};

// A namespace-scope object, constructed before a test body runs, so the kind is registered by the
// time Record asks for it.
const Registered<SlowPreloadConfig> registeredSlow;

class BlockerProbe final : public EffectBase<BlockerProbeConfig> {
public:
    using EffectBase::EffectBase;

protected:
    // Builds the blocker under the target while its node is inactive, so that hit points and
    // states are in place before activation. Reordering this would let the components wake with
    // unfinished data.
    void OnStart() override {
        const Ref<SceneObject> node = SceneObject::Create("blocker", Target);
        node->SetActive(false);
        for (const char* look : {"whole", "cracked", "broken"})
            SceneObject::Create(look, node);
        // The tests hit a blocker for 1 at a time, so 1000 hit points keep it from dying of the
        // damage itself. When it breaks, that is the controller's count at work.
        SetField(*node->AddComponent<Body>(), "HitpointsMax", 1000.0f);
        const Ref<DamageBlocker> blocker = node->AddComponent<DamageBlocker>();
        // State i shows child i, so the order in which the looks were created is the order in
        // which hits advance them: whole, cracked, broken.
        std::vector<DamageBlocker::State> states(3);
        for (size_t i = 0; i < 3; ++i)
            states[i].EnableObjects = {node->Children()[i]};
        SetField(*blocker, "States", states);
        blocker->OnPrepare();
        node->SetActive(true);
        _node = node;
    }
    // The member is emptied before the node is destroyed, so a second call, or one that comes back
    // during the destruction, finds null and does nothing.
    void OnDestroy() override {
        if (const Ref<SceneObject> node = std::exchange(_node, nullptr))
            node->DestroyNow();
    }

private:
    Ref<SceneObject> _node;
};

Ptr<IEffect> BlockerProbeConfig::MakeEffect() const {
    return MakeEffectOf<BlockerProbe>(*this);
}

const Registered<BlockerProbeConfig> registeredBlockerProbe;

// Destroys its ship at once from one of its hooks: 0 its start, 1 its step, 2 its end.
class WreckerConfig final : public EffectConfig {
public:
    int Hook = 0;

    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<WreckerConfig>& f) {
        f.With(ConfigTypeId{9109});
        f.Base<EffectConfig>();
    }
};

// Each hook passes its own number to Wreck, and only the one named by the config acts. One class
// thus covers destruction during the start, a step and the end.
class Wrecker final : public EffectBase<WreckerConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override { Wreck(0); }
    void DoFixedUpdate(float) override { Wreck(1); }
    // The step hook does its work in DoFixedUpdate, so the effect has to report that it has step
    // work.
    bool HasStepWork() const override { return true; }
    void OnDestroy() override { Wreck(2); }

private:
    // Target is taken into a local reference first. If the ship is already gone, as may be the
    // case when the end hook follows its destruction, there is nothing left to destroy.
    void Wreck(int hook) {
        if (KindConfig().Hook == hook)
            if (const Ref<SceneObject> target = Target)
                target->DestroyNow();
    }
};

Ptr<IEffect> WreckerConfig::MakeEffect() const {
    return MakeEffectOf<Wrecker>(*this);
}

const Registered<WreckerConfig> registeredWrecker;

class CombatKindsTest : public KindsFixture {
protected:
    // Data is declared further down but has its initializer run before this constructor body, so
    // the pointer handed over is already valid.
    CombatKindsTest() { Gameplay->SetData(Data); }
    // The gameplay manager is used beyond this fixture's own members, so the data is withdrawn
    // before Data is released.
    ~CombatKindsTest() override { Gameplay->SetData(nullptr); }

    static void Hit(const Ref<Body>& body, float damage) {
        body->ApplyDamage({DamageType::Base, damage}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    }

    Ptr<GameplayData> Data = Make<GameplayData>(1);
};

// The enemy takes 20 and falls from 100 to 80, and half of that, 10, goes to the player, who is
// left with 90. The player's own effect sends back 5, which leaves the enemy at 75. A reflection
// of that 5 would take the player below 90, so the exchange has to stop there.
TEST_F(CombatKindsTest, TwoReflectingSidesAnswerOnceAndNotEachOther) {
    const Ptr<ShipConfig> player = ResourceSystem::Create<ShipConfig>("Ships/Reflecting", 7901);
    player->ControlType = ShipType::Player;
    const Ref<Ship> own = Crewed({}, "player", {40, 50}, BodyLayer::LocalPlayer);
    // The effect tells the sides apart by more than the body layer, so the ship also gets a config
    // whose control type is Player.
    SetField(*own, "Config", ShipConfigLink(player));
    const Ref<Ship> enemy = Crewed({}, "enemy", {60, 50});
    Data->PlayerShip = own;
    // Both ships are announced to the gameplay manager before the effects are added, as the test
    // does not go through the usual spawning.
    Gameplay->OnObjectSpawned(&own->Node());
    Gameplay->OnObjectSpawned(&enemy->Node());
    const Ptr<DamageReflectionEffectConfig> config = Record<DamageReflectionEffectConfig>();
    config->Multiplier = 0.5f;
    Effects(own)->Add(config, SlotKind::None, false);
    Effects(enemy)->Add(config, SlotKind::None, false);
    Hit(enemy->Body(), 20);
    EXPECT_FLOAT_EQ(own->Body()->Hitpoints(), 90) << "half of the enemy's 20";
    EXPECT_FLOAT_EQ(enemy->Body()->Hitpoints(), 75) << "its 20, and half of the player's 10, once";
}

TEST_F(CombatKindsTest, AnEffectsHitOnThePartnersShipIsNotLocal) {
    const Ptr<ShipConfig> player = ResourceSystem::Create<ShipConfig>("Ships/Partner", 7902);
    player->ControlType = ShipType::Player;
    const Ref<Ship> partner = Crewed({}, "partner", {50, 50}, BodyLayer::RemotePlayer);
    SetField(*partner, "Config", ShipConfigLink(player));
    partner->PlayerType = PlayerType::Remote;
    const Ptr<DamageEffectConfig> hit = Record<DamageEffectConfig>(EffectType::Instant);
    // 500 is far above the 100 hit points, so the hit kills whenever it is applied at all.
    // Unchanged hit points therefore mean that it was not applied, not that it was small.
    hit->Value = {DamageType::Base, 500};
    int deaths = 0;
    const Object listener;
    partner->Body()->DeathEvent.Add(&listener, [&deaths](Body&, DamageReason, bool) { ++deaths; });
    Effects(partner)->Add(hit, SlotKind::None, true);
    EXPECT_FLOAT_EQ(partner->Body()->Hitpoints(), 100) << "the partner's own side keeps its hit points";
    EXPECT_EQ(deaths, 0);
    // Only the player type changes between the two hits. The config, the holder and the ship stay
    // the same, so the different result comes from that field alone.
    partner->PlayerType = PlayerType::Local;
    Effects(partner)->Add(hit, SlotKind::None, true);
    EXPECT_EQ(deaths, 1) << "the same hit on a ship of this side is local";
}

TEST_F(CombatKindsTest, ClearingTheSkiesTakesOnlyEnemyBulletsAndOnlyAtItsPeriodsAndEnd) {
    const Ref<Bullet> shot = MakeTemplate("shot");
    // Takes a bullet from the pool and initialises it on the given layer, which is what decides
    // its side. The x positions keep the three bullets 10 units apart.
    const auto fire = [&](BodyLayer layer, float x) {
        const Ref<Bullet> bullet = BulletPool::Instance().ForcePop(shot);
        bullet->RigidBody2D()->SetPosition({x, 10});
        bullet->Init(nullptr, layer, nullptr, {DamageType::Base, 1}, WeaponData::Default, {}, 0, false);
        return bullet;
    };
    const Ref<Bullet> enemy = fire(BodyLayer::EnemyBullets, 10);
    const Ref<Bullet> fragile = fire(BodyLayer::FragileEnemyBullets, 20);
    const Ref<Bullet> own = fire(BodyLayer::LocalPlayerBullets, 30);
    const Ref<Ship> ship = Crewed();
    // The record keeps its default period, so the five steps that follow must leave the enemy
    // bullet flying. The clearing happens when the effect is removed.
    const Ptr<IEffect> clear = Effects(ship)->Add(Record<KillAllBulletsEffectConfig>(), SlotKind::None, false);
    Steps(5);
    EXPECT_FALSE(enemy->InPool) << "a period of 0 clears only at the end";
    Effects(ship)->Remove(clear);
    EXPECT_TRUE(enemy->Body()->IsDead());
    EXPECT_TRUE(fragile->Body()->IsDead());
    EXPECT_FALSE(own->Body()->IsDead()) << "the player's bullets are never touched";
}

// Two effects from separate records hold the same ship at NoCollide. Ending the first must not
// restore the layer while the second still runs. BodyLayerDefault has to stay at LocalPlayer
// throughout, since it is what the last one returns to.
TEST_F(CombatKindsTest, TheLastNoCollideGivesTheDefaultLayerBack) {
    const Ref<Ship> ship = Crewed({}, "ship", {50, 50}, BodyLayer::LocalPlayer);
    const Ptr<NoCollideEffectConfig> config = Record<NoCollideEffectConfig>();
    const Ptr<IEffect> first = Effects(ship)->Add(config, SlotKind::None, false);
    const Ptr<IEffect> second = Effects(ship)->Add(Record<NoCollideEffectConfig>(), SlotKind::None, false);
    EXPECT_EQ(ship->Body()->CurrentLayer, BodyLayer::NoCollide);
    Effects(ship)->Remove(first);
    EXPECT_EQ(ship->Body()->CurrentLayer, BodyLayer::NoCollide);
    Effects(ship)->Remove(second);
    EXPECT_EQ(ship->Body()->CurrentLayer, BodyLayer::LocalPlayer);
    EXPECT_EQ(ship->Body()->BodyLayerDefault, BodyLayer::LocalPlayer);
}

TEST_F(CombatKindsTest, ALayerPairIsRestoredOnlyByTheEffectThatChangedIt) {
    LayerMatrix& layers = Physics::Current().Layers;
    const int player = static_cast<int>(BodyLayer::LocalPlayer);
    const int bullets = static_cast<int>(BodyLayer::EnemyBullets);
    const int aura = static_cast<int>(BodyLayer::LocalPlayerAura);
    // Both pairs start opposite to what the config asks for, so each of its present items has
    // something to change whatever the matrix held before.
    layers.SetMeet(player, bullets, true);
    layers.SetMeet(aura, player, false);
    const Ptr<ChangeCollisionMatrixEffectConfig> config = Record<ChangeCollisionMatrixEffectConfig>();
    // The flag means that the pair is to be ignored: true switches the meeting of player and enemy
    // bullets off, false switches that of aura and player on. The absent item in the middle must
    // be skipped without ending the walk.
    config->Items = std::vector<std::optional<CollisionInfo>>{
        CollisionInfo{BodyLayer::LocalPlayer, BodyLayer::EnemyBullets, true}, std::nullopt,
        CollisionInfo{BodyLayer::LocalPlayerAura, BodyLayer::LocalPlayer, false}};
    const Ref<Ship> ship = Crewed();
    const Ptr<IEffect> first = Effects(ship)->Add(config, SlotKind::None, false);
    EXPECT_FALSE(layers.Meet(player, bullets));
    EXPECT_TRUE(layers.Meet(aura, player)) << "switched on";
    // This effect starts with no items and gets them only afterwards. Its list of changes stays
    // empty, because the items count at the start.
    const Ptr<IEffect> second = Effects(ship)->Add(Record<ChangeCollisionMatrixEffectConfig>(), SlotKind::None, false);
    dynamic_cast<ChangeCollisionMatrixEffectConfig&>(const_cast<EffectConfig&>(second->Config())).Items = config->Items;
    EXPECT_TRUE(dynamic_cast<ChangeCollisionMatrixEffect&>(*second).Changed().empty());
    // The first effect has already put both pairs as this config wants them. The third therefore
    // records no change and has nothing to give back.
    const Ptr<IEffect> third = Effects(ship)->Add(config, SlotKind::None, false);
    EXPECT_TRUE(dynamic_cast<ChangeCollisionMatrixEffect&>(*third).Changed().empty()) << "already as it wants";
    // The third effect still wants the pairs switched, yet the end of the first one restores them.
    // An effect that relies on a pair can lose it this way when an earlier effect goes.
    Effects(ship)->Remove(first);
    EXPECT_TRUE(layers.Meet(player, bullets)) << "the pairs are not counted: the first one's end restores them";
    EXPECT_FALSE(layers.Meet(aura, player));
    Effects(ship)->Remove(third);
    EXPECT_TRUE(layers.Meet(player, bullets)) << "and the one that changed nothing restores nothing";
}

// The entries are made by direct calls, with the enemy placed far from the ship so that the aura
// does not reach it by itself. Entering, leaving and entering again costs 30 twice, and 100 hit
// points become 40.
TEST_F(CombatKindsTest, AKillAuraHitsOnceOnEntryAndSparesBulletsAndLasersWhenTold) {
    const Ref<Ship> ship = Crewed({}, "ship", {50, 50}, BodyLayer::LocalPlayer);
    const Ptr<KillAuraEffectConfig> config = Record<KillAuraEffectConfig>();
    config->Damage = {DamageType::Base, 30};
    config->IncludeBullets = false;
    const Ptr<IEffect> aura = Effects(ship)->Add(config, SlotKind::None, false);
    auto& processor = dynamic_cast<KillAuraEffect&>(*aura);
    const Made enemy = Spawn({.Name = "enemy", .At = {80, 80}});
    processor.EnterObject(enemy.Node);
    processor.ExitObject(enemy.Node);
    processor.EnterObject(enemy.Node);
    EXPECT_FLOAT_EQ(enemy.Body->Hitpoints(), 40) << "once per entry";
    const Ref<Bullet> bullet = BulletPool::Instance().ForcePop(MakeTemplate("dart"));
    bullet->Init(nullptr, BodyLayer::EnemyBullets, nullptr, {DamageType::Base, 1}, WeaponData::Default, {}, 0, false);
    // The bullet's hit points are read before the entry and compared after it, so the check does
    // not depend on what the template gives it.
    const float before = bullet->Body()->Hitpoints();
    processor.EnterObject(&bullet->Node());
    EXPECT_FLOAT_EQ(bullet->Body()->Hitpoints(), before);
}

// No step is run here, so the friendly ship enters and leaves the circle only through the calls
// below, although it stands 1 unit away and the radius is 4. The second entry has no matching
// exit: removing the effect must take the bonus back itself.
TEST_F(CombatKindsTest, AnOwnCircleGrantsByItsLayerAndTakesBackOnExitAndAtTheEnd) {
    const Ref<Ship> ship = Crewed({}, "ship", {50, 50}, BodyLayer::LocalPlayer);
    const Ref<Ship> friendly = Crewed({}, "friend", {51, 50}, BodyLayer::PlayerFriendlyShip);
    const Ptr<AddCustomAuraEffectConfig> config = Record<AddCustomAuraEffectConfig>();
    config->Radius = 4;
    const Ptr<DamageMultiplierEffectConfig> guard = Record<DamageMultiplierEffectConfig>();
    config->Effects = std::vector<EffectConfigLink>{guard};
    const Ptr<IEffect> effect = Effects(ship)->Add(config, SlotKind::None, false);
    auto& custom = dynamic_cast<AddCustomAuraEffect&>(*effect);
    ASSERT_TRUE(custom.Aura());
    EXPECT_EQ(custom.Aura()->Node().Layer(), static_cast<int>(BodyLayer::LocalPlayerAura));
    EXPECT_FLOAT_EQ(custom.Aura()->Radius(), 4);
    custom.OnAuraEnter(*custom.Aura(), &friendly->Node());
    EXPECT_EQ(Bonuses(friendly)->Bonuses().size(), 1u);
    custom.OnAuraExit(*custom.Aura(), &friendly->Node());
    EXPECT_TRUE(Bonuses(friendly)->Bonuses().empty());
    custom.OnAuraEnter(*custom.Aura(), &friendly->Node());
    // The reference is taken before the removal, so that the circle can still be asked about once
    // its effect has ended.
    const Ref<AuraCollider> circle = custom.Aura();
    Effects(ship)->Remove(effect);
    EXPECT_TRUE(Bonuses(friendly)->Bonuses().empty()) << "nothing outlives the aura";
    EXPECT_TRUE(circle->Node().IsMarkedForDestruction() || !circle);
}

// A blocker that comes up after Period, advances its look with the counted hits and breaks on the frame after the last.
class BlockerControllerTest : public CombatKindsTest {
protected:
    // Builds a controller config whose bonus carries the blocker probe. The controller finds its
    // blocker through that bonus, so without one there would be nothing to count hits on.
    Ptr<DamageBlockerControllerEffectConfig> Controller(float period, int hits) {
        const Ptr<DamageBlockerControllerEffectConfig> config = Record<DamageBlockerControllerEffectConfig>();
        config->Period = period;
        config->HitCount = hits;
        config->Bonus = Bonus({Record<BlockerProbeConfig>()});
        return config;
    }

    // Casting to a reference throws on an effect of another kind, so a mistaken test stops here
    // instead of going on with a null pointer.
    static DamageBlockerControllerEffect& Of(const Ptr<IEffect>& effect) {
        return dynamic_cast<DamageBlockerControllerEffect&>(*effect);
    }

    // The main loop's frame, which runs the next-frame callbacks.
    void Frame() { TheWorld.Step(Time::FixedDelta); }
};

// With a period of 3 s the blocker is absent at 2.9 s and present at 3.1 s. Three hits give the
// looks 1, 2 and 2, and the fourth reaches the count but leaves the blocker up until the next
// frame. The period then runs anew from the break, with the hit count back at 0.
TEST_F(BlockerControllerTest, ItComesUpAfterItsPeriodBreaksAfterTheLastHitAndReturns) {
    const Ref<Ship> ship = Crewed({}, "ship", {50, 50}, BodyLayer::LocalPlayer);
    const Ptr<IEffect> effect = Effects(ship)->Add(Controller(3, 4), SlotKind::None, false);
    auto& controller = Of(effect);
    Run(2.9f);
    EXPECT_FALSE(controller.Blocker());
    Run(0.2f);
    const Ref<DamageBlocker> blocker = controller.Blocker();
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->Body()->BodyLayerDefault, BodyLayer::LocalPlayer) << "on the protected body's side";
    const Ref<Body> body = blocker->Body();
    for (int hit = 1; hit <= 3; ++hit) {
        Hit(body, 1);
        EXPECT_EQ(blocker->StateIndex(), std::min(hit, 2)) << "held at the last look";
    }
    Hit(body, 1);
    EXPECT_EQ(controller.Blocker(), blocker) << "the break waits for the next frame";
    Frame();
    EXPECT_FALSE(controller.Blocker());
    EXPECT_TRUE(Bonuses(ship)->Bonuses().empty()) << "its bonus goes with it";
    Run(2.9f);
    EXPECT_FALSE(controller.Blocker());
    Run(0.2f);
    EXPECT_TRUE(controller.Blocker()) << "a new one 3 s after the break";
    EXPECT_EQ(controller.HitCount(), 0);
}

// Each round lands four hits on a count of 2 before a frame passes. The two surplus hits must not
// queue further breaks, so three rounds give exactly three deaths, each with the reason Damage.
TEST_F(BlockerControllerTest, HitsPastTheCountBreakItOnceAndEachNewOneBreaksAgain) {
    const Ref<Ship> ship = Crewed({}, "ship", {50, 50}, BodyLayer::LocalPlayer);
    const Ptr<IEffect> effect = Effects(ship)->Add(Controller(1, 2), SlotKind::None, false);
    auto& controller = Of(effect);
    std::vector<DamageReason> deaths;
    const Object listener;
    for (int round = 0; round < 3; ++round) {
        Run(1.1f);
        const Ref<DamageBlocker> blocker = controller.Blocker();
        ASSERT_TRUE(blocker) << "round " << round;
        // Subscribed anew in each round, because the body of the former blocker is gone with it.
        blocker->Body()->DeathEvent.Add(&listener,
                                        [&deaths](Body&, DamageReason reason, bool) { deaths.push_back(reason); });
        for (int hit = 0; hit < 4; ++hit)
            Hit(blocker->Body(), 1);
        EXPECT_EQ(controller.Blocker(), blocker) << "round " << round;
        Frame();
        EXPECT_FALSE(controller.Blocker()) << "round " << round;
        EXPECT_TRUE(Bonuses(ship)->Bonuses().empty()) << "round " << round;
    }
    EXPECT_EQ(deaths, std::vector<DamageReason>(3, DamageReason::Damage));
}

TEST_F(BlockerControllerTest, HitsThatCannotHurtTheShipDoNotCountAndItsDeathBreaksTheBlocker) {
    const Ref<Ship> ship = Crewed({}, "ship", {50, 50}, BodyLayer::LocalPlayer);
    const Ptr<DamageBlockerControllerEffectConfig> config = Controller(1, 2);
    config->ImmortalWithNoCollide = true;
    const Ptr<IEffect> effect = Effects(ship)->Add(config, SlotKind::None, false);
    Run(1.1f);
    auto& controller = Of(effect);
    const Ref<DamageBlocker> blocker = controller.Blocker();
    ASSERT_TRUE(blocker);
    // While the ship is on NoCollide the config treats it as immortal, and a hit on the blocker
    // changes neither count nor look. After the layer is reset, the same hit moves the look to 1.
    ship->Body()->SetBodyLayer(BodyLayer::NoCollide, false);
    Hit(blocker->Body(), 1);
    EXPECT_EQ(controller.HitCount(), 0);
    EXPECT_EQ(blocker->StateIndex(), 0);
    ship->Body()->ResetBodyLayer();
    Hit(blocker->Body(), 1);
    EXPECT_EQ(blocker->StateIndex(), 1);
    std::vector<DamageReason> deaths;
    const Object listener;
    blocker->Body()->DeathEvent.Add(&listener,
                                    [&deaths](Body&, DamageReason reason, bool) { deaths.push_back(reason); });
    // One counted hit of two is not enough to break the blocker, so its end comes from the ship's
    // death. It happens at once, without a frame, and is reported as Destroy instead of Damage.
    ship->Body()->Kill(DamageReason::Damage);
    EXPECT_FALSE(controller.Blocker());
    EXPECT_EQ(deaths, std::vector<DamageReason>{DamageReason::Destroy});
    EXPECT_TRUE(Bonuses(ship)->Bonuses().empty());
}

// The second hit lands 2 s after the first. After another 2.9 s, 4.9 s have passed since the first
// hit but less than 3 s since the last, so the look is still 2. The next 0.2 s complete the quiet
// period: look and count return to 0 on the same blocker.
TEST_F(BlockerControllerTest, AnUntouchedHitBlockerIsRestoredWithRestore) {
    const Ref<Ship> ship = Crewed({}, "ship", {50, 50}, BodyLayer::LocalPlayer);
    const Ptr<DamageBlockerControllerEffectConfig> config = Controller(3, 5);
    config->Restore = true;
    const Ptr<IEffect> effect = Effects(ship)->Add(config, SlotKind::None, false);
    Run(3.1f);
    auto& controller = Of(effect);
    const Ref<DamageBlocker> blocker = controller.Blocker();
    ASSERT_TRUE(blocker);
    Hit(blocker->Body(), 1);
    Run(2);
    Hit(blocker->Body(), 1);
    Run(2.9f);
    EXPECT_EQ(blocker->StateIndex(), 2) << "each counted hit starts the quiet period again";
    Run(0.2f);
    EXPECT_EQ(blocker->StateIndex(), 0);
    EXPECT_EQ(controller.HitCount(), 0);
    EXPECT_EQ(controller.Blocker(), blocker);
    Effects(ship)->Remove(effect);
    EXPECT_TRUE(!blocker || blocker->Body()->IsDead()) << "the controller's end releases the blocker";
    EXPECT_TRUE(Bonuses(ship)->Bonuses().empty());
}

// The points have different names, so the lookup is shown to go by index. An index that no point
// carries gives null.
TEST_F(CombatKindsTest, AnEffectPointIsFoundByItsIndex) {
    const Ref<Ship> ship = Crewed();
    for (const int index : {0, 1}) {
        const Ref<SceneObject> point = SceneObject::Create(Args("point {0}", index), &ship->Node());
        point->AddComponent<FxPoint>()->SetIndex(index);
    }
    EXPECT_EQ(FxPoint::Find(ship->Node(), 1)->Name(), "point 1");
    EXPECT_EQ(FxPoint::Find(ship->Node(), 0)->Name(), "point 0");
    EXPECT_FALSE(FxPoint::Find(ship->Node(), 2));
}

// A trigger area under an enemy that switches the enemy's state while the local player's ship is inside.
Ref<AnimatorAltStateChangerEffect> AltStateArea(const Ref<Ship>& ship, bool dontUseEndState) {
    const Ref<SceneObject> area = SceneObject::Create("area", &ship->Node());
    // The area stays inactive until the collider and both states are assigned, since the component
    // looks for its ship and sets up its collider when it wakes.
    area->SetActive(false);
    const Ref<CircleCollider> collider = area->AddComponent<CircleCollider>();
    collider->SetRadius(2);
    const Ref<AnimatorAltStateChangerEffect> changer = area->AddComponent<AnimatorAltStateChangerEffect>();
    changer->Collider = collider;
    changer->StartAltState = 4;
    changer->EndAltState = 6;
    changer->DontUseEndState = dontUseEndState;
    area->SetActive(true);
    return changer;
}

// The area has a radius of 2 around the enemy at (50, 50), and both other ships start outside it
// at (60, 50). The partner passes in and out without effect. The player's entry sets state 4, and
// its leaving sets 6, or keeps 4 when the end state is not used.
TEST_F(CombatKindsTest, OnlyTheLocalPlayersShipSwitchesTheStateOfAnAreasShip) {
    for (const bool dontUseEndState : {false, true}) {
        const Ref<Ship> enemy = Crewed({}, "enemy", {50, 50});
        const Ref<AnimatorAltStateChangerEffect> changer = AltStateArea(enemy, dontUseEndState);
        ASSERT_EQ(changer->Ship(), enemy) << "found among the parents";
        // AltStateArea sets neither the trigger flag nor the layer, so both are expected from the
        // component's own setup.
        EXPECT_TRUE(changer->Collider->IsTrigger());
        EXPECT_EQ(changer->Node().Layer(), static_cast<int>(BodyLayer::EnemyRadar));

        Plan partner;
        partner.Name = "partner";
        partner.At = {60, 50};
        partner.Layer = BodyLayer::RemotePlayer;
        const Made other = Spawn(partner);
        Plan own = partner;
        own.Name = "player";
        own.Layer = BodyLayer::LocalPlayer;
        const Made player = Spawn(own);
        Steps();

        other.Node->SetLocalPosition(Vector3(50, 51, 0));
        Steps(2);
        EXPECT_EQ(enemy->AltState(), 0) << "the partner's ship changes nothing, " << dontUseEndState;
        player.Node->SetLocalPosition(Vector3(51, 50, 0));
        Steps(2);
        EXPECT_EQ(enemy->AltState(), 4) << dontUseEndState;
        other.Node->SetLocalPosition(Vector3(60, 60, 0));
        Steps(2);
        EXPECT_EQ(enemy->AltState(), 4) << "nor does its leaving, " << dontUseEndState;
        player.Node->SetLocalPosition(Vector3(60, 50, 0));
        Steps(2);
        EXPECT_EQ(enemy->AltState(), dontUseEndState ? 4 : 6) << dontUseEndState;
        // The next round puts its ships at the same places, so those of this round have to be gone
        // first.
        for (const Ref<SceneObject>& node : {Ref<SceneObject>(&enemy->Node()), other.Node, player.Node})
            node->DestroyNow();
    }
}

// The three records are distinct, so comparing addresses tells which entry was played. Index 5 is
// past the end and plays the last one, index 2. Index -1 plays nothing, which is why a single
// effect is left in the holder.
TEST_F(CombatKindsTest, AnAnimationEventPlaysItsEntryOrTheLastAndNothingWithoutAHolder) {
    const Ref<Ship> ship = Crewed();
    const Ref<AnimatorEffectController> controller = ship->Node().AddComponent<AnimatorEffectController>();
    std::vector<Ptr<NoCollideEffectConfig>> effects;
    std::vector<EffectConfigLink> links;
    for (int i = 0; i < 3; ++i) {
        effects.push_back(Record<NoCollideEffectConfig>());
        links.emplace_back(effects.back());
    }
    controller->SetEffects(links);
    controller->ActionPlayEffect(0);
    EXPECT_TRUE(Effects(ship)->Effects().empty()) << "no holder";
    controller->SetHolder(Effects(ship));
    controller->ActionPlayEffect(5);
    controller->ActionPlayEffect(-1);
    ASSERT_EQ(Effects(ship)->Effects().size(), 1u);
    EXPECT_EQ(&Effects(ship)->Effects()[0]->Config(), effects[2].Get()) << "past the end: the last";
}

// Four records with two waits each make eight waits, and one Steps call must finish them all. In
// the second half the controller is destroyed right after activation, yet the count again reaches
// 4, so the running preload must not depend on the controller.
TEST_F(CombatKindsTest, AControllerPreloadsItsEffectsTimeSlicedAndTheyOutliveIt) {
    SlowPreloadConfig::Preloaded = 0;
    const Ref<SceneObject> node = SceneObject::Create("animated");
    node->SetActive(false);
    const Ref<AnimatorEffectController> controller = node->AddComponent<AnimatorEffectController>();
    std::vector<EffectConfigLink> links;
    for (int i = 0; i < 4; ++i)
        links.emplace_back(Record<SlowPreloadConfig>());
    // The links are set while the node is inactive, because activation is what starts the preload.
    controller->SetEffects(links);
    node->SetActive(true);
    Steps();
    EXPECT_EQ(SlowPreloadConfig::Preloaded, 4) << "eight waits for a frame fit into one slice";

    SlowPreloadConfig::Preloaded = 0;
    const Ref<SceneObject> again = SceneObject::Create("animated again");
    again->SetActive(false);
    again->AddComponent<AnimatorEffectController>()->SetEffects(links);
    again->SetActive(true);
    again->DestroyNow();
    Steps();
    EXPECT_EQ(SlowPreloadConfig::Preloaded, 4) << "the preload runs on without its controller";
}

// Covers all six pairings of hook and holder. Destroying the ship takes its holders with it while
// they are still inside the call to the effect, so they must not touch themselves or the effect
// list carelessly after a hook returns.
TEST_F(CombatKindsTest, AnEffectThatDestroysItsShipAtOnceFromAHookLeavesTheHoldersQuiet) {
    for (const bool asBonus : {false, true})
        for (const int hook : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "hook " << hook << (asBonus ? " in a bonus" : " on its own"));
            const Ref<Ship> ship = Crewed({Mount{}});
            // Taken before the effect is added, since hook 0 destroys the ship within Add. The
            // reference turns false once the node is destroyed.
            const Ref<SceneObject> node(&ship->Node());
            const Ptr<WreckerConfig> config = Record<WreckerConfig>(EffectType::TimeLimited, 0.2f);
            config->Hook = hook;
            // Keeps the handles for the removal by hand below. That removal is needed for hook 2
            // only; with hooks 0 and 1 the ship is already gone and its bonus holder must not be
            // asked for.
            std::vector<Ref<IBonusData>> bonuses;
            if (asBonus)
                bonuses = Bonuses(ship)->Add(std::vector<EffectConfigLink>{config}, SlotKind::None);
            else
                Effects(ship)->Add(config, SlotKind::None, true);
            Run(0.5f);
            // A bonus goes at the expiry tick of the time manager, which this battle lacks; it is taken out here.
            if (asBonus && node)
                Bonuses(ship)->Remove(bonuses);
            EXPECT_FALSE(node) << "the effect of 0.2 s has started, stepped and gone";
            // Runs on after the destruction, so that anything still registered for the dead ship
            // would be stepped and show itself.
            Run(0.2f);
        }
}

} // namespace
} // namespace corvane
