/*
 * Checks that story modes, their scenes and the nodes placed on their maps agree with each other.
 * Two content steps share the convention that a mode is known by the last part of its record name.
 * One compares chapters with scene configs; the other collects the points of the modes and then
 * walks the object tree of each scene with a draft. Both gather everything from the catalogue
 * before they judge, so the order of its records does not matter.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/fields/field_reader.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/story_mode.h"
#include "game/presentation/screens/map/mode_map_space.h"
#include "game/presentation/screens/map/story_map_nodes.h"

#include <map>
#include <set>
#include <utility>

namespace corvane {
namespace {

// Turns a name such as "Modes/Story" into "Story", the form in which scenes and map nodes are
// expected to refer to a mode.
std::string RecordName(const ContentSource& source) {
    return source.Name.substr(source.Name.rfind('/') + 1);
}

// Every chapter of a story needs a scene of its own: the story map would show nothing there otherwise.
class StoryChapterChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        std::set<std::pair<std::string, int>> scenes;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class != &ClassOf<SceneConfig>() || !source->Yaml)
                continue;
            const YamlNode* mode = source->Yaml->Find("ModeConfig");
            const YamlNode* chapter = source->Yaml->Find("Chapter");
            // A scene config that lacks either field belongs to no chapter and is left out of the
            // set.
            if (mode && chapter)
                scenes.emplace(mode->AsText(), std::stoi(chapter->AsText()));
        }
        // Looks up each written chapter in the finished set. A story without Chapters, or an entry
        // without a number, has nothing to compare and is skipped.
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class != &ClassOf<StoryModeConfig>() || !source->Yaml)
                continue;
            const YamlNode* chapters = source->Yaml->Find("Chapters");
            if (!chapters)
                continue;
            const std::string mode = RecordName(*source);
            for (const YamlNode& entry : chapters->AsList()) {
                const YamlNode* number = entry.Find("Chapter");
                if (!number)
                    continue;
                // Each chapter has its own Try, so several missing scenes of one story can be
                // reported in the same build.
                build.Errors.Try(number->Where, [&] {
                    if (!scenes.contains({mode, std::stoi(number->AsText())}))
                        throw ContentError(number->Where, "the story '{}' has no scene for its chapter {}", mode,
                                           number->AsText());
                });
            }
        }
    }
};

const RegisteredContentStep<StoryChapterChecks> chapterChecks;

// A node of a mode map must lie under a map space, which collects it, and a story node must name a point that its
// mode has.
class MapNodeChecks final : public ContentOutput {
public:
    // Fills a table from mode name to point numbers, then hands it to Walk for the top-level
    // objects of each scene.
    void Produce(ContentBuild& build) const override {
        std::map<std::string, std::set<int>, std::less<>> points;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (!source->Class || !source->Class->IsA(ClassOf<ModeConfig>()) || !source->Yaml)
                continue;
            // The entry is made before Points is looked for, so a mode without points is still in
            // the table, with an empty set. Modes whose names end in the same part share one set.
            std::set<int>& numbers = points[RecordName(*source)];
            if (const YamlNode* list = source->Yaml->Find("Points"))
                for (const YamlNode& point : list->AsList())
                    if (const YamlNode* number = point.Find("Number"))
                        numbers.insert(std::stoi(number->AsText()));
        }
        // One Try covers the whole scene, so the first fault thrown in Walk ends the check of that
        // scene, and the next scene is still checked.
        for (const auto& [id, source] : build.Catalogue.All())
            if (source->Kind == LinkKind::Scene && source->Draft)
                build.Errors.Try(source->Start(), [&] {
                    for (const ObjectDraft& root : source->Draft->Children)
                        Walk(root, false, points);
                });
    }

private:
    // Goes down the tree from parent to child. The flag tells whether some ancestor carries a map
    // space, and is passed by value, so a space found in one branch does not count for its
    // siblings.
    static void Walk(const ObjectDraft& object, bool underSpace,
                     const std::map<std::string, std::set<int>, std::less<>>& points) {
        // The components are gone through twice, so that a space on the same object counts for a
        // node even when the node is listed before it.
        bool space = underSpace;
        for (const YamlNode& component : object.Components.Items) {
            const ClassInfo& type =
                FieldReader::FindClass(ObjectDraft::ClassNameOf(component), component.KeyWhere, "Component");
            if (type.IsA(ClassOf<MapSpace>()))
                space = true;
        }
        for (const YamlNode& component : object.Components.Items) {
            const ClassInfo& type =
                FieldReader::FindClass(ObjectDraft::ClassNameOf(component), component.KeyWhere, "Component");
            if (!type.IsA(ClassOf<MapNode>()))
                continue;
            // This comes before the story test, so it also covers mode map nodes that are not
            // story nodes.
            if (!space && type.IsA(ClassOf<ModeMapNode>()))
                throw ContentError(component.KeyWhere, "the map node '{}' lies under no map space", object.Key);
            if (!type.IsA(ClassOf<StoryMapNode>()))
                continue;
            const YamlNode* mode = component.Find("_mode");
            const YamlNode* number = component.Find("_number");
            if (!mode)
                throw ContentError(component.KeyWhere, "the map node '{}' names no mode", object.Key);
            const auto found = points.find(mode->AsText());
            // A node without a number stands for point 0. If its mode has the points 1, 2 and 3,
            // that is an error, placed at the component because there is no number to point at.
            const int value = number ? std::stoi(number->AsText()) : 0;
            if (found == points.end() || !found->second.contains(value))
                throw ContentError(number ? number->Where : component.KeyWhere,
                                   "the map node '{}' stands for point {}, which the mode '{}' lacks", object.Key,
                                   value, mode->AsText());
        }
        for (const ObjectDraft& child : object.Children)
            Walk(child, space, points);
    }
};

const RegisteredContentStep<MapNodeChecks> nodeChecks;

} // namespace
} // namespace corvane
