/*
 * Drives one player through the survey's requests and checks both the answers and what a fresh
 * login shows afterwards. The shared fixture sends requests through Ask and Reroll, and reaches
 * the model directly through Server.Change where no request would do. Balances are read by logging
 * in again, so each reading also proves that the server kept the change. The steps inside a test
 * build on each other: the tutorial comes before the first reset, the free reset before the paid
 * ones, and the free draws before the paid draw.
 */
#include "game/ground/content/configs/config_base.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/universal_event/universal_event_mode_config.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/modes/mode_progress.h"
#include "tools/local_server/server_fixture.h"

namespace corvane {
namespace {

// The sample's deep survey: three points, the last of them a boss point, and a tutorial of two.
class UniversalEventHandlersBase : public ServerFixture {
protected:
    static int64_t Survey() { return ConfigUtils::IdOf("universal_event/Survey"); }

    // Clears the events first, so that a later look at Ann.Events sees nothing left over from an
    // earlier request.
    Json Ask(std::string_view action, int64_t mode = Survey()) {
        Ann.Events.clear();
        return Ann.Ask(action, {{"config", mode}});
    }
    // Writes the completion of both tutorial points straight into the model, which is what the
    // first reset waits for.
    void CompleteTutorial() {
        Server.Change(Ann.Uid(), [](Turn& turn) {
            const ResourceId tutorial(ConfigUtils::IdOf("universal_event/SurveyTutorial"));
            for (const int32_t point : {1, 2})
                ModeProgress::Complete(turn, tutorial, point, 1);
        });
    }
    // Restarts the player and reads the balance from the login's answer, so a call replaces the
    // session in use. A login that lists no crystals gives -1, which can't be taken for an empty
    // balance of 0.
    int64_t Crystals() {
        const Json login = Ann.Restart();
        for (const Json& currency : login.at("currencies").as_array())
            if (currency.at("config").to_number<int64_t>() == ConfigUtils::IdOf("currencies/Crystals"))
                return currency.at("count").to_number<int64_t>();
        return -1;
    }
    Json Reroll(bool free) {
        Ann.Events.clear();
        return Ann.Ask("RerollBonusShipsRequest", {{"config", Survey()}, {"free", free}});
    }
    // Compares config ids inside a turn. The result is captured by reference and returned right
    // after, so this relies on Change having run the turn by the time it returns.
    bool Owns(uint32_t ship) {
        bool owns = false;
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            for (const ServerData::Item& item : OrEmpty(turn.Me().Model().items))
                owns = owns || item.Config.Id == ship;
        });
        return owns;
    }
};

class UniversalEventHandlers : public UniversalEventHandlersBase {};

TEST_F(UniversalEventHandlers, TheFirstResetWaitsForTheTutorialAndNoOtherModeIsReset) {
    EXPECT_EQ(Ask("ResetUniversalEventModeRequest").at("status"), "error") << "the tutorial is still to be flown";
    EXPECT_EQ(Ask("ResetUniversalEventModeRequest", ConfigUtils::IdOf("modes/Story")).at("status"), "error");
    const Json info = Ask("GetUniversalEventModeInfoRequest");
    EXPECT_EQ(info.at("status"), "ok");
    EXPECT_TRUE(info.at_pointer("/response/points").as_array().empty()) << "no points before the first reset";
    // Ask cleared the events before the info request, so this speaks for that request alone; the
    // login below shows that the two refusals changed nothing either.
    EXPECT_TRUE(Ann.Events.empty());
    EXPECT_TRUE(Ann.Restart().at("changedModePoints").as_array().empty());
}

TEST_F(UniversalEventHandlers, AResetDrawsAnAllowedPointAndModifierForEachEventPointAndOnlyTheFirstIsFree) {
    CompleteTutorial();
    // The baseline for every later sum in this test, taken before the free reset so that a charge
    // for it would show.
    const int64_t crystals = Crystals();
    const Json reset = Ask("ResetUniversalEventModeRequest");
    ASSERT_EQ(reset.at("status"), "ok");
    EXPECT_EQ(Crystals(), crystals);
    const auto& points = reset.at_pointer("/response/points").as_array();
    const auto& modifiers = reset.at_pointer("/response/modifiers").as_array();
    ASSERT_EQ(points.size(), 3u);
    ASSERT_EQ(modifiers.size(), 3u);

    // Judged where the configs are: on the server's thread.
    struct Drawn {
        bool HasMission = false;
        bool AllowedType = false;
        bool AllowedModifier = false;
    };
    // The turn only fills plain flags, and the expectations are checked back in the test's own
    // body, where an ASSERT can end the test.
    std::vector<Drawn> drawn;
    Server.Change(Ann.Uid(), [&](Turn&) {
        const auto config = ConfigId<UniversalEventModeConfig>(static_cast<uint32_t>(Survey())).Load();
        for (size_t i = 0; i < points.size(); ++i) {
            // The answer's points follow the order of the config's parameters, so index i pairs
            // the two.
            const auto& params = *(*config->GeneratePointsParams)[i];
            const auto source = ConfigId<ModeConfig>(points[i].at("changedMode").to_number<uint32_t>()).Load();
            // A drawn point belongs to another mode: changedMode names that mode's config and
            // changedPoint the point within it. An unknown mode gives a null point, which turns
            // both flags false instead of being dereferenced.
            const Ptr<ModePointConfig> point =
                source ? source->GetPoint(points[i].at("changedPoint").to_number<int32_t>()) : nullptr;
            // The comparison uses the first modifier group, and below it the first allowed point
            // type, so neither list may be empty.
            const auto& allowed = *params.Modifiers->front()->Modifiers;
            const uint32_t modifier = modifiers[i].at("config").to_number<uint32_t>();
            drawn.push_back({.HasMission = point && point->Mission,
                             .AllowedType = point && point->PointType == params.AllowedPointTypes->front(),
                             .AllowedModifier = std::ranges::any_of(
                                 allowed, [&](const auto& link) { return link.Id().Id == modifier; })});
        }
    });
    ASSERT_EQ(drawn.size(), 3u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_TRUE(drawn[i].HasMission) << "point " << i + 1;
        EXPECT_TRUE(drawn[i].AllowedType) << "point " << i + 1;
        EXPECT_TRUE(drawn[i].AllowedModifier) << "point " << i + 1;
        // Points are numbered from 1 while the arrays start at 0: the modifier at index 2 must
        // name point 3.
        EXPECT_EQ(modifiers[i].at("point").to_number<int32_t>(), static_cast<int32_t>(i + 1));
    }
    const Json login = Ann.Restart();
    // The login holds one entry for the whole mode, and the three points lie within that entry's
    // data.
    EXPECT_EQ(login.at("changedModePoints").as_array().size(), 1u);
    EXPECT_EQ(login.at_pointer("/changedModePoints/0/data/points"), reset.at_pointer("/response/points"));
    EXPECT_EQ(Ask("GetUniversalEventModeInfoRequest").at_pointer("/response/points"),
              reset.at_pointer("/response/points"))
        << "the same day";

    // The free reset is not counted; the paid ones are, and their price follows the count.
    Server.Change(Ann.Uid(),
                  [](Turn& turn) { Wallet::Change(turn, ResourceId(ConfigUtils::IdOf("currencies/Crystals")), 100); });
    // These are running totals, not prices: the three resets cost 10, 20 and 20, which leaves 90,
    // 70 and 50 of the 100 crystals granted above.
    for (const int64_t spent : {10, 30, 50}) {
        EXPECT_EQ(Ask("ResetUniversalEventModeRequest").at("status"), "ok");
        EXPECT_EQ(Crystals(), crystals + 100 - spent);
    }
    // Taken after the last paid reset, so the refused one can be shown neither to charge nor to
    // draw new points.
    const Json before = Ann.Restart().at("changedModePoints");
    EXPECT_EQ(Ask("ResetUniversalEventModeRequest").at("status"), "error") << "the day's resets are used up";
    EXPECT_EQ(Crystals(), crystals + 50);
    EXPECT_EQ(Ann.Restart().at("changedModePoints"), before);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// The survey's bonus ships: two free draws a day from the day limit, then crystals; each draw of the player's own
// ships, told before the answer.
class UniversalEventBonusShips : public UniversalEventHandlersBase {};

TEST_F(UniversalEventBonusShips, FreeDrawsTakeTheDayLimitThenArePaidAndOnlyOwnShipsAreDrawn) {
    const int64_t crystals = Crystals();
    for (int draw = 0; draw < 2; ++draw) {
        const Json answer = Reroll(true);
        ASSERT_EQ(answer.at("status"), "ok") << "free draw " << draw;
        // Reroll cleared the events before it asked, so a BonusShips event found here came with
        // this draw and not with the one before.
        EXPECT_TRUE(std::ranges::any_of(Ann.Events, [](const Json& event) {
            return event.at("event") == "BonusShips";
        })) << "the ships are told before the answer";
        const auto& ships = answer.at_pointer("/response/response/ships/0/ships").as_array();
        ASSERT_FALSE(ships.empty());
        EXPECT_LE(ships.size(), 2u);
        for (const Json& ship : ships)
            EXPECT_TRUE(Owns(ship.at("ship").to_number<uint32_t>())) << "only the player's own ships";
    }
    EXPECT_EQ(Crystals(), crystals);
    EXPECT_EQ(Reroll(true).at("status"), "error") << "the day limit is used up";
    ASSERT_EQ(Reroll(false).at("status"), "ok");
    // The two free draws and the refused third cost nothing, so the whole difference of 15 comes
    // from the single paid draw.
    EXPECT_EQ(Crystals(), crystals - 15) << "the configured price";
    EXPECT_EQ(Ask("RerollBonusShipsRequest", ConfigUtils::IdOf("modes/Story")).at("status"), "error");
}

} // namespace
} // namespace corvane
