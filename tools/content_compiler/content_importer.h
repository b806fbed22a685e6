#pragma once

#include "content_compiler/content_source.h"

#include <memory>
#include <vector>

namespace corvane {

class ContentBuild;

// Turns one kind of source file into assets. A build takes all sources through each step before it starts the next,
// and notes whatever a step throws as an error of that source.
class ContentImporter {
public:
    // It is offered the files that end in `suffix` and lie under `folder`. Of several importers, the one with the
    // longer folder and then the longer suffix is asked first.
    explicit ContentImporter(std::string_view suffix, std::string_view folder = {})
        : _suffix(suffix), _folder(folder) {}
    virtual ~ContentImporter() = default;

    std::string_view Suffix() const { return _suffix; }
    std::string_view Folder() const { return _folder; }
    virtual bool Accepts(const ContentSource&) const { return true; }

    // Enters the source into the catalogue, or its constants into the build.
    virtual void Declare(ContentSource& source, ContentBuild& build) const = 0;
    // Works out what other sources need to know of this one. It runs on any thread and changes only its own source.
    virtual void Prepare(ContentSource&, ContentBuild&) const {}
    // Adds the source's assets or files to the build.
    virtual void Import(const ContentSource&, ContentBuild&) const {}
    // For what is made of many sources together.
    virtual void ImportTogether(const std::vector<const ContentSource*>&, ContentBuild&) const {}

private:
    std::string_view _suffix;
    std::string_view _folder;
};

// Makes files of the application package from the finished bundles and the catalogue.
class ContentOutput {
public:
    virtual ~ContentOutput() = default;
    virtual void Produce(ContentBuild& build) const = 0;
};

std::vector<std::unique_ptr<ContentImporter>>& ContentImporters();
std::vector<std::unique_ptr<ContentOutput>>& ContentOutputs();

// One constant of this type stands beside each importer or output, and passes on its constructor's arguments.
template <class T>
struct RegisteredContentStep {
    template <class... A>
    explicit RegisteredContentStep(A... arguments) {
        if constexpr (std::derived_from<T, ContentImporter>) {
            ContentImporters().push_back(std::make_unique<T>(arguments...));
        } else {
            ContentOutputs().push_back(std::make_unique<T>(arguments...));
        }
    }
};

} // namespace corvane
