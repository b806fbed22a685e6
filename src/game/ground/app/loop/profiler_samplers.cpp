/*
 * Defines the samplers that the loop's call times are added to, and turns their counts into a text
 * report. Reset and Report go over two lists in turn: the fixed array from All and the growing one
 * from EnlistedList. Both lists hold bare pointers and own nothing, so an enlisted sampler has to
 * live as long as they are used. Nothing here locks, so Enlist, Reset and Report must not run at
 * the same time on different threads.
 */
#include "game/ground/app/loop/profiler_samplers.h"

#include "base/format.h"

#include <algorithm>
#include <vector>

namespace corvane {

// A sampler keeps a string_view of its name, so the text must outlive it, as these literals do.
ProfilerSampler ProfilerSamplers::Network("Network");
ProfilerSampler ProfilerSamplers::Tutorial("Tutorial");
ProfilerSampler ProfilerSamplers::Time("Time");
ProfilerSampler ProfilerSamplers::Collision("Collision");
ProfilerSampler ProfilerSamplers::Gameplay("Gameplay");
ProfilerSampler ProfilerSamplers::GameplayWeapon("GameplayWeapon");
ProfilerSampler ProfilerSamplers::GameplaySlotPoint("GameplaySlotPoint");
ProfilerSampler ProfilerSamplers::GameplayEffect("GameplayEffect");
ProfilerSampler ProfilerSamplers::FX("FX");
ProfilerSampler ProfilerSamplers::ScriptableAnimation("ScriptableAnimation");
ProfilerSampler ProfilerSamplers::InverseKinematics("InverseKinematics");
ProfilerSampler ProfilerSamplers::UI("UI");
ProfilerSampler ProfilerSamplers::Project("Project");
ProfilerSampler ProfilerSamplers::Device("Device");
ProfilerSampler ProfilerSamplers::Debug("Debug");
ProfilerSampler ProfilerSamplers::Input("Input");

const std::array<ProfilerSampler*, ProfilerSamplers::Count>& ProfilerSamplers::All() {
    // Count sets the size. With too few entries the rest would be null, and Reset and Report would
    // follow them; too many do not compile.
    static const std::array<ProfilerSampler*, Count> all{&Network,
                                                         &Tutorial,
                                                         &Time,
                                                         &Collision,
                                                         &Gameplay,
                                                         &GameplayWeapon,
                                                         &GameplaySlotPoint,
                                                         &GameplayEffect,
                                                         &FX,
                                                         &ScriptableAnimation,
                                                         &InverseKinematics,
                                                         &UI,
                                                         &Project,
                                                         &Device,
                                                         &Debug,
                                                         &Input};
    return all;
}

std::vector<ProfilerSampler*>& ProfilerSamplers::EnlistedList() {
    // Made on first use: the samplers enlist themselves as their files start up, in no order among the files.
    static std::vector<ProfilerSampler*> enlisted;
    return enlisted;
}

void ProfilerSamplers::Enlist(ProfilerSampler& sampler) {
    std::vector<ProfilerSampler*>& enlisted = EnlistedList();
    // Compared by address, not by name: two samplers that share a name both stay and get a line
    // each.
    if (std::ranges::find(enlisted, &sampler) == enlisted.end())
        enlisted.push_back(&sampler);
}

void ProfilerSamplers::Reset() {
    for (ProfilerSampler* sampler : All())
        sampler->Reset();
    for (ProfilerSampler* sampler : EnlistedList())
        sampler->Reset();
}

std::string ProfilerSamplers::Report() {
    std::vector<const ProfilerSampler*> counted;
    for (const ProfilerSampler* sampler : All()) {
        // Leaving out samplers without calls also keeps the division by Calls below from dividing
        // by zero.
        if (sampler->Calls() > 0)
            counted.push_back(sampler);
    }
    for (const ProfilerSampler* sampler : EnlistedList()) {
        if (sampler->Calls() > 0)
            counted.push_back(sampler);
    }
    // Stable, so samplers with equal times keep their list order, with those of All before the
    // enlisted ones.
    std::ranges::stable_sort(counted, [](auto* a, auto* b) { return a->Time() > b->Time(); });
    std::string report;
    // For 4 calls that took 2 ms in total, the last figure is 2 * 1000 / 4 = 500 microseconds a
    // call.
    for (const ProfilerSampler* sampler : counted)
        report += Args("{0} {1} calls {2:F3} ms {3:F3} us a call\n", sampler->Name(), sampler->Calls(),
                       sampler->Milliseconds(), sampler->Milliseconds() * 1000 / static_cast<double>(sampler->Calls()));
    return report;
}

} // namespace corvane
