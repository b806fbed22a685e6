/*
 * Describes the serialized fields of transitions, quest conditions and the shared part of quest
 * configs, and answers questions about a config's title and store id. The Describe functions pair
 * field names with members, and the object at the end hands the three types to Registered.
 */
#include "game/model/quests/quest_config.h"

#include "base/fields/fields.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

void QuestTransition::Describe(Fields<QuestTransition>& f) {
    f("Type", &QuestTransition::Type);
    f("Presenter", &QuestTransition::Presenter);
    f("ModeConfig", &QuestTransition::ModeConfig);
}

// The base condition's fields are described first, then the three of this class.
void QuestCondition::Describe(Fields<QuestCondition>& f) {
    f.Base<BaseCondition>();
    f("QuestConfig", &QuestCondition::QuestConfig);
    f("NeedComplete", &QuestCondition::NeedComplete);
    f("Not", &QuestCondition::Not);
}

// A record that authors no ShowCondition keeps this one, whose result is forced to true, so the
// quest is shown. The class name is qualified because the member Condition hides it here.
IQuestConfig::IQuestConfig() : ShowCondition(Make<corvane::Condition>()) {
    ShowCondition->ForceResult = true;
    ShowCondition->ForceResultValue = true;
}

// The strings are the names used in the records; renaming a member is harmless as long as its
// string stays the same.
void IQuestConfig::Describe(Fields<IQuestConfig>& f) {
    f("Enabled", &IQuestConfig::Enabled);
    f("Group", &IQuestConfig::Group);
    f("ItemPrefab", &IQuestConfig::ItemPrefab);
    f("Transition", &IQuestConfig::Transition);
    f("CustomCollectLabel", &IQuestConfig::CustomCollectLabel);
    f("CustomCollectButtonState", &IQuestConfig::CustomCollectButtonState);
    f("CustomGoToLabel", &IQuestConfig::CustomGoToLabel);
    f("CustomGoToButtonState", &IQuestConfig::CustomGoToButtonState);
    f("Name", &IQuestConfig::Name);
    f("NameParameters", &IQuestConfig::NameParameters);
    f("Description", &IQuestConfig::Description);
    f("Icon", &IQuestConfig::Icon);
    f("Pinned", &IQuestConfig::Pinned);
    f("Order", &IQuestConfig::Order);
    f("Daily", &IQuestConfig::Daily);
    f("Once", &IQuestConfig::Once);
    f("AutoReward", &IQuestConfig::AutoReward);
    f("Hidden", &IQuestConfig::Hidden);
    f("AllowClientCounterChange", &IQuestConfig::AllowClientCounterChange);
    f("Condition", &IQuestConfig::Condition);
    f("ExpiredCondition", &IQuestConfig::ExpiredCondition);
    f("ClientCondition", &IQuestConfig::ClientCondition);
    f("ShowCondition", &IQuestConfig::ShowCondition);
    f("MainReward", &IQuestConfig::MainReward);
    f("HiddenRewards", &IQuestConfig::HiddenRewards);
    f("Tags", &IQuestConfig::Tags);
    f("GoogleAchievementId", &IQuestConfig::GoogleAchievementId);
    f("AppleAchievementId", &IQuestConfig::AppleAchievementId);
    f("PreviousQuest", &IQuestConfig::PreviousQuest);
    f("GameEvent", &IQuestConfig::GameEvent);
}

// Returns a reference, so an absent name needs an empty string that outlives the call.
const std::string& IQuestConfig::ConfigTitle() const {
    static const std::string none;
    return Name ? *Name : none;
}

// Absent parameters are passed on as an empty text, not left out.
std::string IQuestConfig::NameFormattedLocalized() const {
    return LocalizedWithVariables(ConfigTitle(), NameParameters.value_or(""));
}

// The game's stores of achievements are those of the Android build.
std::optional<std::string> IQuestConfig::AchievementId() const {
    return GoogleAchievementId;
}

namespace {
const Registered<QuestTransition, QuestCondition, IQuestConfig> registered;
}

} // namespace corvane
