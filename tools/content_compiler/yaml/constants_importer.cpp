#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"

namespace corvane {
namespace {

// Named values for every file to use. A constant may use those above it and those of files that sort before its own.
class ConstantsImporter final : public ContentImporter {
public:
    ConstantsImporter() : ContentImporter(".constants.yaml") {}

    void Declare(ContentSource& source, ContentBuild& build) const override {
        if (!source.Yaml)
            return;
        build.DependOn(source.Text);
        for (const YamlNode& entry : source.Yaml->AsMap()) {
            build.Errors.Try(entry.Where, [&] {
                if (const YamlNode* other = build.Constants.Find(entry.Key))
                    throw ContentError(entry.KeyWhere, "'{}' is defined in {} already", entry.Key,
                                       other->KeyWhere.File);
                if (entry.IsNull())
                    throw ContentError(entry.Where, "'{}' has no value; a colour needs quotes", entry.Key);
                build.Constants.Set(entry.Key, build.Constants.Substitute(entry, YamlNode::NoScope, build.Errors));
            });
        }
    }
};

const RegisteredContentStep<ConstantsImporter> registered;

} // namespace
} // namespace corvane
