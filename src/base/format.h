#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace corvane {

// Number formats are either a letter and a precision (D2, X2, x8, F1, N0, P0, E3, G5, R) or a picture made of `0`, `#`,
// `.`, `,`, `%` and literals, with up to three sections for positive, negative and zero values ("0.##", "#;-#;").
// Halves round away from zero. With no format a float shows at most 7 significant digits and a double 15.
void AppendInteger(std::string& out, int64_t value, std::string_view format, int sizeInBytes = sizeof(int64_t));
void AppendUnsigned(std::string& out, uint64_t value, std::string_view format);
void AppendFloat(std::string& out, float value, std::string_view format);
void AppendDouble(std::string& out, double value, std::string_view format);

// Appends the text form of any value. What is absent (a null pointer, an empty optional) appends nothing.
template <class T>
void AppendText(std::string& out, const T& value, std::string_view format = {}) {
    if constexpr (std::is_null_pointer_v<T>) {
        return;
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value, format);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(out, static_cast<double>(value), format);
    } else if constexpr (std::signed_integral<T>) {
        AppendInteger(out, value, format, sizeof(T));
    } else if constexpr (std::unsigned_integral<T>) {
        AppendUnsigned(out, value, format);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (requires { EnumInfoOf(value); }) {
            if (format.empty() || format == "G") {
                out += EnumInfoOf(value).ToString(static_cast<int64_t>(value));
                return;
            }
        }
        AppendInteger(out, static_cast<int64_t>(value), format, sizeof(T));
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        out += value ? value : "";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (requires { value.ToString(); }) {
        if constexpr (requires { value.ToString(format); }) {
            if (!format.empty()) {
                out += value.ToString(format);
                return;
            }
        }
        out += value.ToString();
    } else if constexpr (std::is_base_of_v<std::exception, T>) {
        out += value.what();
    } else if constexpr (requires { value.generic_string(); }) {
        out += value.generic_string();
    } else {
        static_assert(requires { *value; }, "Give this type a ToString() to format it");
        if (value)
            AppendText(out, *value, format);
    }
}

// One value as text: ToText(7, "D2") is "07".
template <class T>
std::string ToText(const T& value, std::string_view format = {}) {
    std::string text;
    AppendText(text, value, format);
    return text;
}

// A borrowed value of any type together with the way to print it. It must not outlive the value.
class FormatArgument {
public:
    template <class T>
    explicit FormatArgument(const T& value) : _value(&value), _append(&Append<T>) {}

    void AppendTo(std::string& out, std::string_view format) const { _append(out, _value, format); }

private:
    template <class T>
    static void Append(std::string& out, const void* value, std::string_view format) {
        AppendText(out, *static_cast<const T*>(value), format);
    }

    const void* _value;
    void (*_append)(std::string&, const void*, std::string_view);
};

// `Args` for arguments that are only known at run time.
std::string ArgsFromList(std::string_view format, std::span<const FormatArgument> arguments);
std::string ArgsFromList(std::string_view format, std::span<const std::string> arguments);
// The same into a text that keeps its room, so that one written again and again takes no memory once it has held its
// longest. What was written before a failure stays.
void ArgsInto(std::string& into, std::string_view format, std::span<const FormatArgument> arguments);

// Fills the holes `{index[,width][:format]}` of a text; `{{` and `}}` stand for braces, and a negative width aligns
// left. Never follows the process's locale. Throws FormatError for a malformed text or a missing argument.
template <class... Values>
std::string Args(std::string_view format, const Values&... values) {
    const std::array<FormatArgument, sizeof...(Values)> arguments{FormatArgument(values)...};
    return ArgsFromList(format, std::span<const FormatArgument>(arguments));
}

} // namespace corvane
