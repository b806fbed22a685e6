#include "engine/animation/animation_clip.h"
#include "engine/canvas/graphics/label.h"
#include "game/app/app_controller.h"
#include "game/app/container/app_container_holder.h"
#include "game/app/container/container.h"
#include "game/battle/combat/body.h"
#include "game/battle/controller/gameplay_data.h"
#include "game/battle/controller/i_gameplay_context.h"
#include "game/battle/controller/i_gameplay_systems.h"
#include "game/battle/gameplay_manager.h"
#include "game/battle/ships/ship.h"
#include "game/coop/coop_manager.h"
#include "game/coop/network/battle_state_messages.h"
#include "game/coop/network/network_manager.h"
#include "game/engine_utils/sound/i_sound_manager.h"
#include "game/engine_utils/sound/sound_background_manager.h"
#include "game/mechanics/mechanic_config.h"
#include "game/missions/stage_controller.h"
#include "game/missions/stage_triggers.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "game/server/events/social_events.h"
#include "game/server/session/i_connection_manager.h"
#include "game/ui/battle/gameplay_ally.h"
#include "game/ui/battle/gameplay_hud.h"
#include "game/ui/battle/versus_window.h"
#include "game/ui/coop/friend_invite_window.h"
#include "game/ui/framework/i_window_manager.h"
#include "game/ui/framework/ui_prefab_config.h"
#include "game/ui/widgets/buttons/button_controller.h"
#include "local_server/game/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/raw_player.h"
#include "support/coop/fake_relay.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Json = RawPlayer::Json;

ResourceId StoryId() {
    return ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
}
ResourceId TeamUpId() {
    return ResourceId(MechanicConfig::Instance()->TeamUpModeConfig.Id().Id);
}

// A battle together in the real client. The partner is a second player on the same server, who speaks the wire by
// hand there, and a second network manager in the relay room, who sends what a test gives it.
class PartnerPanel : public testing::Test, public Object {
protected:
    PartnerPanel() {
        // Story point 13 cleared at Hard opens the team-up's gold point, which the two fly together.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            ServerData::Mode& story = ModeProgress::Record(model, StoryId(), ClientDriver::Epoch);
            for (const auto& [number, complexity] : {std::pair{1, MissionComplexity::Easy},
                                                     {2, MissionComplexity::Easy},
                                                     {3, MissionComplexity::Easy},
                                                     {13, MissionComplexity::Hard}}) {
                auto point = Make<ServerData::MapModePoint>();
                point->number = number;
                point->complexity = static_cast<int32_t>(complexity);
                point->count = 1;
                story.points->push_back(point);
            }
        };
        // The battle's own side of the partner is still to come.
        for (const char* missing : {"the co-op loading screen", "the co-op wait for the second player",
                                    "the damage blocker's state message to the co-op partner"})
            client.AllowLog(missing);
        client.Boot();
        relay.Install();
        partner.emplace(client.Server().Port(), "secret-of-the-partner");
        partner->SignIn();
    }

    ~PartnerPanel() override {
        if (mate)
            mate->OnShutdown();
    }

    Json PartnerAwaits(std::string_view name) {
        for (const Json& event : partner->Events)
            if (event.at("event").as_string() == name)
                return event;
        for (;;) {
            Json message = partner->ReadMessage();
            if (message.is_null())
                return nullptr;
            if (message.as_object().contains("event")) {
                partner->Cm = message.at("id").to_number<uint64_t>();
                if (message.at("event").as_string() == name)
                    return message;
            }
        }
    }

    // The partner starts the gold point together and the client joins from its invitation window. The partner's
    // relay side creates the room as the starter's does, and both get ready and play.
    void FlyTogether() {
        const Json started =
            partner->Ask("StartPveWorldRequest", {{"missionInfoReference",
                                                   {{"config", TeamUpId().Id},
                                                    {"point", 1},
                                                    {"complexity", static_cast<int32_t>(MissionComplexity::TeamUpGold)},
                                                    {"ship", 0}}}});
        const uint64_t flight = started.at_pointer("/response/response/coop").to_number<uint64_t>();
        client.WaitUntil([] { return FriendInviteWindow::IsOpen(); });
        client.Run(0.5f);
        client.Tap("Notice");
        client.Run(1);
        client.Tap("Fly together");
        const Ref<CoopManager> coop = AppController::Coop();
        client.WaitUntil([&] { return coop->Data() && coop->Data()->Assistant.IsReal(); });
        client.Run(1);
        std::optional<bool> ready;
        coop->Ready(*coop->Data(), {this, [&](bool ok) { ready = ok; }});
        client.WaitUntil([&] { return ready.has_value(); });
        ASSERT_TRUE(*ready);
        partner->Ask("CoopReadyRequest", {{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}});
        const Json start = PartnerAwaits("StartMission");
        ASSERT_FALSE(start.is_null());
        partner->Events.clear();
        const std::string room(start.at_pointer("/data/room").as_string());

        mate = Make<NetworkManager>();
        mate->Init(*AppContainerHolder::Container(), {});
        mate->ReceivedEvent.Add(this, [this](const MessageBase& message) {
            if (message.Type() == MessageType::EmojiMessage)
                emojisHeard.push_back(static_cast<const EmojiMessage&>(message).EmojiId);
        });
        mate->StartGame({.RoomName = room, .IsMaster = true, .MaxPower = 10, .CurrentPower = 10});
        client.WaitUntil([&] { return mate->IsRemotePlayerConnected(); });
        mate->SetReady();
        client.WaitUntil([&] {
            if (!mate->IsPlaying())
                try {
                    mate->Play();
                } catch (const StateError&) {
                }
            const Ptr<GameplayData>& data = AppController::Gameplay()->Data();
            return data && data->State == GameplayState::Started && mate->IsPlaying();
        });
        client.Run(1);
    }

    // The player's ship is lost. The battle's own resurrection offer stays out of it (in a battle together it has
    // nothing to offer yet, and would end the mission): a destroyed ship goes without it, and the HUD hears of the
    // death as from a hit.
    static void Die() {
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        const Ref<Ship> ship = gameplay->Data()->PlayerShip;
        ASSERT_TRUE(ship);
        ship->Body()->Kill(DamageReason::Destroy);
        ASSERT_FALSE(gameplay->Data()->PlayerShip);
        gameplay->PlayerShipDeadEvent(ship, DamageReason::Damage);
    }

    static Ref<GameplayAlly> Panel() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const Ref<GameplayHUDSelector> selector = screen ? screen.As<GameplayHUDSelector>() : nullptr;
        return selector && selector->Hud() ? selector->Hud()->GetComponentInChildren<GameplayAlly>() : nullptr;
    }

    // What the partner's client sends to the server for a revival step, and what the partner is told of the client's.
    void PartnerSends(ResurrectState state) {
        partner->Ask("RemoteResurrectRequest", {{"state", static_cast<int32_t>(state)}});
        client.Run(0.5f);
    }
    int PartnerHears() {
        const Json step = PartnerAwaits("RemoteResurrect");
        partner->Events.clear();
        return step.is_null() ? -1 : step.at("data").to_number<int32_t>();
    }

    ClientDriver client;
    FakeRelay relay;
    std::optional<RawPlayer> partner;
    Ptr<NetworkManager> mate;
    std::vector<int32_t> emojisHeard;
};

TEST_F(PartnerPanel, TheEmojisGoBothWaysAndTheReceivedOneShowsForThreeSeconds) {
    FlyTogether();
    const Ref<GameplayAlly> panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->MateState(), MateState::Normal);
    EXPECT_TRUE(panel->Wrap->IsActiveInHierarchy());
    EXPECT_FALSE(panel->IsHelp()) << "the battle knows the partner's profile";

    mate->Send(EmojiMessage(2));
    client.Run(0.3f);
    EXPECT_TRUE(client.Sees("Thanks!"));
    client.Run(2);
    mate->Send(EmojiMessage(4));
    client.Run(0.3f);
    EXPECT_TRUE(client.Sees("Oops…")) << "a second emoji shows at once";
    client.Run(2);
    EXPECT_TRUE(client.Sees("Oops…")) << "and counts its own three seconds";
    client.Run(1);
    EXPECT_FALSE(panel->EmojiReceived->IsActive());
    mate->Send(EmojiMessage(99));
    client.Run(0.3f);
    EXPECT_FALSE(panel->EmojiReceived->IsActive()) << "an emoji that the social config does not know";

    // The menu opens on a tap on the portrait and goes when an emoji is chosen, which the partner hears.
    client.Tap("Mate");
    client.Run(0.3f);
    ASSERT_TRUE(panel->EmojiGroup->IsActive());
    client.Tap("Hello, wingmate!");
    client.Run(0.5f);
    EXPECT_FALSE(panel->EmojiGroup->IsActive());
    EXPECT_EQ(emojisHeard, std::vector<int32_t>{1});

    // Left open, it closes by itself.
    client.Tap("Mate");
    client.Run(0.3f);
    ASSERT_TRUE(panel->EmojiGroup->IsActive());
    client.Run(panel->EmojiMenuCloseTimeout + 0.5f);
    EXPECT_FALSE(panel->EmojiGroup->IsActive());
}

TEST_F(PartnerPanel, ADeadPlayerAsksThePartnerGivesAndAcceptingRevivesThePlayer) {
    FlyTogether();
    const Ref<GameplayAlly> panel = Panel();
    ASSERT_TRUE(panel);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    std::vector<SpawnType> spawns;
    gameplay->PlayerShipSpawnEvent.Add(this, [&](const Ref<Ship>&, SpawnType type) { spawns.push_back(type); });

    Die();
    client.WaitUntil([&] { return panel->State() == AllyState::RequestHelp; });
    EXPECT_TRUE(client.Sees("HELP ME!"));
    client.Tap("HELP ME!");
    client.Run(0.5f);
    EXPECT_EQ(panel->State(), AllyState::RequestWaiting);
    EXPECT_TRUE(client.Sees("WAIT"));
    EXPECT_EQ(PartnerHears(), static_cast<int32_t>(ResurrectState::Requested));

    // The partner taps the request: the life comes, and the player takes it.
    PartnerSends(ResurrectState::Answered);
    client.WaitUntil([&] { return panel->ResurrectConfirmation->IsActive(); });
    EXPECT_EQ(panel->State(), AllyState::Default);
    client.Tap("Take it");
    client.WaitUntil([&] { return !spawns.empty(); });
    EXPECT_EQ(spawns.back(), SpawnType::RemoteResurrect);
    EXPECT_TRUE(gameplay->Data()->PlayerShip);
    EXPECT_FALSE(panel->ResurrectConfirmation->IsActive());
    EXPECT_EQ(panel->State(), AllyState::Default);
    EXPECT_EQ(PartnerHears(), static_cast<int32_t>(ResurrectState::Accepted));

    // Now the partner is down and asks; the player gives from the request on the panel.
    PartnerSends(ResurrectState::Requested);
    client.WaitUntil([&] { return panel->State() == AllyState::NeedHelp; });
    EXPECT_TRUE(panel->ReviveRequestGroup->IsActive());
    client.Tap("Give a life");
    client.Run(0.5f);
    EXPECT_EQ(panel->State(), AllyState::AnswerWaiting);
    EXPECT_EQ(PartnerHears(), static_cast<int32_t>(ResurrectState::Answered));
    PartnerSends(ResurrectState::Declined);
    EXPECT_EQ(panel->State(), AllyState::Default) << "the partner came back by other means";
}

// The partner's leaving ends a revival under way: nobody is left to answer the request.
TEST_F(PartnerPanel, APartnerWhoLeavesTakesTheRequestAndTheEmojiButtonAway) {
    FlyTogether();
    const Ref<GameplayAlly> panel = Panel();
    ASSERT_TRUE(panel);
    Die();
    client.WaitUntil([&] { return panel->State() == AllyState::RequestHelp; });
    client.Tap("HELP ME!");
    client.Run(0.5f);
    ASSERT_EQ(panel->State(), AllyState::RequestWaiting);

    mate->Exit();
    client.Run(0.5f);
    AppController::Gameplay()->RemotePlayerLeaveEvent();
    client.Run(0.5f);
    EXPECT_EQ(panel->MateState(), MateState::Leaved);
    EXPECT_EQ(panel->State(), AllyState::Default);
    EXPECT_FALSE(panel->Message->Node().IsActive()) << "no WAIT for an answer that cannot come";
    EXPECT_FALSE(panel->EmojiOpenButton->ClickEnabled);
    client.Run(1.5f);
    EXPECT_TRUE(panel->MateUnavailable->IsActive()) << "the lost mark once the delay is over";
}

TEST_F(PartnerPanel, ABossOpensTheVersusWindowWithBothPlayersAndSwitchesTheMusic) {
    FlyTogether();
    const Ref<StageController> stage = AppController::Gameplay()->Context()->Stage()->Controller();
    ASSERT_TRUE(stage);
    TriggerBossVersusConfig trigger;
    trigger.BossName = "boss_dreadnought_name";
    trigger.MusicEnabled = true;
    stage->OnTriggerBossVersus(trigger);

    const PrefabId prefab = UIPrefabConfig::Instance()->VersusWindow.Id();
    const auto window = [&] {
        const Ref<WindowBehaviour> open = AppController::Window()->GetOrphanWindow(prefab);
        return open ? Ref<VersusWindow>(dynamic_cast<VersusWindow*>(open.Get())) : nullptr;
    };
    client.WaitUntil([&] { return window() && window()->State() == WindowState::Open; }, 2);
    EXPECT_TRUE(window()->IsCoop());
    EXPECT_EQ(window()->ShownClip(), client.Load<AnimationClip>("versus_coop"));
    client.Run(0.5f);
    EXPECT_TRUE(client.Find("Band/Pilots/Companion")->IsActiveInHierarchy());
    EXPECT_EQ(client.Find("Band/Pilots/Companion/Name")->GetComponentInChildren<Label>()->Text(), "Pilot2");
    EXPECT_FALSE(client.Find("Band/Pilots/Companion/Score")->IsActive()) << "a boss shows nobody's rating";

    client.WaitUntil([&] { return !window(); }, 5);
    const std::vector<Ptr<SoundEventsChain>>& music = AppController::Sound()->Background()->History();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), MechanicConfig::Instance()->BossMusic.Config());
}

} // namespace
} // namespace corvane
