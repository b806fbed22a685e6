#include "../kinds_fixture.h"
#include "base/format.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/effects/network/network_effects.h"
#include "game/model/battle/effects/param_values_effect.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network_id.h"
#include "support/allocations.h"
#include "support/coop/peer_link.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The local player's ship and, as the partner's device holds it, its copy: both carry the same object id.
class BonusMirror : public KindsFixture {
protected:
    BonusMirror() { AppController::Set(Service::Of<INetworkManager>(Link)); }

    Ref<Ship> Copy(BonusHolder::Type type, const std::string& name, uint64_t id = 21) {
        const Ref<Ship> ship = Crewed({}, name, {50, 50}, BodyLayer::NormalEnemy,
                                      [id](SceneObject& node) { node.AddComponent<NetworkId>()->SetObjectId(id); });
        Bonuses(ship)->SetWorkType(type);
        return ship;
    }
    static std::vector<Ref<IBonusData>> Held(const Ref<Ship>& ship) { return Bonuses(ship)->Bonuses(); }

    Ptr<PeerLink> Link = Make<PeerLink>();
};

TEST_F(BonusMirror, TheOwnShipsBonusesAppearAndGoOnItsCopyWithTheEffectsThatTravel) {
    const Ref<Ship> own = Copy(BonusHolder::Type::Sender, "own");
    const Ref<Ship> copy = Copy(BonusHolder::Type::Receiver, "copy");
    const Ref<Ship> other = Copy(BonusHolder::Type::Receiver, "another object", 22);
    const Ptr<BonusConfig> bonus =
        Bonus({Record<NetworkSwitchEffectConfig>(), Record<ParamValuesEffectConfig>()}); // The second stays here.

    EXPECT_FALSE(Bonuses(copy)->Add(bonus, SlotKind::None)) << "a copy grants nothing of its own";
    const Ref<IBonusData> added = Bonuses(own)->Add(bonus, SlotKind::None);
    ASSERT_TRUE(added);
    EXPECT_EQ(Link->SentKinds(), std::vector<std::string>{"AddBonusMessage"});
    Link->Deliver();
    ASSERT_EQ(Held(copy).size(), 1u);
    EXPECT_EQ(Held(copy)[0]->Config(), bonus);
    EXPECT_EQ(Held(copy)[0]->Id(), added->Id());
    EXPECT_EQ(Held(copy)[0]->Effects().size(), 1u);
    EXPECT_EQ(added->Effects().size(), 2u);
    EXPECT_TRUE(Held(other).empty());

    Bonuses(own)->Remove(*added);
    Link->Deliver();
    EXPECT_TRUE(Held(copy).empty());
    EXPECT_TRUE(Held(own).empty());
}

TEST_F(BonusMirror, ACopyThatArrivesLateCatchesUpOnWhatWasSentBeforeInOrder) {
    const Ref<Ship> own = Copy(BonusHolder::Type::Sender, "own");
    const Ptr<BonusConfig> bonus = Bonus({Record<NetworkSwitchEffectConfig>()});
    Bonuses(own)->Remove(*Bonuses(own)->Add(bonus, SlotKind::None));
    const Ref<IBonusData> kept = Bonuses(own)->Add(bonus, SlotKind::None);
    Link->Deliver();

    const Ref<Ship> copy = Copy(BonusHolder::Type::Receiver, "late copy");
    ASSERT_TRUE(Held(copy).empty());
    Bonuses(copy)->ApplyAllRemoteBonuses();
    ASSERT_EQ(Held(copy).size(), 1u);
    EXPECT_EQ(Held(copy)[0]->Id(), kept->Id());
    EXPECT_TRUE(Link->Cache.empty()) << "what was applied leaves the cache";
}

TEST_F(BonusMirror, AHolderOutsideTheCoopTrafficSendsNothing) {
    for (const BonusHolder::Type type : {BonusHolder::Type::Normal, BonusHolder::Type::Receiver}) {
        const Ref<Ship> ship = Copy(type, "quiet");
        const Ptr<BonusConfig> bonus = Bonus({Record<NetworkSwitchEffectConfig>()});
        if (const Ref<IBonusData> made = Bonuses(ship)->AddForce(bonus, SlotKind::None))
            Bonuses(ship)->Remove(*made);
        EXPECT_TRUE(Link->Sent.empty()) << static_cast<int>(type);
    }
}

// The own ship's holder is a sender in every battle; alone, or before a room is joined, the network would drop the
// message, so none is made, and granting a bonus asks nothing of the heap once warm.
TEST_F(BonusMirror, AloneOrOutOfARoomASendersBonusIsNotBuiltIntoAMessage) {
    struct Case {
        const char* Name;
        bool Alone;
        bool Connected;
    };
    for (const Case& state : {Case{"alone", true, true}, Case{"out of a room", false, false}}) {
        Link->Alone = state.Alone;
        Link->Connected = state.Connected;
        const Ref<Ship> own = Copy(BonusHolder::Type::Sender, "own");
        const Ptr<BonusConfig> bonus = Bonus({Record<NetworkSwitchEffectConfig>()});
        Bonuses(own)->Remove(*Bonuses(own)->Add(bonus, SlotKind::None));
        Link->Sent.clear();
        Ref<IBonusData> added;
        const size_t allocations = AllocationsOf([&] { added = Bonuses(own)->Add(bonus, SlotKind::None); });
        ASSERT_TRUE(added) << state.Name;
        EXPECT_EQ(Link->SentKinds(), std::vector<std::string>{}) << state.Name;
        if (!UnderAddressSanitizer)
            EXPECT_EQ(allocations, 0u) << state.Name;
        Bonuses(own)->Remove(*added);
    }
}

// A bonus that replaces itself is told again under its own id, and the copy restarts its time as the owner does; a
// reset and a removal of every bonus of a config are told too.
TEST_F(BonusMirror, AReplacingBonusIsToldAgainUnderItsIdAndTheCopyFollowsItsTime) {
    const Ref<Ship> own = Copy(BonusHolder::Type::Sender, "own");
    const Ref<Ship> copy = Copy(BonusHolder::Type::Receiver, "copy");
    const Ptr<BonusConfig> bonus = Bonus({Record<NetworkSwitchEffectConfig>(EffectType::TimeLimited, 4)});
    bonus->ReplaceThemself = true;
    const auto left = [](const Ref<Ship>& ship) {
        const IEffectLimited* time = Held(ship).at(0)->TimeEffect();
        return time->Limit() * (1 - time->Progress());
    };

    const Ref<IBonusData> first = Bonuses(own)->Add(bonus, SlotKind::None);
    Link->Deliver();
    Run(2);
    ASSERT_EQ(Held(copy).size(), 1u);
    EXPECT_NEAR(left(copy), 2, 0.05f);
    EXPECT_EQ(Bonuses(own)->Add(bonus, SlotKind::None), first);
    ASSERT_EQ(Link->SentKinds(), std::vector<std::string>{"AddBonusMessage"});
    EXPECT_EQ(static_cast<const AddBonusMessage&>(*Link->Sent[0]).Id, first->Id());
    Link->Deliver();
    ASSERT_EQ(Held(copy).size(), 1u) << "restarted, not doubled";
    EXPECT_NEAR(left(copy), 4, 0.05f);

    Run(1);
    ASSERT_NEAR(left(copy), 3, 0.05f);
    Bonuses(own)->ResetTime(*bonus);
    Link->Deliver();
    EXPECT_NEAR(left(copy), 4, 0.05f);
    Bonuses(own)->RemoveAll(*bonus);
    EXPECT_EQ(Link->SentKinds(), std::vector<std::string>{"RemoveBonusMessage"});
    Link->Deliver();
    EXPECT_TRUE(Held(copy).empty());
}

// With the pause flag the owner's bonus goes at each death of the partner and returns at each respawn, on the owner's
// ship and on its copy alike.
TEST_F(BonusMirror, ANetworkEffectsBonusFollowsThePartnersLivesOnBothCopies) {
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->Coop = true;
    Gameplay->SetData(data);
    const Ref<Ship> own = Copy(BonusHolder::Type::Sender, "own");
    own->PlayerType = PlayerType::Local;
    const Ref<Ship> copy = Copy(BonusHolder::Type::Receiver, "own on the partner's device");
    data->PlayerShip = own;
    const Ptr<BonusConfig> local = Bonus({Record<NetworkSwitchEffectConfig>()});
    const Ptr<NetworkEffectConfig> config = Record<NetworkEffectConfig>();
    config->LocalBonus = local;
    config->PauseOnSecondPlayerDeath = true;
    const auto holds = [&local](const Ref<Ship>& ship) {
        return std::ranges::any_of(Held(ship), [&](const Ref<IBonusData>& held) { return held->Config() == local; });
    };

    // The partner is in the battle before the effect starts.
    Ref<Ship> partner = Copy(BonusHolder::Type::Receiver, "partner", 31);
    data->RemotePlayerShip = partner;
    Effects(own)->Add(config, SlotKind::None, false);
    Link->Deliver();
    ASSERT_TRUE(holds(own));
    ASSERT_TRUE(holds(copy));
    for (int life = 0; life < 2; ++life) {
        partner->Body()->Kill(DamageReason::Damage);
        Link->Deliver();
        EXPECT_FALSE(holds(own)) << "death " << life;
        EXPECT_FALSE(holds(copy)) << "death " << life;
        partner = Copy(BonusHolder::Type::Receiver, "partner again", 32 + life);
        data->RemotePlayerShip = partner;
        Gameplay->RemotePlayerSpawnEvent(partner);
        Link->Deliver();
        EXPECT_TRUE(holds(own)) << "respawn " << life;
        EXPECT_TRUE(holds(copy)) << "respawn " << life;
    }
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// Both devices of one co-op battle in one test: each has its own ship, which tells the other of its bonuses, and a
// copy of the partner's, and each runs with its own battle and its own network, which carry messages through the
// wire format to the other.
class TwoDevices : public KindsFixture {
protected:
    struct Device {
        Ptr<GameplayManager> Gameplay;
        Ptr<GameplayData> Data = Make<GameplayData>();
        Ptr<PeerLink> Link = Make<PeerLink>();
        Ref<Ship> Own, Partner;
    };

    TwoDevices() {
        A.Gameplay = Gameplay;
        B.Gameplay = Make<GameplayManager>();
        B.Gameplay->SetContext(Context);
        for (Device* device : {&A, &B}) {
            device->Data->Coop = true;
            device->Gameplay->SetData(device->Data);
        }
        On(A);
        A.Own = Join(A, PlayerType::Local, PilotA);
        On(B);
        B.Own = Join(B, PlayerType::Local, PilotB);
        B.Partner = Join(B, PlayerType::Remote, PilotA);
        On(A);
        A.Partner = Join(A, PlayerType::Remote, PilotB);
    }
    ~TwoDevices() override { On(A); }

    // What follows runs on that device.
    static void On(Device& device) {
        AppController::Set(Service::Of<GameplayManager>(device.Gameplay));
        AppController::Set(Service::Of<INetworkManager>(device.Link));
    }

    // A ship of this device: its own, or its copy of the partner's, with the ship's object id. Made on that device.
    Ref<Ship> Join(Device& device, PlayerType type, uint64_t id) {
        const Ref<Ship> ship =
            Crewed({}, type == PlayerType::Local ? "own" : "partner's copy", {50, 50}, BodyLayer::NormalEnemy,
                   [id](SceneObject& node) { node.AddComponent<NetworkId>()->SetObjectId(id); });
        ship->PlayerType = type;
        Bonuses(ship)->SetWorkType(type == PlayerType::Local ? BonusHolder::Type::Sender : BonusHolder::Type::Receiver);
        (type == PlayerType::Local ? device.Data->PlayerShip : device.Data->RemotePlayerShip) = ship;
        return ship;
    }

    // Each side hears what the other sent, until neither has more to say.
    void Exchange() {
        for (int round = 0; round < 10 && !(A.Link->Sent.empty() && B.Link->Sent.empty()); ++round)
            for (auto [from, to] : {std::pair{&A, &B}, std::pair{&B, &A}}) {
                const std::vector<std::shared_ptr<MessageBase>> messages = std::move(from->Link->Sent);
                from->Link->Sent.clear();
                On(*to);
                for (const auto& message : messages) {
                    if (message->SaveToCache())
                        to->Link->Cache.push_back(message);
                    to->Link->ReceivedEvent(*message);
                }
            }
        On(A);
    }

    static bool Holds(const Ref<Ship>& ship, const Ptr<BonusConfig>& bonus) {
        return ship && std::ranges::any_of(Bonuses(ship)->Bonuses(), [&](const Ref<IBonusData>& held) {
                   return held && held->Config() == bonus;
               });
    }

    // Which of the four ships hold the bonus: A's own and A's copy of B on A's device, B's own and B's copy of A.
    std::vector<bool> Holding(const Ptr<BonusConfig>& bonus) const {
        return {Holds(A.Own, bonus), Holds(A.Partner, bonus), Holds(B.Own, bonus), Holds(B.Partner, bonus)};
    }

    static constexpr uint64_t PilotA = 21;
    static constexpr uint64_t PilotB = 31;
    Device A, B;
};

// Player A's ship holds the effect, with the pause flag: A's bonus on A's ship and B's bonus on B's ship, each on both
// devices, through both deaths of B and back at both respawns.
TEST_F(TwoDevices, BothBonusesOfANetworkEffectAreOnBothDevicesAndFollowEachLifeOfThePartner) {
    const Ptr<BonusConfig> local = Bonus({Record<NetworkSwitchEffectConfig>()});
    const Ptr<BonusConfig> remote = Bonus({Record<NetworkSwitchEffectConfig>()});
    const Ptr<NetworkEffectConfig> effect = Record<NetworkEffectConfig>();
    effect->LocalBonus = local;
    effect->RemoteBonus = remote;
    effect->PauseOnSecondPlayerDeath = true;
    const Ptr<BonusConfig> bond = Bonus({effect});
    const std::vector<bool> onA{true, false, false, true};
    const std::vector<bool> onB{false, true, true, false};
    const std::vector<bool> none(4, false);

    On(A);
    ASSERT_TRUE(Bonuses(A.Own)->Add(bond, SlotKind::None));
    Exchange();
    ASSERT_TRUE(Holds(B.Partner, bond)) << "the effect reaches A's copy on B's device";
    EXPECT_EQ(Holding(local), onA);
    EXPECT_EQ(Holding(remote), onB);

    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(Args("life {0}", life));
        // B is lost: on its own device, and then its copy on A's.
        On(B);
        B.Own->Body()->Kill(DamageReason::Damage);
        On(A);
        A.Partner->Body()->Kill(DamageReason::Damage);
        Exchange();
        EXPECT_EQ(Holding(local), none);
        EXPECT_EQ(Holding(remote), none);

        // B comes back in a new ship, which its device announces and A's then copies.
        const uint64_t id = PilotB + 1 + life;
        On(B);
        B.Own = Join(B, PlayerType::Local, id);
        B.Gameplay->PlayerShipSpawnEvent(B.Own, SpawnType::Normal);
        Exchange();
        On(A);
        A.Partner = Join(A, PlayerType::Remote, id);
        Bonuses(A.Partner)->ApplyAllRemoteBonuses();
        A.Gameplay->RemotePlayerSpawnEvent(A.Partner);
        Exchange();
        EXPECT_EQ(Holding(local), onA);
        EXPECT_EQ(Holding(remote), onB);
    }
}

} // namespace
} // namespace corvane
