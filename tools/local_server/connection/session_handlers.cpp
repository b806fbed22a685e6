// The clock, and what a client reports about itself.

#include "base/log.h"
#include "base/text.h"
#include "game/ground/connection/requests/session_requests.h"
#include "local_server/core/handlers.h"

namespace corvane {
namespace {

constexpr int LongestLogLine = 2000;

// So that a client can neither forge a line of the log nor steer the terminal.
std::string OneLine(const WireText& text) {
    std::string line(Text::Left(OrEmpty(text), LongestLogLine));
    std::ranges::replace_if(line, [](unsigned char byte) { return byte < ' '; }, ' ');
    return line;
}

void Ping(Turn& turn, const PingRequest&, PingResponse& answer) {
    answer.Response = {.Ts = turn.Now};
}

void TakeLogs(Turn& turn, const ClientLoggingRequest& request, ClientLoggingResponse&) {
    for (const auto& entry : OrEmpty(request.logs))
        Log::Info("[Server] Player {0} logs {1}: {2}", turn.Me().Uid(), OneLine(entry.Tag), OneLine(entry.Data));
}

void TakeStatistic(Turn& turn, const CustomEventRequest& request, CustomEventResponse&) {
    Log::Info("[Server] Player {0} reports event {1}", turn.Me().Uid(), request.type);
}

void TakeTutorialStep(Turn& turn, const CompleteTutorialStepRequest& request, CompleteTutorialStepResponse&) {
    Log::Info("[Server] Player {0} is past step {1} of tutorial {2}, event {3}", turn.Me().Uid(), request.step,
              request.stage, request.eventType);
}

const Handlers handlers(Ping, TakeLogs, TakeStatistic, TakeTutorialStep);

} // namespace
} // namespace corvane
