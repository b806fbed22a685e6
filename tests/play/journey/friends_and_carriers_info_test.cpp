#include "base/error.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/battle/gameplay_ally.h"
#include "game/presentation/screens/battle/gameplay_hud.h"
#include "game/presentation/screens/battle_logs/battle_logs_window.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/coop/friend_invite_window.h"
#include "game/presentation/screens/core/core_window.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/defence_turret/defence_turret_window.h"
#include "game/presentation/screens/defence_turret/popup_turret_info.h"
#include "game/presentation/screens/defence_turret/stage_view.h"
#include "game/presentation/screens/friends/friend_popups.h"
#include "game/presentation/screens/friends/friends_window.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/laboratory/laboratory_window.h"
#include "game/presentation/screens/platform_editor/platform_editor_window.h"
#include "local_server/carrier/raids.h"
#include "play/journey/journey.h"
#include "play/journey/wingmate.h"
#include "support/client/currencies.h"
#include "support/client/raw_player.h"

#include <chrono>
#include <iostream>
#include <optional>

namespace corvane {
namespace {

// A window of that kind that stands open, whether in the popup shell or on its own.
template <class T>
Ref<T> Open() {
    const Ref<T> shown = Shown<T>();
    return shown && !AppController::Window()->IsInputLocked() ? shown : nullptr;
}

UserFriendStatus FriendshipOnServer(ClientDriver& client, PlayerId other) {
    int32_t status = 0;
    client.Server().Change(Uid(), [&](Turn& turn) { status = turn.Store().FriendStatus(Uid(), other.Id); });
    return static_cast<UserFriendStatus>(status);
}

// The row of the friends' list that shows that player.
Ref<FriendsItem> RowOf(std::string_view nickname) {
    for (const Ref<FriendsItem>& row : World::Current().FindComponents<FriendsItem>())
        if (row->Node().IsActiveInHierarchy() && row->Data() && row->Data()->User &&
            row->Data()->User->Nickname() == nickname)
            return row;
    return nullptr;
}

// The partner's panel on the battle's HUD.
Ref<GameplayAlly> AllyPanel() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    const Ref<GameplayHUDSelector> selector = screen ? screen.As<GameplayHUDSelector>() : nullptr;
    return selector && selector->Hud() ? selector->Hud()->GetComponentInChildren<GameplayAlly>() : nullptr;
}

// Whether some label under that object reads the text.
bool Says(const SceneObject& node, std::string_view text) {
    for (const Ref<Label>& label : node.GetComponentsInChildren<Label>())
        if (label->Node().IsActiveInHierarchy() && label->Text().find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

// From the Sunday after the nebula run: another pilot's call for help answered and the point flown together, with a
// life asked of and sent to that wingmate, and the next call turned down; the friends' screen with a wingmate's card
// and ship looked at and the wingmate removed after a first change of mind; the carrier's turret and generator
// explained; and a raid on the carrier, beside the avenged one whose details the raids screen tells.
TEST_F(Journey, TheFriendsAndTheCarriersInfoWindowsOpenByTapsFromTheLobby) {
    const auto began = std::chrono::steady_clock::now();
    serverSeed = 41;
    ASSERT_TRUE(Segment("the Sunday after the nebula run", [&] {
        ASSERT_NO_FATAL_FAILURE(ResumeTheSavedAccount(SecondSunday, "journey-account-weekend"));
        AnswerWhatOpens();
    }));

    std::optional<Wingmate> wingmate;
    ASSERT_TRUE(Segment("a call for help answered, and lives relayed", [&] {
        // Another pilot calls for help on the story's first point: the notice slides its card in, the player flies
        // together from the briefing that it opens.
        wingmate.emplace(*client);
        const uint64_t flight = wingmate->Calls();
        Await(
            [] { return FriendInviteWindow::IsOpen() && FriendInviteWindow::Instance()->State() == WindowState::Open; },
            10);
        client->Run(1);
        ExpectNoGreyBoxes("the call for help");
        client->Tap("Notice");
        client->Run(1);
        ExpectNoGreyBoxes("the call's card");
        client->Tap("Fly together");
        Await([] { return ScreenOf<BriefingWindow>() && ScreenOf<BriefingWindow>()->PlayButton; });
        client->Run(1);
        int32_t assistant = 0;
        client->Server().Change(Uid(), [&](Turn& turn) {
            if (const auto found = turn.Coops().find(flight); found != turn.Coops().end())
                assistant = found->second.Assistant;
        });
        ASSERT_EQ(assistant, Uid()) << "the server holds the player as the wingmate's partner";
        ExpectNoGreyBoxes("the briefing of a flight together");
        const int readies = client->Lines.Count("(CoopReadyResponse)");
        client->Tap(Ref<SceneObject>(&ScreenOf<BriefingWindow>()->PlayButton->Node()));
        Await([&] { return client->Lines.Count("(CoopReadyResponse)") == readies + 1; }, 10);
        ASSERT_TRUE(wingmate->FliesWith(flight));
        client->Run(1);
        const Ref<GameplayAlly> panel = AllyPanel();
        ASSERT_TRUE(panel);

        // The player's ship is lost as fire takes it: the panel asks the wingmate for a life, which comes and is taken.
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        const Ref<Ship> ship = gameplay->Data()->PlayerShip;
        ASSERT_TRUE(ship);
        ship->Body()->Kill(DamageReason::Damage);
        Await([&] { return panel->State() == AllyState::RequestHelp; }, 10);
        ExpectNoGreyBoxes("a life asked of the wingmate");
        client->Tap("HELP ME!");
        client->Run(0.5f);
        EXPECT_EQ(wingmate->Hears(), static_cast<int32_t>(ResurrectState::Requested)) << "the server passes it on";
        wingmate->Sends(ResurrectState::Answered);
        Await([&] { return panel->ResurrectConfirmation->IsActive(); }, 10);
        // The revival's window stands over the panel for a moment as the life comes, as it does for every lost ship.
        Await([] { return Hands::CanTap("Ally/Wrap/Confirm/Take"); }, 10);
        ExpectNoGreyBoxes("the wingmate's life");
        client->Tap("Take it");
        Await([&] { return gameplay->Data()->PlayerShip != nullptr; }, 10);
        EXPECT_EQ(wingmate->Hears(), static_cast<int32_t>(ResurrectState::Accepted));

        // Then the wingmate is down and asks: the player sends a life.
        wingmate->Sends(ResurrectState::Requested);
        Await([&] { return panel->State() == AllyState::NeedHelp; }, 10);
        ExpectNoGreyBoxes("the wingmate asks for a life");
        client->Tap("Give a life");
        client->Run(0.5f);
        EXPECT_EQ(panel->State(), AllyState::AnswerWaiting);
        EXPECT_EQ(wingmate->Hears(), static_cast<int32_t>(ResurrectState::Answered)) << "the server passes it on";
        wingmate->Sends(ResurrectState::Accepted);
        client->Run(1);

        // The pilot flies the point to its end, which the server pays, and the debriefing leads back to the base menu.
        const int32_t coins = CurrencyOnServer(*client, "Coins");
        ASSERT_NO_FATAL_FAILURE(FlyToTheEnd());
        Await([] { return ScreenOf<DebriefingWindow>() && Hands::CanTap("To the map"); });
        client->Run(1);
        // The wingmate speaks the wire by hand and flies no ship that the battle sees, so the card of the partner
        // shows its empty ship slot; every other picture must be whole.
        client->Run(0.5f);
        EXPECT_THAT(GreyBoxes(), testing::Each(testing::EndsWith("/Companion/briefing_user_info/Fleet/Ship")))
            << "the debriefing of the flight together";
        ASSERT_TRUE(ScreenOf<DebriefingWindow>()->Node().Find("Safe/Middle/Companion")->IsActiveInHierarchy())
            << "the debriefing shows the partner's card";
        client->Tap("To the map");
        BackToTheBaseMenu();
        EXPECT_GT(CurrencyOnServer(*client, "Coins"), coins) << "the flight's coins are paid";
    }));

    ASSERT_TRUE(Segment("a call for help turned down", [&] {
        // The wingmate calls again: this time the back key turns the call down once its card has slid in.
        const uint64_t flight = wingmate->Calls();
        const auto held = [&] {
            int32_t invitee = -1;
            client->Server().Change(Uid(), [&](Turn& turn) {
                if (const auto found = turn.Coops().find(flight); found != turn.Coops().end())
                    invitee = found->second.Invitee;
            });
            return invitee;
        };
        ASSERT_EQ(held(), Uid()) << "the server asks this pilot";
        Await(
            [] { return FriendInviteWindow::IsOpen() && FriendInviteWindow::Instance()->State() == WindowState::Open; },
            10);
        client->Run(1);
        ExpectNoGreyBoxes("the call for help");
        client->Tap("Notice");
        client->Run(1);
        ASSERT_TRUE(FriendInviteWindow::Instance()->IsSlid());
        ExpectNoGreyBoxes("the call's card");
        client->Back();
        Await([] { return !FriendInviteWindow::IsOpen(); }, 10);
        client->Run(1);
        EXPECT_EQ(held(), -1) << "the server lets the call go";
        AnswerWhatOpens();
    }));

    ASSERT_TRUE(Segment("a wingmate looked at and removed", [&] {
        const auto friends = [] { return ScreenOf<FriendsWindow>() ? Open<FriendsWindow>() : nullptr; };
        Await([] { return Hands::CanTap("Side/Friends"); });
        client->Tap("Side/Friends");
        Await([&] { return friends() != nullptr && RowOf("Orion") != nullptr; });
        client->Run(1);
        const PlayerId wingmate = RowOf("Orion")->Data()->User->Uid();
        ASSERT_EQ(FriendshipOnServer(*client, wingmate), UserFriendStatus::Friends);

        // The row opens the wingmate's card, whose ship tells what it is.
        const auto card = [] { return Open<FriendsInfoPopup>(); };
        client->Tap(Ref<SceneObject>(&RowOf("Orion")->Node()));
        Await([&] { return card() != nullptr; }, 10);
        client->Run(1);
        ExpectNoGreyBoxes("the wingmate's card");
        const Ref<SceneObject> ship = card()->Node().Find("Fleet/Ship");
        ASSERT_TRUE(ship && ship->IsActiveInHierarchy()) << "the card shows the wingmate's ship";
        client->Tap(ship);
        Await([] { return PopupOf<PopupInfo>() != nullptr; }, 5);
        client->Run(1);
        ExpectNoGreyBoxes("the wingmate's ship");
        client->Back();
        Await([] { return PopupOf<PopupInfo>() == nullptr && Open<FriendsInfoPopup>() != nullptr; }, 5);
        client->Run(0.5f);

        // Remove asks first; kept, nothing is sent and the card stays.
        const auto question = [] { return Open<FriendRemovePopup>(); };
        const int removals = client->Lines.Count("(RemoveFriendRequest)");
        client->Tap(card()->Node().Find("Remove/Button"));
        Await([&] { return question() != nullptr; }, 5);
        client->Run(1);
        ExpectNoGreyBoxes("the question before a removal");
        EXPECT_TRUE(Says(question()->Node(), "Orion")) << "the question names the wingmate";
        client->Tap(question()->Node().Find("Buttons/Keep"));
        Await([&] { return !Shown<FriendRemovePopup>(); }, 5);
        client->Run(1);
        EXPECT_EQ(client->Lines.Count("(RemoveFriendRequest)"), removals) << "keeping sends nothing";
        EXPECT_EQ(FriendshipOnServer(*client, wingmate), UserFriendStatus::Friends);
        ASSERT_TRUE(card()) << "the card stays";

        // Asked again and confirmed: the server ends the friendship, and the card and the row go.
        client->Tap(card()->Node().Find("Remove/Button"));
        Await([&] { return question() != nullptr; }, 5);
        client->Run(0.5f);
        client->Tap(question()->Node().Find("Buttons/Remove"));
        Await([&] { return FriendshipOnServer(*client, wingmate) == UserFriendStatus::None; }, 10);
        Await([&] { return client->Lines.Count("(RemoveFriendRequest)") == removals + 1; }, 5);
        Await([&] { return !Shown<FriendsInfoPopup>() && friends() != nullptr && RowOf("Orion") == nullptr; }, 10);
        client->Run(1);
        ExpectNoGreyBoxes("the friends without the wingmate");
        BackToTheBaseMenu();
    }));

    ASSERT_TRUE(Segment("the carrier's turret and generator", [&] {
        const auto turrets = [] { return Open<DefenceTurretWindow>(); };
        // The centre stage's editor, and its first turret position: the turret window with the Bolt installed there.
        client->Tap("Stage0/EditButton/Button");
        Await([] { return Open<PlatformEditorWindow>() != nullptr; });
        client->Run(1.5f);
        const Ref<PlatformSlot> slot = AppController::Lobby()->GetPlatformSlot(0);
        ASSERT_TRUE(slot && !slot->Turrets().empty());
        client->Tap(Ref<SceneObject>(&slot->Turrets()[0]->Node()));
        Await([&] { return turrets() != nullptr; });
        client->Run(1);
        const Ref<StageView> stage = turrets()->Node().GetComponentInChildren<StageView>();
        ASSERT_TRUE(stage && !stage->Markers().empty());
        const Ref<TurretMarker> bolt = stage->Markers()[0];
        ASSERT_TRUE(bolt->CurrentTurret()) << "the Bolt stands on the first position";
        ASSERT_TRUE(bolt->TakesTaps());
        // Its marker tells of the turret at the core's level, and of what it does on this platform.
        client->Tap(Ref<SceneObject>(&bolt->Node()));
        Await([] { return PopupOf<PopupTurretInfo>() != nullptr; }, 5);
        client->Run(1);
        ExpectNoGreyBoxes("the Bolt's info");
        EXPECT_TRUE(Hands::Sees(Localized(bolt->CurrentTurret()->Title))) << "the header names the turret";
        client->Back();
        Await([] { return PopupOf<PopupTurretInfo>() == nullptr; }, 5);
        BackToTheBaseMenu();

        // The centre stage's reactor tells of its generator once it has nothing to collect: the player first spends
        // the tech points on a research in the laboratory.
        const Ptr<TechCurrencyGeneratorConfig> generator = MechanicConfig::Instance()->TechCurrencyGenerator.Config();
        ASSERT_TRUE(generator);
        for (int research = 0; research < 3 && generator->CanCollect(); ++research) {
            const int32_t points = CurrencyOnServer(*client, "TechPoints");
            client->Tap("Safe/Middle/Side/Laboratory");
            Await([] { return Open<LaboratoryWindow>() != nullptr && ScreenOf<LaboratoryWindow>() != nullptr; });
            client->Run(1);
            const auto row = ScreenOf<LaboratoryWindow>()->Items().find(ConfigUtils::IdOf("technologies/Plating"));
            ASSERT_NE(row, ScreenOf<LaboratoryWindow>()->Items().end());
            client->Tap(row->second->Node().Find("Content/Buttons/Points"));
            Await([&] { return CurrencyOnServer(*client, "TechPoints") < points; }, 10);
            client->Run(1.5f);
            TapAwayRewards();
            BackToTheBaseMenu();
        }
        Await([] { return Hands::CanTap("Stage0/GeneratorButton/Button"); });
        ASSERT_FALSE(generator->CanCollect());
        client->Tap("Stage0/GeneratorButton/Button");
        Await([] { return PopupOf<GeneratorDescriptionPopup>() != nullptr; }, 5);
        client->Run(1);
        ExpectNoGreyBoxes("the generator's info");
        client->Back();
        Await([] { return PopupOf<GeneratorDescriptionPopup>() == nullptr; }, 5);
        BackToTheBaseMenu();
    }));

    ASSERT_TRUE(Segment("a raid on the carrier and its details", [&] {
        // A rival raids the carrier and destroys the centre stage's platform: the base menu tells of it, and its
        // revenge leads to the raids screen.
        const size_t defences = AppController::BattleLogs()->Defences().size();
        client->Server().Change(Uid(), [](Turn& turn) { Raids::Raid(turn, 1); });
        client->Run(2);
        client->Server().WaitForPeriodCheck();
        Await([] { return Hands::CanTap("Frame/Body/Buttons/Revenge"); });
        client->Tap("Frame/Body/Buttons/Revenge");
        Await([] { return Open<BattleLogsWindow>() != nullptr && ScreenOf<BattleLogsWindow>() != nullptr; });
        client->Run(1);
        ASSERT_EQ(AppController::BattleLogs()->Defences().size(), defences + 1) << "the log holds the raid";
        // The new raid waits for its revenge; the one avenged last week tells what it took and what came back.
        EXPECT_TRUE(ScreenOf<BattleLogsWindow>()->Items().at(0)->Node().Find("Side/Revenge")->IsActiveInHierarchy());
        Ref<BattleLogItem> row;
        for (const Ref<BattleLogItem>& each : ScreenOf<BattleLogsWindow>()->Items())
            if (const Ptr<PVPDefenceLogMission> log = each->Log().As<PVPDefenceLogMission>();
                !row && log && (log->Revenged || log->RevengeResult))
                row = each;
        ASSERT_TRUE(row) << "the raids screen shows the raid avenged last week";
        const Ptr<PVPLogMission> raid = row->Log();
        const std::map<std::string, int32_t> purse = PurseOnServer();
        client->Tap(row->Node().Find("Side/Info"));
        Await([] { return PopupOf<PopupRevengeInfo>() != nullptr; }, 5);
        client->Run(1);
        ExpectNoGreyBoxes("the raid's details");
        ASSERT_TRUE(raid->Enemy && raid->Enemy->Nickname);
        EXPECT_TRUE(Says(PopupOf<PopupRevengeInfo>()->Node(), *raid->Enemy->Nickname)) << "the raider's name";
        client->Back();
        Await([] { return PopupOf<PopupRevengeInfo>() == nullptr; }, 5);
        BackToTheBaseMenu();
        EXPECT_EQ(PurseOnServer(), purse) << "a look costs nothing";
    }));

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::cout << "[journey] in all: " << took.count() << " s\nIt reached:\n";
    for (const std::string& name : reached)
        std::cout << "  " << name << "\n";
}

} // namespace corvane
