/*
 * Runs a client against a local server and checks the universal event: its tutorial, daily points,
 * resets, enemy levels and bonus ships. The fixture acts in two ways: through the client's own
 * managers, as a player would, and by changing the server's model directly through a turn. After
 * either one, a helper runs the client until the answer or the push has arrived, and only then do
 * the expectations read the client's state. Expected missions and modifiers come from the server's
 * stored day, because the draw is not fixed by the tests. The last part plays one scenario through
 * three kinds of midnight and compares the client's day with that of a fresh login.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Takes the short name and adds the folder: Ship("Kestrel") is the id of "ships/Kestrel".
ResourceId Ship(std::string_view name) {
    return ResourceId(ConfigUtils::IdOf(Args("ships/{0}", name)));
}

// The bonus ships of a mode as the server hands them out: one entry for each list, whose point is not read.
BonusShipsData BonusShips(ResourceId mode, DateTime generated, std::vector<std::vector<BonusShipData>> lists) {
    // Ships starts as an empty list rather than unset, because the loop below reaches through it
    // to append.
    PointShipsData data{.GenerateTime = generated, .Ships = std::vector<PointShipsDataItem>()};
    // Points are numbered by position, from the size before the append: two lists get points 1 and
    // 2. The lists are moved out, which is harmless to the caller since the parameter is a copy.
    for (auto& ships : lists)
        data.Ships->push_back({.Point = static_cast<int32_t>(data.Ships->size()) + 1, .Ships = std::move(ships)});
    return {.Mode = mode, .Data = std::move(data)};
}

ConfigId<CurrencyConfig> Crystals() {
    return ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Crystals"));
}

// The server's stored day of the event: the source of each point in order, and each point's modifier.
struct ServerDay {
    // Indexed from zero while event points count from one: Points[0] belongs to event point 1 and
    // Points[2] to point 3.
    std::vector<ChangedPointDataItem> Points;
    // Keyed by the point number itself, so at(1) goes with Points[0]. The value is the modifier's
    // config id.
    std::map<int32_t, uint32_t> Modifiers;
};

// A Wednesday at noon of the survey's week in March.
const DateTime SurveyWednesday(2030, 3, 20, 12, 0, 0, DateTimeKind::Utc);

class UniversalEvent : public testing::Test {
protected:
    // The clock is set before a test can boot the client, so accounts, draws and hand-outs all
    // start on this day.
    UniversalEvent() { client.Clock.Set(SurveyWednesday); }

    // Looks the mode up on every call. After a fresh login the tests call it again rather than
    // trust a reference taken before.
    static Ref<UniversalEventModeData> Event() {
        return AppController::Mode()->ModeAs<UniversalEventModeData>(ModeGameplayType::Universal);
    }
    static ResourceId EventId() { return ResourceId(Event()->Config()->ConfigId()); }
    static ResourceId TutorialId() { return ResourceId(Event()->TypedConfig().TutorialMode.Id().Id); }
    static int32_t Uid() { return AppController::Server()->Uid().Id; }
    static int32_t CrystalCount() { return AppController::Currency()->Count(Crystals()); }
    static bool IsBonus(std::string_view ship) { return Event()->IsBonusShip(ConfigId<ShipConfig>(Ship(ship))); }

    // Keeps the mode's bonus ships on the server and pushes them, as a reroll there would.
    void HandOut(BonusShipsData ships) {
        // Only an entry that the account already has for this mode is replaced; none is added. A
        // test that hands out ships must therefore give the account an entry for that mode before
        // the boot. The event is pushed either way.
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (BonusShipsData& entry : *turn.Me().Model().bonusShips)
                if (entry.Mode == ships.Mode)
                    entry = ships;
            BonusShipsEventResponse event;
            event.BonusShipsData = ships;
            turn.Me().Push(event);
        });
        // A fixed run rather than a wait for a condition, because a hand-out for another mode is
        // expected to change nothing that could be waited for.
        client.Run(0.5f);
    }

    // The server records a won flight at the point, as the end of a mission does.
    void Won(ResourceId mode, int32_t point) {
        client.Server().Change(Uid(), [&](Turn& turn) {
            ModeProgress::Complete(turn, mode, point, static_cast<int32_t>(MissionComplexity::Easy));
        });
        // The server's change reaches the client later, so the wait is on the client's own copy. A
        // point that already shows Easy would end it at once, so use this on points without that
        // result.
        client.WaitUntil([&] {
            const Ref<IModeData> data = AppController::Mode()->Mode(ConfigId<ModeConfig>(mode.Id));
            return data->GetPointData(point)->ComplexityResult() == MissionComplexity::Easy;
        });
    }
    // Starts the point as the screens do; the flight, once the server's pushed start has begun it.
    uint64_t Start(ResourceId mode, int32_t point, MissionComplexity complexity) {
        // Empty until the server answers. A refusal also fills it, so the wait ends and the
        // expectation below reports the point instead of the wait running on.
        std::optional<std::pair<bool, uint64_t>> answer;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(mode.Id), .Point = point, .Complexity = complexity}, std::nullopt,
            {Owner::None(), [&](bool ok, uint64_t flight) { answer.emplace(ok, flight); }});
        client.WaitUntil([&] { return answer.has_value(); });
        client.Run(1);
        // An EXPECT, since the fatal ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(answer->first) << "point " << point;
        return answer->second;
    }
    // A started mission ends with its result sent as the battle sends it, and its battle gives way without a second.
    void Finish(uint64_t flight) {
        // The battle is dropped first and the victory is then reported by hand, so nobody has to
        // fly it. The flight number must be the one that Start returned, as it ties the result to
        // the started mission.
        AppController::Gameplay()->AbortGame();
        bool ended = false;
        auto complete = Make<GameplayCompleteHolder>(MissionResultData{.Flight = flight, .IsVictory = true});
        AppController::Server()->CompleteMission(complete, {Owner::None(), [&] { ended = true; }});
        client.WaitUntil([&] { return ended; });
        client.Run(1);
    }
    // Each point is started and finished before the next one. The tests call this before their
    // first Reroll, which is what makes that reset the free one.
    void CompleteTutorial() {
        for (const int32_t point : {1, 2})
            Finish(Start(TutorialId(), point, MissionComplexity::Easy));
    }
    // Returns once the reset has been answered, whether it was free or paid. The callback writes
    // to a local, so the wait also keeps that local alive until then.
    void Reroll() {
        bool done = false;
        Event()->Reroll({Owner::None(), [&] { done = true; }});
        client.WaitUntil([&] { return done; });
    }
    // Copies the day out of the server's model; the turn is used only for reading. If the event
    // has no stored entry the result is empty, so check the sizes before indexing into it.
    ServerDay StoredDay() {
        ServerDay day;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ChangedModePointsData& entry : OrEmpty(turn.Me().Model().changedModePoints))
                if (entry.Mode == EventId() && entry.Data)
                    day.Points = OrEmpty(entry.Data->Points);
            for (const ModifiersData& entry : OrEmpty(turn.Me().Model().modifiers))
                if (entry.Mode == EventId() && entry.Data)
                    for (const PointModifierDataItem& item : OrEmpty(entry.Data->Points))
                        day.Modifiers[item.Point] = item.Config.Id;
        });
        return day;
    }
    // A drawn point only names another mode and a point in it. The mission is read from that
    // mode's config, so the tests need no fixed mission ids.
    static GameMissionConfigLink SourceMission(const ChangedPointDataItem& item) {
        return ConfigId<ModeConfig>(item.ChangedMode).Load()->GetPoint(item.ChangedPoint)->Mission;
    }
    // Compares identity, not content. The cast brings both sides to the same interface type; data
    // that does not implement it becomes null and matches only an empty mode.
    static bool IsActual(const Ref<IUniversalEventModeData>& mode, const IModeData& data) {
        return mode.Get() == dynamic_cast<const IUniversalEventModeData*>(&data);
    }

    ClientDriver client;
};

TEST_F(UniversalEvent, CompletingTheTutorialMakesTheFirstResetFreeAndItsPointsFlyTheServersItems) {
    client.Boot();
    const Ref<UniversalEventModeData> event = Event();
    ASSERT_TRUE(event);
    const Ref<UniversalEventTutorialModeData> tutorial = event->TutorialMode();
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(event->Available()) << "its game event can be switched on";
    EXPECT_TRUE(event->IsTutorialActive());
    EXPECT_FALSE(event->FreeRerollAvailable()) << "the tutorial is still to be flown";
    EXPECT_TRUE(IsActual(event->ActualMode(), *tutorial));
    EXPECT_EQ(tutorial->GetModifier(1)->ShortName(), "ShieldedStart") << "the first modifier of the point's config";
    EXPECT_FALSE(tutorial->GetModifier(3));
    EXPECT_FALSE(event->GetPointData(1)->Mission()) << "no point drawn yet";
    EXPECT_TRUE(client.Lines.Has("No generated point 1"));

    CompleteTutorial();
    EXPECT_TRUE(event->FreeRerollAvailable());
    EXPECT_TRUE(event->IsTutorialActive()) << "until the first points come";
    EXPECT_TRUE(IsActual(event->ActualMode(), *tutorial));

    // Read after the tutorial, so that only the reset lies between the two counts.
    const int32_t crystals = CrystalCount();
    int changes = 0;
    event->ChangeEvent.Add(Owner::None(), [&](IModeData&) { ++changes; });
    Reroll();
    EXPECT_EQ(CrystalCount(), crystals) << "the first reset is free";
    // At least one, as the number of notifications that a reset raises is not part of the rule.
    EXPECT_GE(changes, 1);
    EXPECT_FALSE(event->IsTutorialActive());
    EXPECT_FALSE(event->FreeRerollAvailable());
    EXPECT_TRUE(IsActual(event->ActualMode(), *event));
    EXPECT_TRUE(event->PointsGeneratedPeriod().IsActive());

    const ServerDay day = StoredDay();
    // Fatal on purpose: the lines below index the points and look up the modifiers without further
    // checks.
    ASSERT_EQ(day.Points.size(), 3u) << "one source point for each event point";
    ASSERT_EQ(day.Modifiers.size(), 3u) << "and one modifier each";
    // Kept through the flight and the refused request below, to show that the battle uses this
    // very point and that its result lands on it.
    const Ptr<ModePointData> first = event->GetPointData(1);
    const MissionComplexity complexity = event->TypedConfig().GetPointComplexity(1);
    EXPECT_EQ(first->Mission().Id(), SourceMission(day.Points[0]).Id());
    EXPECT_EQ(event->GetModifier(1)->ConfigId(), day.Modifiers.at(1));
    const auto modifiers = event->GetModifiers(*first, complexity);
    ASSERT_FALSE(modifiers.empty());
    EXPECT_EQ(modifiers.back().Id, day.Modifiers.at(1)) << "the day's modifier closes the flight's list";
    EXPECT_EQ(event->GetPointData(3)->Mission().Id(), SourceMission(day.Points[2]).Id());

    // The flight of event point 1 plays the source point's mission with the day's modifier.
    const uint64_t flight = Start(EventId(), 1, complexity);
    const std::optional<GameplayOptions>& options = AppController::Gameplay()->Options();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->Point, first);
    EXPECT_EQ(options->Point->Mission().Id(), SourceMission(day.Points[0]).Id());
    // The flight may carry other modifiers too, so only the presence of the day's one is checked.
    EXPECT_TRUE(std::ranges::any_of(options->ComplexityModifiers, [&](const Ptr<ComplexityModifierBaseConfig>& m) {
        return m->ConfigId() == day.Modifiers.at(1);
    }));
    Finish(flight);
    EXPECT_EQ(first->ComplexityResult(), complexity);

    // A refused answer to the info request changes nothing and raises nothing.
    client.Server().Plan("GetUniversalEventModeInfoRequest", Fault::Refuse);
    // The count before the request. Waiting for it to rise proves that the refusal was handled;
    // without that, the checks for "nothing changed" could pass before any answer came.
    const int skipped = client.Lines.Count("Skip request error");
    const int heard = changes;
    const DateTime generated = event->PointsGeneratedPeriod().GenerateTime();
    event->UpdateModeInfo();
    client.WaitUntil([&] { return client.Lines.Count("Skip request error") > skipped; });
    EXPECT_EQ(changes, heard);
    EXPECT_FALSE(event->IsTutorialActive());
    EXPECT_EQ(first->Mission().Id(), SourceMission(day.Points[0]).Id());
    EXPECT_EQ(event->GetModifier(1)->ConfigId(), day.Modifiers.at(1));
    EXPECT_EQ(event->PointsGeneratedPeriod().GenerateTime(), generated);

    // A fresh login brings the same day.
    client.CheckMirror();
    EXPECT_EQ(Event()->GetPointData(1)->Mission().Id(), SourceMission(day.Points[0]).Id());
    EXPECT_EQ(Event()->GetModifier(2)->ConfigId(), day.Modifiers.at(2));
    EXPECT_FALSE(Event()->IsTutorialActive());
}

TEST_F(UniversalEvent, ALaterResetIsPaidAndNewPointsStartTheResultsAfreshAsDoesTheNextDay) {
    client.Boot();
    CompleteTutorial();
    Reroll();
    Won(EventId(), 1);
    // Read after the win, so the difference of 10 is the reset's price alone.
    const int32_t crystals = CrystalCount();
    Reroll();
    EXPECT_EQ(CrystalCount(), crystals - 10) << "the price of a reset";
    EXPECT_EQ(Event()->GetPointData(1)->ComplexityResult(), MissionComplexity::None);
    // The stored day is read again, because the second reset has drawn new points.
    EXPECT_EQ(Event()->GetPointData(1)->Mission().Id(), SourceMission(StoredDay().Points[0]).Id());

    // Point 2 gets a result so that the next day has something to clear.
    Won(EventId(), 2);
    // Only 21 hours after the noon start, yet the points are out of date: the period follows the
    // calendar day, not a span of 24 hours.
    client.Clock.Set(DateTime(2030, 3, 21, 9, 0, 0, DateTimeKind::Utc));
    client.Run(1);
    EXPECT_FALSE(Event()->PointsGeneratedPeriod().IsActive()) << "yesterday's points";
    EXPECT_FALSE(Event()->IsTutorialActive()) << "they stay until replaced";
    Event()->UpdateModeInfo();
    client.WaitUntil([&] { return Event()->PointsGeneratedPeriod().IsActive(); });
    EXPECT_EQ(Event()->PointsGeneratedPeriod().GenerateTime().Date(),
              DateTime(2030, 3, 21, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Event()->GetPointData(2)->ComplexityResult(), MissionComplexity::None);
    EXPECT_EQ(Event()->GetPointData(2)->Mission().Id(), SourceMission(StoredDay().Points[1]).Id());
}

TEST_F(UniversalEvent, TheEnemiesFollowTheLastBossSectorClearedAndNeverFallBelowOne) {
    client.Boot();
    const Ptr<GameMissionConfig> mission =
        ConfigId<GameMissionConfig>(ConfigUtils::IdOf("missions/FirstContact")).Load();
    const Ref<UniversalEventModeData> event = Event();
    // Expected levels are taken from the mission configs, with the offset applied here, rather
    // than written as numbers.
    EXPECT_EQ(event->GetStageLevel(1, *mission, MissionComplexity::Normal), mission->NormalLevel)
        << "without story progress the mission's own level";
    const ResourceId story(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
    Won(story, 1);
    EXPECT_EQ(event->GetStageLevel(2, *mission, MissionComplexity::Normal), mission->NormalLevel - 1)
        << "story point 1 sets the level, lowered early in the story";
    Won(story, 2);
    Won(story, 3);
    // The mission that story point 2 flies.
    const Ptr<GameMissionConfig> second = ConfigId<GameMissionConfig>(ConfigUtils::IdOf("missions/Driftline")).Load();
    EXPECT_EQ(event->GetStageLevel(1, *mission, MissionComplexity::Easy), 1) << "level 1 lowered by one is 1";
    EXPECT_EQ(event->GetStageLevel(3, *mission, MissionComplexity::Hard), second->HardLevel)
        << "no boss yet: story point 2 sets it, and point 3 has no offset";
    // Goes one point past the boss of sector 10, so the level expected next comes from the last
    // boss cleared and not from the newest win.
    for (int32_t point = 4; point <= 11; ++point)
        Won(story, point);
    const Ptr<GameMissionConfig> boss = ConfigId<GameMissionConfig>(ConfigUtils::IdOf("missions/CitadelGate")).Load();
    EXPECT_EQ(event->GetStageLevel(1, *mission, MissionComplexity::Easy), boss->EasyLevel)
        << "the boss of sector 10, with no offset past progress 9";
    EXPECT_EQ(event->TutorialMode()->GetStageLevel(1, *boss, MissionComplexity::Easy), second->EasyLevel)
        << "the tutorial names no point types, so story point 2 sets its level whatever mission it flies";
}

TEST_F(UniversalEvent, TheBonusShipsAreTheUnusedOnesOfTheFirstListForTheDayOfTheirHandOut) {
    const ResourceId survey(ConfigUtils::IdOf("universal_event/Survey"));
    const ResourceId story(ConfigUtils::IdOf("modes/Story"));
    // Must be set before the boot, which creates the account. The data has one ship for each case:
    // Kestrel unused in the first list, Vanta used there, and Halcyon only in the second list and
    // in another mode.
    client.ServerSetup.ShapeNewAccount = [&](ServerData& model) {
        model.bonusShips->push_back(BonusShips(
            survey, SurveyWednesday,
            {{{.Ship = Ship("Kestrel")}, {.Ship = Ship("Vanta"), .Used = true}}, {{.Ship = Ship("Halcyon")}}}));
        model.bonusShips->push_back(BonusShips(story, SurveyWednesday, {{{.Ship = Ship("Halcyon")}}}));
    };
    client.Boot();
    EXPECT_TRUE(Event()->IsBonusShipsPeriodActive());
    EXPECT_TRUE(IsBonus("Kestrel"));
    EXPECT_FALSE(IsBonus("Vanta")) << "used";
    EXPECT_FALSE(IsBonus("Halcyon")) << "only the first list counts, and not another mode's";

    int changes = 0;
    // Subscribed after the boot, so the count covers the hand-outs alone and can be checked
    // exactly.
    Event()->ChangeEvent.Add(Owner::None(), [&](IModeData&) { ++changes; });
    HandOut(BonusShips(story, SurveyWednesday, {{{.Ship = Ship("Vanta")}}}));
    EXPECT_EQ(changes, 0) << "another mode's hand-out";
    HandOut(BonusShips(survey, SurveyWednesday, {{{.Ship = Ship("Halcyon")}}}));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(IsBonus("Halcyon"));
    EXPECT_FALSE(IsBonus("Kestrel")) << "the new list replaces the old";

    int periodChanges = 0;
    Event()->BonusShipsPeriodChangeEvent.Add(Owner::None(), [&] { ++periodChanges; });
    // Half past midnight, 12.5 hours after the hand-out, is already another day. The test hands
    // out nothing new, so Halcyon stops being a bonus ship because its day is over, not because it
    // was used or replaced.
    client.Clock.Set(DateTime(2030, 3, 21, 0, 30, 0, DateTimeKind::Utc));
    client.Run(1);
    EXPECT_GE(periodChanges, 1);
    EXPECT_FALSE(Event()->IsBonusShipsPeriodActive()) << "yesterday's ships";
    EXPECT_FALSE(IsBonus("Halcyon"));
}

// The event's day turns at midnight, which the client may meet running, cut off from the server, or in one jump of
// its clock. Each way it holds what a fresh login brings.
enum class Midnight { Online, Offline, Jump };

// The base is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class UniversalEventDay : public UniversalEvent, public testing::WithParamInterface<Midnight> {
protected:
    // Puts the state into one string, so a single comparison covers it all and a failure prints
    // both days in full. The last value is the number of point 1's result.
    static std::string Day() {
        const Ref<UniversalEventModeData> event = Event();
        return Args("points of {0} active {1} tutorial {2} first {3} won {4}",
                    event->PointsGeneratedPeriod().GenerateTime().ToString(), event->PointsGeneratedPeriod().IsActive(),
                    event->IsTutorialActive(), event->GetPointData(1)->Mission().Id().Id,
                    static_cast<int>(event->GetPointData(1)->ComplexityResult()));
    }
};

TEST_P(UniversalEventDay, IsTheOneThatAFreshLoginBrings) {
    client.Boot();
    CompleteTutorial();
    Reroll();
    // Gives the old day a result, so the comparison also shows how midnight treats it.
    Won(EventId(), 1);
    // All three ways end at this same time, which keeps their results comparable.
    const DateTime morning(2030, 3, 21, 9, 0, 0, DateTimeKind::Utc);
    switch (GetParam()) {
    case Midnight::Online:
        // Five seconds before midnight; the ten seconds that follow carry the connected client
        // across it.
        client.Clock.Set(DateTime(2030, 3, 20, 23, 59, 55, DateTimeKind::Utc));
        client.Run(10);
        client.Clock.Set(morning);
        break;
    case Midnight::Offline:
        // The port is closed before the connections are cut, otherwise the client could connect
        // again at once.
        client.Server().SetGamePortOpen(false);
        client.Server().ResetConnections();
        client.Run(2);
        client.Clock.Set(morning);
        client.Run(5);
        client.Server().SetGamePortOpen(true);
        // Long enough for the client to find the open port again and catch up before its day is
        // read.
        client.Run(35);
        break;
    case Midnight::Jump: client.Clock.Set(morning); break;
    }
    client.Run(3);
    // Must be read before CheckMirror, whose fresh login would replace the state under test.
    const std::string held = Day();
    client.CheckMirror();
    EXPECT_EQ(Day(), held);
}

// Names the cases in the test list, where gtest would otherwise show the indexes 0, 1 and 2.
std::string NameOf(const testing::TestParamInfo<Midnight>& info) {
    switch (info.param) {
    case Midnight::Online: return "Online";
    case Midnight::Offline: return "Offline";
    case Midnight::Jump: return "Jump";
    }
    return "";
}

// With no prefix given, the test names begin directly with UniversalEventDay.
INSTANTIATE_TEST_SUITE_P(, UniversalEventDay, testing::Values(Midnight::Online, Midnight::Offline, Midnight::Jump),
                         NameOf);

} // namespace
} // namespace corvane
