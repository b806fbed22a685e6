/*
 * Checks that bonuses on a player's own ship are mirrored on its copy on the partner's device.
 * Both ships live in one world here and share an object id, while a link stands in for the
 * network: it keeps what was sent until Deliver passes it on. The work type decides the part a
 * holder plays: a sender reports its changes, a receiver takes them over, and a normal one stays
 * out of it.
 */
#include "../kinds_fixture.h"
#include "game/battle/effects/bonus_holder.h"
#include "game/battle/effects/network/network_effects.h"
#include "game/battle/effects/param_values_effect.h"
#include "game/battle/ships/ship.h"
#include "game/coop/network_id.h"
#include "support/coop/peer_link.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The local player's ship and, as the partner's device holds it, its copy: both carry the same object id.
class BonusMirror : public KindsFixture {
protected:
    BonusMirror() { AppController::Set(Service::Of<INetworkManager>(Link)); }

    Ref<Ship> Copy(BonusHolder::Type type, const std::string& name, uint64_t id = 21) {
        // The object id is what ties a copy to its original, so a ship with another id must stay
        // untouched.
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
    // One message covers the whole bonus, however many effects it has.
    EXPECT_EQ(Link->SentKinds(), std::vector<std::string>{"AddBonusMessage"});
    Link->Deliver();
    ASSERT_EQ(Held(copy).size(), 1u);
    EXPECT_EQ(Held(copy)[0]->Config(), bonus);
    // The id travels too, so both sides know the bonus by the same one.
    EXPECT_EQ(Held(copy)[0]->Id(), added->Id());
    // Of the two effects just the network one is rebuilt on the copy, while the own ship keeps
    // both.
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
    // Together with the next line this sends an add, a removal and another add before a copy
    // exists. Played back in that order they leave one bonus, the second.
    Bonuses(own)->Remove(*Bonuses(own)->Add(bonus, SlotKind::None));
    const Ref<IBonusData> kept = Bonuses(own)->Add(bonus, SlotKind::None);
    Link->Deliver();

    const Ref<Ship> copy = Copy(BonusHolder::Type::Receiver, "late copy");
    // Creating the copy does not apply the waiting messages by itself. That takes the call below.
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
        // A receiver refuses a plain Add, so AddForce is used to get a bonus that could be
        // reported at all.
        if (const Ref<IBonusData> made = Bonuses(ship)->AddForce(bonus, SlotKind::None))
            Bonuses(ship)->Remove(*made);
        EXPECT_TRUE(Link->Sent.empty()) << static_cast<int>(type);
    }
}

} // namespace
} // namespace corvane
