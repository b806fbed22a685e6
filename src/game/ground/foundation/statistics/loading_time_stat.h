#pragma once

#include "base/date_time.h"
#include "base/signal.h"

#include <optional>

namespace corvane {

enum class TimePointType { Incremental, OpenInterval, CloseInterval };

// Times are in whole milliseconds.
struct StatPointInfo {
    TimePointType Type = TimePointType::Incremental;
    int64_t Frame = 0;
    int64_t Offset = 0;
    int64_t Duration = -1;
    std::string Message;
    int64_t TotalAllocated = 0; // Bytes.
};

struct StatisticInfo {
    std::optional<std::string> Score; // The scope's name.
    std::vector<StatPointInfo> StatPoints;
    int64_t Duration = 0;
    DateTime StartTime;
};

// Measures one loading sequence at a time, with named intervals inside it, and logs a report at its end.
namespace LoadingTimeStat {

inline Signal<const StatisticInfo&> NewStatisticEvent;

void Start(std::optional<std::string> scope);
// The first opening of a name counts, and closing one that is not open does nothing.
void Open(const std::string& name);
void Close(const std::string& name);
void Stop();

// The name of the latest point.
std::optional<std::string> GetLastMessage();

} // namespace LoadingTimeStat
} // namespace corvane
