#pragma once

#include "base/log.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace corvane {

// Collects what is logged while it lives.
class LogCapture {
public:
    // How many lines hold the text.
    int Count(std::string_view text) const {
        const std::lock_guard guard(_lock);
        return static_cast<int>(
            std::ranges::count_if(_lines, [&](auto& line) { return line.find(text) != line.npos; }));
    }
    bool Has(std::string_view text) const { return Count(text) > 0; }
    // The last line that holds the text; empty for none.
    std::string Last(std::string_view text) const {
        const std::lock_guard guard(_lock);
        const auto found = std::ranges::find_if(_lines.rbegin(), _lines.rend(),
                                                [&](auto& line) { return line.find(text) != line.npos; });
        return found == _lines.rend() ? std::string() : *found;
    }

private:
    mutable std::mutex _lock;
    std::vector<std::string> _lines;
    ScopedLogSink _sink{[this](LogLevel, std::string_view line) {
        const std::lock_guard guard(_lock);
        _lines.emplace_back(line);
    }};
};

} // namespace corvane
