#include "engine/text/text_faults.h"

#include "base/log.h"

#include <unordered_set>

namespace corvane {

void ReportTextFault(std::string message) {
    constexpr size_t mostFaults = 1000; // Texts also come from other players.
    static std::unordered_set<std::string> reported;
    if (reported.size() < mostFaults && reported.insert(message).second)
        Log::Warning(message);
}

} // namespace corvane
