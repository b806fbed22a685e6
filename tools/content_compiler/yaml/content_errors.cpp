/*
 * Gathers the faults of several threads in one set behind a mutex, whose order of file, line and
 * message sorts the report and drops repeats, and finds hints for misspelt names by edit distance.
 */
#include "content_compiler/yaml/content_errors.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace corvane {
namespace {

// Levenshtein distance that ignores case and keeps one row of the table: `diagonal` saves the
// value up and to the left before row[j] is overwritten. "Colr" and "color" are 1 apart.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (const unsigned char letter : a) {
        size_t diagonal = row[0]++;
        for (size_t j = 1; j < row.size(); ++j) {
            const bool same = std::tolower(letter) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)}));
        }
    }
    return row.back();
}

} // namespace

void ContentErrors::Add(const ContentError& error) {
    const std::scoped_lock lock(_mutex);
    _errors.emplace(error.Where.File, error.Where.Line, error.what());
}

// Both mutexes are taken in one step, so two lists added to each other at once cannot deadlock.
// `others` must be a different list.
void ContentErrors::Add(const ContentErrors& others) {
    const std::scoped_lock lock(_mutex, others._mutex);
    _errors.insert(others._errors.begin(), others._errors.end());
}

bool ContentErrors::Any() const {
    const std::scoped_lock lock(_mutex);
    return !_errors.empty();
}

std::vector<std::string> ContentErrors::Lines() const {
    const std::scoped_lock lock(_mutex);
    std::vector<std::string> lines;
    for (const auto& [file, line, message] : _errors)
        lines.push_back(fmt::format("{}:{}: {}", file, line, message));
    return lines;
}

std::string DidYouMean(std::string_view misspelt, const std::vector<std::string_view>& names) {
    std::string_view best;
    // The limit grows with the length: 8 letters give 8 / 4 + 2 = 4, so up to 3 edits count as
    // close. Of equally close names the first wins.
    size_t bestDistance = misspelt.size() / 4 + 2;
    for (const std::string_view name : names) {
        if (const size_t distance = EditDistance(misspelt, name); distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    return best.empty() ? std::string() : fmt::format("; did you mean '{}'?", best);
}

} // namespace corvane
