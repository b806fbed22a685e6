#pragma once

#include "local_server/core/turn.h"

namespace corvane {

// Registers the functions that apply requests; each is found by the class of its request. It checks the request,
// changes the model, pushes what the client must hear of, and fills in the answer, which is "ok" unless it refuses.
//
//     void Rename(Turn& turn, const RenameRequest& request, RenameResponse&) {
//         Require(request.name.has_value(), "There is no name");
//         turn.Me().Player().Nickname = request.name;
//         turn.Me().PushPlayer();
//     }
//     const Handlers handlers(Rename, Retire);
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
