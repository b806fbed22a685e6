#pragma once

#include "base/date_time.h"
#include "base/fields/describe.h"
#include "base/object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the header of a message or a record needs. Its source file includes serialization/wire_fields.h.
// See "Adding a request" in docs/protocol.md.
namespace corvane {

class JsonBuilder;
class JsonView;

// On the wire an absent text or array is not an empty one.
using WireText = std::optional<std::string>;
template <class T>
using WireArray = std::optional<std::vector<T>>;

// For a reader to whom absent is as good as empty: `for (const auto& item : OrEmpty(data.items))`.
template <class T>
const T& OrEmpty(const std::optional<T>& value) {
    static const T empty{};
    return value ? *value : empty;
}
template <class T>
void OrEmpty(const std::optional<T>&&) = delete;

// What a property gives for an array inside a record that is itself absent.
template <class T>
inline const WireArray<T> NoArray{};

namespace detail {
std::string RecordText(const std::type_info& type, const void* record);
}

// A record's one-line text for logs, with its secrets masked.
template <class T>
std::string TextOf(const T& record) {
    if constexpr (std::is_polymorphic_v<T>)
        return detail::RecordText(typeid(record), dynamic_cast<const void*>(&record));
    else
        return detail::RecordText(typeid(T), &record);
}

} // namespace corvane

// Timetables are maps by time.
template <>
struct std::hash<corvane::DateTime> {
    size_t operator()(corvane::DateTime time) const { return static_cast<size_t>(time.Ticks()); }
};
