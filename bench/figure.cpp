/*
 * Keeps the list of bench figures, places threads on processors so that timings stay steady, and
 * times one piece of work against another. Figures add themselves to a list on construction, and
 * the name set through SetCurrent prefixes the extra lines that the ratio functions print. In a
 * ratio, untimed turns come first, then timed turns gather into RatioTurns, and medians come out.
 * For frames, one process picks a quiet processor and keeps itself off it, while the frames'
 * process claims that processor with RunFramesOn, which records it for the calls that follow.
 * Affinity calls act on the calling thread, so a hold has to be taken and released on the same
 * thread.
 */
#include "figure.h"

#include "base/error.h"
#include "flights.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace corvane {
namespace {

// The list is built on the first call, so a Figure constructed during static initialisation in
// another source file finds it ready, whichever file is initialised first.
std::vector<Figure>& RegisteredFigures() {
    static std::vector<Figure> figures;
    return figures;
}

// Empty until SetCurrent gives a name; the ratio functions then print no extra lines and just
// return their result.
std::string& CurrentName() {
    static std::string name;
    return name;
}

// Takes its values by copy, so sorting leaves the caller's turns in the order they were taken. An
// even count gives the upper of the two middle values: 1, 2, 3, 4 gives index 2, which is 3. With
// no values, at() throws.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

std::set<std::string, std::less<>>& MarkedAmounts() {
    static std::set<std::string, std::less<>> names;
    return names;
}

std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

// Keeps the calling thread on the processor that it is on, and gives it back the processors that it had as it goes:
// a thread that the kernel moves to another processor between the turns of a ratio meets cold caches there, on one
// side of a turn and not the other. Where the thread's processors cannot be read or set, it leaves them as they are.
class OnOneProcessor {
public:
    OnOneProcessor() {
        CPU_ZERO(&_had);
        const int processor = sched_getcpu();
        // The processor number is checked against the size of the mask before CPU_SET uses it. The
        // old mask is read before anything is changed, since the destructor needs it to undo the
        // pinning.
        if (processor < 0 || processor >= CPU_SETSIZE || sched_getaffinity(0, sizeof(_had), &_had) != 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        _pinned = sched_setaffinity(0, sizeof(one), &one) == 0;
    }
    OnOneProcessor(const OnOneProcessor&) = delete;
    OnOneProcessor& operator=(const OnOneProcessor&) = delete;
    ~OnOneProcessor() {
        if (_pinned)
            sched_setaffinity(0, sizeof(_had), &_had);
    }

private:
    cpu_set_t _had;
    bool _pinned = false;
};

// The frames' processor of a frames' process, and the others that its other threads run on.
struct FramesHold {
    int Processor = -1;
    std::vector<int> Others;
};

FramesHold& HeldFrames() {
    static FramesHold held;
    return held;
}

} // namespace

// Comes back empty if the mask cannot be read, so callers meet a failure as having no processors.
std::vector<int> OwnProcessors() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof(mask), &mask) != 0)
        return processors;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor)
        if (CPU_ISSET(processor, &mask))
            processors.push_back(processor);
    return processors;
}

// An empty list is reported as false without asking the kernel. Threads that are already running
// keep their own processors, as only the caller's mask changes.
bool HoldTo(const std::vector<int>& processors) {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (const int processor : processors)
        CPU_SET(processor, &mask);
    return !processors.empty() && sched_setaffinity(0, sizeof(mask), &mask) == 0;
}

bool StartThreadsOn(const std::vector<int>& processors) {
    pthread_attr_t defaults;
    if (pthread_attr_init(&defaults) != 0)
        return false;
    bool set = true;
    // With an empty list the attributes carry no affinity at all, and a thread started with them
    // inherits its starter's mask; this is how an earlier setting is undone.
    if (!processors.empty()) {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        for (const int processor : processors)
            CPU_SET(processor, &mask);
        set = pthread_attr_setaffinity_np(&defaults, sizeof(mask), &mask) == 0;
    }
    set = set && pthread_setattr_default_np(&defaults) == 0;
    pthread_attr_destroy(&defaults);
    return set;
}

// Reads each thread's status under /proc and compares its allowed list as text with the one
// number: for processor 3, "3" matches, while "0-3" and "3,5" do not, because those threads can
// run elsewhere. The calling thread is skipped, since the frames' thread is itself held there.
std::vector<std::string> ThreadsOnlyOn(int processor) {
    const std::string alone = std::to_string(processor);
    const std::string own = std::to_string(gettid());
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        if (task.path().filename() == own)
            continue;
        // A thread that ends meanwhile leaves nothing to read.
        std::ifstream status(task.path() / "status");
        std::string name;
        for (std::string line; std::getline(status, line);) {
            const auto value = [&](std::string_view key) {
                return line.starts_with(key) ? line.substr(line.find_first_not_of(" \t", key.size())) : std::string();
            };
            // The name comes before the allowed list in a status file, so it is already known when
            // a match is found.
            if (line.starts_with("Name:"))
                name = value("Name:");
            else if (line.starts_with("Cpus_allowed_list:") && value("Cpus_allowed_list:") == alone)
                found.push_back(fmt::format("{} ({})", name, task.path().filename().string()));
        }
    }
    return found;
}

// If the table cannot be opened, nothing is counted, all processors tie at zero and the last one
// given is chosen.
int QuietestProcessor(const std::vector<int>& processors) {
    std::ifstream table("/proc/interrupts");
    return QuietestProcessor(processors, table);
}

int QuietestProcessor(const std::vector<int>& processors, std::istream& table) {
    const std::vector<int> quietest = QuietestProcessors(processors, 1, table);
    return quietest.empty() ? -1 : quietest.front();
}

std::vector<int> QuietestProcessors(const std::vector<int>& processors, size_t count) {
    std::ifstream table("/proc/interrupts");
    return QuietestProcessors(processors, count, table);
}

// Adds up the device interrupts for each processor, then sorts by that sum. For processors 0 to 3
// with sums 5, 0, 0 and 9, the reversed order 3, 2, 1, 0 sorts to 2, 1, 0, 3, and a count of 2
// returns 2 and 1.
std::vector<int> QuietestProcessors(const std::vector<int>& processors, size_t count, std::istream& table) {
    if (processors.size() < 2)
        return {};
    // A heading of "CPU<n>" columns, then a line for each interrupt with a count for each column. The devices' lines
    // are those named by their number; the others are the processors' own (timers, calls between processors), which
    // every processor takes alike.
    std::vector<int> columns;
    std::map<int, uint64_t> taken;
    std::string line;
    if (std::getline(table, line)) {
        std::istringstream heading(line);
        for (std::string column; heading >> column;)
            columns.push_back(column.starts_with("CPU") ? std::atoi(column.c_str() + 3) : -1);
    }
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        // A line such as "24:" is counted, and one such as "LOC:" is passed over.
        if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.front())))
            continue;
        uint64_t interrupts = 0;
        // Stops at the last column or at the first field that is not a number, so the controller
        // and device text after the counts is not added.
        for (size_t column = 0; column < columns.size() && fields >> interrupts; ++column)
            taken[columns[column]] += interrupts;
    }
    // Of those alike, the last first.
    std::vector<int> order(processors.rbegin(), processors.rend());
    // A processor without a column gets a sum of zero here. The sort has to be stable, or the
    // reversed order of those alike would be lost.
    std::ranges::stable_sort(order, {}, [&](int processor) { return taken[processor]; });
    // At least two processors are present by now, so size() - 1 is at least 1 and the resize can
    // only shorten the list.
    order.resize(std::min(count, order.size() - 1));
    return order;
}

FramesProcessor::FramesProcessor() : _given(OwnProcessors()) {
    const int framesOn = QuietestProcessor(_given);
    if (framesOn < 0)
        return;
    std::vector<int> others = _given;
    std::erase(others, framesOn);
    // A constructor that throws never has its destructor run, so both settings are undone here
    // before the error leaves.
    if (!HoldTo(others) || !StartThreadsOn(others)) {
        StartThreadsOn({});
        HoldTo(_given);
        throw StateError(Args("The figure's threads cannot be kept off processor {0}", framesOn));
    }
    // Set only once both holds have succeeded, as the destructor takes a value of 0 or more to
    // mean that there is something to give back.
    _framesOn = framesOn;
    fmt::print(stderr, "{}: the frames run on processor {}, the rest of the figure on the other {}\n",
               Figure::Current(), _framesOn, others.size());
}

FramesProcessor::~FramesProcessor() {
    if (_framesOn < 0)
        return;
    // The default for new threads and the calling thread's mask are restored; threads started in
    // between stay on the processors they were given.
    StartThreadsOn({});
    HoldTo(_given);
}

void RunFramesOn(int processor) {
    // Read before the thread is held, because afterwards its mask would contain only the frames'
    // processor. A process started under FramesProcessor inherits a mask that already lacks this
    // processor, and the erase then removes nothing.
    std::vector<int> others = OwnProcessors();
    std::erase(others, processor);
    if (others.empty())
        throw StateError(Args("The frames' process has no processor but {0} for its other threads", processor));
    if (!StartThreadsOn(others) || !HoldTo({processor}))
        throw StateError(Args("The frames cannot be held to processor {0}", processor));
    // Recorded only after both settings took effect, so that FramesRunOn and BesideTheFrames never
    // act on a hold that failed.
    HeldFrames() = {.Processor = processor, .Others = std::move(others)};
}

int FramesRunOn() {
    return HeldFrames().Processor;
}

// Has to be constructed and destroyed on the frames' thread. Instances should not be nested: the
// end of the inner one puts the thread back on the frames' processor while the outer one still
// lives.
BesideTheFrames::BesideTheFrames() {
    if (HeldFrames().Processor >= 0 && !HoldTo(HeldFrames().Others))
        throw StateError("The frames' thread cannot leave its processor for a while");
}

BesideTheFrames::~BesideTheFrames() {
    if (HeldFrames().Processor >= 0)
        HoldTo({HeldFrames().Processor});
}

void CheckFramesRanAlone(int processor, std::string_view who) {
    if (const std::vector<std::string> beside = ThreadsOnlyOn(processor); !beside.empty())
        throw StateError(Args("{0}: threads of the client share the frames' processor {1}: {2}", who, processor,
                              fmt::format("{}", fmt::join(beside, ", "))));
}

void CheckFramesRanAlone(std::string_view who) {
    if (HeldFrames().Processor >= 0)
        CheckFramesRanAlone(HeldFrames().Processor, who);
}

const std::vector<std::string>& FigureArguments() {
    return Arguments();
}

void SetFigureArguments(std::vector<std::string> arguments) {
    Arguments() = std::move(arguments);
}

Figure::Figure(std::string name, std::string unit, std::function<double()> measure, std::vector<std::string> also)
    : Name(std::move(name)), Unit(std::move(unit)), Measure(std::move(measure)), Also(std::move(also)) {
    // The list holds a copy, made after the members are initialised, so later changes to the
    // original object do not reach All().
    RegisteredFigures().push_back(*this);
}

const std::vector<Figure>& Figure::All() {
    return RegisteredFigures();
}

// The view points into the stored name and must not be kept across a call of SetCurrent.
std::string_view Figure::Current() {
    return CurrentName();
}

void Figure::SetCurrent(std::string_view name) {
    CurrentName() = name;
}

// A plain, case-sensitive substring test on the name and the additional names; an empty text
// matches every figure.
bool Figure::Matches(std::string_view text) const {
    return Name.find(text) != std::string::npos ||
           std::ranges::any_of(Also, [&](const std::string& also) { return also.find(text) != std::string::npos; });
}

// The mark is looked up by name at each call, so it does not matter whether ReadsAmounts ran
// before or after the figure was constructed. A unit of "MB" is never timed, while "ratio" is
// timed unless its name is marked.
bool Figure::Timed() const {
    constexpr std::string_view amounts[] = {"allocations", "calls", "B/s", "MB", "kB"};
    return std::ranges::find(amounts, Unit) == std::end(amounts) && !MarkedAmounts().contains(Name);
}

bool Figure::ReadsAmounts(std::string_view name) {
    MarkedAmounts().emplace(name);
    return true;
}

void Tell(std::string_view name, double value, std::string_view unit) {
    fmt::print("{} {:.6g} {}\n", name, value, unit);
    // Without the flush, output to a pipe would wait in the buffer, and be lost if the process
    // ended abruptly.
    std::fflush(stdout);
}

void TellAgain(std::string_view name, double value, std::string_view unit) {
    fmt::print("{}{} {:.6g} {}\n", AgainMark, name, value, unit);
    std::fflush(stdout);
}

double SecondsOf(const std::function<void()>& work) {
    FrameTimer timer;
    timer.Start();
    work();
    return timer.Seconds();
}

namespace {

// Over four turns the order is A B, B A, A B, B A, which leads straight into the timed turns,
// whose first is again A B.
void WarmUp(const std::function<void()>& ours, const std::function<void()>& baseline) {
    for (int turn = 0; turn < RatioWarmUpTurns; ++turn) {
        if (turn % 2 == 0) {
            ours();
            baseline();
        } else {
            baseline();
            ours();
        }
    }
}

// One reading's timed turns of a ratio: each turn times both sides, A B B A by the reading's own count of turns.
struct RatioTurns {
    std::vector<double> Ratios;
    std::vector<double> OursSeconds;
    std::vector<double> BaselineSeconds;

    explicit RatioTurns(int rounds) {
        // Room for the largest possible number of turns is reserved up front, so that the vectors
        // do not reallocate between timed turns.
        for (std::vector<double>* values : {&Ratios, &OursSeconds, &BaselineSeconds})
            values->reserve(static_cast<size_t>(std::max(rounds, RatioMostTurns)));
    }

    int Count() const { return static_cast<int>(Ratios.size()); }

    void Take(const std::function<void()>& ours, const std::function<void()>& baseline) {
        // The order follows this reading's own count, so it still alternates when another
        // reading's turns come in between. Ratios grows last, which keeps the count unchanged for
        // the length of the turn.
        if (Ratios.size() % 2 == 0) {
            OursSeconds.push_back(SecondsOf(ours));
            BaselineSeconds.push_back(SecondsOf(baseline));
        } else {
            BaselineSeconds.push_back(SecondsOf(baseline));
            OursSeconds.push_back(SecondsOf(ours));
        }
        Ratios.push_back(OursSeconds.back() / BaselineSeconds.back());
    }
};

// Whether the wall clock has run that long since the timed turns began.
class Filled {
public:
    explicit Filled(double seconds) : _seconds(seconds) {}
    bool operator()() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count() >= _seconds;
    }

private:
    double _seconds;
    // The clock starts at construction, so an instance is made after the warm-up, whose time must
    // not count.
    std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
};

} // namespace

double TimeRatio(const std::function<void()>& ours, const std::function<void()>& baseline, int rounds) {
    // Pinned before the warm-up, so that the caches are warmed on the processor where the timed
    // turns run.
    const OnOneProcessor pinned;
    WarmUp(ours, baseline);
    RatioTurns turns(rounds);
    const Filled filled(RatioLeastSeconds);
    // With 21 rounds, turns of 1 s stop at 21, turns of 10 ms go on to about 800 to fill 8 s, and
    // turns of 1 ms stop at 4001 after about 4 s. A `rounds` above 4001 is still carried out in
    // full.
    while (turns.Count() < rounds || (turns.Count() < RatioMostTurns && !filled()))
        turns.Take(ours, baseline);
    if (!Figure::Current().empty()) {
        Tell(fmt::format("{}.ours", Figure::Current()), Median(turns.OursSeconds), "s");
        Tell(fmt::format("{}.baseline", Figure::Current()), Median(turns.BaselineSeconds), "s");
        Tell(fmt::format("{}.turns", Figure::Current()), turns.Count(), "turns");
    }
    // The median of the turns' ratios, which need not equal the quotient of the two medians told
    // above.
    return Median(turns.Ratios);
}

double TimeRatioTwiceAtOnce(const std::function<void()>& ours, const std::function<void()>& baseline, int rounds) {
    const OnOneProcessor pinned;
    WarmUp(ours, baseline);
    std::array<RatioTurns, 2> readings{RatioTurns(rounds), RatioTurns(rounds)};
    // Each reading fills the wall clock that it fills alone.
    const Filled filled(2 * RatioLeastSeconds);
    const auto wants = [&](const RatioTurns& reading) {
        return reading.Count() < rounds || (reading.Count() < RatioMostTurns && !filled());
    };
    for (size_t block = 0; wants(readings[0]) || wants(readings[1]); ++block) {
        // Blocks 0 and 3 of every four go to the first reading, and 1 and 2 to the second. Once
        // one reading has enough, its blocks pass without a turn while the other finishes.
        RatioTurns& reading = readings[block % 4 == 0 || block % 4 == 3 ? 0 : 1];
        // The wish is checked before each turn, so a block can end halfway: if the time is already
        // filled, 21 rounds take ten blocks of two turns and one of a single turn.
        for (int turn = 0; turn < RatioTurnsAtATime && wants(reading); ++turn)
            reading.Take(ours, baseline);
    }
    const RatioTurns& first = readings[0];
    const RatioTurns& second = readings[1];
    if (!Figure::Current().empty()) {
        Tell(fmt::format("{}.ours", Figure::Current()), Median(first.OursSeconds), "s");
        Tell(fmt::format("{}.baseline", Figure::Current()), Median(first.BaselineSeconds), "s");
        Tell(fmt::format("{}.turns", Figure::Current()), first.Count(), "turns");
        TellAgain(fmt::format("{}.ours", Figure::Current()), Median(second.OursSeconds), "s");
        TellAgain(fmt::format("{}.baseline", Figure::Current()), Median(second.BaselineSeconds), "s");
        TellAgain(Figure::Current(), Median(second.Ratios), "ratio");
    }
    return Median(first.Ratios);
}

} // namespace corvane
