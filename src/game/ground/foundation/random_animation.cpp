/*
 * Varies animation between copies of an object, by moving clips to random times at the start and
 * by writing random numbers into animator parameters. The described fields and method let data
 * fill the ranges and let UpdateRandoms be called by name.
 */
#include "game/ground/foundation/random_animation.h"

#include "base/math/random.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace corvane {

void RandomGenerator::Range::Describe(Fields<Range>& f) {
    f.Positional();
    f("Name", &Range::Name).Required();
    f("Min", &Range::Min);
    f("Max", &Range::Max);
}

void RandomGenerator::Describe(Fields<RandomGenerator>& f) {
    f("Ranges", &RandomGenerator::Ranges);
    f.Method("UpdateRandoms", &RandomGenerator::UpdateRandoms);
}

const Registered<AnimationRandomFrame, RandomGenerator> registered;

void AnimationRandomFrame::OnStart() {
    const Ref<AnimationPlayer> player = Node().GetComponent<AnimationPlayer>();
    // Each clip draws its own number, as a fraction of its length.
    for (const Ptr<ClipState>& state : player->States())
        state->SetNormalizedTime(Random::Current().Range(0.0f, 1.0f));
    if (player->PlayAutomatically)
        return;
    // A player that does not start by itself is played just long enough to take one sample, which
    // poses the object at its random point without letting it run on.
    player->Play();
    player->Sample();
    player->Stop();
}

void RandomGenerator::UpdateRandoms() {
    const Ref<Animator> animator = Node().GetComponent<Animator>();
    if (!animator)
        return;
    for (const Range& range : Ranges)
        animator->SetFloat(range.Name, Random::Current().Range(range.Min, range.Max));
}

} // namespace corvane
