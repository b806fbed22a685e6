#include "game/ground/content/configs/config_base.h"
#include "game/model/social/social_manager_config.h"
#include "local_server/carrier/raids.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/modes/story.h"
#include "local_server/social/rivals.h"
#include "tools/local_server/server_fixture.h"

namespace corvane {
namespace {

class RaidHandlers : public ServerFixture {
protected:
    Json Start(std::string_view action, std::string_view mode, boost::json::object extra = {}) {
        const boost::json::object reference{
            {"config", ConfigUtils::IdOf(mode)}, {"point", 1}, {"complexity", 1}, {"ship", 0}};
        extra["missionInfoReference"] = reference;
        extra["powerUps"] = boost::json::array{};
        return Ann.Ask(action, extra);
    }
    int32_t Coins() { return CoinsOf(Ann.Uid()); }
    int32_t CoinsOf(int32_t uid) {
        int32_t coins = 0;
        Server.Change(uid, [&](Turn& turn) {
            coins = Wallet::Count(turn, ResourceId(static_cast<uint32_t>(ConfigUtils::IdOf("currencies/Coins"))));
        });
        return coins;
    }
    // An avatar that the sample gives its made-up pilots: one of its own, and none of those kept for real ones. The
    // configs are the server's, read in its turns.
    bool BotAvatar(const Json& avatar) {
        const int32_t id = avatar.to_number<int32_t>();
        bool bot = false;
        Server.Change(Ann.Uid(), [&](Turn&) {
            const auto& avatars = OrEmpty(SocialManagerConfig::Instance()->DefaultAvatars);
            const auto found = std::ranges::find(avatars, id, &DefaultAvatarConfig::Id);
            bot = id > 0 && found != avatars.end() && !found->NotForBot;
        });
        return bot;
    }
    static Json Platform(int32_t index, bool completed, bool locked = false) {
        return {{"platformIndex", index},
                {"pickIndex", index},
                {"completed", completed},
                {"locked", locked},
                {"passed", completed}};
    }
    // The first event of that name that the player has heard or hears next; null if the connection ends first.
    static Json Await(RawPlayer& player, std::string_view name) {
        for (const Json& event : player.Events)
            if (event.at("event").as_string() == name)
                return event;
        for (;;) {
            Json message = player.ReadMessage();
            if (message.is_null())
                return nullptr;
            if (message.as_object().contains("event")) {
                player.Cm = message.at("id").to_number<uint64_t>();
                player.Events.push_back(message);
                if (message.at("event").as_string() == name)
                    return message;
            }
        }
    }
    // Bob accepts Ann's invitation and both get ready: the start that each of them hears.
    std::pair<Json, Json> FlyTogether(RawPlayer& bob, const Json& flight) {
        EXPECT_FALSE(Await(bob, "CoopInvite").is_null());
        EXPECT_EQ(bob.Ask("CoopAcceptRequest", {{"coop", flight}}).at_pointer("/response/response/status"), true);
        const boost::json::object ready{{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}};
        Ann.Ask("CoopReadyRequest", ready);
        bob.Ask("CoopReadyRequest", ready);
        return {Await(Ann, "StartMission"), Await(bob, "StartMission")};
    }
    const Json* Event(const char* name) const {
        const Json* found = nullptr;
        for (const Json& event : Ann.Events)
            if (event.at("event") == name)
                found = &event;
        return found;
    }
};

// Vega raids Ann; Ann's revenge destroys two of Vega's three platforms and is paid for them once, Vega loses the
// coins that its logs, kept for its next login, say that it lost.
TEST_F(RaidHandlers, ARaidPaysForTheDestroyedPlatformsOnceAndTheDefenderKeepsTheLog) {
    int32_t vega = 0;
    Server.Change(Ann.Uid(), [&](Turn& turn) {
        // A core grown to the full carrier's level: Vega stands for a pilot of Ann's strength, who flies one.
        turn.Me().Player().CoreLevel = Rivals::CarrierCoreLevel;
        Raids::Raid(turn, 1);
        vega = Rivals::Find(turn, Rivals::Names[0]);
    });
    Ann.Restart();
    const Json& defences = Ann.Summary.at_pointer("/data/data/defences");
    ASSERT_EQ(defences.as_array().size(), 1u);
    EXPECT_TRUE(BotAvatar(defences.at(0).at_pointer("/enemy/avatar"))) << "the rival wears a face of its own";
    const int32_t vegaBefore = CoinsOf(vega);
    const Json logged = defences.at(0).at("flightId");
    // The revenge's briefing shows what it yields: 50 coins for each of the raider's three stages.
    const Json raider = Ann.Ask("GetCarrierByFightIdRequest", {{"fightId", logged}});
    ASSERT_EQ(raider.at("status"), "ok") << raider;
    EXPECT_EQ(raider.at_pointer("/response/response/gold"), 150);
    EXPECT_EQ(raider.at_pointer("/response/response/carrierDescriptor/platforms").as_array().size(), 3u);
    const Json started = Start("StartRevengeSoloRequest", "carrier_modes/Revenge", {{"flightId", logged}});
    ASSERT_EQ(started.at("status"), "ok") << started;
    const Json flight = started.at_pointer("/response/response/coop");
    // Taken off, the revenge is flown: left half-way, it cannot be flown again, alone or together.
    EXPECT_EQ(Start("StartRevengeSoloRequest", "carrier_modes/Revenge", {{"flightId", logged}}).at("status"), "error");
    EXPECT_EQ(Start("StartRevengeCoopRequest", "carrier_modes/Revenge", {{"flightId", logged}}).at("status"), "error");

    const int32_t before = Coins();
    const Json platforms =
        boost::json::array{Platform(0, true), Platform(1, true), Platform(2, false), Platform(3, false, true)};
    const Json result = {{"flight", flight}, {"isVictory", false}, {"platformData", platforms}};
    ASSERT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "ok");
    EXPECT_EQ(Coins(), before + 100) << "two of three platforms; a locked one does not count";
    const Json* revenged = Event("RobberyRevenged");
    ASSERT_TRUE(revenged);
    EXPECT_EQ(revenged->at_pointer("/data/flightId"), logged);
    EXPECT_EQ(revenged->at_pointer("/data/revengeResult/revengedGold"), 100);

    EXPECT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "error");
    EXPECT_EQ(Coins(), before + 100) << "a flight pays once";

    std::string theirs;
    Server.Change(vega, [&](Turn& turn) { theirs = turn.Store().RaidLogs(vega); });
    const Json logs = boost::json::parse(theirs);
    ASSERT_EQ(logs.at("defences").as_array().size(), 1u);
    const Json& defence = logs.at("defences").at(0);
    EXPECT_EQ(defence.at_pointer("/enemy/uid"), Ann.Uid());
    EXPECT_EQ(defence.at("robbedGold"), 100);
    EXPECT_EQ(defence.at("destroyedPlatforms"), 0b10'11'11) << "stages 0 and 1 destroyed, 2 standing";
    EXPECT_EQ(CoinsOf(vega), vegaBefore - 100) << "what the log says was lost has gone";
}

// A rival who raids stands for a pilot of about the raided one's strength: the carrier that Ann finds for her revenge
// is the one that the radar matches to her core level, not the rival's own full carrier, whoever of the rivals it is.
TEST_F(RaidHandlers, ARivalsCarrierInARevengeIsTheOneThatTheRadarMatchesToThePlayersCore) {
    const int64_t carrierMode = ConfigUtils::IdOf("carrier_modes/Carrier");
    struct Case {
        int32_t core;
        int32_t complexity; // The radar's complexity whose carrier that core reaches last.
        size_t stages;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{4, 3, 3}}) {
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            turn.Me().Player().CoreLevel = c.core;
            Raids::Raid(turn, 1, Rivals::Find(turn, Rivals::Names[c.core % 3]));
        });
        Ann.Restart();
        const Json logged = Ann.Summary.at_pointer("/data/data/defences").at(0).at("flightId");
        const Json raider = Ann.Ask("GetCarrierByFightIdRequest", {{"fightId", logged}});
        ASSERT_EQ(raider.at("status"), "ok") << raider;
        const Json& carrier = raider.at_pointer("/response/response/carrierDescriptor");
        const Json radar =
            Ann.Ask("FindCarrierRequest", {{"config", carrierMode}, {"point", 0}, {"complexity", c.complexity}});
        ASSERT_EQ(radar.at("status"), "ok") << radar;
        EXPECT_EQ(carrier, radar.at_pointer("/response/response/carrierDescriptor")) << "core " << c.core;
        EXPECT_EQ(carrier.at("platforms").as_array().size(), c.stages) << "core " << c.core;
        EXPECT_EQ(raider.at_pointer("/response/response/gold"), 50 * static_cast<int>(c.stages)) << "core " << c.core;

        // The revenge flies against that carrier and pays for its stages alone.
        const Json started = Start("StartRevengeSoloRequest", "carrier_modes/Revenge", {{"flightId", logged}});
        ASSERT_EQ(started.at("status"), "ok") << started;
        const Json start = Await(Ann, "StartMission");
        ASSERT_FALSE(start.is_null());
        EXPECT_EQ(start.at_pointer("/data/startMissionCarrierData/carrierDescriptor"), carrier);
        const int32_t before = Coins();
        boost::json::array platforms;
        for (size_t stage = 0; stage < c.stages; ++stage)
            platforms.push_back(Platform(static_cast<int32_t>(stage), true));
        const Json result = {{"flight", started.at_pointer("/response/response/coop")},
                             {"isVictory", true},
                             {"platformData", platforms}};
        ASSERT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "ok");
        EXPECT_EQ(Coins(), before + 50 * static_cast<int>(c.stages)) << "core " << c.core;
    }
}

// A target that holds fewer coins than the raid's loot loses what it holds, and its log tells no more than that; the
// raider is paid the loot as before.
TEST_F(RaidHandlers, ATargetLosesNoMoreThanItHoldsAndItsLogSaysSo) {
    int32_t vega = 0;
    Server.Change(Ann.Uid(), [&](Turn& turn) {
        turn.Me().Player().CoreLevel = Rivals::CarrierCoreLevel; // Vega's carrier has three stages.
        Raids::Raid(turn, 1);
        vega = Rivals::Find(turn, Rivals::Names[0]);
    });
    const ResourceId coins(static_cast<uint32_t>(ConfigUtils::IdOf("currencies/Coins")));
    Server.Change(vega, [&](Turn& turn) { Wallet::Change(turn, coins, 30 - Wallet::Count(turn, coins)); });
    Ann.Restart();
    const Json logged = Ann.Summary.at_pointer("/data/data/defences").at(0).at("flightId");
    const Json started = Start("StartRevengeSoloRequest", "carrier_modes/Revenge", {{"flightId", logged}});
    ASSERT_EQ(started.at("status"), "ok") << started;
    const int32_t before = Coins();
    const Json result = {{"flight", started.at_pointer("/response/response/coop")},
                         {"isVictory", true},
                         {"platformData", boost::json::array{Platform(0, true), Platform(1, true)}}};
    ASSERT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "ok");
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(CoinsOf(vega), 0);
    std::string theirs;
    Server.Change(vega, [&](Turn& turn) { theirs = turn.Store().RaidLogs(vega); });
    EXPECT_EQ(boost::json::parse(theirs).at("defences").at(0).at("robbedGold"), 30);
}

// A result is the client's word: a stage named twice, or one past the carrier's stages, pays nothing more.
TEST_F(RaidHandlers, AStageReportedTwiceOrOutOfRangeIsPaidAtMostOnce) {
    Server.Change(Ann.Uid(), [&](Turn& turn) {
        turn.Me().Player().CoreLevel = Rivals::CarrierCoreLevel; // Vega's carrier has three stages.
        Raids::Raid(turn, 1);
    });
    Ann.Restart();
    const Json logged = Ann.Summary.at_pointer("/data/data/defences").at(0).at("flightId");
    const Json started = Start("StartRevengeSoloRequest", "carrier_modes/Revenge", {{"flightId", logged}});
    ASSERT_EQ(started.at("status"), "ok") << started;
    const int32_t before = Coins();
    const Json platforms = boost::json::array{Platform(0, true), Platform(0, true), Platform(0, true),
                                              Platform(1, true), Platform(1, true), Platform(9, true)};
    const Json result = {
        {"flight", started.at_pointer("/response/response/coop")}, {"isVictory", true}, {"platformData", platforms}};
    ASSERT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "ok");
    EXPECT_EQ(Coins(), before + 100) << "stages 0 and 1, once each";
}

// A raid on a carrier that the search found yields what its briefing showed, its gold and tech points, in proportion
// to its stages destroyed: the report's naming fewer stages than the carrier has takes no larger share.
TEST_F(RaidHandlers, AFoundCarrierYieldsTheGoldAndTechPointsOfItsBriefingByTheShareOfItsStagesDestroyed) {
    const auto techPoints = [&] {
        int32_t count = 0;
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            count = Wallet::Count(turn, ResourceId(static_cast<uint32_t>(ConfigUtils::IdOf("currencies/TechPoints"))));
        });
        return count;
    };
    // The story's raid point finds, at Normal, a carrier of two stages.
    const int64_t story = ConfigUtils::IdOf("modes/Story");
    const Json found = Ann.Ask("FindCarrierRequest", {{"config", story}, {"point", 14}, {"complexity", 2}});
    ASSERT_EQ(found.at("status"), "ok") << found;
    const Json& offer = found.at_pointer("/response/response");
    ASSERT_EQ(offer.at_pointer("/carrierDescriptor/platforms").as_array().size(), 2u);
    const int32_t gold = offer.at("gold").to_number<int32_t>();
    const int32_t tech = offer.at("techPoint").to_number<int32_t>();
    ASSERT_GT(tech, 0);
    // Its made-up owner shows a face: the one drawn for its id, which its raid log repeats below.
    EXPECT_TRUE(BotAvatar(offer.at("avatar"))) << offer;
    const boost::json::object reference{{"config", story}, {"point", 14}, {"complexity", 2}, {"ship", 0}};
    const Json started =
        Ann.Ask("StartPvpSoloRequest", {{"missionInfoReference", reference}, {"powerUps", boost::json::array{}}});
    ASSERT_EQ(started.at("status"), "ok") << started;

    const int32_t coinsBefore = Coins();
    const int32_t techBefore = techPoints();
    // Only the stage destroyed is reported: it is one of the carrier's two. A lost flight pays no point's coins.
    const Json result = {{"flight", started.at_pointer("/response/response/coop")},
                         {"isVictory", false},
                         {"platformData", boost::json::array{Platform(0, true)}}};
    ASSERT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "ok");
    EXPECT_EQ(Coins(), coinsBefore + gold / 2);
    EXPECT_EQ(techPoints(), techBefore + tech / 2);
    const Json* attack = Event("AttackLog");
    ASSERT_TRUE(attack);
    EXPECT_EQ(attack->at_pointer("/data/data/robbedGold"), gold / 2);
    EXPECT_EQ(attack->at_pointer("/data/data/robbedTechPoints"), tech / 2);
    EXPECT_EQ(attack->at_pointer("/data/data/enemy/avatar"), offer.at("avatar"));
    EXPECT_EQ(attack->at_pointer("/data/data/enemy/country"), offer.at("country"));
}

// A practice or an ordinary flight has no carrier to pay for.
TEST_F(RaidHandlers, AFlightWithoutARaidTargetPaysNothingForPlatforms) {
    const Json started = Start("StartPveSoloRequest", "modes/Story");
    ASSERT_EQ(started.at("status"), "ok");
    const int32_t before = Coins();
    const Json result = {{"flight", started.at_pointer("/response/response/coop")},
                         {"isVictory", false},
                         {"platformData", boost::json::array{Platform(0, true)}}};
    ASSERT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "ok");
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(Event("AttackLog"));
}

// The story's raid point searches as a raid mode's does, among its own carriers at the complexity asked, and its raid
// counts as the story's: its won flight pays the point and moves the story on. Its other points, and the revenge,
// which knows its carrier, find nothing.
TEST_F(RaidHandlers, TheStorysRaidPointFindsItsOwnCarrierAndItsWonRaidMovesTheStoryOn) {
    const int64_t story = ConfigUtils::IdOf("modes/Story");
    const auto find = [&](int64_t mode, int32_t point, int32_t complexity) {
        return Ann.Ask("FindCarrierRequest", {{"config", mode}, {"point", point}, {"complexity", complexity}});
    };
    EXPECT_EQ(find(story, 3, 1).at("status"), "error") << "a mission point is no raid";
    EXPECT_EQ(find(story, 15, 1).at("status"), "error") << "no such point";
    EXPECT_EQ(find(ConfigUtils::IdOf("carrier_modes/Revenge"), 1, 1).at("status"), "error");

    const Json found = find(story, 14, 2);
    ASSERT_EQ(found.at("status"), "ok") << found;
    const Json& offer = found.at_pointer("/response/response");
    EXPECT_EQ(offer.at("gold"), 240) << "the story's own carrier of that complexity";
    EXPECT_EQ(offer.at_pointer("/carrierDescriptor/platforms").as_array().size(), 2u);

    const boost::json::object reference{{"config", story}, {"point", 14}, {"complexity", 2}, {"ship", 0}};
    const Json started =
        Ann.Ask("StartPvpSoloRequest", {{"missionInfoReference", reference}, {"powerUps", boost::json::array{}}});
    ASSERT_EQ(started.at("status"), "ok") << started;
    const Json* mission = Event("StartMission");
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->at_pointer("/data/mode"), story);
    EXPECT_EQ(mission->at_pointer("/data/startMissionCarrierData/carrierOwner"), offer.at("carrierOwner"));

    const int32_t before = Coins();
    const Json result = {{"flight", started.at_pointer("/response/response/coop")},
                         {"isVictory", true},
                         {"platformData", boost::json::array{Platform(0, true), Platform(1, true)}}};
    const Json completed = Ann.Ask("CompleteMissionRequest", {{"result", result}});
    ASSERT_EQ(completed.at("status"), "ok") << completed;
    EXPECT_GE(Coins(), before + 200) << "the point's Normal coins, beside what the platforms pay";
    EXPECT_TRUE(Event("AttackLog"));
    int32_t progress = 0;
    Server.Change(Ann.Uid(), [&](Turn& turn) { progress = Story::Progress(turn); });
    EXPECT_EQ(progress, 14);
}

// A practice attack flies against the player's own platforms as the stages sent lay them out, and its result changes
// nothing for platforms.
TEST_F(RaidHandlers, APracticeAttackFliesThePlayersOwnCarrierAsSentAndLogsNothing) {
    const int64_t cannon = ConfigUtils::IdOf("turrets/Hammer");
    const boost::json::object stage{{"platformId", 1}, {"turrets", boost::json::array{cannon, 0}}};
    const auto stages = [](boost::json::array list) { return boost::json::object{{"stages", std::move(list)}}; };
    EXPECT_EQ(Ann.Ask("SelfAttackRequest", stages({stage, stage})).at("status"), "error")
        << "a platform stands on one stage";
    EXPECT_EQ(Ann.Ask("SelfAttackRequest", stages({boost::json::object{{"platformId", 7}}})).at("status"), "error")
        << "a platform that is not owned";

    const Json started = Ann.Ask("SelfAttackRequest", stages({nullptr, stage}));
    ASSERT_EQ(started.at("status"), "ok") << started;
    const Json* mission = Event("StartMission");
    ASSERT_TRUE(mission);
    const Json flight = started.at_pointer("/response/coop");
    EXPECT_EQ(mission->at_pointer("/data/flight"), flight);
    EXPECT_EQ(mission->at_pointer("/data/mode"), ConfigUtils::IdOf("carrier_modes/SelfAttack"));
    const Json& carrier = mission->at_pointer("/data/startMissionCarrierData");
    EXPECT_EQ(carrier.at("carrierOwner"), Ann.Uid());
    const Json& platforms = carrier.at_pointer("/carrierDescriptor/platforms");
    ASSERT_EQ(platforms.as_array().size(), 1u);
    EXPECT_EQ(platforms.at(0).at("index"), 1) << "on the stage it was sent for";
    EXPECT_EQ(platforms.at(0).at("turrets"), (boost::json::array{cannon, 0}));

    const int32_t before = Coins();
    const Json result = {{"flight", flight},
                         {"isVictory", true},
                         {"platformData", boost::json::array{Platform(0, false, true), Platform(1, true)}}};
    ASSERT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "ok");
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(Event("AttackLog"));
}

// A raid together flies against the carrier of the starter's last search: the invitation gathers as any co-op flight,
// both starts carry that carrier, and the starter's result pays and logs it once. The search's offer is taken.
TEST_F(RaidHandlers, ARaidTogetherCarriesTheFoundCarrierToBothAndPaysTheStarterOnce) {
    RawPlayer bob = Player("secret-of-bob");
    bob.SignIn();
    EXPECT_EQ(Start("StartPvpWorldRequest", "carrier_modes/Carrier").at("status"), "error") << "nothing found yet";

    const Json found =
        Ann.Ask("FindCarrierRequest",
                {{"config", ConfigUtils::IdOf("carrier_modes/Carrier")}, {"point", 1}, {"complexity", 1}});
    ASSERT_EQ(found.at("status"), "ok") << found;
    const Json& offer = found.at_pointer("/response/response");
    const Json started = Start("StartPvpWorldRequest", "carrier_modes/Carrier");
    ASSERT_EQ(started.at("status"), "ok") << started;
    const Json flight = started.at_pointer("/response/response/coop");
    EXPECT_FALSE(Event("StartMission")) << "nobody flies before both are ready";

    const auto [annStart, bobStart] = FlyTogether(bob, flight);
    ASSERT_FALSE(annStart.is_null());
    // The partner is asked to a raid, and sees whose carrier and for what, as the starter's briefing showed it.
    const Json invite = Await(bob, "CoopInvite");
    const Json& raid = invite.at_pointer("/data/data/carrierMission");
    EXPECT_EQ(raid.at_pointer("/startMissionCarrierData/carrierOwner"), offer.at("carrierOwner"));
    EXPECT_EQ(raid.at_pointer("/carrierMissionInfo/carrierOwnerName"), offer.at("nickName"));
    EXPECT_EQ(raid.at_pointer("/carrierMissionInfo/carrierOwnerAvatar"), offer.at("avatar"));
    EXPECT_EQ(raid.at_pointer("/carrierMissionInfo/gold"), offer.at("gold"));
    EXPECT_EQ(annStart.at("data"), bobStart.at("data")) << "both fly the same raid";
    EXPECT_EQ(annStart.at_pointer("/data/flight"), flight);
    EXPECT_EQ(annStart.at_pointer("/data/assistant"), bob.Uid());
    const Json& carrier = annStart.at_pointer("/data/startMissionCarrierData");
    EXPECT_EQ(carrier.at("carrierOwner"), offer.at("carrierOwner"));
    EXPECT_EQ(carrier.at("carrierDescriptor"), offer.at("carrierDescriptor"));
    EXPECT_EQ(Start("StartPvpWorldRequest", "carrier_modes/Carrier").at("status"), "error") << "the offer was taken";

    const int32_t before = Coins();
    const Json result = {{"flight", flight},
                         {"isVictory", false},
                         {"platformData", boost::json::array{Platform(0, true), Platform(1, false)}}};
    ASSERT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "ok");
    EXPECT_GT(Coins(), before) << "a destroyed platform pays";
    EXPECT_TRUE(Event("AttackLog"));
    const int32_t paid = Coins();
    EXPECT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "error");
    EXPECT_EQ(Coins(), paid) << "a flight pays once";
}

// A revenge together flies against the raider of the logged raid, and its result is a revenge.
TEST_F(RaidHandlers, ARevengeTogetherCarriesTheRaidersCarrierAndIsARevenge) {
    int32_t vega = 0;
    Server.Change(Ann.Uid(), [&](Turn& turn) {
        Raids::Raid(turn, 1);
        vega = Rivals::Find(turn, Rivals::Names[0]);
    });
    Ann.Restart();
    RawPlayer bob = Player("secret-of-bob");
    bob.SignIn();
    const Json logged = Ann.Summary.at_pointer("/data/data/defences").at(0).at("flightId");
    EXPECT_EQ(Start("StartRevengeCoopRequest", "carrier_modes/Revenge", {{"flightId", 42}}).at("status"), "error")
        << "no such raid";
    const Json started = Start("StartRevengeCoopRequest", "carrier_modes/Revenge", {{"flightId", logged}});
    ASSERT_EQ(started.at("status"), "ok") << started;
    const Json flight = started.at_pointer("/response/response/coop");

    const auto [annStart, bobStart] = FlyTogether(bob, flight);
    ASSERT_FALSE(annStart.is_null());
    EXPECT_EQ(annStart.at("data"), bobStart.at("data"));
    const Json& carrier = annStart.at_pointer("/data/startMissionCarrierData");
    EXPECT_EQ(carrier.at("carrierOwner"), vega);
    EXPECT_FALSE(carrier.at_pointer("/carrierDescriptor/platforms").as_array().empty());

    const Json result = {{"flight", flight},
                         {"isVictory", true},
                         {"platformData", boost::json::array{Platform(0, true), Platform(1, true), Platform(2, true)}}};
    ASSERT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", result}}).at("status"), "ok");
    const Json* revenged = Event("RobberyRevenged");
    ASSERT_TRUE(revenged);
    EXPECT_EQ(revenged->at_pointer("/data/flightId"), logged);
    EXPECT_EQ(Start("StartRevengeCoopRequest", "carrier_modes/Revenge", {{"flightId", logged}}).at("status"), "error")
        << "avenged once";
}

// A server whose rivals raid a player who comes back RaidHours or more after the last raid on its carrier.
class RivalRaids : public testing::Test {
protected:
    using Json = RawPlayer::Json;
    static constexpr int32_t RaidHours = 12;

    explicit RivalRaids(int32_t hours = RaidHours, std::function<void(ServerData&)> shape = {})
        : Server({.Package = BuildFolder() / "content",
                  .DataDir = Folder.Path(),
                  .Seed = 7,
                  .RivalsRaidAfterHours = hours,
                  .ShapeNewAccount = std::move(shape)}) {
        Ann.SignIn();
    }

    int32_t Coins() {
        int32_t coins = 0;
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            coins = Wallet::Count(turn, ResourceId(static_cast<uint32_t>(ConfigUtils::IdOf("currencies/Coins"))));
        });
        return coins;
    }
    const boost::json::array& Defences() const { return Ann.Summary.at_pointer("/data/data/defences").as_array(); }
    // The events of that name that the last sign-in brought.
    std::vector<Json> Heard(std::string_view name) const {
        std::vector<Json> heard;
        for (const Json& event : Ann.Events)
            if (event.at("event").as_string() == name)
                heard.push_back(event);
        return heard;
    }
    void Away(double hours) { Clock.Advance(TimeSpan::FromHours(hours)); }

    LogWatch Watch;
    LogCapture Lines;
    ManualWallClock Clock{TimeUtils::FromUnixTime(ServerFixture::Start)};
    TempDir Folder;
    LocalServer Server;
    RawPlayer Ann{Server.Port(), "secret-of-ann"};
};

// The sample's new account has one platform, on the first stage, so that is what falls.
TEST_F(RivalRaids, APlayerBackAfterTheHoursIsRaidedOnceAndHearsOfItAsARaidOnItsCarrier) {
    EXPECT_TRUE(Defences().empty()) << "a new account is not raided at once";
    Away(RaidHours + 1);
    const int32_t before = Coins();
    Ann.Restart();
    ASSERT_EQ(Defences().size(), 1u);
    const Json& defence = Defences().at(0);
    EXPECT_EQ(defence.at("destroyedPlatforms"), 0b11) << "the only standing stage falls";
    EXPECT_EQ(defence.at("robbedGold"), 50);
    EXPECT_EQ(Coins(), before - 50) << "the coins that the log says were lost have gone";
    EXPECT_TRUE(defence.at_pointer("/enemy/nickname").is_string());

    const std::vector<Json> robbery = Heard("Robbery");
    ASSERT_EQ(robbery.size(), 1u);
    EXPECT_EQ(robbery[0].at_pointer("/data/pvpLogDefence/flightId"), defence.at("flightId"));
    const std::vector<Json> wreckage = Heard("Wreckage");
    ASSERT_EQ(wreckage.size(), 1u);
    EXPECT_EQ(wreckage[0].at_pointer("/data/wreckages"), Ann.Summary.at_pointer("/data/data/wreckages"))
        << "the summary after the raid holds its wreckage, which the client takes in place of what it heard";
    EXPECT_EQ(wreckage[0].at_pointer("/data/wreckages").as_array().size(), 1u);
    const std::vector<Json> shield = Heard("CarrierShieldChanged");
    ASSERT_EQ(shield.size(), 1u);
    EXPECT_EQ(shield[0].at_pointer("/data/shieldTime"), ServerFixture::Start + (RaidHours + 1 + 4) * 3600);

    // Back at once, under the shield, and again once it is down but within the hours: no second raid.
    Ann.Restart();
    Away(5);
    Ann.Restart();
    EXPECT_EQ(Defences().size(), 1u);
    EXPECT_TRUE(Heard("Robbery").empty());
    Away(RaidHours - 5);
    Ann.Restart();
    EXPECT_EQ(Defences().size(), 2u) << "the hours since the last raid have passed";

    // The raid is there to be avenged.
    const boost::json::object reference{
        {"config", ConfigUtils::IdOf("carrier_modes/Revenge")}, {"point", 1}, {"complexity", 1}, {"ship", 0}};
    const Json started = Ann.Ask("StartRevengeSoloRequest", {{"missionInfoReference", reference},
                                                             {"powerUps", boost::json::array{}},
                                                             {"flightId", Defences().at(0).at("flightId")}});
    EXPECT_EQ(started.at("status"), "ok") << started;
}

// A rival takes no more coins than the player holds, and the log says what it took.
class PoorRivalRaids : public RivalRaids {
protected:
    PoorRivalRaids()
        : RivalRaids(RaidHours, [](ServerData& model) {
              for (auto& currency : *model.currencies)
                  currency.count = std::min(currency.count, 30);
          }) {}
};

TEST_F(PoorRivalRaids, ARivalTakesNoMoreCoinsThanThePlayerHolds) {
    Away(RaidHours + 1);
    Ann.Restart();
    ASSERT_EQ(Defences().size(), 1u);
    EXPECT_EQ(Defences().at(0).at("robbedGold"), 30);
    EXPECT_EQ(Coins(), 0);
}

// Nothing on its stages: nothing to raid.
class BareRivalRaids : public RivalRaids {
protected:
    BareRivalRaids()
        : RivalRaids(RaidHours, [](ServerData& model) {
              for (auto& platform : *model.carrier->inventory)
                  platform.position = -1;
          }) {}
};

TEST_F(BareRivalRaids, ACarrierWithNoPlatformOnAStageIsNotRaided) {
    Away(RaidHours + 1);
    Ann.Restart();
    EXPECT_TRUE(Defences().empty());
}

class RivalRaidsOff : public RivalRaids {
protected:
    RivalRaidsOff() : RivalRaids(0) {}
};

TEST_F(RivalRaidsOff, TheRivalsRaidNoOneUnlessTheServerIsSetSo) {
    Away(24 * 30);
    Ann.Restart();
    EXPECT_TRUE(Defences().empty());
}

TEST_F(RivalRaids, AShieldOrAReturnWithinTheHoursKeepsTheRivalsAway) {
    Away(RaidHours - 1);
    Ann.Restart();
    EXPECT_TRUE(Defences().empty()) << "the account was made within the hours";
    Server.Change(Ann.Uid(), [](Turn& turn) { Raids::RaiseShield(turn, TimeSpan::FromHours(24)); });
    Away(2);
    Ann.Restart();
    EXPECT_TRUE(Defences().empty()) << "a shield stands";
    Away(23);
    Ann.Restart();
    EXPECT_EQ(Defences().size(), 1u) << "the shield is down";
}

} // namespace
} // namespace corvane
