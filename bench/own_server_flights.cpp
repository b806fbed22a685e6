// The flying client with a local server of its own process, which shapes its account: the bench's figures that fly in
// the bench's process, and the server side of those that fly in corvane-pilot.

#include "flights.h"
#include "game/model/mechanics/mechanic_config.h"
#include "local_server/modes/mode_progress.h"

namespace corvane {
namespace {

constexpr int32_t Plenty = 1'000'000;

} // namespace

FlyingClient::FlyingClient(int cleared, MissionComplexity complexity, std::optional<DateTime> at)
    : FlyingClient([cleared] { return cleared; }, complexity, at) {}

FlyingClient::FlyingClient(std::function<int()> clearedUpTo, MissionComplexity complexity, std::optional<DateTime> at)
    : FlyingClient(at, [&clearedUpTo, complexity](FlyingClient& client) {
          client.ServerSetup.ShapeNewAccount = ShapeAccount(std::move(clearedUpTo), complexity);
      }) {}

std::function<void(ServerData&)> FlyingClient::ShapeAccount(std::function<int()> clearedUpTo,
                                                            MissionComplexity complexity) {
    return [clearedUpTo = std::move(clearedUpTo), complexity](ServerData& model) {
        const int cleared = clearedUpTo();
        ServerData::Mode& story =
            ModeProgress::Record(model, ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id), Epoch);
        for (int32_t number = 1; number <= cleared; ++number) {
            auto point = Make<ServerData::MapModePoint>();
            point->number = number;
            point->complexity = static_cast<int32_t>(complexity);
            point->count = 1;
            story.points->push_back(point);
        }
        for (ServerData::Currency& currency : model.currencies.value())
            currency.count = Plenty;
    };
}

} // namespace corvane
