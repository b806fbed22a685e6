#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace corvane {

// The root of everything that our own code throws. The loop, timers, signals and routines catch it, log it and go on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object was needed and there was none.
class NullError : public Error {
public:
    using Error::Error;
};

// An index or a number lies outside what is allowed.
class RangeError : public Error {
public:
    using Error::Error;
};

// A key is missing from a map, or is in it already.
class KeyError : public Error {
public:
    using Error::Error;
};

// The caller passed something that the operation cannot work with.
class ArgumentError : public Error {
public:
    using Error::Error;
};

// Text or bytes do not have the form that they should.
class FormatError : public Error {
public:
    using Error::Error;
};

// The operation is fine, but not now.
class StateError : public Error {
public:
    using Error::Error;
};

// A file or a folder could not be read or written.
class FileError : public Error {
public:
    using Error::Error;
};

// A type's name as it is written in the source, without `corvane::`.
std::string TypeName(const std::type_info& type);

// Kept out of line, so that a checked dereference costs a test and a call.
[[noreturn]] void ThrowNull(const std::type_info& type);

// Marks a body that cannot be written yet. Logs each distinct text once, and returns.
void NotBuilt(std::string_view what);

} // namespace corvane
