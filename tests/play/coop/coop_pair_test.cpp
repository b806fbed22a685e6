#include "coop_pair/coop_pair.h"

#include "base/format.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "local_server/modes/team_up.h"
#include "local_server/social/rivals.h"
#include "support/client/client_driver.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

namespace corvane {
namespace {

using namespace std::chrono_literals;

std::string Describe(const CoopPair::Side& side) {
    std::string times;
    for (const auto& [step, seconds] : side.Times)
        times += Args(" {0} at {1} s", step, std::lround(seconds));
    return Args(
        "uid {0}, flight {1}, outcome '{2}', done {3}, exit {4}; opacity {5} {6}, ids {7} {8}, {9} killed, {10} "
        "removed;{11}\n{12}",
        side.Uid, side.Flight, side.Outcome, side.Done, side.Succeeded ? "success" : "failure", side.OwnAlpha,
        side.PartnerAlpha, side.FirstEnemy, side.FirstZoneEnemy, side.Kills.size(), side.Removals.size(), times,
        side.Log);
}

// Each of the two clients plays at the pace of the wall clock, as a device does, whatever its frames cost.
TEST(CoopPair, AClientPacedToTheWallClockMovesItsClockByTheTimeThatPassed) {
    ClientDriver client;
    client.PacesToWallClock = true;
    client.WaitsForThreads = false;
    const auto seconds = [](auto span) { return std::chrono::duration<double>(span).count(); };
    const DateTime before = client.Clock.UtcNow();
    const auto start = std::chrono::steady_clock::now();
    client.Step(30);
    const double passed = seconds(std::chrono::steady_clock::now() - start);
    EXPECT_GE(passed, 29.0 / 60) << "quick frames wait for their time";
    EXPECT_NEAR((client.Clock.UtcNow() - before).TotalSeconds(), passed, 2.0 / 60);

    // A frame that comes late moves the game on by the time it took, up to a fifteenth of a second.
    for (const double late : {0.04, 0.5}) {
        const DateTime at = client.Clock.UtcNow();
        std::this_thread::sleep_for(std::chrono::duration<double>(late));
        client.Step(1);
        EXPECT_NEAR((client.Clock.UtcNow() - at).TotalSeconds(), std::min(late, 1.0 / 15), 0.01) << late;
    }
}

// Paced faster than the wall clock, a frame moves its clock that many times as far as the wall clock moved, up to a
// fifteenth of a second however late the frame comes.
TEST(CoopPair, AClientPacedFasterMovesItsClockByThatManyTimesTheTimeThatPassed) {
    ClientDriver client;
    client.PacesToWallClock = true;
    client.WaitsForThreads = false;
    client.Pace = 4;
    client.Step(1);
    for (const double late : {0.01, 0.01, 0.5}) {
        const DateTime at = client.Clock.UtcNow();
        std::this_thread::sleep_for(std::chrono::duration<double>(late));
        client.Step(1);
        const double moved = (client.Clock.UtcNow() - at).TotalSeconds();
        // At the wall clock's pace a frame 10 ms late would wait out its sixtieth of a second and move as far.
        EXPECT_GE(moved, std::min(4 * late, 1.0 / 15) - 0.001) << late;
        EXPECT_LE(moved, 1.0 / 15 + 0.001) << late;
    }
}

// Two client processes, each flown by the pilot, through a link of 150 ms and 5 % loss: one starts the team-up's gold
// point together, the other accepts the invitation, and both fly one battle to the debriefing.
TEST(CoopPair, TwoClientsFlyOneBattleThroughALossyLinkAgreeAndArePaidOnce) {
    // The mission takes three minutes of the wall clock; two sanitized clients fall behind it and past the time-out.
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    CoopPair pair({.Faults = {.Delay = 150ms, .LossPercent = 5}, .Seed = 7, .LogFolder = BuildFolder() / "coop-pair"});
    const CoopPair::Sides sides = pair.Fly();
    const CoopPair::Side& starter = sides[0];
    const CoopPair::Side& assistant = sides[1];
    ASSERT_TRUE(starter.Done) << "player 1 stopped short: " << Describe(starter);
    ASSERT_TRUE(assistant.Done) << "player 2 stopped short: " << Describe(assistant);
    EXPECT_TRUE(starter.Succeeded) << Describe(starter);
    EXPECT_TRUE(assistant.Succeeded) << Describe(assistant);

    EXPECT_NE(starter.Uid, assistant.Uid);
    EXPECT_NE(starter.Flight, 0u);
    EXPECT_EQ(starter.Flight, assistant.Flight) << "one flight for both";
    EXPECT_TRUE(starter.PartnerSeen) << "the assistant's ship never reached the starter's battle";
    EXPECT_TRUE(assistant.PartnerSeen) << "the starter's ship never reached the assistant's battle";
    // Each panel shows the other's own portrait, and the two differ, so neither is a stand-in.
    EXPECT_NE(starter.Avatar, assistant.Avatar);
    EXPECT_EQ(starter.Portrait, assistant.Avatar) << "the starter's panel";
    EXPECT_EQ(assistant.Portrait, starter.Avatar) << "the assistant's panel";
    EXPECT_FALSE(starter.Outcome.empty());
    EXPECT_EQ(starter.Outcome, assistant.Outcome) << "both see the same end";

    // Each reported the end once, and the server paid each once: what each client shows is what the server holds, and
    // the flight is closed for both.
    for (const CoopPair::Side* side : {&starter, &assistant}) {
        SCOPED_TRACE(side == &starter ? "starter" : "assistant");
        EXPECT_EQ(side->Completions, 1);
        EXPECT_FALSE(pair.FlightIsOpen(side->Uid, side->Flight));
        for (const auto& [currency, count] : pair.WalletOf(side->Uid))
            EXPECT_EQ(side->Currencies.contains(currency) ? side->Currencies.at(currency) : -1, count) << currency;
    }
    // What each side saw of the shared battle on its own objects. Each draws the partner's bullets at half the
    // opacity of its own, and numbers the stage's enemies alike: 1 for the first, and for the first inside the first
    // zone that zone's number in the upper 16 bits and its own count, which starts at 2.
    constexpr uint64_t FirstZone = uint64_t{1} << 48;
    for (const CoopPair::Side* side : {&starter, &assistant}) {
        SCOPED_TRACE(side == &starter ? "starter" : "assistant");
        EXPECT_GT(side->OwnAlpha, 0.5f) << Describe(*side);
        EXPECT_NEAR(side->PartnerAlpha, side->OwnAlpha / 2, 0.01f) << Describe(*side);
        EXPECT_EQ(side->FirstEnemy, 1u) << Describe(*side);
        EXPECT_EQ(side->FirstZoneEnemy, FirstZone + 2) << Describe(*side);
    }
    // An enemy killed on one side goes on the other within a few seconds, and not long before: that side takes the
    // kill, or its own damage killed the same ship at about the same time. Both pilots fire at the same ships, so
    // most die on both sides at once; how many kills crossed the link is told, not checked.
    int kills = 0;
    int crossed = 0;
    for (int killer = 0; killer < 2; ++killer) {
        const CoopPair::Side& other = sides[1 - killer];
        for (const auto& [id, when] : sides[killer].Kills) {
            SCOPED_TRACE(Args("enemy {0}, killed by player {1} at {2} s", id, killer + 1, when));
            ++kills;
            const auto removed = other.Removals.find(id);
            const auto killed = other.Kills.find(id);
            crossed += removed != other.Removals.end() ? 1 : 0;
            const double gone = removed != other.Removals.end() ? removed->second
                                : killed != other.Kills.end()   ? killed->second
                                                                : -1;
            EXPECT_GE(gone, 0) << "the partner still has it";
            EXPECT_NEAR(gone, when, 5) << "the partner's copy went at another time";
        }
    }
    EXPECT_GT(kills, 0) << "neither side killed an enemy";
    const FaultProxy::Counts relay = pair.RelayLink().CountsOf(FaultProxy::Direction::ToServer);
    EXPECT_GT(relay.Lost, 0) << "the relay's link lost nothing, so the loss was never tried";
    std::cout << "starter: " << Describe(starter) << "assistant: " << Describe(assistant) << kills
              << " kills, of which " << crossed << " removed the ship on the other side\n";
    for (const CoopPair::Side* side : {&starter, &assistant})
        for (const auto& [name, ids] : {std::pair{"killed", &side->Kills}, std::pair{"removed", &side->Removals}}) {
            std::cout << (side == &starter ? "starter " : "assistant ") << name << ':';
            for (const auto& [id, when] : *ids)
                std::cout << Args(" {0} at {1} s{2}", id, std::lround(when),
                                  side->Linked.contains(id) ? "" : " unlinked");
            std::cout << '\n';
        }
}

// The bond that player 1's ship takes: on each device its bonus on player 1's ship and the partner's on player 2's,
// each held by the ship's own client and by its copy on the other; both go at each loss of player 2, and come back
// at each return.
TEST(CoopPair, TwoClientsEachShowBothBonusesOfABondThroughEachLifeOfThePartner) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    // Only player 2's lives are ended, by the flight itself: both ships outlast the gold tier's enemies, so that
    // player 1's own loss never takes its bond away between two of its partner's.
    CoopPair pair({.Faults = {.Delay = 150ms, .LossPercent = 5},
                   .Seed = 11,
                   .StopAfter = 1,
                   .Bond = true,
                   .Outlast = true,
                   .LogFolder = BuildFolder() / "coop-pair-bond"});
    const CoopPair::Sides sides = pair.Fly();
    const CoopPair::Side& starter = sides[0];
    const CoopPair::Side& assistant = sides[1];
    ASSERT_TRUE(starter.Done && starter.Succeeded) << Describe(starter);
    ASSERT_TRUE(assistant.Done && assistant.Succeeded) << Describe(assistant);
    EXPECT_EQ(starter.OwnBonds, "bond,lead") << Describe(starter);
    EXPECT_EQ(starter.PartnerBonds, "mate") << Describe(starter);
    EXPECT_EQ(assistant.OwnBonds, "mate") << Describe(assistant);
    EXPECT_EQ(assistant.PartnerBonds, "bond,lead") << Describe(assistant);
    using Views = std::vector<std::string>;
    EXPECT_EQ(starter.Lost, (Views{"bond -", "bond -"})) << Describe(starter);
    EXPECT_EQ(starter.Back, (Views{"bond,lead mate", "bond,lead mate"})) << Describe(starter);
    EXPECT_EQ(assistant.Lost, (Views{"- bond", "- bond"})) << Describe(assistant);
    EXPECT_EQ(assistant.Back, (Views{"mate bond,lead", "mate bond,lead"})) << Describe(assistant);
}

// Player 2 turns the first invitation down in its window; player 1 hears of it from the server and starts again, and
// the second invitation is taken: one flight, which both sides fly together.
TEST(CoopPair, APartnerThatDeclinesFirstTakesTheNextInvitationAndBothFlyTogether) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    CoopPair pair({.Faults = {.Delay = 50ms},
                   .Seed = 19,
                   .StopAfter = 3,
                   .LogFolder = BuildFolder() / "coop-pair-decline",
                   .Patience = 150s,
                   .Decline = true});
    const CoopPair::Sides sides = pair.Fly();
    for (const CoopPair::Side& side : sides) {
        EXPECT_TRUE(side.Done && side.Succeeded) << Describe(side);
        EXPECT_TRUE(side.Declined) << "the decline was made and heard";
        EXPECT_TRUE(side.PartnerSeen) << "a flight together after the decline";
        // The side stopped while its battle ran, and its ship's place left at most once a thirtieth of a second of
        // play, and only while it moved: the most frequent of its messages.
        EXPECT_EQ(side.PlayedState, "Started") << Describe(side);
        const auto positions = side.Sent.find("FastUpdatePosition");
        ASSERT_NE(positions, side.Sent.end()) << Describe(side);
        EXPECT_GT(positions->second, 5) << "more than the forced ones after the start";
        EXPECT_LE(positions->second, 30 * side.Played + 5) << side.Played << " s of play";
    }
    EXPECT_NE(sides[0].Flight, 0u);
    EXPECT_EQ(sides[0].Flight, sides[1].Flight) << "the second invitation's flight, for both";
}

// Player 2's ship is lost in the team-up and its ally panel calls for help; player 1's panel answers, player 2 takes
// the life, and the server's count of the mode's revivals brings its ship back.
TEST(CoopPair, APartnerLostInTheBattleAsksForHelpAndIsRaisedByTheOther) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    CoopPair pair({.Faults = {.Delay = 50ms},
                   .Seed = 23,
                   .StopAfter = 3,
                   .LogFolder = BuildFolder() / "coop-pair-resurrect",
                   .Patience = 150s,
                   .Resurrect = true});
    const CoopPair::Sides sides = pair.Fly();
    for (const CoopPair::Side& side : sides)
        EXPECT_TRUE(side.Done && side.Succeeded) << Describe(side);
    EXPECT_EQ(sides[0].Resurrect, "helped");
    EXPECT_EQ(sides[1].Resurrect, "back") << "the lost ship came back by the partner's help";
}

// A raid together on the Hard rival's carrier of three platforms: player 1 starts it through the mode manager and
// chooses, player 2 joins through the invitation and takes the order that comes over the relay. Each side's carrier
// attacks the platforms in that one order; once the first has fallen the next follows without the choice. A tap on
// marker 2 puts that platform first; without one the order is fixed when the choice's time has run out.
struct RaidTogether {
    const char* Name;
    int Marker; // -1: no tap.
};

class CoopPairRaid : public testing::TestWithParam<RaidTogether> {};

std::vector<std::string> Stages(const std::string& joined) {
    std::vector<std::string> stages;
    std::istringstream words(joined);
    for (std::string stage; std::getline(words, stage, ',');)
        stages.push_back(stage);
    return stages;
}

TEST_P(CoopPairRaid, BothSidesAttackThePlatformsInTheHostsOrder) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    const RaidTogether& raid = GetParam();
    CoopPair pair({.Faults = {.Delay = 150ms, .LossPercent = 5},
                   .Seed = 13,
                   .LogFolder = BuildFolder() / Args("coop-pair-raid-{0}", raid.Name),
                   .Patience = 150s,
                   .Raid = true,
                   .RaidMarker = raid.Marker});
    const CoopPair::Sides sides = pair.Fly();
    const CoopPair::Side& host = sides[0];
    const CoopPair::Side& partner = sides[1];
    for (const auto& [name, side] : {std::pair{"host", &host}, std::pair{"partner", &partner}})
        std::cout << name << ": order " << side->Order << ", choice " << side->Choice << " s, turrets " << side->Turrets
                  << " " << side->TurretsFellHere << " " << side->TurretsFellThere << " " << side->TurretsWorn
                  << ", attacks " << side->Attacks << "\n";
    ASSERT_TRUE(host.Done && host.Succeeded) << Describe(host);
    ASSERT_TRUE(partner.Done && partner.Succeeded) << Describe(partner);
    EXPECT_NE(host.Flight, 0u);
    EXPECT_EQ(host.Flight, partner.Flight) << "one raid for both";
    EXPECT_TRUE(host.PartnerSeen && partner.PartnerSeen) << "a raid together, not two alone";

    const std::vector<std::string> order = Stages(host.Order);
    EXPECT_EQ((std::multiset<std::string>(order.begin(), order.end())), (std::multiset<std::string>{"0", "1", "2"}))
        << host.Order;
    EXPECT_EQ(partner.Order, host.Order) << "the partner takes the host's order";
    if (raid.Marker >= 0) {
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.front(), std::to_string(raid.Marker)) << "the tapped platform comes first";
        EXPECT_LT(host.Choice, host.ChoosingTime) << "the tap fixed the order before the choice's time ran out";
    } else {
        EXPECT_NEAR(host.Choice, host.ChoosingTime, 0.25) << "the choice's time fixed the order";
    }
    // The first platform's turrets are shared: the host's hits alone bring down the partner's copies, which hears of
    // them over the relay while it holds its fire.
    EXPECT_GT(host.Turrets, 0) << "the first platform has turrets";
    EXPECT_EQ(partner.Turrets, host.Turrets) << "one platform on both sides";
    EXPECT_EQ(host.TurretsFellHere, host.Turrets) << "the host's hits brought each of its turrets down";
    EXPECT_EQ(partner.TurretsFellThere, partner.Turrets) << "each of the partner's turrets fell by the host's hits";
    EXPECT_EQ(partner.TurretsFellHere, 0);
    EXPECT_EQ(partner.TurretsWorn, partner.Turrets) << "the host's hit points reached each of the partner's turrets";
    for (const CoopPair::Side* side : {&host, &partner}) {
        SCOPED_TRACE(side == &host ? "host" : "partner");
        const std::vector<std::string> attacks = Stages(side->Attacks);
        ASSERT_EQ(attacks.size(), 2u) << side->Attacks;
        EXPECT_TRUE(std::equal(attacks.begin(), attacks.end(), order.begin())) << side->Attacks << " of " << host.Order;
        EXPECT_EQ(side->Panel, 0) << "the platform after the first came without the choice";
    }
}

INSTANTIATE_TEST_SUITE_P(, CoopPairRaid, testing::Values(RaidTogether{"Tap", 2}, RaidTogether{"Wait", -1}),
                         [](const testing::TestParamInfo<RaidTogether>& info) { return info.param.Name; });

// A revenge together: a rival raids each side's carrier as it signs in, and player 1 avenges its raid from its battle
// logs with player 2, against the raider's carrier, which both fly as a raid together to its end: player 1's hits
// alone bring down every platform, on both sides, and both debriefings tell the same victory. The rival's carrier is
// the one matched to the starter's core: a new pilot's is a lone platform, attacked at once with no order to agree on,
// whose fall wins the revenge; a core grown to the rival's full carrier gives three platforms and the host's order.
struct RevengeTogether {
    const char* Name;
    int32_t Core; // 0: the new account's.
};

class CoopPairRevenge : public testing::TestWithParam<RevengeTogether> {};

TEST_P(CoopPairRevenge, TheStarterAvengesARaidOnItsCarrierWithItsPartner) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    const int32_t core = GetParam().Core;
    CoopPair* flying = nullptr;
    CoopPair pair({.Faults = {.Delay = 50ms},
                   .Seed = 13,
                   .LogFolder = BuildFolder() / ("coop-pair-revenge-" + std::string(GetParam().Name)),
                   .Patience = 240s,
                   .OnSignedIn =
                       [&](int32_t uid) {
                           flying->Server().Change(uid, [core](Turn& turn) {
                               if (core > 0) {
                                   turn.Me().Player().CoreLevel = core;
                                   turn.Me().PushPlayer();
                               }
                               Raids::Raid(turn, Raids::AllStanding(turn));
                           });
                       },
                   .Raid = true,
                   .Revenge = true});
    flying = &pair;
    const CoopPair::Sides sides = pair.Fly();
    for (const CoopPair::Side& side : sides)
        ASSERT_TRUE(side.Done && side.Succeeded) << Describe(side);
    EXPECT_NE(sides[0].Flight, 0u);
    EXPECT_EQ(sides[0].Flight, sides[1].Flight) << "one revenge for both";
    EXPECT_TRUE(sides[0].PartnerSeen && sides[1].PartnerSeen) << "a revenge together, not two alone";
    EXPECT_EQ(sides[0].Outcome, "victory") << "the raider's carrier fell";
    EXPECT_EQ(sides[1].Outcome, sides[0].Outcome) << "both see the same end";
    for (const CoopPair::Side& side : sides)
        EXPECT_EQ(side.Completions, 1) << Describe(side);
    const Faults::Tally tally = pair.Server().FaultTally();
    EXPECT_EQ(tally.Seen.contains("StartRevengeCoopRequest") ? tally.Seen.at("StartRevengeCoopRequest") : 0, 1)
        << "started as a revenge, once";
    EXPECT_FALSE(tally.Seen.contains("StartPvpWorldRequest")) << "and not as a raid on a found carrier";
    for (const CoopPair::Side& side : sides) {
        if (core == 0) {
            EXPECT_EQ(side.Order, "-") << "a lone platform needs no order";
            EXPECT_EQ(side.Attacks, "0") << "and is attacked at once";
        } else {
            EXPECT_EQ(Stages(side.Order).size(), 3u) << side.Order;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, CoopPairRevenge,
                         testing::Values(RevengeTogether{"NewPilot", 0},
                                         RevengeTogether{"FullCarrier", Rivals::CarrierCoreLevel}),
                         [](const testing::TestParamInfo<RevengeTogether>& info) { return info.param.Name; });

// A raid together whose relay link is lost for good in the platform choice, some twelve seconds after the launch, as
// the soak's faults bring: each side flies on alone, brings down its own turrets, and ends well. The partner's side
// once read the platform choice after its battle had gone with its scene, when the raid's time ran out on turrets
// that no hit of the host's reached any more.
TEST(CoopPairRaidRelayLost, ASideFliesTheRaidOnAloneAndEndsWell) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    CoopPair pair({.Faults = {.Delay = 50ms},
                   .Seed = 13,
                   .LogFolder = BuildFolder() / "coop-pair-raid-relay-lost",
                   .Patience = 200s,
                   .UnderFaults = true,
                   .Raid = true});
    std::thread cutter([&] {
        std::this_thread::sleep_for(12s);
        pair.RelayLink().Cut();
    });
    const CoopPair::Sides sides = pair.Fly();
    cutter.join();
    for (const CoopPair::Side& side : sides) {
        EXPECT_TRUE(side.Done && side.Succeeded) << Describe(side);
        EXPECT_FALSE(side.CalledOff) << "the raid began before the link was lost";
    }
    EXPECT_EQ(sides[0].Flight, sides[1].Flight) << "one raid for both";
}

// A side of a raid together killed without warning a second after its partner has come, as the soak kills one: its
// device launches it again as a comeback, which comes back to a screen by itself and ends, while the partner flies the
// raid on alone and ends well.
class CoopPairRaidKill : public testing::TestWithParam<int> {};

TEST_P(CoopPairRaidKill, TheKilledSideComesBackAndItsPartnerFliesOnAlone) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    const int victim = GetParam();
    CoopPair pair({.Faults = {.Delay = 50ms},
                   .Seed = 17,
                   .LogFolder = BuildFolder() / Args("coop-pair-raid-kill-{0}", victim),
                   .Patience = 200s,
                   .UnderFaults = true,
                   .Kills = victim,
                   .KillAfter = 1s,
                   .Raid = true});
    const CoopPair::Sides sides = pair.Fly();
    const CoopPair::Side& killed = sides[victim - 1];
    const CoopPair::Side& survivor = sides[2 - victim];
    EXPECT_TRUE(killed.Killed) << Describe(killed);
    EXPECT_TRUE(killed.Done && killed.Succeeded) << "the comeback ended well: " << Describe(killed);
    EXPECT_TRUE(survivor.Done && survivor.Succeeded) << Describe(survivor);
}

INSTANTIATE_TEST_SUITE_P(, CoopPairRaidKill, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return Args("Player{0}", info.param); });

// Player 2's line laser (2 a tick, 10 ticks a second) at one enemy held still in its beam: player 2's client deals
// the damage, and player 1's copy of the laser deals none, so that the enemy loses 20 hit points a second on each
// side, never twice as many on player 1's, where the owner's losses come through the enemy's body.
TEST(CoopPairLaser, ThePartnersBeamTakesTwentyHitPointsASecondOnBothSides) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    CoopPair pair({.Faults = {.Delay = 150ms},
                   .Seed = 17,
                   .LogFolder = BuildFolder() / "coop-pair-laser",
                   .Patience = 150s,
                   .Laser = true});
    const CoopPair::Sides sides = pair.Fly();
    const CoopPair::Side& starter = sides[0];
    const CoopPair::Side& owner = sides[1];
    std::cout << "starter: beam " << starter.Beam << " touched " << starter.BeamTouched << "\nowner: beam "
              << owner.Beam << " touched " << owner.BeamTouched << "\n";
    ASSERT_TRUE(starter.Done && starter.Succeeded) << Describe(starter);
    ASSERT_TRUE(owner.Done && owner.Succeeded) << Describe(owner);
    EXPECT_EQ(starter.Flight, owner.Flight) << "one flight for both";
    for (const CoopPair::Side* side : {&starter, &owner}) {
        SCOPED_TRACE(side == &starter ? "starter, with the copy of the laser" : "owner of the laser");
        // The copy's beam too ends at the enemy all the while, so that a copy that dealt damage would show.
        EXPECT_EQ(side->BeamTouched, 1);
        EXPECT_NEAR(side->Beam, 20, 3);
    }
}

// Two clients fly the story's first point at Normal together, where forty enemies let off the screen lose the battle.
// Each side spawns its own copy of every enemy: a copy may leave one screen after the partner has killed the enemy,
// before the kill has come over the link. Only the enemies that escaped and that neither side killed count, on each
// side, as they would in a flight alone. Both pilots fight, or player 2 keeps out of the enemies' way on a slower link,
// so that player 1's late kills leave player 2's screen.
class CoopPairStory : public testing::TestWithParam<bool> {};

TEST_P(CoopPairStory, OnlyTheEnemiesThatNeitherSideKilledCountAsEscaped) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    CoopPair pair({.Faults = {.Delay = GetParam() ? 500ms : 150ms},
                   .Seed = 23,
                   .StoryPoint = 1,
                   .StoryNormal = true,
                   .LogFolder = BuildFolder() / "coop-pair-story",
                   .LetsPass = GetParam()});
    const CoopPair::Sides sides = pair.Fly();
    const auto killed = [&](uint64_t id) { return sides[0].Kills.contains(id) || sides[1].Kills.contains(id); };
    for (const CoopPair::Side& side : sides) {
        std::cout << "player " << (&side == &sides[0] ? 1 : 2) << ": outcome '" << side.Outcome << "', "
                  << side.Kills.size() << " killed, " << side.Reported << " reported, " << side.Escapes.size()
                  << " escaped here:";
        for (const auto& [id, when] : side.Escapes)
            std::cout << Args(" {0} at {1} s{2}", id, std::lround(when), killed(id) ? " (killed)" : "");
        std::cout << "; " << side.Counted << " counted of " << side.OffScreen.size() << '\n';
    }
    for (const CoopPair::Side& side : sides)
        ASSERT_TRUE(side.Done) << Describe(side);
    EXPECT_EQ(sides[0].Outcome, sides[1].Outcome) << "both see the same end";
    for (const CoopPair::Side& side : sides) {
        SCOPED_TRACE(&side == &sides[0] ? "starter" : "assistant");
        int lived = 0;
        for (const uint64_t id : side.OffScreen) {
            EXPECT_TRUE(sides[0].Escapes.contains(id) || sides[1].Escapes.contains(id))
                << "enemy " << id << " left neither screen alive";
            lived += killed(id) ? 0 : 1;
        }
        EXPECT_EQ(side.Counted, lived) << "of the escaped enemies, only those that neither side killed count";
        // The kills goal is the pair's: each side's count takes the partner's, so a win reports Normal's thirty
        // kills on both sides, however few of them its own damage made.
        if (side.Outcome == "victory")
            EXPECT_GE(side.Reported, 30) << Describe(side);
    }
}

INSTANTIATE_TEST_SUITE_P(, CoopPairStory, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "Player2LetsThemPass" : "BothFight";
});

// The team-up's bronze tier on the story's first point, flown by two who both fight: its enemies stand a level above
// Normal's, but two ships share them, so it is won, and not lost to the first few enemies that slip by.
TEST(CoopPairTeamUp, TwoWhoBothFightWinTheBronzeTierOfTheStorysFirstPoint) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "two whole clients on the wall clock are too slow under the address sanitizer";
    // The set from 02:00 of the next day names the first point for bronze, the team-up's third point.
    const DateTime time = CoopPair::DefaultTime + TimeSpan::FromHours(16);
    CoopPair pair({.Faults = {.Delay = 150ms},
                   .Seed = 29,
                   .ServerTime = time,
                   .TeamUpPoint = 3,
                   .LogFolder = BuildFolder() / "coop-pair-bronze"});
    const CoopPair::Sides sides = pair.Fly();
    // The point that the server's set named for bronze, read with the server's own content.
    int32_t bronze = 0;
    pair.Server().Change(sides[0].Uid, [&](Turn&) {
        const GetTeamUpModePointsResponse::Timetable timetable = TeamUp::Timetable(time);
        if (timetable.begin() != timetable.end())
            for (const GetTeamUpModePointsResponse::TeamUpComplexityPoint& entry : OrEmpty(timetable.begin()->second))
                if (entry.complexity == static_cast<int32_t>(MissionComplexity::TeamUpBronze) && entry.point)
                    bronze = entry.point->number;
    });
    EXPECT_EQ(bronze, 1) << "the flight was to be the first point's";
    for (const CoopPair::Side& side : sides)
        std::cout << "player " << (&side == &sides[0] ? 1 : 2) << ": outcome '" << side.Outcome << "', "
                  << side.Kills.size() << " killed, " << side.Counted << " escapes counted\n";
    for (const CoopPair::Side& side : sides) {
        SCOPED_TRACE(&side == &sides[0] ? "starter" : "assistant");
        ASSERT_TRUE(side.Done) << Describe(side);
        EXPECT_EQ(side.Outcome, "victory") << Describe(side);
    }
}

} // namespace
} // namespace corvane
