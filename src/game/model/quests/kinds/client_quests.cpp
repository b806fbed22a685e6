/*
 * Ties the settings of five quest kinds to named fields. Each Describe sets the type's numeric
 * config id, takes in the fields of IQuestConfig and pairs string keys with members. The object at
 * the end lists the same five types and is built during static initialization, with no call from
 * other code.
 */
#include "game/model/quests/kinds/client_quests.h"

#include "base/fields/fields.h"

namespace corvane {

void ConditionQuestConfig::Describe(Fields<ConditionQuestConfig>& f) {
    f.With(ConfigTypeId{59});
    f.Base<IQuestConfig>();
    f("CompleteCondition", &ConditionQuestConfig::CompleteCondition);
}

void GoToUrlQuestConfig::Describe(Fields<GoToUrlQuestConfig>& f) {
    f.With(ConfigTypeId{65});
    f.Base<IQuestConfig>();
    f("Url", &GoToUrlQuestConfig::Url);
}

void RangeTimeQuestConfig::Describe(Fields<RangeTimeQuestConfig>& f) {
    f.With(ConfigTypeId{74});
    f.Base<IQuestConfig>();
    // Both bounds are offsets within a day, so 3600 stands for 01:00 and not for a calendar time.
    f("BeginTime", &RangeTimeQuestConfig::BeginTime);
    f("EndTime", &RangeTimeQuestConfig::EndTime);
    f("NotificationConfig", &RangeTimeQuestConfig::NotificationConfig);
}

void SocialNetworkLoginQuestConfig::Describe(Fields<SocialNetworkLoginQuestConfig>& f) {
    f.With(ConfigTypeId{80});
    f.Base<IQuestConfig>();
    f("SocialNetwork", &SocialNetworkLoginQuestConfig::SocialNetwork);
}

void ViewVideoAdQuestConfig::Describe(Fields<ViewVideoAdQuestConfig>& f) {
    f.With(ConfigTypeId{87});
    f.Base<IQuestConfig>();
    f("NeedCount", &ViewVideoAdQuestConfig::NeedCount);
}

namespace {
const Registered<ConditionQuestConfig, GoToUrlQuestConfig, RangeTimeQuestConfig, SocialNetworkLoginQuestConfig,
                 ViewVideoAdQuestConfig>
    registered;
}

} // namespace corvane
