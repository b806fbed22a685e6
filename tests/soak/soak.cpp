#include "soak/soak.h"

#include "base/format.h"
#include "coop_pair/coop_pair.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/protocol/request_action.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/holdings.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/local_server.h"
#include "local_server/modes/mode_progress.h"
#include "soak/books.h"
#include "soak/soak_client.h"
#include "support/child_process.h"
#include "support/client/story_progress.h"
#include "support/net/fault_proxy.h"
#include "support/paths.h"

#include <poll.h>

#include <array>
#include <atomic>
#include <cmath>
#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace corvane {
namespace {

using Steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Every currency of a new account, so that no flight or purchase of the run is refused for want of it. A refilling
// currency above its cap makes nothing, so the books need not follow the refills.
constexpr int32_t StartingBalance = 400'000;

// Of the steady client's clock over the wall clock's: its battles are for a memory reading, which needs a hundred of
// them, where pacing matters only for the faults that the mortal clients meet.
double SteadyPace = 6;

// Of a co-op flight on the wall clock, from the launch of its two clients to their last report, and of a client told
// to stop, to end its round and check once more: generous, for a machine that other work loads, where they take far
// less on one of their own. Their pace is not what the soak checks.
constexpr auto PairPatience = std::chrono::seconds(240);
constexpr auto StopPatience = std::chrono::seconds(200);
// No flight starts in the run's last minute (or its last third, for a short one), so that its end seldom waits for one.
constexpr auto LastPairStart = std::chrono::seconds(60);

// When the run begins by the server's clock: on the Friday before the deep survey's week, when the dice board of the
// weekend is open, and with the same gold point of the team-up as the two-client scenarios fly, as the co-op flights
// need. The timetable names the points of a set three places on from the last one's, through the story's thirteen
// battles, so that the same point comes again thirteen sets (52 hours) later.
DateTime SoakTime() {
    return CoopPair::DefaultTime + TimeSpan::FromHours(4 * 52);
}

// Of the server's clock at each move, and how many parts of the run lie between the moves. Four days and eight hours
// keep the team-up's gold point (a multiple of its 52 hours) and take the run from a spring season's weekend through
// the survey's week to the next spring season: Friday 04:00, Tuesday 12:00 and Saturday 20:00 (the survey's),
// Thursday 04:00 and Monday 12:00. The dice board rolls on both weekends, the tournament runs on the three weekdays
// and the patrol's daily shift at each of them. The survey holds two parts, the second and the third, which a run
// reaches however long its pairs keep the clock waiting.
const TimeSpan ClockStep = TimeSpan::FromHours(104);
constexpr double Phases = 5;
// Longer than the longest stall of the game connection.
constexpr auto HeldAnswersArrive = std::chrono::seconds(3);

// A minute on the tournament's enemies' list and a second more, past the minute for which the game keeps their rating
// changes, on the wall clock as a mortal life's game runs.
constexpr int LingerSeconds = 61;
const std::string RatingsOfEnemies = "GetTournamentEnemiesAttackRatingRequest";

// Mortal clients that live at once, beside the steady one.
constexpr int MortalSlots = 5;

constexpr int SparePlatforms = 3;

// Below the 5,000 of the laboratory's store at the first core level, and enough for some of its technologies.
constexpr int32_t TechPointsBelowTheStore = 4'000;

// Every second account holds fewer tech points than its laboratory's store takes, as a new player does, so that the
// carrier's production can be collected into it; the rest hold as much of them as of every currency, the store full.
bool RoomInTheLab(int32_t uid) {
    return uid % 2 == 0;
}

// What the offer wall's network pays in when a player who has collected everything asks for more.
constexpr int32_t OfferwallPayment = 25;

// What the hangar's evolutions and the craft take, so that they are open to every account from its first start, the
// battle pass's scores, the ships that the modes ask for, and platforms in stock, which the carrier's stages take in
// turn and its sale sells.
void HangarAndCarrierStocked(ServerData& model, DateTime now) {
    static constexpr std::pair<std::string_view, int32_t> Cards[] = {{"evolution_cards/KestrelCard", 400},
                                                                     {"evolution_cards/UniversalShipCard", 400},
                                                                     {"evolution_cards/WaspCard", 400},
                                                                     {"evolution_cards/UniversalDroneCard", 400},
                                                                     {"evolution_cards/MothCard", 40},
                                                                     // A set of the spring deck to combine, and a
                                                                     // card of the nebula deck, which lets the hunt
                                                                     // sell the rest.
                                                                     {"card_decks/SpringBloom", 2},
                                                                     {"card_decks/SpringGale", 2},
                                                                     {"card_decks/NebulaDrift", 1}};
    for (const auto& [path, count] : Cards)
        if (const Ptr<ItemConfig> card = ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf(path)))
            Inventory::Add(model, *card, count, 1, now);
    // The ships that the day's challenges and the patrol's points may ask for, beside the Kestrel of every account.
    for (const std::string_view path : {"ships/Halcyon", "ships/Vanta"})
        if (const Ptr<ItemConfig> ship = ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf(path)))
            Inventory::Add(model, *ship, 1, 1, now);
    // A level of each of the laboratory's technologies, which its first level up asks for, and the survey's tutorial
    // flown, so that its first draw of points is free. A week of the survey that begins later starts the tutorial
    // afresh, and the lives fly it again there.
    for (const TechnologyConfigLink& technology : MechanicConfig::Instance()->Technologies) {
        const ResourceId id(technology);
        auto& technologies = model.technologies.value();
        if (std::ranges::find(technologies, id, &ServerData::Technology::config) == technologies.end())
            technologies.push_back({.config = id, .value = 1});
    }
    const ResourceId tutorial(ConfigUtils::IdOf("universal_event/SurveyTutorial"));
    ServerData::Mode& flown = ModeProgress::Record(model, tutorial, now);
    for (const int32_t number : {1, 2}) {
        auto point = Make<ServerData::MapModePoint>();
        point->number = number;
        point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
        point->count = 1;
        flown.points->push_back(point);
    }
    // The battle pass's scores, which no reward of the sample grants, so that its points can be claimed.
    const ResourceId pass(ConfigUtils::IdOf("battle_passes/SpringBattlePass"));
    auto& passes = model.battlePasses.value();
    if (std::ranges::find(passes, pass, &ServerData::BattlePass::config) == passes.end())
        passes.push_back({.config = pass, .battleScores = 600, .eventTime = now});
    if (!model.carrier || OrEmpty(model.carrier->inventory).empty())
        return;
    // Three, so that a sale leaves some for the stages.
    auto& platforms = *model.carrier->inventory;
    ServerData::PlatformItem spare = platforms.front();
    for (const ServerData::PlatformItem& platform : platforms)
        spare.persistentId = PlatformId(std::max(spare.persistentId.Id, platform.persistentId.Id));
    spare.position = -1;
    spare.turrets.reset();
    for (int count = 0; count < SparePlatforms; ++count) {
        spare.persistentId = PlatformId(spare.persistentId.Id + 1);
        platforms.push_back(spare);
    }
}

std::filesystem::path Program(std::string_view name) {
    return BuildFolder() / "bin" / name;
}

} // namespace

struct Soak::Parts {
    // One process of the real client, steady or mortal.
    struct Client {
        std::unique_ptr<ChildProcess> Process;
        std::string Name;
        bool IsSteady = false;
        int Slot = -1;    // Of a mortal client, its device.
        std::string Dies; // What it is to kill itself in, if anything.
        std::optional<Steady::time_point> KillAt;
        int32_t Uid = 0;
        std::string Dying; // What it said it was doing as it killed itself.
        bool Stuck = false;
        int ClockMovesTold = 0; // Since its launch.
    };

    // What a co-op pair flies: the team-up's battle, a raid together, the team-up after a declined invitation, or the
    // team-up with the partner's resurrection.
    enum class PairKind { TeamUp, Raid, Declined, Resurrect, Revenge };
    static std::string_view NameOf(PairKind kind) {
        switch (kind) {
        case PairKind::TeamUp: return "team-up";
        case PairKind::Raid: return "raid";
        case PairKind::Declined: return "declined team-up";
        case PairKind::Resurrect: return "raising team-up";
        case PairKind::Revenge: return "revenge";
        }
        return "pair";
    }

    // What a co-op flight of two clients came to.
    struct Flown {
        int Battles = 0;
        std::vector<std::string> Failures;
        std::vector<int32_t> Uids;
        int Kills = 0;
        int CalledOff = 0;
        PairKind Kind = PairKind::TeamUp;
        // Its partner declined the first invitation, and the starter heard of it.
        bool Declined = false;
        // Player 2's lost ship came back by its partner's help.
        bool Raised = false;
        double Seconds = 0; // Of the wall clock, from the launch to the end.
        // What each side told, and when, so that a pair that flew no battle can be read from the soak's log, and
        // the folder of their logs.
        std::string Told;
        std::string Folder;
        // The most memory that a side held, and when.
        struct {
            double Bytes = 0, Resident = 0, Display = 0;
            std::string Moment;
        } Peak;
    };

    explicit Parts(Options given)
        : Setup(std::move(given)), Random(Setup.Seed), Folder(Setup.Folder.empty() ? Temp.Path() : Setup.Folder) {
        std::filesystem::create_directories(Folder / "logs");
        Ledger = std::make_unique<Books>();
    }

    ~Parts() {
        Clients.clear();
        if (CoopFlight.valid())
            CoopFlight.wait();
        StopServer();
    }

    // Of the seed's sequence; every choice of the run comes from here.
    double Draw() { return std::uniform_real_distribution<double>(0, 1)(Random); }
    double Between(double low, double high) { return low + (high - low) * Draw(); }
    Steady::duration Seconds(double seconds) {
        return std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
    }

    void StartServer() {
        ServerOptions server;
        server.Package = BuildFolder() / "content";
        server.DataDir = Folder / "server";
        server.AppliesRepeatsAgain = Setup.AppliesRepeatsAgain;
        Books* ledger = Ledger.get();
        server.ShapeNewAccount = [this, ledger, shift = ClockShift](ServerData& model) {
            const DateTime now = DateTime::UtcNow() + shift;
            if (FreshAccount.exchange(false)) {
                // The newcomer's: the content's new account past the prologue's three battles, as a player comes to
                // the base menu, where the carrier's tutorial opens first.
                CompletedUpTo(model, 3, now);
                NewcomerUid = model.uid.Id;
                Books::Wallet start;
                for (const ServerData::Currency& currency : OrEmpty(model.currencies))
                    start[{StoredTurn::Holding::Currency, currency.config.Id}] = currency.count;
                for (const auto& [key, count] : ItemsAndPlatformsOf(model))
                    start[key] = count;
                ledger->Begin(model.uid.Id, start);
                return;
            }
            EveryStoryPointCleared(model, now);
            HangarAndCarrierStocked(model, now);
            // The laboratory's tech points and the challenges' stars, which a new account does not hold yet, as much
            // as the rest: the stars open the challenges' chests, as a player's flown challenges would.
            auto& currencies = model.currencies.value();
            for (const std::string_view path : {"currencies/TechPoints", "currencies/ChallengeStars"}) {
                const ResourceId held(ConfigUtils::IdOf(path));
                if (std::ranges::find(currencies, held, &ServerData::Currency::config) == currencies.end())
                    currencies.push_back({.config = held});
            }
            const int32_t uid = model.uid.Id;
            const bool roomInTheLab = RoomInTheLab(uid);
            Books::Wallet start;
            for (ServerData::Currency& currency : model.currencies.value()) {
                currency.count =
                    roomInTheLab && currency.config == ResourceId(ConfigUtils::IdOf("currencies/TechPoints"))
                        ? TechPointsBelowTheStore
                        : StartingBalance;
                start[{StoredTurn::Holding::Currency, currency.config.Id}] = currency.count;
            }
            for (const auto& [key, count] : ItemsAndPlatformsOf(model))
                start[key] = count;
            ledger->Begin(uid, start);
        };
        server.OnStored = [ledger](const StoredTurn& turn) { ledger->Record(turn); };
        // A pair's starter invites its own partner, and never a client of the soak's that has its own plans.
        server.MayBeInvited = [this](int32_t uid) {
            const std::scoped_lock lock(PairUidsLock);
            return PairUids.contains(uid);
        };
        Server.emplace(std::move(server));
        if (ClockShift > TimeSpan())
            Server->AdvanceClock(ClockShift);
        // The links stay where they are, so that the clients find the server again where they left it.
        if (!HttpLink) {
            HttpLink.emplace(FaultProxy::Transport::Tcp, Server->Port(), Setup.Seed + 1);
            GameLink.emplace(FaultProxy::Transport::Tcp, Server->GamePort(), Setup.Seed + 2);
            RelayLink.emplace(FaultProxy::Transport::Udp, Server->RelayPort(), Setup.Seed + 3);
            GameLink->Set(GameFaults);
            RelayLink->Set({.Delay = 15ms, .Jitter = 10ms, .LossPercent = 1});
        }
        HttpLink->SendTo(Server->Port());
        GameLink->SendTo(Server->GamePort());
        RelayLink->SendTo(Server->RelayPort());
        Server->SendClientsTo(GameLink->Port(), RelayLink->Port(), HttpLink->Port());
        PlanFirstFaults();
    }

    std::string Url() const { return Args("http://{0}:{1}", ServerOptions::Address, HttpLink->Port()); }

    void StopServer() {
        if (!Server)
            return;
        Keep(Server->FaultTally());
        Server.reset();
    }

    void Keep(const Faults::Tally& tally) {
        for (const auto& [action, count] : tally.Seen)
            Seen[action] += count;
        for (const auto& [action, count] : tally.Struck)
            Struck[action] += count;
    }

    // The first request of every kind meets a fault, whichever kind it is; later ones by chance. A join of a co-op
    // room on the relay counts as a kind.
    void PlanFirstFaults() {
        std::vector<std::string> kinds{std::string(Faults::RelayJoin)};
        for (const EnumInfo::Entry& entry : EnumInfoOf(RequestAction()).Entries())
            kinds.emplace_back(entry.Name);
        for (const std::string& action : kinds) {
            // What a server planned and did not strike went with it.
            if (!Struck.contains(action) || Struck.at(action) == 0) {
                Server->Plan(action, AnyFault());
                Planned[action] = 1;
            } else {
                Planned[action] = Struck.at(action);
            }
        }
    }

    Fault AnyFault() {
        const double roll = Draw();
        return roll < 0.4 ? Fault::DropRequest : roll < 0.8 ? Fault::DropAnswer : Fault::Hold;
    }

    // Of a kind that has been sent, and has no fault waiting for it. Not the relay's join, whose faults the pairs
    // plan (StartPair): a kind is drawn once a second or so, and a fault drawn for the join waited for the next pair,
    // a minute or two later, so that most pairs lost their relay link and flew alone, the more so the longer a loaded
    // machine made them.
    void PlanAFault() {
        const Faults::Tally tally = Server->FaultTally();
        if (tally.Seen.empty())
            return;
        auto kind = tally.Seen.begin();
        std::advance(kind, static_cast<long>(Draw() * static_cast<double>(tally.Seen.size())) %
                               static_cast<long>(tally.Seen.size()));
        const std::string& action = kind->first;
        if (action == Faults::RelayJoin)
            return;
        const auto struck = tally.Struck.find(action);
        const int hits = (struck == tally.Struck.end() ? 0 : struck->second) + Struck[action];
        if (Planned[action] > hits)
            return;
        Server->Plan(action, AnyFault());
        ++Planned[action];
    }

    int StruckSoFar() {
        int struck = 0;
        for (const auto& [action, count] : Struck)
            struck += count;
        if (Server)
            for (const auto& [action, count] : Server->FaultTally().Struck)
                struck += count;
        return struck;
    }

    std::vector<std::string> ClientArguments(const std::filesystem::path& data, bool steady, const std::string& death,
                                             const std::vector<std::string>& instead, int zoneMinutes) {
        std::vector<std::string> arguments{Program("corvane-pilot").string(),
                                           "soak_client",
                                           "--server",
                                           Url(),
                                           "--data",
                                           data.string(),
                                           "--seed",
                                           std::to_string(Random()),
                                           "--time",
                                           std::to_string(TimeUtils::ToUnixTime(DateTime::UtcNow() + ClockShift))};
        if (steady)
            arguments.insert(arguments.end(), {"--steady", "--pace", std::to_string(SteadyPace)});
        if (zoneMinutes != 0)
            arguments.insert(arguments.end(), {"--zone", std::to_string(zoneMinutes)});
        if (!death.empty())
            arguments.insert(arguments.end(), {"--dies", death});
        const auto joined = [](const std::vector<std::string>& names) {
            std::string list;
            for (const std::string& name : names)
                list += (list.empty() ? "" : ",") + name;
            return list;
        };
        if (!instead.empty())
            arguments.insert(arguments.end(), {"--or-dies", joined(instead)});
        std::vector<std::string> answered;
        for (const std::string& name : instead)
            if (Answered.contains(name))
                answered.push_back(name);
        if (Answered.contains(death))
            answered.push_back(death);
        if (!answered.empty())
            arguments.insert(arguments.end(), {"--answered", joined(answered)});
        return arguments;
    }

    void Launch(bool steady, int slot) {
        Client client;
        client.IsSteady = steady;
        client.Slot = steady ? -1 : slot;
        client.Name = steady ? "steady" : Args("mortal{0}", slot);
        std::vector<std::string> instead;
        int zone = 0;
        if (!steady) {
            // The first lives die during a craft (which a new account can do once), a save and a download; then each
            // life dies in the first operation, in turn, that no life has died in yet and no life is to die in now, so
            // that a run has them all, and one that its life could not do (a mode closed on that day, nothing to
            // claim) comes again with the next life, on another device until the clock moves on: what one account
            // has used up for the day, such as the daily generator's reward, another may still have. Later lives
            // choose by chance.
            static constexpr std::array<std::string_view, 3> First{"craft", "save", "download"};
            const double roll = Draw();
            std::vector<std::string> operations;
            for (const std::string& operation : SoakClient::Operations())
                if (Counted["soak_kills_" + operation] == 0 && !Dying.contains(operation))
                    operations.push_back(operation);
            std::vector<std::string> here;
            for (const std::string& operation : operations)
                if (!NothingToDo[operation].contains(slot) && !NeverOn(operation, slot))
                    here.push_back(operation);
            // Those that an account can do only now and then come first, so that their deaths, which may take a
            // life on another device or a later day, are not left to the run's last minutes: the dice board of the
            // weekend that the run begins in, what an account does once, and what a day gives once.
            // Then those that a battle flown for them leads to (a resurrection, a platform taken), which take the
            // longest and which a fault on the battle's way ends short most often: left to the end of the list, a
            // run reached them in its last minutes, with no time for the next life's try.
            static constexpr std::array<std::string_view, 9> Scarce{
                "roll",        "account.link",     "friend.invite",   "cards.combine", "butler.hire",
                "claim.daily", "device.localtime", "daily.generator", "core.level"};
            std::ranges::stable_sort(here, {}, [](const std::string& operation) {
                return std::ranges::find(Scarce, operation) != Scarce.end() ? 0
                       : operation.starts_with("battle.")                   ? 1
                                                                            : 2;
            });
            // While some are left, most lives are to die in one of them. A life drawn by chance, whose device has
            // nothing for those left until the clock moves on, dies in any operation: drawn from those left, it
            // would hold one of them from the devices that may still do it, and find nothing again.
            const bool left = !operations.empty();
            if (!left)
                operations = SoakClient::Operations();
            const std::vector<std::string>& every = SoakClient::Operations();
            client.Dies = Lives < static_cast<int>(First.size()) ? std::string(First[static_cast<size_t>(Lives)])
                          : !here.empty()                        ? here.front()
                          : roll < 0.1                           ? "download"
                          : roll < 0.2                           ? "save"
                          : roll < (left ? 0.85 : 0.6)
                              ? every[static_cast<size_t>(Draw() * static_cast<double>(every.size())) % every.size()]
                              : "";
            Dying.insert(client.Dies);
            // One that is to die in an operation dies in another that none has died in, when its own has nothing to
            // do.
            if (client.Dies != "download" && client.Dies != "save" && !client.Dies.empty() && left)
                for (const std::string& operation : operations)
                    if (operation != client.Dies)
                        instead.push_back(operation);
            if (client.Dies.empty() && Draw() < 0.85)
                client.KillAt = Steady::now() + Seconds(Between(2, 14));
            // A device keeps its time zone from one life to the next, but one in three, and every one that is to
            // set its local time, has been carried to another since: one that its account cannot hold yet.
            static constexpr std::array Zones{-300, 180, 540};
            zone = Zone[slot];
            if (client.Dies == "device.localtime" || Draw() < 1.0 / 3) {
                std::vector<int> others;
                for (const int other : Zones)
                    if (other != zone)
                        others.push_back(other);
                zone = others[static_cast<size_t>(Draw() * static_cast<double>(others.size())) % others.size()];
            }
            Zone[slot] = zone;
            ++Lives;
        }
        std::vector<std::string> arguments = ClientArguments(Folder / client.Name, steady, client.Dies, instead, zone);
        // The kinds of battle that no life has flown yet, which a mortal life tries first, so that the rarer modes
        // (the survey, the patrol) are not left to chance while most lives die in an operation.
        std::string flies;
        if (!steady)
            for (const std::string& kind : SoakClient::BattleKinds())
                if (Counted["soak_battles_" + kind] == 0)
                    flies += (flies.empty() ? "" : ",") + kind;
        if (!flies.empty())
            arguments.insert(arguments.end(), {"--flies", flies});
        client.Process = std::make_unique<ChildProcess>(arguments, Folder / "logs" / (client.Name + ".log"));
        Clients.push_back(std::move(client));
    }

    // What a device's account can never do, whatever the day: the carrier's production with the laboratory's store
    // full, which nothing a life does empties. Its lives are not planned to die there, or the operation would be
    // left to another device's chance draw. A device whose account is not known yet may.
    bool NeverOn(const std::string& operation, int slot) const {
        const auto known = SlotUids.find(slot);
        return operation == "lab.production" && known != SlotUids.end() && !RoomInTheLab(known->second);
    }

    // A new player's device and account, beside the mortal ones: two lives, the first of which dies in the tutorial.
    // The server makes the next new account a newcomer's, so that it comes only while no other is being made: once
    // the first life of every device has signed in, and while no pair flies.
    void LaunchNewcomer() {
        Client client;
        client.Name = "newcomer";
        client.Dies = NewcomerLives == 0 ? "tutorial" : "";
        if (NewcomerUid == 0)
            FreshAccount = true;
        std::vector<std::string> arguments = ClientArguments(Folder / client.Name, false, client.Dies, {}, 0);
        arguments.emplace_back("--newcomer");
        client.Process =
            std::make_unique<ChildProcess>(arguments, Folder / "logs" / Args("{0}{1}.log", client.Name, NewcomerLives));
        ++NewcomerLives;
        ++Counted["soak_newcomer_lives"];
        Clients.push_back(std::move(client));
    }

    bool NewcomerDue() const {
        if (NewcomerLives >= 2 || std::ranges::any_of(Clients, [](const Client& c) { return c.Name == "newcomer"; }))
            return false;
        // A second life signs in to the account that the first made.
        if (NewcomerUid != 0)
            return true;
        return !CoopFlight.valid() && Lives >= MortalSlots &&
               std::ranges::none_of(Clients, [](const Client& c) { return c.Uid == 0; });
    }

    // What one line of a client asks.
    void Hear(Client& client, const std::string& line) {
        if (!line.starts_with(SoakClient::Prefix))
            return;
        std::istringstream words(line.substr(SoakClient::Prefix.size()));
        std::string word;
        words >> word;
        if (word == "uid") {
            words >> client.Uid;
            if (client.Slot >= 0)
                SlotUids[client.Slot] = client.Uid;
            client.Process->Tell("ok");
        } else if (word == "check") {
            // The line begins with the moves of the clock that the client had followed as it read its wallet.
            int followed = 0;
            words >> word;
            if (word.starts_with("moves="))
                followed = std::stoi(word.substr(6));
            Books::Wallet held;
            for (std::string pair; words >> pair;)
                if (const size_t equals = pair.find('='); equals != std::string::npos)
                    held[{StoredTurn::Holding::Currency, static_cast<uint32_t>(std::stoul(pair.substr(0, equals)))}] =
                        std::stoll(pair.substr(equals + 1));
            // A wallet read before the client followed the last move is held against a server that has moved on,
            // whose new day may have brought more (a currency granted for the day): the server is held against the
            // books alone then.
            const bool moved = followed < client.ClockMovesTold;
            if (moved)
                ++Counted["soak_checks_moved"];
            Check(client.Name, client.Uid, moved ? nullptr : &held);
            client.Process->Tell("ok");
        } else if (word == "raided") {
            // A rival raids the player's carrier, destroying every platform that stands: the battle logs then hold a
            // raid to avenge and the stages wreckage to collect. The books count the coins that it takes.
            bool raided = false;
            try {
                Server->Change(client.Uid, [](Turn& turn) { Raids::Raid(turn, Raids::AllStanding(turn)); });
                raided = true;
                ++Counted["soak_rival_raids"];
            } catch (const std::exception& refused) {
                Note(client.Name, Args("no rival raided the carrier: {0}", refused.what()));
            }
            client.Process->Tell(raided ? "ok" : "no");
        } else if (word == "distribution") {
            // The server's news of a mail campaign, which the mail's screen answers with its check.
            bool told = false;
            try {
                Server->Change(client.Uid, [](Turn& turn) {
                    NewMailDistributionEventResponse news;
                    turn.Me().Push(news);
                });
                told = true;
            } catch (const std::exception& refused) {
                Note(client.Name, Args("no news of a mail campaign: {0}", refused.what()));
            }
            client.Process->Tell(told ? "ok" : "no");
        } else if (word == "offerwall") {
            // The offer wall's network pays in what a player earned there: the books count it as any turn.
            bool paid = false;
            try {
                Server->Change(client.Uid, [](Turn& turn) {
                    const Ptr<CurrencyConfig> wall = CurrencyManagerConfig::Instance()->OfferWallRewardCurrency.Load();
                    Require(wall != nullptr, "There is no offer wall");
                    Wallet::Change(turn, wall->ToResourceId(), OfferwallPayment);
                });
                paid = true;
            } catch (const std::exception& refused) {
                Note(client.Name, Args("the offer wall paid nothing in: {0}", refused.what()));
            }
            client.Process->Tell(paid ? "ok" : "no");
        } else if (word == "linger") {
            // A player reads the tournament's enemies for a minute and more, so that the raid's button asks for their
            // rating changes again: one life at a time, and only until a fault has struck one of those asks.
            const bool lingers = StruckOf(RatingsOfEnemies) == 0 && Steady::now() >= NextLinger;
            if (lingers) {
                NextLinger = Steady::now() + Seconds(LingerSeconds + 30);
                ++Counted["soak_lingers"];
            }
            client.Process->Tell(lingers ? "ok" : "no");
        } else if (word == "cards") {
            // A set of the spring deck, as the battles' drops bring cards: the books count it as any turn.
            bool given = false;
            try {
                Server->Change(client.Uid, [](Turn& turn) {
                    for (const std::string_view path : {"card_decks/SpringBloom", "card_decks/SpringGale"})
                        Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf(path)), 1);
                });
                given = true;
            } catch (const std::exception& refused) {
                Note(client.Name, Args("no cards were given: {0}", refused.what()));
            }
            client.Process->Tell(given ? "ok" : "no");
        } else if (word == "battle") {
            int lived = 0;
            words >> word >> lived;
            ++Counted["soak_battles_" + word];
            if (client.IsSteady)
                Counted["memory_battles"] = lived;
        } else if (word == "rss") {
            int battles = 0;
            double kilobytes = 0;
            double heap = 0;
            double display = 0;
            words >> battles >> kilobytes >> heap >> display;
            if (client.IsSteady) {
                Resident[battles] = kilobytes;
                Heap[battles] = heap;
                Display[battles] = display;
            }
        } else if (word == "mirror") {
            words >> word;
            // A check that began before the client followed the clock's last move may have seen what the server's
            // new day ended, which it had pushed before the client was told: such a check is left out, as the
            // client leaves out one that a move it followed crossed.
            std::string moves;
            words >> moves;
            if (word == "differs" && moves.starts_with("moves=") &&
                std::stoi(moves.substr(6)) < client.ClockMovesTold) {
                word = "moved";
                Note(client.Name, "the mirror differs from a fresh login across a move of the clock: left out");
            }
            ++Counted[word == "moved" ? "soak_mirror_moved" : "soak_mirror_checks"];
            if (word == "differs")
                Lose(client.Name, "the mirror differs from a fresh login");
        } else if (word == "operation") {
            std::string how;
            words >> word >> how;
            ++Counted["soak_operations"];
            ++Operated[word];
            if (how == "sent")
                Answered.insert(word);
        } else if (word == "peak") {
            std::string kind;
            double bytes = 0;
            double resident = 0;
            double display = 0;
            words >> kind >> bytes >> resident >> display;
            std::string moment;
            std::getline(words >> std::ws, moment);
            for (Memory* peak : {&Peak, &Peaks[kind]})
                if (bytes > peak->Bytes)
                    *peak = {bytes, resident, display, client.Name, moment};
        } else if (word == "note") {
            std::string note;
            std::getline(words >> std::ws, note);
            Note(client.Name, note);
        } else if (word == "tutorials") {
            int played = 0;
            words >> played;
            Counted["soak_newcomer_tutorials"] += played;
            std::string names;
            std::getline(words >> std::ws, names);
            Note(client.Name, Args("played {0} tutorials: {1}", played, names));
        } else if (word == "quit") {
            ++Counted["soak_monkey_quits"];
        } else if (word == "dying") {
            words >> client.Dying;
        } else if (word == "stuck") {
            client.Stuck = true;
            ++Counted["soak_stuck"];
            Short(client.Name, line.substr(SoakClient::Prefix.size()));
        }
    }

    // The server's wallet against the books, and against what the client holds.
    void Check(const std::string& who, int32_t uid, const Books::Wallet* held) {
        if (uid == 0 || !Server)
            return;
        ++Counted["soak_checks"];
        // Those that the server keeps: the client also shows some that no account holds, such as the free one.
        Books::Wallet server;
        Server->Change(uid, [&](Turn& turn) {
            std::vector<ResourceId> kept;
            for (const ServerData::Currency& currency : turn.Me().Model().currencies.value())
                kept.push_back(currency.config);
            for (const ResourceId currency : kept)
                server[{StoredTurn::Holding::Currency, currency.Id}] = Wallet::Count(turn, currency);
            for (const auto& [key, count] : ItemsAndPlatformsOf(turn.Me().Model()))
                server[key] = count;
        });
        for (const auto& [key, counts] : Ledger->Differences(uid, server))
            Lose(who, Args("{0}: the server holds {1}, its start and the answered operations make {2}",
                           Books::Name(key), counts.second, counts.first));
        if (held)
            for (const auto& [key, count] : server)
                if (held->contains(key) && held->at(key) != count)
                    Lose(who,
                         Args("{0}: the client holds {1}, the server {2}", Books::Name(key), held->at(key), count));
    }

    void Lose(const std::string& who, const std::string& what) {
        ++Counted["soak_lost"];
        Short(who, "lost: " + what);
    }

    void Note(const std::string& who, const std::string& what) {
        std::cerr << "[soak] " << who << ": " << what << std::endl;
    }

    // A note of what fails the run, which its summary at the end gives again: among the notes of a run, and the
    // lines that a loaded machine makes longer, the one that tells why is easily missed. A log's tail that comes
    // with it is in the notes above, and only its last line of the client's own in the summary.
    void Short(const std::string& who, const std::string& what) {
        Note(who, what);
        const size_t tail = what.find('\n');
        std::string line = who + ": " + what.substr(0, tail);
        // The first failure that the client told or logged (the line after a check's "Failure"), or else the last
        // line that it logged.
        std::istringstream rest(tail == std::string::npos ? std::string() : what.substr(tail));
        std::string section, failure, last, before;
        for (std::string each; std::getline(rest, each); before = each) {
            if (each.starts_with("---"))
                section = each;
            else if ((section.starts_with("--- the failures") || before.ends_with(": Failure")) && failure.empty())
                failure = each;
            else if (!each.empty() && each != "..." && !section.starts_with("--- its output"))
                last = each;
        }
        if (!failure.empty())
            line += " (its first failure: " + failure + ")";
        else if (!last.empty())
            line += " (its log ends: " + last + ")";
        Shortfalls.push_back(std::move(line));
    }

    // A client that has ended: how, and what follows.
    void Ended(Client& client) {
        if (const auto dying = Dying.find(client.Dies); dying != Dying.end())
            Dying.erase(dying);
        // An operation that its life ended without dying in had nothing to do on that device. The log says so, and
        // how the life ended instead, so that a floor that a run falls short of can be read.
        if (client.Slot >= 0 && client.Dies != "download" && client.Dies != "save" && !client.Dies.empty() &&
            client.Dying != client.Dies) {
            NothingToDo[client.Dies].insert(client.Slot);
            Note(client.Name, Args("ended without dying in {0}: {1}", client.Dies,
                                   !client.Dying.empty()         ? "it died in " + client.Dying
                                   : client.Process->WasKilled() ? std::string("it was killed outside an operation")
                                   : client.Process->Succeeded() ? std::string("it lived to its end")
                                                                 : std::string("it failed")));
        }
        // A newcomer that did not die in its tutorial has no second life.
        if (client.Name == "newcomer" && client.Dying != "tutorial")
            NewcomerLives = 2;
        if (client.Process->WasKilled()) {
            ++Counted["soak_kills"];
            if (!client.Dying.empty()) {
                // "purchase.HangarStore" counts as a purchase, and as one in that shop.
                ++Counted["soak_kills_" + client.Dying];
                if (const size_t dot = client.Dying.find('.'); dot != std::string::npos)
                    ++Counted["soak_kills_" + client.Dying.substr(0, dot)];
            } else {
                ++Counted["soak_kills_outside"];
            }
        } else if (!client.Process->Succeeded()) {
            ++Counted["soak_failures"];
            Short(client.Name, Args("ended with a failure ({0}); its log ends:\n{1}", client.Process->HowItEnded(),
                                    client.Process->LogTail()));
        }
    }

    // A kind of pair whose floors the run has not reached yet: a battle flown with the partner in sight (a decline
    // heard, a partner raised) and a kill in its battle. Each is counted from what the pairs so far came to, so that a
    // pair that met a fault on its way (a relay join cut, a flight that the server called off) leaves its kind wanting.
    struct Wanting {
        PairKind Kind;
        bool Flown = false;
        bool Killed = false;
    };

    std::vector<Wanting> PairFloors() {
        const auto reached = [this](const char* name) { return Counted[name] > 0; };
        return {{PairKind::Raid, reached("soak_battles_coop_raid"), reached("soak_kills_coop_raid")},
                {PairKind::Revenge, reached("soak_battles_coop_revenge"), reached("soak_kills_coop_revenge")},
                {PairKind::Declined, reached("soak_coop_declines"), reached("soak_kills_coop_declined")},
                {PairKind::Resurrect, reached("soak_coop_resurrections"), reached("soak_kills_coop_resurrect")}};
    }

    // Whether a kind of pair still has a floor to reach.
    bool PairsWanting() {
        return std::ranges::any_of(PairFloors(), [](const Wanting& kind) { return !kind.Flown || !kind.Killed; });
    }

    // The lines of progress that a side told, in the order of their first coming, each with its second of the wall
    // clock since the pair's launch; then why it took its flight for called off, whether its client was killed, and
    // how it ended.
    static std::string Progress(const CoopPair::Side& side) {
        std::vector<std::pair<double, std::string>> told;
        for (const auto& [name, seconds] : side.Times)
            told.emplace_back(seconds, name);
        std::ranges::sort(told);
        std::string text;
        for (const auto& [seconds, name] : told)
            text += Args(" {0} {1:F1}", name, seconds);
        if (side.Flight != 0)
            text += Args(", flight {0}, partner {1}", side.Flight, side.PartnerSeen ? "seen" : "not seen");
        if (side.CalledOff)
            text += ", called off: " + side.CalledOffWhy;
        if (side.Killed)
            text += ", killed";
        return text + (side.Succeeded && side.Done ? ", done" : side.Succeeded ? ", not done" : ", failed");
    }

    // Two client processes fly a co-op battle together on this server, through the same links and planned faults
    // as every other client, while the soak goes on. Now and then one of them is killed in the battle and starts
    // again, while its partner flies on alone and ends.
    void StartPair() {
        // While a kind of pair has a floor to reach, the next pair flies it: a raid, a revenge, a declined invitation
        // and a raising, in that order, each tried again after the others when what it came to fell short (a pair
        // whose relay join meets a fault, such as the first join's, flies alone on each side). Of those wanting, the
        // kind tried least often goes first, so that one that keeps failing does not hold up the rest. A pair that
        // still lacks its kill loses a client in its battle; a kill within two seconds of the partner's arrival comes
        // before the partner could be raised, so a raising that has raised no partner yet waits for the raise.
        // Once every floor is reached, a pair in four raids a carrier together, as the raid's briefing starts it with
        // a partner, in place of the team-up, and one in six avenges together a raid that a rival made on the
        // starter's carrier as it signed in, as the battle logs' revenge starts it with a partner; of the rest, about
        // one in four is declined once before it is taken and one in four raises its partner in the battle. Two of
        // those in five lose one of their clients in the battle.
        const double draw = Draw();
        PairKind kind = draw < 1.0 / 4    ? PairKind::Raid
                        : draw < 5.0 / 12 ? PairKind::Revenge
                        : draw < 7.0 / 12 ? PairKind::Declined
                        : draw < 3.0 / 4  ? PairKind::Resurrect
                                          : PairKind::TeamUp;
        std::optional<bool> killing;
        const Wanting* chosen = nullptr;
        const std::vector<Wanting> floors = PairFloors();
        for (const Wanting& wanting : floors)
            if ((!wanting.Flown || !wanting.Killed) && (!chosen || Tried[wanting.Kind] < Tried[chosen->Kind]))
                chosen = &wanting;
        // A raising that has raised no partner yet waits for the raise before its kill.
        bool killOnceRaised = false;
        if (chosen) {
            kind = chosen->Kind;
            killing = !chosen->Killed;
            killOnceRaised = kind == PairKind::Resurrect && !chosen->Flown;
        }
        ++Tried[kind];
        const int kills = killing.value_or(Draw() < 0.4) ? (Draw() < 0.5 ? 1 : 2) : 0;
        // Past the run's first join, which meets its fault as the first request of every kind does, a join meets one
        // in a pair in four once every kind of pair has reached its floors: a pair whose join is cut flies alone on
        // each side, and leaves its kind wanting.
        const std::string join(Faults::RelayJoin);
        if (StruckOf(join) > 0 && !chosen && Draw() < 0.25 && Planned[join] <= StruckOf(join)) {
            Server->Plan(join, AnyFault());
            ++Planned[join];
        }
        const CoopPair::Options flight{.Seed = Random(),
                                       .ServerTime = DateTime::UtcNow() + ClockShift,
                                       .StopAfter = static_cast<int>(Between(2, 6)),
                                       .LogFolder = Folder / "logs" / Args("coop{0}", ++Pairs),
                                       .BattleSeconds = 60,
                                       .Patience = PairPatience,
                                       .ServerUrl = Url(),
                                       .UnderFaults = true,
                                       .KeepsPixels = true,
                                       .Kills = kills,
                                       .KillAfter = std::chrono::milliseconds(static_cast<int>(Between(0, 2000))),
                                       .KillOnceRaised = killOnceRaised,
                                       .OnSignedIn =
                                           [this, kind](int32_t uid) {
                                               {
                                                   const std::scoped_lock lock(PairUidsLock);
                                                   PairUids.insert(uid);
                                               }
                                               if (kind == PairKind::Revenge)
                                                   RaidForARevenge(uid);
                                           },
                                       .Raid = kind == PairKind::Raid || kind == PairKind::Revenge,
                                       .Revenge = kind == PairKind::Revenge,
                                       .Decline = kind == PairKind::Declined,
                                       .Resurrect = kind == PairKind::Resurrect};
        CoopFlight = std::async(std::launch::async, [flight, kind] {
            Flown flown;
            flown.Kind = kind;
            flown.Folder = flight.LogFolder.filename().string();
            const Steady::time_point launched = Steady::now();
            CoopPair pair(flight);
            const CoopPair::Sides sides = pair.Fly();
            flown.Seconds = std::chrono::duration<double>(Steady::now() - launched).count();
            // A decline counts once the starter has heard the server's word of it: player 2 tells of its own as soon
            // as the request is on its way, and a cut request never reaches the server or the partner.
            flown.Declined = sides[0].Declined && sides[1].Declined;
            for (size_t player = 1; const CoopPair::Side& side : sides) {
                flown.Told += Args("; player {0}, uid {1}:{2}", player++, side.Uid, Progress(side));
                if (side.Flight != 0 && side.PartnerSeen)
                    ++flown.Battles;
                if (!side.Succeeded || !side.Done)
                    flown.Failures.push_back(side.Log);
                flown.Kills += side.Killed ? 1 : 0;
                flown.CalledOff += side.CalledOff ? 1 : 0;
                flown.Raised = flown.Raised || side.Resurrect == "back";
                if (side.Uid != 0)
                    flown.Uids.push_back(side.Uid);
                if (static_cast<double>(side.Peak) > flown.Peak.Bytes)
                    flown.Peak = {static_cast<double>(side.Peak), static_cast<double>(side.PeakResident),
                                  static_cast<double>(side.PeakDisplay),
                                  Args("player {0} of co-op flight {1}, {2}", side.Uid, flight.LogFolder.filename(),
                                       side.PeakMoment)};
            }
            return flown;
        });
    }

    // On the pair's thread, as a side of a revenge pair signs in: a rival raids its carrier, as "raided" asks for a
    // soak client, so that the starter has a raid to avenge (the partner's is raided alike, and has one it keeps).
    // The books count the coins that it takes.
    void RaidForARevenge(int32_t uid) {
        try {
            Server->Change(uid, [](Turn& turn) { Raids::Raid(turn, Raids::AllStanding(turn)); });
            ++PairRaids;
        } catch (const std::exception& refused) {
            std::cerr << Args("[soak] co-op: no rival raided the carrier of {0}: {1}", uid, refused.what())
                      << std::endl;
        }
    }

    void HearPair(bool wait) {
        if (!CoopFlight.valid() || (!wait && CoopFlight.wait_for(0s) != std::future_status::ready))
            return;
        const Flown flown = CoopFlight.get();
        Note("co-op", Args("a flight of {0} battles and {1} kills took {2:F1} s ({3}, {4}){5}", flown.Battles,
                           flown.Kills, flown.Seconds, NameOf(flown.Kind), flown.Folder, flown.Told));
        Counted["soak_battles_coop"] += flown.Battles;
        Counted["soak_kills"] += flown.Kills;
        Counted["soak_kills_coop"] += flown.Kills;
        if (flown.Kind == PairKind::Raid) {
            Counted["soak_battles_coop_raid"] += flown.Battles;
            Counted["soak_kills_coop_raid"] += flown.Kills;
        } else if (flown.Kind == PairKind::Revenge) {
            Counted["soak_battles_coop_revenge"] += flown.Battles;
            Counted["soak_kills_coop_revenge"] += flown.Kills;
        } else if (flown.Kind == PairKind::Declined) {
            Counted["soak_coop_declines"] += flown.Declined ? 1 : 0;
            Counted["soak_kills_coop_declined"] += flown.Kills;
        } else if (flown.Kind == PairKind::Resurrect) {
            Counted["soak_coop_resurrections"] += flown.Raised ? 1 : 0;
            Counted["soak_kills_coop_resurrect"] += flown.Kills;
        }
        Counted["soak_coop_called_off"] += flown.CalledOff;
        Counted["soak_rival_raids"] += PairRaids.exchange(0);
        for (Memory* peak : {&Peak, &Peaks["coop"]})
            if (flown.Peak.Bytes > peak->Bytes)
                *peak = {flown.Peak.Bytes, flown.Peak.Resident, flown.Peak.Display, "co-op", flown.Peak.Moment};
        for (const std::string& log : flown.Failures) {
            ++Counted["soak_failures"];
            Short("co-op", "a side did not end its flight well:\n" + log);
        }
        // Both have ended, so that nothing of theirs is on its way: the server's wallet against the books.
        for (const int32_t uid : flown.Uids)
            Check(Args("co-op player {0}", uid), uid, nullptr);
        // The next comes soon while a kind of pair still has a floor to reach.
        NextPair = Steady::now() + (PairsWanting() ? Seconds(Between(2, 6)) : Seconds(Between(10, 30)));
    }

    // Of readings by battle, from the first given on, the least-squares line's value at the reach over its value at
    // the first: what the battles leave, read on every reading rather than on two of them. The steady client's memory
    // swings by some 10 MB over tens of battles, from one instance of the game to the next and within one, and two
    // readings at the swing's bottom and top read a growth of 1.03 where there is none; a leak raises the line. None
    // before the client has flown as far as the reach.
    static std::optional<double> Growth(const std::map<int, double>& readings, int first, int reach) {
        if (readings.empty() || readings.rbegin()->first < reach)
            return std::nullopt;
        double n = 0;
        double sx = 0;
        double sy = 0;
        double sxx = 0;
        double sxy = 0;
        for (auto reading = readings.lower_bound(first); reading != readings.end(); ++reading) {
            const auto x = static_cast<double>(reading->first);
            n += 1;
            sx += x;
            sy += reading->second;
            sxx += x * x;
            sxy += x * reading->second;
        }
        if (n < 2 || n * sxx == sx * sx)
            return std::nullopt;
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / n;
        const double at = intercept + slope * first;
        if (at <= 0)
            return std::nullopt;
        return (intercept + slope * reach) / at;
    }

    // The steady client's memory after that many battles: the least of the ten readings around it, so that a passing
    // peak (a restart's second instance on its way, a scene being loaded) does not read as growth, where growth raises
    // every reading. None until all ten have come.
    std::optional<double> MemoryAt(int battles) const {
        std::optional<double> least;
        for (int battle = battles - 4; battle <= battles + 5; ++battle) {
            const auto found = Resident.find(battle);
            if (found == Resident.end())
                return std::nullopt;
            least = std::min(least.value_or(found->second), found->second);
        }
        return least;
    }

    void Play() {
        const Steady::time_point begun = Steady::now();
        const Steady::time_point end = begun + Seconds(Setup.Minutes * 60);
        Launch(true, 0);
        Steady::time_point nextFault = begun + 1s;
        Steady::time_point nextRelease = begun + 1s;
        Steady::time_point nextSplit = begun + Seconds(Between(5, 20));
        Steady::time_point splitEnds = Steady::time_point::max();
        Steady::time_point nextStall = begun + Seconds(Between(3, 12));
        Steady::time_point nextServerStop = begun + Seconds(Between(20, 50));
        const Steady::duration phase = std::max<Steady::duration>(Seconds(Setup.Minutes * 60 / Phases), 20s);
        Steady::time_point nextClockMove = begun + phase;
        NextPair = begun + Seconds(Between(5, 15));
        const Steady::duration lastPairStart = std::min<Steady::duration>(LastPairStart, (end - begun) / 3);

        while (Steady::now() < end) {
            const Steady::time_point now = Steady::now();
            // Each slot is a device: one client at a time on its data folder.
            for (int slot = 0; slot < MortalSlots; ++slot)
                if (std::ranges::none_of(Clients, [&](const Client& c) { return c.Name == Args("mortal{0}", slot); }))
                    Launch(false, slot);
            if (NewcomerDue())
                LaunchNewcomer();
            // A move of the clock that is due waits for no pair that would start after it, and a pair for the
            // newcomer's account to be made.
            if (!CoopFlight.valid() && !FreshAccount && now >= NextPair && now + lastPairStart < end &&
                now < nextClockMove)
                StartPair();
            Listen(100ms);
            HearPair(false);
            Reap();
            for (Client& client : Clients)
                if (client.KillAt && now >= *client.KillAt) {
                    client.Process->Kill();
                    client.KillAt.reset();
                }
            if (now >= nextFault) {
                // The plan asks the server's thread, which serves the sign-ins and the game's requests alike: one
                // that takes seconds to answer holds every client's request as long, and the log says so.
                const Steady::time_point asked = Steady::now();
                PlanAFault();
                if (const auto took = Steady::now() - asked; took > 2s)
                    Note("server",
                         Args("its thread took {0:F1} s to answer", std::chrono::duration<double>(took).count()));
                nextFault = now + Seconds(Between(0.5, 1.5));
            }
            if (now >= nextRelease) {
                Server->ReleaseHeld();
                nextRelease = now + Seconds(Between(0.2, 1.5));
            }
            if (now >= nextSplit) {
                FaultSettings split = GameFaults;
                // The pieces go a millisecond apart, so their size is also the speed of the stream: big enough that a
                // sign-in's whole model comes within the request's time-out.
                split.SplitInto = static_cast<size_t>(Between(8, 64));
                GameLink->Set(split);
                splitEnds = now + Seconds(Between(1, 4));
                nextSplit = now + Seconds(Between(8, 20));
                ++Counted["soak_splits"];
            }
            if (now >= splitEnds) {
                GameLink->Set(GameFaults);
                splitEnds = Steady::time_point::max();
            }
            if (now >= nextStall) {
                GameLink->CutFor(std::chrono::duration_cast<std::chrono::milliseconds>(Seconds(Between(0.1, 2.5))));
                nextStall = now + Seconds(Between(4, 12));
                ++Counted["soak_stalls"];
            }
            // Days pass: the weekend's dice board, the tournament's weekdays and the survey's week take turns. Not
            // while a pair flies, whose invitation the server gives a minute of its clock. A move that waited for a
            // pair takes nothing from the parts after it: the next moves keep their times (the part that the wait
            // shortened lasting half of one at least), so that every move comes within the run.
            if (now >= nextClockMove && !CoopFlight.valid()) {
                MoveTheClock();
                nextClockMove = std::max(nextClockMove + phase, now + phase / 2);
            }
            // Not while a pair flies: the server keeps a co-op flight that is being set up in its memory only, so
            // that its restart would call the flight off.
            if (now >= nextServerStop && !CoopFlight.valid()) {
                // How long the server is gone, its own stop and start included: a client's sign-in tries that all
                // fall within it ask the player, as they do for a server that is down.
                const Steady::time_point stopped = Steady::now();
                StopServer();
                std::this_thread::sleep_for(Seconds(Between(0.05, 2)));
                StartServer();
                Note("server", Args("stopped without warning, and served again {0:F1} s later",
                                    std::chrono::duration<double>(Steady::now() - stopped).count()));
                ++Counted["soak_kills"];
                ++Counted["soak_kills_server"];
                nextServerStop = now + Seconds(Between(25, 55));
            }
        }
        Finish();
    }

    // The server's clock moves on by a step of days, and every client's device with it, as if its player had been
    // away: a life launched later begins at the new time.
    void MoveTheClock() {
        // What the server holds back goes first, and has a while to arrive: an answer given before the move that came
        // to the steady client after its device's clock moved on in the foreground would read as long past.
        Server->ReleaseHeld();
        std::this_thread::sleep_for(HeldAnswersArrive);
        Server->AdvanceClock(ClockStep);
        ClockShift += ClockStep;
        // What the days end is pushed before the clients hear of them, so that a ping after the news brings it.
        Server->WaitForPeriodCheck();
        // A new day has something again for what a device had used up.
        NothingToDo.clear();
        for (Client& client : Clients) {
            client.Process->Tell(Args("clock {0}", static_cast<int64_t>(ClockStep.TotalSeconds())));
            ++client.ClockMovesTold;
        }
        ++Counted["soak_clock_moves"];
        Note("clock", Args("the server's clock moves on to {0}", DateTime::UtcNow() + ClockShift));
    }

    // Requests of the kind that a fault has struck so far.
    int StruckOf(const std::string& kind) {
        int struck = Struck.contains(kind) ? Struck.at(kind) : 0;
        if (Server)
            if (const Faults::Tally tally = Server->FaultTally(); tally.Struck.contains(kind))
                struck += tally.Struck.at(kind);
        return struck;
    }

    // Each client is asked to stop and to check once more; one that does not in time is killed, and counts as stuck.
    void Finish() {
        for (Client& client : Clients) {
            client.KillAt.reset();
            client.Process->Tell("stop");
        }
        const Steady::time_point patience = Steady::now() + StopPatience;
        while (!Clients.empty() && Steady::now() < patience) {
            Listen(100ms);
            Reap();
        }
        for (Client& client : Clients) {
            ++Counted["soak_stuck"];
            Short(client.Name, "did not stop in time; its log ends:\n" + client.Process->LogTail());
        }
        Clients.clear();
        HearPair(true);
    }

    void Listen(std::chrono::milliseconds wait) {
        std::vector<pollfd> polled;
        for (const Client& client : Clients)
            polled.push_back({client.Process->Closed() ? -1 : client.Process->Output(), POLLIN, 0});
        poll(polled.data(), polled.size(), static_cast<int>(wait.count()));
        for (Client& client : Clients)
            while (const std::optional<std::string> line = client.Process->NextLine())
                Hear(client, *line);
    }

    void Reap() {
        std::erase_if(Clients, [this](Client& client) {
            if (!client.Process->Closed() || !client.Process->Ended())
                return false;
            Ended(client);
            return true;
        });
    }

    Options Setup;
    std::mt19937_64 Random;
    TempDir Temp;
    std::filesystem::path Folder;
    std::unique_ptr<Books> Ledger;
    TimeSpan ClockShift;
    // Of each direction of the game connection, but for the splits.
    static constexpr FaultSettings GameFaults{.Delay = 15ms, .Jitter = 10ms};
    std::optional<LocalServer> Server;
    std::optional<FaultProxy> HttpLink;
    std::optional<FaultProxy> GameLink;
    std::optional<FaultProxy> RelayLink;
    std::vector<Client> Clients;
    std::future<Flown> CoopFlight;
    std::mutex PairUidsLock;
    std::set<int32_t> PairUids;
    Steady::time_point NextPair;
    int Pairs = 0;
    // When a life may next read the tournament's enemies for a minute.
    Steady::time_point NextLinger;
    // Of each kind of pair, how many have flown.
    std::map<PairKind, int> Tried;
    int Lives = 0;
    // The next account that the server makes is the newcomer's, whose uid it keeps; its lives so far.
    // Rival raids on a revenge pair's carriers, made on the pair's thread.
    std::atomic<int> PairRaids = 0;
    std::atomic<bool> FreshAccount = false;
    std::atomic<int32_t> NewcomerUid = 0;
    int NewcomerLives = 0;
    // What the lives that live now are to die in.
    std::multiset<std::string> Dying;
    // Of each mortal device, its time zone in minutes east of UTC.
    std::map<int, int> Zone;
    // The devices on which a life that was to die in an operation ended without, since the clock last moved.
    std::map<std::string, std::set<int>> NothingToDo;
    // The account of each mortal device, once a life on it has signed in.
    std::map<int, int32_t> SlotUids;
    std::map<std::string, int> Seen;
    std::map<std::string, int> Struck;
    std::map<std::string, int> Planned;
    // Of the steady client after each battle, in kB: its resident memory, the live heap within it, and the display's
    // copies of its textures.
    std::map<int, double> Resident;
    std::map<int, double> Heap;
    std::map<int, double> Display;
    // Of every operation, how many were answered.
    std::map<std::string, int> Operated;
    // The operations whose request some life has had answered.
    std::set<std::string> Answered;
    // The most memory that a client held, with the display's copies of its textures, and who held it when: over the
    // whole run, and by the kind of moment (the screens at rest, a solo battle, a raid, the monkey, an operation, a
    // restart, the start).
    struct Memory {
        double Bytes = 0;
        double Resident = 0;
        double Display = 0;
        std::string Who;
        std::string Moment;
    };
    Memory Peak;
    std::map<std::string, Memory> Peaks;
    Counts Counted;
    // What fails the run as it comes, one line each, for the summary at its end.
    std::vector<std::string> Shortfalls;
};

Soak::Soak(Options options) : _parts(std::make_unique<Parts>(std::move(options))) {}

Soak::~Soak() = default;

Soak::Counts Soak::Floors(double minutes) {
    const double share = minutes / 10;
    // Every kind of battle is played: solo, raids and co-op.
    Counts floors{{"soak_battles", std::ceil(100 * share)},
                  {"soak_battles_coop", 1},
                  {"soak_battles_coop_raid", 1},
                  {"soak_battles_coop_revenge", 1},
                  {"soak_kills_coop", 1},
                  {"soak_kills_coop_raid", 1},
                  {"soak_kills_coop_revenge", 1},
                  {"soak_coop_declines", 1},
                  {"soak_kills_coop_declined", 1},
                  {"soak_coop_resurrections", 1},
                  {"soak_kills_coop_resurrect", 1},
                  {"soak_cuts", std::ceil(200 * share)},
                  {"soak_kills", std::ceil(50 * share)},
                  {"soak_kills_download", 1},
                  {"soak_kills_save", 1},
                  {"soak_kills_purchase", 1},
                  {"soak_kills_tutorial", 1},
                  {"soak_newcomer_tutorials", 1}};
    for (const std::string& kind : SoakClient::BattleKinds())
        floors["soak_battles_" + kind] = 1;
    // Every kind of request that the screens send is sent, and some of each are cut; a life dies in each operation.
    for (const std::string& kind : RequestKinds()) {
        floors["soak_requests." + kind] = 1;
        floors["soak_cut." + kind] = 1;
    }
    for (const std::string& operation : SoakClient::Operations())
        floors["soak_kills_" + operation] = 1;
    return floors;
}

const std::vector<std::string>& Soak::RequestKinds() {
    static const std::vector<std::string> kinds = [] {
        // Those of the sign-in, the battles and the raids, the co-op flights and the rest of the operations.
        std::vector<std::string> all{"Login",
                                     "Ping",
                                     "StartPveSoloRequest",
                                     "FindCarrierRequest",
                                     "StartPvpSoloRequest",
                                     "CompleteMissionRequest",
                                     "StartPveWorldRequest",
                                     "StartPvpWorldRequest",
                                     "CoopAcceptRequest",
                                     "CoopRejectRequest",
                                     "CoopReadyRequest",
                                     "RemoteResurrectRequest",
                                     "GetChallengeInfoRequest",
                                     "RerollTournamentEnemiesRequest",
                                     "StartTournamentBattleRequest",
                                     "GetCarrierByFightIdRequest",
                                     "StartRevengeSoloRequest",
                                     "StartRevengeCoopRequest",
                                     "SelfAttackRequest",
                                     "ShowEntryPointsRequest",
                                     "UnlockTutorialRequest",
                                     "CompleteTutorialStepRequest",
                                     "CustomEventRequest",
                                     "RemoveAccountDeletionRequest",
                                     RatingsOfEnemies,
                                     std::string(Faults::RelayJoin)};
        for (const std::string& kind : SoakClient::OperationKinds())
            all.push_back(kind);
        return all;
    }();
    return kinds;
}

const std::vector<std::string>& Soak::ClientRequestKinds() {
    // Every request of the client's that some part of the game sends, by its name on the wire: the cheats' and those
    // that nothing sends are not among them.
    static const std::vector<std::string> kinds{"Login",
                                                "Ping",
                                                "BuyRequest",
                                                "CompleteQuestRequest",
                                                "UpgradeRequest",
                                                "EvoluteRequest",
                                                "DailyBonusRequest",
                                                "CompleteMissionRequest",
                                                "StartPveSoloRequest",
                                                "StartPveWorldRequest",
                                                "StartPvpSoloRequest",
                                                "StartPvpWorldRequest",
                                                "SetupSlotRequest",
                                                "ResurrectRequest",
                                                "RemoteResurrectRequest",
                                                "CoopAcceptRequest",
                                                "CoopRejectRequest",
                                                "CoopReadyRequest",
                                                "SetNicknameRequest",
                                                "SetAvatarRequest",
                                                "OpenLootBoxRequest",
                                                "ReceiveMailRequest",
                                                "SendMailRequest",
                                                "GetPlayersInfoRequest",
                                                "GetFriendsRequest",
                                                "GetSystemMailListRequest",
                                                "GetFriendMailListRequest",
                                                "AppendEntryPointRequest",
                                                "ShowEntryPointsRequest",
                                                "RemoveEntryPointRequest",
                                                "CheckEntryPointRequest",
                                                "InviteFriendRequest",
                                                "RemoveFriendRequest",
                                                "CustomEventRequest",
                                                "SetQuestCounterRequest",
                                                "UpgradeByCrystalRequest",
                                                "GetChallengeInfoRequest",
                                                "GetStoresRequest",
                                                "RerollStoreRequest",
                                                "CarrierUpdateRequest",
                                                "UpgradeTechnologyRequest",
                                                "UpgradeLabRequest",
                                                "TakeProductionRequest",
                                                "CoreLevelUpgradeRequest",
                                                "FindCarrierRequest",
                                                "SelfAttackRequest",
                                                "SellPlatformRequest",
                                                "PlatformUpdateRequest",
                                                "StartRevengeSoloRequest",
                                                "StartRevengeCoopRequest",
                                                "GetCarrierByFightIdRequest",
                                                "GetShortPlayersInfoRequest",
                                                "UpdateChunkRequest",
                                                "CollectWreckagesRequest",
                                                "ApplyCoreRewardRequest",
                                                "UpdateLocalTimeRequest",
                                                "CheckNewMailDistributionRequest",
                                                "UnlockTutorialRequest",
                                                "SetNotificationSettingsRequest",
                                                "SetCountryRequest",
                                                "CompleteTutorialStepRequest",
                                                "GetTeamUpModePointsRequest",
                                                "ClientLoggingRequest",
                                                "ActivatePromocodeRequest",
                                                "RerollTournamentShipsRequest",
                                                "RerollTournamentEnemiesRequest",
                                                "StartTournamentBattleRequest",
                                                "UpgradePlatformEnergyRequest",
                                                "GetCarrierByTournamentMemberRequest",
                                                "GetTournamentBucketRequest",
                                                "GetTournamentBattleLogRequest",
                                                "GetTournamentEnemiesAttackRatingRequest",
                                                "TakeOfferwallRewardsRequest",
                                                "IntermediateMissionResultRequest",
                                                "UpdateChestQueues",
                                                "CollectButlerRewardRequest",
                                                "ActivateSyncGameEventRequest",
                                                "GetDailyRewardGeneratorRewardRequest",
                                                "GetBattlePassRewardRequest",
                                                "RerollBonusShipsRequest",
                                                "GetUniversalEventModeInfoRequest",
                                                "ResetUniversalEventModeRequest",
                                                "CombineCardsRequest",
                                                "BuyLackingCardsRequest",
                                                "RerollChallengeShipRequest",
                                                "GetPatrolLeagueInfoRequest",
                                                "RerollPointBonusShipsRequest",
                                                "EquipAmuletRequest",
                                                "RerollAmuletShipRequest",
                                                "RerollAmuletModifiersRequest",
                                                "CompleteAmuletRequest",
                                                "RollGameBoardRequest",
                                                "CreateAccountDeletionRequest",
                                                "RemoveAccountDeletionRequest"};
    return kinds;
}

int Soak::Run() {
    Parts& parts = *_parts;
    std::cout << "seed " << parts.Setup.Seed << std::endl;
    const DateTime now = DateTime::UtcNow();
    if (SoakTime() > now)
        parts.ClockShift = SoakTime() - now;
    parts.Note("clock", Args("the server's clock begins at {0}", now + parts.ClockShift));
    parts.StartServer();
    parts.Play();
    parts.StopServer();

    Counts& counts = parts.Counted;
    for (const std::string& kind : SoakClient::BattleKinds())
        counts.try_emplace("soak_battles_" + kind, 0);
    for (const char* name : {"memory_battles",
                             "soak_rival_raids",
                             "soak_clock_moves",
                             "soak_lingers",
                             "soak_battles_coop",
                             "soak_kills",
                             "soak_kills_download",
                             "soak_kills_save",
                             "soak_kills_purchase",
                             "soak_kills_tutorial",
                             "soak_newcomer_lives",
                             "soak_newcomer_tutorials",
                             "soak_kills_outside",
                             "soak_kills_server",
                             "soak_kills_coop",
                             "soak_coop_called_off",
                             "soak_battles_coop_raid",
                             "soak_kills_coop_raid",
                             "soak_battles_coop_revenge",
                             "soak_kills_coop_revenge",
                             "soak_coop_declines",
                             "soak_kills_coop_declined",
                             "soak_coop_resurrections",
                             "soak_kills_coop_resurrect",
                             "soak_splits",
                             "soak_stalls",
                             "soak_checks",
                             "soak_mirror_checks",
                             "soak_mirror_moved",
                             "soak_checks_moved",
                             "soak_monkey_quits",
                             "soak_lost",
                             "soak_stuck",
                             "soak_failures"})
        counts.try_emplace(name, 0);
    counts["soak_battles"] = counts["soak_battles_coop"];
    for (const std::string& kind : SoakClient::BattleKinds())
        counts["soak_battles"] += counts["soak_battles_" + kind];
    int struck = 0;
    int kinds = 0;
    int uncut = 0;
    for (const auto& [action, seen] : parts.Seen) {
        const int hits = parts.Struck.contains(action) ? parts.Struck.at(action) : 0;
        struck += hits;
        kinds += 1;
        if (hits == 0) {
            ++uncut;
            parts.Short("faults", Args("no fault struck a {0}, of {1} sent", action, seen));
        }
    }
    std::string byKind;
    for (const auto& [action, seen] : parts.Seen) {
        const int hits = parts.Struck.contains(action) ? parts.Struck.at(action) : 0;
        byKind += Args(" {0} {1}/{2}", action, hits, seen);
        counts["soak_requests." + action] = seen;
        counts["soak_cut." + action] = hits;
    }
    parts.Note("faults", "struck of sent, by kind:" + byKind);
    // What the client can send and the run did not: docs/soak.md says why for each that no run sends.
    std::string unsent;
    for (const std::string& kind : ClientRequestKinds())
        if (!parts.Seen.contains(kind))
            unsent += " " + kind;
    counts["soak_client_request_kinds"] = static_cast<double>(ClientRequestKinds().size());
    counts["soak_client_request_kinds_unsent"] = static_cast<double>(std::ranges::count_if(
        ClientRequestKinds(), [&](const std::string& kind) { return !parts.Seen.contains(kind); }));
    parts.Note("faults", "of the client's kinds of request, none was sent of:" + (unsent.empty() ? " -" : unsent));
    for (const std::string& kind : RequestKinds()) {
        counts.try_emplace("soak_requests." + kind, 0);
        counts.try_emplace("soak_cut." + kind, 0);
    }
    for (const std::string& operation : SoakClient::Operations()) {
        counts.try_emplace("soak_kills_" + operation, 0);
        counts["soak_operations." + operation] = parts.Operated[operation];
    }
    counts["peak_memory"] = parts.Peak.Bytes / (1 << 20);
    counts["peak_memory_resident"] = parts.Peak.Resident / (1 << 20);
    counts["peak_memory_display"] = parts.Peak.Display / (1 << 20);
    constexpr double MB = 1 << 20;
    for (const auto& [kind, peak] : parts.Peaks) {
        counts["peak_memory." + kind] = peak.Bytes / MB;
        parts.Note("memory", Args("the most in a {0}: {1:F1} MB ({2:F1} MB resident and {3:F1} MB of the display's "
                                  "copies), by {4}, {5}",
                                  kind, peak.Bytes / MB, peak.Resident / MB, peak.Display / MB, peak.Who, peak.Moment));
    }
    // On the line through every reading from the 10th battle on; beside it the two moments that the figure once
    // compared, each the least of the ten readings around it, which the swing moves.
    const std::optional<double> growth = Parts::Growth(parts.Resident, 10, 100);
    const bool measured = growth.has_value();
    counts["memory_growth"] = growth.value_or(0);
    if (const std::optional<double> byHalf = Parts::Growth(parts.Resident, 10, 50))
        counts["memory_growth_by_50"] = *byHalf;
    if (const std::optional<double> heap = Parts::Growth(parts.Heap, 10, 100))
        counts["memory_growth_heap"] = *heap;
    const std::optional<double> at10 = parts.MemoryAt(10);
    const std::optional<double> at100 = parts.MemoryAt(100);
    if (at10 && at100)
        counts["memory_growth_moments"] = *at100 / *at10;
    counts["soak_cuts_in_requests"] = struck;
    counts["soak_cuts"] = struck + counts["soak_splits"] + counts["soak_stalls"];
    counts["soak_request_kinds"] = kinds;
    counts["soak_request_kinds_uncut"] = uncut;
    counts["soak_repeats_applied"] = parts.Ledger->Repeats();

    if (!parts.Resident.empty()) {
        std::string readings;
        for (const auto& [battles, kilobytes] : parts.Resident)
            if (battles % 10 == 0)
                readings += Args(" {0}:{1}/{2}/{3}", battles, kilobytes, parts.Heap[battles], parts.Display[battles]);
        parts.Note("steady", "resident/live heap/display kilobytes after battles" + readings);
    }

    bool short_ = false;
    const Counts floors =
        parts.Setup.ChecksFloors ? Floors(parts.Setup.Minutes) : Counts{{"soak_battles", 1}, {"soak_kills", 1}};
    for (const auto& [name, floor] : floors)
        if (counts[name] < floor) {
            short_ = true;
            parts.Short("floors", Args("{0} is {1}, short of {2}", name, counts[name], floor));
        }
    if (parts.Setup.ChecksFloors && parts.Setup.Minutes >= 10 && !measured) {
        short_ = true;
        parts.Short("floors", "no client lived for a hundred battles, so memory_growth was not measured");
    }
    // A long run plays every part of its calendar: the survey's week, both weekends and the next spring season.
    if (parts.Setup.ChecksFloors && parts.Setup.Minutes >= 10 && counts["soak_clock_moves"] < Phases - 1) {
        short_ = true;
        parts.Short("floors",
                    Args("the server's clock moved {0} times, short of {1}", counts["soak_clock_moves"], Phases - 1));
    }
    if (counts["memory_growth"] > 1.02)
        parts.Short("floors", Args("memory_growth is {0:F4}, above 1.02", counts["memory_growth"]));
    _counts = counts;
    for (const auto& [name, value] : counts)
        std::cout << name << ' ' << value << std::endl;
    std::cout << "peak_memory_when " << (parts.Peak.Who.empty() ? "never" : parts.Peak.Who + ", " + parts.Peak.Moment)
              << std::endl;
    const bool failed = short_ || counts["soak_lost"] > 0 || counts["soak_stuck"] > 0 || counts["soak_failures"] > 0 ||
                        uncut > 0 || counts["memory_growth"] > 1.02;
    // Last, where a reader of a failed run looks first: what fell short, each as its note said it.
    if (failed) {
        std::cout << std::flush;
        std::cerr << Args("[soak] the run fails, lost {0}, stuck {1}, failed {2}; what fell short, in turn:",
                          counts["soak_lost"], counts["soak_stuck"], counts["soak_failures"])
                  << std::endl;
        for (const std::string& shortfall : parts.Shortfalls)
            std::cerr << "[soak]   " << shortfall << std::endl;
    }
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace corvane
