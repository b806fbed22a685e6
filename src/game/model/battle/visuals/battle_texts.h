#pragma once

#include "engine/scene/component.h"

#include <string>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class Label;

// The word for the mission's end, won or lost, with its own animation.
class GameMissionResultText final : public Component {
public:
    Ref<Label> Text;
    std::string VictoryText;
    std::string FailText;
    bool ToUpper = false;

    static void Describe(Fields<GameMissionResultText>& f);

    void OnEnable() override;

private:
    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _victoryAnimationClip;
    Ptr<AnimationClip> _failAnimationClip;
};

// The number of the stage, shown as a battle starts.
class StageNumberController final : public Component {
public:
    static void Describe(Fields<StageNumberController>& f);

    void OnEnable() override;

private:
    Ref<Label> _text;
    std::string _stageNumberString;
};

} // namespace corvane
