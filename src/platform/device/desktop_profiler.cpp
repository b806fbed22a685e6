/*
 * Serves the profiler's figures and snapshots from glibc's allocator.
 */
#include "platform/device/desktop_profiler.h"

#include "base/files.h"
#include "base/log.h"
#include "game/ground/app/build_preferences.h"

#include <malloc.h>

#include <cstdio>

namespace corvane {

MemoryFigures DesktopProfiler::Memory() const {
    const struct mallinfo2 heap = mallinfo2();
    // Blocks that malloc maps on their own are counted in hblkhd, not in uordblks. With 30 MB in
    // uordblks, 10 MB mapped and 5 MB free, Allocated is 40 MB and Reserved 45 MB.
    const auto used = static_cast<int64_t>(heap.uordblks + heap.hblkhd);
    return {.Allocated = used, .Reserved = used + static_cast<int64_t>(heap.fordblks)};
}

bool DesktopProfiler::Supported() const {
    return BuildPreferences::ProfilerSupported();
}

void DesktopProfiler::SetLogFile(const std::filesystem::path& file) {
    if (!file.empty())
        Guarded([&] { Files::WriteText(file, "", Files::Survives::Process); });
}

void DesktopProfiler::TakeSnapshot(const std::filesystem::path& file, Callback<void(bool)> finished) {
    std::FILE* report = std::fopen(file.c_str(), "w");
    if (!report)
        return finished(false);
    const bool written = malloc_info(0, report) == 0;
    // The file is closed first, whatever malloc_info returned. Closing flushes, so a full disk
    // also counts as a failure.
    finished(std::fclose(report) == 0 && written);
}

} // namespace corvane
