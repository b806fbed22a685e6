/*
 * Chooses a loading-screen tip in two draws: first a group among those whose condition passes,
 * then a text key within it.
 */
#include "game/mechanics/balance/tip_values.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/random.h"

namespace corvane {

void TipValues::Describe(Fields<TipValues>& f) {
    f("Condition", &TipValues::Condition);
    f("Values", &TipValues::Values);
}

const Registered<TipValues> registered;

bool TipValues::CanShow() const {
    return !Condition || Condition->Check();
}

std::string TipValues::Pick(std::span<const TipValues> tips, Random& random) {
    std::vector<const TipValues*> passing;
    for (const TipValues& group : tips) {
        try {
            if (group.CanShow())
                passing.push_back(&group);
        } catch (const std::exception& error) {
            // A group whose condition cannot be read is not shown; the others still are.
            Log::Exception(error);
        }
    }
    if (passing.empty())
        return {};
    // Groups weigh the same whatever their size. With one group of 1 tip and one of 10, the lone
    // tip comes up half the time and each of the others 1 time in 20.
    const TipValues& group = *random.Pick(passing);
    return group.Values.empty() ? std::string() : random.Pick(group.Values);
}

} // namespace corvane
