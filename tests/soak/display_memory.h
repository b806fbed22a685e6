#pragma once

#include "bench/recording_device.h"

#include <cstdint>
#include <functional>
#include <string>

namespace corvane {

class ClientDriver;

// A client with no display that holds its memory as the player's client does: a frame in so many is drawn to a
// display that records its draw lists without rasterising, which takes each texture's pixels as it first draws it and
// keeps its copy, and the texture lets go of the pixels that it took. Every tenth drawn frame reads the process's
// resident memory and the bytes of the display's copies. Every texture that a screen shows is drawn in each of its
// frames, so that a frame in a few sees them all.
//
//     DisplayMemory memory(client, 1, [](const DisplayMemory::Reading& now) { ... });
class DisplayMemory {
public:
    struct Reading {
        int64_t Resident = 0;
        int64_t Display = 0;
        int64_t Bytes() const { return Resident + Display; }
    };

    DisplayMemory(int drawEvery, std::function<void(const Reading&)> read);
    ~DisplayMemory();
    DisplayMemory(const DisplayMemory&) = delete;
    DisplayMemory& operator=(const DisplayMemory&) = delete;

    // Draws the frames of this client from now on (and of no other), until it is let go of or this goes.
    void Watch(ClientDriver& client);
    void LetGo();
    // The display's copies, the largest first, on one line: what a peak holds.
    std::string Largest(size_t count);
    // The pictures read from bundles whose pixels are still in the process's memory, the largest first, on one line,
    // with their bytes all told: what the resident memory holds of the art beyond what the display has taken.
    static std::string HeldPixels(size_t count);
    // The client has gone, and its hooks with it.
    void Forget() { _client = nullptr; }

private:
    RecordingRenderDevice _display;
    int _drawEvery;
    std::function<void(const Reading&)> _read;
    ClientDriver* _client = nullptr;
    int64_t _frames = 0;
    int64_t _drawn = 0;
};

} // namespace corvane
