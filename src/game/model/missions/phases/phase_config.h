#pragma once

#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_link.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The named steps of a phase machine, in step order: a step's number is its index.
//
//     Platform: {PhaseSteps: [closed, opening, open]}
class PhaseConfig final : public ConfigBase {
public:
    std::optional<std::vector<std::string>> PhaseSteps;

    static void Describe(Fields<PhaseConfig>& f);

    // The same record or the same id; two missing configs are the same too.
    static bool Same(const Ptr<PhaseConfig>& a, const Ptr<PhaseConfig>& b);
    static bool Same(const ConfigLink<PhaseConfig>& a, const ConfigLink<PhaseConfig>& b) {
        return Same(a.Config(), b.Config());
    }
};

} // namespace corvane
