#pragma once

#include <fmt/format.h>

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace corvane {

// A place in a source file. The file's name is owned by the build and outlives every node that points at it.
struct SourceLine {
    std::string_view File;
    int Line = 1;
};

// A fault of the author's. It abandons the value being read; whoever catches it goes on with the next one.
class ContentError : public std::runtime_error {
public:
    template <class... Values>
    ContentError(SourceLine where, fmt::format_string<Values...> text, Values&&... values)
        : std::runtime_error(fmt::format(text, std::forward<Values>(values)...)), Where(where) {}

    SourceLine Where;
};

// Every error of a run, from any thread. They come out in file and line order, and a fault in a template that is
// nested a hundred times is told once.
class ContentErrors {
public:
    void Add(const ContentError& error);
    void Add(const ContentErrors& others);

    // Runs one independent step and notes its failure. Errors that carry no place of their own get `where`.
    template <class Step>
    bool Try(SourceLine where, Step&& step) {
        try {
            step();
            return true;
        } catch (const ContentError& error) {
            Add(error);
        } catch (const std::exception& error) {
            Add(ContentError(where, "{}", error.what()));
        }
        return false;
    }

    bool Any() const;
    // "file:line: message"
    std::vector<std::string> Lines() const;

private:
    mutable std::mutex _mutex;
    std::set<std::tuple<std::string, int, std::string>> _errors;
};

// "; did you mean 'X'?" when one of the names is close to the misspelt one, else nothing.
std::string DidYouMean(std::string_view misspelt, const std::vector<std::string_view>& names);

} // namespace corvane
