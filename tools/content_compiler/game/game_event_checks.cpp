#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/mechanics/game_events/game_event_config.h"

#include <set>

namespace corvane {
namespace {

// The game-event manager keeps one live event for each config, so an event that it lists twice would stop its start.
class GameEventChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class == &ClassOf<GameEventManagerConfig>() && source->Yaml)
                build.Errors.Try(source->Start(), [&] { Check(*source, build); });
        }
    }

private:
    static void Check(const ContentSource& source, ContentBuild& build) {
        const YamlNode* events = source.Yaml->Find("Events");
        if (!events)
            return;
        std::set<const ContentSource*> listed;
        for (const YamlNode& event : events->AsList()) {
            const ContentSource& found = build.Catalogue.Find(event, "game event", [](const ContentSource& other) {
                return other.Class && other.Class->IsA(ClassOf<AbstractGameEventConfig>());
            });
            if (!listed.insert(&found).second)
                throw ContentError(event.Where, "the game event '{}' is listed twice", event.AsText());
        }
    }
};

const RegisteredContentStep<GameEventChecks> checks;

} // namespace
} // namespace corvane
