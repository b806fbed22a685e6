// Quests: a claim of a completed quest's reward, and the count that the client may set itself.

#include "game/ground/connection/requests/economy_requests.h"
#include "local_server/core/handlers.h"
#include "local_server/quests/quests.h"

namespace corvane {
namespace {

void CompleteQuest(Turn& turn, const CompleteQuestRequest& request, CompleteQuestResponse& answer) {
    answer.Response = Quests::Finish(turn, request.quest);
}

void SetQuestCounter(Turn& turn, const SetQuestCounterRequest& request, SetQuestCounterResponse&) {
    Quests::SetCounter(turn, request.quest, request.count);
}

const Handlers handlers(CompleteQuest, SetQuestCounter);

} // namespace
} // namespace corvane
