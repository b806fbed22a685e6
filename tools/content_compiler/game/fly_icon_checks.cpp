/*
 * Refuses a fly icon manager config, or one of a derived class, whose FlyItemIconSpeed is missing,
 * zero or negative.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/presentation/kit/rewards/fly_icon_manager_config.h"

namespace corvane {
namespace {

// An item icon without a speed would never reach its counter.
class FlyIconChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (!source->Class || !source->Class->IsA(ClassOf<FlyIconManagerConfig>()) || !source->Yaml)
                continue;
            build.Errors.Try(source->Start(), [&] {
                const YamlNode* speed = source->Yaml->Find("FlyItemIconSpeed");
                // A missing field is refused too, not left to a default. It has no node to point
                // at, so the error goes to the record's place, while a value such as 0 or -5 is
                // reported where it stands.
                if (!speed)
                    throw ContentError(source->Yaml->Where, "FlyItemIconSpeed must be set above 0");
                if (speed->AsNumber() <= 0)
                    throw ContentError(speed->Where, "FlyItemIconSpeed must be above 0");
            });
        }
    }
};

const RegisteredContentStep<FlyIconChecks> checks;

} // namespace
} // namespace corvane
