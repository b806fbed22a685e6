#pragma once

#include "local_server/game/turn.h"

namespace corvane {

// Registers the functions that apply requests; each is found by the class of its request. It checks the request,
// changes the model, pushes what the client must hear of, and fills in the answer, which is "ok" unless it refuses.
//
//     void SetAvatar(Turn& turn, const SetAvatarRequest& request, SetAvatarResponse&) {
//         Require(request.avatar >= 0, "There is no such avatar");
//         turn.Me().Player().Avatar = request.avatar;
//         turn.Me().PushPlayer();
//     }
//     const Handlers handlers(SetAvatar, SetCountry);
class Handlers {
public:
    template <class... Requests>
    explicit Handlers(void (*... functions)(Turn&, const Requests&, typename Requests::Answer&)) {
        (Add(functions), ...);
    }

    // Refuses a request that has no handler. `answer` is the request's `NewResponse()`.
    static void Apply(Turn& turn, const IRequest& request, RequestResponse& answer);

private:
    using Erased = std::function<void(Turn&, const IRequest&, RequestResponse&)>;

    template <class Request, class Answer>
    static void Add(void (*function)(Turn&, const Request&, Answer&)) {
        Add(typeid(Request), [function](Turn& turn, const IRequest& request, RequestResponse& answer) {
            function(turn, static_cast<const Request&>(request), static_cast<Answer&>(answer));
        });
    }

    static void Add(const std::type_info& request, Erased handler);
};

} // namespace corvane
