/*
 * Carries YAML templates and scenes through the build. Declare enters a source in the catalogue,
 * Prepare expands it into source.Draft, and Import queues a job in which TemplateBuilder turns
 * that draft into bytes. Prepare looks up nested templates in the catalogue, so they must have
 * been declared by then. One class serves both kinds, told apart by _kind.
 */
#include "content_compiler/content_importer.h"
#include "content_compiler/templates/template_builder.h"

namespace corvane {
namespace {

// Scopes and RootOf are included because they decide which object a name refers to, even where the
// fields are equal. The braces record nesting, so children "b" and "c" side by side differ from
// "c" inside "b".
void AppendFingerprint(const ObjectDraft& draft, std::string& out) {
    out += fmt::format("{{{} {} {}\n", draft.Scope, fmt::join(draft.RootOf, ","), draft.Key);
    draft.Properties.AppendFingerprint(out);
    draft.Components.AppendFingerprint(out);
    for (const ObjectDraft& child : draft.Children)
        AppendFingerprint(child, out);
    out += '}';
}

// This runs on the expanded draft, so it also reports what a template used at the top of the scene
// put on the root.
void CheckSceneRoot(const ObjectDraft& root, ContentErrors& errors) {
    for (const YamlNode* map : {&root.Properties, &root.Components}) {
        for (const YamlNode& entry : map->Items)
            errors.Add(
                ContentError(entry.KeyWhere, "a scene is no object; '{}' belongs on one of its children", entry.Key));
    }
}

// Templates, which are YAML files that name no `type`, and scenes.
class TemplateImporter final : public ContentImporter {
public:
    TemplateImporter(std::string_view suffix, LinkKind kind) : ContentImporter(suffix), _kind(kind) {}

    bool Accepts(const ContentSource& source) const override {
        return IsScene() || !source.Yaml || !source.Yaml->Find("type");
    }

    void Declare(ContentSource& source, ContentBuild& build) const override {
        // One that needs arguments can only be nested, so it is of no class that a link or a reference could ask for.
        const bool isObject = !IsScene() && !(source.Yaml && DraftExpander::IsAbstract(*source.Yaml));
        build.Catalogue.Declare(source, IsScene() ? ".scene" : ".template",
                                isObject ? &ClassOf<SceneObject>() : nullptr, _kind);
    }

    void Prepare(ContentSource& source, ContentBuild& build) const override {
        if (IsScene() && DraftExpander::IsAbstract(*source.Yaml))
            throw ContentError(source.Start(), "a scene takes no arguments, so no parameter can be required");
        // Such a template gets no draft, which is how Import knows to pass over it.
        if (DraftExpander::IsAbstract(*source.Yaml))
            return;
        const auto find = [&](const YamlNode& name) {
            // Templates may nest templates only; a scene may also nest other scenes, but is never
            // offered itself.
            const ContentSource& found = build.Catalogue.Find(name, "template", [&](const ContentSource& other) {
                return other.Path.ends_with(".template") ||
                       (IsScene() && other.Kind == LinkKind::Scene && &other != &source);
            });
            return DraftExpander::Source{found.Name, found.Yaml ? &*found.Yaml : nullptr};
        };
        // "ui/button" becomes "button". Without a slash, npos + 1 wraps to 0 and the whole name
        // stays.
        const std::string name = source.Name.substr(source.Name.rfind('/') + 1);
        source.Draft = DraftExpander(build.Constants, find, build.Errors).Expand({name, &*source.Yaml});
        if (IsScene())
            CheckSceneRoot(*source.Draft, build.Errors);
    }

    void Import(const ContentSource& source, ContentBuild& build) const override {
        if (!source.Draft)
            return;
        // Others refer to the components of its root by their place.
        for (const YamlNode& component : source.Draft->Components.Items)
            build.DependOn(source.Path + component.Key);
        AssetJob job{&source, source.Path, std::string(IsScene() ? StoredSceneClass : StoredTemplateClass)};
        // Taken from the expanded draft, so a change that a nested template makes to the result
        // changes this too.
        AppendFingerprint(*source.Draft, job.Fingerprint);
        job.ReadsFields = true;
        // The job holds references to the source and the build, so both must outlive it and the
        // draft must stay in place.
        job.Make = [&](ContentErrors& errors) {
            return TemplateBuilder(build, source.Kind == LinkKind::Scene, errors).Build(*source.Draft);
        };
        build.AddAsset(std::move(job));
    }

private:
    bool IsScene() const { return _kind == LinkKind::Scene; }

    LinkKind _kind;
};

const RegisteredContentStep<TemplateImporter> templates(".yaml", LinkKind::Asset);
const RegisteredContentStep<TemplateImporter> scenes(".scene.yaml", LinkKind::Scene);

} // namespace
} // namespace corvane
