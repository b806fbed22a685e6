/*
 * Fills battle labels at the moment they are enabled, from the state of the battle at that time.
 * The result text picks its wording and its clip from one test, so the two agree; the stage number
 * writes its label only while a battle is running. Neither listens for later changes, so enabling
 * again is what refreshes them.
 */
#include "game/model/battle/visuals/battle_texts.h"

#include "base/fields/fields.h"
#include "base/text.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/gameplay_manager.h"

namespace corvane {
namespace {

const Registered<GameMissionResultText, StageNumberController> registered;

// Anything but a completed battle counts as lost, including no battle or one without data.
bool Won() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay && gameplay->Data() && gameplay->Data()->State == GameplayState::Completed;
}

} // namespace

void GameMissionResultText::Describe(Fields<GameMissionResultText>& f) {
    f("Text", &GameMissionResultText::Text);
    f("_animation", &GameMissionResultText::_animation);
    f("_victoryAnimationClip", &GameMissionResultText::_victoryAnimationClip);
    f("_failAnimationClip", &GameMissionResultText::_failAnimationClip);
    f("VictoryText", &GameMissionResultText::VictoryText);
    f("FailText", &GameMissionResultText::FailText);
    f("ToUpper", &GameMissionResultText::ToUpper);
}

void GameMissionResultText::OnEnable() {
    const bool won = Won();
    if (Text) {
        const std::string& key = won ? VictoryText : FailText;
        // The label's present text is passed as the fallback of the lookup, and is used as it
        // stands when there are no strings; upper-casing applies either way.
        std::string text =
            StringSystem::Strings ? StringSystem::Strings->GetValueByKey(key, Text->Text()) : std::string(Text->Text());
        Text->SetText(ToUpper ? Text::ToUpper(text) : text);
    }
    // Both clips are required although only one is played; with either missing there is no
    // animation.
    if (_animation && _victoryAnimationClip && _failAnimationClip) {
        const Ptr<AnimationClip>& clip = won ? _victoryAnimationClip : _failAnimationClip;
        const std::string name = clip->Name();
        // The clip is added only if its name has no state yet, so enabling again reuses the first
        // one.
        if (!_animation->State(name))
            _animation->AddClip(clip, name);
        _animation->Play(name, PlayMode::StopAll);
    }
}

void StageNumberController::Describe(Fields<StageNumberController>& f) {
    f("_text", &StageNumberController::_text);
    f("_stageNumberString", &StageNumberController::_stageNumberString);
}

void StageNumberController::OnEnable() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!_text || !gameplay || !gameplay->IsRunning())
        return;
    // Without a key or strings the bare number is shown.
    _text->SetText(_stageNumberString.empty() || !StringSystem::Strings
                       ? std::string("1")
                       : LocalizedWithVariables(_stageNumberString, 1));
}

} // namespace corvane
