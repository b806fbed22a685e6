#include "soak/display_memory.h"

#include "engine/graphics/graphics.h"
#include "support/client/client_driver.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace corvane {
namespace {

int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace

DisplayMemory::DisplayMemory(int drawEvery, std::function<void(const Reading&)> read)
    : _drawEvery(std::max(drawEvery, 1)), _read(std::move(read)) {}

DisplayMemory::~DisplayMemory() {
    LetGo();
}

void DisplayMemory::Watch(ClientDriver& client) {
    LetGo();
    _client = &client;
    client.BeforeFrame = [this] {
        if (++_frames % _drawEvery == 0)
            Graphics::Get().SetDevice(&_display);
    };
    client.AfterFrame = [this] {
        if (Graphics::Get().Device() != &_display)
            return;
        Graphics::Get().SetDevice(nullptr);
        if (++_drawn % 10 == 0)
            _read({.Resident = ResidentBytes(), .Display = _display.UploadedBytes()});
    };
}

std::string DisplayMemory::Largest(size_t count) {
    std::string line;
    std::istringstream copies(_display.Largest(count));
    for (std::string copy; std::getline(copies, copy);)
        if (const size_t text = copy.find_first_not_of(' '); text != std::string::npos)
            line += (line.empty() ? " " : ", ") + copy.substr(text);
    return line;
}

void DisplayMemory::LetGo() {
    if (!_client)
        return;
    _client->BeforeFrame = nullptr;
    _client->AfterFrame = nullptr;
    if (Graphics::Get().Device() == &_display)
        Graphics::Get().SetDevice(nullptr);
    _client = nullptr;
}

} // namespace corvane
