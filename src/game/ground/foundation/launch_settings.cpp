/*
 * Holds the settings as text in one map behind a mutex. Defaults only fill gaps while Set
 * overwrites, so an override wins whichever comes first. Typed readers parse the text anew at each
 * call.
 */
#include "game/ground/foundation/launch_settings.h"

#include "base/fields/type_of.h"
#include "base/files.h"

#include <boost/json.hpp>

#include <map>
#include <mutex>

namespace corvane::LaunchSettings {
namespace {

std::mutex lock;
// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, std::string, std::less<>> values;

template <class T>
T Parsed(std::string_view name, T fallback, std::string_view expected) {
    // Find takes the lock itself and the mutex is not recursive, so this must not be called with
    // the lock held.
    const std::optional<std::string> text = Find(name);
    // The parsed value is written over the fallback. A missing setting returns the fallback
    // untouched, but one that does not parse throws.
    if (text && !ParseValue(TypeOf<T>(), &fallback, *text))
        throw FormatError(Args("The setting {0} must be {1}, not '{2}'", name, expected, *text));
    return fallback;
}

} // namespace

void LoadDefaults(const std::filesystem::path& file) {
    boost::json::error_code error;
    const boost::json::value root = boost::json::parse(Files::ReadText(file), error);
    if (error || !root.is_object())
        throw FormatError(Args("{0} is not a JSON object", file.string()));

    // Locked only after reading and parsing, so a bad file leaves the values as they were.
    const std::lock_guard guard(lock);
    for (const auto& [name, value] : root.get_object())
        values.emplace(name, value.is_string() ? std::string(value.get_string()) : boost::json::serialize(value));
}

void Set(std::string_view name, std::string_view value) {
    const std::lock_guard guard(lock);
    values.insert_or_assign(std::string(name), value);
}

void Clear() {
    const std::lock_guard guard(lock);
    values.clear();
}

std::optional<std::string> Find(std::string_view name) {
    const std::lock_guard guard(lock);
    const auto found = values.find(name);
    // The copy is made under the lock, so it stays good when another thread changes the map.
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

std::string Text(std::string_view name) {
    const std::optional<std::string> text = Find(name);
    if (!text)
        throw KeyError(Args("The setting {0} is missing from {1}", name, FileName));
    return *text;
}

std::string Text(std::string_view name, std::string_view fallback) {
    return Find(name).value_or(std::string(fallback));
}

bool Switch(std::string_view name, bool fallback) {
    return Parsed(name, fallback, "true or false");
}

double Number(std::string_view name, double fallback) {
    return Parsed(name, fallback, "a number");
}

} // namespace corvane::LaunchSettings
