/*
 * Gathers the events that the game-event manager lists, then holds the events of each battle pass
 * against them. Both walks share the set `listed`, which the first fills and the second reads. The
 * first must be finished before a pass is looked at, since a pass may come before the manager in
 * the catalogue. Events are compared by the record that EventOf finds, not by the text of the
 * link.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/mechanics/game_events/game_event_config.h"

#include <set>

namespace corvane {
namespace {

// The game-event manager keeps one live event for each config, so an event that it lists twice would stop its start.
// A battle pass opens and shows events of the manager, so both of its events must be listed there.
class GameEventChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        std::set<const ContentSource*> listed;
        bool hasManager = false;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class == &ClassOf<GameEventManagerConfig>() && source->Yaml) {
                hasManager = true;
                build.Errors.Try(source->Start(), [&] { Check(*source, build, listed); });
            }
        }
        if (!hasManager)
            return;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class == &ClassOf<BattlePassConfig>() && source->Yaml)
                build.Errors.Try(source->Start(), [&] { CheckPass(*source, build, listed); });
        }
    }

private:
    // Classes derived from AbstractGameEventConfig are admitted too. A link that finds no such
    // record makes Find throw a ContentError, which ends the check of the record at hand.
    static const ContentSource& EventOf(const YamlNode& node, ContentBuild& build) {
        return build.Catalogue.Find(node, "game event", [](const ContentSource& other) {
            return other.Class && other.Class->IsA(ClassOf<AbstractGameEventConfig>());
        });
    }

    static void Check(const ContentSource& source, ContentBuild& build, std::set<const ContentSource*>& listed) {
        const YamlNode* events = source.Yaml->Find("Events");
        if (!events)
            return;
        for (const YamlNode& event : events->AsList()) {
            // insert gives false for a record already in the set. The set is shared by all manager
            // records, so an event listed by two of them counts as a duplicate too.
            if (!listed.insert(&EventOf(event, build)).second)
                throw ContentError(event.Where, "the game event '{}' is listed twice", event.AsText());
        }
    }

    static void CheckPass(const ContentSource& source, ContentBuild& build,
                          const std::set<const ContentSource*>& listed) {
        // A field that is not set passes; the first one that fails ends the check of this pass.
        for (const char* field : {"GameEvent", "ActiveGameEvent"}) {
            const YamlNode* event = source.Yaml->Find(field);
            if (event && !listed.contains(&EventOf(*event, build)))
                throw ContentError(event->Where,
                                   "the battle pass's {} '{}' is not listed in GameEventManagerConfig.Events", field,
                                   event->AsText());
        }
    }
};

const RegisteredContentStep<GameEventChecks> checks;

} // namespace
} // namespace corvane
