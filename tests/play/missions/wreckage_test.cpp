/*
 * Flies a story mission with a single client and follows the list of wreckages in the battle's
 * data through a death, a paid resurrection and an exit. The fixture starts the flight, and the
 * test then kills the ship through its Body and reads the entries, which carry over from one step
 * to the next.
 */
#include "game/ground/app/app_controller.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A story flight alone, in which the player's ship dies and comes back.
class Wreckages : public testing::Test, public Object {
protected:
    void SetUp() override {
        client.ChecksMirror = false; // The flight is left unfinished.
        client.Boot();
        gameplay = AppController::Gameplay();
        if (!FlyStory(client, *this))
            return;
    }

    // The ship is looked up at each call, because a resurrection comes between the two deaths. The
    // short run afterwards gives the battle time to handle the death before the entries are read.
    void KillPlayer(DamageReason reason) {
        const Ref<Body> body = gameplay->Data()->PlayerShip->Body();
        body->Kill(reason);
        client.Run(0.1f);
    }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

TEST_F(Wreckages, ADeathLeavesTheMastersWreckageAndAResurrectionMakesItARespawns) {
    const Ptr<GameplayData> data = gameplay->Data();
    ASSERT_TRUE(data->Master) << "alone, this client is the master";
    KillPlayer(DamageReason::Damage);
    ASSERT_EQ(data->Wreckages.Entries(), (std::vector<WreckageInfo>{{.Stage = 0, .Type = WreckageType::Master}}));

    gameplay->ResurrectPlayer(SpawnType::PaidResurrect);
    // KillPlayer dereferences PlayerShip, so the ship has to be back before the second death.
    ASSERT_TRUE(data->PlayerShip);
    EXPECT_EQ(data->Wreckages.Entries(), (std::vector<WreckageInfo>{{.Stage = 0, .Type = WreckageType::Respawn}}));

    // A ship taken out of the battle leaves nothing.
    KillPlayer(DamageReason::ExitGameplay);
    EXPECT_EQ(data->Wreckages.Entries().size(), 1u);
}

} // namespace
} // namespace corvane
