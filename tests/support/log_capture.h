#pragma once

#include "base/log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace corvane {

// Collects what is logged while it lives.
class LogCapture {
public:
    // How many lines hold the text.
    int Count(std::string_view text) const {
        const std::lock_guard guard(_lock);
        if (const Tally* tally = TallyOf(text))
            return tally->Count;
        return static_cast<int>(
            std::ranges::count_if(_lines, [&](auto& line) { return line.find(text) != line.npos; }));
    }
    bool Has(std::string_view text) const { return Count(text) > 0; }
    // The last line that holds the text; empty for none.
    std::string Last(std::string_view text) const {
        const std::lock_guard guard(_lock);
        if (const Tally* tally = TallyOf(text))
            return tally->Last;
        const auto found = std::ranges::find_if(_lines.rbegin(), _lines.rend(),
                                                [&](auto& line) { return line.find(text) != line.npos; });
        return found == _lines.rend() ? std::string() : *found;
    }

    // For a run too long to keep every line: from now on it keeps, of each of these texts, only how many lines have
    // held it and the last of them, and no other line. Count and Last answer for the texts as before, and for any
    // other from the lines kept until now.
    void KeepOnly(const std::vector<std::string>& texts) {
        const std::lock_guard guard(_lock);
        for (const std::string& text : texts)
            _tallies.push_back({.Text = text});
        for (const std::string& line : _lines)
            Note(line);
    }

private:
    struct Tally {
        std::string Text;
        int Count = 0;
        std::string Last;
    };

    const Tally* TallyOf(std::string_view text) const {
        const auto found = std::ranges::find(_tallies, text, &Tally::Text);
        return found == _tallies.end() ? nullptr : &*found;
    }

    void Note(std::string_view line) {
        for (Tally& tally : _tallies)
            if (line.find(tally.Text) != line.npos) {
                ++tally.Count;
                tally.Last = line;
            }
    }

    mutable std::mutex _lock;
    std::vector<std::string> _lines;
    std::vector<Tally> _tallies;
    ScopedLogSink _sink{[this](LogLevel, std::string_view line) {
        const std::lock_guard guard(_lock);
        if (_tallies.empty())
            _lines.emplace_back(line);
        else
            Note(line);
    }};
};

} // namespace corvane
