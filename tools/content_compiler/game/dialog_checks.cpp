/*
 * Reports every dialog record in the catalogue whose Messages field is missing, null, none or an
 * empty list, with a Try for each dialog.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/presentation/screens/dialog/dialog_presenter.h"

namespace corvane {
namespace {

// A dialog without lines would open and fade out again at the first tap, with nothing said.
class DialogChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class == &ClassOf<DialogPresenterConfig>() && source->Yaml)
                build.Errors.Try(source->Start(), [&] { Check(*source); });
        }
    }

private:
    static void Check(const ContentSource& source) {
        const YamlNode& record = *source.Yaml;
        const YamlNode* messages = record.Find("Messages");
        // The tests run from left to right, so AsList is reached only by a node that holds a
        // value. In the error, a name such as "story/intro" is cut to "intro"; one without a slash
        // stays whole, because npos + 1 wraps to 0.
        if (!messages || messages->IsNull() || messages->IsNone() || messages->AsList().empty())
            throw ContentError(messages ? messages->Where : (record.Key.empty() ? source.Start() : record.KeyWhere),
                               "the dialog '{}' has no Messages", source.Name.substr(source.Name.rfind('/') + 1));
    }
};

const RegisteredContentStep<DialogChecks> checks;

} // namespace
} // namespace corvane
