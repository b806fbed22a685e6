#pragma once

#include "base/fields/class_info.h"
#include "content_compiler/templates/object_draft.h"

#include <optional>
#include <string>

namespace corvane {

class ContentImporter;

// One file of the content folder, and the asset that it becomes.
struct ContentSource {
    std::string File;     // As errors name it.
    std::string Relative; // "ui/kit/button.yaml"
    std::string Text;
    std::optional<YamlNode> Yaml; // Absent unless the file is YAML that parses.
    const ContentImporter* Importer = nullptr;

    // The rest is set by ContentCatalogue::Declare.
    std::string Name;   // "ui/kit/button"
    std::string Path;   // "Assets/Bundles/ui/kit/button.template"
    std::string Bundle; // "ui"
    uint32_t Id = 0;
    LinkKind Kind = LinkKind::None;
    const ClassInfo* Class = nullptr; // Null for a scene.

    // For a scene, and for a template that needs no arguments.
    std::optional<ObjectDraft> Draft;

    SourceLine Start() const { return {File, 1}; }
};

} // namespace corvane
