#pragma once

#include "game/ground/foundation/device/profiler.h"

namespace corvane {

// Reads the memory figures from the allocator. It captures no frames: a capture's file stays empty, and a snapshot is
// the allocator's own report. It is supported only with the build switch ProfilerSupported.
class DesktopProfiler final : public IProfiler {
public:
    MemoryFigures Memory() const override;

    bool Supported() const override;
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    void SetBinaryLog(bool) override {}
    void SetLogFile(const std::filesystem::path& file) override;

    void TakeSnapshot(const std::filesystem::path& file, Callback<void(bool success)> finished) override;

private:
    bool _enabled = false;
};

} // namespace corvane
