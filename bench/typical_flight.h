#pragma once

// A flight of whole frames read as its typical flight has it: the same flight flown several times in corvane-pilot,
// each a process of its own that flies the same frames, and each frame's time the median of its times. A frame that
// the flight's own work makes slow is slow in every flight and counts; a frame that the machine held up in one flight
// alone does not. The boss mission's figure (bench/frames.cpp) and the raid's (bench/raid.cpp) are read so. With
// CORVANE_BENCH_KEEP_FRAMES set to a folder, each flight's frames are kept there, to be compared moment by moment.

#include <filesystem>
#include <string>
#include <vector>

namespace corvane {

struct TypicalFlight {
    // The figure's own line, the flight's last: how many frames in a thousand took over a quarter interval.
    std::string Figure;
    // Of the lines of the frames' median, p99, p99.9 and longest: "last_boss_hard_frame_".
    std::string FramePrefix;
    // corvane-pilot's arguments; --frames FILE is put after them, and --profile while the bench profiles.
    std::vector<std::string> Arguments;
    // Where the flights' frames are written.
    std::filesystem::path Folder;
    // The play between two frames, in seconds, to tell when the longest frames fell.
    double FrameSeconds = 0;
    size_t Flights = 5;
    // The processor that each flight runs its frames on (FramesProcessor), or -1 for wherever the kernel puts them.
    int FramesOn = -1;
    // Whether it is read twice at once: twice as many flights, those of the two readings in turns, A B B A, so that
    // both meet the same stretches of the machine's pace; the second reading is told as the figure's reading again
    // (TellAgain), and the bench does not fly it again.
    bool ReadTwice = false;
};

// Flies it, tells each timed line as the median of the flights' and every other line as the first flight read it, with
// the frames' figures read off each frame's median, and returns the main figure; throws if a flight went wrong.
// Flights that did not fly alike are each read whole, and the median flight's figures are told. Read twice, the
// first reading's flights give the lines and the figure, and the second's give their times again.
double FlyTypically(const TypicalFlight& flight);

} // namespace corvane
