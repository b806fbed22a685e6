#pragma once

#include "support/allocations.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// One line of `make bench`. A figure registers itself, so a source file of this folder only has to define it:
///
///     const Figure sortFigure("sort_vs_std", "ratio", [] { return TimeRatio(SortOurs, SortStandard); });
///
/// Its function throws if the code under measurement gave a wrong result, and the run then fails. A figure that reads
/// more than one value on the way tells the others with `Tell`, and names them in `also`, so that `make bench ONLY=`
/// finds them.
struct Figure {
    Figure(std::string name, std::string unit, std::function<double()> measure, std::vector<std::string> also = {});

    static const std::vector<Figure>& All();
    // The figure being measured in this process, while one is.
    static std::string_view Current();
    static void SetCurrent(std::string_view name);

    bool Matches(std::string_view text) const;
    // Whether its reading says how long something took, which a busy machine moves, rather than how much of
    // something there was (allocations, draw calls, bytes), which it does not: a figure of times runs alone, with
    // nothing of the bench beside it, and is read twice in a run; one of amounts is read once, beside the others of
    // amounts. A figure in a unit of amounts is one without being told; ReadsAmounts marks another, such as a ratio of
    // two amounts, and returns true, for the constant that it initialises beside the figure.
    bool Timed() const;
    static bool ReadsAmounts(std::string_view name);

    std::string Name;
    std::string Unit;
    std::function<double()> Measure;
    std::vector<std::string> Also;
};

/// What the command line gave after the figure's whole name, when this process runs that figure alone: a figure that
/// starts this binary again as a program of another kind reads its own arguments here.
const std::vector<std::string>& FigureArguments();
void SetFigureArguments(std::vector<std::string> arguments);

/// Prints one more `name value unit` line of the figure being measured, at once.
void Tell(std::string_view name, double value, std::string_view unit);

/// Prints a line of the figure's second reading, for a figure that reads itself twice in its own process, both
/// readings at the same moment of the machine: the bench takes such lines as the figure's second reading, in place of
/// running it again, and prints them as `<name>.again` where it prints the others'.
void TellAgain(std::string_view name, double value, std::string_view unit);
/// Such a line starts with this, before its `name value unit`.
inline constexpr std::string_view AgainMark = "again: ";

/// The time that one call takes on the calling thread, less what the machine took from the thread meanwhile
/// (FrameTimer): its waits for a processor, and beyond its processor time in a call that never gave the processor up.
double SecondsOf(const std::function<void()>& work);

/// The processors that the calling thread may run on, lowest first.
std::vector<int> OwnProcessors();
/// Holds the calling thread, and the threads that it starts from now on, to these processors; false if the kernel
/// refused. A figure of frames gives its frames' thread a processor of its own with it, and the rest to the threads
/// that the client starts, so that both of its readings meet what that processor ran and nothing else of the client.
bool HoldTo(const std::vector<int>& processors);
/// Has each thread started from now on without attributes of its own, whichever thread starts it, run on these
/// processors rather than on those of the thread that starts it; none gives each its starter's processors again. False
/// if that could not be set. A frames' thread held to a processor of its own goes on starting threads of the client
/// (a page read ahead, the storage's writer), which would otherwise share that processor with the frames that they run
/// beside.
bool StartThreadsOn(const std::vector<int>& processors);
/// Of these processors, the one that has taken the fewest of the devices' interrupts since the machine started, the
/// last of those alike; -1 with fewer than two, where nothing can keep a processor of its own. A figure runs the work
/// that it compares there: an interrupt runs on the processor that it is sent to, inside whatever thread it finds,
/// and a machine may send all of one device's to one processor (here every completion of the disk, which a build's
/// or the local server's writes bring by the thousand, goes to the last).
int QuietestProcessor(const std::vector<int>& processors);
/// The same, read off such a table as /proc/interrupts holds.
int QuietestProcessor(const std::vector<int>& processors, std::istream& interrupts);
/// The `count` quietest of these processors so, quietest first, and never all of them: at least one is left for the
/// rest of the figure's work. None with fewer than two.
std::vector<int> QuietestProcessors(const std::vector<int>& processors, size_t count);
std::vector<int> QuietestProcessors(const std::vector<int>& processors, size_t count, std::istream& interrupts);
/// The names of this process's threads, other than the calling one, that may run on that processor alone.
std::vector<std::string> ThreadsOnlyOn(int processor);

/// The processor of a figure's frames, for a figure whose frames run in a process that it starts (corvane-pilot)
/// against a server of its own: the quietest of the figure's processors (QuietestProcessor). While it is held, the
/// calling thread and every thread started from then on, the server's among them, keep to the figure's other
/// processors, and a process started meanwhile inherits them; the frames' process takes its one with RunFramesOn. Let
/// go of, the processors are given back. With fewer than two processors, nothing is held and its processor is -1.
class FramesProcessor {
public:
    FramesProcessor();
    ~FramesProcessor();
    FramesProcessor(const FramesProcessor&) = delete;
    FramesProcessor& operator=(const FramesProcessor&) = delete;

    int Processor() const { return _framesOn; }

private:
    std::vector<int> _given;
    int _framesOn = -1;
};
/// In a frames' process: holds the calling thread, whose frames are timed, to that processor, and has the threads
/// started from now on run on the others that the process was given, so that both readings of a figure meet what that
/// processor ran and nothing else of the client. Throws if the kernel refused.
void RunFramesOn(int processor);
/// The processor that RunFramesOn held this process's frames to, or -1.
int FramesRunOn();
/// While it lives, the frames' thread runs on the others, so that a thread that it starts meanwhile with attributes of
/// its own, which takes its starter's processors rather than those of StartThreadsOn (the sound library's, as its
/// context opens), keeps off the frames' processor; then the frames' thread has its processor again. Nothing where
/// RunFramesOn held nothing.
class BesideTheFrames {
public:
    BesideTheFrames();
    ~BesideTheFrames();
    BesideTheFrames(const BesideTheFrames&) = delete;
    BesideTheFrames& operator=(const BesideTheFrames&) = delete;
};
/// Throws if a thread of this process other than the calling one may run on that processor alone: a thread that the
/// frames' thread started with attributes of its own, which ran beside the frames and was timed with them. It sees only
/// the threads alive as it is called, so a flight calls it while its client still runs. `who` begins the message.
void CheckFramesRanAlone(int processor, std::string_view who);
/// The same for the processor of RunFramesOn, if it held one.
void CheckFramesRanAlone(std::string_view who);

/// Untimed turns of each side of a ratio before its timed ones, as many on both sides.
inline constexpr int RatioWarmUpTurns = 4;
/// A ratio's timed turns go on past their count until they have taken this long on the wall clock: a change of the
/// machine's pace for a few seconds then meets a minority of the turns, which the median leaves out, and not all of
/// them.
inline constexpr double RatioLeastSeconds = 8;
/// And stop at this many, whatever the wall clock says.
inline constexpr int RatioMostTurns = 4001;

/// The time of `ours` over that of `baseline`, in turns of A B B A, so that both meet the same load on the machine and
/// neither always runs on what the other left in the caches: RatioWarmUpTurns untimed, then at least `rounds` timed
/// and as many more as fill RatioLeastSeconds, on the one processor that the calling thread was on (it is given back
/// its processors after), each round timed by SecondsOf. The result is the median turn's. The median round of each
/// side is told beside it, in seconds, as `<figure>.ours` and `<figure>.baseline`, with the count of the turns as
/// `<figure>.turns`.
double TimeRatio(const std::function<void()>& ours, const std::function<void()>& baseline, int rounds = 21);

/// A ratio read twice at once, for a figure whose sides move with the machine's pace from one pass of the bench to the
/// next: two readings of TimeRatio's turns, each its own, taken RatioTurnsAtATime at a time in the order A B B A, so
/// that both meet the same stretches of the machine, and together as long on the wall clock as both would take one
/// after the other. The first is the figure's reading, told as TimeRatio tells it; the second is told as its reading
/// again (TellAgain: the ratio and its two sides), and the bench does not run the figure again.
double TimeRatioTwiceAtOnce(const std::function<void()>& ours, const std::function<void()>& baseline, int rounds = 21);
/// A reading's turns in a row, before the other reading's.
inline constexpr int RatioTurnsAtATime = 2;

} // namespace corvane
