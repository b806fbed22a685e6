#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace corvane {

// What a test can make go wrong with one request.
enum class Fault {
    None,
    Refuse,        // It is answered "error" and not applied.
    Unauthorized,  // Likewise, with that status.
    OutdatedModel, // Likewise.
    DropRequest,   // The socket is reset before the request is applied.
    DropAnswer,    // It is applied, and the socket is reset before anything is sent.
    Hold,          // It is applied, and nothing more is sent on that connection until the test releases it.
};

// The switches with which a test makes the server misbehave.
class Faults {
public:
    // The login service's own routes answer 503. Packs are still served.
    bool LoginServiceDown = false;

    // Not a request, but planned and counted as one: a client's join of a co-op room on the relay, whose connection
    // any fault drops before it is taken in.
    static constexpr std::string_view RelayJoin = "RelayJoin";

    // For the next requests of an action, by its name on the wire.
    void Plan(const std::string& action, Fault fault, int times = 1) {
        _planned[action].insert(_planned[action].end(), times, fault);
    }

    Fault TakeFor(std::string_view name) {
        const std::string action(name);
        ++_tally.Seen[action];
        const auto found = _planned.find(action);
        if (found == _planned.end() || found->second.empty())
            return Fault::None;
        const Fault fault = found->second.front();
        found->second.pop_front();
        ++_tally.Struck[action];
        return fault;
    }

    // By action: how many requests came, and how many of them a planned fault struck.
    struct Tally {
        std::map<std::string, int> Seen;
        std::map<std::string, int> Struck;
    };
    const Tally& Counted() const { return _tally; }

private:
    std::map<std::string, std::deque<Fault>> _planned;
    Tally _tally;
};

} // namespace corvane
