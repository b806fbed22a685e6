/*
 * Flies a story point to its boss, loses the player's ship there, buys it back and checks that the
 * fight can still be won and paid. The fixture boots the client and credits crystals on the
 * server, ReviveAtTheWarden plays up to the revival, and the test flies on to the debriefing.
 * LivingWarden and Offer look up the live state at each call, which lets the waits poll them until
 * a ship or a window appears or goes.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/targeting/target_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/presentation/screens/battle/resurrect_window.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/debriefing/rewards_content.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

// The living Warden of the battle, once it has come on the screen.
Ref<Ship> LivingWarden() {
    // Having no target manager counts as having no Warden, so this can be polled at any time.
    const Ref<TargetManager> targets = TargetManager::GetOptional();
    if (!targets)
        return nullptr;
    const Registry<Ref<Body>>& enemies = targets->Targets(BodyLayer::NormalEnemy);
    // A ship that still sleeps is passed over and the search goes on, so a Warden that is placed
    // but not yet awake does not count.
    for (int i = 0; i < enemies.Count(); ++i)
        if (const Ref<Body>& body = enemies[i]; body && !body->IsDead() && body->BodyTag() == "warden")
            if (const Ref<Ship> ship = body->Node().GetComponent<Ship>(); ship && !ship->Sleep())
                return ship;
    return nullptr;
}

// Null unless the window is fully Open, so one that is opening or closing counts as no offer.
Ref<ResurrectWindow> Offer() {
    const Ref<WindowBehaviour> window =
        AppController::Window()->GetOrphanWindow(UIPrefabConfig::Instance()->ResurrectWindow.Id());
    return window && window->State() == WindowState::Open
               ? Ref<ResurrectWindow>(dynamic_cast<ResurrectWindow*>(window.Get()))
               : nullptr;
}

// The prologue's last point at Easy, flown to its Warden, which is brought to half its hull; there the player's
// ship is lost and revived for crystals from the offer.
class BossRevival : public testing::Test, public Object {
protected:
    BossRevival() {
        client.Boot();
        const ResourceId crystals(AppController::Currency()->CrystalCurrency()->Config()->ConfigId());
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        // The crystals go into the server's wallet, under the user id that the client has once it
        // is booted; they pay for the revival later.
        client.Server().Change(uid, [&](Turn& turn) { Wallet::Change(turn, crystals, 500); });
        gameplay = AppController::Gameplay();
    }

    // Returns the Warden, with the revived ship in play; a failure when it does not come to that.
    Ref<Ship> ReviveAtTheWarden() {
        if (!FlyStory(client, *this, 3))
            return nullptr;
        Pilot pilot(client);
        if (!pilot.FlyUntil([] { return LivingWarden() != nullptr; }, 200)) {
            ADD_FAILURE() << "the Warden comes";
            return nullptr;
        }
        pilot.Fly(2);
        // Looked up again, because the pilot has flown on for two seconds since the Warden was
        // first seen and either ship may be gone.
        const Ref<Ship> warden = LivingWarden();
        const Ref<Ship> player = gameplay->Data()->PlayerShip;
        if (!warden || !player) {
            ADD_FAILURE() << "the Warden and the player meet";
            return nullptr;
        }
        const Ref<Body> hull = warden->Body();
        // The damage is whatever lies above half: a hull with 900 of 1000 hit points is dealt 900
        // - 500 = 400.
        hull->ApplyDamage({DamageType::Base, hull->Hitpoints() - hull->HitpointsMax() * 0.5f}, {}, true,
                          DamageReason::Damage, nullptr);
        pilot.Fly(0.5f);
        // Noted before the ship is lost, so that the price of the revival shows as a drop.
        const int32_t before = AppController::Currency()->CrystalCurrency()->Value();
        player->Body()->Kill(DamageReason::Damage);
        pilot.Lift();
        client.WaitUntil([] { return Offer() != nullptr; }, 10);
        // Read while the offer stands; the two seconds that follow would show any harm done to the
        // Warden during the wait.
        const float left = hull->Hitpoints();
        client.Run(2);
        Offer()->OnReviveClick();
        // The player's ship is read afresh at each poll, not taken from the reference above, as
        // the revival may put another one in its place. The offer must be gone too.
        client.WaitUntil([&] {
            const Ref<Ship> now = gameplay->Data()->PlayerShip;
            return now && now->Body() && !now->Body()->IsDead() && !Offer();
        });
        EXPECT_LT(AppController::Currency()->CrystalCurrency()->Value(), before) << "the revival is paid";
        // The same ship must still be there, alive and awake, and not a fresh one.
        EXPECT_EQ(LivingWarden(), warden) << "the Warden waits";
        EXPECT_GE(hull->Hitpoints(), left) << "with the hull it had";
        return warden;
    }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

TEST_F(BossRevival, TheWardenIsFoughtOnAndTheWonFightReachesItsDebriefingWithItsPay) {
    ASSERT_TRUE(ReviveAtTheWarden());
    Pilot pilot(client);
    // The flight stops at any state other than Started, a loss included; the check for Completed
    // below tells the two apart.
    ASSERT_TRUE(pilot.FlyUntil([&] { return gameplay->Data()->State != GameplayState::Started; }, 200));
    pilot.Lift();
    ASSERT_EQ(gameplay->Data()->State, GameplayState::Completed) << "the pilot wins";
    // The debriefing may already be the current screen while the loading screen still covers it,
    // so both conditions must hold.
    client.WaitUntil(
        [] {
            return dynamic_cast<DebriefingWindow*>(AppController::Window()->CurrentScreen().Get()) &&
                   !AppController::Loading()->Active();
        },
        60);
    const auto* debriefing = dynamic_cast<DebriefingWindow*>(AppController::Window()->CurrentScreen().Get());
    ASSERT_TRUE(debriefing);
    // Gives the debriefing time to fill its reward slots before they are counted.
    client.Run(3);
    EXPECT_FALSE(debriefing->Rewards()->Slots().empty()) << "the flight's pay is shown";
}

} // namespace
} // namespace corvane
