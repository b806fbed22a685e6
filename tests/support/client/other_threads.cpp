#include "support/client/other_threads.h"

#include "base/error.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <thread>

namespace corvane {
namespace {

constexpr std::chrono::seconds Patience{60};
constexpr std::chrono::microseconds BetweenLooks{50};

// Empty for a thread that has just ended.
std::string ReadStatus(const std::filesystem::path& thread) {
    char text[4096];
    const int file = open((thread / "status").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    const ssize_t size = read(file, text, sizeof text);
    close(file);
    return {text, static_cast<size_t>(std::max<ssize_t>(size, 0))};
}

// How often each of the other threads has gone to sleep, or nothing if one is awake.
std::optional<std::string> LookAtSleepers() {
    const std::string self = std::to_string(gettid());
    std::string sleepers;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        const std::filesystem::path& thread = entry.path();
        if (thread.filename() == self)
            continue;
        const std::string status = ReadStatus(thread);
        if (status.find("State:\tS") == std::string::npos)
            return std::nullopt;
        sleepers += thread.string() + status.substr(std::min(status.find("voluntary_ctxt_switches"), status.size()));
    }
    return sleepers;
}

} // namespace

void WaitForOtherThreads() {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    // One look is not enough: a thread may wake one that has been looked at, and be asleep when its own turn comes.
    for (std::optional<std::string> previous; std::chrono::steady_clock::now() < deadline;) {
        const std::optional<std::string> sleepers = LookAtSleepers();
        if (sleepers && sleepers == previous)
            return;
        if (!sleepers)
            std::this_thread::sleep_for(BetweenLooks);
        previous = sleepers;
    }
    throw StateError("A thread of the client or of the server never rests");
}

} // namespace corvane
