/*
 * Runs a GET request as a routine on the main loop and hands the outcome to one of two callbacks.
 * Get logs the address, launches Fetch and returns a token that stops the routine; Fetch polls
 * once a frame for the answer or the deadline.
 */
#include "game/engine_utils/web/web_helper.h"

#include "base/text.h"
#include "engine/scene/time.h"
#include "game/app/loop/global.h"
#include "game/engine_utils/web/http_transfer.h"

#include <future>

namespace corvane::WebHelper {
namespace {

struct Result {
    Bytes Body;
    std::optional<std::string> Error;
};

std::string WithoutValues(std::string_view url) {
    const size_t query = url.find('?');
    if (query == url.npos)
        return std::string(url);
    std::vector<std::string> pairs = Text::Split(url.substr(query + 1), '&');
    // Query values stay out of the log: x=1&y=2 becomes x=***&y=***, and a bare x becomes x=*** as
    // well.
    for (std::string& pair : pairs)
        pair = pair.substr(0, pair.find('=')) + "=***";
    return std::string(url.substr(0, query + 1)) + Text::Join("&", pairs);
}

// The parameters are taken by value because the routine outlives the call that launched it.
Routine Fetch(std::string url, Callback<void(const Bytes&)> completed, Callback<void(const WebHelperException&)> error,
              int timeout) {
    std::promise<Result> promise;
    std::future<Result> answer = promise.get_future();
    // Declared after the promise, which its callback holds by reference, so that it is destroyed
    // first.
    const HttpTransfer transfer(
        {.Url = std::move(url), .Completed = [&](Bytes body, std::optional<std::string> failure) {
             promise.set_value({std::move(body), std::move(failure)});
         }});
    const auto arrived = [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };

    const double deadline = Time::Unscaled() + timeout;
    // At least one frame passes before either callback. A timeout of 0 or less sets no limit.
    do
        co_yield NextFrame();
    while (!arrived() && (timeout <= 0 || Time::Unscaled() < deadline));

    // Asking once more lets an answer that came in on the deadline's frame win over the timeout.
    const Result result = arrived() ? answer.get() : Result{{}, "Request timeout"};
    if (result.Error)
        error(WebHelperException(*result.Error));
    else
        completed(result.Body);
}

} // namespace

Token Get(std::string url, Callback<void(const Bytes&)> completed, Callback<void(const WebHelperException&)> error,
          int timeout) {
    // Has to precede the launch, which moves the url away.
    Log::Info("[WebHelper] GET {0}", WithoutValues(url));
    const RoutineHandle routine =
        Global::Launch(Fetch(std::move(url), std::move(completed), std::move(error), timeout));
    return Token::Calling({Owner::None(), [routine] {
                               RoutineHandle running = routine;
                               Global::Stop(running);
                           }});
}

} // namespace corvane::WebHelper
