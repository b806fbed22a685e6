/*
 * Runs a program on a private X server and works it from outside: xdotool sends the input, while
 * Xlib reads size and pixels and sends the closing message. Each child process, from the server
 * down to a single xdotool call, is held by a Process that ends and reaps it. State starts them in
 * the order of its members and drops them in reverse, so the server goes last.
 */
#include "play/kit/real_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fmt/format.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace corvane {
namespace {

// A command whose output can be read. It ends with this object, or with the test if that crashes.
class Process {
public:
    explicit Process(const std::string& command) {
        // With exec the shell becomes the command, so the signal sent to this id reaches the
        // command itself.
        const std::string line = "exec " + command;
        int ends[2];
        if (pipe(ends) != 0 || (_id = fork()) < 0)
            throw std::runtime_error("Cannot start " + command);
        if (_id == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(ends[1], STDOUT_FILENO);
            execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
            _exit(EXIT_FAILURE);
        }
        // While the parent held this end open, reading would never see the end of the output.
        close(ends[1]);
        _output = ends[0];
    }
    Process(const Process&) = delete;

    ~Process() {
        if (_id > 0) {
            kill(_id, SIGTERM);
            Wait();
        }
        close(_output);
    }

    std::string ReadLine() const {
        std::string line;
        for (char letter; read(_output, &letter, 1) == 1 && letter != '\n';)
            line += letter;
        return line;
    }

    int Wait() {
        int status = 0;
        // The id is forgotten as it is reaped, so the destructor cannot signal a number that the
        // system has given to another process.
        waitpid(std::exchange(_id, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t _id = 0;
    int _output = -1;
};

} // namespace

struct RealWindow::State {
    Process Server{"Xvfb -displayfd 1 -screen 0 1400x1100x24 -nolisten tcp -noreset"};
    // The server writes the display number it chose to its output, so this waits for it: "99"
    // gives ":99".
    std::string Name = ":" + Server.ReadLine();
    std::unique_ptr<Display, int (*)(Display*)> Connection{XOpenDisplay(Name.c_str()), XCloseDisplay};
    std::unique_ptr<Process> Program;
    Window Id = 0;

    std::string On(const std::string& command) const {
        return fmt::format("env DISPLAY={} SDL_VIDEODRIVER=x11 timeout 100 {}", Name, command);
    }
};

RealWindow::RealWindow(const std::string& command) : _state(std::make_unique<State>()) {
    if (!_state->Connection)
        throw std::runtime_error("Xvfb did not start");
    // Nobody reads this pipe, and a full one would block the program, so its output goes to the
    // error stream.
    _state->Program = std::make_unique<Process>(_state->On(command) + " >&2");
    _state->Id = std::stoul(Process(_state->On("xdotool search --sync --onlyvisible --name Corvane")).ReadLine());
}

RealWindow::~RealWindow() = default;

void RealWindow::Do(const std::string& command) const {
    if (Process(_state->On("xdotool " + fmt::format(fmt::runtime(command), _state->Id))).Wait() != 0)
        throw std::runtime_error("xdotool failed at " + command);
}

Vector2Int RealWindow::Size() const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(_state->Connection.get(), _state->Id, &attributes);
    return {attributes.width, attributes.height};
}

std::vector<RealWindow::Rgb> RealWindow::Row(int x, int y, int width) const {
    // The stretch must lie inside the window, or X refuses it.
    XImage* image = XGetImage(_state->Connection.get(), _state->Id, x, y, width, 1, AllPlanes, ZPixmap);
    std::vector<Rgb> row;
    for (int i = 0; i < width; ++i) {
        const auto pixel = static_cast<int>(XGetPixel(image, i, 0));
        // For example, 0xFFB020 gives 255, 176 and 32.
        row.push_back({pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF});
    }
    XDestroyImage(image);
    return row;
}

int RealWindow::Close() {
    Display* connection = _state->Connection.get();
    XEvent event{.xclient = {.type = ClientMessage, .window = _state->Id, .format = 32}};
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    XSendEvent(connection, _state->Id, False, NoEventMask, &event);
    // Xlib holds requests back in a buffer; unsent, the message would leave the wait below without
    // its cause.
    XFlush(connection);
    return _state->Program->Wait();
}

} // namespace corvane
