/*
 * Describes the performance settings field by field and answers the manager's lookups. Conditions
 * and limits share one search that walks down the tiers, but a missing condition gives null and a
 * missing limit gives DefaultLimit. Rates are looked up by position instead.
 */
#include "game/ground/app/performance/performance_manager_config.h"

#include "base/fields/fields.h"
#include "game/ground/content/configs/record_stream.h"

namespace corvane {
namespace {

using Config = PerformanceManagerConfig;

// Tries the given tier first and then each lower one down to the lowest allowed. If a tier is
// listed twice, the first entry wins. The result points into the vector, so it lasts only until
// the vector changes.
template <class Entry>
const Entry* NearestAtOrBelow(const std::vector<Entry>& entries, GraphicsTier tier, GraphicsTier lowest) {
    for (int value = static_cast<int>(tier); value >= static_cast<int>(lowest); --value) {
        const auto found = std::ranges::find(entries, static_cast<GraphicsTier>(value), &Entry::Tier);
        if (found != entries.end())
            return &*found;
    }
    return nullptr;
}

} // namespace

const Config::Limit Config::DefaultLimit{1, 1, 60};

void Config::Limit::Describe(Fields<Limit>& f) {
    f.With(StoredWithPresence{});
    f("Scale", &Limit::Scale);
    f("VSync", &Limit::VSync);
    f("FrameRate", &Limit::FrameRate);
}

void Config::TierCondition::Describe(Fields<TierCondition>& f) {
    f.With(StoredWithPresence{});
    f("Tier", &TierCondition::Tier);
    f("IgnoredModels", &TierCondition::IgnoredModels);
}

void Config::TierLimit::Describe(Fields<TierLimit>& f) {
    f.With(StoredWithPresence{});
    f("Tier", &TierLimit::Tier);
    f("Limit", &TierLimit::Limit);
}

void Config::Describe(Fields<Config>& f) {
    f.With(ConfigTypeId{1008});
    f("Conditions", &Config::Conditions);
    f("Limits", &Config::Limits);
    f("Rates", &Config::Rates);
    f("MaxRateAtStart", &Config::MaxRateAtStart);
    f("FpsInterval", &Config::FpsInterval);
    f("DelayAfterStart", &Config::DelayAfterStart);
    f("DelayAfterPause", &Config::DelayAfterPause);
    f("LowInterval", &Config::LowInterval);
    f("LowThreshold", &Config::LowThreshold);
    f("HighInterval", &Config::HighInterval);
    f("HighThreshold", &Config::HighThreshold);
    f("MarkForwardInterval", &Config::MarkForwardInterval);
}

const Registered<Config> registered;

// Models are compared as whole strings, with case. A condition with no ignored models accepts
// every device.
bool Config::TierCondition::Check(std::string_view model) const {
    return std::ranges::count(IgnoredModels, model) == 0;
}

const Config::TierCondition* Config::GetCondition(GraphicsTier tier) const {
    // The search stops at Tier2, so the lowest tier gives null, which ends the manager's descent.
    return NearestAtOrBelow(Conditions, tier, GraphicsTier::Tier2);
}

const Config::Limit& Config::GetLimit(GraphicsTier tier) const {
    const TierLimit* found = NearestAtOrBelow(Limits, tier, GraphicsTier::Tier1);
    return found ? found->Limit : DefaultLimit;
}

const Config::Limit& Config::GetRateLimit(int rate) const {
    // Positions count from 0, and a rate past the end takes the last entry: with three entries,
    // rate 3 gets the third.
    return Rates.empty() ? DefaultLimit : Rates[std::clamp(rate, 0, static_cast<int>(Rates.size()) - 1)];
}

} // namespace corvane
