#pragma once

#include "content_compiler/yaml/yaml_names.h"

#include <functional>
#include <list>

namespace corvane {

// A scene object as its author describes it, with every nested template and override already worked in.
struct ObjectDraft {
    // What paths call it. Also its name, unless `name:` gives another.
    std::string Key;
    SourceLine Where;
    // The use of a template that declared this object.
    int Scope = 0;
    // The uses of templates whose root this object is.
    std::vector<int> RootOf;
    // Maps: position, layer and the like; and the components, by class name with an optional "#label".
    YamlNode Properties;
    YamlNode Components;
    std::list<ObjectDraft> Children;

    // Follows a path such as "barrel/tip".
    ObjectDraft* Find(std::string_view path);

    static std::string_view ClassNameOf(const YamlNode& component) {
        return std::string_view(component.Key).substr(0, component.Key.find('#'));
    }
};

// Turns the YAML of a template or a scene into drafts: it fills in parameters, brings in the templates named by `use`
// and `extends`, and lays the overrides on top of them.
class DraftExpander {
public:
    struct Source {
        std::string Name;
        const YamlNode* Yaml; // Null if the file could not be parsed, which has been told already.
    };
    // Throws if there is no such template.
    using FindTemplate = std::function<Source(const YamlNode& name)>;

    DraftExpander(const YamlNames& constants, FindTemplate find, ContentErrors& errors)
        : _constants(constants), _find(std::move(find)), _errors(errors) {}

    ObjectDraft Expand(const Source& source);

    // Whether the template has a parameter with no default. It then exists only to be used by others.
    static bool IsAbstract(const YamlNode& yaml);

private:
    void Include(ObjectDraft& draft, const Source& source, const YamlNode* arguments, SourceLine where);
    YamlNames BindParameters(const YamlNode& yaml, const YamlNode* arguments, int scope, SourceLine where);
    void Apply(ObjectDraft& draft, const YamlNode& body);
    void ApplyEntry(ObjectDraft& draft, const YamlNode& entry);
    void ApplyChild(ObjectDraft& parent, const YamlNode& entry);

    const YamlNames& _constants;
    FindTemplate _find;
    ContentErrors& _errors;
    std::vector<const YamlNode*> _including;
    int _scopes = 0;
};

} // namespace corvane
