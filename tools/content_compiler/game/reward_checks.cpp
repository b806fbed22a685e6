/*
 * Looks for rewards that lead back to themselves, by a depth-first walk over the links between
 * reward, queue box and presenter records. Produce first has Collect gather the links of each such
 * record, then starts a Visit from each in catalogue order. The walks share `states`, so a
 * record's links are gone through once, while `path` is new for each start and holds the way from
 * there to the record at hand.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/economy/rewards/queue_box_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_presenter_config.h"

#include <map>

namespace corvane {
namespace {

// The fields through which a reward is replaced, expanded or opened; the client follows each of them to its end.
constexpr std::string_view Followed[] = {"AlternativeReward", "Rewards",  "Items",          "DefaultReward", "Reward",
                                         "RewardObject",      "QueueBox", "RewardPresenter"};

bool Takes(const ContentSource& source) {
    return source.Class &&
           (source.Class->IsA(ClassOf<IRewardObject>()) || source.Class->IsA(ClassOf<QueueBoxConfig>()) ||
            source.Class->IsA(ClassOf<AbstractRewardPresenterConfig>()));
}

// A reward that leads back to itself through alternatives, containers, loot, boxes or redirecting presenters would be
// expanded for ever, so the compiler refuses it.
class RewardChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        // Kept beside `links` because that map is keyed by pointer: walking it instead would make
        // the order of the errors depend on addresses.
        std::vector<const ContentSource*> order;
        std::map<const ContentSource*, std::vector<const ContentSource*>> links;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (Takes(*source) && source->Yaml) {
                order.push_back(source);
                Collect(*source->Yaml, build.Catalogue, links[source]);
            }
        }
        std::map<const ContentSource*, State> states;
        for (const ContentSource* source : order) {
            std::vector<const ContentSource*> path;
            build.Errors.Try(Where(*source), [&] { Visit(source, links, states, path); });
        }
    }

private:
    enum class State { Open, Done };

    static SourceLine Where(const ContentSource& source) {
        return source.Yaml && !source.Yaml->Key.empty() ? source.Yaml->KeyWhere : source.Start();
    }

    static void Collect(const YamlNode& record, const ContentCatalogue& catalogue,
                        std::vector<const ContentSource*>& into) {
        if (!record.IsMap())
            return;
        for (const YamlNode& field : record.AsMap()) {
            // Other fields are not entered, so a link below them does not count.
            if (std::ranges::find(Followed, field.Key) == std::end(Followed))
                continue;
            const auto follow = [&](const YamlNode& value) {
                // A map is a reward written in place. It has no record of its own, so its links
                // count as those of the record around it.
                if (value.IsMap())
                    return Collect(value, catalogue, into);
                if (value.IsNull() || value.IsList())
                    return;
                // A link that names nothing of these kinds has been reported by the field reader.
                try {
                    into.push_back(&catalogue.Find(value, "reward", Takes));
                } catch (const ContentError&) {
                }
            };
            if (field.IsList())
                std::ranges::for_each(field.AsList(), follow);
            else
                follow(field);
        }
    }

    static void Visit(const ContentSource* source,
                      const std::map<const ContentSource*, std::vector<const ContentSource*>>& links,
                      std::map<const ContentSource*, State>& states, std::vector<const ContentSource*>& path) {
        if (const auto state = states.find(source); state != states.end()) {
            if (state->second == State::Done)
                return;
            // An Open record is still on the path, so the walk has come back to it. For a start at
            // A with A -> B -> C -> B the text has B -> C -> B, and the error goes to A.
            std::string cycle;
            for (auto step = std::ranges::find(path, source); step != path.end(); ++step)
                cycle += (*step)->Name + " -> ";
            // Told once, from where the walk came in.
            for (const ContentSource* step : path)
                states[step] = State::Done;
            // The throw skips the pop and the Done mark of each Visit under way, which is why the
            // path is marked above. A record left Open would be met by a later walk whose path
            // does not hold it and may even be empty, with no front to report.
            throw ContentError(Where(*path.front()), "the rewards {}{} lead back to themselves", cycle, source->Name);
        }
        states[source] = State::Open;
        path.push_back(source);
        if (const auto next = links.find(source); next != links.end())
            for (const ContentSource* target : next->second)
                Visit(target, links, states, path);
        path.pop_back();
        // Set once the targets are walked, so two rewards that share a third are not taken for a
        // cycle.
        states[source] = State::Done;
    }
};

const RegisteredContentStep<RewardChecks> checks;

} // namespace
} // namespace corvane
