/*
 * Runs a shared flight as two client processes against one local server, and gathers what each of
 * them prints into a Side. The constructor either takes the URL of a running server or starts its
 * own, with a fault proxy in front of both its game port and its relay port. Fly then launches the
 * clients, polls their output, hands them their cues on their input and may kill one and start it
 * again. Child turns the lines of a process into fields of its Side, and Fly's decisions rest on
 * those fields. WalletOf and FlightIsOpen ask the server itself, so they need the one started
 * here.
 */
#include "coop_pair/coop_pair.h"

#include "base/error.h"
#include "coop_pair/coop_flight.h"
#include "game/ground/connection/session/new_account_config.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/child_process.h"
#include "support/client/story_progress.h"

#include <poll.h>

#include <sstream>
#include <tuple>

namespace corvane {
namespace {

using Steady = std::chrono::steady_clock;

} // namespace

const DateTime CoopPair::DefaultTime(2030, 3, 6, 12, 0, 0, DateTimeKind::Utc);

// One client process, and what it tells of its progress.
class CoopPair::Child {
public:
    // Its log is begun anew, as a folder of logs may be kept from one run to the next.
    Child(const std::vector<std::string>& arguments, const std::filesystem::path& log)
        : _process(arguments, log, ChildProcess::Log::Fresh) {}

    int Output() const { return _process.Output(); }
    // Once this is false, Fly polls no more for the process and tries to reap it.
    bool Open() const { return !_process.Closed(); }
    bool Running() const { return _process.Running(); }
    void Tell(const std::string& line) { _process.Tell(line); }

    // Reads what has come, and gives each whole line of progress to the side.
    void Read(Side& side, double seconds) {
        // Takes every line that is ready, as one wake of the poll can bring several. Other output,
        // without the prefix, is skipped here.
        while (const std::optional<std::string> line = _process.NextLine()) {
            if (!line->starts_with(CoopFlight::Prefix))
                continue;
            const std::string progress = line->substr(CoopFlight::Prefix.size());
            // The key is the first word, so "partner 1" is timed under "partner"; a line without a
            // space is its own key. try_emplace keeps the first time of a name, so neither a
            // repeated line nor a comeback moves the moment from which the kill is counted.
            side.Times.try_emplace(progress.substr(0, progress.find(' ')), seconds);
            Note(side, progress, seconds);
        }
    }

    // True once it has ended with success.
    bool Reap() { return _process.Ended() && _process.Succeeded(); }
    // SIGKILL, at once; its end is reaped with it.
    void Kill() {
        _process.Kill();
        _process.Ended(true);
    }

    // What it logged and said last, with the test's own report of its failures, and how it ended.
    std::string LogTail() const { return "--- its log:\n" + _process.LogTail(); }

private:
    // Sorts one line, its prefix already cut off, by its first word. A name that is not known here
    // changes nothing but the time that Read has noted. Most fields take the latest value told,
    // while the bond steps, kills, removals and escapes gather over the flight.
    static void Note(Side& side, const std::string& line, double seconds) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        if (name == "uid")
            words >> side.Uid;
        else if (name == "avatar")
            words >> side.Avatar;
        else if (name == "portrait")
            words >> side.Portrait;
        else if (name == "flight")
            words >> side.Flight;
        else if (name == "partner")
            words >> side.PartnerSeen;
        else if (name == "bonds")
            words >> side.OwnBonds >> side.PartnerBonds;
        else if (name == "lost" || name == "back") {
            // The rest of the line is kept whole, whatever spaces it holds. Each line is appended
            // even when it equals the one before, because Fly counts the entries as steps of the
            // bond.
            std::string held;
            std::getline(words >> std::ws, held);
            (name == "lost" ? side.Lost : side.Back).push_back(held);
        } else if (name == "shot") {
            // Read to the end of the line, since a path may hold spaces.
            std::string path;
            std::getline(words >> std::ws, path);
            side.Shot = path;
        } else if (name == "opacity")
            words >> side.OwnAlpha >> side.PartnerAlpha;
        else if (name == "ids")
            words >> side.FirstEnemy >> side.FirstZoneEnemy;
        else if (name == "killed" || name == "removed") {
            // "killed 2 1" notes enemy 2 in Kills at this time and in Linked; "removed 3 0" notes
            // enemy 3 in Removals alone. The first time told for an id stays, and a line without a
            // readable id notes nothing.
            uint64_t id = 0;
            int linked = 0;
            if (words >> id)
                (name == "killed" ? side.Kills : side.Removals).try_emplace(id, seconds);
            if (words >> linked && linked == 1)
                side.Linked.insert(id);
        } else if (name == "escaped") {
            uint64_t id = 0;
            if (words >> id)
                side.Escapes.try_emplace(id, seconds);
        } else if (name == "counted") {
            // The first number is the count and the others are ids: "counted 2 5 9" gives Counted
            // 2 and OffScreen {5, 9}. The set is emptied first, so it holds the ids of the latest
            // line only.
            words >> side.Counted;
            side.OffScreen.clear();
            for (uint64_t id = 0; words >> id;)
                side.OffScreen.insert(id);
        } else if (name == "outcome")
            words >> side.Outcome;
        else if (name == "peak") {
            int64_t bytes = 0, resident = 0, display = 0;
            words >> bytes >> resident >> display;
            // Only a higher peak replaces the one held, and it brings its other two figures and
            // its moment along, so that all four come from the same line.
            if (bytes > side.Peak) {
                std::tie(side.Peak, side.PeakResident, side.PeakDisplay) = std::tuple(bytes, resident, display);
                std::getline(words >> std::ws, side.PeakMoment);
            }
        } else if (name == "completions")
            words >> side.Completions;
        else if (name == "reported")
            words >> side.Reported;
        else if (name == "currency") {
            // A later line for the same currency replaces the earlier value, so what a comeback
            // tells wins over what was told before the kill.
            std::string currency;
            int32_t value = 0;
            words >> currency >> value;
            side.Currencies[currency] = value;
        } else if (name == "order")
            words >> side.Order;
        else if (name == "choice")
            words >> side.Choice >> side.ChoosingTime;
        else if (name == "attacks")
            words >> side.Attacks;
        else if (name == "panel")
            words >> side.Panel;
        else if (name == "turrets")
            words >> side.Turrets >> side.TurretsFellHere >> side.TurretsFellThere >> side.TurretsWorn;
        else if (name == "beam")
            words >> side.Beam >> side.BeamTouched;
        else if (name == "resurrect")
            words >> side.Resurrect;
        else if (name == "declined")
            side.Declined = true;
        else if (name == "calledoff") {
            side.CalledOff = true;
            std::getline(words >> std::ws, side.CalledOffWhy);
        } else if (name == "played")
            words >> side.Played >> side.PlayedState;
        else if (name == "sent") {
            std::string all;
            words >> all;
            // Cuts the list at its commas. From "Spawn:40,HitPointsChanged:212" the first piece is
            // "Spawn:40", eight characters, and nine go with the comma. The last piece has no
            // comma after it, so the cut is held to what is left. A piece without a colon is
            // passed over.
            for (std::string_view rest = all; !rest.empty();) {
                const std::string_view each = rest.substr(0, rest.find(','));
                rest.remove_prefix(std::min(rest.size(), each.size() + 1));
                if (const size_t colon = each.find(':'); colon != std::string_view::npos)
                    side.Sent[std::string(each.substr(0, colon))] = std::stoi(std::string(each.substr(colon + 1)));
            }
        } else if (name == "done")
            side.Done = true;
    }

    ChildProcess _process;
};

// With a server URL given nothing is started: _server and both links stay empty, and neither the
// faults nor the server's clock are set from here.
CoopPair::CoopPair(Options options) : _options(std::move(options)) {
    if (!_options.ServerUrl.empty())
        return;
    ServerOptions server;
    server.Package = BuildFolder() / "content";
    server.DataDir = _folder / "server";
    server.ShapeNewAccount = [](ServerData& model) {
        EveryStoryPointCleared(model, DateTime::UtcNow());
        // A portrait and a flag of each player's own, so that each side's partner panel shows whose it is.
        if (model.player) {
            // The remainders give portraits 1 to 4 and flags 1 to 5: uid 17 gets portrait 2 and
            // flag 3, and uid 18 gets portrait 3 and flag 4. Accounts with neighbouring ids
            // therefore differ in both.
            model.player->Avatar = 1 + model.uid.Id % 4;
            model.player->Country = 1 + model.uid.Id % 5;
        }
    };
    _server.emplace(std::move(server));
    const DateTime now = DateTime::UtcNow();
    // The clock is only ever moved forward; a ServerTime that is not ahead of the present leaves
    // it alone. Fly picks the clients' time by the same rule, and the two must agree.
    if (_options.ServerTime > now)
        _server->AdvanceClock(_options.ServerTime - now);
    // The proxies need the server's ports, so they come after it, and the faults are set before
    // clients are sent to them. The seeds differ by one, so the two links do not start from the
    // same one.
    _gameLink.emplace(FaultProxy::Transport::Tcp, _server->GamePort(), _options.Seed);
    _relayLink.emplace(FaultProxy::Transport::Udp, _server->RelayPort(), _options.Seed + 1);
    _gameLink->Set(_options.Faults);
    _relayLink->Set(_options.Faults);
    _server->SendClientsTo(_gameLink->Port(), _relayLink->Port());
}

CoopPair::~CoopPair() = default;

// Returns once both processes have stopped or Patience has run out, whichever comes first. Each
// pass of the loop reads the output of both sides before it acts on it, so every cue and the kill
// follow from what the sides have told so far.
CoopPair::Sides CoopPair::Fly() {
    const DateTime now = DateTime::UtcNow();
    const DateTime serverNow = _options.ServerTime > now ? _options.ServerTime : now;
    std::array<std::unique_ptr<Child>, 2> children;
    Sides sides;
    const Steady::time_point launched = Steady::now();
    // Whole seconds of the wall clock, by which a comeback's device clock has moved on since the first launch.
    const auto sinceLaunch = [&] {
        return std::chrono::duration_cast<std::chrono::seconds>(Steady::now() - launched).count();
    };
    const std::string url = _options.ServerUrl.empty() ? _server->Url() : _options.ServerUrl;
    const std::filesystem::path logs = _options.LogFolder.empty() ? _folder.Path() : _options.LogFolder;
    std::filesystem::create_directories(logs);
    // Index 0 is player 1. A comeback gets the same data folder and options as the first launch,
    // with its own flag added.
    const auto launch = [&](int index, bool comeback) {
        const int player = index + 1;
        std::vector<std::string> arguments{(BuildFolder() / "bin" / "corvane-coop-pair").string()};
        // Program replaces the whole command, which may be several words; the flags below are
        // added after it.
        if (!_options.Program.empty())
            arguments = _options.Program;
        // The time is the server's at the first launch plus the seconds since: a comeback started
        // 90 seconds in gets a clock 90 seconds later.
        arguments.insert(arguments.end(), {"--server", url, "--player", std::to_string(player), "--data",
                                           (_folder / Args("player{0}", player)).string(), "--battle",
                                           std::to_string(_options.BattleSeconds), "--time",
                                           std::to_string(TimeUtils::ToUnixTime(serverNow) + sinceLaunch())});
        if (comeback)
            arguments.emplace_back("--comeback");
        if (_options.UnderFaults)
            arguments.emplace_back("--under-faults");
        if (_options.KeepsPixels)
            arguments.emplace_back("--keeps-pixels");
        if (!_options.ShotFolder.empty()) {
            arguments.emplace_back("--shot");
            arguments.push_back((_options.ShotFolder / Args("{0}-player{1}.png", _options.ShotName, player)).string());
        }
        if (_options.StopAfter > 0)
            arguments.insert(arguments.end(), {"--stop-after", std::to_string(_options.StopAfter)});
        if (_options.Bond)
            arguments.emplace_back("--bond");
        if (_options.Outlast)
            arguments.emplace_back("--outlast");
        if (_options.StoryPoint > 0)
            arguments.insert(arguments.end(), {"--story-point", std::to_string(_options.StoryPoint)});
        if (_options.StoryNormal)
            arguments.emplace_back("--normal");
        if (_options.TeamUpPoint != 1)
            arguments.insert(arguments.end(), {"--team-up-point", std::to_string(_options.TeamUpPoint)});
        if (_options.Raid)
            arguments.insert(arguments.end(), {"--raid", "--raid-marker", std::to_string(_options.RaidMarker)});
        if (_options.Raid && _options.Revenge)
            arguments.emplace_back("--revenge");
        if (_options.Laser)
            arguments.emplace_back("--laser");
        if (_options.LetsPass)
            arguments.emplace_back("--lets-pass");
        if (_options.Decline)
            arguments.emplace_back("--decline");
        if (_options.Resurrect)
            arguments.emplace_back("--resurrect");
        // A comeback logs to a file of its own, as a log is begun anew and the killed run's would
        // otherwise be lost.
        const std::string log = Args(comeback ? "player{0}-comeback.log" : "player{0}.log", player);
        children[index] = std::make_unique<Child>(arguments, logs / log);
    };
    // The invited player first, so that it is signed in when the invitation goes out.
    for (int index : {1, 0})
        launch(index, false);

    const Steady::time_point deadline = launched + _options.Patience;
    bool told = false;
    std::array<int32_t, 2> heard{};
    std::array<int, 2> relayed{};
    while (Steady::now() < deadline && (children[0]->Running() || children[1]->Running())) {
        std::array<pollfd, 2> polled{};
        // poll passes over a negative descriptor, so an output that has closed does not wake the
        // loop again and again.
        for (int index = 0; index < 2; ++index)
            polled[index] = {children[index]->Open() ? children[index]->Output() : -1, POLLIN, 0};
        // Waits a tenth of a second at most, so that the deadline and the moment of the kill are
        // checked even while both sides are silent.
        poll(polled.data(), polled.size(), 100);
        for (int index = 0; index < 2; ++index) {
            children[index]->Read(sides[index], std::chrono::duration<double>(Steady::now() - launched).count());
            if (!children[index]->Open())
                children[index]->Reap();
        }
        for (int index = 0; index < 2; ++index)
            if (sides[index].Uid != 0 && heard[index] != sides[index].Uid && _options.OnSignedIn) {
                // Remembered so that the callback comes once for a uid, and not on every pass or
                // when a comeback signs in to the same account.
                heard[index] = sides[index].Uid;
                _options.OnSignedIn(sides[index].Uid);
            }
        // The starter goes once both have signed in.
        if (!told && sides[0].Uid != 0 && sides[1].Uid != 0) {
            children[0]->Tell("go");
            told = true;
        }
        // With the bond, each side hears of every step that the other has told of it, and takes its own next step
        // only then (coop_flight.h).
        for (int index = 0; _options.Bond && index < 2; ++index) {
            const Side& side = sides[index];
            // "bonds" counts as one step however often it is told, and each "lost" and "back" line
            // as one more: a side that has told bonds, lost and back stands at 3. If 1 was relayed
            // before, the partner now gets two cues. The count moves on even when the partner no
            // longer runs.
            const int told = static_cast<int>(side.Times.contains("bonds") + side.Lost.size() + side.Back.size());
            for (; relayed[index] < told; ++relayed[index])
                if (children[1 - index]->Running())
                    children[1 - index]->Tell("partner step");
        }
        // The victim dies in the battle, once the partner's ship has come, and its device starts it again.
        const bool raised = sides[0].Resurrect == "back" || sides[1].Resurrect == "back";
        // Kills is a player's number: 0 gives -1 and kills nobody, 1 gives index 0. The Killed
        // flag keeps it to one kill a flight, so the comeback is left alone.
        if (const int victim = _options.Kills - 1; victim >= 0 && victim < 2 && !sides[victim].Killed &&
                                                   sides[victim].PartnerSeen && children[victim]->Running() &&
                                                   (!_options.KillOnceRaised || raised)) {
            // The entry is sure to exist, as PartnerSeen is set only by a "partner" line, which
            // Read has timed first. With the partner seen at 41.2 and a KillAfter of 5 seconds,
            // the kill comes on the first pass at or after 46.2.
            const double since = sides[victim].Times.at("partner");
            const double now = std::chrono::duration<double>(Steady::now() - launched).count();
            if (now - since >= std::chrono::duration<double>(_options.KillAfter).count()) {
                // The old process has to be gone before the new one opens the same data folder.
                // Done is cleared so that at the end it speaks for the comeback; the rest of what
                // the side told is kept.
                children[victim]->Kill();
                sides[victim].Killed = true;
                sides[victim].Done = false;
                launch(victim, true);
            }
        }
    }
    for (int index = 0; index < 2; ++index) {
        // For a killed side this judges the comeback, which has taken the first process's place. A
        // client still running has not succeeded, and one that succeeded without telling "done"
        // keeps its log too.
        sides[index].Succeeded = children[index]->Reap();
        if (!sides[index].Succeeded || !sides[index].Done)
            sides[index].Log = children[index]->LogTail();
    }
    return sides;
}

// Reads the balances inside a turn of the account, for the currencies that a new account is
// configured with. A currency whose config does not load is left out of the map instead of
// standing at 0.
std::map<std::string, int32_t> CoopPair::WalletOf(int32_t uid) {
    std::map<std::string, int32_t> wallet;
    _server->Change(uid, [&](Turn& turn) {
        for (const NewAccountConfig::Balance& balance : NewAccountConfig::Instance()->Currencies)
            if (const Ptr<ConfigBase> currency = balance.Currency.Id().Load())
                wallet[currency->ShortName()] = Wallet::Count(turn, ResourceId(currency->ConfigId()));
    });
    return wallet;
}

// Only looks the flight up, though it goes through Change to get a turn; the answer is whether the
// store finds it for this account.
bool CoopPair::FlightIsOpen(int32_t uid, uint64_t flight) {
    bool open = false;
    _server->Change(uid, [&](Turn& turn) { open = turn.Store().FindFlight(uid, flight).has_value(); });
    return open;
}

} // namespace corvane
