/*
 * Names the fields of the tutorial configs and of their steps, registers the three config types
 * and gives bounds-checked access to the steps. Each Describe binds field names to members; the
 * two step types have their own because they sit inside a config and are not registered
 * themselves. A reader takes the number of steps from StepCount, fetches each by index and must
 * expect null, since an entry of the list may be empty.
 */
#include "game/model/mechanics/tutorial/tutorial_config.h"

#include "base/fields/fields.h"

namespace corvane {

void StepConfig::Describe(Fields<StepConfig>& f) {
    f("ClickCount", &StepConfig::ClickCount);
    f("CompleteTimer", &StepConfig::CompleteTimer);
    f("Delay", &StepConfig::Delay);
    f("GameplayTimeScale", &StepConfig::GameplayTimeScale);
    f("GameplayTimeScaleTime", &StepConfig::GameplayTimeScaleTime);
    f("GameplayPauseSounds", &StepConfig::GameplayPauseSounds);
    f("HideVisual", &StepConfig::HideVisual);
    f("QuestConfig", &StepConfig::QuestConfig);
    f("SlotKind", &StepConfig::SlotKind);
    f("SlotPointType", &StepConfig::SlotPointType);
    f("SlotType", &StepConfig::SlotType);
    f("StartDelay", &StepConfig::StartDelay);
    f("StepType", &StepConfig::StepType);
    f("SwipeDistance", &StepConfig::SwipeDistance);
}

void TutorialConfig::Describe(Fields<TutorialConfig>& f) {
    f.With(ConfigTypeId{4200});
    f("Version", &TutorialConfig::Version);
    f("CustomStatisticEvent", &TutorialConfig::CustomStatisticEvent);
    f("FacebookEvent", &TutorialConfig::FacebookEvent);
    f("NuvraEventId", &TutorialConfig::NuvraEventId);
    f("NuvraEventValue", &TutorialConfig::NuvraEventValue);
    f("Name", &TutorialConfig::Name);
    f("OnlySendCustomStatisticEvent", &TutorialConfig::OnlySendCustomStatisticEvent);
    f("RuleData", &TutorialConfig::RuleData);
    f("Steps", &TutorialConfig::Steps);
    f("TutorialObject", &TutorialConfig::TutorialObject);
    f("MenuType", &TutorialConfig::MenuType);
    f("CameraPointTag", &TutorialConfig::CameraPointTag);
}

int32_t TutorialConfig::StepCount() const {
    return Steps ? static_cast<int32_t>(Steps->size()) : 0;
}

const StepConfig* TutorialConfig::Step(int32_t index) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With
    // three steps, 0 to 2 pass, while -1 and 3 give null.
    if (!Steps || index < 0 || index >= static_cast<int32_t>(Steps->size()))
        return nullptr;
    const std::optional<StepConfig>& step = (*Steps)[static_cast<size_t>(index)];
    // An empty entry is counted by StepCount but has no step to give.
    return step ? &*step : nullptr;
}

void UnlockTutorialStep::Describe(Fields<UnlockTutorialStep>& f) {
    f("DescriptionText", &UnlockTutorialStep::DescriptionText);
    f("LockAnotherUI", &UnlockTutorialStep::LockAnotherUI);
    f("Material", &UnlockTutorialStep::Material);
    f("Sprite", &UnlockTutorialStep::Sprite);
    f("StepMenuType", &UnlockTutorialStep::StepMenuType);
    f("StepType", &UnlockTutorialStep::StepType);
    f("WindowForOpen", &UnlockTutorialStep::WindowForOpen);
    f("OpenPresenter", &UnlockTutorialStep::OpenPresenter);
}

void UnlockTutorial::Describe(Fields<UnlockTutorial>& f) {
    // Brings in the base fields, Steps among them, so an unlock tutorial carries two separate
    // lists.
    f.Base<TutorialConfig>();
    f.With(ConfigTypeId{4201});
    f("OpenWindowPrefab", &UnlockTutorial::OpenWindowPrefab);
    f("StartDelay", &UnlockTutorial::StartDelay);
    f("UnlockIndex", &UnlockTutorial::UnlockIndex);
    f("UnlockPrefab", &UnlockTutorial::UnlockPrefab);
    f("UnlockSteps", &UnlockTutorial::UnlockSteps);
}

// Counts UnlockSteps alone, while the inherited Step still reads Steps. With five unlock steps and
// two Steps, StepCount is 5 and Step(3) is null.
int32_t UnlockTutorial::StepCount() const {
    return UnlockSteps ? static_cast<int32_t>(UnlockSteps->size()) : 0;
}

const UnlockTutorialStep* UnlockTutorial::UnlockStep(int32_t index) const {
    // Same bounds as in TutorialConfig::Step, but against UnlockSteps.
    if (!UnlockSteps || index < 0 || index >= static_cast<int32_t>(UnlockSteps->size()))
        return nullptr;
    const std::optional<UnlockTutorialStep>& step = (*UnlockSteps)[static_cast<size_t>(index)];
    return step ? &*step : nullptr;
}

void TutorialManagerConfig::Describe(Fields<TutorialManagerConfig>& f) {
    f.With(ConfigTypeId{4202});
    f.With(LinksMayBeEmpty{});
    f("Tutorials", &TutorialManagerConfig::Tutorials);
    f("Unlocks", &TutorialManagerConfig::Unlocks);
    f("IgnoreHardTutorials", &TutorialManagerConfig::IgnoreHardTutorials);
    f("CheckScreenTutorials", &TutorialManagerConfig::CheckScreenTutorials);
}

namespace {
// An object at namespace scope, so its constructor runs without a call from other code. A new
// config type must join this list.
const Registered<TutorialConfig, UnlockTutorial, TutorialManagerConfig> registered;
}

} // namespace corvane
