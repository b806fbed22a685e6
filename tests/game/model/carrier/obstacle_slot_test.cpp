/*
 * Tests how an obstacle slot on a carrier sets itself up from a config, switches on and off, dies,
 * and handles the weapons on its mounts. MakeDevice builds an inactive body with a part and a
 * mount, adds the slot, and activates the whole; the test then calls InitSlot with a config and a
 * level. The level plus the config's offset picks the weapon prefab, which comes from the
 * templates held by the fixture. The hammer and gun slots add their own set-up to the common one.
 */
#include "game/model/carrier/slots/obstacle_slot.h"

#include "engine/graphics/renderers/sprite_renderer.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/held_assets.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/gun.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "game/model/carrier/slots/turret_slot.h"

namespace corvane {
namespace {

// Ids under which the fixture stores its templates. They also end up in the weapons' names, which
// is how a test recognises the weapon that was spawned.
constexpr uint32_t RankCWeapon = 71;
constexpr uint32_t RankAWeapon = 72;
constexpr uint32_t Wreck = 73;

class ObstacleSlotTest : public BattleFixture {
protected:
    ObstacleSlotTest() {
        AppController::Set(Service::Of<IAssetManager>(Assets));
        // Templates sit under an inactive parent, so they do not wake and take part in the battle
        // themselves; just their copies do.
        Holder->SetActive(false);
        for (const uint32_t id : {RankCWeapon, RankAWeapon}) {
            const Ref<SceneObject> weapon = SceneObject::Create("weapon " + std::to_string(id), Holder);
            weapon->AddComponent<Gun>();
            Assets->Templates[id] = weapon;
        }
        Assets->Templates[Wreck] = SceneObject::Create("wreck", Holder);
    }

    // An obstacle of the given kind under a parent of its own, with a body, a drawn part and one mount that holds the
    // rank C weapon up to level 5 and the rank A one from there.
    template <class T = ObstacleSlot>
    auto MakeDevice(const std::function<void(T&)>& setup = {}) {
        // A local type returned through auto, so Slot keeps the exact slot class and tests can
        // call its own members without a cast.
        struct Device {
            Ref<SceneObject> Parent;
            Ref<T> Slot;
            Ref<corvane::Body> Body;
            Ref<SlotPoint> Mount;
            Ref<SpriteRenderer> Part;
            Ref<SpriteRenderer> Sibling;
        } made;
        made.Parent = SceneObject::Create("device parent");
        made.Sibling = SceneObject::Create("parent look", made.Parent)->template AddComponent<SpriteRenderer>();
        const Made& body = Spawn({.Name = "device", .Parent = made.Parent, .Inactive = true});
        made.Body = body.Body;
        made.Part = SceneObject::Create("part", body.Node)->template AddComponent<SpriteRenderer>();
        const Ref<SceneObject> mount = SceneObject::Create("mount", body.Node);
        made.Mount = mount->template AddComponent<SlotPoint>();
        made.Mount->WeaponByLevel.push_back(
            {.MinLevel = 0, .MaxLevel = 4, .Prefab = SceneObjectLink(AssetId<SceneObject>(RankCWeapon))});
        // Levels 0 to 4 and 5 to 99 do not overlap, so the level alone decides between the two
        // prefabs, provided the rank reaches A for the second.
        made.Mount->WeaponByLevel.push_back({.MinRank = Rank::A,
                                             .MinLevel = 5,
                                             .MaxLevel = 99,
                                             .Prefab = SceneObjectLink(AssetId<SceneObject>(RankAWeapon))});
        made.Slot = body.Node->template AddComponent<T>();
        // Runs while the body is still inactive, so fields set here are in place when the slot
        // wakes.
        if (setup)
            setup(*made.Slot);
        Activate(body, BodyLayer::NormalEnemy);
        return made;
    }

    // The offset of 3 turns slot level 2 into 5, the first level of the rank A weapon. The setup
    // runs last and can override both defaults.
    static Ptr<ObstacleConfig> Config(std::function<void(ObstacleConfig&)> setup = {}) {
        const Ptr<ObstacleConfig> config = Make<ObstacleConfig>();
        config->Rank = Rank::A;
        config->LevelOffset = 3;
        if (setup)
            setup(*config);
        return config;
    }

    Ptr<HeldAssets> Assets = Make<HeldAssets>();
    Ref<SceneObject> Holder = SceneObject::Create("templates");
};

TEST_F(ObstacleSlotTest, OnlyObstaclesThatNeitherAreRequiredNorControlWeaponsRespawnTheirMountsAtTheirLevel) {
    // Required, WeaponControl -> the weapon respawned, if any.
    const std::tuple<bool, bool, uint32_t> cases[] = {{false, false, RankAWeapon}, {true, false, 0}, {false, true, 0}};
    for (const auto& [required, control, expected] : cases) {
        const auto device = MakeDevice();
        device.Slot->InitSlot(Config([&](ObstacleConfig& c) {
                                  c.Required = required;
                                  c.WeaponControl = control;
                              }),
                              2);
        const Ref<Gun> gun = device.Mount->Weapon().As<Gun>();
        // Zero stands for no weapon: being required or controlling weapons is each enough to keep
        // the mount empty.
        if (expected == 0) {
            EXPECT_FALSE(gun) << required << control;
            continue;
        }
        ASSERT_TRUE(gun);
        EXPECT_EQ(gun->Node().Name(), Assets->Templates[expected]->Name()) << "rank A at level 2 + 3";
        EXPECT_EQ(gun->Owner, device.Body);
        // Level 5 picks the prefab, but the gun's own data still starts at level 1.
        EXPECT_EQ(gun->Data.Level, 1);
    }
}

TEST_F(ObstacleSlotTest, AnImmortalObstacleIsNoTargetWhenSwitchedOnYetAKillDestroysItAndIsToldOnce) {
    const auto device = MakeDevice();
    // Immortal has to show in three places: the body is untouchable, it reports immortality, and
    // switching on does not make it a target.
    device.Slot->InitSlot(Config([](ObstacleConfig& c) { c.Immortal = true; }), 0);
    EXPECT_FALSE(device.Slot->Dead());
    EXPECT_TRUE(device.Body->InTouchable);
    EXPECT_FALSE(device.Body->IsTargetable) << "a new obstacle starts switched off";
    device.Slot->EnableSlot(true);
    EXPECT_FALSE(device.Body->IsTargetable);
    EXPECT_TRUE(device.Body->IsImmortal());

    int deaths = 0;
    const Ptr<Object> listener = Make<Object>();
    device.Slot->DeathEvent.Add(listener, [&](ObstacleSlot&) { ++deaths; });
    // Kill goes through immortality, which guards against damage but not against being destroyed
    // outright.
    device.Slot->Kill();
    EXPECT_TRUE(device.Body->IsDead());
    EXPECT_TRUE(device.Slot->Dead());
    // The second call finds the slot already dead and must not raise the event again.
    device.Slot->Kill();
    EXPECT_EQ(deaths, 1);

    // The same steps without the immortal flag, to show that the flag and not the set-up keeps the
    // first obstacle from being a target.
    const auto plain = MakeDevice();
    plain.Slot->InitSlot(Config(), 0);
    plain.Slot->EnableSlot(true);
    EXPECT_TRUE(plain.Body->IsTargetable);
    EXPECT_FALSE(plain.Body->IsImmortal());
}

TEST_F(ObstacleSlotTest, SwitchingOnReleasesTheWeaponHoldHoweverManyPhasesSwitchedItOff) {
    const auto device = MakeDevice();
    const Ref<CarrierWeaponBehaviour> weapon = device.Slot->Node().AddComponent<CarrierWeaponBehaviour>();
    const Ref<SceneObject> instance(&device.Slot->Node());
    weapon->InitTurret(instance, nullptr, 1);
    // Mounted by hand, since an obstacle that controls weapons does not fill its mounts in
    // InitSlot.
    device.Mount->ReSpawnWeapon(Rank::C, 1, device.Body, WeaponData::Default);
    device.Slot->InitSlot(Config([](ObstacleConfig& c) { c.WeaponControl = true; }), 0);
    // Phases 1 and 2 leave it off; phase 3 switches it on.
    device.Slot->EnableSlot(false);
    // Set-up already leaves the slot off, so this is a repeated switch-off. If each one added a
    // hold, a single switch-on would leave some behind and the gun would stay silent.
    device.Slot->EnableSlot(false);
    EXPECT_TRUE(device.Mount->Weapon()->Paused());
    device.Slot->EnableSlot(true);
    EXPECT_FALSE(device.Mount->Weapon()->Paused()) << "a gun of a later phase fires";
    // The counter itself must be back at zero; a leftover hold would surface at the next pause and
    // release.
    EXPECT_EQ(device.Mount->PauseCounter(device.Mount->Type), 0);
}

TEST_F(ObstacleSlotTest, DeathHidesTheObstaclesLookAndPlacesItsWreckUnlessItStaysVisible) {
    for (const bool visible : {false, true}) {
        const auto device = MakeDevice<ObstacleSlot>([&](ObstacleSlot& slot) {
            // Both private fields are set through the setup callback, before the slot wakes.
            SetField(slot, "_visibleOnDeath", visible);
            SetField(slot, "_deadObject", SceneObjectLink(AssetId<SceneObject>(Wreck)));
        });
        const Ref<SpriteRenderer> own = device.Slot->Node().AddComponent<SpriteRenderer>();
        device.Slot->InitSlot(Config(), 0);
        // Kills the body, not the slot, so the slot has to learn of the death from its body.
        device.Body->Kill(DamageReason::Damage);
        EXPECT_TRUE(device.Slot->Dead());
        EXPECT_EQ(own->Enabled(), visible) << visible;
        EXPECT_EQ(device.Sibling->Enabled(), visible) << "the parent's renderers go with it";
        EXPECT_TRUE(device.Part->Enabled()) << "its parts are shown again";
        // The wreck is looked for under the device's parent by the template's name. It takes the
        // place of the hidden look, so it must be missing when the obstacle stays visible.
        const bool wreck = device.Parent->Find("wreck") != nullptr;
        EXPECT_EQ(wreck, !visible);
    }
}

TEST_F(ObstacleSlotTest, AnObstacleWithoutABodyIsDeadFromTheStart) {
    const Ref<SceneObject> node = SceneObject::Create("bare");
    const Ref<ObstacleSlot> slot = node->AddComponent<ObstacleSlot>();
    // Registered before InitSlot, because the message is logged during that call.
    Logs.Expect("Body Required, obstacle name bare");
    slot->InitSlot(Config(), 0);
    EXPECT_TRUE(slot->Dead());
    // Set-up stops before the config is stored, so callers must not count on Config() for a slot
    // that is dead from the start.
    EXPECT_FALSE(slot->Config());
}

TEST_F(ObstacleSlotTest, DevicesOfTheirOwnKindSetUpTheirWeaponOrStrikeAndNameAConfigOfAnotherKind) {
    const auto hammer = MakeDevice<HammerDeviceSlot>();
    const Ptr<HammerDeviceConfig> hammerConfig = Make<HammerDeviceConfig>();
    hammerConfig->LevelOffset = 1;
    hammerConfig->Damage = TurretStatProgress{.Base = 10, .Rate = 2};
    hammer.Slot->InitSlot(hammerConfig, 2);
    // The level is 2 + 1 = 3, and the damage is 10 + 2 * 3 = 16.
    EXPECT_EQ(hammer.Body->Damage(), (DamageValue{DamageType::Body, 16}));

    const auto gun = MakeDevice<GunDeviceSlot>();
    const Ptr<GunDeviceConfig> gunConfig = Make<GunDeviceConfig>();
    gunConfig->LevelOffset = 2;
    gunConfig->Rank = Rank::A;
    // Keeps the common set-up from filling the mounts, so a weapon found there must come from the
    // gun's own weapon.
    gunConfig->WeaponControl = true;
    gunConfig->GunStruct.emplace();
    gun.Slot->InitSlot(gunConfig, 1);
    ASSERT_TRUE(gun.Slot->Weapon() && gun.Slot->Weapon()->Params());
    // Slot level 1 plus offset 2. Level 3 lies in the mount's 0 to 4 range, hence the rank C
    // prefab below although the config says rank A.
    EXPECT_EQ(gun.Slot->Weapon()->Level(), 3);
    ASSERT_TRUE(gun.Mount->Weapon()) << "the gun's own weapon respawns its mounts";
    EXPECT_EQ(gun.Mount->Weapon()->Node().Name(), Assets->Templates[RankCWeapon]->Name()) << "at rank C";
    EXPECT_TRUE(gun.Mount->Weapon()->Paused()) << "and switching off holds it";

    // Both messages are expected up front: a plain obstacle config is handed first to a gun slot,
    // then to a hammer slot.
    Logs.Expect("is not a gun config");
    Logs.Expect("is not a hammer config");
    const auto wrongGun = MakeDevice<GunDeviceSlot>();
    wrongGun.Slot->InitSlot(Config(), 0);
    EXPECT_FALSE(wrongGun.Slot->Dead()) << "the common set-up still runs";
    // The offset 3 comes from the plain config, which shows that it was stored although the gun
    // part was skipped.
    EXPECT_EQ(wrongGun.Slot->Config()->LevelOffset, 3);
    const auto wrongHammer = MakeDevice<HammerDeviceSlot>();
    wrongHammer.Slot->InitSlot(Config(), 0);
    // Without a hammer config there is no strike damage to compute, so the body's damage stays
    // empty.
    EXPECT_TRUE(wrongHammer.Body->Damage().IsEmpty());
}

} // namespace
} // namespace corvane
