#include "soak/display_memory.h"

#include "engine/graphics/graphics.h"
#include "support/client/client_driver.h"

#include <unistd.h>

#include <fstream>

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
