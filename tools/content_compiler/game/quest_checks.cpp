#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/quests/quest_config.h"

namespace corvane {
namespace {

// The field that holds what a quest kind needs; kinds without one need 1.
constexpr std::string_view NeededCountFields[] = {"Count", "NeedCount", "NeedDistance"};

// A quest that needs nothing would be complete when it is given, and one that needs less than nothing never counts.
class QuestChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (!source->Class || !source->Class->IsA(ClassOf<IQuestConfig>()) || !source->Yaml)
                continue;
            build.Errors.Try(source->Start(), [&] {
                for (const std::string_view name : NeededCountFields) {
                    if (!source->Class->FindField(name))
                        continue;
                    if (const YamlNode* count = source->Yaml->Find(name)) {
                        if (count->AsNumber() <= 0)
                            throw ContentError(count->Where, "a quest's {} must be above 0", name);
                    } else if (ConfigBase::Create(*source->Class, 0, "").As<IQuestConfig>()->NeededCount() <= 0) {
                        throw ContentError(source->Yaml->Where, "a quest's {} must be set above 0", name);
                    }
                }
            });
        }
    }
};

const RegisteredContentStep<QuestChecks> checks;

} // namespace
} // namespace corvane
