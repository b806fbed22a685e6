#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {
namespace {

// The briefing lays its rewards out by the first entry of RewardSizes that fits, and by the last when none does: a
// list that is there must have one.
class RewardSizesChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class != &ClassOf<UIPrefabConfig>() || !source->Yaml)
                continue;
            const YamlNode* sizes = source->Yaml->Find("RewardSizes");
            if (!sizes)
                continue;
            build.Errors.Try(sizes->Where, [&] {
                if (sizes->AsList().empty())
                    throw ContentError(sizes->Where, "RewardSizes needs at least one entry");
            });
        }
    }
};

const RegisteredContentStep<RewardSizesChecks> rewardSizesChecks;

} // namespace
} // namespace corvane
