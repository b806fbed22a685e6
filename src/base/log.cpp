/*
 * Sends each line to the console and then to the registered sinks, under one lock over a single
 * shared state. Write is the one way through: the formatting and exception forms end in it. A sink
 * that logs or throws a standard exception comes back into Write on the same thread, where InSink
 * keeps its line from the sinks.
 */
#include "base/log.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace corvane {

namespace {

struct LogState {
    // Recursive, because a sink may log, or add and remove sinks.
    std::recursive_mutex Mutex;
    std::map<Log::SinkId, std::shared_ptr<Log::Sink>> Sinks;
    Log::SinkId LastId = 0;
    LogLevel ConsoleLevel = LogLevel::Info;
    bool ConsoleEnabled = true;
    // Read and set only under Mutex, so a thread that finds it true is itself inside a sink.
    bool InSink = false;
};

// Never destroyed, so that destructors of statics can log.
LogState& State() {
    static auto& state = *new LogState;
    return state;
}

void WriteToConsole(LogLevel level, std::string_view message) {
    // Indexed by LogLevel, so the order must match the enum.
    static constexpr const char* Prefixes[] = {"", "Warning: ", "Error: ", "Exception: ", "Not built: "};
    std::string line = Prefixes[static_cast<int>(level)];
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WriteToSinks(LogState& state, LogLevel level, std::string_view message) {
    state.InSink = true;
    // A sink added during this line gets a higher id and is passed over: with LastId 3 it becomes
    // 4.
    const Log::SinkId last = state.LastId;
    // Each sink is looked up afresh, since the one before may have changed the map.
    for (auto next = state.Sinks.begin(); next != state.Sinks.end() && next->first <= last;) {
        // Copied, so that a sink that removes itself stays alive until its call ends.
        const auto [id, sink] = *next;
        Guarded([&] { (*sink)(level, message); });
        // Works even if id has just been erased.
        next = state.Sinks.upper_bound(id);
    }
    state.InSink = false;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    const std::lock_guard lock(state.Mutex);
    if (state.ConsoleEnabled && level >= state.ConsoleLevel)
        WriteToConsole(level, message);
    if (!state.InSink)
        WriteToSinks(state, level, message);
}

void Log::Compose(LogLevel level, std::string_view format, std::initializer_list<FormatArgument> arguments) {
    if (arguments.size() == 0)
        return Write(level, format);
    // A faulty log line must not break the code that writes it.
    Guarded([&] { Write(level, ArgsFromList(format, std::span(arguments))); }, [&] { return format; });
}

void Log::Exception(const std::exception& exception, std::string_view context) {
    const std::string_view format = context.empty() ? "{0}: {1}" : "{0}: {1} ({2})";
    Write(LogLevel::Exception, Args(format, TypeName(typeid(exception)), exception.what(), context));
}

Log::SinkId Log::AddSink(Sink sink) {
    LogState& state = State();
    const std::lock_guard lock(state.Mutex);
    state.Sinks.emplace(++state.LastId, std::make_shared<Sink>(std::move(sink)));
    return state.LastId;
}

void Log::RemoveSink(SinkId id) {
    // Write holds this lock while sinks run, so a removal from another thread waits for them to
    // finish.
    const std::lock_guard lock(State().Mutex);
    State().Sinks.erase(id);
}

void Log::SetConsoleLevel(LogLevel lowest) {
    const std::lock_guard lock(State().Mutex);
    State().ConsoleLevel = lowest;
}

void Log::SetConsoleEnabled(bool enabled) {
    const std::lock_guard lock(State().Mutex);
    State().ConsoleEnabled = enabled;
}

} // namespace corvane
