#pragma once

#include "base/callback.h"

#include <filesystem>

namespace corvane {

// In bytes.
struct MemoryFigures {
    int64_t Allocated = 0;
    int64_t Reserved = 0;
};

// The platform's frame and memory profilers.
class IProfiler {
public:
    virtual ~IProfiler() = default;

    virtual MemoryFigures Memory() const = 0;

    virtual bool Supported() const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetBinaryLog(bool enabled) = 0;
    // Empty for none.
    virtual void SetLogFile(const std::filesystem::path& file) = 0;

    virtual void TakeSnapshot(const std::filesystem::path& file, Callback<void(bool success)> finished) = 0;
};

} // namespace corvane
