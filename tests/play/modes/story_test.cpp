/*
 * Drives a client through ClientDriver against a server whose new account has been given cleared
 * story points, and checks what the mode manager makes of the login and of later pushes. The
 * account must be shaped before Boot. After it a test alters the server, by the unlock cheat or a
 * direct Change, and reads modes and points through AppController once the push has arrived. The
 * last test needs no client: it compiles altered copies of the assets and compares the errors.
 */
#include "base/files.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/story_mode.h"
#include "game/model/social/notifications/i_notification_manager.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/story_core.h"
#include "support/client/story_progress.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

class Story : public testing::Test {
protected:
    // Only prepares the server. Each test calls Boot itself, so that it can first replace
    // ShapeNewAccount. AllowsCheats is there for the requests that UnlockStory sends.
    Story() {
        client.ServerSetup.AllowsCheats = true;
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
    }

    static Ref<IModeData> StoryMode() {
        return AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id());
    }
    static Ptr<ModePointData> Point(int32_t number) { return StoryMode()->GetPointData(number); }

    // Clears the story up to the point last by a cheat request and runs the client until the
    // answer comes. The callback writes to a local by reference, so the method must not return
    // earlier. Callers read the new progress straight afterwards, which holds only while the
    // pushed points are applied before the answer is heard.
    void UnlockStory(int32_t last, MissionComplexity complexity) {
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::UnlockStory(
            last, StoryId(), static_cast<int32_t>(complexity), {Owner::None(), [&] { answered = true; }}));
        client.WaitUntil([&] { return answered; });
    }

    ClientDriver client;
};

TEST_F(Story, ShowsTheProgressChapterAndLocksThatTheLoginBrings) {
    client.Boot();
    const Ref<IModeManager> modes = AppController::Mode();
    ASSERT_TRUE(StoryMode());
    EXPECT_TRUE(StoryMode().Is<IStoryModeData>());
    EXPECT_EQ(modes->ModeAs<StoryModeData>(ModeGameplayType::Story).Get(), StoryMode().As<StoryModeData>().Get());
    EXPECT_FALSE(modes->ModeAs<StoryModeData>(ModeGameplayType::TestDrive)) << "no mode of that kind";
    EXPECT_THROW(modes->ModeAs<SingleMissionModeData<SinglePointMode>>(StoryMode()->Config()), StateError)
        << "a mode of another type is an error, not a null";
    EXPECT_EQ(modes->Progress(), 3);
    EXPECT_EQ(modes->Chapter(), 1);
    ASSERT_EQ(modes->Chapters().size(), 2u);
    EXPECT_FALSE(modes->GetChapter(1)->Locked());
    EXPECT_TRUE(modes->GetChapter(2)->Locked());
    EXPECT_EQ(modes->GetChapter(1)->Stars(), 3) << "one star for each of three points cleared at Easy";

    // Point 4 is open at Easy only. In the sample nothing else holds it; in a chapter that waits for the core, the
    // progress before it reaches core level 2, which the player's carrier has once the turret manager reports it.
    EXPECT_EQ(Point(4)->UnlockCoreLevel(), 1);
    EXPECT_TRUE(Point(4)->IsAvailable(MissionComplexity::Easy));
    EXPECT_EQ(Point(13)->UnlockCoreLevel(), 2) << "the sample's last point waits for core level 2";
    // Raises the core level that point 4 waits for from 1 to 2, so the checks of the open point
    // have to come before this call.
    GateTheStoryByTheCore(client);
    const auto& story = dynamic_cast<const ModeDataBase&>(Point(4)->Mode());
    // The point, ship and complexity locks are each shown open at Easy, so that the core level
    // alone accounts for IsAvailable being false below.
    EXPECT_FALSE(Point(4)->IsLockedByPoint());
    EXPECT_FALSE(Point(4)->IsLockedByShip(MissionComplexity::Easy));
    EXPECT_FALSE(story.IsLockedByComplexity(*Point(4), MissionComplexity::Easy));
    EXPECT_TRUE(story.IsLockedByComplexity(*Point(4), MissionComplexity::Normal));
    EXPECT_EQ(Point(4)->UnlockCoreLevel(), 2);
    EXPECT_TRUE(Point(4)->IsLockedByCoreLevel());
    EXPECT_FALSE(Point(4)->IsAvailable(MissionComplexity::Easy));
    EXPECT_TRUE(Point(5)->IsLockedByPoint());
    EXPECT_TRUE(Point(7)->IsLockedByShip(MissionComplexity::Easy)) << "the sample's point 7 waits for a ship";
    EXPECT_EQ(Point(4)->Title(), "Sector 4");

    const Ptr<ShopItemConfigPrice> price = modes->GetPrice(*Point(4), MissionComplexity::Easy, false);
    ASSERT_TRUE(price);
    EXPECT_EQ(price->Value, 5) << "a point without a price of its own costs the mode's";
    EXPECT_FALSE(modes->GetAvailableModeConfig(3));
    EXPECT_EQ(modes->GetAvailableModeConfig(0), StoryMode()->Config());

    // The helper's price depends on the complexity too: point 3 is cleared at Easy only, so
    // helping there costs 1 of the free currency, while at Normal the last argument changes
    // nothing and the price stays 5.
    const Ptr<ShopItemConfigPrice> helping = modes->GetPrice(*Point(3), MissionComplexity::Easy, true);
    EXPECT_EQ(helping->Value, 1) << "a helper at a complexity the point has cleared";
    EXPECT_EQ(helping->CurrencyConfig.ConfigId(), AppController::Currency()->FreeCurrency()->Config()->ConfigId());
    EXPECT_EQ(modes->GetPrice(*Point(3), MissionComplexity::Normal, true)->Value, 5);

    ModePointCondition condition;
    condition.Mode = StoryMode()->Config();
    // Progress is 3 here. An upper bound of 3 passes, so the bound is inclusive; the range 4 to 9
    // below fails because 3 lies under it.
    condition.MaxPointNumber = 3;
    EXPECT_TRUE(condition.Check());
    condition.MinPointNumber = 4;
    condition.MaxPointNumber = 9;
    EXPECT_FALSE(condition.Check());
    condition.Mode = ModeConfigLink(ConfigId<ModeConfig>(0xBADu));
    condition.Not = true;
    EXPECT_TRUE(condition.Check()) << "a mode that the manager does not hold gives Not";

    // With the core that the progress allows, point 4 is open, at Easy only, and point 5 still waits for it.
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // The turn sets the level on the server and the client learns of it by the pushed player,
    // hence the wait on the lock instead of a check straight away.
    client.Server().Change(uid, [](Turn& turn) {
        turn.Me().Player().CoreLevel = 2;
        turn.Me().PushPlayer();
    });
    client.WaitUntil([] { return !Point(4)->IsLockedByCoreLevel(); });
    EXPECT_TRUE(Point(4)->IsAvailable(MissionComplexity::Easy));
    EXPECT_FALSE(Point(4)->IsAvailable(MissionComplexity::Normal));
    EXPECT_FALSE(Point(5)->IsAvailable(MissionComplexity::Easy));
}

TEST_F(Story, FollowsThePushedPointsAndCountsTheirStarsAgain) {
    client.Boot();
    const Ref<IModeManager> modes = AppController::Mode();
    std::vector<int32_t> lastSeen;
    // The listener is added after Boot, so it hears the cheat's changes and none of the login's.
    StoryMode()->ChangeEvent.Add(Owner::None(),
                                 [&](IModeData& mode) { lastSeen.push_back(mode.LastPoint()->Number()); });

    UnlockStory(4, MissionComplexity::Normal);
    // The cheat pushes points 1 to 4 one by one. The changes to 1, 2 and 3 leave the last point at
    // 3, and the fourth moves it to 4.
    EXPECT_THAT(lastSeen, testing::ElementsAre(3, 3, 3, 4)) << "each listener reads the progress after its change";
    EXPECT_EQ(modes->Progress(), 4);
    EXPECT_EQ(Point(4)->ComplexityResult(), MissionComplexity::Normal);
    EXPECT_EQ(Point(4)->PlayCount(), 1);
    EXPECT_EQ(Point(1)->PlayCount(), 2);
    // Four points at Normal give 4 x 2 = 8. Adding to the 3 stars of the login instead would give
    // 11.
    EXPECT_EQ(modes->GetChapter(1)->Stars(), 8) << "two stars each, counted again on the push";
    EXPECT_FALSE(Point(5)->IsLockedByPoint());

    UnlockStory(12, MissionComplexity::Easy);
    EXPECT_EQ(modes->Chapter(), 2);
    EXPECT_FALSE(modes->GetChapter(2)->Locked());
}

TEST_F(Story, ASpecialPointWaitsForItsStorySectorAndIsNamedByItAndItsShip) {
    client.Boot();
    const Ref<IModeData> special = AppController::Mode()->Mode(MechanicConfig::Instance()->SpecModeConfig.Id());
    ASSERT_TRUE(special);
    const Ptr<ModePointData> first = special->GetPointData(1);
    const Ptr<ModePointData> second = special->GetPointData(2);
    EXPECT_EQ(first->Title(), "After sector 5: Halcyon");
    EXPECT_EQ(second->Title(), "After sector 12: Vanta");
    EXPECT_EQ(first->LockPoint(), Point(5));
    EXPECT_EQ(first->Chapter(), 1) << "the chapter of the story sector it waits for";
    EXPECT_EQ(second->Chapter(), 2);
    EXPECT_EQ(Point(1)->Title(), "Sector 1") << "the story itself keeps its own titles";
    EXPECT_TRUE(first->IsLockedByPoint());

    // Clearing sector 5 opens the first special point alone, since the second waits for sector 12.
    UnlockStory(5, MissionComplexity::Easy);
    EXPECT_FALSE(first->IsLockedByPoint());
    EXPECT_TRUE(second->IsLockedByPoint());
    EXPECT_EQ(AppController::Mode()->Chapters().size(), 2u) << "a mode without stars adds no chapters";
}

// A mode that opens with the story's fifth point plans no pushes while it is shut, and the point change that opens it
// asks once for the pushes to be planned again.
TEST_F(Story, AModeThatAPointOpensAsksOnceForItsPushesToBePlanned) {
    client.Boot();
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IModeData> sweep = modes->ModeOfType(static_cast<int32_t>(ModeGameplayType::Sweep));
    ASSERT_TRUE(sweep);
    auto fifth = Make<ModePointCondition>();
    fifth->Mode = StoryMode()->Config();
    // With the upper bound far above the progress used here, the lower bound decides: the mode is
    // shut at 3 and 4 and opens at 5.
    fifth->MinPointNumber = 5;
    fifth->MaxPointNumber = 1000;
    // The config is edited in place after Boot, so the manager has to consult the condition when
    // it plans pushes, not a result kept from the login.
    ModeConfig& config = *sweep->Config();
    config.Condition = Make<Condition>();
    config.Condition->ForceResult = false;
    config.Condition->CheckModePointConditions = true;
    config.Condition->ModePointConditions = std::vector{fifth};
    config.NotificationConfig = PushNotificationConfigLink(
        ConfigId<PushNotificationConfig>(ConfigUtils::IdOf("push_notifications/LunchPatrolNotice")));
    config.AutoResetLimitConfig = LimitConfigLink(ConfigId<LimitConfig>(ConfigUtils::IdOf("limits/DailyRerolls")));

    auto& source = dynamic_cast<INotificationSource&>(*modes);
    int asked = 0;
    source.PushChangeEvent.Add(Owner::None(), [&] { ++asked; });
    EXPECT_TRUE(source.GetNotifications().empty()) << "shut, the mode is set aside";
    // Three unlocks in rising order cover the mode while it stays shut, the change that opens it,
    // and a change after it is open.
    UnlockStory(4, MissionComplexity::Easy);
    EXPECT_EQ(asked, 0) << "still shut";
    UnlockStory(5, MissionComplexity::Easy);
    EXPECT_EQ(asked, 1) << "once, although the cheat pushes every point up to the fifth";
    const std::vector<PushNotifyInfo> planned = source.GetNotifications();
    ASSERT_FALSE(planned.empty()) << "a push for each daily reset within the plan's three days";
    EXPECT_EQ(planned[0].NotifyPeriodSec, 60);
    UnlockStory(6, MissionComplexity::Easy);
    EXPECT_EQ(asked, 1) << "an open mode is no longer waited for";
}

TEST_F(Story, ANewSetOfPointsTakesTheOldProgressAway) {
    client.Boot();
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // Regenerate drops the story's cleared points and stamps the new set with turn.Now. That
    // equals ClientDriver::Epoch here, which is why the generate time can be compared exactly.
    client.Server().Change(uid, [](Turn& turn) { ModeProgress::Regenerate(turn, StoryId(), turn.Now); });
    client.WaitUntil([] { return AppController::Mode()->Progress() == 0; });
    EXPECT_EQ(Point(1)->PlayCount(), 0);
    EXPECT_EQ(AppController::Mode()->GetChapter(1)->Stars(), 0);
    EXPECT_EQ(StoryMode()->GeneratedPeriod().GenerateTime(), ClientDriver::Epoch) << "the server's clock stands";
    EXPECT_EQ(StoryMode()->NextPoint()->Number(), 1);
}

TEST_F(Story, LeavesOutWhatItDoesNotKnowOfTheLoginAndSignsIn) {
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
        CompletedUpTo(model, 2, ClientDriver::Epoch);
        auto unknown = Make<ServerData::MapModePoint>();
        // Point 99 lies above the two cleared points, so counting it would lift the progress above
        // 2.
        unknown->number = 99;
        unknown->complexity = static_cast<int32_t>(MissionComplexity::Hard);
        ModeProgress::Record(model, StoryId(), ClientDriver::Epoch).points->push_back(unknown);
        // The call alone puts a record for this mode into the account, so its result is dropped.
        // 0xBAD is 2989 in decimal, the number that the log line shows.
        ModeProgress::Record(model, ResourceId(0xBADu), ClientDriver::Epoch);
    };
    client.Boot();
    EXPECT_EQ(AppController::Mode()->Progress(), 2);
    EXPECT_TRUE(client.Lines.Has("unknown point 99"));
    EXPECT_TRUE(client.Lines.Has("unknown mode 2989"));
    // The fresh login of the mirror check brings the same points again.
    client.ChecksMirror = true;
}

// A listed mode needs a price and a place of its own, and no point may wait for itself through lock points.
TEST(ModeContent, RefusesAnUnpricedOrRepeatedModeAndACycleOfLockPoints) {
    // Compiles a copy of the assets with the mode list replaced and one more file of modes, and
    // returns the errors. A new TestContent for each call keeps one case's files out of the next.
    const auto errors = [](std::string manager, std::string modes) {
        TestContent content;
        content.Copy(SourceRoot() / "assets");
        content.Write("configs/ModeManagerConfig.yaml", std::move(manager));
        content.Write("configs/more_modes.yaml", std::move(modes));
        return content.Compile().Errors;
    };
    const std::string twoModes = "type: StoryModeConfig\n"
                                 "records:\n"
                                 "  Free: {GameplayType: Story}\n"
                                 "  Loop:\n"
                                 "    Price: {CurrencyConfig: Coins, Value: 1}\n"
                                 "    Points:\n"
                                 "      - {Number: 1, LockPoint: {Mode: Story, PointNumber: 2}}\n";
    // Both errors come out of one compile, and in this order. Story may be listed once; its second
    // entry is refused.
    EXPECT_THAT(errors("Modes: [Story, Free, Story]\n", twoModes),
                testing::ElementsAre("configs/ModeManagerConfig.yaml:1: the listed mode configs/more_modes/Free has no "
                                     "Price",
                                     "configs/ModeManagerConfig.yaml:1: the mode configs/modes/Story is listed twice"));
    // Free still has no price here, but only a listed mode needs one, and the chain from Loop ends
    // at the story's point 2.
    EXPECT_THAT(errors("Modes: [Story, Loop]\n", twoModes), testing::IsEmpty()) << "a lock point in another mode";

    TestContent content;
    content.Copy(SourceRoot() / "assets");
    std::string story = Files::ReadText(SourceRoot() / "assets/configs/modes.yaml");
    const std::string second = "      - Number: 2\n";
    // The eight spaces line LockPoint up with Number in the same list item. The text goes in after
    // the first matching line of the file, which has to be the one of the story's second point.
    story.insert(story.find(second) + second.size(), "        LockPoint: {Mode: Loop, PointNumber: 1}\n");
    content.Write("configs/modes.yaml", story);
    content.Write("configs/more_modes.yaml", twoModes);
    // There is one error for the whole ring, not one for each point in it. The mode list is the
    // assets' own, so Loop is caught although this test does not list it.
    EXPECT_THAT(content.Compile().Errors, testing::ElementsAre(testing::HasSubstr("the lock points ")))
        << "point 2 of the story waits for point 1 of Loop, which waits for it";
}

} // namespace
} // namespace corvane
