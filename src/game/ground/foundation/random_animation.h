#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Starts its object's clips at random points, so that copies of one template do not move in step.
class AnimationRandomFrame final : public Component {
private:
    void OnStart() override;
};

// Gives parameters of its object's animator random values, each time that it is enabled.
class RandomGenerator final : public Component {
public:
    struct Range {
        std::string Name;
        float Min = 0;
        float Max = 0;

        static void Describe(Fields<Range>& f);
    };

    std::vector<Range> Ranges;

    static void Describe(Fields<RandomGenerator>& f);

    void UpdateRandoms();

private:
    void OnEnable() override { UpdateRandoms(); }
};

} // namespace corvane
