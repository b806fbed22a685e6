/*
 * Pictures two full-screen effects over the first story mission. The mission is started and flown
 * for a while, then effect configs are loaded by name and added to the player ship's effect
 * holder, which is what drives the screen. Gray is switched off by a further effect before the
 * wiggle is added, so the second picture shows the wiggle in colour.
 */
#include "game/ground/app/app_controller.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/effects/presentation/screen_effects.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The first wave in gray, as a ship's last stand shows it, and halfway through a wiggle's swell.
TEST(Shots, BattleScreenEffects) {
    ClientDriver client;
    client.Boot();
    for (const char* missing : {"sending a body's hit points to the co-op partner",
                                "telling the co-op partner that a body is about to be destroyed",
                                "destroying a networked object through the co-op objects registry"})
        client.AllowLog(missing);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    std::optional<bool> started;
    // Stands in as owner of the start callback, since a test body has no object of its own to
    // pass. It is declared after the flag that the callback writes, so it is destroyed before it.
    Object owner;
    AppController::Mode()->StartMission(
        {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
         .Point = 1,
         .Complexity = MissionComplexity::Easy},
        std::nullopt, {&owner, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    Pilot pilot(client);
    // Gives the first wave time to arrive, so the effects have something on screen to act on.
    pilot.Fly(12);
    // Fetched from the ship's node after the start, as the player ship belongs to the battle data.
    const Ref<EffectHolder> effects = gameplay->Data()->PlayerShip->Node().GetComponent<EffectHolder>();
    // Builds the config path from a short name: WiggleSample becomes trigger_effects/WiggleSample.
    const auto load = [](std::string_view name) {
        return ResourceSystem::Load<EffectConfig>(ConfigUtils::IdOf(Args("trigger_effects/{0}", name)));
    };
    effects->Add(load("GrayScaleOnSample"), SlotKind::None, true);
    // A short step is enough for the gray to reach the screen before the picture.
    client.Run(0.1f);
    Shot("battle-grayscale");
    // Gray is ended by adding its counterpart, not by removing the first effect.
    effects->Add(load("GrayScaleOffSample"), SlotKind::None, true);
    effects->Add(load("WiggleSample"), SlotKind::None, true);
    // The length of this run picks the moment of the swell that is pictured; changing it changes
    // the picture.
    client.Run(1);
    Shot("battle-wiggle");
    pilot.Lift();
    gameplay->AbortGame();
}

} // namespace
} // namespace corvane
