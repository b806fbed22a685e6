/*
 * Checks that the entries of a manager's Modes list are priced and not repeated, and that no chain
 * of lock points closes on itself. Produce makes one walk over the catalogue, in which it checks
 * manager records at once and hands mode records to LockPointCycles. The cycles are looked for
 * after that walk, since a point may wait for a mode that comes later. Both checks resolve links
 * through Named, which gives null for a broken one so that it is not reported again.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_manager_config.h"

#include <map>
#include <set>

namespace corvane {
namespace {

bool IsMode(const ContentSource& source) {
    return source.Class && source.Class->IsA(ClassOf<ModeConfig>());
}

// A link that names nothing has been reported by the field reader.
const ContentSource* Named(const ContentCatalogue& catalogue, const YamlNode& node) {
    try {
        return &catalogue.Find(node, "mode config", IsMode);
    } catch (const ContentError&) {
        return nullptr;
    }
}

// Every mode the manager lists is priced, and listed once: a flight needs a price, and the manager keeps one data
// object for each mode.
void CheckListedModes(ContentBuild& build, const ContentSource& manager) {
    const YamlNode* modes = manager.Yaml->Find("Modes");
    if (!modes || !modes->IsList())
        return;
    std::set<const ContentSource*> seen;
    for (const YamlNode& entry : modes->AsList()) {
        build.Errors.Try(entry.Where, [&] {
            const ContentSource* mode = Named(build.Catalogue, entry);
            if (!mode || !mode->Yaml)
                return;
            // The throw comes before the price test, so a repeated mode without a Price gets the
            // price message at its first entry alone.
            if (!seen.insert(mode).second)
                throw ContentError(entry.Where, "the mode {} is listed twice", mode->Name);
            const YamlNode* price = mode->Yaml->Find("Price");
            if (!price || price->IsNull())
                throw ContentError(entry.Where, "the listed mode {} has no Price", mode->Name);
        });
    }
}

// A point that waits, through the lock points of other points, for itself could never be opened, and its chapter
// could not be told.
class LockPointCycles {
public:
    using Node = std::pair<const ContentSource*, int64_t>;

    explicit LockPointCycles(ContentBuild& build) : _build(build) {}

    void Add(const ContentSource& mode) {
        const YamlNode* points = mode.Yaml->Find("Points");
        if (!points || !points->IsList())
            return;
        for (const YamlNode& point : points->AsList()) {
            const YamlNode* number = point.IsMap() ? point.Find("Number") : nullptr;
            const YamlNode* lock = point.IsMap() ? point.Find("LockPoint") : nullptr;
            if (!number || !lock || !lock->IsMap())
                continue;
            const YamlNode* lockMode = lock->Find("Mode");
            const YamlNode* lockNumber = lock->Find("PointNumber");
            const ContentSource* target = lockMode ? Named(_build.Catalogue, *lockMode) : nullptr;
            if (target && lockNumber) {
                const Node from{&mode, number->AsInteger()};
                // A lock is one edge from the waiting point to the one it waits for: point 2 of
                // mode A with LockPoint Mode B and PointNumber 1 gives (A, 2) -> (B, 1).
                _edges[from] = {target, lockNumber->AsInteger()};
                _where[from] = lock->Where;
            }
        }
    }

    void Check() {
        std::set<Node> done;
        // A point has at most one edge out, so a plain loop can follow the chain. It ends at a
        // point without an edge, at one that an earlier walk has done, or at one already in
        // `path`, which is a cycle.
        for (const auto& [start, target] : _edges) {
            std::vector<Node> path;
            for (Node node = start; !done.contains(node);) {
                if (std::ranges::find(path, node) != path.end()) {
                    // The walk has already stepped on from this node, so it has an edge, and Add
                    // has set its _where.
                    _build.Errors.Try(_where[node],
                                      [&] { throw ContentError(_where[node], "{}", Describe(path, node)); });
                    break;
                }
                path.push_back(node);
                const auto next = _edges.find(node);
                if (next == _edges.end())
                    break;
                node = next->second;
            }
            // Points that merely lead into a cycle are done as well, so a later start among them
            // stops at once and the cycle is told once.
            done.insert(path.begin(), path.end());
        }
    }

private:
    static std::string Describe(const std::vector<Node>& path, const Node& again) {
        std::string text = "the lock points ";
        // Starts at the repeated point, so what leads into the cycle is left out: for points 1 ->
        // 2 -> 3 -> 2 of mode A the text has A 2 -> A 3 -> A 2.
        for (auto step = std::ranges::find(path, again); step != path.end(); ++step)
            text += step->first->Name + " " + std::to_string(step->second) + " -> ";
        return text + again.first->Name + " " + std::to_string(again.second) + " lead back to themselves";
    }

    ContentBuild& _build;
    std::map<Node, Node> _edges;
    std::map<Node, SourceLine> _where;
};

class ModeChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        LockPointCycles cycles(build);
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (!source->Yaml)
                continue;
            if (source->Class == &ClassOf<ModeManagerConfig>())
                CheckListedModes(build, *source);
            else if (IsMode(*source))
                cycles.Add(*source);
        }
        cycles.Check();
    }
};

const RegisteredContentStep<ModeChecks> checks;

} // namespace
} // namespace corvane
