#pragma once

#include "base/date_time.h"
#include "local_server/local_server.h"
#include "support/net/fault_proxy.h"
#include "support/paths.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane {

// A co-op battle between two client processes (corvane-coop-pair) on one local server of this process. The game
// connection and the relay both pass through fault proxies, which the login service names in place of the real ports.
//
//     CoopPair pair({.Faults = {.Delay = 150ms, .LossPercent = 5}});
//     const CoopPair::Sides sides = pair.Fly();
//     EXPECT_EQ(sides[0].Outcome, sides[1].Outcome);
class CoopPair {
public:
    struct Options {
        // Of each direction of both links.
        FaultSettings Faults;
        uint64_t Seed = 1;
        // When the flight begins by the server's clock, which also picks the team-up's points.
        DateTime ServerTime = DefaultTime;
        // Where each client saves a picture of the shared battle, as "<name>-player<N>.png". Empty: none.
        std::filesystem::path ShotFolder;
        std::string ShotName = "coop-battle";
        // Seconds of play after the partner's arrival (and the picture), after which each client ends. 0 flies to the
        // debriefing.
        int StopAfter = 0;
        // The story point that the two fly at Hard, or at Normal with StoryNormal; 0 is the team-up's point of that
        // number instead: 1 gold, 2 silver, 3 bronze.
        int StoryPoint = 0;
        bool StoryNormal = false;
        int TeamUpPoint = 1;
        // Player 1 takes a bond with its partner once both are in the battle (coop_flight.h).
        bool Bond = false;
        // Each side's ship outlasts what is thrown at it, and the enemies let off the screen do not end the battle
        // (coop_flight.h).
        bool Outlast = false;
        // Where each client's whole log is kept, as "player<N>.log". Empty: it goes with the run.
        std::filesystem::path LogFolder;
        // Of play once the battle has begun, for each client.
        int BattleSeconds = 240;
        // Of the whole run, on the wall clock, from the launch to the last report.
        std::chrono::seconds Patience{280};
        // The login service of a server that the caller runs, with its own links in front of it, in place of a
        // server of the pair's own; Server(), GameLink() and RelayLink() are then not to be called.
        std::string ServerUrl;
        // The links meet faults beyond delay and loss (coop_flight.h).
        bool UnderFaults = false;
        // Each side draws as if it had a display, and tells each new height of its memory (Side::Peak).
        bool KeepsPixels = false;
        // The player (1 or 2) whose client is killed without warning KillAfter after its partner's ship has come,
        // and launched again on its data folder as a comeback (coop_flight.h); 0 kills none.
        int Kills = 0;
        std::chrono::milliseconds KillAfter{1000};
        // With Resurrect: the kill waits, beside KillAfter, until a side's lost ship has come back by its partner's
        // help, so that one flight both raises its partner and loses a client.
        bool KillOnceRaised = false;
        // Hears of each side's uid as it signs in, on the thread that flies them: the caller's server may want to
        // invite no other player to the team-up.
        std::function<void(int32_t uid)> OnSignedIn;
        // Player 1 raids a carrier together with player 2 in place of the team-up, and taps the marker of that stage
        // in the platform choice; -1 lets the choice's time run out (coop_flight.h).
        bool Raid = false;
        int RaidMarker = -1;
        // With Raid: player 1 avenges together a raid on its carrier, which the caller's server makes once it has
        // signed in (OnSignedIn), as a raid together (coop_flight.h).
        bool Revenge = false;
        // Player 2 declines the first invitation, and player 1 starts the flight again (coop_flight.h).
        bool Decline = false;
        // Player 2 is lost once the partner has come, and player 1 raises it (coop_flight.h).
        bool Resurrect = false;
        // Player 2's ship fires a laser at one enemy held still in its column, and each side measures the enemy's
        // loss (coop_flight.h).
        bool Laser = false;
        // Player 2 keeps out of the enemies' way and player 1 fights alone (coop_flight.h).
        bool LetsPass = false;
        // The program, with its first arguments, that flies each side in place of corvane-coop-pair; the side's own
        // arguments follow them. Empty: corvane-coop-pair.
        std::vector<std::string> Program;
    };

    // What one client said of its flight (coop_flight.h).
    struct Side {
        int32_t Uid = 0;
        int32_t Avatar = -1;
        // The partner's avatar as its panel shows it; -1 for another picture or none.
        int32_t Portrait = -1;
        uint64_t Flight = 0;
        bool PartnerSeen = false;
        // The bond's bonuses on its own ship and on the partner's, as this side holds them; empty when not told.
        std::string OwnBonds, PartnerBonds;
        // It declined the first invitation (player 2), or heard of the decline and started again (player 1).
        bool Declined = false;
        // Of the partner's resurrection, the last step that it told: "asked", "helped" or "back"; empty for none.
        std::string Resurrect;
        // The same, as "own partner", at each loss of player 2 and at each return.
        std::vector<std::string> Lost, Back;
        std::filesystem::path Shot;
        // The drawn opacity of its own bullets and of the partner's, once both have flown here; -1 when not told.
        float OwnAlpha = -1, PartnerAlpha = -1;
        // The ids of the stage's first enemy and of the first inside its first zone, as this side numbered them.
        uint64_t FirstEnemy = 0, FirstZoneEnemy = 0;
        // The enemies that this side's damage killed, and those that went here by any other way, by id, with when
        // each was told (as in Times).
        std::map<uint64_t, double> Kills, Removals;
        // Those of them that were linked to the partner's copy.
        std::set<uint64_t> Linked;
        // The enemies that left this side's own screen alive, by id, with when each was told; and, when it last told
        // them, how many escapes counted against the battle here, of the ids that it held, its own and the partner's.
        std::map<uint64_t, double> Escapes;
        int Counted = 0;
        std::set<uint64_t> OffScreen;
        std::string Outcome;
        int Completions = 0;
        // The kills that its result reported, its own and the partner's as the battle shared them; -1 when not told.
        int Reported = -1;
        std::map<std::string, int32_t> Currencies;
        // Of a flight that stops after a while: the seconds of play of its battle when it stopped, and the battle's
        // state then ("Started" while it still ran).
        double Played = 0;
        std::string PlayedState;
        // The peer messages that it sent, by kind, when it tells them (a flight that stops after a while).
        std::map<std::string, int> Sent;
        bool Done = false;
        bool Succeeded = false; // Its process ended with success.
        std::string Log;        // The tail of what it logged, for a failure's message.
        // It was killed in the battle, and then whether its comeback came.
        bool Killed = false;
        // Under faults, the server called the flight off before its battle (coop_flight.h), and why the side took it
        // so.
        bool CalledOff = false;
        std::string CalledOffWhy;
        // With KeepsPixels: the most memory that it held, with the display's copies of its textures, in bytes, and
        // whether that was in the battle.
        int64_t Peak = 0, PeakResident = 0, PeakDisplay = 0;
        std::string PeakMoment;
        // When each line of progress came, in seconds of the wall clock since the launch.
        std::map<std::string, double> Times;
        // In a raid, the platform order that this side held, as "2,0,1", the platforms that its carrier attacked in
        // turn, and whether the choice came again once the order was fixed (-1: not told).
        std::string Order, Attacks;
        int Panel = -1;
        // The seconds from the choice's showing to the order on this side (-1: not shown here), and its time.
        double Choice = -1;
        int ChoosingTime = 0;
        // In a raid, the turrets of the first platform attacked, how many of them fell by this side's damage, how many
        // otherwise, and how many lost hit points before they fell (-1: not told).
        int Turrets = -1, TurretsFellHere = -1, TurretsFellThere = -1, TurretsWorn = -1;
        // With the laser: the hit points a second that the held enemy lost here (-1: not told), and whether the beam
        // here ended at it all the while (-1: not told).
        float Beam = -1;
        int BeamTouched = -1;
    };
    using Sides = std::array<Side, 2>;

    static const DateTime DefaultTime;

    explicit CoopPair(Options options);
    ~CoopPair();
    CoopPair(const CoopPair&) = delete;
    CoopPair& operator=(const CoopPair&) = delete;

    LocalServer& Server() { return *_server; }
    FaultProxy& GameLink() { return *_gameLink; }
    FaultProxy& RelayLink() { return *_relayLink; }

    // Launches both and reads them until both have ended or the patience has run out; what a side did not say stays
    // at its default. Player 1, the starter, is the first side.
    Sides Fly();

    // The uid's currencies as the server keeps them, by short name.
    std::map<std::string, int32_t> WalletOf(int32_t uid);
    // Whether the server still holds the uid's flight open.
    bool FlightIsOpen(int32_t uid, uint64_t flight);

private:
    class Child;

    Options _options;
    TempDir _folder;
    std::optional<LocalServer> _server;
    std::optional<FaultProxy> _gameLink;
    std::optional<FaultProxy> _relayLink;
};

} // namespace corvane
