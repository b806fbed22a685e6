/*
 * Checks that the client's view of the currencies stays equal to the server's through login,
 * spending, time-based refills, restarts and time in the background. Balances change through cheat
 * requests, purchases or direct edits of the server's model, and tests then compare the held count
 * with the server's count. Refill tests work with the simulated clock, so their expected numbers
 * follow from the capacity, the refill time and the time that has passed. A restart makes a new
 * currency manager, so it has to be fetched again afterwards. Some tests edit shared config
 * objects in place and put them back before they end.
 */
#include "support/client/currencies.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/bonuses/butler_config.h"
#include "game/model/economy/currency/currency_generator.h"
#include "game/model/economy/currency/currency_generator_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/rules/rule_config.h"
#include "game/model/social/notifications/i_notification_manager.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

class Currencies : public testing::Test {
protected:
    // Set in the constructor, so it is in place before a test boots the client.
    Currencies() { client.ServerSetup.AllowsCheats = true; }

    // Has a meaning only after Boot(), when the login has given the connection its user id.
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    ClientDriver client;
};

TEST_F(Currencies, OfANewAccountArriveWithTheirConfigsAndAFullBarOfEnergy) {
    client.Boot();
    std::vector<std::tuple<std::string, std::string, int32_t>> seen;
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        seen.emplace_back(currency->Config()->ShortName(), currency->Config()->Title, currency->Value());
    // ElementsAre checks the order and the full length as well, so a currency that is added,
    // removed or moved in the content needs a change here.
    EXPECT_THAT(seen, testing::ElementsAre(testing::FieldsAre("Coins", "currency_coins_title", 500),
                                           testing::FieldsAre("Crystals", "currency_crystals_title", 20),
                                           testing::FieldsAre("Energy", "currency_energy_title", 30),
                                           testing::FieldsAre("ChestKeys", "currency_chest_keys_title", 0),
                                           testing::FieldsAre("Free", "currency_free_title", INT32_MAX),
                                           testing::FieldsAre("RealMoney", "currency_real_money_title", INT32_MAX),
                                           testing::FieldsAre("TechPoints", "currency_tech_points_title", 0),
                                           testing::FieldsAre("ButlerPoints", "currency_butler_points_title", 0),
                                           testing::FieldsAre("WallPoints", "currency_wall_points_title", 0),
                                           testing::FieldsAre("DroneExperience", "currency_drone_experience_title", 0),
                                           testing::FieldsAre("NebulaKeys", "currency_nebula_keys_title", 0),
                                           testing::FieldsAre("NebulaStars", "currency_nebula_stars_title", 0),
                                           testing::FieldsAre("CharmShards", "currency_charm_shards_title", 0),
                                           testing::FieldsAre("ChallengeStars", "currency_challenge_stars_title", 0),
                                           testing::FieldsAre("PatrolKeys", "currency_patrol_keys_title", 0),
                                           testing::FieldsAre("TournamentKey", "currency_tournament_key_title", 0)));
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    EXPECT_TRUE(currencies->EnergyCurrency()->Config()->Icon);
    EXPECT_EQ(currencies->GeneratorMax(CurrencyNamed("Energy")), 30);
    // A currency without a generator answers with a maximum of 0 and the smallest date, so callers
    // can ask about any currency without checking first.
    EXPECT_EQ(currencies->GeneratorMax(CurrencyNamed("Coins")), 0);
    EXPECT_EQ(currencies->GeneratorTime(CurrencyNamed("Coins")), DateTime::MinValue);
    EXPECT_EQ(TimeUtils::ToUnixTime(currencies->GeneratorStopTime(CurrencyNamed("Energy"))), 2147483646)
        << "the login brings the refill's record, which never stops";
}

TEST_F(Currencies, FollowTheServersEventsAndARefusedChargeChangesNothing) {
    client.Boot();
    int changes = 0;
    // Events of other currencies add 0, so only changes of the coins are counted.
    AppController::Currency()->ChangeEvent.Add(
        Owner::None(), [&](const Ptr<CurrencyConfig>& config) { changes += config->ShortName() == "Coins"; });
    AddCurrency(client, "Coins", 250);
    EXPECT_EQ(HeldCurrency("Coins"), 750);
    // The new account's 500 plus 250 make 750, and PrevValue() keeps the count from before that
    // change.
    EXPECT_EQ(AppController::Currency()->Currency(CurrencyNamed("Coins"))->PrevValue(), 500);
    EXPECT_EQ(changes, 1);

    // One more than the 750 held. The refusal leaves Change() as an exception, so the test catches
    // it here and not as an answer on the client.
    EXPECT_THROW(client.Server().Change(
                     Uid(), [&](Turn& turn) { Wallet::Change(turn, ResourceId(CurrencyNamed("Coins")), -751); }),
                 Refusal);
    // Gives a wrongly sent event the time to arrive before the counts are compared.
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), 750);
    EXPECT_EQ(HeldCurrency("Coins"), 750);
}

TEST_F(Currencies, ConditionsIncludeBothBoundsAndCountAnUnknownCurrencyAsNone) {
    client.Boot();
    // Builds the condition directly, without any content, so that the bounds can be set to sit
    // exactly on the balance of 500.
    const auto holds = [](ConfigId<CurrencyConfig> currency, int32_t min, int32_t max, bool invert) {
        CurrencyCondition condition;
        condition.CurrencyConfig = currency;
        condition.MinCount = min;
        condition.MaxCount = max;
        condition.Not = invert;
        return AppController::Currency()->Check(condition);
    };
    // With 500 held, the range from 500 to 500 holds, while a minimum of 501 or a maximum of 499
    // is off by one and fails.
    EXPECT_TRUE(holds(CurrencyNamed("Coins"), 500, 500, false));
    EXPECT_FALSE(holds(CurrencyNamed("Coins"), 501, INT32_MAX, false));
    EXPECT_FALSE(holds(CurrencyNamed("Coins"), 0, 499, false));
    EXPECT_TRUE(holds(CurrencyNamed("Coins"), 0, 499, true));
    // The empty id counts as a balance of 0: it lies within a range that starts at 0, the inverted
    // condition therefore fails, and a minimum of 1 is not reached.
    EXPECT_TRUE(holds({}, 0, INT32_MAX, false));
    EXPECT_FALSE(holds({}, 0, INT32_MAX, true));
    EXPECT_FALSE(holds({}, 1, INT32_MAX, false));
}

// Energy of 30 that refills in three hours makes one unit every 360 seconds.
TEST_F(Currencies, EnergyRefillsOnTheServersClockAndASpendKeepsTheNextUnitsTime) {
    client.Boot();
    // Starts the bar at 0, so that every unit seen later was made by the refill.
    AddCurrency(client, "Energy", -30);
    EXPECT_EQ(HeldCurrency("Energy"), 0);
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const DateTime spent = AppController::Time()->SystemTimeUTC();

    // 900 seconds make two whole units, which take 720, and leave 180 seconds towards the third.
    client.StayInBackground(TimeSpan::FromMinutes(15));
    client.Run(1.5f);
    EXPECT_EQ(HeldCurrency("Energy"), 2);
    const DateTime next = currencies->GeneratorTime(CurrencyNamed("Energy"));
    // The third unit is due 3 x 360 = 1080 seconds after the spend. The second of tolerance covers
    // the time between the server's spend and the reading of the clock here.
    EXPECT_NEAR((next - spent).TotalSeconds(), 1080, 1);

    // The server first books the two units made and then takes one, which leaves 1. The time of
    // the next unit must not move, or each spend would throw away the 180 seconds already waited.
    AddCurrency(client, "Energy", -1);
    EXPECT_EQ(HeldCurrency("Energy"), 1);
    EXPECT_EQ(currencies->Currency(CurrencyNamed("Energy"))->Generated(), 0) << "the server has counted what was made";
    EXPECT_EQ(currencies->GeneratorTime(CurrencyNamed("Energy")), next);
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), 1);

    // After a restart the count and the next unit's time have to come from the login, which shows
    // that the server stored the same rhythm.
    Runner::RestartApp("");
    client.WaitForRestart();
    EXPECT_EQ(HeldCurrency("Energy"), 1);
    // Asks the manager of the new run, as the reference taken above belongs to the run before.
    EXPECT_EQ(AppController::Currency()->GeneratorTime(CurrencyNamed("Energy")), next);

    // Four hours are enough for 40 units, more than the bar holds, so the cap is what decides the
    // result.
    client.StayInBackground(TimeSpan::FromHours(4));
    client.Run(1.5f);
    EXPECT_EQ(HeldCurrency("Energy"), 30) << "it stops at its maximum";
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), 30);
}

// Days away, as between two sessions: what the refills made meanwhile shows from the first frame back, as the server
// holds it, and not what was counted as the game went away. The butler's shift, a day from his hiring, fills his 200
// points in eight hours.
TEST_F(Currencies, ShowWhatTheRefillsMadeWhileAwayFromTheFirstFrameBack) {
    client.Boot();
    AddCurrency(client, "Energy", -30);
    // Buying the starting item hires the butler and so starts the refill of his points. No
    // callback is needed, as the check of the stop time below shows whether it worked.
    AppController::Shop()->Buy(ButlerManagerConfig::Instance()->StartItem.Load(), {});
    client.Run(1);
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    ASSERT_GT(currencies->GeneratorStopTime(CurrencyNamed("ButlerPoints")), AppController::Time()->SystemTimeUTC());
    ASSERT_EQ(HeldCurrency("ButlerPoints"), 0);
    ASSERT_EQ(HeldCurrency("Energy"), 0);

    // No Run() may follow before the checks: the counts must be right on the return itself,
    // without further frames. Energy needs three hours and the butler eight, both far less than
    // four days, so both are full.
    client.StayInBackground(TimeSpan::FromDays(4));
    EXPECT_EQ(HeldCurrency("Energy"), 30);
    EXPECT_EQ(HeldCurrency("ButlerPoints"), 200);
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), 30);
    EXPECT_EQ(CurrencyOnServer(client, "ButlerPoints"), 200);
}

TEST_F(Currencies, ShowTheirCountInASlotAndWhatOfAnAdditionStillFitsUnderTheirLimiter) {
    client.Boot();
    const Ptr<CurrencyConfig> energy = AppController::Currency()->EnergyCurrency()->Config();
    const Ptr<UnislotData> slot = energy->GetSlotData();
    EXPECT_EQ(slot->Count, 30);
    EXPECT_TRUE(slot->IsGainedItem);
    EXPECT_EQ(slot->Title, "currency_energy_title");
    EXPECT_FALSE(slot->Event);

    // The event mark follows the currency's rules: the daily one is open at noon, the winter one is not.
    const auto rule = [](std::string_view name) {
        return RuleConfigLink(ConfigId<RuleConfig>(ConfigUtils::IdOf(name)));
    };
    // The config object is changed in place, so the rules are removed again before the limiter
    // part begins.
    energy->EventRules = std::vector{rule("rules/WinterEvent")};
    EXPECT_FALSE(energy->GetSlotData()->Event);
    energy->EventRules->push_back(rule("rules/DailyBonusHours"));
    // The closed winter rule is still in the list, so a single open rule is enough for the mark.
    EXPECT_TRUE(energy->GetSlotData()->Event);
    energy->EventRules.reset();

    const Ptr<UnislotData> reward = energy->GetSlotDataAdd(80, true);
    EXPECT_EQ(reward->Count, 80) << "no limiter";
    EXPECT_TRUE(reward->IsForceCount);
    const auto limiter = ResourceSystem::Create<TournamentLimiterConfig>("EnergyCap");
    // With 30 energy held and a limit of 100, there is room for 70. An addition of 70 passes
    // whole, one of 80 is cut to 70.
    limiter->MaxCount = 100;
    limiter->Title = "energy_cap_title";
    limiter->Rank = Rank::B;
    const Ptr<UnislotData> cap = limiter->GetSlotData();
    EXPECT_EQ(cap->Title, "energy_cap_title");
    EXPECT_EQ(cap->Rank, Rank::B);
    EXPECT_EQ(cap->InfoPrefab, slot->InfoPrefab) << "the small info popup, as the currency's own";
    energy->Limiter = limiter;
    energy->LimitDescription = "energy_limit_desc";
    EXPECT_EQ(energy->GetSlotDataAdd(70, true)->Count, 70);
    const Ptr<UnislotData> capped = energy->GetSlotDataAdd(80, true);
    EXPECT_EQ(capped->Count, 70) << "the room left under the limit";
    EXPECT_EQ(capped->Description, "energy_limit_desc");
    // With false as the second argument the limiter does not cut the count.
    EXPECT_EQ(energy->GetSlotDataAdd(80, false)->Count, 80);
    // Puts the shared config back, so that the limiter does not reach code that uses the same
    // object later.
    energy->Limiter = {};
    energy->LimitDescription.clear();
}

TEST_F(Currencies, TheServersTopUpsComeWithTheConfigs) {
    client.Boot();
    const auto gift =
        ResourceSystem::Load<CurrencyGeneratorConfig>(ConfigUtils::IdOf("currency_top_ups/WeeklyCoinGift"));
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->Currency, CurrencyNamed("Coins"));
    // Loads the target of the link, so a period config that did not arrive gives null and fails
    // here.
    EXPECT_TRUE(gift->Period.Load());
    EXPECT_FALSE(gift->LimitCondition);
}

// An account from before the refill existed has no record of it, and the client shows it full from the start.
TEST_F(Currencies, ARefillWithoutARecordIsFullOnTheServerAsOnTheScreen) {
    client.Boot();
    // The balance of 10 is there to be told from a full bar: a side that trusted the stored count
    // would show 10 and not 30. Nothing is pushed to the client, so it learns of the edit only
    // through the login after the restart.
    client.Server().Change(Uid(), [&](Turn& turn) {
        turn.Me().Model().generators->clear();
        for (ServerData::Currency& balance : *turn.Me().Model().currencies)
            if (balance.config == ResourceId(CurrencyNamed("Energy")))
                balance.count = 10;
    });
    Runner::RestartApp("");
    client.WaitForRestart();
    EXPECT_EQ(HeldCurrency("Energy"), 30);
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), 30);
    // Spending starts from the full 30, which leaves 25 and not the 5 that the stored 10 would
    // give. From now on the refill has a record, as its stop time below shows.
    AddCurrency(client, "Energy", -5);
    EXPECT_EQ(HeldCurrency("Energy"), 25);
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), 25);
    EXPECT_EQ(TimeUtils::ToUnixTime(AppController::Currency()->GeneratorStopTime(CurrencyNamed("Energy"))), 2147483646);
}

// Under premium the same bar refills in an hour and a half: a quarter of an hour makes five, not two.
TEST_F(Currencies, EnergyRefillsAtThePremiumRateUntilThePremiumEnds) {
    client.Boot();
    AddCurrency(client, "Energy", -30);
    client.Server().Change(Uid(), [&](Turn& turn) {
        // The end is set on the server's own time, a quarter of an hour ahead, which is also how
        // long the first stay in the background lasts. The push is what tells the running client
        // of it.
        turn.Me().Model().player->Premium = turn.Now + TimeSpan::FromMinutes(15);
        turn.Me().PushPlayer();
    });
    client.Run(1);
    ASSERT_TRUE(AppController::Player()->Premium());

    client.StayInBackground(TimeSpan::FromMinutes(15));
    client.Run(1.5f);
    // At the premium rate a unit takes 5400 / 30 = 180 seconds, so 900 seconds make five.
    EXPECT_EQ(HeldCurrency("Energy"), 5);
    // Then the normal rate goes on from five.
    client.StayInBackground(TimeSpan::FromMinutes(15));
    client.Run(1.5f);
    // At 360 seconds a unit, the next 900 seconds make two whole units, and 5 + 2 = 7. Applying
    // one rate to the whole half hour would give another number.
    EXPECT_EQ(HeldCurrency("Energy"), 7);
    EXPECT_EQ(CurrencyOnServer(client, "Energy"), 7);
}

// Energy of 30 that refills in three hours: 20 short of full, it is full in two hours.
TEST_F(Currencies, AnnounceWhenARefillWillBeFullAndKeepThatNoticeThroughShutdown) {
    client.Boot();
    // Lock() gives an owning pointer, which keeps this manager alive over the restart below so
    // that it can be asked again.
    const Ptr<INotificationSource> source = AppController::Currency().As<INotificationSource>().Lock();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Type(), NotificationSourceType::Dynamic);
    EXPECT_TRUE(source->GetNotifications().empty()) << "a full bar has nothing to announce";

    AddCurrency(client, "Energy", -20);
    const DateTime now = AppController::Time()->SystemTimeUTC();
    const std::vector<PushNotifyInfo> pushes = source->GetNotifications();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].Type, NotificationType::VeridiumRestored);
    // 20 missing units at 360 seconds each are 7200 seconds.
    EXPECT_NEAR((pushes[0].TimeInterval.Start - now).TotalSeconds(), 7200, 1);
    EXPECT_EQ(pushes[0].TimeInterval.End, DateTime::MaxValue);
    // The text names both the 20 units that were missing and the full count of 30.
    EXPECT_EQ(pushes[0].Message, "20 energy has refilled and you are back to 30. Time to fly!");
    EXPECT_EQ(pushes[0].NotifyPeriodSec, 60);
    EXPECT_TRUE(pushes[0].MoveOnConflict);

    // The notification manager asks again during its own shutdown, after this manager's, when its tables are gone.
    Runner::RestartApp("");
    client.WaitForRestart();
    // Asks the manager of the run before. Its answer must still match the notice from before the
    // restart, and the start is compared with the old reading of the clock, hence the wider
    // tolerance.
    const std::vector<PushNotifyInfo> kept = source->GetNotifications();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NEAR((kept[0].TimeInterval.Start - now).TotalSeconds(), 7200, 5) << "built at the shutdown";
    EXPECT_EQ(kept[0].Message, pushes[0].Message);
    EXPECT_NE(AppController::Currency().As<INotificationSource>().Get(), source.Get()) << "a new run has a new one";
}

TEST_F(Currencies, TheTechPointsAreTheCurrencyOfTechnologyUpgrades) {
    client.Boot();
    ASSERT_TRUE(AppController::Currency()->TechPointsSafe());
    EXPECT_EQ(AppController::Currency()->TechPointsSafe()->Config()->ShortName(), "TechPoints");
    MechanicConfig& mechanics = *MechanicConfig::Instance();
    // The config is shared, so the link is saved, and it is put back before the last ASSERT. A
    // failure there then cannot leave the changed currency behind.
    const CurrencyConfigLinkSafe before = mechanics.TechnologyUpgradeCurrency;
    mechanics.TechnologyUpgradeCurrency = CurrencyNamed("Crystals");
    // Read while the link points to the crystals, which shows that the manager follows the config
    // at the time of the call and not a choice made at the start.
    const Ptr<ICurrencyData> techPoints = AppController::Currency()->TechPointsSafe();
    mechanics.TechnologyUpgradeCurrency = before;
    ASSERT_TRUE(techPoints);
    EXPECT_EQ(techPoints->Config()->ShortName(), "Crystals");
}

} // namespace
} // namespace corvane
