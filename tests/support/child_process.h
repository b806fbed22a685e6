#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// A program of ours started beside this one, its input and output joined to this one by pipes and what it logs kept in
// a file. It can be killed without warning.
class ChildProcess {
public:
    // What becomes of a log that is there already: a program started again under one name may add to it, or begin it
    // anew, so that its tail tells of this run alone.
    enum class Log { Added, Fresh };

    // Throws if it cannot be started.
    ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log, Log kept = Log::Added);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Output() const { return _output; }
    // Until its end has been seen.
    bool Running() const { return _pid > 0; }

    void Tell(const std::string& line);
    // The next whole line that has come, if any; reads what is there without waiting.
    std::optional<std::string> NextLine();
    // Whether its output has closed.
    bool Closed() const { return _closed; }

    // SIGKILL, at once.
    void Kill();
    // Whether it has ended, without waiting (or waiting for it); then how it ended.
    bool Ended(bool wait = false);
    bool Succeeded() const { return _succeeded; }
    bool WasKilled() const { return _killed; }
    // How it ended, in words: its exit code or the signal that ended it.
    std::string HowItEnded() const;

    // What it logged and said last, and how it ended, for a message; before the tail, the last of the errors and
    // failures that it logged, each with the lines around it, and every failure that it said.
    std::string LogTail(size_t lines = 30) const;
    // A line of its log that tells of an error or a failure.
    static bool IsTrouble(std::string_view line);

private:
    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    bool _closed = false;
    bool _succeeded = false;
    bool _killed = false;
    int _status = -1; // As waitpid gave it, once it has ended.
    std::string _pending;
    static constexpr size_t MaxMarked = 20; // Of the troubles before a log's tail, and of the failures said.
    static constexpr size_t Around = 3;     // Lines on either side of a trouble.
    std::vector<std::string> _said;         // Its last lines of output.
    std::vector<std::string> _failures;     // Its first lines of output that tell of a failure.
    std::filesystem::path _log;
};

} // namespace corvane
