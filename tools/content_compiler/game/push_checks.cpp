#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/social/notifications/push_notification_config.h"

namespace corvane {
namespace {

// A push's time is rounded to whole multiples of its period, so a period must be at least a second.
class PushChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class != &ClassOf<PushNotificationConfig>() || !source->Yaml)
                continue;
            build.Errors.Try(source->Start(), [&] {
                if (const YamlNode* period = source->Yaml->Find("NotifyPeriod"); period && period->AsInteger() < 1)
                    throw ContentError(period->Where, "a push's NotifyPeriod must be at least 1 second");
            });
        }
    }
};

const RegisteredContentStep<PushChecks> checks;

} // namespace
} // namespace corvane
