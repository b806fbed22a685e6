#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// A program of ours started beside this one, its input and output joined to this one by pipes and what it logs kept in
// a file. It can be killed without warning.
class Child {
public:
    // Throws if it cannot be started.
    Child(const std::vector<std::string>& arguments, const std::filesystem::path& log);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int Output() const { return _output; }
    pid_t Pid() const { return _pid; }

    void Tell(const std::string& line);
    // The next whole line that has come, if any; reads what is there without waiting.
    std::optional<std::string> NextLine();
    // Whether its output has closed.
    bool Closed() const { return _closed; }

    // SIGKILL, at once.
    void Kill();
    // Whether it has ended; then how it ended.
    bool Ended();
    bool Succeeded() const { return _succeeded; }
    bool WasKilled() const { return _killed; }

    // What it logged and said last, for a message.
    std::string LogTail(size_t lines = 30) const;

private:
    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    bool _closed = false;
    bool _succeeded = false;
    bool _killed = false;
    std::string _pending;
    std::vector<std::string> _said; // Its last lines of output.
    std::filesystem::path _log;
};

} // namespace corvane
