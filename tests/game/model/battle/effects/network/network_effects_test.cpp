/*
 * Checks how an effect that gives bonuses in a co-op battle follows the deaths and respawns of the
 * two ships, and which branch the role and co-op switches start. The fixture puts both ships in
 * one GameplayData. A test adds the effect to a ship's holder, kills bodies, raises the spawn
 * events by hand, and asks through Holds which bonus a ship carries now. A respawn has a fixed
 * order: the new ship replaces the old one in the fixture, then in Data, and only then is it
 * announced.
 */
#include "game/model/battle/effects/network/network_effects.h"

#include "../kinds_fixture.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/param_values_effect.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_spawn_data.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

// One device of a co-op battle: its own ship, which tells the partner of its bonuses, and the partner's mirrored ship.
class NetworkEffectsTest : public KindsFixture {
protected:
    NetworkEffectsTest() {
        // Data is handed over first and filled afterwards through the same pointer; the tests
        // later change its ships and its Coop flag in the same way.
        Gameplay->SetData(Data);
        Data->Coop = true;
        Own = Player(PlayerType::Local, "own");
        Partner = Player(PlayerType::Remote, "partner");
        Data->PlayerShip = Own;
        Data->RemotePlayerShip = Partner;
        // Two separate configs, though alike in content, because Holds tells bonuses apart by the
        // config's address.
        LocalBonus = Bonus({Record<ParamValuesEffectConfig>()});
        RemoteBonus = Bonus({Record<ParamValuesEffectConfig>()});
    }

    Ref<Ship> Player(PlayerType type, const std::string& name) {
        const Ref<Ship> ship = Crewed({}, name);
        ship->PlayerType = type;
        // The mirrored ship's bonus holder receives what the other device tells; the own ship's
        // holder is the one that sends.
        Bonuses(ship)->SetWorkType(type == PlayerType::Remote ? BonusHolder::Type::Receiver
                                                              : BonusHolder::Type::Sender);
        return ship;
    }

    Ptr<NetworkEffectConfig> Config(bool pause, bool remove) {
        const Ptr<NetworkEffectConfig> config = Record<NetworkEffectConfig>();
        config->LocalBonus = LocalBonus;
        config->RemoteBonus = RemoteBonus;
        config->PauseOnSecondPlayerDeath = pause;
        config->RemoveOnSecondPlayerDeath = remove;
        return config;
    }

    // Compares the config pointers, not their contents, and skips empty entries in the holder's
    // list.
    static bool Holds(const Ref<Ship>& ship, const Ptr<BonusConfig>& bonus) {
        for (const Ref<IBonusData>& held : Bonuses(ship)->Bonuses())
            if (held && held->Config() == bonus)
                return true;
        return false;
    }

    // The partner comes back in a new ship, as the battle announces it.
    Ref<Ship> PartnerRespawns() {
        // The old ship leaves the fixture here, so a later Partner->Body() means the new ship's
        // body.
        Partner = Player(PlayerType::Remote, "partner again");
        Data->RemotePlayerShip = Partner;
        Gameplay->RemotePlayerSpawnEvent(Partner);
        return Partner;
    }

    Ptr<GameplayData> Data = Make<GameplayData>();
    Ref<Ship> Own, Partner;
    Ptr<BonusConfig> LocalBonus, RemoteBonus;
};

TEST_F(NetworkEffectsTest, WithPauseTheOwnersBonusGoesAtEachDeathOfThePartnerAndReturnsAtEachRespawn) {
    // With pause set and remove unset, the effect outlives the partner's death and can give its
    // bonus again.
    Effects(Own)->Add(Config(true, false), SlotKind::None, false);
    ASSERT_TRUE(Holds(Own, LocalBonus));
    // The second round kills the ship that the first respawn brought, so it fails if the effect
    // goes on watching only the first partner's body.
    for (int life = 0; life < 2; ++life) {
        Partner->Body()->Kill(DamageReason::Damage);
        EXPECT_FALSE(Holds(Own, LocalBonus)) << "death " << life;
        PartnerRespawns();
        EXPECT_TRUE(Holds(Own, LocalBonus)) << "respawn " << life;
    }
    // Only one bonus however often the partner came.
    PartnerRespawns();
    // The last arrival followed no death, so the bonus was still held when it came; a size of 1
    // shows that such an arrival adds no second copy.
    EXPECT_EQ(Bonuses(Own)->Bonuses().size(), 1u);
}

// A partner who joins after the start is watched from its arrival, and gives nothing a second time.
TEST_F(NetworkEffectsTest, APartnerWhoArrivesLateIsWatchedFromItsArrival) {
    // Cleared before the effect is added, so that it starts with no partner to watch; the owner's
    // bonus is still expected at once.
    Data->RemotePlayerShip = nullptr;
    Effects(Own)->Add(Config(true, false), SlotKind::None, false);
    ASSERT_TRUE(Holds(Own, LocalBonus));
    PartnerRespawns();
    EXPECT_EQ(Bonuses(Own)->Bonuses().size(), 1u);
    Partner->Body()->Kill(DamageReason::Damage);
    EXPECT_FALSE(Holds(Own, LocalBonus));
}

// Here the roles are turned round: the effect sits on the partner's ship, RemoteBonus lands on
// Own, and it is Own's death that takes the bonus away.
TEST_F(NetworkEffectsTest, OnThePartnersMirroredShipTheBonusGoesToThisDevicesShipAndFollowsItsLives) {
    Effects(Partner)->Add(Config(true, false), SlotKind::None, false);
    ASSERT_TRUE(Holds(Own, RemoteBonus));
    EXPECT_FALSE(Holds(Partner, LocalBonus));
    for (int life = 0; life < 2; ++life) {
        Own->Body()->Kill(DamageReason::Damage);
        EXPECT_FALSE(Holds(Own, RemoteBonus)) << "death " << life;
        // Own now names the new ship, so the last check of the round passes only if the bonus was
        // given anew, not if it merely stayed on the dead ship.
        Own = Player(PlayerType::Local, "own again");
        Data->PlayerShip = Own;
        Gameplay->PlayerShipSpawnEvent(Own, SpawnType::Normal);
        EXPECT_TRUE(Holds(Own, RemoteBonus)) << "respawn " << life;
    }
}

TEST_F(NetworkEffectsTest, RemoveEndsTheBonusForGoodAndNeitherFlagIgnoresTheDeath) {
    struct Case {
        bool Remove;
        bool HeldAfterRespawn;
    };
    // With Remove the bonus goes at the death and stays away after the respawn. With neither flag
    // it is held throughout. The second round kills the partner that the first round's respawn
    // left alive.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        // The returned effect is kept so that the round can end it; one left over from the first
        // round would mix into the second.
        const Ptr<IEffect> effect = Effects(Own)->Add(Config(false, c.Remove), SlotKind::None, false);
        Partner->Body()->Kill(DamageReason::Damage);
        EXPECT_EQ(Holds(Own, LocalBonus), !c.Remove);
        PartnerRespawns();
        EXPECT_EQ(Holds(Own, LocalBonus), c.HeldAfterRespawn);
        // Its end takes back what it gave.
        Effects(Own)->Remove(effect);
        EXPECT_FALSE(Holds(Own, LocalBonus));
    }
}

TEST_F(NetworkEffectsTest, AnEnemyShipGetsNothing) {
    // Made by Crewed directly, so it gets no player type from the fixture and stands in neither
    // ship slot of Data.
    const Ref<Ship> enemy = Crewed({}, "enemy");
    Effects(enemy)->Add(Config(true, false), SlotKind::None, false);
    EXPECT_TRUE(Bonuses(enemy)->Bonuses().empty());
    EXPECT_TRUE(Bonuses(Own)->Bonuses().empty());
}

TEST_F(NetworkEffectsTest, TheSwitchesPickTheirEffectByHolderRoleAndByTheBattlesCoopFlag) {
    const Ptr<EffectConfig> local = Record<ParamValuesEffectConfig>();
    const Ptr<EffectConfig> remote = Record<ParamValuesEffectConfig>();
    const Ptr<NetworkSwitchEffectConfig> byRole = Record<NetworkSwitchEffectConfig>();
    byRole->LocalEffect = local;
    byRole->RemoteEffect = remote;
    const Ptr<CoopSwitchEffectConfig> byBattle = Record<CoopSwitchEffectConfig>();
    byBattle->SoloEffect = local;
    byBattle->CoopEffect = remote;

    // Collects the addresses of the configs whose effects a ship holds; as a set it ignores their
    // order, and two effects of one config count as one.
    const auto added = [](const Ref<Ship>& ship) {
        std::set<const EffectConfig*> configs;
        for (const Ptr<IEffect>& effect : Effects(ship)->Effects())
            configs.insert(&effect->Config());
        return configs;
    };
    const Ref<Ship> enemy = Crewed({}, "enemy");
    for (const Ref<Ship>& ship : {Own, Partner, enemy})
        Effects(ship)->Add(byRole, SlotKind::None, true);
    // The switch stays listed beside the effect it picked, hence two entries for each player's
    // ship. The enemy's set holds the switch alone, as neither branch starts there.
    EXPECT_EQ(added(Own), (std::set<const EffectConfig*>{byRole.Get(), local.Get()}));
    EXPECT_EQ(added(Partner), (std::set<const EffectConfig*>{byRole.Get(), remote.Get()}));
    EXPECT_EQ(added(enemy), (std::set<const EffectConfig*>{byRole.Get()}));

    for (const bool coop : {true, false}) {
        Data->Coop = coop;
        // A fresh ship each round keeps the last round's effects out of the set. It gets no player
        // role, and the flag is set before the effect is added, so the choice hangs on Coop alone.
        const Ref<Ship> ship = Crewed({}, "switch");
        Effects(ship)->Add(byBattle, SlotKind::None, true);
        EXPECT_EQ(added(ship), (std::set<const EffectConfig*>{byBattle.Get(), coop ? remote.Get() : local.Get()}));
    }
}

} // namespace
} // namespace corvane
