#include "engine/animation/animation_clip.h"
#include "engine/animation/pose.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/drawing/render_device.h"
#include "engine/graphics/graphics.h"
#include "engine/text/shaped_text.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_triggers.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/battle/gameplay_ally.h"
#include "game/presentation/screens/battle/gameplay_hud.h"
#include "game/presentation/screens/battle/versus_window.h"
#include "game/presentation/screens/coop/friend_invite_window.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/partner_flight.h"
#include "support/client/raw_player.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Json = RawPlayer::Json;

// A battle together, with the partner's steps sent by hand.
class PartnerPanel : public testing::Test, public Object {
protected:
    PartnerPanel() {
        client.ServerSetup.ShapeNewAccount = PartnerFlight::ShapeAccount;
        client.Boot();
        flight.emplace(client);
    }

    void FlyTogether() { ASSERT_TRUE(flight->Fly()); }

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
        flight->Partner().Ask("RemoteResurrectRequest", {{"state", static_cast<int32_t>(state)}});
        client.Run(0.5f);
    }
    int PartnerHears() {
        const Json step = flight->Awaits("RemoteResurrect");
        flight->Partner().Events.clear();
        return step.is_null() ? -1 : step.at("data").to_number<int32_t>();
    }

    ClientDriver client;
    std::optional<PartnerFlight> flight;
};

TEST_F(PartnerPanel, TheEmojisGoBothWaysAndTheReceivedOneShowsForThreeSeconds) {
    FlyTogether();
    // The swarm of the gold point, at its own levels, would bring down a ship that never moves before the menu's
    // timeout, and the emojis are the matter here: the hull is made to outlast the scenario.
    const Ref<Body> hull = AppController::Gameplay()->Data()->PlayerShip->Body();
    hull->SetHitpointsMax(1e6f);
    hull->Heal(1e6f, DamageReason::Damage);
    client.AfterFrame = [hull] {
        if (hull && !hull->IsDead())
            hull->Heal(1e6f, DamageReason::Damage);
    };
    const Ref<GameplayAlly> panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->MateState(), MateState::Normal);
    EXPECT_TRUE(panel->Wrap->IsActiveInHierarchy());
    EXPECT_FALSE(panel->IsHelp()) << "the battle knows the partner's profile";

    flight->Mate().Send(EmojiMessage(2));
    client.Run(0.3f);
    EXPECT_TRUE(client.Sees("Thanks!"));
    client.Run(2);
    flight->Mate().Send(EmojiMessage(4));
    client.Run(0.3f);
    EXPECT_TRUE(client.Sees("Oops…")) << "a second emoji shows at once";
    client.Run(2);
    EXPECT_TRUE(client.Sees("Oops…")) << "and counts its own three seconds";
    client.Run(1);
    EXPECT_FALSE(panel->EmojiReceived->IsActive());
    flight->Mate().Send(EmojiMessage(99));
    client.Run(0.3f);
    EXPECT_FALSE(panel->EmojiReceived->IsActive()) << "an emoji that the social config does not know";

    // The menu opens on a tap on the portrait and goes when an emoji is chosen, which the partner hears.
    client.Tap("Mate");
    client.Run(0.3f);
    ASSERT_TRUE(panel->EmojiGroup->IsActive());
    client.Tap("Hello, wingmate!");
    client.Run(0.5f);
    EXPECT_FALSE(panel->EmojiGroup->IsActive());
    EXPECT_EQ(flight->EmojisHeard(), std::vector<int32_t>{1});

    // Left open, it closes by itself.
    client.Tap("Mate");
    client.Run(0.3f);
    ASSERT_TRUE(panel->EmojiGroup->IsActive());
    client.Run(panel->EmojiMenuCloseTimeout + 0.5f);
    EXPECT_FALSE(panel->EmojiGroup->IsActive());
}

// The portrait is the partner's own, as the server knows it, not the template's stand-in.
TEST_F(PartnerPanel, ThePortraitShowsThePartnersAvatarAndFlag) {
    flight->Partner().Ask("SetAvatarRequest", {{"avatar", 3}});
    flight->Partner().Ask("SetCountryRequest", {{"country", 2}});
    FlyTogether();
    const Ref<GameplayAlly> panel = Panel();
    ASSERT_TRUE(panel);
    client.Run(1);
    ASSERT_TRUE(panel->AssistantAvatar && panel->AssistantFlag);
    const Ptr<Sprite> avatar = Load(AvatarId(3).Icon().Id());
    const Ptr<Sprite> flag = Load(CountryId(2).Icon().Id());
    ASSERT_TRUE(avatar && flag);
    EXPECT_EQ(panel->AssistantAvatar->Sprite(), avatar);
    EXPECT_EQ(panel->AssistantFlag->Sprite(), flag);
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

    flight->Mate().Exit();
    client.Run(0.5f);
    AppController::Gameplay()->RemotePlayerLeaveEvent();
    client.Run(0.5f);
    EXPECT_EQ(panel->MateState(), MateState::Leaved);
    EXPECT_EQ(panel->State(), AllyState::Default);
    EXPECT_FALSE(panel->Message->Node().IsActive()) << "no WAIT for an answer that cannot come";
    EXPECT_FALSE(panel->EmojiOpenButton->ClickEnabled);
    client.Tap("Mate");
    client.Run(0.3f);
    EXPECT_FALSE(panel->EmojiGroup->IsActive()) << "the portrait opens no emoji menu for a partner who is gone";
    client.Run(1.5f);
    EXPECT_TRUE(panel->MateUnavailable->IsActive()) << "the lost mark once the delay is over";
}

// While the partner's application is in the background the portrait is dimmed and the emoji button takes no taps.
TEST_F(PartnerPanel, ASleepingPartnerDimsThePortraitAndLocksTheEmojisUntilBack) {
    FlyTogether();
    const Ref<GameplayAlly> panel = Panel();
    ASSERT_TRUE(panel);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.Tap("Mate");
    client.Run(0.3f);
    ASSERT_TRUE(panel->EmojiGroup->IsActive());

    gameplay->RemotePlayerSleepEvent(true);
    client.Run(0.5f);
    EXPECT_EQ(panel->MateState(), MateState::Sleep);
    EXPECT_FLOAT_EQ(panel->MateBorder->Alpha, 0.5f);
    EXPECT_FALSE(panel->EmojiGroup->IsActive()) << "the menu closes as the partner falls asleep";
    EXPECT_FALSE(panel->EmojiOpenButton->ClickEnabled);
    client.Tap(Ref<SceneObject>(&panel->EmojiOpenButton->Node()));
    client.Run(0.3f);
    EXPECT_FALSE(panel->EmojiGroup->IsActive());

    gameplay->RemotePlayerSleepEvent(false);
    client.Run(0.5f);
    EXPECT_EQ(panel->MateState(), MateState::Normal);
    EXPECT_FLOAT_EQ(panel->MateBorder->Alpha, 1);
    client.Tap(Ref<SceneObject>(&panel->EmojiOpenButton->Node()));
    client.Run(0.3f);
    EXPECT_TRUE(panel->EmojiGroup->IsActive());
}

// A life that the partner gives as the player comes back by other means is turned down by itself.
TEST_F(PartnerPanel, ALifeOfferedAsThePlayerRespawnsIsDeclined) {
    FlyTogether();
    const Ref<GameplayAlly> panel = Panel();
    ASSERT_TRUE(panel);
    Die();
    client.WaitUntil([&] { return panel->State() == AllyState::RequestHelp; });
    client.Tap("HELP ME!");
    client.Run(0.5f);
    ASSERT_EQ(PartnerHears(), static_cast<int32_t>(ResurrectState::Requested));
    PartnerSends(ResurrectState::Answered);
    client.WaitUntil([&] { return panel->ResurrectConfirmation->IsActive(); });

    AppController::Gameplay()->ResurrectPlayer(SpawnType::Normal);
    client.WaitUntil([&] { return AppController::Gameplay()->Data()->PlayerShip != nullptr; });
    client.Run(0.5f);
    EXPECT_FALSE(panel->ResurrectConfirmation->IsActive());
    EXPECT_EQ(PartnerHears(), static_cast<int32_t>(ResurrectState::Declined));
    EXPECT_EQ(panel->State(), AllyState::Default);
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

// The battle together's own load rehearses the boss's splash as the pair will see it, with the partner beside the
// player: the boss's arrival, from the announcement to the frame after its window has opened, drawn, shapes no text,
// binds no clip, and shows both pilots' names with the clip of a flight together.
TEST_F(PartnerPanel, TheLoadRehearsesTheBossSplashWithThePartnerSoThatTheBossArrivesWithoutShapingOrBinding) {
    ASSERT_FALSE(WindowManager::PoolEnabled());
    // Drawn, as a player's frames are: a label is shaped and meshed for the display.
    struct Unseen final : IRenderDevice {
        void Draw(const RenderPass&, const DrawList&) override {}
        void EndFrame(const RenderTexture&) override {}
    } display;
    Graphics::Get().SetDevice(&display);
    struct Undisplayed {
        ~Undisplayed() { Graphics::Get().SetDevice(nullptr); }
    } undisplayed;
    // The stage of the story point behind the team-up's gold point, which the pair flies, announces a boss before the
    // flight's load reads it, beyond the stage's end so that only the test brings it. The configs outlive the test.
    const Ptr<ModePointData> point = AppController::TeamUpManager()->FindPointModePoint(1);
    ASSERT_TRUE(point);
    const Ptr<GameMissionConfig> mission = point->Mission().Config();
    ASSERT_TRUE(mission);
    const Ptr<MissionStageConfig> stage = mission->StageConfig.Config();
    ASSERT_TRUE(stage);
    auto& announcements = stage->TriggersBossVersus;
    struct Restore {
        std::optional<std::vector<TriggerBossVersusConfig>>& Announcements;
        std::optional<std::vector<TriggerBossVersusConfig>> Kept;
        ~Restore() { Announcements = Kept; }
    } restore{announcements, announcements};
    TriggerBossVersusConfig boss;
    boss.BossName = "boss_dreadnought_name";
    boss.SetPosition(100'000);
    announcements = std::vector{boss};

    FlyTogether();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    ASSERT_EQ(gameplay->Options()->Mission.Config()->StageConfig.Config(), stage) << "the pair flies another stage";
    client.Step(10);
    const PrefabId prefab = UIPrefabConfig::Instance()->VersusWindow.Id();
    const auto window = [&] {
        const Ref<WindowBehaviour> open = AppController::Window()->GetOrphanWindow(prefab);
        return open ? Ref<VersusWindow>(dynamic_cast<VersusWindow*>(open.Get())) : nullptr;
    };
    const auto nameOf = [&](std::string_view path) {
        const Ref<SceneObject> block = window()->Node().Find(path);
        const Ref<Label> label = block ? block->GetComponentInChildren<Label>(Inactive::Include) : nullptr;
        return label ? label->Text() : "(no label)";
    };
    const uint64_t shaped = ShapedText::ShapedSoFar();
    const uint64_t bound = Pose::BoundSoFar();
    gameplay->Context()->Stage()->Controller()->OnTriggerBossVersus(boss);
    client.WaitUntil([&] { return window() && window()->State() == WindowState::Open; }, 2);
    ASSERT_TRUE(window());
    client.Step();
    EXPECT_EQ(nameOf("Band/Enemy/Name"), Localized(boss.BossName));
    EXPECT_EQ(nameOf("Band/Pilots/Player/Name"), gameplay->Context()->Social()->Player()->Nickname());
    EXPECT_EQ(nameOf("Band/Pilots/Companion/Name"), "Pilot2");
    EXPECT_EQ(window()->ShownClip(), client.Load<AnimationClip>("versus_coop"));
    EXPECT_EQ(ShapedText::ShapedSoFar() - shaped, 0U) << "texts shaped as the boss arrived";
    EXPECT_EQ(Pose::BoundSoFar() - bound, 0U) << "clips bound as the boss arrived";
}

} // namespace
} // namespace corvane
