#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/fields/field_reader.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/presentation/scenes/scene_controller.h"

#include <set>

namespace corvane {
namespace {

// Whether an object of the scene's top level carries the component that the scene manager looks for.
bool HasRootComponent(const ObjectDraft& scene, const ClassInfo& wanted) {
    for (const ObjectDraft& root : scene.Children) {
        for (const YamlNode& component : root.Components.Items) {
            const std::string name = component.Key.substr(0, component.Key.find('#'));
            if (FieldReader::FindClass(name, component.KeyWhere, "Component").IsA(wanted))
                return true;
        }
    }
    return false;
}

// A configured scene must be one that the scene manager registers, and its scene must carry a scene controller, or
// a sub-scene component, on an object of its top level; otherwise loading it would end on the loading screen.
class SceneChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        std::set<std::string, std::less<>> known;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class == &ClassOf<SceneManagerConfig>() && source->Yaml) {
                if (const YamlNode* list = source->Yaml->Find("KnownScenes"))
                    for (const YamlNode& scene : list->AsList())
                        known.insert(scene.AsText());
            }
        }
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class == &ClassOf<SceneConfig>() && source->Yaml)
                build.Errors.Try(source->Start(), [&] { Check(*source, known, build); });
        }
    }

private:
    static void Check(const ContentSource& source, const std::set<std::string, std::less<>>& known,
                      ContentBuild& build) {
        const YamlNode& record = *source.Yaml;
        const SourceLine where = record.Key.empty() ? source.Start() : record.KeyWhere;
        const std::string name = source.Name.substr(source.Name.rfind('/') + 1);
        if (!known.contains(name))
            throw ContentError(where, "the scene '{}' is not among the KnownScenes of SceneManagerConfig", name);
        const YamlNode* link = record.Find("Link");
        if (!link)
            throw ContentError(where, "the scene '{}' names no Link", name);
        const ContentSource& scene = build.Catalogue.Find(
            *link, "scene", [](const ContentSource& other) { return other.Kind == LinkKind::Scene; });
        if (!scene.Draft)
            return;
        if (!HasRootComponent(*scene.Draft, ClassOf<SceneController>()) &&
            !HasRootComponent(*scene.Draft, ClassOf<SubScene>()))
            throw ContentError(link->Where,
                               "the scene '{}' has no SceneController or SubScene on an object of its top level",
                               link->AsText());
    }
};

const RegisteredContentStep<SceneChecks> checks;

} // namespace
} // namespace corvane
