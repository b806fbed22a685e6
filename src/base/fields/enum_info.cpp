/*
 * Turns enum values into names and back. The entries are filled one at a time by cutting a
 * comma-separated list with TakeItem, and Parse cuts its input in the same way.
 */
#include "base/fields/enum_info.h"

#include <algorithm>
#include <charconv>

namespace corvane {
namespace {

// Cuts the text up to the next comma off the front, and returns it without surrounding spaces.
std::string_view TakeItem(std::string_view& list) {
    const size_t end = std::min(list.find(','), list.size());
    std::string_view item = list.substr(0, end);
    // The comma goes too. After the last item there is none, and the minimum keeps the cut inside
    // the text.
    list.remove_prefix(std::min(end + 1, list.size()));
    while (item.starts_with(' '))
        item.remove_prefix(1);
    while (item.ends_with(' '))
        item.remove_suffix(1);
    return item;
}

} // namespace

void EnumInfo::AddNext(std::string_view& names, int64_t value) {
    _entries.push_back({TakeItem(names), value});
}

std::string EnumInfo::ToString(int64_t value) const {
    if (const auto exact = std::ranges::find(_entries, value, &Entry::Value); exact != _entries.end())
        return std::string(exact->Name);
    if (!_isFlags || value == 0)
        return std::to_string(value);

    std::string names;
    int64_t left = value;
    for (const Entry& entry : _entries) {
        // Bits already named are gone from left, so none is named twice. With 2 and 4 named, 6
        // gives both names, but 14 leaves 8 over and is written as "14".
        if (entry.Value == 0 || (left & entry.Value) != entry.Value)
            continue;
        left &= ~entry.Value;
        names += names.empty() ? "" : ", ";
        names += entry.Name;
    }
    return left == 0 ? names : std::to_string(value);
}

std::optional<int64_t> EnumInfo::Parse(std::string_view text) const {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    if (const auto number = std::from_chars(text.data(), end, value); number.ec == std::errc() && number.ptr == end)
        return value;

    value = 0;
    do {
        const auto entry = std::ranges::find(_entries, TakeItem(text), &Entry::Name);
        if (entry == _entries.end())
            return std::nullopt;
        value |= entry->Value;
    } while (_isFlags && !text.empty());
    // Without flags the loop takes one item, so a second one is left over and the text is refused.
    return text.empty() ? std::optional(value) : std::nullopt;
}

} // namespace corvane
