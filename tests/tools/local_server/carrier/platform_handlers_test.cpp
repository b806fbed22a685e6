/*
 * Sends platform requests as the player Ann and checks each from up to three sides: the answer's
 * status, the events pushed, and the state that a new sign-in reports. Status empties the event
 * list before it asks, so EventNames then shows what came with that one request. Coins and
 * Ann.Restart sign in again, so the tests look at the events before calling either. Grants have no
 * request here: they run inside a server turn through Server.Change.
 */
#include "game/ground/content/configs/config_base.h"
#include "local_server/carrier/carrier.h"
#include "local_server/core/grant.h"
#include "tools/local_server/server_fixture.h"

namespace corvane {
namespace {

int64_t PlatformId(std::string_view path) {
    return ConfigUtils::IdOf(path);
}

// The same id narrowed to 32 bits, for code that runs in a server turn; requests and answers carry
// the 64-bit number.
ResourceId Config(std::string_view path) {
    return ResourceId(static_cast<uint32_t>(PlatformId(path)));
}

// A new account holds one Bastion (3 slots, 6 + 2 energy) on stage 0, with id 1, and 500 coins; its core level
// unlocks the hammer (3 energy, for sale) but not the lance.
class PlatformHandlers : public ServerFixture {
protected:
    // Takes 3 energy apiece, so the new Bastion's 8 energy carries two (6) but not three (9).
    const int64_t Cannon = PlatformId("turrets/Hammer");
    const int64_t Lance = PlatformId("turrets/Lance");

    std::string Status(std::string_view action, const boost::json::object& fields) {
        Ann.Events.clear();
        return std::string(Ann.Ask(action, fields).at("status").as_string());
    }
    std::string Update(int64_t platform, const boost::json::array& turrets) {
        return Status(
            "PlatformUpdateRequest",
            {{"platforms", boost::json::array{boost::json::object{{"platformId", platform}, {"turrets", turrets}}}}});
    }
    // Keeps the order of arrival, so a comparison with a list checks the order of the events too.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Json& event : Ann.Events)
            names.emplace_back(event.at("event").as_string());
        return names;
    }
    // Reads the balance from a fresh login, not from an event, so it shows what the server kept.
    // An account without a coins record counts as 0.
    int64_t Coins() {
        const Json login = Ann.Restart();
        for (const Json& record : login.at("currencies").as_array())
            if (record.at("config").to_number<int64_t>() == PlatformId("currencies/Coins"))
                return record.at("count").to_number<int64_t>();
        return 0;
    }
    // A Bastion in stock, as a reward would give it.
    void GrantStockPlatform() {
        // The last argument is the position: -1 is stock, 0 the first stage. Ids run on from the
        // Bastion's 1, so two calls make platforms 2 and 3.
        Server.Change(Ann.Uid(), [](Turn& turn) {
            Carrier::Add(turn, Config("platforms/BastionGeometry"), Config("platform_stats/BastionStats"), 1, -1);
        });
    }
};

TEST_F(PlatformHandlers, TurretEditsTakeShortListsAndEmptySlotsAndRefuseWhatTheClientWouldNot) {
    struct Case {
        const char* What;
        int64_t Platform;
        boost::json::array Turrets;
        const char* Status;
    };
    // The cases share one account and run in order. Four empty slots use no energy, so only the
    // number of slots can refuse them.
    const Case cases[] = {
        {"a short list", 1, {Cannon}, "ok"},
        {"an empty slot between two", 1, {Cannon, 0, Cannon}, "ok"},
        {"three cannons need 9 of 8 energy", 1, {Cannon, Cannon, Cannon}, "error"},
        {"four turrets on three slots", 1, {0, 0, 0, 0}, "error"},
        {"a turret locked at this core level", 1, {Lance}, "error"},
        {"a platform that is not owned", 7, {Cannon}, "error"},
        {"no turrets at all", 1, {}, "ok"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Update(c.Platform, c.Turrets), c.Status) << c.What;
        // Compared as a string_view because Status is a const char*, and == on two of those would
        // compare addresses.
        if (std::string_view(c.Status) == "ok")
            EXPECT_EQ(EventNames(), std::vector<std::string>{"PlatformUpdate"}) << c.What;
        else
            EXPECT_TRUE(Ann.Events.empty()) << c.What;
    }
    EXPECT_EQ(Status("PlatformUpdateRequest", {{"platforms", boost::json::array{}}}), "ok");
    EXPECT_EQ(EventNames(), std::vector<std::string>{"PlatformUpdate"}) << "also for an empty request";

    // The 0 must keep its place: if the list were packed, the second cannon would move from the
    // third slot to the second.
    ASSERT_EQ(Update(1, {Cannon, 0, Cannon}), "ok");
    EXPECT_EQ(Ann.Events.back().at_pointer("/data/platforms/0/turrets"), (boost::json::array{Cannon, 0, Cannon}));
    EXPECT_EQ(Ann.Restart().at_pointer("/carrier/inventory/0/turrets"), (boost::json::array{Cannon, 0, Cannon}));
}

TEST_F(PlatformHandlers, AnEnergyLevelCostsTheTablesPriceUntilTheListEnds) {
    EXPECT_EQ(Status("UpgradePlatformEnergyRequest", {{"platformId", 1}}), "ok");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"CurrencyChanged", "QuestChanged", "PlatformUpdate"}))
        << "the coins spent count for the day's spending quest";
    // PlatformUpdate is the last of the three events, so back() is the one that carries the level.
    EXPECT_EQ(Ann.Events.back().at_pointer("/data/platforms/0/energyLevel"), 1);
    EXPECT_EQ(Coins(), 400);
    // The same list was refused at 8 energy; its 9 now fit.
    EXPECT_EQ(Update(1, {Cannon, Cannon, Cannon}), "ok") << "10 energy now";
    EXPECT_EQ(Status("UpgradePlatformEnergyRequest", {{"platformId", 1}}), "ok");
    // The levels cost 100, then 200: 500 - 100 = 400, and 400 - 200 = 200. The third would cost
    // 400.
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Status("UpgradePlatformEnergyRequest", {{"platformId", 1}}), "error") << "400 of the 200 coins left";
    EXPECT_EQ(Status("UpgradePlatformEnergyRequest", {{"platformId", 9}}), "error");
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Ann.Restart().at_pointer("/carrier/inventory/0/energyLevel"), 2);
}

TEST_F(PlatformHandlers, ASalePaysEachStockPlatformAndRemovesItWithItsOwnEvent) {
    GrantStockPlatform();
    GrantStockPlatform();
    // Platform 2 could be sold by itself, but one bad id refuses the whole request; the 500 coins
    // below show that nothing was paid for the good one.
    EXPECT_EQ(Status("SellPlatformRequest", {{"platformIds", boost::json::array{2, 1}}}), "error")
        << "platform 1 stands on a stage";
    EXPECT_EQ(Status("SellPlatformRequest", {{"platformIds", boost::json::array{2, 2}}}), "error") << "twice";
    EXPECT_EQ(Status("SellPlatformRequest", {{"platformIds", boost::json::array{}}}), "error");
    EXPECT_EQ(Coins(), 500);

    // Sent as 3, 2 so that the removal events can be seen to follow the request's order, not the
    // ids'.
    EXPECT_EQ(Status("SellPlatformRequest", {{"platformIds", boost::json::array{3, 2}}}), "ok");
    // The coins' counter and the quests of coins obtained and of platforms sold follow the payment.
    EXPECT_THAT(EventNames(), testing::ElementsAre("PlatformRemove", "PlatformRemove", "CurrencyChanged",
                                                   "CounterChanged", "QuestChanged", "QuestChanged"));
    EXPECT_EQ(Ann.Events[0].at_pointer("/data/platformID"), 3);
    EXPECT_EQ(Ann.Events[1].at_pointer("/data/platformID"), 2);
    EXPECT_EQ(Coins(), 580) << "40 for each rank C platform";
    EXPECT_EQ(Ann.Restart().at_pointer("/carrier/inventory").as_array().size(), 1u);
    EXPECT_EQ(Status("SellPlatformRequest", {{"platformIds", boost::json::array{2}}}), "error") << "already sold";
}

TEST_F(PlatformHandlers, AGrantedPlatformIsCreatedAndOnAStageAlsoUpdatesTheCarrier) {
    Ann.Events.clear();
    Server.Change(Ann.Uid(), [](Turn& turn) {
        Grant::Context context{.Turn = turn};
        Grant::Platform(context, Config("platforms/CitadelGeometry"), Config("platform_stats/CitadelStats"), 2, -1);
        Grant::Platform(context, Config("platforms/BastionGeometry"), Config("platform_stats/BastionStats"), 1, 0);
        EXPECT_EQ(context.Records.size(), 2u);
    });
    // The pushes arrive with the next answer. The rank B platform also counts for the sample's platform quest.
    Ann.Ask("PlatformUpdateRequest", {{"platforms", boost::json::array{}}});
    // The first two events come from the Citadel, the next two from the Bastion put on stage 0,
    // and the last from the empty request that fetched them.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"PlatformCreate", "QuestChanged", "PlatformCreate",
                                                      "CarrierUpdate", "PlatformUpdate"}));
    // Index 2 is the second PlatformCreate, the Bastion's: the starting platform has id 1 and the
    // Citadel took 2.
    EXPECT_EQ(Ann.Events[2].at_pointer("/data/persistentId"), 3);
    const Json carrier = Ann.Restart().at_pointer("/carrier/inventory");
    ASSERT_EQ(carrier.as_array().size(), 3u);
    EXPECT_EQ(carrier.at_pointer("/0/position"), -1) << "the new platform on stage 0 sent the old one to stock";
    EXPECT_EQ(carrier.at_pointer("/1/position"), -1);
    EXPECT_EQ(carrier.at_pointer("/2/position"), 0);
    EXPECT_EQ(carrier.at_pointer("/2/persistentId"), 3);
}

} // namespace
} // namespace corvane
