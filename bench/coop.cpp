// What one client sends over the relay while two clients fly the sample's busiest mission together: the story point
// whose stage script brings the most enemy ships, at Hard, where every ship of the script comes. Both clients are
// processes of their own on a local server of this one, with a plain link; the figure is the busier client's bytes
// to the relay over the seconds that it flew the battle.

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

#include <algorithm>

namespace corvane {
namespace {

// Of play with the partner in the battle, which the enemies of the busiest stage fill from the start.
constexpr int FlownSeconds = 30;

const Figure coopBytes("coop_bytes_per_second", "B/s", [] {
    CoopPair pair({.StopAfter = FlownSeconds, .StoryPoint = BusiestStoryPoint()});
    const CoopPair::Sides sides = pair.Fly();
    for (const CoopPair::Side& side : sides)
        if (!side.Done || !side.Succeeded || !side.PartnerSeen)
            throw StateError(
                Args("A client of the co-op battle stopped short, or never saw its partner:\n{0}", side.Log));
    if (sides[0].Flight == 0 || sides[0].Flight != sides[1].Flight)
        throw StateError("The two clients flew different flights");
    const std::vector<FaultProxy::Counts> each = pair.RelayLink().CountsOfEach(FaultProxy::Direction::ToServer);
    if (each.size() != 2)
        throw StateError(Args("The relay heard {0} clients, not two", each.size()));
    const int64_t bytes = std::max(each[0].Bytes, each[1].Bytes);
    // From the battle's start to the client's end, which the relay's traffic spans.
    const double seconds = std::max(sides[0].Times.at("done") - sides[0].Times.at("flight"), 1.0);
    return static_cast<double>(bytes) / seconds;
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
