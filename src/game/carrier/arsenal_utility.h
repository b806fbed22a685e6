#pragma once

#include <cstdint>
#include <optional>

// What the core-level table of the carrier's balance says.
namespace corvane::ArsenalUtility {

// The highest level whose progress threshold is met: the last entry, in stored order, whose MinProgress is not above
// the progress. None when no entry qualifies or there is no carrier balance.
std::optional<int32_t> GetCoreLevelByProgress(int32_t progress);

} // namespace corvane::ArsenalUtility
