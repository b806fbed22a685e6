/*
 * Turns an HttpTransfer into callbacks from the frame loop. Get logs the address, launches Fetch
 * as a routine and returns a Token that stops it. Fetch lets the transfer's thread fill a promise
 * and looks for the answer once a frame, so the callbacks run in the routine and not on that
 * thread.
 */
#include "game/ground/engine_utils/web/web_helper.h"

#include "base/text.h"
#include "engine/scene/time.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/engine_utils/web/http_transfer.h"

#include <future>

namespace corvane::WebHelper {
namespace {

struct Result {
    Bytes Body;
    std::optional<std::string> Error;
};

// The query may sign the player in, so none of it goes to the log.
std::string_view WithoutQuery(std::string_view url) {
    return url.substr(0, url.find('?'));
}

Routine Fetch(std::string url, Callback<void(const Bytes&)> completed, Callback<void(const WebHelperException&)> error,
              int timeout) {
    std::promise<Result> promise;
    std::future<Result> answer = promise.get_future();
    // Declared after the promise, so it is destroyed, and its thread joined, before the promise
    // which that thread writes to.
    const HttpTransfer transfer(
        {.Url = std::move(url), .Completed = [&](Bytes body, std::optional<std::string> failure) {
             promise.set_value({std::move(body), std::move(failure)});
         }});
    const auto arrived = [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };

    const double deadline = Time::Unscaled() + timeout;
    do
        co_yield NextFrame();
    while (!arrived() && (timeout <= 0 || Time::Unscaled() < deadline));

    // Asked once more, so an answer that is there by the deadline's frame still wins over the
    // time-out.
    const Result result = arrived() ? answer.get() : Result{{}, "Request timeout"};
    if (result.Error)
        error(WebHelperException(*result.Error));
    else
        completed(result.Body);
}

} // namespace

Token Get(std::string url, Callback<void(const Bytes&)> completed, Callback<void(const WebHelperException&)> error,
          int timeout, bool) {
    Log::Info("[WebHelper] GET {0}", WithoutQuery(url));
    const RoutineHandle routine =
        Global::Launch(Fetch(std::move(url), std::move(completed), std::move(error), timeout));
    return Token::Calling({Owner::None(), [routine] {
                               // The captured handle is const in here, so Stop gets a local copy.
                               RoutineHandle running = routine;
                               Global::Stop(running);
                           }});
}

} // namespace corvane::WebHelper
