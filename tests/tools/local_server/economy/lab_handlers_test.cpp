/*
 * Checks the upgrades of technologies and of the laboratory, and the life of an amulet from
 * purchase to equipping. The tests mix refused and accepted requests in one account, so the order
 * of the steps matters: each builds on the level, balance or amulet state left by those before.
 * Balances are read from a fresh login and compared with a baseline taken earlier, which shows
 * that refusals cost nothing.
 */
#include "game/ground/content/configs/config_base.h"
#include "local_server/economy/currency/wallet.h"
#include "tools/local_server/server_fixture.h"

namespace corvane {
namespace {

int64_t Id(std::string_view path) {
    return ConfigUtils::IdOf(path);
}

class LabHandlers : public ServerFixture {
protected:
    // Only the status is returned; a pushed change has to be read from Ann.Events before another
    // request adds to it.
    std::string Status(std::string_view action, const boost::json::object& fields) {
        return std::string(Ann.Ask(action, fields).at("status").as_string());
    }
    // The amount of a currency at a fresh login.
    int64_t Count(std::string_view currency) {
        // A currency without a record counts as 0. Each call restarts Ann, so it reads what the
        // server kept and not what it pushed.
        const Json login = Ann.Restart();
        for (const Json& record : login.at("currencies").as_array())
            if (record.at("config").to_number<int64_t>() == Id(currency))
                return record.at("count").to_number<int64_t>();
        return 0;
    }
};

TEST_F(LabHandlers, ATechnologyOrLaboratoryUpgradeThatTheChecksRefuseChangesNothing) {
    const int64_t plating = Id("technologies/Plating");
    EXPECT_EQ(Status("UpgradeTechnologyRequest", {{"technology", plating}, {"byCrystals", false}}), "error")
        << "a new account has no tech points";
    // Granted straight in a server turn. 30 points pay for the first level at 20 and leave 10, too
    // few for the second at 40.
    Server.Change(Ann.Uid(), [](Turn& turn) {
        Wallet::Change(turn, ResourceId(static_cast<uint32_t>(Id("currencies/TechPoints"))), 30);
    });
    const int64_t points = Count("currencies/TechPoints");
    // The id is one of the content's, but of a currency, so being a known config is not enough.
    EXPECT_EQ(Status("UpgradeTechnologyRequest", {{"technology", Id("currencies/Coins")}, {"byCrystals", false}}),
              "error");
    EXPECT_EQ(Status("UpgradeTechnologyRequest", {{"technology", plating}, {"byCrystals", false}}), "ok");
    EXPECT_EQ(Ann.Events.back().at_pointer("/data/technology/value"), 1);
    EXPECT_EQ(Status("UpgradeTechnologyRequest", {{"technology", plating}, {"byCrystals", false}}), "error")
        << "level 1 costs 40 of the 10 tech points left";
    // Only the one accepted upgrade was paid; the two refused after the baseline took nothing.
    EXPECT_EQ(Count("currencies/TechPoints"), points - 20);

    // The laboratory is at level 1, so 1 is where it stands already and 3 skips a level.
    for (const int level : {1, 3})
        EXPECT_EQ(Status("UpgradeLabRequest", {{"toLevel", level}}), "error") << "only the next level";
    // Level 2 is the next one, so this refusal comes from the technologies: Plating at 1 is the
    // whole sum.
    EXPECT_EQ(Status("UpgradeLabRequest", {{"toLevel", 2}}), "error") << "the technologies sum to 1 of 3";
    const Json login = Ann.Restart();
    EXPECT_EQ(login.at_pointer("/player/labLevel"), 1);
    // The doubled braces stand for literal ones and {0} takes the id, giving one record with value
    // 1.
    EXPECT_EQ(login.at("technologies"), boost::json::parse(Args(R"([{{"config":{0},"value":1}}])", plating)));
}

TEST_F(LabHandlers, AnAmuletIsRerolledOnlyWhileUnfinishedAndEquippedOnlyOnceFinished) {
    EXPECT_EQ(Status("BuyRequest", {{"config", Id("shop_items/StarCharm")}, {"count", 1}}), "ok");
    // Copied, because later requests change the event list.
    const Json amulet = Ann.Events.back().at_pointer("/data/data");
    EXPECT_EQ(amulet.at("inprogress"), true);
    EXPECT_EQ(amulet.at("id"), 1);
    // Taken after the purchase, so the amulet's own price does not enter the differences below.
    const int64_t crystals = Count("currencies/Crystals");

    EXPECT_EQ(Status("EquipAmuletRequest", {{"equip", true}, {"amuletId", 1}}), "error") << "unfinished";
    // In turn: no index, one past the last modifier, a negative one and a repeated one. The
    // accepted request below shows that 0 and 1 are the valid ones, in either order.
    for (const auto& indexes :
         {boost::json::array{}, boost::json::array{2}, boost::json::array{-1}, boost::json::array{0, 0}})
        EXPECT_EQ(Status("RerollAmuletModifiersRequest", {{"amuletId", 1}, {"modifiers", indexes}}), "error")
            << boost::json::serialize(indexes);
    EXPECT_EQ(Status("RerollAmuletModifiersRequest", {{"amuletId", 1}, {"modifiers", boost::json::array{1, 0}}}), "ok");
    EXPECT_EQ(Count("currencies/Crystals"), crystals - 5) << "two modifiers cost the second price";
    EXPECT_EQ(Status("RerollAmuletShipRequest", {{"amuletId", 2}}), "error") << "not the player's";

    EXPECT_EQ(Status("CompleteAmuletRequest", {{"amuletId", 1}}), "ok");
    EXPECT_EQ(Status("CompleteAmuletRequest", {{"amuletId", 1}}), "error");
    EXPECT_EQ(Status("RerollAmuletShipRequest", {{"amuletId", 1}}), "error") << "finished";
    EXPECT_EQ(Status("EquipAmuletRequest", {{"equip", true}, {"amuletId", 1}}), "ok");
    EXPECT_EQ(Ann.Restart().at_pointer("/amulets/0/equipped"), true);
    // Still only the reroll was paid: finishing and equipping cost no crystals, nor did the
    // refused ship rerolls.
    EXPECT_EQ(Count("currencies/Crystals"), crystals - 5);
}

} // namespace
} // namespace corvane
