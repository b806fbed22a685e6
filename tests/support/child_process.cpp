/*
 * Starts a program with its standard input and output on pipes and its standard error in a log
 * file, then follows it to its end. Output is read without blocking and cut into lines, some of
 * which are kept for a later report. Ended is where the exit status is collected, and the state it
 * stores decides what the destructor, Kill and HowItEnded do. LogTail joins the log file, the kept
 * lines and that ending into one message.
 */
#include "support/child_process.h"

#include "base/error.h"
#include "base/format.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>

extern char** environ;

namespace corvane {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log, Log kept)
    : _log(log) {
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps these descriptors out of the child, and out of other programs started
    // meanwhile. The copies that dup2 makes below lack the flag, so the child still gets its
    // standard streams.
    if (pipe2(toChild, O_CLOEXEC) != 0)
        throw StateError("No pipe to a child could be made");
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        throw StateError("No pipe from a child could be made");
    }
    const int logFile =
        open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (kept == Log::Fresh ? O_TRUNC : 0), 0644);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    // If the log could not be opened, the child simply shares this process's standard error.
    if (logFile >= 0)
        posix_spawn_file_actions_adddup2(&actions, logFile, STDERR_FILENO);
    std::vector<char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    // The argument array must end with a null pointer. The pointers lead into the caller's
    // strings, which outlive the spawn call.
    pointers.push_back(nullptr);
    const int failed = posix_spawn(&_pid, arguments[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here. If this process kept the writing end of the output pipe,
    // read would never report the end of the output after the child has gone.
    close(toChild[0]);
    close(fromChild[1]);
    if (logFile >= 0)
        close(logFile);
    _input = toChild[1];
    _output = fromChild[0];
    if (failed) {
        _pid = -1;
        close(_input);
        close(_output);
        throw StateError(Args("{0} could not be started: {1}", arguments[0], failed));
    }
    // Only the output is made non-blocking, so that NextLine can return at once when nothing has
    // come.
    fcntl(_output, F_SETFL, O_NONBLOCK);
    // A child that has died must not take this process with it when it is told something.
    signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        // Waiting after the kill collects the child, which would otherwise remain as a zombie.
        waitpid(_pid, nullptr, 0);
    }
    close(_input);
    close(_output);
}

void ChildProcess::Tell(const std::string& line) {
    const std::string text = line + '\n';
    (void)!write(_input, text.data(), text.size());
}

std::optional<std::string> ChildProcess::NextLine() {
    for (;;) {
        // Buffered lines are served before the closed flag is looked at, so lines that arrived
        // just before the end are still returned. With "a\nb" pending, "a" is returned and "b"
        // waits for its newline; if the output closes first, "b" is never returned.
        if (const size_t end = _pending.find('\n'); end != std::string::npos) {
            std::string line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            // A failure's text may be followed by many more lines before the end.
            if (line.find("Failure") != std::string::npos && _failures.size() < MaxMarked)
                _failures.push_back(line);
            _said.push_back(line);
            // The two lists keep opposite ends: the last 40 lines of output here, but the first
            // MaxMarked failures above.
            if (_said.size() > 40)
                _said.erase(_said.begin());
            return line;
        }
        if (_closed)
            return std::nullopt;
        char buffer[4096];
        const ssize_t size = read(_output, buffer, sizeof buffer);
        if (size > 0) {
            _pending.append(buffer, static_cast<size_t>(size));
            continue;
        }
        // Zero means that the writing end is closed. A negative size, as when nothing is there
        // yet, leaves the flag alone, so a later call tries again.
        if (size == 0)
            _closed = true;
        return std::nullopt;
    }
}

void ChildProcess::Kill() {
    if (_pid > 0 && kill(_pid, SIGKILL) == 0)
        _killed = true;
}

bool ChildProcess::Ended(bool wait) {
    if (_pid <= 0)
        return true;
    int status = 0;
    if (waitpid(_pid, &status, wait ? 0 : WNOHANG) != _pid)
        return false;
    // The process id may be reused once the child has been collected, so it is forgotten here;
    // Kill and the destructor then signal nobody, and further calls return true at once.
    _pid = -1;
    _status = status;
    _succeeded = WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
    // This also covers a SIGKILL that came from somewhere other than Kill.
    _killed = _killed || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return true;
}

std::string ChildProcess::HowItEnded() const {
    if (_pid > 0 || _status < 0)
        return "it has not ended";
    if (WIFEXITED(_status))
        return Args("it ended with exit code {0}", WEXITSTATUS(_status));
    if (WIFSIGNALED(_status)) {
        const int signal = WTERMSIG(_status);
        const char* name = strsignal(signal);
        return Args("it was ended by signal {0} ({1}){2}", signal, name ? name : "unknown",
                    _killed && signal == SIGKILL ? ", as it was told" : "");
    }
    return "it ended in an unknown way";
}

std::string ChildProcess::LogTail(size_t lines) const {
    std::ifstream in(_log);
    std::vector<std::string> logged;
    for (std::string line; std::getline(in, line);)
        logged.push_back(std::move(line));
    // With 100 logged lines and 30 asked for, the tail starts at index 70; with 30 lines or fewer
    // it starts at 0, and no troubles are sought before it.
    const size_t tail = logged.size() > lines ? logged.size() - lines : 0;
    const auto shown = [](const std::string& line) { return line.substr(0, 400) + '\n'; };
    // What went wrong may lie far above the tail: each error before it, with the lines around it, the last of them.
    std::vector<size_t> marked;
    for (size_t index = 0; index < tail; ++index)
        if (IsTrouble(logged[index]))
            marked.push_back(index);
    if (marked.size() > MaxMarked)
        marked.erase(marked.begin(), marked.end() - MaxMarked);
    std::string text;
    if (!marked.empty())
        text += Args("--- its {0} troubles before the tail, and the lines around them:\n", marked.size());
    size_t next = 0; // The first line not yet shown.
    for (const size_t index : marked) {
        const size_t from = std::max(next, index >= Around ? index - Around : 0);
        if (from > next && next != 0)
            text += "...\n";
        for (size_t line = from; line < std::min(index + Around + 1, tail); ++line)
            text += shown(logged[line]);
        next = std::min(index + Around + 1, tail);
    }
    if (!marked.empty())
        text += "--- its log ends:\n";
    for (size_t line = tail; line < logged.size(); ++line)
        text += shown(logged[line]);
    if (!_failures.empty()) {
        text += "--- the failures that it told:\n";
        for (const std::string& line : _failures)
            text += shown(line);
    }
    text += "--- its output ends:\n";
    for (const std::string& line : _said)
        text += shown(line);
    return text + "--- " + HowItEnded() + '\n';
}

bool ChildProcess::IsTrouble(std::string_view line) {
    return line.starts_with("Error: ") || line.starts_with("Exception: ") || line.starts_with("Not built: ") ||
           line.find("Failure") != std::string_view::npos;
}

} // namespace corvane
