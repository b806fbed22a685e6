/*
 * Plays the chest timetable, the opening of paid and free boxes and the sale of chest keys through
 * a client that talks to a local server. A test boots the client, asks the queue manager for the
 * current chest or its box, then moves the clock, sends a request or rewrites the server's record,
 * and compares what the manager says with what the server holds. Requests are answered through
 * callbacks, so the helpers keep the client running until the answer is in. Boot() has to come
 * first, as it starts the session and loads the queue config that most of the manager's calls
 * take.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/chest_queue_manager.h"
#include "game/model/economy/chests/open_loot_box_reward.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/scenes/loadscreen_manager.h"
#include "game/presentation/scenes/scene_manager.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Sent, not answered: the answer names no request id.
constexpr std::string_view UpdateLine = R"("request":"UpdateChestQueues","requestId")";

template <class T>
Ptr<T> Config(std::string_view path) {
    return ResourceSystem::Load<T>(ConfigUtils::IdOf(path));
}

class Chests : public testing::Test {
protected:
    Chests() { client.ServerSetup.AllowsCheats = true; }

    // Until this has run, queue is null and the manager cannot be asked. The ASSERT ends only this
    // function, not the test that calls it.
    void Boot() {
        client.Boot();
        queue = Config<ChestQueueConfig>("chest_queues/LobbyChests");
        ASSERT_TRUE(queue);
    }

    static Ref<IChestQueueManager> Manager() { return AppContainerHolder::Container()->Get<IChestQueueManager>(); }
    static ConfigId<ChestQueueConfig> Id(const Ptr<ChestQueueConfig>& config) { return config; }
    // A view of the manager's live list, which changes when the server sends a new timetable.
    // Tests copy the entries that they still need after such a change.
    const std::vector<ChestQueueItemData>& Items() const {
        return Manager().As<ChestQueueManager>()->Queues().front()->Items();
    }
    // Resolves the box of the chest that is current at the moment of the call, so a box fetched
    // before a move of the clock may belong to an earlier chest. It needs a current chest, as the
    // result is used without a check.
    Ptr<LootBoxConfig> Box() const { return Manager()->Chest(Id(queue))->LootBoxConfig.Load(); }

    struct Opening {
        bool Ok = false;
        std::vector<Ptr<OpenLootBoxReward>> Entries;
    };

    // Turns the asynchronous request into a plain call. The optional tells "no answer yet" from a
    // refusal, which arrives as an answer with Ok false. The callback writes to a local by
    // reference, so the wait must end before this function returns.
    Opening Open(int32_t count, bool free) {
        std::optional<Opening> result;
        AppController::Server()->OpenLootBox(Box(), count, free,
                                             {Owner::None(), [&](bool ok, std::vector<Ptr<OpenLootBoxReward>> entries) {
                                                  result = Opening{ok, std::move(entries)};
                                              }});
        client.WaitUntil([&] { return result.has_value(); });
        return *result;
    }

    // With the game in the foreground all along, so that no new login brings a timetable.
    void MoveTo(DateTime time) {
        // The jump is measured from the game's own time, so a test can name an absolute moment.
        // The short run afterwards gives the client frames in which to notice the new time and to
        // exchange lines with the server.
        client.Clock.Advance(time - AppController::Time()->SystemTimeUTC());
        client.Run(1.5f);
    }

    // Declared before queue and therefore destroyed after it, so the config pointer is released
    // while the client still exists.
    ClientDriver client;
    Ptr<ChestQueueConfig> queue;
};

TEST_F(Chests, HandOverByTimeAloneAndAskForANewTimetableOnlyWhenTheLastChestEnds) {
    Boot();
    ASSERT_EQ(Items().size(), 2u) << "the server sends the current chest and the next";
    // Copies, because the list they come from holds other chests by the end of the test.
    const ChestQueueItemData first = Items()[0];
    const ChestQueueItemData next = Items()[1];
    EXPECT_EQ(Manager()->Chest(Id(queue)), first.Chest);
    // The two periods touch: the first ends at the very moment the next starts, so no gap without
    // a chest lies between them.
    EXPECT_EQ(first.ExpireTime, next.StartTime);
    EXPECT_EQ(Manager()->GetExpireTime(Id(queue), first.Chest), first.ExpireTime);
    EXPECT_TRUE(Manager()->IsAvailable(Id(queue), first.Chest));
    int changes = 0;
    // Added after the boot, so that whatever the login raised is not in the count.
    Manager()->ChestChangeEvent.Add(Owner::None(), [&](const Ptr<ChestQueueConfig>&) { ++changes; });

    MoveTo(next.StartTime);
    EXPECT_EQ(Manager()->Chest(Id(queue)), next.Chest) << "the next chest is current at its start";
    EXPECT_FALSE(Manager()->IsAvailable(Id(queue), first.Chest));
    // The remaining time of an ended chest goes below zero instead of stopping there.
    EXPECT_LT(Manager()->GetRemaining(Id(queue), first.Chest), TimeSpan());
    EXPECT_EQ(client.Lines.Count(UpdateLine), 0) << "without a request";
    // A hand-over inside a known timetable raises no event, since the manager already holds both
    // chests and only the clock has moved. The event comes with a new timetable, as the count of 1
    // below shows.
    EXPECT_EQ(changes, 0);

    MoveTo(next.ExpireTime);
    EXPECT_EQ(client.Lines.Count(UpdateLine), 1) << "the last chest has ended";
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(Items().size(), 2u);
    // The new timetable goes on where the old one ended, so the chests stay without a gap across
    // the request as well.
    EXPECT_EQ(Items()[0].StartTime, next.ExpireTime);
    EXPECT_EQ(Manager()->Chest(Id(queue)), Items()[0].Chest);
}

TEST_F(Chests, TenBoxesCostTenPricesAndAShortfallTakesNothing) {
    Boot();
    // Adds the difference, so the balance is exactly 300 whatever the account started with: with
    // 20 held, 280 are added.
    AddCurrency(client, "Crystals", 300 - HeldCurrency("Crystals"));
    const Ptr<LootBoxConfig> box = Box();
    EXPECT_EQ(box->MultiOpenCount(), 10);
    // Ten boxes at 30 cost 300, so the balance set above is just enough and the 299 used further
    // down is one short.
    EXPECT_EQ(box->RealPrice()->Value, 30);
    EXPECT_TRUE(box->CanOpen(10));
    const int32_t coins = HeldCurrency("Coins");

    const Opening opened = Open(10, false);
    EXPECT_TRUE(opened.Ok);
    ASSERT_EQ(opened.Entries.size(), 10u);
    for (const Ptr<OpenLootBoxReward>& entry : opened.Entries)
        EXPECT_FALSE(entry->IsEmpty());
    // Bounds and not exact numbers, here and for the crystals below, leave room for what the boxes
    // themselves may bring.
    EXPECT_GE(HeldCurrency("Coins"), coins + 100) << "ten at once bring the bonus pouch";
    EXPECT_EQ(HeldCurrency("Crystals"), CurrencyOnServer(client, "Crystals"));
    EXPECT_LT(HeldCurrency("Crystals"), 300);

    AddCurrency(client, "Crystals", 299 - HeldCurrency("Crystals"));
    EXPECT_FALSE(box->CanOpen(10));
    // Read again, because the first opening has already added coins that must not count here.
    const int32_t coinsBefore = HeldCurrency("Coins");
    // Sent although CanOpen() has said no, so that the refusal itself is seen: Ok is false, the
    // list is empty and neither side has taken or given anything.
    const Opening refused = Open(10, false);
    EXPECT_FALSE(refused.Ok);
    EXPECT_TRUE(refused.Entries.empty());
    EXPECT_EQ(HeldCurrency("Crystals"), 299);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 299);
    EXPECT_EQ(HeldCurrency("Coins"), coinsBefore);
}

TEST_F(Chests, WithoutKeysANeverRenewingFreeLimitOpensOnlyOnceTheVideoIsWatched) {
    Boot();
    client.WaitUntil([] { return AppController::Ad()->VideoAvailable(); });
    const Ptr<LootBoxConfig> box = Box();
    EXPECT_EQ(box->FreeCount(), 0);
    EXPECT_FALSE(box->VideoWatched()) << "nothing is stored, although the limit never expires";
    // The two answers split the way to a free box. FreeReady() holds while a free box is left and
    // its video is still to be watched, CanFreeOpen() once the box can really be opened. The video
    // flips both, and using up the limit makes both false.
    EXPECT_TRUE(Manager()->FreeReady(*queue));
    EXPECT_FALSE(Manager()->CanFreeOpen(*queue));

    bool shown = false;
    AppController::Ad()->ShowVideo(queue->VideoPlacement, {Owner::None(), [&](bool success) {
                                                               if (success)
                                                                   box->SetVideoWatched(true);
                                                               // Set whether or not the video succeeded, so that a
                                                               // failed one ends the wait and shows up in the check
                                                               // below instead of stalling here.
                                                               shown = true;
                                                           }});
    client.WaitUntil([&] { return shown; });
    EXPECT_TRUE(box->VideoWatched());
    EXPECT_TRUE(Manager()->CanFreeOpen(*queue));
    EXPECT_FALSE(Manager()->FreeReady(*queue)) << "the video is watched already";

    const Opening opened = Open(1, true);
    EXPECT_TRUE(opened.Ok);
    EXPECT_EQ(opened.Entries.size(), 1u);
    // A watched video alone makes FreeReady() false, as seen above. With the mark cleared, the
    // false below can only come from the used-up limit.
    box->SetVideoWatched(false);
    EXPECT_FALSE(Manager()->CanFreeOpen(*queue)) << "the limit is used up for good";
    EXPECT_FALSE(Manager()->FreeReady(*queue));

    // Sent although the client's own check says no, which shows that the server keeps the limit
    // for itself.
    const Opening again = Open(1, true);
    EXPECT_FALSE(again.Ok) << "the server refuses a second free box";
}

TEST_F(Chests, AChestOfferSellsOnceAPeriodAndItsKeysOpenBoxesForFree) {
    Boot();
    AddCurrency(client, "Crystals", 100);
    const Ptr<ShopItemConfig> bundle = Config<ShopItemConfig>("shop_items/ChestKeyBundle");
    EXPECT_TRUE(Manager()->CanBuy(*queue, *bundle));
    int offerChanges = 0;
    Manager()->OfferChangeEvent.Add(Owner::None(), [&](const Ptr<ChestQueueConfig>&) { ++offerChanges; });

    std::vector<IShopManager::Results> answers;
    // Builds a new callback for each purchase. Both append to answers, so the size of the list
    // tells which answer has come: a result that holds a value is a sale, an empty one a refusal.
    const auto keep = [&] {
        return IShopManager::BuyCallback{Owner::None(),
                                         [&](const IShopManager::Results& results) { answers.push_back(results); }};
    };
    AppController::Shop()->Buy(bundle, Id(queue), keep());
    client.WaitUntil([&] { return !answers.empty(); });
    ASSERT_TRUE(answers[0].has_value());
    EXPECT_EQ(offerChanges, 1);
    EXPECT_EQ(HeldCurrency("ChestKeys"), 3);
    EXPECT_FALSE(Manager()->CanBuy(*queue, *bundle)) << "bought in this chest period";
    AppController::Shop()->Buy(bundle, Id(queue), keep());
    client.WaitUntil([&] { return answers.size() == 2; });
    EXPECT_FALSE(answers[1].has_value());
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    std::optional<bool> direct;
    // Goes past the shop manager straight to the server, so the client's own check cannot be what
    // refuses. The crystals were read just before to show that nothing is charged.
    AppController::Server()->Buy(bundle, {}, Id(queue), 1,
                                 {Owner::None(), [&](bool ok, const RewardResults&) { direct = ok; }}, {});
    client.WaitUntil([&] { return direct.has_value(); });
    EXPECT_FALSE(*direct) << "the server, too, sells it once in the period";
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals);

    EXPECT_TRUE(Manager()->CanFreeOpen(*queue)) << "a key needs no video";
    // Three boxes use up the three keys of the bundle. The free flag covers keys too, and no video
    // was watched in this test.
    const Opening opened = Open(3, true);
    EXPECT_TRUE(opened.Ok);
    EXPECT_EQ(opened.Entries.size(), 3u);
    EXPECT_EQ(HeldCurrency("ChestKeys"), 0);
    EXPECT_EQ(CurrencyOnServer(client, "ChestKeys"), 0);

    // The purchase is counted per chest period, so the start of the next chest opens the offer
    // again without a new timetable.
    MoveTo(Items()[1].StartTime);
    EXPECT_TRUE(Manager()->CanBuy(*queue, *bundle)) << "a new chest period";
}

// The server may list one chest twice; its times are those of the place where it is current.
TEST_F(Chests, TakeTheTimesOfARecurringChestFromItsCurrentPlace) {
    Boot();
    // In whole seconds, as the wire carries them.
    const DateTime now = TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(AppController::Time()->SystemTimeUTC()));
    const Ptr<ChestConfig> chest = Items()[0].Chest;
    const Ptr<ChestConfig> other = Items()[1].Chest;
    ASSERT_NE(chest, other);
    // The first place ended a day ago and the second runs from an hour ago to five hours ahead.
    // Taking the first match would call the chest ended although it is current.
    const ChestQueue twice{queue->ToResourceId(),
                           std::vector<corvane::Chest>{
                               {chest->ToResourceId(), now - TimeSpan::FromDays(2), now - TimeSpan::FromDays(1), {}},
                               {chest->ToResourceId(), now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(5), {}},
                           }};
    // Writes the record to the server's model and pushes the same record to the client, so that
    // the two sides agree and a later timetable request does not start from other data. The short
    // run delivers the event.
    const auto replace = [&](const ChestQueue& record) {
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        client.Server().Change(uid, [&](Turn& turn) {
            (*turn.Me().Model().chestQueues)[0] = record;
            ChestChangedEventResponse event;
            event.Data = record;
            turn.Me().Push(event);
        });
        client.Run(0.5f);
    };
    replace(twice);
    EXPECT_EQ(Manager()->GetStartTime(Id(queue), chest), now - TimeSpan::FromHours(1));
    EXPECT_EQ(Manager()->GetExpireTime(Id(queue), chest), now + TimeSpan::FromHours(5));
    EXPECT_TRUE(Manager()->IsAvailable(Id(queue), chest));

    // Where it is not current, its first place counts.
    const ChestQueue past{queue->ToResourceId(),
                          std::vector<corvane::Chest>{
                              {chest->ToResourceId(), now - TimeSpan::FromDays(2), now - TimeSpan::FromDays(1), {}},
                              {other->ToResourceId(), now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(5), {}},
                              {chest->ToResourceId(), now + TimeSpan::FromHours(5), now + TimeSpan::FromHours(9), {}},
                          }};
    replace(past);
    // The expected end is that of the first place, a day ago, and not that of the third, nine
    // hours ahead.
    EXPECT_EQ(Manager()->GetExpireTime(Id(queue), chest), now - TimeSpan::FromDays(1));
    EXPECT_FALSE(Manager()->IsAvailable(Id(queue), chest));
    EXPECT_EQ(Manager()->Chest(Id(queue)), other);

    // A timetable that has ended already is asked for again at once.
    const int asked = client.Lines.Count(UpdateLine);
    replace({queue->ToResourceId(),
             std::vector<corvane::Chest>{
                 {chest->ToResourceId(), now - TimeSpan::FromDays(2), now - TimeSpan::FromDays(1), {}}}});
    // Exactly one more request goes out within the half second that replace() runs. Its answer
    // arrives in that time too, so a current chest is there again.
    EXPECT_EQ(client.Lines.Count(UpdateLine), asked + 1);
    EXPECT_NE(Manager()->Chest(Id(queue)), nullptr) << "the server's new timetable has come";
}

} // namespace
} // namespace corvane
