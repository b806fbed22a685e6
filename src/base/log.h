#pragma once

#include "base/error.h"
#include "base/format.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {

enum class LogLevel { Info, Warning, Error, Exception, NotBuilt };

// The process's log. Any thread may write; each line goes to the console and then to every sink, one line at a time.
// A text with arguments is a format for `Args`; a text without any is taken as it stands.
class Log {
public:
    // Runs on the thread that logs. What a sink itself logs reaches only the console.
    using Sink = std::function<void(LogLevel level, std::string_view message)>;
    using SinkId = int;

    template <class... Values>
    static void Info(std::string_view format, const Values&... values) {
        Compose(LogLevel::Info, format, {FormatArgument(values)...});
    }

    template <class... Values>
    static void Warning(std::string_view format, const Values&... values) {
        Compose(LogLevel::Warning, format, {FormatArgument(values)...});
    }

    template <class... Values>
    static void Error(std::string_view format, const Values&... values) {
        Compose(LogLevel::Error, format, {FormatArgument(values)...});
    }

    // Logs "Type: message", followed by " (context)" if there is one.
    static void Exception(const std::exception& exception, std::string_view context = {});
    static void Write(LogLevel level, std::string_view message);

    static SinkId AddSink(Sink sink);
    // Once this returns the sink is not running on another thread, and is never called again.
    static void RemoveSink(SinkId id);

    // Lines below this level stay off the console. Sinks get every line.
    static void SetConsoleLevel(LogLevel lowest);
    static void SetConsoleEnabled(bool enabled);

private:
    static void Compose(LogLevel level, std::string_view format, std::initializer_list<FormatArgument> arguments);
};

// A sink that listens for as long as it lives.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink) : _id(Log::AddSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::RemoveSink(_id); }

    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    Log::SinkId _id;
};

// Runs an action; if it throws, logs the exception and returns false.
template <class Action>
bool Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& exception) {
        Log::Exception(exception);
        return false;
    }
}

// The same, saying where it happened. `context` is only called after a failure, and may itself fail.
template <class Action, class Context>
bool Guarded(Action&& action, Context&& context) {
    try {
        action();
        return true;
    } catch (const std::exception& exception) {
        std::string where;
        Guarded([&] { where = context(); });
        Log::Exception(exception, where);
        return false;
    }
}

} // namespace corvane
