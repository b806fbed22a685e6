#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"

namespace corvane {
namespace {

// An unlock tutorial stands at a place in the sequence from 1 on, since a new account has level 0 and a tutorial
// counts as done once the level reaches its index. A Tutorial unlock step is carried out by a target with the step of
// the same index, so the steps must reach as far as the unlock steps.
class TutorialChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class == &ClassOf<UnlockTutorial>() && source->Yaml)
                build.Errors.Try(source->Start(), [&] { Check(*source); });
        }
    }

private:
    static std::string Name(const ContentSource& source) { return source.Name.substr(source.Name.rfind('/') + 1); }

    static size_t Length(const YamlNode* list) { return list && list->IsList() ? list->AsList().size() : 0; }

    static void Check(const ContentSource& source) {
        const YamlNode& record = *source.Yaml;
        const YamlNode* index = record.Find("UnlockIndex");
        if (!index || index->AsInteger() < 1)
            throw ContentError(index ? index->Where : (record.Key.empty() ? source.Start() : record.KeyWhere),
                               "the unlock tutorial '{}' needs an UnlockIndex of 1 or more", Name(source));
        const YamlNode* unlockSteps = record.Find("UnlockSteps");
        if (!unlockSteps || !unlockSteps->IsList())
            return;
        const bool targeted = std::ranges::any_of(unlockSteps->AsList(), [](const YamlNode& step) {
            const YamlNode* type = step.IsMap() ? step.Find("StepType") : nullptr;
            return type && type->IsScalar() && type->AsText() == "Tutorial";
        });
        if (targeted && Length(record.Find("Steps")) < unlockSteps->AsList().size())
            throw ContentError(unlockSteps->Where,
                               "the unlock tutorial '{}' has a Tutorial step but fewer Steps than UnlockSteps",
                               Name(source));
    }
};

const RegisteredContentStep<TutorialChecks> checks;

} // namespace
} // namespace corvane
