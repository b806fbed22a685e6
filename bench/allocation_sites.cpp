/*
 * Samples the heap allocations made between Begin and End and tells afterwards where they came
 * from. Begin installs Place as the allocation watcher, which writes raw stacks into records
 * reserved beforehand, and End takes it out again. Report then has Symbolize name the gathered
 * addresses, turns each stack into a place and, where one matches, a cause, tallies both by frame
 * and prints them. The records and counters are globals shared by these steps, so the order is
 * Begin and End around a frame, then Report with the watcher off.
 */
#include "allocation_sites.h"

#include "support/allocations.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane {
namespace {

// Addresses are kept from the innermost call outwards, so a deeper stack loses its outermost
// callers, and a cause named only there is not found.
constexpr int StackDepth = 32;
// Enough for a whole mission's allocating frames; past it allocations are counted but not placed.
constexpr size_t MostRecords = 200'000;
// A place is named by this many calls of its stack, the allocator's and the standard library's left out.
constexpr size_t PlaceDepth = 6;
// Caps the list of causes as well as the list of places.
constexpr size_t PlacesTold = 60;
constexpr size_t PlacesOfACause = 5;
constexpr size_t LargestFramesTold = 6;

// Fixed in size, so that filling one takes no heap of its own. With 8-byte pointers it is 272
// bytes, 256 of them the stack, which makes 200,000 records about 54 MB.
struct Record {
    uint32_t Frame = 0;
    uint32_t Bytes = 0;
    // How many entries of Stack are filled; the rest stay null and are no calls.
    int Depth = 0;
    std::array<void*, StackDepth> Stack{};
};

// Gets its whole capacity in Enabled() and must not grow while a frame is recorded.
std::vector<Record> records;
size_t unplaced = 0;
uint32_t currentFrame = 0;

// Runs inside the allocation that it records, so nothing in it may allocate.
void Place(size_t bytes) {
    // With the reserve used up, emplace_back would grow the vector, allocating and moving every
    // record in the middle of the watched allocation. The block is counted instead.
    if (records.size() == records.capacity()) {
        ++unplaced;
        return;
    }
    Record& record = records.emplace_back();
    record.Frame = currentFrame;
    // A block of 4 GiB or more is told as 4294967295 bytes rather than wrapping round to a small
    // number.
    record.Bytes = static_cast<uint32_t>(std::min<size_t>(bytes, UINT32_MAX));
    record.Depth = backtrace(record.Stack.data(), StackDepth);
}

// Calls that say nothing of who asked: the allocator, the counter, this sampler, and the standard library's insides,
// which come inlined under their short names or in its namespaces. Names are shortened (below) before they are asked.
bool SaysNothing(std::string_view function) {
    // Spelled as Short leaves the names: "corvane::(anonymous namespace)::Place(unsigned long)"
    // loses both brackets and becomes "corvane::::Place". A template function is demangled with
    // its return type in front, hence "corvane::Ptr corvane::Make".
    constexpr std::string_view quiet[] = {"corvane::::Place",
                                          "Place",
                                          "Watch",
                                          "Counted",
                                          "malloc",
                                          "calloc",
                                          "realloc",
                                          "posix_memalign",
                                          "aligned_alloc",
                                          "operator",
                                          "allocate",
                                          "make_unique",
                                          "make_shared",
                                          "Make",
                                          "corvane::Ptr corvane::Make",
                                          "std::",
                                          "__gnu_cxx",
                                          "__libc",
                                          "backtrace",
                                          "??"};
    // Covers runtime entries such as "_start" and mangled "_Z" names that were left undemangled.
    if (function.starts_with('_'))
        return true;
    // A plain word matches the whole name or its first word: "operator" catches "operator new",
    // while "Make" leaves "MakeScene" alone. A word with "::" in it matches as a prefix, so
    // "std::" catches "std::vector::push_back".
    return std::ranges::any_of(quiet, [&](std::string_view word) {
        return function == word ||
               (word.ends_with("::") ? function.starts_with(word) : function.starts_with(std::string(word) + " ")) ||
               (word.find("::") != std::string_view::npos && function.starts_with(word));
    });
}

// Shortens a demangled name to its qualified name, without its parameters and template arguments.
std::string Short(std::string_view function) {
    std::string out;
    int depth = 0;
    for (const char c : function) {
        // An opening bracket is counted before the copy and a closing one after it, so both go
        // with what they hold: "std::vector<int>::push_back(int&&)" becomes
        // "std::vector::push_back".
        if (c == '<' || c == '(')
            ++depth;
        if (depth == 0)
            out += c;
        // At depth 0 a '>' closes nothing: "operator->" keeps its own, and the depth does not fall
        // below zero.
        if ((c == '>' || c == ')') && depth > 0)
            --depth;
    }
    return out;
}

// Runs the symbolizer on one object file, the offsets read from `in` and the answers written to `out`. The paths go
// to it as arguments of their own, never through a shell, so that no character in them can change the command.
bool RunSymbolizer(const std::string& file, const std::filesystem::path& in, const std::filesystem::path& out) {
    // Built before the fork, so that the child has no string to allocate between fork and exec.
    const std::string object = "--obj=" + file;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const int input = open(in.c_str(), O_RDONLY);
        const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The exit code 127 reaches the parent as a failed run, the same as when the program
        // cannot be started.
        if (input < 0 || output < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0)
            _exit(127);
        char* const arguments[] = {const_cast<char*>("llvm-symbolizer"), const_cast<char*>(object.c_str()),
                                   const_cast<char*>("--functions=linkage"), const_cast<char*>("--demangle"), nullptr};
        execvp(arguments[0], arguments);
        // Reached only if execvp failed. _exit skips the flushing of stdio buffers copied from the
        // parent, whose text would otherwise be written twice.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so only other errors give up.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The names of the calls at each address, innermost first, by the system's symbolizer.
std::unordered_map<void*, std::vector<std::string>> Symbolize(const std::set<void*>& addresses) {
    // Grouped by object file, since one run of the symbolizer reads one file.
    std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byFile;
    for (void* const address : addresses) {
        Dl_info info{};
        // An address in no loaded object gets no names, and Report passes over it.
        if (dladdr(address, &info) == 0 || !info.dli_fname)
            continue;
        // A return address is one past its call.
        const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
        // The address itself is kept beside the offset, because Report looks names up by what the
        // stack holds. In an object loaded at 0x10000, a return to 0x10500 is asked for as 0x4ff.
        byFile[info.dli_fname].emplace_back(address, offset);
    }
    std::unordered_map<void*, std::vector<std::string>> names;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    // The process number keeps two benches that run at once from sharing these files.
    const std::string stem = fmt::format("allocation-sites-{}", getpid());
    const std::filesystem::path in = folder / (stem + ".in");
    const std::filesystem::path out = folder / (stem + ".out");
    for (const auto& [file, offsets] : byFile) {
        {
            // The inner block closes the stream, so the offsets are on disk before the symbolizer
            // opens the file.
            std::ofstream list(in);
            for (const auto& [address, offset] : offsets)
                list << fmt::format("0x{:x}\n", offset);
        }
        // A failure costs the names of this object alone; the others are still read.
        if (!RunSymbolizer(file, in, out)) {
            fmt::print(stderr, "allocation sites: the symbolizer failed on {}\n", file);
            continue;
        }
        std::ifstream answers(out);
        size_t index = 0;
        std::string line;
        // The answer to an address is pairs of lines, a function and then its source position, one
        // pair for each inlined call, and an empty line at its end. The lines "A", "a.cpp:1:2",
        // "B", "b.cpp:3:4" and an empty one thus give the first address the names A and B.
        bool function = true;
        while (index < offsets.size() && std::getline(answers, line)) {
            if (line.empty()) {
                // Answers come in the order of the offsets, so the empty line alone moves on to
                // the next address.
                ++index;
                function = true;
                continue;
            }
            if (function)
                names[offsets[index].first].push_back(Short(line));
            function = !function;
        }
    }
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    return names;
}

// What a frame's allocation was for, by the first call of its whole stack that names one of these, in this order; an
// allocation that names none is told by its place.
struct Cause {
    std::string_view Call;
    std::string_view Told;
};
// The innermost matching call wins, and this order decides only within one call's name. A "Text"
// call under "StageController::SpawnShip" is told as texts and meshes, while a name holding both
// "Pool::Spawn" and "Sound" is told as the pool. Rows with the same words are counted as one
// cause.
constexpr Cause Causes[] = {
    {"StageController::SpawnShip", "an enemy's spawn"},
    {"ObjectsManager::RunSpawn", "a networked spawn"},
    {"SlotPoint::SpawnWeapon", "a weapon made for a life"},
    {"PrefabPoolBase::Create", "a bullet or hit made past its pool"},
    {"Pool::Spawn", "an instance taken from a pool"},
    {"Physics::", "the physics' lists"},
    {"WindowManager::", "a window"},
    {"Sound", "sound"},
    {"Tween", "tweens"},
    {"Death", "a death"},
    {"Collectable", "drops"},
    {"Pickup", "drops"},
    {"Text", "texts and meshes"},
    {"Mesh", "texts and meshes"},
};

struct PlaceTally {
    // A set, so that a place that allocates many times in a frame counts that frame once.
    std::set<uint32_t> Frames;
    // Frames in which no other place allocated; known only after all the records are read.
    size_t Alone = 0;
    size_t Blocks = 0;
    size_t Bytes = 0;
};

} // namespace

bool AllocationSites::Enabled() {
    // The setting is read at the first call and kept, so a later change of the environment has no
    // effect.
    static const bool enabled = [] {
        const char* const setting = std::getenv("CORVANE_BENCH_SITES");
        if (!setting || std::string_view(setting) != "1")
            return false;
        // Must come before the watcher is first installed, as Place drops whatever exceeds the
        // capacity. Begin calls Enabled first for that.
        records.reserve(MostRecords);
        // The first unwinding loads what it unwinds with.
        std::array<void*, 4> warm{};
        backtrace(warm.data(), static_cast<int>(warm.size()));
        return true;
    }();
    return enabled;
}

void AllocationSites::Begin(size_t frame) {
    if (!Enabled())
        return;
    // Set before the watcher, so that the first block recorded already bears this frame's number.
    currentFrame = static_cast<uint32_t>(frame);
    SetAllocationWatcher(&Place);
}

void AllocationSites::End() {
    if (Enabled())
        SetAllocationWatcher(nullptr);
}

// Call it after End(): it allocates throughout, and with the watcher still in, Place would append
// to the records being walked.
void AllocationSites::Report(const char* figure, std::FILE* to) {
    if (!Enabled() || records.empty())
        return;
    // Many stacks share their outer calls, and the set has each address looked up once.
    std::set<void*> addresses;
    for (const Record& record : records)
        addresses.insert(record.Stack.begin(), record.Stack.begin() + record.Depth);
    const auto names = Symbolize(addresses);

    std::map<std::string, PlaceTally> places;
    std::map<uint32_t, std::set<std::string>> causesOfFrame;
    std::map<std::string, std::map<std::string, std::set<uint32_t>>> placesOfCause;
    std::map<uint32_t, std::set<std::string>> placesOfFrame;
    std::map<uint32_t, std::map<std::string, size_t>> bytesOfFrame;
    for (const Record& record : records) {
        std::vector<std::string> calls;
        for (int i = 0; i < record.Depth && calls.size() < PlaceDepth; ++i) {
            const auto found = names.find(record.Stack[static_cast<size_t>(i)]);
            if (found == names.end())
                continue;
            // One address can name several inlined calls. The same name twice running, as in
            // recursion, is taken once, so that it does not use up the six.
            for (const std::string& call : found->second)
                if (calls.size() < PlaceDepth && !SaysNothing(call) && (calls.empty() || calls.back() != call))
                    calls.push_back(call);
        }
        std::string cause;
        // Walks the stack again from the start, this time past the six calls of the place and
        // without leaving quiet names out.
        for (int i = 0; i < record.Depth && cause.empty(); ++i) {
            const auto found = names.find(record.Stack[static_cast<size_t>(i)]);
            if (found == names.end())
                continue;
            for (const std::string& call : found->second)
                for (const Cause& each : Causes)
                    if (cause.empty() && call.find(each.Call) != std::string::npos)
                        cause = each.Told;
        }
        std::string place;
        // Reads from the callee to its callers: "A < B" is A called by B.
        for (const std::string& call : calls)
            place += (place.empty() ? "" : " < ") + call;
        if (place.empty())
            place = "(unknown)";
        PlaceTally& tally = places[place];
        tally.Frames.insert(record.Frame);
        ++tally.Blocks;
        tally.Bytes += record.Bytes;
        placesOfFrame[record.Frame].insert(place);
        // Without a cause the place stands in for it, so the list of causes accounts for every
        // recorded block.
        causesOfFrame[record.Frame].insert(cause.empty() ? place : cause);
        if (!cause.empty())
            placesOfCause[cause][place].insert(record.Frame);
        bytesOfFrame[record.Frame][place] += record.Bytes;
    }
    for (const auto& [frame, inIt] : placesOfFrame)
        if (inIt.size() == 1)
            ++places[*inIt.begin()].Alone;

    // The frames by what they allocated for: each cause with the frames it is in and those in which it is alone.
    std::map<std::string, std::pair<size_t, size_t>> byCause;
    for (const auto& [frame, inIt] : causesOfFrame)
        for (const std::string& cause : inIt) {
            ++byCause[cause].first;
            // If frame 3 holds only "drops" and frame 4 holds "drops" and "sound", drops ends as 2
            // frames, 1 of them alone, and sound as 1 and 0.
            byCause[cause].second += inIt.size() == 1 ? 1 : 0;
        }
    std::vector<std::pair<std::string, std::pair<size_t, size_t>>> causes(byCause.begin(), byCause.end());
    // Compares the frame counts first and the counts alone on a tie: (5, 1) comes before (4, 4).
    std::ranges::sort(causes, std::greater{}, [](const auto& entry) { return entry.second; });
    fmt::print(to, "{}: {} frames allocated; what for, by the frames of each (those in which it alone allocated):\n",
               figure, causesOfFrame.size());
    for (size_t i = 0; i < std::min(PlacesTold, causes.size()); ++i) {
        fmt::print(to, "  {} ({}): {}\n", causes[i].second.first, causes[i].second.second, causes[i].first);
        // A named cause's own places, the most frames first.
        std::vector<std::pair<size_t, std::string>> own;
        // A place standing in for a cause has no entry here; the lookup makes an empty one and
        // nothing more is printed.
        for (const auto& [place, frames] : placesOfCause[causes[i].first])
            own.emplace_back(frames.size(), place);
        std::ranges::sort(own, std::greater{});
        for (size_t j = 0; j < std::min<size_t>(PlacesOfACause, own.size()); ++j)
            fmt::print(to, "      {} frames: {}\n", own[j].first, own[j].second);
    }

    std::vector<std::pair<std::string, PlaceTally>> sorted(places.begin(), places.end());
    std::ranges::sort(sorted, std::greater{}, [](const auto& entry) { return entry.second.Frames.size(); });
    fmt::print(to, "{}: {} frames allocated {} blocks{}; where, by the frames in which each place allocated:\n", figure,
               placesOfFrame.size(), records.size(),
               unplaced > 0 ? fmt::format(" ({} more not placed)", unplaced) : std::string());
    for (size_t i = 0; i < std::min(PlacesTold, sorted.size()); ++i) {
        const auto& [place, tally] = sorted[i];
        fmt::print(to, "  {} frames ({} alone), {} blocks, {:.1f} kB: {}\n", tally.Frames.size(), tally.Alone,
                   tally.Blocks, static_cast<double>(tally.Bytes) / 1024, place);
    }
    std::vector<std::pair<size_t, uint32_t>> largest;
    for (const auto& [frame, byPlace] : bytesOfFrame) {
        size_t total = 0;
        for (const auto& [place, bytes] : byPlace)
            total += bytes;
        // The total goes first in the pair, so that sorting orders by bytes and then by frame
        // number.
        largest.emplace_back(total, frame);
    }
    std::ranges::sort(largest, std::greater{});
    for (size_t i = 0; i < std::min(LargestFramesTold, largest.size()); ++i) {
        const auto& [total, frame] = largest[i];
        fmt::print(to, "  frame {}: {:.1f} kB\n", frame, static_cast<double>(total) / 1024);
        std::vector<std::pair<size_t, std::string>> inFrame;
        for (const auto& [place, bytes] : bytesOfFrame[frame])
            inFrame.emplace_back(bytes, place);
        std::ranges::sort(inFrame, std::greater{});
        for (size_t j = 0; j < std::min<size_t>(6, inFrame.size()); ++j)
            fmt::print(to, "    {:.1f} kB: {}\n", static_cast<double>(inFrame[j].first) / 1024, inFrame[j].second);
    }
    // With CORVANE_BENCH_SITES_FRAME set to a frame's number, every place of that frame, as a frame of one moment is
    // looked into.
    if (const char* const asked = std::getenv("CORVANE_BENCH_SITES_FRAME")) {
        const auto frame = static_cast<uint32_t>(std::strtoul(asked, nullptr, 10));
        std::vector<std::pair<size_t, std::string>> inFrame;
        // A frame with no records gets an empty entry here, which prints as "none".
        for (const auto& [place, bytes] : bytesOfFrame[frame])
            inFrame.emplace_back(bytes, place);
        std::ranges::sort(inFrame, std::greater{});
        fmt::print(to, "  every place of frame {}:{}\n", frame, inFrame.empty() ? " none" : "");
        for (const auto& [bytes, place] : inFrame)
            fmt::print(to, "    {:.1f} kB: {}\n", static_cast<double>(bytes) / 1024, place);
    }
    // clear() keeps the capacity, so the next figure records into the same memory without
    // reserving again.
    records.clear();
    unplaced = 0;
}

} // namespace corvane
