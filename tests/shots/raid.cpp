#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A raid on the sample's full carrier: the carrier at its neutral position with its platforms, then the pilot under
// the first stage's turrets.
TEST(Shots, Raid) {
    ClientDriver client;
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const ConfigId<ModeConfig> mode(ConfigUtils::IdOf("carrier_modes/Carrier"));
    Object owner;
    std::optional<bool> found;
    AppController::Server()->FindCarrier(
        mode, 1, MissionComplexity::Hard,
        {&owner, [&](const std::optional<FindCarrierData>& data) { found = data && data->CarrierDescriptor; }});
    client.WaitUntil([&] { return found.has_value(); });
    ASSERT_TRUE(*found);
    std::optional<bool> started;
    AppController::Mode()->StartMission({.Mode = mode, .Point = 1, .Complexity = MissionComplexity::Hard}, std::nullopt,
                                        {&owner, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    Pilot pilot(client);
    // The carrier comes in and offers its stages; once the choice has run out, the pilot fights the first of them.
    ASSERT_TRUE(pilot.FlyUntil([&] { return !!gameplay->Carrier(); }, 20));
    pilot.Fly(4);
    Shot("raid-carrier");
    ASSERT_TRUE(pilot.FlyUntil([&] { return gameplay->Carrier() && gameplay->Carrier()->CurrentStage() > 0; }, 30));
    pilot.Fly(6);
    Shot("raid-first-stage");
    pilot.Lift();
    gameplay->AbortGame();
}

} // namespace
} // namespace corvane
