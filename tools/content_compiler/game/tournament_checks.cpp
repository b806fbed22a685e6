#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"

namespace corvane {
namespace {

// A raid's scores read a league's lists by the carrier's size, and the briefing quotes the first of each: a league
// whose first turret row scores nothing, or that gives no time scores at all, would quote and pay a raid nothing.
void CheckLeague(ContentBuild& build, const ContentSource& league) {
    build.Errors.Try(league.Yaml->Where, [&] {
        const YamlNode* turrets = league.Yaml->Find("DestroyTurretScoresInfo");
        const YamlNode* first =
            turrets && turrets->IsList() && !turrets->AsList().empty() ? &turrets->AsList().front() : nullptr;
        const YamlNode* scores = first && first->IsMap() ? first->Find("Scores") : nullptr;
        if (!scores || !scores->IsList() || scores->AsList().empty())
            throw ContentError(first ? first->Where : league.Yaml->Where,
                               "the tournament league {} has no scores in its first DestroyTurretScoresInfo row",
                               league.Name);
        const YamlNode* times = league.Yaml->Find("DestroyPlatformTimeScoresInfo");
        if (!times || !times->IsList() || times->AsList().empty())
            throw ContentError(league.Yaml->Where, "the tournament league {} has no DestroyPlatformTimeScoresInfo row",
                               league.Name);
    });
}

class TournamentChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All())
            if (source->Yaml && source->Class == &ClassOf<TournamentLeagueConfig>())
                CheckLeague(build, *source);
    }
};

const RegisteredContentStep<TournamentChecks> checks;

} // namespace
} // namespace corvane
