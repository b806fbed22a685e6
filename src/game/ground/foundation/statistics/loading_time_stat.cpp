/*
 * Records time points while a loading scope runs and turns them into a report when it stops. Start
 * sets the clock, Open and Close add points with their offset, frame and allocated memory, and
 * Stop hands the result to listeners and then to the log. All of it shares one running record and
 * one map of open intervals, with no locking, so calls must not overlap between threads.
 */
#include "game/ground/foundation/statistics/loading_time_stat.h"

#include "engine/scene/time.h"
#include "game/ground/foundation/device/platform_tools.h"

#include <map>

namespace corvane::LoadingTimeStat {
namespace {

std::optional<StatisticInfo> running;
// Filled only while a scope runs and emptied by Stop, so an open interval implies that `running`
// has a value.
std::map<std::string, DateTime> intervals;

int64_t MillisecondsSince(DateTime time) {
    return static_cast<int64_t>((DateTime::UtcNow() - time).TotalMilliseconds());
}

// Needs a running scope, since it uses `running` unchecked.
void AddPoint(TimePointType type, const std::string& name, int64_t duration) {
    running->StatPoints.push_back({type, Time::Frame(), MillisecondsSince(running->StartTime), duration, name,
                                   PlatformTools::Profiler().Memory().Allocated});
}

// To the width of `widest`.
std::string Padded(int64_t number, int64_t widest) {
    const std::string digits = std::to_string(number);
    // Padded(7, 1250) gives three spaces and "7". Taking the larger size keeps the subtraction
    // from wrapping below zero when the number is wider than `widest`.
    return std::string(std::max(std::to_string(widest).size(), digits.size()) - digits.size(), ' ') + digits;
}

std::string LineOf(const StatPointInfo& point, const std::string& offset, const std::string& frame) {
    switch (point.Type) {
    case TimePointType::OpenInterval: return Args("{2}>>>\t({1} ms)\t'{0}'\n", point.Message, offset, frame);
    case TimePointType::CloseInterval:
        return Args("{3}###\t({2} ms)\t'{0}' {1} ms\n", point.Message, point.Duration, offset, frame);
    default: return Args("{3}*  \t({2} ms)\t'{0}' {1} ms\n", point.Message, point.Duration, offset, frame);
    }
}

std::string ReportOf(const StatisticInfo& info) {
    const std::string name = info.Score.value_or("Default");
    std::string report = Args("[{0}] Statistics:\n", name);
    for (const StatPointInfo& point : info.StatPoints) {
        // Points are added in time order, so the last one has the highest frame number and sets
        // the column's width.
        report += LineOf(point, Padded(point.Offset, info.Duration), Padded(point.Frame, info.StatPoints.back().Frame));
        report += Args("[Memory] {0:N2}mb ", static_cast<double>(point.TotalAllocated) / (1 << 20));
    }
    return report + Args("[{0}] TOTAL {1} ms\n", name, info.Duration);
}

} // namespace

void Start(std::optional<std::string> scope) {
    // An interrupted scope leaves its points to this one.
    if (running)
        Log::Error("Loading Statistics Intersection ('{0}':'{1}')", running->Score, scope);
    else
        running.emplace();
    running->Score = std::move(scope);
    // Offsets of later points count from here, while points kept from an interrupted scope still
    // hold offsets from the earlier start.
    running->StartTime = DateTime::UtcNow();
}

void Open(const std::string& name) {
    // The check of `running` comes first, so nothing enters the map outside a scope. For a name
    // that is already open, emplace keeps the first time and adds no point; -1 marks a duration
    // not yet known.
    if (running && intervals.emplace(name, DateTime::UtcNow()).second)
        AddPoint(TimePointType::OpenInterval, name, -1);
}

void Close(const std::string& name) {
    // Extracting removes the name as it is found, so it can be opened again, and a second Close
    // finds nothing.
    if (const auto open = intervals.extract(name))
        AddPoint(TimePointType::CloseInterval, name, MillisecondsSince(open.mapped()));
}

void Stop() {
    // The record is taken out before listeners are called, so one of them may start the next scope
    // without meeting this one.
    std::optional<StatisticInfo> info = std::exchange(running, std::nullopt);
    if (!info)
        return;
    intervals.clear();
    info->Duration = MillisecondsSince(info->StartTime);
    NewStatisticEvent(*info);
    Log::Write(LogLevel::Info, ReportOf(*info));
}

std::optional<std::string> GetLastMessage() {
    if (!running || running->StatPoints.empty())
        return std::nullopt;
    return running->StatPoints.back().Message;
}

} // namespace corvane::LoadingTimeStat
