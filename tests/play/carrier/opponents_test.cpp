/*
 * Searches for raid opponents and flies against them through the client's managers, without
 * tapping a screen, while the local server answers. A search leaves an offer with the server and a
 * raid uses it up, whereas a revenge takes its opponent from an entry of the battle log. The order
 * of calls therefore matters: a raid needs a search before it, and a revenge needs the log entry
 * to have reached the client. Answers come by callback, so the code stores each one in an optional
 * and runs the client until it is filled.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/matchmaking_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/user_info.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The mode that both the searches and the raids below use, so that an offer found by one fits the
// other.
ConfigId<ModeConfig> Raid() {
    return ConfigId<ModeConfig>(ConfigUtils::IdOf("carrier_modes/Carrier"));
}

// Takes any config path and not just an opponent's: the tests also name modes, platforms, turrets
// and technologies with it.
ResourceId OpponentIdOf(std::string_view name) {
    return ResourceId(ConfigUtils::IdOf(name));
}

// The opponents of raids, as the radar and the revenge button ask the server for them.
class Opponents : public testing::Test {
protected:
    // Boots at once, unlike a fixture that shapes the account first, so every test starts with the
    // managers ready.
    Opponents() { client.Boot(); }

    // What the search answered; none when it was refused.
    std::optional<FindCarrierData> Find(ConfigId<ModeConfig> mode, int32_t point, MissionComplexity complexity) {
        // The outer optional tells whether the answer has come, the inner one what it was. With a
        // single layer a refusal would look like no answer at all, and the wait below would not
        // end on it.
        std::optional<std::optional<FindCarrierData>> heard;
        AppController::Server()->FindCarrier(
            mode, point, complexity,
            {Owner::None(), [&](const std::optional<FindCarrierData>& found) { heard.emplace(found); }});
        // The callback writes to a local by reference, so the function must not return before it
        // has run.
        client.WaitUntil([&] { return heard.has_value(); });
        return *heard;
    }

    ClientDriver client;
};

// A missing list counts as an empty one, so callers can compare or count turrets without a check
// for null.
std::vector<ResourceId> Turrets(const PlatformDescriptor& platform) {
    return OrEmpty(platform.Turrets);
}

TEST_F(Opponents, ASearchOffersTheRaidPointsCarrierOfItsComplexityOwnedByAGeneratedPlayer) {
    // The expiry is reckoned from the driver's epoch and not from the machine's clock, which lets
    // the comparison below be exact.
    const int64_t now = TimeUtils::ToUnixTime(ClientDriver::Epoch);
    const std::optional<FindCarrierData> easy = Find(Raid(), 1, MissionComplexity::Easy);
    ASSERT_TRUE(easy);
    // The bound is strict: -2 itself does not count as a generated player's id.
    EXPECT_LT(easy->CarrierOwner.Id, -2);
    EXPECT_EQ(easy->ExpireTime, now + MatchmakingConfig::Instance()->MatchmakingTime);
    EXPECT_EQ(easy->Gold, 150);
    EXPECT_EQ(easy->TechPoint, 5);
    // The owner is named as the client names every generated player.
    EXPECT_EQ(easy->NickName, AppController::Info()->User(easy->CarrierOwner)->Nickname());
    // Two empty names would satisfy the comparison above, so the name must also hold something.
    EXPECT_FALSE(OrEmpty(easy->NickName).empty());
    ASSERT_TRUE(easy->CarrierDescriptor);
    const std::vector<PlatformDescriptor> platforms = OrEmpty(easy->CarrierDescriptor->Platforms);
    // Asserted because the next lines read the first platform, which an empty list would not have.
    ASSERT_EQ(platforms.size(), 1u);
    EXPECT_EQ(platforms[0].Geometry, OpponentIdOf("platforms/BastionGeometry"));
    EXPECT_EQ(platforms[0].Stats, OpponentIdOf("platform_stats/BastionStats"));
    // Compares the whole list, so a second turret would fail the check just as a wrong one would.
    EXPECT_EQ(Turrets(platforms[0]), (std::vector{OpponentIdOf("turrets/Bolt")}));
    EXPECT_EQ(easy->CarrierDescriptor->CoreLevel, 1);

    // The Normal carrier stands on two stages, and its owner's plating is researched.
    const std::optional<FindCarrierData> normal = Find(Raid(), 1, MissionComplexity::Normal);
    // Both conditions stand in one assertion, since the lines below go through the offer and its
    // descriptor alike.
    ASSERT_TRUE(normal && normal->CarrierDescriptor);
    EXPECT_EQ(normal->Gold, 300);
    const std::vector<PlatformDescriptor> stages = OrEmpty(normal->CarrierDescriptor->Platforms);
    ASSERT_EQ(stages.size(), 2u);
    // Each stage carries its own index, and the list has to come in that order for stages[0] to be
    // the lower number.
    EXPECT_EQ(stages[0].Index, 0);
    EXPECT_EQ(stages[1].Index, 1);
    EXPECT_EQ(stages[0].Geometry, OpponentIdOf("platforms/CitadelGeometry"));
    EXPECT_EQ(Turrets(stages[0]).size(), 3u);
    const std::vector<TechnologyDescriptor> technologies = OrEmpty(normal->CarrierDescriptor->Technologies);
    ASSERT_EQ(technologies.size(), 1u);
    EXPECT_EQ(technologies[0].Config, OpponentIdOf("technologies/Plating"));
    EXPECT_EQ(technologies[0].Value, 2);
}

// Sends the request by hand because the manager's search, as Find uses it, turns a refusal into an
// empty answer. Here the status and the missing payload are both to be seen.
TEST_F(Opponents, ASearchOnAModeWithoutCarriersIsRefused) {
    // What is only the text that a failed expectation prints; the other two go into the request.
    struct Case {
        const char* What;
        ResourceId Mode;
        int32_t Point;
    };
    for (const Case& refused : {Case{"the revenge mode, which offers none", OpponentIdOf("carrier_modes/Revenge"), 1},
                                Case{"a mode that is no raid", OpponentIdOf("patrol_modes/Patrol"), 1}}) {
        // Empty until the callback runs, so the wait ends on a refusal as well as on an offer.
        std::optional<Ptr<FindCarrierResponse>> heard;
        auto request = Make<FindCarrierRequest>(
            refused.Mode, refused.Point, static_cast<int32_t>(MissionComplexity::Easy),
            FindCarrierRequest::Reply(Owner::None(), [&](const Ptr<FindCarrierResponse>& answer) { heard = answer; }));
        // The refusal is the awaited result here, so the flag is set before the request goes out.
        request->SkipRequestError = true;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(request);
        client.WaitUntil([&] { return heard.has_value(); });
        EXPECT_NE((*heard)->Status, StatusCode::Ok) << refused.What;
        EXPECT_FALSE((*heard)->Response) << refused.What;
    }
}

// A raid flies against the carrier that the last search found, once: without an offer the server refuses it, the
// screen hears false, no battle begins and the price stays with the player.
TEST_F(Opponents, ARaidFliesAgainstTheFoundCarrierOnceAndIsRefusedWithoutOne) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const ConfigId<CurrencyConfig> energy(ConfigUtils::IdOf("currencies/Energy"));
    // Later checks are relative to this count, so they do not depend on how much energy a new
    // account gets.
    const int32_t before = currencies->Count(energy);
    // A flight costs 5. With 10 or more, the last attempt still has 5 to show after the one that
    // was paid, so a lack of energy cannot be what stops it.
    ASSERT_GE(before, 10) << "the client's own checks let both through";
    // Waits for the callback and then one more second, so that a price taken or given back has
    // settled before the callers count the energy.
    const auto raid = [&] {
        std::optional<std::pair<bool, uint64_t>> heard;
        AppController::Mode()->StartMission(
            {.Mode = Raid(), .Point = 1, .Complexity = MissionComplexity::Easy}, std::nullopt,
            {Owner::None(), [&](bool ok, uint64_t flight) { heard.emplace(ok, flight); }});
        client.WaitUntil([&] { return heard.has_value(); });
        client.Run(1);
        return *heard;
    };
    EXPECT_EQ(raid(), std::pair(false, uint64_t(0))) << "nothing was found";
    // The logged request proves that the client did send the raid. Without it, the false above
    // could have come from the client's own checks.
    EXPECT_EQ(client.Lines.Count("Schedule request (StartPvpSoloRequest)"), 1) << "a raid point goes as a raid";
    EXPECT_FALSE(AppController::Gameplay()->Options()) << "no battle";
    EXPECT_EQ(currencies->Count(energy), before);

    // Searches for the Normal carrier, while raid() asks for Easy. The two platforms checked
    // below, where the Easy carrier has one, show that the flight takes its opponent from the
    // offer and not from the complexity it names.
    const std::optional<FindCarrierData> found = Find(Raid(), 1, MissionComplexity::Normal);
    ASSERT_TRUE(found && found->CarrierDescriptor);
    const auto [started, flight] = raid();
    ASSERT_TRUE(started);
    // A reference to the manager's own options and not a copy, so it is read before another raid
    // is tried.
    const std::optional<GameplayOptions>& options = AppController::Gameplay()->Options();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->FlightId, flight);
    ASSERT_TRUE(options->Carrier);
    EXPECT_EQ(OrEmpty(options->Carrier->Platforms).size(), 2u) << "the Normal carrier that was found";
    ASSERT_TRUE(options->Enemy);
    EXPECT_EQ(options->Enemy->Uid(), found->CarrierOwner);
    EXPECT_EQ(currencies->Count(energy), before - 5);

    // The offer was used up by the flight above, so this attempt ends like the first one, and the
    // energy stays at one payment.
    EXPECT_EQ(raid().first, false) << "an offer is good for one raid";
    EXPECT_EQ(currencies->Count(energy), before - 5);
}

// A revenge flies against the raider of a log entry: the server answers with that rival's carrier until the revenge
// window closes.
TEST_F(Opponents, ARevengeTargetIsTheRaiderOfThatDefence) {
    // The raid on the player happens wholly on the server. The client learns of it through its
    // battle log, so the entry has to be waited for before front() can be read.
    client.Server().Change(AppController::Server()->Uid().Id, [](Turn& turn) { Raids::Raid(turn, 6); });
    client.WaitUntil([&] { return AppController::BattleLogs()->Defences().size() == 1; });
    const Ptr<PVPDefenceLogMission> defence = AppController::BattleLogs()->Defences().front();
    ASSERT_TRUE(defence->Enemy);

    // Two layers as in Find: the answer has come, and it holds an opponent.
    std::optional<std::optional<FindCarrierData>> heard;
    AppController::Server()->GetCarrierByFightId(
        defence->FlightId, {Owner::None(), [&](const std::optional<FindCarrierData>& found) { heard.emplace(found); }});
    client.WaitUntil([&] { return heard.has_value(); });
    ASSERT_TRUE(*heard);
    // The first star opens the arrival, the second the answer. Both were checked just above, and
    // the reference stays valid because heard is not written again.
    const FindCarrierData& raider = **heard;
    EXPECT_EQ(raider.CarrierOwner, defence->Enemy->Uid);
    EXPECT_EQ(raider.NickName, "Vega");
    // The log keeps the end of the revenge window as a point in time and the answer as Unix time,
    // so one is converted before they are compared.
    EXPECT_EQ(raider.ExpireTime, TimeUtils::ToUnixTime(defence->MaxRevengeTime));
    ASSERT_TRUE(raider.CarrierDescriptor);

    // The revenge flies against that raider's carrier; once its window has closed it is refused.
    const ConfigId<ModeConfig> revenge(OpponentIdOf("carrier_modes/Revenge").Id);
    // Here one optional is enough, since the answer is a plain bool: empty means still waiting,
    // false means refused.
    const auto avenge = [&] {
        std::optional<bool> started;
        AppController::Mode()->StartRevengeMission({.Mode = revenge, .Point = 1, .Complexity = MissionComplexity::Easy},
                                                   static_cast<uint64_t>(defence->FlightId),
                                                   {Owner::None(), [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        client.Run(1);
        return *started;
    };
    ASSERT_TRUE(avenge());
    const std::optional<GameplayOptions>& options = AppController::Gameplay()->Options();
    ASSERT_TRUE(options && options->Carrier && options->Enemy);
    EXPECT_EQ(options->Enemy->Uid(), raider.CarrierOwner);
    // Compared with the answer and not with a fixed number, so it holds for whatever carrier the
    // raider has.
    EXPECT_EQ(OrEmpty(options->Carrier->Platforms).size(), OrEmpty(raider.CarrierDescriptor->Platforms).size());

    // Puts the clock at the very end of the window and lets a second pass, so the next attempt
    // surely comes too late.
    client.Clock.Set(defence->MaxRevengeTime);
    client.Run(1);
    EXPECT_FALSE(avenge());
}

} // namespace
} // namespace corvane
