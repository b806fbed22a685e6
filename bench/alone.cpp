#include "alone.h"

#include "base/error.h"
#include "base/format.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace corvane {
namespace {

constexpr std::string_view AloneVariable = "CORVANE_BENCH_ALONE";
constexpr std::string_view OneFigureVariable = "CORVANE_BENCH_ONE";

bool Sets(std::string_view setting, std::string_view variable) {
    return setting.starts_with(variable) && setting.substr(variable.size()).starts_with('=');
}

// The process's environment with the variable set to the value, if one is named, and without any earlier setting of
// it. A figure's own process started from a process of one figure is told only its own value.
std::vector<std::string> EnvironmentWith(std::string_view variable, const std::string& value) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view setting(*entry);
        if (!Sets(setting, AloneVariable) && (variable.empty() || !Sets(setting, variable)))
            environment.emplace_back(setting);
    }
    if (!variable.empty())
        environment.push_back(std::string(variable) + "=" + value);
    return environment;
}

// This very program, as a path that starts it: the running file itself, even after a build has replaced the file
// of its name, so that every figure of a run is measured by the same build, and none fails to start.
std::string Self() {
    return "/proc/self/exe";
}

// The folder that this program was started from, where the programs beside it lie.
std::filesystem::path OwnFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::optional<std::string> AloneValue() {
    const char* value = std::getenv(std::string(AloneVariable).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool RunsOneFigure() {
    return std::getenv(std::string(OneFigureVariable).c_str()) != nullptr;
}

AloneProcess::AloneProcess(const std::string& figure, const std::string& value)
    : AloneProcess(Self(), {figure}, AloneVariable, value) {}

std::unique_ptr<AloneProcess> AloneProcess::OneFigure(const std::string& figure,
                                                      const std::vector<std::string>& flags) {
    std::vector<std::string> arguments{figure};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    return std::unique_ptr<AloneProcess>(new AloneProcess(Self(), std::move(arguments), OneFigureVariable, "1"));
}

std::unique_ptr<AloneProcess> AloneProcess::Pilot(const std::vector<std::string>& arguments) {
    const std::filesystem::path pilot = OwnFolder() / "corvane-pilot";
    if (!std::filesystem::exists(pilot))
        throw StateError(Args("There is no {0}: the bench builds it with its own", pilot.string()));
    return std::unique_ptr<AloneProcess>(new AloneProcess(pilot.string(), arguments, {}, {}));
}

AloneProcess::AloneProcess(const std::string& program, std::vector<std::string> given, std::string_view variable,
                           const std::string& value) {
    int toChild[2];
    int fromChild[2];
    // Closed on exec, so that a process started later holds no end of these and each one sees its input end.
    if (pipe2(toChild, O_CLOEXEC) != 0)
        throw StateError("No pipe to a process of its own could be made");
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        throw StateError("No pipe from a process of its own could be made");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    for (const int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        posix_spawn_file_actions_addclose(&actions, end);

    // The path and the figure's name are arguments of their own, so that nothing in them is read as a command.
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), given.begin(), given.end());
    std::vector<std::string> environment = EnvironmentWith(variable, value);
    const int failed = posix_spawn(&_pid, program.c_str(), &actions, nullptr, Pointers(arguments).data(),
                                   Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (failed) {
        close(toChild[1]);
        close(fromChild[0]);
        _pid = -1;
        throw StateError(Args("{0} could not be started in a process of its own: {1}", program, failed));
    }
    _input = fdopen(toChild[1], "w");
    _output = fdopen(fromChild[0], "r");
}

AloneProcess::~AloneProcess() {
    Finish();
}

void AloneProcess::Tell(const std::string& line) {
    if (!_input || std::fputs((line + "\n").c_str(), _input) < 0 || std::fflush(_input) != 0)
        throw StateError("A process of its own no longer listens");
}

std::string AloneProcess::Hear() {
    std::string line;
    for (int c; _output && (c = std::fgetc(_output)) != EOF;) {
        if (c == '\n')
            return line;
        line += static_cast<char>(c);
    }
    throw StateError(Args("A process of its own ended its output after '{0}'", line));
}

bool AloneProcess::Finish() {
    if (_input)
        std::fclose(std::exchange(_input, nullptr));
    // What it still says is read to the end, so that its last lines never meet a closed pipe.
    if (_output) {
        while (std::fgetc(_output) != EOF) {
        }
        std::fclose(std::exchange(_output, nullptr));
    }
    if (_pid < 0)
        return false;
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    _pid = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

} // namespace corvane
