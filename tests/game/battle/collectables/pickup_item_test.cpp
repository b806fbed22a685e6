/*
 * Checks when a pickup reacts to an aura and what the ship gets from it. The fixture builds the
 * player's ship and a crate, and a test then makes auras and passes them to the crate's trigger
 * handler by hand, so no physics step is needed for a touch. The results are read from the crate's
 * state, its collider and the ship's list of bonuses.
 */
#include "game/battle/collectables/pickup_item.h"

#include "game/battle/battle_fixture.h"
#include "game/battle/effects/bonus_holder.h"
#include "game/battle/ships/ship.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The local player's ship with a bonus holder and an aura holder, and a crate without clips that gives a bonus.
class PickupTest : public BattleFixture {
protected:
    PickupTest() {
        Logs.Allow("the ship's life in battle");
        // The data has to be there before the ship is entered into it below.
        Gameplay->SetData(Make<GameplayData>());
        Player = Spawn({.Name = "player", .Layer = BodyLayer::LocalPlayer, .Before = [](SceneObject& node, Body&) {
                            node.AddComponent<Ship>();
                            node.AddComponent<BonusHolder>();
                            AddAuraHolder(node);
                        }});
        Gameplay->Data()->PlayerShip = Player.Node->GetComponent<Ship>();
        // Registered under 120, the id by which the crate's link refers to it.
        ResourceSystem::Create<BonusConfig>("Bonuses/Crate", 120);
        const Ref<SceneObject> crate = SceneObject::Create("crate");
        // Kept inactive while its parts and its bonuses are put in place, so the pickup becomes
        // active with its collider and its list complete.
        crate->SetActive(false);
        crate->SetPosition({50, 60, 0});
        Collider = crate->AddComponent<CircleCollider>();
        Collider->SetRadius(1);
        Crate = crate->AddComponent<PickupItem>();
        SetField(*Crate, "_bonuses", std::vector<BonusConfigLink>{BonusConfigLink(ConfigId<BonusConfig>(120))});
        crate->SetActive(true);
    }

    static void AddAuraHolder(SceneObject& node) {
        const Ref<AuraHolder> holder = node.AddComponent<AuraHolder>();
        // The field is set by name, as nothing else here gives the holder a node for its auras.
        SetField(*holder, "Placeholder", SceneObject::Create("auras", Ref<SceneObject>(&node)));
    }

    Ref<AuraCollider> Aura(const Made& owner, AuraType type, int layer = static_cast<int>(BodyLayer::LocalPlayerAura)) {
        const Ref<AuraCollider> aura =
            AuraCollider::MakeAuraCollider(owner.Node, type, owner.Node->GetComponent<AuraHolder>());
        // Set after the aura is made, so the layer passed in is the one that counts, and a test
        // can choose a wrong one.
        aura->Node().SetLayer(layer);
        return aura;
    }

    void Enter(const Ref<AuraCollider>& aura) {
        // The contact carries the aura's layer as it is now, as seen from the crate's collider.
        // The point and the normal are left at zero.
        Crate->OnTriggerEnter(
            {*Collider, *aura->Node().GetComponent<CircleCollider>(), 0, aura->Node().Layer(), {}, {}});
    }

    size_t PlayerBonuses() const { return Player.Node->GetComponent<BonusHolder>()->Bonuses().size(); }

    Made Player;
    Ref<CircleCollider> Collider;
    Ref<PickupItem> Crate;
};

TEST_F(PickupTest, TheLocalPlayersPickupAuraTakesThePickupAndItsBonusesGoToTheShip) {
    Logs.Expect("the battle controller's pickup count");
    // Without a loading clip, loading is over at once.
    Enter(Aura(Player, AuraType::Normal));
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Pickup);
    EXPECT_EQ(PlayerBonuses(), 1u);
    // With the collider off, a second aura can't take the same crate again.
    EXPECT_FALSE(Collider->Enabled());
    Steps(3);
    EXPECT_TRUE(Crate) << "it stays, showing its pickup clip, until it leaves the screen";
    EXPECT_EQ(Crate->CurrentState(), PickupItem::State::Pickup);
}

TEST_F(PickupTest, OnlyTheLocalShipsAuraOfThePickupsTypeStartsLoading) {
    const Made drone =
        Spawn({.Name = "drone", .Layer = BodyLayer::LocalPlayerDrone, .Before = [](SceneObject& node, Body&) {
                   AddAuraHolder(node);
               }});
    // Each aura is wrong in one way: its type, its owner, or its layer. They meet the same crate
    // in turn, so a single one that was accepted would show in the state.
    for (const Ref<AuraCollider>& aura :
         {Aura(Player, AuraType::Magnet), Aura(drone, AuraType::Normal), Aura(Player, AuraType::Normal, 0)}) {
        Enter(aura);
        EXPECT_EQ(Crate->CurrentState(), PickupItem::State::None) << aura->Node().Location();
    }
    EXPECT_EQ(PlayerBonuses(), 0u);
}

} // namespace
} // namespace corvane
