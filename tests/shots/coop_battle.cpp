#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_triggers.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/user_info.h"
#include "game/presentation/screens/debriefing/debriefing_presenter.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/partner_flight.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A battle together: the partner's emoji and the emoji menu, a call for help, the boss splash with both pilots, a life
// sent by the partner, and the partner's card on the debriefing.
TEST(Shots, CoopBattle) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = PartnerFlight::ShapeAccount;
    client.AllowLog("the lobby camera");
    client.Boot();
    PartnerFlight flight(client);
    ASSERT_TRUE(flight.Fly());
    const Ref<GameplayManager> gameplay = AppController::Gameplay();

    flight.Mate().Send(EmojiMessage(1));
    client.Tap("Mate");
    client.Run(0.5f);
    Shot("coop-ally");
    client.Tap("Mate");
    client.Run(0.5f);

    TriggerBossVersusConfig trigger;
    trigger.BossName = "boss_dreadnought_name";
    gameplay->Context()->Stage()->Controller()->OnTriggerBossVersus(trigger);
    client.Run(1.2f);
    Shot("coop-versus");
    client.Run(3);

    // The partner is down and asks for a life.
    flight.Partner().Ask("RemoteResurrectRequest", {{"state", static_cast<int32_t>(ResurrectState::Requested)}});
    client.Run(0.5f);
    Shot("coop-ally-request");
    flight.Partner().Ask("RemoteResurrectRequest", {{"state", static_cast<int32_t>(ResurrectState::Declined)}});
    client.Run(0.5f);

    // Down, with the battle's own offer left out as in the scenarios.
    const Ref<Ship> ship = gameplay->Data()->PlayerShip;
    ASSERT_TRUE(ship);
    ship->Body()->Kill(DamageReason::Destroy);
    gameplay->PlayerShipDeadEvent(ship, DamageReason::Damage);
    client.Run(0.5f);
    Shot("coop-ally-help");

    // Asked, the partner sends a life, which waits to be taken.
    client.Tap("HELP ME!");
    client.Run(0.5f);
    flight.Partner().Ask("RemoteResurrectRequest", {{"state", static_cast<int32_t>(ResurrectState::Answered)}});
    client.Run(0.5f);
    Shot("coop-ally-life");

    // The debriefing of a flight beside that partner.
    gameplay->AbortGame();
    client.Run(2);
    auto result = Make<MissionResult>(1);
    result->SetPoint(AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(1));
    result->SetIsVictory(true);
    result->SetMaster(true);
    result->SetComplexity(MissionComplexity::Easy);
    result->SetRemoteUserInfo(AppController::Info()->User(PlayerId(flight.Partner().Uid())));
    result->SetRemoteShip(AppController::Ship()->PlayerShip());
    auto complete = Make<GameplayCompleteHolder>(MissionResultData{.Flight = 1, .IsVictory = true});
    complete->SetMission(result);
    const ConfigId<AbstractPresenterConfig> presenter(ConfigUtils::IdOf("debriefing_presenters/LegacyDebriefing"));
    ASSERT_TRUE(PresenterConfigExtensions::Load(presenter)->Open(
        DebriefingPresenter::ParametersFor(presenter, complete), false));
    client.Run(3);
    Shot("debriefing-wingman");
}

} // namespace
} // namespace corvane
