#include "game/ground/content/configs/config_base.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/mechanics/tournament_bucket.h"
#include "local_server/social/post.h"
#include "tools/local_server/server_fixture.h"

#include <cmath>
#include <functional>
#include <set>

namespace corvane {
namespace {

uint32_t IdNamed(std::string_view path) {
    return static_cast<uint32_t>(ConfigUtils::IdOf(path));
}

// A Wednesday of a tournament's run, when raids are open.
constexpr int64_t Wednesday = 1'899'028'800; // 2030-03-06 12:00 UTC

// Ann, who holds a Kestrel only, in the Bronze League of the sample's tournament.
class TournamentServer : public ServerFixture {
protected:
    TournamentServer() {
        Clock.Set(TimeUtils::FromUnixTime(Wednesday));
        Ann.Restart();
    }

    int32_t Currency(std::string_view name) {
        int32_t count = 0;
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            count = Wallet::Count(turn, ResourceId(IdNamed(Args("currencies/{0}", name))));
        });
        return count;
    }
    void SetCurrency(std::string_view name, int32_t count) {
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            const ResourceId id(IdNamed(Args("currencies/{0}", name)));
            Wallet::Change(turn, id, count - Wallet::Count(turn, id));
        });
    }
    int32_t Used(std::string_view limit) {
        int32_t used = 0;
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            for (const ServerData::Limit& record : OrEmpty(turn.Me().Model().limits))
                if (record.config.Id == IdNamed(Args("limits/{0}", limit)))
                    used = record.count;
        });
        return used;
    }
    void SetUsed(std::string_view limit, int32_t count) {
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            for (ServerData::Limit& record : *turn.Me().Model().limits)
                if (record.config.Id == IdNamed(Args("limits/{0}", limit)))
                    record.count = count;
        });
    }
    // The first enemy on offer, with the rating change that a won raid on it is quoted.
    std::pair<int64_t, int64_t> Enemy() {
        const Json answer = Ann.Ask("RerollTournamentEnemiesRequest");
        const Json& enemy = answer.at_pointer("/response/enemies").as_array().front();
        return {enemy.at_pointer("/member/playerId").to_number<int64_t>(),
                enemy.at("ratingDelta").to_number<int64_t>()};
    }
    Json Raid(int64_t enemy, boost::json::array powerUps, uint32_t ship = 0) {
        const boost::json::object reference{
            {"config", IdNamed("tournament_mode/Tournament")}, {"point", 1}, {"complexity", 1}, {"ship", ship}};
        return Ann.Ask("StartTournamentBattleRequest",
                       {{"missionInfoReference", reference}, {"carrierOwner", enemy}, {"powerUps", powerUps}});
    }
    Json PveSolo(boost::json::array powerUps) {
        const boost::json::object reference{
            {"config", IdNamed("modes/Story")}, {"point", 1}, {"complexity", 1}, {"ship", 0}};
        return Ann.Ask("StartPveSoloRequest", {{"missionInfoReference", reference}, {"powerUps", powerUps}});
    }
    const Json* LastEvent(std::string_view name) const {
        const Json* found = nullptr;
        for (const Json& event : Ann.Events)
            if (event.at("event").as_string() == name)
                found = &event;
        return found;
    }
};

// Each start pays the real price of every power-up bought with it and switches on its modifier; one that the player
// cannot pay refuses the start, which then takes neither the start's own price nor any power-up.
TEST_F(TournamentServer, BothStartsPayTheirPowerUpsAndListTheirModifiersOrRefuseAndSpendNothing) {
    const boost::json::array powerUps{IdNamed("power_ups/OverchargePowerUp"),
                                      IdNamed("power_ups/ShieldedStartPowerUp")};
    const boost::json::array modifiers{IdNamed("complexity_modifiers/Overcharge"),
                                       IdNamed("complexity_modifiers/ShieldedStart")};
    struct Case {
        const char* Name;
        std::function<Json(boost::json::array)> Start;
        const char* Priced; // What the start itself costs.
    };
    for (const Case& start :
         {Case{"pve", [&](boost::json::array bought) { return PveSolo(std::move(bought)); }, "Energy"},
          Case{"raid", [&](boost::json::array bought) { return Raid(Enemy().first, std::move(bought)); }, nullptr}}) {
        SCOPED_TRACE(start.Name);
        SetCurrency("Crystals", 20);
        SetCurrency("Coins", 500);
        SetCurrency("Energy", 30);
        SetUsed("TournamentKeys", 0);
        ASSERT_EQ(start.Start(powerUps).at("status"), "ok");
        EXPECT_EQ(Currency("Crystals"), 15);
        EXPECT_EQ(Currency("Coins"), 200);
        ASSERT_TRUE(LastEvent("StartMission"));
        EXPECT_EQ(LastEvent("StartMission")->at_pointer("/data/complexityModifiers"), modifiers);

        SetCurrency("Coins", 100);
        const int32_t energy = Currency("Energy");
        const int32_t keys = Used("TournamentKeys");
        EXPECT_EQ(start.Start(powerUps).at("status"), "error") << "300 coins are short";
        EXPECT_EQ(Currency("Crystals"), 15) << "the other power-up is not taken either";
        EXPECT_EQ(Currency("Coins"), 100);
        EXPECT_EQ(Currency("Energy"), energy);
        EXPECT_EQ(Used("TournamentKeys"), keys);
        EXPECT_EQ(start.Start({IdNamed("currencies/Coins")}).at("status"), "error") << "no such power-up";
    }
}

// A raid takes one of the day's keys; with none left it is refused. The video item gives one back and the crystal
// item three, never below none used.
TEST_F(TournamentServer, ARaidTakesOneKeyAndTheKeyItemsGiveThemBackDownToNoneUsed) {
    ASSERT_EQ(Raid(Enemy().first, {}).at("status"), "ok");
    EXPECT_EQ(Used("TournamentKeys"), 1);
    SetUsed("TournamentKeys", 3);
    EXPECT_EQ(Raid(Enemy().first, {}).at("status"), "error");
    EXPECT_EQ(Used("TournamentKeys"), 3);

    const auto buy = [&](std::string_view item) {
        return Ann.Ask("BuyRequest", {{"config", IdNamed(Args("shop_items/{0}", item))},
                                      {"store", 0},
                                      {"queue", 0},
                                      {"count", 1},
                                      {"placement", 0}});
    };
    ASSERT_EQ(buy("TournamentKeyVideo").at("status"), "ok");
    EXPECT_EQ(Used("TournamentKeys"), 2);
    EXPECT_EQ(Used("TournamentKeyVideos"), 1);
    const int32_t crystals = Currency("Crystals");
    ASSERT_EQ(buy("TournamentKeyCrystals").at("status"), "ok");
    EXPECT_EQ(Used("TournamentKeys"), 0) << "three back from two used stops at none";
    EXPECT_EQ(Currency("Crystals"), crystals - 10);
}

// The first roll of a run is free; later ones take a free reroll when asked for one, else the price. The new ships
// reach the client before the answer.
TEST_F(TournamentServer, TheFirstShipRollIsFreeAndLaterOnesTakeAFreeRerollOrThePrice) {
    SetCurrency("Crystals", 20);
    const auto reroll = [&](bool free) {
        Ann.Events.clear();
        return Ann.Ask("RerollTournamentShipsRequest", {{"freeOpen", free}});
    };
    ASSERT_EQ(reroll(false).at("status"), "ok");
    const Json* rolled = LastEvent("RerollTournamentShips");
    ASSERT_TRUE(rolled);
    std::set<int64_t> ships;
    for (const Json& ship : rolled->at_pointer("/data/ships").as_array())
        ships.insert(ship.at("ship").to_number<int64_t>());
    EXPECT_EQ(ships, (std::set<int64_t>{IdNamed("ships/Kestrel"), IdNamed("ships/Vanta")}))
        << "of the owned ships only the Kestrel, and the Vanta of the second group";
    EXPECT_EQ(Currency("Crystals"), 20);
    EXPECT_EQ(Used("TournamentRerolls"), 0);

    ASSERT_EQ(reroll(true).at("status"), "ok");
    EXPECT_EQ(Used("TournamentRerolls"), 1);
    EXPECT_EQ(Currency("Crystals"), 20);
    EXPECT_EQ(reroll(true).at("status"), "error") << "the day's one free reroll is used";
    EXPECT_FALSE(LastEvent("RerollTournamentShips"));

    ASSERT_EQ(reroll(false).at("status"), "ok");
    EXPECT_EQ(Currency("Crystals"), 15);
    SetCurrency("Crystals", 2);
    EXPECT_EQ(reroll(false).at("status"), "error");
    EXPECT_EQ(Currency("Crystals"), 2);
}

// A won raid with a rolled ship brings the quoted rating and the league's bonus share of it, and the enemy loses by
// the defence constant; with another ship there is no bonus.
TEST_F(TournamentServer, AWonRaidWithABonusShipAddsTheLeaguesShareAndTheEnemyLosesRating) {
    ASSERT_EQ(Ann.Ask("RerollTournamentShipsRequest", {{"freeOpen", false}}).at("status"), "ok");
    Server.Change(Ann.Uid(), [](Turn& turn) { Inventory::Grant(turn, ResourceId(IdNamed("ships/Halcyon")), 1); });
    for (const bool bonusShip : {true, false}) {
        SCOPED_TRACE(bonusShip);
        SetUsed("TournamentKeys", 0);
        const auto [enemy, quoted] = Enemy();
        const Json started = Raid(enemy, {}, bonusShip ? IdNamed("ships/Kestrel") : IdNamed("ships/Halcyon"));
        ASSERT_EQ(started.at("error"), "") << "the Halcyon is held since the start of the case";
        ASSERT_EQ(started.at("status"), "ok");
        EXPECT_EQ(LastEvent("StartMission")->at_pointer("/data/bonusShip"), bonusShip);
        const Json flight = started.at_pointer("/response/response/coop");
        const Json done = Ann.Ask("CompleteMissionRequest", {{"result", {{"flight", flight}, {"isVictory", true}}}});
        ASSERT_EQ(done.at("status"), "ok");
        const Json* rating = nullptr;
        for (const Json& reward : done.at_pointer("/response/response/results").as_array())
            if (reward.as_object().contains("bonusRatingDelta"))
                rating = &reward;
        ASSERT_TRUE(rating);
        // The Bronze League's rating coefficient is 1.2: a fifth more, rounded half to even.
        const int64_t bonus = bonusShip ? std::lround(0.2 * static_cast<double>(quoted)) : 0;
        EXPECT_EQ(rating->at("bonusRatingDelta").to_number<int64_t>(), bonus);
        EXPECT_EQ(rating->at("ratingDelta").to_number<int64_t>(), quoted + bonus);
        EXPECT_LT(rating->at("enemyRatingDelta").to_number<int64_t>(), 0);
    }
}

// A start that names a ship that the player does not hold is refused before anything is paid: a raid with the rolled
// Vanta, which would earn the bonus, and the patrol's and the story's starts. The ship held flies.
TEST_F(TournamentServer, AStartWithAShipThatThePlayerDoesNotHoldIsRefusedAndSpendsNothing) {
    ASSERT_EQ(Ann.Ask("RerollTournamentShipsRequest", {{"freeOpen", false}}).at("status"), "ok");
    SetCurrency("Crystals", 20);
    SetCurrency("Energy", 30);
    const boost::json::array powerUp{IdNamed("power_ups/OverchargePowerUp")};
    const auto start = [&](std::string_view mode, uint32_t ship) {
        const boost::json::object reference{{"config", IdNamed(mode)}, {"point", 1}, {"complexity", 1}, {"ship", ship}};
        return Ann.Ask("StartPveSoloRequest", {{"missionInfoReference", reference}, {"powerUps", powerUp}});
    };
    const uint32_t vanta = IdNamed("ships/Vanta");
    Ann.Events.clear();
    for (const auto& [what, answer] :
         {std::pair{"raid", Raid(Enemy().first, powerUp, vanta)},
          std::pair{"patrol", start("patrol_modes/Patrol", vanta)}, std::pair{"story", start("modes/Story", vanta)}}) {
        EXPECT_EQ(answer.at("status"), "error") << what;
        EXPECT_EQ(answer.at("error"), "The player holds no such ship") << what;
    }
    EXPECT_FALSE(LastEvent("StartMission"));
    EXPECT_EQ(Used("TournamentKeys"), 0);
    EXPECT_EQ(Used("PatrolFreeKeys"), 0);
    EXPECT_EQ(Currency("Crystals"), 20);
    EXPECT_EQ(Currency("Energy"), 30);

    const Json held = Raid(Enemy().first, {}, IdNamed("ships/Kestrel"));
    EXPECT_EQ(held.at("status"), "ok") << held.at("error");
    EXPECT_EQ(Used("TournamentKeys"), 1);
    EXPECT_EQ(start("patrol_modes/Patrol", IdNamed("ships/Kestrel")).at("status"), "ok");
    EXPECT_EQ(Used("PatrolFreeKeys"), 1);
}

// When a run ends, the final place decides the mail of what it won and the league of the next run, as the table's
// zones and the rewards screen promise: Bronze pays its first six places, its top three move up, and the last two of
// a full Silver bucket move down. A place past the last reward row wins nothing and is told so; a player who raided
// no one wins nothing by place either, and is told why, or by the word of no reward in a league that has no word of
// its own for it.
TEST_F(TournamentServer, TheEndOfARunMailsWhatThePlaceWonAndMovesThePlayersLeague) {
    struct Case {
        const char* League;
        int32_t Rating; // Against bots at 1990, 1980, ... 1910.
        int32_t Place;
        const char* Mail;
        const char* Next;
        bool Raided = true;
        bool NoAttackMail = true; // False: the league has no word of its own for a player who raided no one.
    };
    for (const Case& run : {Case{"BronzeLeague", 2500, 1, "TournamentBronzeFirst", "SilverLeague"},
                            Case{"BronzeLeague", 1955, 5, "TournamentBronzeMiddle", "BronzeLeague"},
                            Case{"BronzeLeague", 1925, 8, "TournamentNoReward", "BronzeLeague"},
                            Case{"SilverLeague", 100, 10, "TournamentNoReward", "BronzeLeague"},
                            // No league lies above Silver or below Bronze: the player stays.
                            Case{"SilverLeague", 2500, 1, "TournamentSilverFirst", "SilverLeague"},
                            Case{"BronzeLeague", 100, 10, "TournamentNoReward", "BronzeLeague"},
                            Case{"BronzeLeague", 2500, 1, "TournamentNoAttack", "SilverLeague", false},
                            Case{"BronzeLeague", 2500, 1, "TournamentNoReward", "SilverLeague", false, false}}) {
        SCOPED_TRACE(testing::Message() << run.Place << (run.Raided ? " raided" : " raided no one")
                                        << (run.NoAttackMail ? "" : ", no word for it"));
        const uint32_t league = IdNamed(Args("tournament_leagues/{0}", run.League));
        // The server reads its own copy of the content, which a league without the word is made in for the run.
        struct Keep {
            Ptr<TournamentLeagueConfig> League;
            MailTemplateConfigLink NoAttack;
            ~Keep() {
                if (League)
                    League->NoAttackRewardTemplate = NoAttack;
            }
        } keep;
        Clock.Set(TimeUtils::FromUnixTime(Wednesday));
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            TournamentBucket bucket = Tournaments::Joined(turn);
            bucket.League = ConfigId<TournamentLeagueConfig>(league);
            int32_t bot = 2000;
            for (TournamentMember& member : bucket.Members)
                member.Rating = member.PlayerId.Id == Ann.Uid() ? run.Rating : (bot -= 10);
            bucket.Log.clear();
            if (run.Raided)
                bucket.Log.push_back(
                    {.Attack = true, .BattleTime = turn.Now, .EnemyId = bucket.Members.front().PlayerId});
            Tournaments::Save(turn, bucket);
            turn.Me().Player().LeagueResId = ConfigId<TournamentLeagueConfig>(league);
            if (!run.NoAttackMail) {
                keep.League = bucket.League.Load();
                keep.NoAttack = keep.League->NoAttackRewardTemplate;
                keep.League->NoAttackRewardTemplate = {};
            }
        });
        size_t before = 0;
        Server.Change(Ann.Uid(), [&](Turn& turn) { before = Post::MailsTo(turn, Ann.Uid()).size(); });

        Clock.Set(TimeUtils::FromUnixTime(Wednesday + 2 * 86'400)); // Friday, after the run's end on Thursday.
        Ann.Restart();
        std::vector<ServerData::Mail> mails;
        uint32_t next = 0;
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            mails = Post::MailsTo(turn, Ann.Uid());
            next = turn.Me().Player().LeagueResId.Id;
        });
        ASSERT_EQ(mails.size(), before + 1);
        EXPECT_EQ(mails.back().mailResource.Id, IdNamed(Args("mail_templates/{0}", run.Mail)));
        EXPECT_EQ(next, IdNamed(Args("tournament_leagues/{0}", run.Next)));

        Ann.Restart();
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            EXPECT_EQ(Post::MailsTo(turn, Ann.Uid()).size(), mails.size()) << "a run is settled once";
        });
    }
}

} // namespace
} // namespace corvane
