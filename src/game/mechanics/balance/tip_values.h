#pragma once

#include "game/mechanics/conditions/condition.h"

#include <span>

namespace corvane {

class Random;

// A group of loading-screen tips, each a key of the string table, and when the group may be shown. A group without a
// condition always may.
struct TipValues {
    Ptr<corvane::Condition> Condition;
    std::vector<std::string> Values;

    static void Describe(Fields<TipValues>& f);

    bool CanShow() const;
    // One group that may be shown, then one of its tips, each with equal chances; empty if there is none.
    static std::string Pick(std::span<const TipValues> tips, Random& random);
};

} // namespace corvane
