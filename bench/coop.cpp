// What one client sends over the relay while two clients fly the sample's busiest mission together: the story point
// whose stage script brings the most enemy ships, at Hard, where every ship of the script comes. Both clients are
// processes of their own on a local server of this one, with a plain link; the figure is the busier client's bytes
// to the relay over the seconds of play that the battle ran. Each side's ship outlasts what is thrown at it and the
// enemies let off the screen do not end the battle, as in the co-op frames' flight, so that the battle runs its whole
// time with every wave in it; one that ends before the clients stop fails the figure.

#include "coop.h"

#include "coop_pair/coop_pair.h"
#include "figure.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "support/paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// Of play with the partner in the battle, which the enemies of the busiest stage fill from the start.
constexpr int FlownSeconds = 30;

const Figure coopBytes("coop_bytes_per_second", "B/s", [] {
    CoopPair pair({.StopAfter = FlownSeconds, .StoryPoint = BusiestStoryPoint(), .Outlast = true});
    const CoopPair::Sides sides = pair.Fly();
    for (const CoopPair::Side& side : sides)
        if (!side.Done || !side.Succeeded || !side.PartnerSeen)
            throw StateError(
                Args("A client of the co-op battle stopped short, or never saw its partner:\n{0}", side.Log));
    if (sides[0].Flight == 0 || sides[0].Flight != sides[1].Flight)
        throw StateError("The two clients flew different flights");
    // A battle that ended before the clients stopped would spread the traffic of its start over fewer seconds.
    double played = INFINITY;
    for (size_t i = 0; i < sides.size(); ++i) {
        std::string sent;
        for (const auto& [kind, count] : sides[i].Sent)
            sent += fmt::format(" {} {}", kind, count);
        fmt::print(stderr,
                   "coop_bytes_per_second: player {} flew {:.1f} s of play in {:.1f} s of the wall clock, its battle "
                   "{} at the end; the messages that it sent:{}\n",
                   i + 1, sides[i].Played, sides[i].Times.at("done") - sides[i].Times.at("flight"),
                   sides[i].PlayedState.empty() ? "untold" : sides[i].PlayedState, sent);
        if (sides[i].PlayedState != "Started" || sides[i].Played < FlownSeconds)
            throw StateError(
                Args("The co-op battle of player {0} ended after {1} s of play, before its clients stopped", i + 1,
                     sides[i].Played));
        played = std::min(played, sides[i].Played);
    }
    const std::vector<FaultProxy::Counts> each = pair.RelayLink().CountsOfEach(FaultProxy::Direction::ToServer);
    if (each.size() != 2)
        throw StateError(Args("The relay heard {0} clients, not two", each.size()));
    for (const FaultProxy::Counts& client : each)
        fmt::print(stderr, "coop_bytes_per_second: a client sent {} bytes to the relay in {} datagrams\n", client.Bytes,
                   client.Passed + client.Lost);
    // Over the seconds of the battle's own clock, which a loaded machine stretches on the wall clock: the relay's
    // traffic spans them, from the battle's start to the clients' end, with the join and the handshake before it.
    const int64_t bytes = std::max(each[0].Bytes, each[1].Bytes);
    return static_cast<double>(bytes) / played;
});

} // namespace

// The story point whose mission's stage has the most enemy ships, read from the built content. The built content's
// records are let go of again, the manager configs that were read through them included: a figure after this one
// that makes its own records would otherwise be handed the content's (its mechanics, and so its rules of damage).
int BusiestStoryPoint() {
    struct Release {
        ~Release() {
            AbstractManagerConfig::Release();
            ResourceSystem::ReleaseInstance();
        }
    };
    const Release release;
    const Ptr<AssetResolver> resolver = Make<AssetResolver>();
    const Ptr<JsonConfigBaseReader> reader = Make<JsonConfigBaseReader>(BuildFolder() / "content");
    ResourceSystem::LoadDatabase(*resolver, *reader);
    ResourceSystem::SetConfigs(Make<ConfigManager>(resolver, reader));
    const Ptr<ModeConfig> config = MechanicConfig::Instance()->StoryModeConfig.Load();
    const auto* story = dynamic_cast<const MultiplyPointMode*>(config.Get());
    if (!story)
        throw StateError("The built content has no story of points");
    int busiest = 0;
    size_t most = 0;
    for (const Ptr<ModePointConfig>& point : OrEmpty(story->Points)) {
        if (!point || (story->MaxPoint >= 0 && point->Number > story->MaxPoint))
            continue;
        const Ptr<GameMissionConfig> mission = point->Mission.Load();
        const Ptr<MissionStageConfig> stage = mission ? mission->StageConfig.Load() : nullptr;
        const size_t ships = stage ? OrEmpty(stage->Ships).size() : 0;
        if (ships > most) {
            most = ships;
            busiest = point->Number;
        }
    }
    if (busiest == 0)
        throw StateError("No story point of the built content has a stage with enemies");
    return busiest;
}

} // namespace corvane
