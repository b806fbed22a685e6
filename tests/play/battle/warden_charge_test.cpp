#include "base/object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/targeting/target_manager.h"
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
    // Seconds that the ship, held still with its guns quiet, lives through the Warden's charge from a full hull; the
    // Warden is brought to just below half its hit points once it has flown in.
    float SecondsHeldStill(MissionComplexity complexity) {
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
            return 0;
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
            return 0;
        pilot.Lift();
        player->PauseWeapons(true, SlotPointMask::BaseWeapon, false);
        client.Run(4);
        hull->ChangeMaxHitpoints(own);
        hull->Heal(own, DamageReason::Damage);
        const Ref<Body> boss = warden->Body();
        boss->ApplyDamage({DamageType::Base, boss->Hitpoints() - boss->HitpointsMax() * 0.49f}, {}, true,
                          DamageReason::Damage, nullptr);
        float seconds = 0;
        while (seconds < 60 && !hull->IsDead()) {
            client.Run(Step);
            seconds += Step;
        }
        return seconds;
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
    EXPECT_GE(SecondsHeldStill(MissionComplexity::Easy), 8);
}

// Normal is harder: the same ship falls in well under the time that Easy gives it.
TEST_F(WardenCharge, AtNormalTheSameShipFallsSooner) {
    EXPECT_LT(SecondsHeldStill(MissionComplexity::Normal), 6);
}

} // namespace
} // namespace corvane
