#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {

class ClientDriver;
class GameplayData;

// One side of a co-op flight between two client processes, flown by the test pilot against a running local server.
// Its progress goes to the standard output as lines "coop-pair NAME VALUE", in this order:
//
//     coop-pair uid 17                  signed in; player 1 then waits for "go" on its input
//     coop-pair avatar 2                its own avatar
//     coop-pair flight 4                the battle of that flight has begun
//     coop-pair partner 1               the partner's ship has been seen in this battle
//     coop-pair portrait 3              the partner's avatar, as the partner panel shows it; -1 for another picture
//     coop-pair bonds bond,lead mate    with --bond: the bond's bonuses on its own ship, then on the partner's
//     coop-pair lost bond -             the same once player 2's ship is lost, twice
//     coop-pair back bond,lead mate     and once it has come back; each side takes its next step of the bond once
//                                       "partner step" on its input tells that the partner has told its own
//     coop-pair shot /path/to.png       the picture of the shared battle is saved
//     coop-pair ended 1                 the battle is over
//     coop-pair outcome victory         or "defeat", as this client reported it to the server
//     coop-pair completions 1           how many times it reported the flight's end
//     coop-pair currency Coins 120      each currency once the debriefing is up
//     coop-pair done 1
//
// A flight that stops a while after the partner has come (--stop-after) tells, before its "done":
//
//     coop-pair played 36.016 Started   the seconds of play of its battle, and the battle's state
//     coop-pair sent Spawn:40,HitPointsChanged:212   the peer messages that it sent, by kind
//
// A raid together (--raid) tells, after "flight":
//
//     coop-pair order 2,0,1             the platform order that its side holds, once its carrier attacks the first
//     coop-pair choice 10.02 10         seconds from the choice's showing to its order, here; -1 when not shown here;
//                                       then the choice's time
//     coop-pair turrets 3 0 3 3         the first platform's turrets, which are shared with the partner's copy, how
//                                       many fell by this side's damage, how many otherwise (the partner's damage or
//                                       removal), and how many lost hit points before they fell: only player 1
//                                       strikes them, player 2 holds its fire until its copies have fallen
//     coop-pair attacks 2,0             the platforms that its carrier attacked, in turn: the first has fallen, its
//                                       devices too by player 1's hits alone, on both sides
//     coop-pair panel 0                 1 when the platform choice was shown again once the order was fixed
//     coop-pair partner 1               the partner's ship was seen in the raid
//     coop-pair done 1
//
// A revenge together (--revenge) tells what a raid together does, and then flies on to its end, player 1's hits alone
// bringing down each platform in turn, and tells "ended", "outcome" and "completions" as a battle's end does.
//
// A flight with player 2's laser (--laser) tells, after "flight":
//
//     coop-pair beam 20.04 1            the hit points a second that the enemy held in player 2's beam lost here, and
//                                       whether the beam here (player 2's own or its copy) ended at it all along (1)
//     coop-pair done 1
//
// A flight that player 2 declines first (--decline) tells, before "flight":
//
//     coop-pair declined 1              player 2 turned the first invitation down; player 1 heard of it and starts
//                                       the flight again
//
// A flight with the partner's resurrection (--resurrect) tells, after "partner":
//
//     coop-pair resurrect asked         player 2's ship was lost and its panel called for help
//     coop-pair resurrect helped        player 1 answered the call on its panel
//     coop-pair resurrect back          player 2 took the life, and its ship is back
//
// A comeback tells only "uid", then "currency" lines and "done" once it is at rest on a screen. Under faults a flight
// that the server calls off before its battle ends with "calledoff WHY" and "done", once a ping has been answered.
//
// Between "flight" and "ended", whenever each comes, it also tells of the shared battle from its own objects:
//
//     coop-pair ids 1 281474976710658   the stage's first enemy and the first inside its first zone; the stage flown
//                                       opens with one of each, ahead of its own script
//     coop-pair opacity 1.000 0.500     the drawn opacity of its own bullets and of the partner's, once both fly
//     coop-pair killed 2 1              an enemy that this side's damage killed, and whether it was linked to the
//                                       partner's copy of it (1) or not (0)
//     coop-pair removed 3 1             the same for an enemy that went here by any other way: the partner's kill,
//                                       the screen's edge
//
// Whatever goes wrong on the way fails the running test, and the last line is then missing.
namespace CoopFlight {

struct Setup {
    std::string ServerUrl;
    int Player = 1; // 1 starts the flight, 2 accepts the invitation.
    std::filesystem::path DataRoot;
    std::filesystem::path Shot; // Empty: no picture.
    // Of play once the battle has begun, until the mission is over.
    float BattleSeconds = 240;
    // Of play before the picture, so that the partner's ship has had time to arrive and move.
    float ShotAfter = 6;
    // Of play after the partner's arrival (and the picture), after which it ends with success and leaves the battle to
    // the partner. 0 flies on to the debriefing.
    float StopAfter = 0;
    // The story point that the starter flies together at Hard, or at Normal with StoryNormal. 0 is the team-up's
    // point of that number instead: 1 gold, 2 silver, 3 bronze.
    int StoryPoint = 0;
    bool StoryNormal = false;
    int TeamUpPoint = 1;
    // The server's clock at the launch, which the device's follows; 0 for the system's.
    int64_t UnixTime = 0;
    // Player 1's ship takes a bond once the partner has come: a network effect that gives player 1's ship one bonus
    // and player 2's another, which each side then reports for both ships; player 2 is then lost and comes back twice.
    bool Bond = false;
    // A second life after this side was killed: it signs in again on its data folder, comes back to a screen by
    // itself, tells its currencies and ends.
    bool Comeback = false;
    // The link meets faults, such as a relay that drops a join or goes with the server's restart: the game's report
    // of a lost relay link is expected, and the side flies on alone.
    bool UnderFaults = false;
    // Player 1 raids a carrier that its search found, in place of the team-up, and player 2 helps: each side's ship
    // outlasts the carrier, player 1's hits bring down the first platform's turrets and then its devices on both
    // sides while player 2 holds its fire, and each side tells its order.
    bool Raid = false;
    // With Raid: player 1 avenges together a raid that its carrier has had, which the caller's server makes before
    // the flight, from its battle logs, and the two fly it as a raid together against the raider's carrier.
    bool Revenge = false;
    // The stage whose marker player 1 taps in the raid's platform choice; -1 lets the choice's time run out.
    int RaidMarker = -1;
    // Player 2 declines the first invitation in its window ("Not now"), and player 1, once the server has told it
    // so, starts the flight again, which player 2 then takes: both tell "declined" on the way.
    bool Decline = false;
    // Once the partner has come in the team-up, player 2's ship is lost and asks for help on its ally panel, player 1
    // answers on its own, and player 2 takes the life: both tell "resurrect" on the way.
    bool Resurrect = false;
    // Player 2's ship mounts the sample's line laser, alike on both sides, and every other gun of both ships is
    // silent; the stage holds one enemy of plenty of hit points still in player 2's column, and each side tells what
    // the beam takes from it a second.
    bool Laser = false;
    // Player 2 keeps its ship out of the enemies' columns, so that the enemies that leave its screen alive are those
    // that player 1 did not kill, or killed too late for the kill to reach player 2 first.
    bool LetsPass = false;
    // Its ship outlasts what is thrown at it, and the enemies that it lets off the screen do not end the battle, so
    // that every wave of the stage comes and goes as it does in a win, for as long as the flight lasts.
    bool Outlast = false;
    // Seconds of the client's clock to one of the wall clock's (ClientDriver::Pace), for a flight whose partner runs at
    // the same pace, when what the battle leaves matters rather than how it feels.
    double Pace = 1;
    // Called with the client once it is made, before its launch, by a program that flies a side in its own way.
    std::function<void(ClientDriver&)> Prepare;
};

// The prefix of every line of progress.
inline constexpr std::string_view Prefix = "coop-pair ";
// Tells one line of progress.
void Tell(std::string_view name, const std::string& value);

void Fly(const Setup& setup);

// Makes the own ship of the battle outlast what is thrown at it, and lets no number of enemies let off the screen end
// the battle. The game works the ship's values out again whenever a power, a booster or the partner's strength changes
// them, which brings its hit points back to its own: a flight that means its ship to outlast the battle keeps this up
// every frame of it (Setup::Outlast), not once.
void Outlast(GameplayData& battle);

} // namespace CoopFlight
} // namespace corvane
