#include "local_server/modes/challenges.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

#include <set>

namespace corvane {
namespace {

// A test flies a challenge by starting it with its slot's ship and sending its result, as the battle will.
class Challenges : public testing::Test {
protected:
    void SetUp() override {
        client.Boot();
        client.WaitUntil([&] { return Mode()->SlotCount() == 3; });
    }

    static Ref<ChallengesModeData> Mode() {
        return AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge);
    }

    int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // What the server has drawn, read without bringing it up to date.
    ChallengeDays Drawn() {
        ChallengeDays days;
        client.Server().Change(
            Uid(), [&](Turn& turn) { days = FromPlainJson<ChallengeDays>(turn.Store().Challenges(turn.Me().Uid())); });
        return days;
    }

    static ResourceId ShipNamed(std::string_view name) {
        return ResourceId(ConfigUtils::IdOf(Args("ships/{0}", name)));
    }

    // Today's slots as the server will give them from now on, heard by a new run of the client.
    void Arrange(const std::vector<std::pair<uint32_t, std::string_view>>& today) {
        client.Server().Change(Uid(), [&](Turn& turn) {
            ChallengeDays days = FromPlainJson<ChallengeDays>(turn.Store().Challenges(turn.Me().Uid()));
            days.Today.clear();
            for (const auto& [point, ship] : today)
                days.Today.push_back({.Point = point, .Ship = ShipNamed(ship)});
            turn.Store().SetChallenges(turn.Me().Uid(), ToPlainJson(days));
        });
        Runner::RestartApp("");
        client.WaitForRestart();
        client.WaitUntil([&] { return Mode()->SlotCount() == 3; });
    }

    std::vector<int32_t> Points() {
        std::vector<int32_t> points;
        for (int32_t slot = 0; slot < Mode()->SlotCount(); ++slot)
            points.push_back(Mode()->GetPointBySlot(slot)->Number());
        return points;
    }

    std::vector<ConfigId<ShipConfig>> Ships() {
        std::vector<ConfigId<ShipConfig>> ships;
        for (int32_t slot = 0; slot < Mode()->SlotCount(); ++slot)
            ships.emplace_back(Mode()->GetShipForSlot(slot));
        return ships;
    }

    // The flight, when the server took the start.
    std::optional<uint64_t> Start(int32_t point, ConfigId<ShipConfig> ship) {
        std::optional<uint64_t> flight;
        bool answered = false;
        AppController::Server()->StartMission(Mode()->Config(), point, MissionComplexity::Easy, false, ship, {},
                                              {Owner::None(), [&](bool ok, uint64_t id) {
                                                   answered = true;
                                                   if (ok)
                                                       flight = id;
                                               }});
        client.WaitUntil([&] { return answered || ServerErrorWindow::Top() != nullptr; });
        client.Run(1);
        return flight;
    }

    void Fly(int32_t point, ConfigId<ShipConfig> ship) {
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        const int reported = client.Lines.Count("(CompleteMissionResponse){");
        const std::optional<uint64_t> flight = Start(point, ship);
        ASSERT_TRUE(flight);
        // The battle is awaited, not looked for once: its scene loads in its own time, longer on a busy machine. A
        // battle with nothing to fly reports a defeat at once; otherwise it gives way, and the result is sent here.
        const auto reportedAgain = [&] { return client.Lines.Count("(CompleteMissionResponse){") > reported; };
        client.WaitUntil([&] { return gameplay->IsRunning() || reportedAgain(); }, 120);
        if (!gameplay->IsRunning()) {
            client.WaitUntil(reportedAgain);
            return;
        }
        gameplay->AbortGame();
        MissionResultData result;
        result.Flight = *flight;
        result.IsVictory = true;
        bool done = false;
        AppController::Server()->CompleteMission(Make<GameplayCompleteHolder>(result),
                                                 {Owner::None(), [&] { done = true; }});
        client.WaitUntil([&] { return done; });
    }

    // The error window of a refusal, closed again.
    bool Refused() {
        const Ref<ServerErrorWindow> window = ServerErrorWindow::Top();
        if (!window)
            return false;
        window->Close();
        client.Run(1);
        return true;
    }

    bool Reroll(int32_t slot) {
        bool done = false;
        Mode()->RerollShip(slot, [&] { done = true; });
        client.WaitUntil([&] { return done || ServerErrorWindow::Top() != nullptr; });
        client.Run(1);
        return done;
    }

    ClientDriver client; // It begins on Wednesday the 6th at noon.
};

TEST_F(Challenges, TheDaysSlotsArriveAfterLoginAndAreFlownWithTheirShip) {
    const std::vector<int32_t> points = Points();
    EXPECT_EQ(std::set(points.begin(), points.end()).size(), 3u) << "no point twice in a day";
    const ChallengeDays drawn = Drawn();
    for (int32_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(points[slot], static_cast<int32_t>(drawn.Today[slot].Point));
        EXPECT_EQ(Ships()[slot].Id, drawn.Today[slot].Ship.Id);
    }
    EXPECT_EQ(Mode()->ExpireTime(), ClientDriver::Epoch.Date() + TimeSpan::FromDays(1));
    EXPECT_NEAR(Mode()->TimeToReset().TotalSeconds(), 12 * 3600, 1) << "by the server's clock, which the client keeps";
    EXPECT_EQ(Mode()->Completed(), 0);

    // The player flies a Kestrel and owns a Halcyon too, both of rank C.
    client.Server().Change(Uid(), [](Turn& turn) { Inventory::Grant(turn, ShipNamed("Halcyon"), 1); });
    Arrange({{1, "Halcyon"}, {2, "Kestrel"}, {3, "Vanta"}});
    EXPECT_EQ(Points(), (std::vector<int32_t>{1, 2, 3}));
    const Ptr<ModePointData> first = Mode()->GetPointBySlot(0);
    EXPECT_FALSE(first->IsLockedByShip(MissionComplexity::Easy));
    ASSERT_TRUE(first->PlayerShip(MissionComplexity::Easy));
    EXPECT_EQ(first->PlayerShip(MissionComplexity::Easy)->Config->ConfigId(), ShipNamed("Halcyon").Id)
        << "the slot's ship flies it, not the current one";
    EXPECT_TRUE(first->IsLockedByShip(MissionComplexity::Normal)) << "Normal needs rank B";
    EXPECT_EQ(Mode()->GetMaxAvailableRankForSlot(0), 0);
    EXPECT_FALSE(Mode()->CanReroll(0)) << "both owned ships stand in a slot";

    // The third slot reaches A, so it starts at C, and a harder complexity needs its own rank.
    const Ptr<ModePointData> third = Mode()->GetPointBySlot(2);
    ShipConfigLink ship;
    Rank rank = Rank::None;
    EXPECT_TRUE(Mode()->IsLockedByShip(third.Get(), MissionComplexity::Easy, &ship, &rank)) << "no Vanta is owned";
    EXPECT_EQ(ship.ConfigId(), ShipNamed("Vanta").Id);
    EXPECT_EQ(rank, Rank::C);
    Mode()->IsLockedByShip(third.Get(), MissionComplexity::Hard, &ship, &rank);
    EXPECT_EQ(rank, Rank::A);
    EXPECT_FALSE(third->PlayerShip(MissionComplexity::Easy)) << "a point locked by its ship has none";
    EXPECT_FALSE(Mode()->IsLockedByComplexity(*third, MissionComplexity::Hard));
    EXPECT_EQ(Mode()->GetMaxAvailableRankForSlot(2), -1);
    EXPECT_EQ(Mode()->FreeRerollShipLimit(0)->Max, 2);
    EXPECT_EQ(Mode()->GetMinRankForSlot(3), -1);
    EXPECT_FALSE(Mode()->GetPointBySlot(3));

    const ConfigId<ShipConfig> halcyon(ShipNamed("Halcyon").Id);
    EXPECT_FALSE(Start(1, ConfigId<ShipConfig>(ShipNamed("Kestrel").Id))) << "only the slot's ship flies it";
    EXPECT_FALSE(Start(4, halcyon)) << "nor a point that is not today's";
    Fly(1, halcyon);
    client.WaitUntil([&] { return first->ChallengeCount() == 1; });
    EXPECT_EQ(first->ChallengeLeft(), 2);
    Fly(1, halcyon);
    Fly(1, halcyon);
    client.WaitUntil([&] { return first->ChallengeLeft() == 0; });
    EXPECT_FALSE(Start(1, halcyon)) << "three flights a day";
    EXPECT_EQ(first->ChallengeCount(), 3);
}

TEST_F(Challenges, ARerollChangesTodaysShipUntilTheFreeRerollsAreUsed) {
    const std::vector<ConfigId<ShipConfig>> before = Ships();
    const std::vector<int32_t> points = Points();
    const ChallengeDays drawn = Drawn();
    ASSERT_TRUE(Reroll(1));
    EXPECT_NE(Ships()[1], before[1]);
    EXPECT_EQ(Ships()[0], before[0]);
    EXPECT_EQ(Points(), points);
    EXPECT_EQ(Drawn().Tomorrow[1].Ship, drawn.Tomorrow[1].Ship) << "tomorrow's ship stays as drawn";

    ASSERT_TRUE(Reroll(0));
    const std::vector<ConfigId<ShipConfig>> rerolled = Ships();
    EXPECT_FALSE(Reroll(2)) << "two free rerolls a day between the slots";
    EXPECT_TRUE(Refused());
    EXPECT_EQ(Ships(), rerolled);
}

TEST_F(Challenges, PastTheExpiryTheNextDaysSlotsShowWithoutARequest) {
    // The slot's ship is drawn from every ship, and a start in one that the pilot does not hold is refused: the pilot
    // is handed it.
    const ResourceId ship(Mode()->GetShipForSlot(0)->ConfigId());
    client.Server().Change(Uid(), [&](Turn& turn) {
        if (Inventory::Count(turn.Me().Model(), ship) == 0)
            Inventory::Grant(turn, ship, 1);
    });
    client.Run(0.5f);
    const auto answers = [&] { return client.Lines.Count("GetChallengeInfoResponse"); };
    const int asked = answers();
    const ChallengeDays drawn = Drawn();
    const Ptr<ModePointData> flown = Mode()->GetPointBySlot(0);
    Fly(flown->Number(), Mode()->GetShipForSlot(0));
    client.WaitUntil([&] { return flown->ChallengeCount() == 1; });

    // At midnight the server starts the points afresh, and the client shows tomorrow's slots by itself.
    client.Clock.Set(ClientDriver::Epoch.Date() + TimeSpan::FromDays(1) + TimeSpan::FromMinutes(30));
    client.WaitUntil([&] { return flown->ChallengeCount() == 0; });
    for (int32_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(Points()[slot], static_cast<int32_t>(drawn.Tomorrow[slot].Point));
        EXPECT_EQ(Ships()[slot].Id, drawn.Tomorrow[slot].Ship.Id);
    }
    EXPECT_EQ(answers(), asked) << "without a request";
    EXPECT_EQ(Mode()->ExpireTime(), ClientDriver::Epoch.Date() + TimeSpan::FromDays(2));
    const ChallengeDays today = Drawn();
    EXPECT_EQ(today.Today[0].Point, drawn.Tomorrow[0].Point);

    // One to two hours past the expiry the client asks again, and hears the same slots with a new tomorrow.
    client.Clock.Set(ClientDriver::Epoch.Date() + TimeSpan::FromDays(1) + TimeSpan::FromHours(2));
    client.WaitUntil([&] { return answers() == asked + 1; });
    EXPECT_EQ(Mode()->ExpireTime(), ClientDriver::Epoch.Date() + TimeSpan::FromDays(2));
    for (int32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(
            Points()[slot],
            static_cast<int32_t>(today.Today[slot].Point)); // The dawn's supply drive opened meanwhile; the next lobby
                                                            // switches it on, as it does here before the state is
    // compared with a fresh login's.
    LobbyScene::CheckLobbyGameEvents();
    client.Run(1);
}

TEST_F(Challenges, AStaleAnswerIsAskedForAgainOnlyAnHourOrMoreLater) {
    const auto answers = [&] { return client.Lines.Count("GetChallengeInfoResponse"); };
    const int before = answers();
    // The server's clock falls two days behind, so its next answer ends a day that is long over for the client. The
    // team-up timetable that it hands out then has ended too, which its manager reports.
    client.AllowLog("Incorrect check time");
    client.AllowLog("Incorrect expire time");
    client.Server().AdvanceClock(-TimeSpan::FromDays(2));
    client.Clock.Set(ClientDriver::Epoch.Date() + TimeSpan::FromDays(1) + TimeSpan::FromHours(2));
    client.WaitUntil([&] { return answers() > before; });
    client.Run(50);
    EXPECT_EQ(answers(), before + 1);
    EXPECT_LT(Mode()->ExpireTime(), client.Clock.UtcNow());
    client.ChecksMirror = false; // The two clocks no longer agree.
}

} // namespace
} // namespace corvane
