#pragma once

#include "local_server/core/turn.h"

#include <initializer_list>
#include <string_view>

namespace corvane {

// When the areas bring a player's state up to the turn's moment.
enum class Moment : uint8_t {
    // In the login's turn, after the tournament's first follow. The answer's model carries what changes.
    SignIn,
    // While the player is connected, once the earliest next turn that the areas gave has come.
    PeriodTurn,
    // After each request's handler, in the request's turn.
    Request,
    // For a mirror that starts afresh, in a turn of its own after the login's answer, once its managers listen: what
    // the model does not hold.
    FreshStart,
};

struct Occasion {
    Moment When;
    // At a sign-in: the account had no model yet.
    bool FirstSignIn = false;
    // At a sign-in: the client's mirror resumes from its last event, and so hears of what changes.
    bool Resumes = false;
};

// Registers what an area brings up to date after a login or a request, beside the area's own code. The game server
// calls them in the order of their ranks, and that order is behaviour: it is the order of the events that the client
// hears. So each area gives itself a rank and says why; two follow-ups of one rank are refused at start.
//
//     // After the quests, whose changes the client reads first.
//     const FollowUp limits("limits", 200, {Moment::SignIn, Moment::PeriodTurn}, Follow, NextTurn);
class FollowUp {
public:
    using Follow = void (*)(Turn& turn, const Occasion& occasion);
    // When the follow-up next has something to do, or the maximum date.
    using NextTurn = DateTime (*)(Turn& turn);

    FollowUp(std::string_view name, int32_t rank, std::initializer_list<Moment> at, Follow follow,
             NextTurn next = nullptr);

    // Calls the follow-ups of the occasion's moment, by rank.
    static void Run(Turn& turn, const Occasion& occasion);
    // The earliest next turn of the follow-ups of the moment; the maximum date when none gives one.
    static DateTime Next(Turn& turn, Moment moment);
};

} // namespace corvane
