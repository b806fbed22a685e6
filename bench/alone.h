#pragma once

// Figures that are measured in processes of their own: the bench binary started again, with no shell between, on the
// name of one figure and with a value in its environment that tells the new process what to play; or corvane-pilot,
// the player's client with the pilot, on the flight that it is to fly.

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The value that the process that started this one gave it, if this is such a process.
std::optional<std::string> AloneValue();

// Whether the bench that started this process runs one figure in it, by its whole name: the bench runs each figure in
// a process of its own, so that no figure's reading depends on what the figures before it left in the heap and the
// caches.
bool RunsOneFigure();

// This binary again, running the figure of that name with the value, its standard input and output joined to this
// process by pipes. Its end is waited for when it is dropped.
class AloneProcess {
public:
    AloneProcess(const std::string& figure, const std::string& value);
    // The bench again on one figure, by its whole name, with these arguments after it.
    static std::unique_ptr<AloneProcess> OneFigure(const std::string& figure, const std::vector<std::string>& flags);
    // corvane-pilot, the program beside this one that holds the player's client and the pilot and nothing else, with
    // these arguments: the client whose memory and frames the figures read.
    static std::unique_ptr<AloneProcess> Pilot(const std::vector<std::string>& arguments);
    AloneProcess(const AloneProcess&) = delete;
    AloneProcess& operator=(const AloneProcess&) = delete;
    ~AloneProcess();

    // One line to the process.
    void Tell(const std::string& line);
    // Its next line, without the line break; throws once it has closed its output.
    std::string Hear();
    // Closes its input, reads what it still says and waits for it; true if it exited with success.
    bool Finish();

private:
    AloneProcess(const std::string& program, std::vector<std::string> arguments, std::string_view variable,
                 const std::string& value);

    pid_t _pid = -1;
    FILE* _input = nullptr;
    FILE* _output = nullptr;
};

} // namespace corvane
