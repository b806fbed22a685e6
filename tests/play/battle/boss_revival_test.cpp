#include "engine/physics/kinematic_body.h"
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
    const Ref<TargetManager> targets = TargetManager::GetOptional();
    if (!targets)
        return nullptr;
    const Registry<Ref<Body>>& enemies = targets->Targets(BodyLayer::NormalEnemy);
    for (int i = 0; i < enemies.Count(); ++i)
        if (const Ref<Body>& body = enemies[i]; body && !body->IsDead() && body->BodyTag() == "warden")
            if (const Ref<Ship> ship = body->Node().GetComponent<Ship>(); ship && !ship->Sleep())
                return ship;
    return nullptr;
}

Ref<ResurrectWindow> Offer() {
    const Ref<WindowBehaviour> window =
        AppController::Window()->GetOrphanWindow(UIPrefabConfig::Instance()->ResurrectWindow.Id());
    return window && window->State() == WindowState::Open
               ? Ref<ResurrectWindow>(dynamic_cast<ResurrectWindow*>(window.Get()))
               : nullptr;
}

// The prologue's last point at Easy, flown to its Warden, which is brought to half its hull; there the player's
// ship is lost and revived for crystals from the offer, and comes back with its hull whole.
class BossRevival : public testing::Test, public Object {
protected:
    BossRevival() {
        client.Boot();
        const ResourceId crystals(AppController::Currency()->CrystalCurrency()->Config()->ConfigId());
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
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
        const Ref<Ship> warden = LivingWarden();
        const Ref<Ship> player = gameplay->Data()->PlayerShip;
        if (!warden || !player) {
            ADD_FAILURE() << "the Warden and the player meet";
            return nullptr;
        }
        const Ref<Body> hull = warden->Body();
        hull->ApplyDamage({DamageType::Base, hull->Hitpoints() - hull->HitpointsMax() * 0.5f}, {}, true,
                          DamageReason::Damage, nullptr);
        pilot.Fly(0.5f);
        const int32_t before = AppController::Currency()->CrystalCurrency()->Value();
        player->Body()->Kill(DamageReason::Damage);
        pilot.Lift();
        client.WaitUntil([] { return Offer() != nullptr; }, 10);
        client.Run(2);
        Offer()->OnReviveClick();
        client.WaitUntil([&] {
            const Ref<Ship> now = gameplay->Data()->PlayerShip;
            return now && now->Body() && !now->Body()->IsDead() && !Offer();
        });
        EXPECT_LT(AppController::Currency()->CrystalCurrency()->Value(), before) << "the revival is paid";
        EXPECT_EQ(LivingWarden(), warden) << "the Warden waits";
        return warden;
    }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

// A hull in full health used to trade hits with the Warden at half its own until the Warden fell: it vanished in one
// touch of the revived ship.
TEST_F(BossRevival, TheRevivedShipThatRamsTheWardenIsLostAndTheWardenFliesOn) {
    const Ref<Ship> warden = ReviveAtTheWarden();
    ASSERT_TRUE(warden);
    const Ref<Body> hull = warden->Body();
    const Ref<Ship> player = gameplay->Data()->PlayerShip;
    ASSERT_FLOAT_EQ(player->Body()->Hitpoints(), player->Body()->HitpointsMax()) << "the revived hull is whole";
    // Once the offer has let go of the battle, the Warden is put against the ship's nose.
    client.Run(1);
    const float left = hull->Hitpoints();
    for (int frame = 0; frame < 12 && !player->Body()->IsDead(); ++frame) {
        warden->Node().GetComponent<KinematicBody>()->SetPosition(player->Node().Position().XY() + Vector2{0, 1.5f});
        client.Run(1 / 60.0f);
    }
    EXPECT_TRUE(player->Body()->IsDead()) << "the ship that rammed it is lost";
    EXPECT_FALSE(hull->IsDead()) << "the Warden outlasts the ram";
    EXPECT_GT(hull->Hitpoints(), left * 0.9f) << "and loses about one hit of the ship's";
}

TEST_F(BossRevival, TheWardenIsFoughtOnAndTheWonFightReachesItsDebriefingWithItsPay) {
    const Ref<Ship> warden = ReviveAtTheWarden();
    ASSERT_TRUE(warden);
    const Ref<Body> hull = warden->Body();
    // Who dealt each blow, and why it fell.
    const Body* lastDealer = nullptr;
    std::optional<DamageReason> fell;
    hull->DamageEvent.Add(
        {this, [&](Body&, const BodyDamageInfo& info) { lastDealer = dynamic_cast<const Body*>(info.Dealer.Get()); }});
    gameplay->ShipDeathEvent.Add({this, [&](Ship& ship, DamageReason reason) {
                                      if (&ship == warden.Get())
                                          fell = reason;
                                  }});
    Pilot pilot(client);
    ASSERT_TRUE(pilot.FlyUntil([&] { return gameplay->Data()->State != GameplayState::Started; }, 200));
    pilot.Lift();
    ASSERT_EQ(gameplay->Data()->State, GameplayState::Completed) << "the pilot wins";
    ASSERT_TRUE(fell.has_value()) << "the Warden left the fight unseen";
    EXPECT_EQ(*fell, DamageReason::Damage);
    const Ref<Ship> player = gameplay->Data()->PlayerShip;
    EXPECT_TRUE(!player || lastDealer != player->Body().Get()) << "it was shot down, not rammed";

    client.WaitUntil(
        [] {
            return dynamic_cast<DebriefingWindow*>(AppController::Window()->CurrentScreen().Get()) &&
                   !AppController::Loading()->Active();
        },
        60);
    const auto* debriefing = dynamic_cast<DebriefingWindow*>(AppController::Window()->CurrentScreen().Get());
    ASSERT_TRUE(debriefing);
    client.Run(3);
    EXPECT_FALSE(debriefing->Rewards()->Slots().empty()) << "the flight's pay is shown";
}

} // namespace
} // namespace corvane
