/*
 * Supplies readable type names for error messages, turns a null reference into a NullError, and
 * logs each distinct text about an unwritten body once.
 */
#include "base/error.h"

#include "base/log.h"
#include "base/text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>

namespace corvane {

namespace {

bool IsFirstReport(std::string_view what) {
    static std::mutex mutex;
    // Never destroyed, so that it can be used while statics are torn down.
    static auto& reported = *new std::set<std::string, std::less<>>;
    const std::lock_guard lock(mutex);
    // The lookup works on the view, so a repeated text costs no new string.
    return !reported.contains(what) && reported.emplace(what).second;
}

} // namespace

std::string TypeName(const std::type_info& type) {
    // The demangled name is allocated with malloc, hence free. It is null on failure, and then the
    // raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return Text::Replace(Text::Replace(name ? name.get() : type.name(), "corvane::", ""),
                         "(anonymous namespace)::", "");
}

void ThrowNull(const std::type_info& type) {
    throw NullError(Args("Null reference to {0}", TypeName(type)));
}

void NotBuilt(std::string_view what) {
    if (IsFirstReport(what))
        Log::Write(LogLevel::NotBuilt, what);
}

} // namespace corvane
