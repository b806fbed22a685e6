#include "base/object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/targeting/target_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "local_server/core/account.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The prologue's last point as a new pilot meets it: its waves flown by the pilot on a hull that nothing wears down,
// and from the Warden's arrival on, the ship's own hull, full.
class WardenCharge : public testing::Test, public Object {
protected:
    struct Flown {
        float Seconds = 0; // lived through the charge
        int Scouts = 0;    // of the Warden's bay, flying at the end
    };

    // The ship, held still with its guns quiet, under the Warden's charge from a full hull, the Warden brought to just
    // below half its hit points once it has flown in; for as long as the ship lives, or with its hull kept full, for
    // that many seconds.
    Flown HeldStill(MissionComplexity complexity, float keptAlive = 0) {
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
            ServerData::Mode& progress = ModeProgress::Record(model, story, ClientDriver::Epoch);
            for (int32_t number = 1; number <= 2; ++number) {
                auto point = Make<ServerData::MapModePoint>();
                point->number = number;
                point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
                point->count = 1;
                progress.points->push_back(point);
            }
        };
        client.Boot();
        const Ref<Ship> player = FlyStory(client, *this, 3, complexity);
        if (!player)
            return {};
        const Ref<Body> hull = player->Body();
        const float own = hull->HitpointsMax();
        Pilot pilot(client);
        // The ship's values are worked out again now and then, which brings its hit points back to its own.
        const bool met = pilot.FlyUntil(
            [&] {
                if (hull->HitpointsMax() < Unkillable)
                    hull->ChangeMaxHitpoints(Unkillable);
                return Warden() != nullptr;
            },
            400);
        EXPECT_TRUE(met) << "the Warden comes";
        const Ref<Ship> warden = Warden();
        if (!warden)
            return {};
        pilot.Lift();
        player->PauseWeapons(true, SlotPointMask::BaseWeapon, false);
        client.Run(4);
        hull->ChangeMaxHitpoints(own);
        hull->Heal(own, DamageReason::Damage);
        Flown flown;
        const Ref<Body> boss = warden->Body();
        boss->ApplyDamage({DamageType::Base, boss->Hitpoints() - boss->HitpointsMax() * 0.49f}, {}, true,
                          DamageReason::Damage, nullptr);
        const float patience = keptAlive > 0 ? keptAlive : 60;
        while (flown.Seconds < patience && !hull->IsDead()) {
            if (keptAlive > 0)
                hull->Heal(own, DamageReason::Damage);
            client.Run(Step);
            flown.Seconds += Step;
        }
        // The bay's scouts carry enemy ids far above any that the stage gives.
        const Registry<Ref<Body>>& enemies = TargetManager::GetOptional()->Targets(BodyLayer::NormalEnemy);
        for (int i = 0; i < enemies.Count(); ++i)
            if (enemies[i] && !enemies[i]->IsDead())
                if (const Ref<NetworkId> id = enemies[i]->Node().GetComponent<NetworkId>();
                    id && id->EnemyId >= uint64_t(1) << 40)
                    ++flown.Scouts;
        return flown;
    }

    static Ref<Ship> Warden() {
        const Ref<TargetManager> targets = TargetManager::GetOptional();
        if (!targets)
            return nullptr;
        const Registry<Ref<Body>>& enemies = targets->Targets(BodyLayer::NormalEnemy);
        for (int i = 0; i < enemies.Count(); ++i)
            if (enemies[i] && !enemies[i]->IsDead() && enemies[i]->Node().Find("shield_pod"))
                return enemies[i]->Node().GetComponent<Ship>();
        return nullptr;
    }

    static constexpr float Unkillable = 1e9f;
    static constexpr float Step = 1 / 60.0f;
    ClientDriver client;
};

// A pilot who does not move at all still lives through most of ten seconds of the charge at Easy: one who reads the
// spray has the time to find its gaps. (It fell in under five, when the prologue's Warden sprayed as the chapters'
// does and a hull at Easy let half of each hit through.)
TEST_F(WardenCharge, AtEasyAShipHeldStillLivesEightSecondsOfIt) {
    EXPECT_GE(HeldStill(MissionComplexity::Easy).Seconds, 8);
}

// Normal is harder: the same ship falls in well under the time that Easy gives it.
TEST_F(WardenCharge, AtNormalTheSameShipFallsSooner) {
    EXPECT_LT(HeldStill(MissionComplexity::Normal).Seconds, 6);
}

// A charge that lasts, as a new pilot's does, does not fill the screen with scouts: after half a minute of it at Easy
// a few of the bay's fly, where nine flew when the bay launched as it does at Normal.
TEST_F(WardenCharge, AtEasyAFewOfItsBaysScoutsFlyAfterHalfAMinute) {
    const int scouts = HeldStill(MissionComplexity::Easy, 30).Scouts;
    EXPECT_GE(scouts, 1) << "the bay still launches";
    EXPECT_LE(scouts, 4);
}

} // namespace
} // namespace corvane
