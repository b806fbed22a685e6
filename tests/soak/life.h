#pragma once

#include "base/callback.h"
#include "base/date_time.h"
#include "base/object.h"
#include "engine/scene/world.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/dialog/dialog_view.h"
#include "soak/display_memory.h"
#include "soak/soak_client.h"
#include "support/client/device.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class CardCollectionConfig;
class GameplayManager;
class IModeData;
class ItemData;
class ModePointData;
struct PVPDefenceLogMission;
class ShopItemConfig;
class ShopItemConfigPrice;

// The life of one process, from its launch to its end: what SoakClient::Live runs. Its parts are in the files
// life*.cpp beside this one: the start, the rounds, the checks and the deaths (life.cpp), the newcomer's tutorials,
// the battles, and the operations that the screens send.
class Lifetime {
public:
    // The client draws as if it had a display, a frame in so many: as many as its clock runs faster than the wall
    // clock's, so that each client draws about as many frames a second as a device would. Each new height of its
    // memory is told as it comes, so that a kill loses none of it.
    explicit Lifetime(const SoakClient::Setup& setup);

    ~Lifetime();

    void Run();

    // A line to the soak (SoakClient's list).
    static void Say(std::string_view line);

private:
    // A step that must end did not; the life ends with it.
    struct Stuck : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // What the life is doing, for as long as this lives: the moment of a peak of its memory names it.
    class Doing {
    public:
        Doing(std::string& doing, std::string what) : _doing(doing) { _doing = std::move(what); }
        ~Doing() { _doing.clear(); }
        Doing(const Doing&) = delete;
        Doing& operator=(const Doing&) = delete;

    private:
        std::string& _doing;
    };

    static constexpr float ToBoot = 120;
    static constexpr float ToAnswer = 60;
    // Of a battle flown for a purpose, such as a resurrection or a platform taken.
    static constexpr float LongFlight = 90;

    // The name by which the client's log schedules a request of that kind: the wire's, but for those whose text
    // names them otherwise. A kind that is missing here is never seen on its way, so that no life could die in it.
    static std::string_view Logged(std::string_view kind);
    // The texts whose lines a life counts. The log keeps no other lines, so that a count of any other text would read
    // 0 for good: Tallied refuses one.
    static const std::vector<std::string>& CountedTexts();
    // What every launch on the soak's device is given.
    static std::unique_ptr<Device> NewDevice(const SoakClient::Setup& setup, uint64_t seed);

    // Waits for the soak's word.
    static std::string Ask(std::string_view line);
    static bool StopAsked();
    [[noreturn]] static void Die(std::string_view during);

    static bool Booted();
    static std::string Seen();
    static ConfigId<ModeConfig> Story();
    static ConfigId<ModeConfig> Raids();
    template <class T>
    static Ref<T> Optional() {
        return Runner::Initialized() ? AppContainerHolder::GetOptional<T>() : nullptr;
    }
    template <class T>
    static Ptr<T> Named(std::string_view path) {
        return ResourceSystem::Load<T>(ConfigUtils::IdOf(path));
    }
    // A price that the purchase currency asks, which only the store takes.
    static bool IsRealMoney(const ShopItemConfig& item);
    static bool Affordable(const Ptr<ShopItemConfigPrice>& price);
    // The player's items that are ships or drones, with a count, in the order of the seed's choice.
    static std::vector<Ptr<ItemData>> Hangar();

    int Draw(int low, int high) { return std::uniform_int_distribution(low, high)(_random); }

    // The newcomer's first starts (life_tutorials.cpp).

    // A new player's first starts: the intro's film at the first, then the tutorials that the base menu opens, their
    // words and dialogs answered as the player reads them. One that is to die does so a few frames after the first of
    // its steps is reported, its answer come or not; the next start on the device goes on from what the server holds.
    void Newcomer();

    static std::string ActiveTutorial();

    static bool InADialog() { return !World::Current().FindComponents<DialogView>().empty(); }

    static bool Typing();

    // Until the tutorials have been played and a few seconds pass with none on the screen, or a minute with none
    // begun. What opens meanwhile over the base menu is answered as a player would: later, or closed.
    void Tutorials();

    ClientDriver& Client() { return *_device; }

    // The memory's readings, the clock, the restarts, the checks and the waits (life.cpp).

    // How many lines of the log have held the text so far.
    int Tallied(std::string_view text);

    // The peaks are kept for each kind of moment: what the life does (a battle, a raid, the monkey, an operation, a
    // restart), or the screens at rest.
    void Read(const DisplayMemory::Reading& now);

    // After each battle: the resident memory, the live heap within it, and the display's copies of the textures.
    void SayMemory();

    // Each rise of a quarter of a megabyte, and the last at the end.
    void SayPeak(const std::string& kind, bool last);

    // The soak has moved the server's clock on, as days pass between two sessions of a player: the player has been
    // away, the game in the background, and the device's clock goes on with the server's. The game's own check on its
    // return then finds a clock that it read from the server after the move (a start or a restart in the moment
    // between the server's move and the device's) a second move ahead, and starts again, as it would on a device whose
    // clock was set on by hand; moved on in the foreground, the game would keep the double move and read every
    // timetable that the server sends as over. The player leaves from a screen, not from a battle, so that a move
    // waits for the battle's end. The steady client's clock runs ahead of the server's by its pace, which the check
    // would take for a clock set on and restart it at every move: its device's clock goes on in the foreground. The
    // soak lets every held answer go a while before it moves the server's clock, so that none that the server gave
    // before the move comes to a moved clock, whose game would read its times as long past (the team-up's timetable:
    // "Incorrect check time").
    void FollowTheClock();

    // As a player does after leaving the game: the device launches it again, on the same data, and it signs in and
    // comes back to the server's state by itself, which is checked at rest. The device's clock goes on from where it
    // was, not from the life's launch.
    void Relaunch();

    // One thing that a player does, chosen by the seed, or the operation to die in.
    void Play(const std::string& diesIn);
    // Whether the survey is open and its tutorial, which comes before its reset, is still to be flown.
    bool SurveyTutorialAhead();

    // A question that a failure to reach the server asks is answered as a player would: try again. A start that
    // finds the account's deletion under way stops at its window, whose restore button a player who has changed
    // their mind taps, once in a while until the game starts again.
    void Recover();

    // The patience is of the game's time and of the wall clock's both, so that a client paced faster than the wall
    // clock waits as long as any other for what comes at the wall clock's pace: the server's restart, a held answer.
    // The game's time is what its frames played, those of the taps that answer a window among them: a window that
    // comes back at every tap (a download that fails at once, tried again) would otherwise stretch the wait threefold.
    void Await(const std::function<bool()>& condition, float patience, std::string_view what);

    void Check();

    // The next moment at which a currency that refills by itself gains a unit, if any does.
    static std::optional<DateTime> NextTick();

    // A currency that refills by itself (the butler's points) the game counts on by its own clock between the
    // server's news, and the server counts it by its own as the soak reads it, a moment after the client has: a unit
    // that falls due between the two readings would read as a loss that neither side made. The check is made away
    // from every such unit, a few seconds on either side, so that both have counted the same ones; a currency that the
    // game counts wrongly still reads apart.
    void AwayFromATick();

    // The mirror's lines, but for the steady client's currencies that it counts on by its own clock, which runs
    // ahead of the server's (Check): a fresh login brings the server's count of them.
    std::string Mirrored(const std::vector<uint32_t>& limits);

    // What the client holds, against what a restart's fresh login brings; a window on the way is answered.
    void Mirror();

    void Frames(float seconds);

    // Pings until a ping's answer and the frames after it ask for nothing more. What the answers before a ping bring
    // may ask for more after the ping has gone (the claim of a quest that an event has completed), and a client
    // described while that is unanswered holds what the server may never have seen: the claim leaves the lists as it
    // is sent, and a restart before its answer leaves it to a later start.
    void Settle();

    // Once it is answered, everything sent before it has been too. A ping that the link lost goes unanswered for the
    // request's time-out, and the game then signs in again, which the link may lose as well before the ping goes out
    // anew: its answer may take as long as a start's.
    void Ping();

    // On a screen, with nothing unanswered: a start that the monkey tapped on a briefing may still be on its way,
    // and the server keeps one flight for a player, so that a start of the soak's own would end that flight while
    // the game flies its battle, whose result the server must then refuse. Its battle, if it came, is under way once
    // the ping is answered.
    void AtRest();

    // The battles of every kind, each started as its screen starts it (life_battles.cpp).

    // Whether the start was taken, and the flight's id.
    using Answered = Callback<void(bool, uint64_t)>;

    // Asks for a battle of the kind as its screen asks for it, with the checks that the screen makes first: false when
    // a player could not start one now (the mode closed, no point open, nobody to avenge), and then nothing is sent.
    bool StartBattle(const std::string& kind, const Object& waiting, const Answered& answered);

    // The complexities are flags, so the three that a player can pick are 1, 2 and 4.
    static constexpr std::array Complexities{MissionComplexity::Easy, MissionComplexity::Normal,
                                             MissionComplexity::Hard};

    static bool StartAt(const IModeData& mode, const ModePointData& point, MissionComplexity at,
                        const Answered& answered);

    // The first point of the mode that a player could fly now, at that complexity, in the ship that it asks for.
    Ptr<ModePointData> OpenPoint(const IModeData& mode, MissionComplexity at);

    // The map's raid: a carrier that the server finds for the complexity, then the flight against it.
    bool StartRaid(MissionComplexity complexity, const Object& waiting, const Answered& answered);

    // The challenges' map: a slot whose point and ship the day has drawn.
    bool StartChallenge(const Answered& answered);

    // The patrol's map, while its shift runs, and the survey's points of the day (its tutorial's first).
    bool StartOnTheEventsMap(const std::string& kind, const Object& waiting, const Answered& answered);

    // The tournament's enemies: the raid of the first, in the ship of the hangar.
    bool StartTournamentRaid(const Object& waiting, const Answered& answered);

    // The platform editor's playtest: a battle against the player's own carrier as it stands.
    bool StartPlaytest(const Object& waiting, const Answered& answered);

    // The battle logs' revenge of a raid on the carrier, which a rival makes when there is none to avenge.
    bool StartRevenge(const Object& waiting, const Answered& answered);

    // As the tournament briefing's reroll button does it, while raids are open: false when it sends nothing.
    static bool RerollTournamentShips();

    // A raid on the carrier that may still be avenged; a rival raids it now (the soak asks the server) when there is
    // none, which also leaves wreckage on its stages.
    Ptr<PVPDefenceLogMission> Raided();

    // False when no battle of the kind could be started now.
    //
    // With a purpose, the battle is flown until it holds (a minute and a half at most) rather than for a few seconds,
    // and one that the life is to die in is left running for the kill.
    bool Battle(const std::string& kind, const std::function<bool(GameplayManager&)>& purpose = {});

    // What the game holds of the answered flight, for a start that never began: whether its battle came at all, and
    // how far it got, tell a lost start from one that the game ended on its way in.
    static std::string Holding(const GameplayManager& gameplay, uint64_t flight);

    // A pause that the monkey left open holds the battle, and its end with it: a player continues first, and waits
    // out the countdown. So does the crystal purchase that a revive opened when the price could not be paid: a
    // player closes it, and the offer's countdown, which it held, runs out.
    void Unpause();

    // Ends the battle as a development aid would, with its result on its way to the server: won, lost or left by
    // chance, and won while the life flies a tutorial to its end. A restart in the battle (the connection lost, and
    // the game out of step with the server) takes it with the game that flew it, and the game that comes up sends its
    // result.
    void Leave(GameplayManager& gameplay);

    // The operations that the screens send (life_operations.cpp, the social screens' in
    // life_social_operations.cpp, the hangar's, the carrier's, the battle's and the amulets' in
    // life_fleet_operations.cpp).

    // One of the things that the game's screens send, as a player's tap would send it, through the client's own
    // managers: false when a player could not do it now (nothing to claim, nothing that fits, nothing affordable).
    struct Operation {
        std::string Name;      // As the soak counts it; a purchase is "purchase.<shop>".
        std::string_view Kind; // The request it sends.
        std::function<bool()> Send;
    };

    std::vector<Operation> Operations();

    using Adder = std::function<void(std::string, std::string_view, std::function<bool()>)>;

    // The shops' purchases: the shop's goods, those of each of its generated tabs and of the event's shops, and the
    // offers'.
    void PurchaseOperations(const Adder& add);

    // The hangar's upgrade and evolution of a ship or a drone, and a drone's craft.
    void ItemOperations(const Adder& add);

    // The platform editor's and the carrier screen's edits of the stages.
    void StageOperations(const Adder& add);

    // What waits to be claimed: a quest done, the day's supplies, the pass's rewards, the mail's, and the chest of the
    // lobby's queue.
    void ClaimOperations(const Adder& add);

    // The laboratory's technology for tech points, and the laboratory's own level once its technologies reach it.
    void LaboratoryOperations(const Adder& add);

    // What the carrier sheds: the wreckage that raids leave on it, and a spare platform sold.
    void SpareOperations(const Adder& add);

    // The modes' rerolls, and the buttons that switch an event on.
    void ModeOperations(const Adder& add);

    // The profile's and the friends' screens, the mail's news and the settings' links and notices.
    void SocialOperations(const Adder& add);

    // A friend's row is there to tap once the player has a friend: one of the server's own pilots is invited first
    // when there is none.
    std::optional<PlayerId> Befriended();

    // A friend of the player's, of those that the friends' list holds once the friends' screen has loaded it.
    std::optional<PlayerId> Friend();

    // The hangar's and the lobby's rarer ways.
    void HangarOperations(const Adder& add);

    // The carrier's buildings: the butler hired for crystals from his building and his gatherings collected, and the
    // laboratory's production collected from the carrier while its store has room.
    void CarrierOperations(const Adder& add);

    // What a battle asks for on its way: the pilot dies and the player pays to fly on, and a long battle tells the
    // server what it has won so far.
    void BattleOperations(const Adder& add);

    // The amulets' craft screen: a new amulet bought, its ship or a modifier drawn again, and its completion; and a
    // finished one equipped on its ship, or taken off. The craft screen holds the unfinished one, or the first
    // that it crafts.
    void AmuletOperations(const Adder& add);

    // The complete sets of a deck that the player holds.
    static int32_t Sets(const CardCollectionConfig& deck);

    // The operation is sent, and a ping after it is answered, which answers it too. One that dies waits for its
    // request to be on its way and dies within a few frames of it, its answer come or not. False when its request did
    // not go out: a player could not do it now, or what was done came to none (a story battle flown for a
    // resurrection whose point offers none, or that ended before the pilot's death).
    bool Operate(const Operation& operation, bool dies);

    // A few of them, chosen by the seed, or the one to die in.
    void Operate(const std::string& diesIn);

    // The monkey, and the deaths by the life's own hand (life.cpp).

    // The monkey may quit the game, by a way out that it taps (the lost connection's "Exit"), and the player then
    // launches it again. A quit with no such way out on the screen, or at any other time, is the game's own, and ends
    // the life as stuck.
    void Monkey();

    // The packs go, as when the device's cache is cleared, so that the start fetches them again; the life ends once
    // the transfer is under way.
    void DieDownloading();

    // The kill comes from another thread, at a moment of the save's writing that the seed chooses.
    void DieSaving();

    const SoakClient::Setup& _setup;
    std::mt19937_64 _random;
    DisplayMemory _memory;
    std::unique_ptr<Device> _device;
    int _battles = 0;
    int _clockMoves = 0;
    // Since the deletion's window was last answered.
    float _sinceRestore = 5;
    // The display's copies at the last reading.
    int64_t _display = 0;
    // The operation under way is the one that the life dies in.
    bool _operationDies = false;
    // The battles under way are a tutorial's, which its player flies to a win, point by point.
    bool _winsItsBattles = false;
    // Why the operation under way had nothing to send, where it tells.
    std::string _nothingBecause;
    // What the life is doing, for the moment at which its memory peaked.
    std::string _doing;
    struct Peak {
        int64_t Resident = 0;
        int64_t Display = 0;
        std::string Moment;
        int64_t Said = 0;
    };
    std::map<std::string, Peak> _peaks;
};

} // namespace corvane
