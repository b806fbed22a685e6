/*
 * Tests the mode data that stands over a mode's config: a map of points with chapters, progress,
 * stars, modifiers and locks, and a mode of a single mission. Progress comes in as one record per
 * point through SetData; the mode works out its last completed and next point from these records
 * and raises ChangeEvent. The config stays shared with the test, which changes some of its fields
 * after the mode is built and expects the next answer to follow. A period decides whether progress
 * counts, and a switchable one lets the tests turn it off and count how often it is asked.
 */
#include "game/ground/connection/data/model/progress_records.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/story_mode.h"

namespace corvane {
namespace {

// The rewards get the complexities 1, 2 and 4 in turn, one bit each. With 0 rewards the list stays
// unset, which is a different state from an empty list. Point 5 gets the mission id 905.
Ptr<ModePointConfig> Point(int16_t number, int rewards = 3) {
    auto point = Make<ModePointConfig>();
    point->Number = number;
    point->Mission = GameMissionConfigLink(ConfigId<GameMissionConfig>(900 + number));
    if (rewards > 0) {
        point->ComplexityRewards.emplace();
        for (int i = 0; i < rewards; ++i) {
            auto reward = Make<ModePointComplexityReward>();
            reward->Complexity = static_cast<MissionComplexity>(1 << i);
            point->ComplexityRewards->push_back(reward);
        }
    }
    return point;
}

// Only the start is given, because the mode works out where a chapter ends from the others.
Ptr<ModeChapter> Chapter(int32_t chapter, int32_t firstPoint) {
    auto data = Make<ModeChapter>();
    data->Chapter = chapter;
    data->FirstPoint = firstPoint;
    return data;
}

// A story map of points 1 to count, in chapters that start at the given points.
class MapModes : public BalanceConfigs {
protected:
    // The story asks the carrier's core-level table for the level that each point needs.
    MapModes() { ResourceSystem::CreateSingleton<CarrierMechanicsConfig>(); }

    // Replaces the points and chapters of _config and leaves its other fields, such as MaxPoint,
    // as the test set them. Chapters are numbered by their place in the list, so {21, 1, 11} gives
    // chapter 1 the start 21.
    Ptr<StoryModeData> Map(int16_t count, std::vector<int32_t> chapterStarts = {1}) {
        _config->Points.emplace();
        for (int16_t number = 1; number <= count; ++number)
            _config->Points->push_back(Point(number));
        _config->Chapters.emplace();
        for (size_t i = 0; i < chapterStarts.size(); ++i)
            _config->Chapters->push_back(Chapter(static_cast<int32_t>(i + 1), chapterStarts[i]));
        return Make<StoryModeData>(_config);
    }

    // The number has to be on the map: GetPointData gives null for a point beyond it, and the
    // result is used here without a check.
    static void Complete(const Ptr<StoryModeData>& mode, int32_t number,
                         MissionComplexity complexity = MissionComplexity::Easy, int32_t count = 1) {
        server_data::MapModePoint record;
        record.number = number;
        record.complexity = static_cast<int32_t>(complexity);
        record.count = count;
        mode->GetPointData(number)->SetData(record);
    }

    // Chapter number, first point and last point, with both ends belonging to the chapter.
    static std::vector<int32_t> Range(const Ptr<ModeChapterData>& chapter) {
        return {chapter->Chapter, chapter->FirstPoint, chapter->LastPoint};
    }

    // Stars are switched on here. A test that puts a new StoryModeConfig in its place starts from
    // that type's defaults instead.
    Ptr<StoryModeConfig> _config = [] {
        auto config = Make<StoryModeConfig>();
        config->IsForStars = true;
        return config;
    }();
};

TEST_F(MapModes, SortsItsPointsAndRunsEachChapterToTheNextOnesFirstPoint) {
    // Stored out of order, so finding 1 at index 0 and 3 at index 2 shows that the mode sorts for
    // itself.
    _config->Points = std::vector{Point(3), Point(1), Point(2)};
    auto mode = Make<StoryModeData>(_config);
    ASSERT_EQ(mode->Points().size(), 3u);
    EXPECT_EQ(mode->Points()[0]->Number(), 1);
    EXPECT_EQ(mode->Points()[2]->Number(), 3);
    EXPECT_EQ(mode->NextPoint()->Number(), 1) << "nothing completed: the lowest number";

    _config = Make<StoryModeConfig>();
    mode = Map(25, {21, 1, 11});
    ASSERT_EQ(mode->Chapters().size(), 3u);
    // Stored as chapter 1 from 21, 2 from 1 and 3 from 11: the numbers stay with their starts.
    EXPECT_EQ(Range(mode->Chapters()[0]), (std::vector{2, 1, 10}));
    // An end is the next start less one: 11 - 1 = 10 and 21 - 1 = 20. The last chapter has no next
    // one and runs to the map's last point, 25.
    EXPECT_EQ(Range(mode->Chapters()[1]), (std::vector{3, 11, 20}));
    EXPECT_EQ(Range(mode->Chapters()[2]), (std::vector{1, 21, 25}));

    _config = Make<StoryModeConfig>();
    // The limit cuts off points 11 to 20, and with them the chapter that starts at 11; the chapter
    // left ends at 10.
    _config->MaxPoint = 10;
    mode = Map(20, {1, 11});
    EXPECT_EQ(mode->Points().size(), 10u);
    EXPECT_FALSE(mode->GetPointData(11)) << "beyond MaxPoint there is no point";
    ASSERT_EQ(mode->Chapters().size(), 1u);
    EXPECT_EQ(mode->Chapters()[0]->LastPoint, 10);
}

TEST_F(MapModes, FollowsTheLastCompletedPointAndLocksThePointsAfterTheNext) {
    const Ptr<StoryModeData> mode = Map(5);
    EXPECT_FALSE(mode->LastPoint());
    Complete(mode, 1);
    // Point 2 is left out. The last point is still 3, so progress need not be an unbroken run.
    Complete(mode, 3);
    EXPECT_EQ(mode->LastPoint()->Number(), 3);
    EXPECT_EQ(mode->NextPoint()->Number(), 4);
    EXPECT_FALSE(mode->GetPointData(2)->IsLockedByPoint()) << "out of order, point 2 is behind the next";
    EXPECT_FALSE(mode->GetPointData(4)->IsLockedByPoint());
    EXPECT_TRUE(mode->GetPointData(5)->IsLockedByPoint());
    // The lock is worked out from the config when asked, so clearing the flag opens point 5
    // without any new record.
    _config->ChainPointsProgression = false;
    EXPECT_FALSE(mode->GetPointData(5)->IsLockedByPoint());

    Complete(mode, 4);
    Complete(mode, 5);
    // The point after 5 would be 6, which the map lacks, so the answer is null and a caller has to
    // check it before use.
    EXPECT_FALSE(mode->NextPoint()) << "past the map's last point";
}

TEST_F(MapModes, TellsItsListenersAboutAPointAfterForgettingTheOldProgress) {
    const Ptr<StoryModeData> mode = Map(5);
    Complete(mode, 1);
    // This read comes before the listener is added and gives the mode an answer to remember. If
    // the event were raised before that answer was dropped, the listener would see 1 and 2 in
    // place of 2 and 3.
    ASSERT_EQ(mode->NextPoint()->Number(), 2);
    std::vector<int32_t> seen;
    mode->ChangeEvent.Add(mode, [&](IModeData& changed) {
        seen.push_back(changed.LastPoint()->Number());
        seen.push_back(changed.NextPoint()->Number());
    });
    Complete(mode, 2);
    // Two values and not four: one record raises the event once.
    EXPECT_EQ(seen, (std::vector{2, 3}));
}

TEST_F(MapModes, OpensAComplexityOnlyAfterTheOneBeforeIt) {
    const Ptr<StoryModeData> mode = Map(1);
    const Ptr<ModePointData> point = mode->GetPointData(1);
    using C = MissionComplexity;
    struct Row {
        C Result;
        std::vector<bool> OpenAt; // Easy, Normal, Hard, a team-up tier.
    };
    // The rows run in order on one point, each record replacing the one before. Easy opens Normal
    // and Normal opens Hard, while the team-up tier stays shut even after Hard.
    const std::vector<Row> table = {{C::None, {true, false, false, false}},
                                    {C::Easy, {true, true, false, false}},
                                    {C::Normal, {true, true, true, false}},
                                    {C::Hard, {true, true, true, false}}};
    for (const Row& row : table) {
        Complete(mode, 1, row.Result);
        const std::vector<bool> open = {point->IsAvailable(C::Easy), point->IsAvailable(C::Normal),
                                        point->IsAvailable(C::Hard), point->IsAvailable(C::TeamUpBronze)};
        EXPECT_EQ(open, row.OpenAt) << "after " << ToString(row.Result);
    }
}

TEST_F(MapModes, CountsStarsByResultAndRewardsAndAtMostThreeForAMissionPointWithRewardsAndOneWithout) {
    // Points 1 to 4 carry 0, 2, 3 and 2 rewards. A result that reaches the highest rewarded
    // complexity is worth three stars, as Normal is on point 4; Easy out of two and Normal out of
    // three stop one short and give 2.
    _config->Points = std::vector{Point(1, 0), Point(2, 2), Point(3, 3), Point(4, 2)};
    _config->Points->push_back(Point(5));
    // Point 5 keeps its three rewards but loses its mission, which alone takes it out of the
    // maximum.
    _config->Points->back()->Mission = {};
    const auto mode = Make<StoryModeData>(_config);
    Complete(mode, 1, MissionComplexity::Easy);
    Complete(mode, 2, MissionComplexity::Easy);
    Complete(mode, 3, MissionComplexity::Normal);
    Complete(mode, 4, MissionComplexity::Normal);
    const auto stars = [&](int32_t number) { return mode->GetPointData(number)->Stars(); };
    EXPECT_EQ(stars(1), 3) << "one complexity is worth all three";
    EXPECT_EQ(stars(2), 2);
    EXPECT_EQ(stars(3), 2);
    EXPECT_EQ(stars(4), 3);
    // Chapter 0 asks for the whole map. Both totals come to 10, but by different sums: 3 + 2 + 2 +
    // 3 earned, and 1 + 3 + 3 + 3 + 0 as the maximum.
    EXPECT_EQ(mode->GetStars(0), 10);
    EXPECT_EQ(mode->GetMaxStars(0), 10) << "1 for point 1 without rewards, none for point 5 without a mission";
    _config->Points->front()->ComplexityRewards.emplace();
    EXPECT_EQ(mode->GetMaxStars(0), 10) << "an empty array counts as none";
    EXPECT_EQ(mode->GetStars(2), 0) << "a chapter that the map does not have";
    _config->IsForStars = false;
    EXPECT_EQ(stars(4), 0);
    EXPECT_EQ(mode->GetMaxStars(0), 0);
}

TEST_F(MapModes, GivesTheModesModifiersThatApplyAndThenThePointsOwn) {
    // Such a link holds a bare id with no config behind it. That is enough for the mode's
    // GetModifiers, which hands back ids.
    const auto modifier = [](uint32_t id) {
        return ComplexityModifierConfigLinkSafe(ConfigId<ComplexityModifierBaseConfig>(id));
    };
    const auto conditional = [&](MissionComplexity complexity, uint32_t id, bool holds) {
        auto entry = Make<ConditionalComplexityModifier>();
        entry->Complexity = complexity;
        entry->Modifier = modifier(id);
        entry->Condition = Make<Condition>();
        entry->Condition->ForceResultValue = holds;
        return entry;
    };
    const Ptr<StoryModeData> mode = Map(1);
    const Ptr<ModePointData> point = mode->GetPointData(1);
    point->Config()->Modifiers = std::vector{modifier(7)};
    const auto ids = [&](MissionComplexity complexity) {
        std::vector<uint32_t> result;
        for (const auto id : mode->GetModifiers(*point, complexity))
            result.push_back(id.Id);
        return result;
    };
    EXPECT_EQ(ids(MissionComplexity::Hard), (std::vector<uint32_t>{7})) << "without the mode's list, the point's own";
    // 3 is the bits 1 and 2 together. Normal is 2 and falls within it; Hard is 4 and does not, so
    // entry 1 drops out at Hard. The entry marked None applies at both.
    const auto both = static_cast<MissionComplexity>(3);
    _config->Modifiers = std::vector{conditional(both, 1, true), conditional(MissionComplexity::None, 2, true),
                                     conditional(MissionComplexity::None, 3, false)};
    // Entry 3 is missing because its condition does not hold, and the point's own 7 comes last
    // however many of the mode's entries apply.
    EXPECT_EQ(ids(MissionComplexity::Normal), (std::vector<uint32_t>{1, 2, 7}));
    EXPECT_EQ(ids(MissionComplexity::Hard), (std::vector<uint32_t>{2, 7}));
    EXPECT_TRUE(point->GetModifiers(MissionComplexity::Hard).empty()) << "ids that name no config are dropped";
}

TEST_F(MapModes, LocksAPointWhileThePlayerLacksItsShipAndNamesWhatItNeeds) {
    const Ptr<StoryModeData> mode = Map(2);
    const Ptr<ModePointData> point = mode->GetPointData(1);
    ShipConfigLink ship;
    // Starts as None, so the C expected below must have been written by the call: the rank is
    // filled in even when the point is not locked.
    Rank rank = Rank::None;
    EXPECT_FALSE(point->IsLockedByShip(MissionComplexity::Easy, &ship, &rank));
    EXPECT_FALSE(ship);
    EXPECT_EQ(rank, Rank::C);
    point->Config()->LockShipConfig = ShipConfigLink(ConfigId<ShipConfig>(31));
    // This is the same rank that was reported without a lock, so it is the missing ship that
    // closes the point.
    point->Config()->LockShipRank = Rank::C;
    EXPECT_TRUE(point->IsLockedByShip(MissionComplexity::Easy, &ship, &rank)) << "a ship not owned has no rank";
    EXPECT_EQ(ship.ConfigId(), 31u);
    EXPECT_FALSE(point->IsAvailable(MissionComplexity::Easy));
    // No point is given here. Point 2 has no ship lock, so the answer agrees with point 1, the
    // map's next point.
    EXPECT_TRUE(mode->IsLockedByShip(nullptr, MissionComplexity::Easy));
}

TEST_F(MapModes, ReadsAComplexityThatNamesNoneAsNone) {
    const Ptr<StoryModeData> mode = Map(1);
    EXPECT_TRUE(mode->GeneratedPeriod().IsActive()) << "the story always counts";
    server_data::MapModePoint record;
    record.number = 1;
    record.complexity = 3; // No complexity of its own.
    record.count = 4;
    mode->GetPointData(1)->SetData(record);
    // An unknown complexity spoils only the result: the play count of 4 is kept, but the point
    // does not count as completed.
    EXPECT_EQ(mode->GetPointData(1)->ComplexityResult(), MissionComplexity::None);
    EXPECT_EQ(mode->GetPointData(1)->PlayCount(), 4);
    EXPECT_FALSE(mode->LastPoint());
}

TEST_F(MapModes, AModeOfOneMissionHandsOutANewPointEachTime) {
    auto config = Make<SinglePointMode>();
    config->Point = Point(1);
    const auto mode = Make<SingleMissionModeData<SinglePointMode>>(config, Make<InfinityGeneratedPeriod>());
    // Both calls build a new point over the one config, so the mode itself keeps no progress. Code
    // that needs the state of a point has to hold on to the pointer it was given.
    const Ptr<ModePointData> first = mode->NextPoint();
    const Ptr<ModePointData> second = mode->GetPointData(7);
    ASSERT_TRUE(first);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Config(), config->Point) << "whatever the number asked for";
    EXPECT_EQ(second->PlayCount(), 0);
    EXPECT_FALSE(mode->LastPoint());
    EXPECT_TRUE(mode->Points().empty());
}

// A period that the test switches by hand.
class SwitchedPeriod final : public Object, public IGeneratedPeriod {
public:
    DateTime GenerateTime() const override { return DateTime::MinValue; }
    void SetGenerateTime(DateTime) override {}
    // Const, as the interface has it, although it counts its calls.
    bool IsActive() const override {
        ++Reads;
        return _active;
    }
    TimeSpan Remaining() const override { return TimeSpan::Zero; }
    void Dispose() override { ++Disposed; }

    // The flag changes before the event is raised, so a listener that asks IsActive gets the new
    // state.
    void Switch(bool active) {
        _active = active;
        ChangeEvent();
    }

    int Disposed = 0;
    // Every point's result asks the period, so this counts the points that were looked at.
    mutable int Reads = 0;

private:
    bool _active = true;
};

TEST_F(MapModes, HidesItsProgressWhileItsPeriodDoesNotCountAndBringsItBackUnchanged) {
    _config->Points = std::vector{Point(1), Point(2)};
    const auto period = Make<SwitchedPeriod>();
    // MapModeData is built directly because its constructor takes the period, which lets the test
    // pass in its own.
    const auto mode = Make<MapModeData<StoryModeConfig>>(_config, period);
    server_data::MapModePoint record;
    record.number = 1;
    record.complexity = static_cast<int32_t>(MissionComplexity::Hard);
    record.count = 2;
    record.challengeCount = 1;
    mode->GetPointData(1)->SetData(record);
    int changes = 0;
    mode->ChangeEvent.Add(mode, [&](IModeData&) { ++changes; });

    period->Switch(false);
    // The stored record is hidden, not erased. Nothing is written between the two switches, so the
    // Hard and the 2 plays that come back below are the ones stored above.
    const Ptr<ModePointData> point = mode->GetPointData(1);
    EXPECT_EQ(changes, 1) << "a change of the period is a change of the mode";
    EXPECT_EQ(point->ComplexityResult(), MissionComplexity::None);
    EXPECT_EQ(point->PlayCount(), 0);
    EXPECT_EQ(point->ChallengeCount(), 0);
    EXPECT_EQ(point->Stars(), 0);
    EXPECT_FALSE(mode->LastPoint());
    // With its progress hidden the map begins again at point 1.
    EXPECT_EQ(mode->NextPoint()->Number(), 1);

    period->Switch(true);
    EXPECT_EQ(point->ComplexityResult(), MissionComplexity::Hard);
    EXPECT_EQ(point->PlayCount(), 2);
    EXPECT_EQ(mode->NextPoint()->Number(), 2);

    // The two switches so far made two changes, and the third one must add none. Disposing the
    // mode also disposes the period it was given, exactly once.
    mode->Dispose();
    period->Switch(false);
    EXPECT_EQ(changes, 2) << "a disposed mode hears its period no more";
    EXPECT_EQ(period->Disposed, 1);
}

// A screen asks every point of a long map whether it is open and how it stands; the map keeps its last point, so
// the answers do not walk the whole map for each point, whether none, some or all of it is completed.
TEST_F(MapModes, ALongMapAnswersForEachPointWithoutWalkingItAgain) {
    constexpr int16_t count = 1000;
    _config->Points.emplace();
    for (int16_t number = 1; number <= count; ++number)
        _config->Points->push_back(Point(number));
    const auto period = Make<SwitchedPeriod>();
    const auto mode = Make<MapModeData<StoryModeConfig>>(_config, period);
    const auto complete = [&](int32_t number) {
        server_data::MapModePoint record;
        record.number = number;
        record.complexity = static_cast<int32_t>(MissionComplexity::Easy);
        record.count = 1;
        mode->GetPointData(number)->SetData(record);
    };
    // Reads is set to zero first, so a bound check covers one pass over the points and not the
    // records written before it.
    const auto askEveryPoint = [&] {
        period->Reads = 0;
        int32_t open = 0;
        for (const Ptr<ModePointData>& point : mode->Points())
            open += point->IsAvailable(MissionComplexity::Easy) && !point->IsLockedByPoint() ? 1 : 0;
        return open;
    };
    // Ten reads a point allow 10,000 in all. Walking 1000 points again for each of the 1000 would
    // come near 1,000,000, so the bound catches that and still leaves room for small changes in
    // how a point is answered.
    const int bound = 10 * count;

    EXPECT_EQ(askEveryPoint(), 1) << "nothing completed: only the first point";
    EXPECT_LT(period->Reads, bound);
    complete(1);
    complete(2);
    // Points 1 and 2 stay open once completed, and point 3 is the next: three in all.
    EXPECT_EQ(askEveryPoint(), 3);
    EXPECT_LT(period->Reads, bound);
    for (int32_t number = 3; number <= count; ++number)
        complete(number);
    // A finished map has no next point, and that must not lock any of its points.
    EXPECT_EQ(askEveryPoint(), count);
    EXPECT_LT(period->Reads, bound);
    EXPECT_FALSE(mode->NextPoint());
    EXPECT_EQ(mode->LastPoint()->Number(), count);
}

} // namespace
} // namespace corvane
