/*
 * Walks pickups from rest through loading to being taken, and checks the bonuses and score that
 * follow. Trigger contacts are built by hand and passed straight to the pickup's enter and exit
 * handlers, so no test waits for physics to find an overlap. The base fixture builds the player's
 * ship and a crate without clips; the derived fixtures put in crates that count towards the score,
 * or a beacon whose clips take time. Both replace the shared Crate and Collider, which the Enter
 * helper reads, so it acts on the latest pickup.
 */
#include "game/model/battle/collectables/pickup_item.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_base.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/ships/ship.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// Destroys the ship it starts on at once, as a careless effect of a pickup's bonus could.
class WreckOnStartConfig final : public EffectConfig {
public:
    // Defined below WreckOnStart, because that class is built on this config and the body needs it
    // complete.
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<WreckOnStartConfig>& f) {
        f.With(ConfigTypeId{9110});
        f.Base<EffectConfig>();
    }
};

class WreckOnStart final : public EffectBase<WreckOnStartConfig> {
public:
    using EffectBase::EffectBase;

protected:
    // The ship goes away inside the call that is still starting the effect, so the code further up
    // the stack returns to a collector that no longer exists.
    void OnStart() override {
        if (const Ref<SceneObject> target = Target)
            target->DestroyNow();
    }
};

Ptr<IEffect> WreckOnStartConfig::MakeEffect() const {
    return MakeEffectOf<WreckOnStart>(*this);
}

// Constructed at namespace scope, so the config type is registered before a test creates one
// through ResourceSystem.
const Registered<WreckOnStartConfig> registeredWreck;

// The local player's ship with a bonus holder and an aura holder, and a crate without clips that gives a bonus.
class PickupTest : public BattleFixture {
protected:
    PickupTest() {
        // Comes first, because the PlayerShip line below writes into this data.
        Gameplay->SetData(Make<GameplayData>());
        Player = Spawn({.Name = "player", .Layer = BodyLayer::LocalPlayer, .Before = [](SceneObject& node, Body&) {
                            node.AddComponent<Ship>();
                            node.AddComponent<BonusHolder>();
                            AddAuraHolder(node);
                        }});
        Gameplay->Data()->PlayerShip = Player.Node->GetComponent<Ship>();
        ResourceSystem::Create<BonusConfig>("Bonuses/Crate", 120);
        const Ref<SceneObject> crate = SceneObject::Create("crate");
        // Stays inactive until the end, so that the collider's radius and the bonus list are in
        // place when the pickup is enabled.
        crate->SetActive(false);
        crate->SetPosition({50, 60, 0});
        Collider = crate->AddComponent<CircleCollider>();
        Collider->SetRadius(1);
        Crate = crate->AddComponent<PickupItem>();
        // The link names the config by its id, 120, which is the one created above.
        SetField(*Crate, "_bonuses", std::vector<BonusConfigLink>{BonusConfigLink(ConfigId<BonusConfig>(120))});
        crate->SetActive(true);
    }

    // Static, because the spawn callbacks that call it capture no fixture.
    static void AddAuraHolder(SceneObject& node) {
        const Ref<AuraHolder> holder = node.AddComponent<AuraHolder>();
        SetField(*holder, "Placeholder", SceneObject::Create("auras", Ref<SceneObject>(&node)));
    }

    // The owner needs an AuraHolder already, as the aura is made with it. The layer can be
    // overridden to get an aura of the right type and owner on a wrong layer.
    Ref<AuraCollider> Aura(const Made& owner, AuraType type, int layer = static_cast<int>(BodyLayer::LocalPlayerAura)) {
        const Ref<AuraCollider> aura =
            AuraCollider::MakeAuraCollider(owner.Node, type, owner.Node->GetComponent<AuraHolder>());
        aura->Node().SetLayer(layer);
        return aura;
    }

    // Stands in for the physics report: the pickup's own collider first, then the aura's circle
    // and its layer. The handler runs inside this call, so the result can be checked without a
    // step.
    void Enter(const Ref<AuraCollider>& aura) {
        Crate->OnTriggerEnter(
            {*Collider, *aura->Node().GetComponent<CircleCollider>(), 0, aura->Node().Layer(), {}, {}});
    }

    // Goes through Player.Node, so it may be called only while the ship exists.
    size_t PlayerBonuses() const { return Player.Node->GetComponent<BonusHolder>()->Bonuses().size(); }

    Made Player;
    // Must be the collider on Crate's own node, since Enter and Exit pair the two. Whoever
    // replaces one replaces both.
    Ref<CircleCollider> Collider;
    Ref<PickupItem> Crate;
};

TEST_F(PickupTest, TheLocalPlayersPickupAuraTakesThePickupAndItsBonusesGoToTheShip) {
    // Without a loading clip, loading is over at once.
    Enter(Aura(Player, AuraType::Normal));
    // With no clip to wait for, the single Enter call has gone from rest to taken and handed the
    // bonus over.
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Pickup);
    EXPECT_EQ(PlayerBonuses(), 1u);
    // With its collider off, a taken pickup meets no further aura through physics.
    EXPECT_FALSE(Collider->Enabled());
    Steps(3);
    EXPECT_TRUE(Crate) << "it stays, showing its pickup clip, until it leaves the screen";
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Pickup);
}

// One Enter call takes the pickup, hands out the bonus, starts its effect, destroys the ship and
// then unwinds through all of that. The steps afterwards show that the lost collector does not
// disturb the pickup's state later either.
TEST_F(PickupTest, ABonusThatDestroysTheCollectorAtOnceLeavesThePickupQuiet) {
    Player.Node->AddComponent<EffectHolder>();
    // The bonus holder finds its effect holder when it is enabled.
    const Ref<BonusHolder> bonuses = Player.Node->GetComponent<BonusHolder>();
    bonuses->SetEnabled(false);
    bonuses->SetEnabled(true);
    const Ptr<WreckOnStartConfig> wreck = ResourceSystem::Create<WreckOnStartConfig>("Effects/Wreck", 121);
    wreck->Params.Type = EffectType::Persistent;
    // Editing the shared config is enough to change what the crate gives, because the crate's link
    // leads to config 120 by id.
    ConfigId<BonusConfig>(120).Load()->EffectConfigs = std::vector<EffectConfigLink>{wreck};
    Enter(Aura(Player, AuraType::Normal));
    EXPECT_FALSE(Player.Node) << "gone from inside the collect";
    Steps(3);
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Pickup);
}

TEST_F(PickupTest, OnlyTheLocalShipsAuraOfThePickupsTypeStartsLoading) {
    const Made drone =
        Spawn({.Name = "drone", .Layer = BodyLayer::LocalPlayerDrone, .Before = [](SceneObject& node, Body&) {
                   // Without a holder of its own the drone could not be given an aura by the
                   // helper.
                   AddAuraHolder(node);
               }});
    // Each aura misses one condition: the first has the wrong type, the second belongs to a drone,
    // and the third has the right type and owner but sits on layer 0.
    for (const Ref<AuraCollider>& aura :
         {Aura(Player, AuraType::Magnet), Aura(drone, AuraType::Normal), Aura(Player, AuraType::Normal, 0)}) {
        Enter(aura);
        // The crate has no loading clip, so an accepted aura would already have brought it to
        // Pickup; None shows that it was refused.
        EXPECT_EQ(Crate->CurrentState(), PickupItem::State::None) << aura->Node().Location();
    }
    EXPECT_EQ(PlayerBonuses(), 0u);
}

// Crates that count towards the battle's pickup goal, each counted by the controller.
class PickupCountTest : public PickupTest {
protected:
    // Pickups count only in this state, as the table of cases below shows.
    PickupCountTest() { Gameplay->Data()->State = GameplayState::Started; }

    // A fresh crate on the same spot: `collectable` as authored, with the tags, and the effect that counts one more.
    Ref<PickupItem> Crate2(bool collectable, std::vector<uint32_t> tags, bool countingEffect) {
        const Ref<SceneObject> crate = SceneObject::Create("crate 2");
        crate->SetActive(false);
        crate->SetPosition({50, 60, 0});
        Collider = crate->AddComponent<CircleCollider>();
        Collider->SetRadius(1);
        const Ref<PickupItem> item = crate->AddComponent<PickupItem>();
        std::vector<TagConfigLink> links;
        // No config is created for these tags. The tests compare ids alone.
        for (const uint32_t tag : tags)
            links.emplace_back(ConfigId<TagConfig>(tag));
        SetField(*item, "_isCollectable", collectable);
        SetField(*item, "_collectableTags", links);
        if (countingEffect)
            crate->AddComponent<CollectablePickupEffect>();
        crate->SetActive(true);
        // From here on Enter acts on this crate, while the one built by the base fixture stays in
        // the scene unused.
        Crate = item;
        return item;
    }

    int32_t Count() const { return Context->Score()->PickupItemsCount(); }
    // Gives 0 for a tag without an entry, so callers need not tell a missing tag from an uncounted
    // one.
    int32_t TagCount(uint32_t tag) const {
        for (const ResultTagItem& item : Gameplay->Data()->CollectableTags())
            if (item.Tag.Id().Id == tag)
                return item.Count;
        return 0;
    }
};

// The crate adds 1 to the item count however many tags it names, while the tags are counted per
// mention: {7, 8, 7} gives 2 for tag 7 and 1 for tag 8.
TEST_F(PickupCountTest, ACollectablePickupCountsOnceAndRecordsItsTags) {
    EXPECT_FALSE(Gameplay->NeedPickupItemsSync());
    Crate2(true, {7, 8, 7}, false);
    Enter(Aura(Player, AuraType::Normal));
    ASSERT_EQ(Crate->CurrentState(), PickupItem::State::Pickup);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(TagCount(7), 2) << "a tag named twice is counted twice";
    EXPECT_EQ(TagCount(8), 1);
    EXPECT_TRUE(Gameplay->NeedPickupItemsSync()) << "the partner is to hear of it";

    // Enter bypasses physics, so the disabled collider cannot hold this contact back. The pickup
    // itself has to refuse it.
    Enter(Aura(Player, AuraType::Normal));
    EXPECT_EQ(Count(), 1) << "a taken pickup is not taken again";
}

TEST_F(PickupCountTest, OnlyCollectablePickupsAndTheCountingEffectCountAndOnlyWhileTheBattleIsStarted) {
    struct Case {
        const char* Name;
        bool Collectable;
        bool CountingEffect;
        GameplayState State;
        int32_t Count;
        int32_t Tags;
    };
    for (const Case& c : {
             // In the third row the collectable flag adds 1 and the counting effect adds 1, which
             // makes 2. Tag 9 is still recorded once, because the effect alone records no tags, as
             // the second row shows.
             Case{"a plain crate", false, false, GameplayState::Started, 0, 0},
             Case{"the effect counts without tags", false, true, GameplayState::Started, 1, 0},
             Case{"both count", true, true, GameplayState::Started, 2, 1},
             Case{"before play", true, true, GameplayState::Starting, 0, 0},
             Case{"after the end", true, true, GameplayState::Completed, 0, 0},
         }) {
        SCOPED_TRACE(c.Name);
        // The score and the tags outlive each crate, so without this reset the counts would add up
        // from row to row.
        Context->Score()->SetPickupItemsCount(0);
        Gameplay->Data()->CollectableTags().clear();
        Gameplay->Data()->State = c.State;
        Crate2(c.Collectable, {9}, c.CountingEffect);
        Enter(Aura(Player, AuraType::Normal));
        // Holds for every row: the battle's state decides whether the pickup counts, not whether
        // it can be taken.
        EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Pickup);
        EXPECT_EQ(Count(), c.Count);
        EXPECT_EQ(TagCount(9), c.Tags);
        // Clears the spot, as the next row puts its crate in the same place.
        Crate->Node().DestroyNow();
    }
}

// A beacon whose loading clip takes 1 s and runs back at twice that speed.
class PickupClipsTest : public PickupTest {
protected:
    PickupClipsTest() {
        const Ref<SceneObject> beacon = SceneObject::Create("beacon");
        beacon->SetActive(false);
        beacon->SetPosition({50, 60, 0});
        Collider = beacon->AddComponent<CircleCollider>();
        Collider->SetRadius(1);
        Clips = beacon->AddComponent<AnimationPlayer>();
        // Keeps the clips still until the pickup itself starts one.
        Clips->PlayAutomatically = false;
        for (const auto& [name, length] : {std::pair("load", 1.0f), std::pair("take", 0.5f)}) {
            const Ptr<AnimationClip> clip = Make<AnimationClip>();
            clip->SetLength(length);
            Clips->AddClip(clip, name);
        }
        Crate = beacon->AddComponent<PickupItem>();
        SetField(*Crate, "_animation", Clips);
        SetField(*Crate, "_loadingClip", std::string("load"));
        SetField(*Crate, "_pickupClip", std::string("take"));
        SetField(*Crate, "_rollbackSpeedMultiplier", 2.0f);
        SetField(*Crate, "_bonuses", std::vector<BonusConfigLink>{BonusConfigLink(ConfigId<BonusConfig>(120))});
        beacon->SetActive(true);
        // One aura serves the whole test, so that Exit names the same collider that Enter brought
        // in.
        Normal = Aura(Player, AuraType::Normal);
    }

    void Exit() {
        Crate->OnTriggerExit(
            {*Collider, *Normal->Node().GetComponent<CircleCollider>(), 0, Normal->Node().Layer(), {}, {}});
    }
    // Rounds to the nearest step, since truncation would lose one whenever the division lands just
    // under a whole number.
    void Run(float seconds) { Steps(static_cast<int>(std::lround(seconds / Time::FixedDelta))); }
    // Playback position in seconds. The clip lasts 1 s, so this is also the loaded fraction.
    float Loaded() { return Clips->State("load")->Time(); }

    Ref<AnimationPlayer> Clips;
    Ref<AuraCollider> Normal;
};

// The position goes 0.5 s forward, back by 0.1 x 2 to 0.3, then on to 0.8, still short of the end,
// and past 1.0 with the last 0.3 s. Had the second entry started from zero, 0.5 + 0.3 would reach
// only 0.8 and the pickup would not be taken.
TEST_F(PickupClipsTest, LeavingHalfwayRunsTheLoadingBackAndEnteringAgainResumesFromWhereItIs) {
    Enter(Normal);
    Run(0.5f);
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Loading);
    EXPECT_NEAR(Loaded(), 0.5f, 0.05f);

    Exit();
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Rollback);
    Run(0.1f);
    EXPECT_NEAR(Loaded(), 0.3f, 0.05f) << "back at twice the speed";
    Enter(Normal);
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Loading);
    Run(0.5f);
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Loading) << "0.7 s of the second left, not the whole of it";
    Run(0.3f);
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Pickup);
    EXPECT_EQ(PlayerBonuses(), 1u);
    EXPECT_TRUE(Clips->IsPlaying("take"));
}

TEST_F(PickupClipsTest, ARollbackEndsAtRestAndTheCollectorsDeathRollsBackToo) {
    Enter(Normal);
    Run(0.5f);
    Exit();
    // Running back the loaded 0.5 s at double speed takes 0.25 s, so the rollback is still under
    // way after 0.2 s and over after 0.3 s.
    Run(0.2f);
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Rollback);
    Run(0.1f);
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::None) << "at rest a quarter of the loading time later";

    Enter(Normal);
    Run(0.4f);
    // No Exit follows, so the ship's death alone has to start the rollback. From 0.4 s that takes
    // 0.2 s, less than the 0.3 s run below.
    Player.Body->Kill(DamageReason::Damage);
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Rollback);
    Run(0.3f);
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::None);
    EXPECT_FALSE(Clips->IsPlaying());
}

} // namespace
} // namespace corvane
