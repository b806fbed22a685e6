#pragma once

#include "base/fields/type_of.h"

#include <memory>

namespace boost::json {
class value;
}

namespace corvane {

// How the plain JSON form reads a value. A null is as good as a missing key, except where it says otherwise.
enum class JsonMode : uint8_t {
    Plain,       // A record only if there is an object; an array stays as it was if its key is missing.
    Always,      // A missing record reads as from {}; anything else that is no object fails the read.
    AsArray,     // A missing array is empty; anything else that is no array, a null too, leaves it as it was.
    NeverAbsent, // An array, a map or a record is empty unless there is one.
    Unsigned,    // A signed number or an enum is read as a uint32, so a negative one gives 0.
    RealSeconds, // A time may have a fraction, and may lie before 1970.
};

// A place in a JSON document, which may hold nothing. Asking it for a value of another kind never fails, but gives
// zero, false or nothing. The document must outlive it.
class JsonView {
public:
    JsonView() = default;
    explicit JsonView(const boost::json::value* value) : _value(value) {}

    bool IsMissing() const { return !_value; }
    bool IsNull() const;
    bool IsAbsent() const { return IsMissing() || IsNull(); }
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsInteger() const;
    // "Object", "Array", "String", "Integer", "Float", "Boolean" or "Null".
    std::string_view KindName() const;

    // The elements of an array, or the members of an object in their order.
    size_t Size() const;
    JsonView At(size_t index) const;
    std::string_view KeyAt(size_t index) const;
    JsonView operator[](std::string_view key) const;
    // Follows keys that are parted by dots.
    JsonView Find(std::string_view path) const;

    // A text that holds a number counts as that number. All but AsUInt32 cut a fraction off and saturate; AsUInt32
    // gives 0 for what does not fit.
    int32_t AsInt32() const;
    uint32_t AsUInt32() const;
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;
    double AsDouble() const;
    bool AsBool() const;
    // Nothing if absent; a number's digits; empty for an object or an array.
    std::optional<std::string> AsText() const;

    // Reads anything that can stand in a field list, in the plain JSON form.
    template <class T>
    void Read(T& value, JsonMode mode = JsonMode::Plain) const {
        Read(TypeOf<T>(), &value, mode);
    }
    void Read(const ValueType& type, void* value, JsonMode mode) const;

    // Compact text for the wire, and the same for logs, with the values of secret keys masked.
    std::string ToJson() const;
    std::string ToString() const;

private:
    const boost::json::value* _value = nullptr;
};

// A place in a JSON document that is being written. It is good until its parent gets another member or element.
class JsonBuilder {
public:
    explicit JsonBuilder(boost::json::value& value) : _value(&value) {}

    // These make this place an object or an array if it is none yet; MakeArray also empties one. Members keep the order
    // of their first use.
    JsonBuilder operator[](std::string_view key) const;
    JsonBuilder Reach(std::string_view path) const;
    JsonBuilder Append() const;
    void MakeObject() const;
    void MakeArray() const;

    void SetNull() const;
    void SetBool(bool value) const;
    void SetInteger(int64_t value) const;
    void SetUnsigned(uint64_t value) const;
    void SetDouble(double value) const;
    void SetText(std::string_view value) const;
    // Moves what is here one level down, under the key.
    void Nest(std::string_view key) const;

    // Writes anything that can stand in a field list, in the plain JSON form.
    template <class T>
    void Write(const T& value, JsonMode mode = JsonMode::Plain) const {
        Write(TypeOf<T>(), &value, mode);
    }
    void Write(const ValueType& type, const void* value, JsonMode mode) const;

    JsonView View() const { return JsonView(_value); }

private:
    boost::json::value* _value;
};

// Owns a JSON document. This and its two views keep the JSON library out of every other file.
class JsonDocument {
public:
    // A null, to be written to.
    JsonDocument();
    // Throws FormatError, whose message quotes nothing, if the text is not JSON or nests deeper than MaxWireDepth.
    explicit JsonDocument(std::string_view text);
    ~JsonDocument();

    JsonView Root() const;
    JsonBuilder Edit();

private:
    struct Storage;
    std::unique_ptr<Storage> _storage;
};

// How deep objects and arrays may nest in a message, in any form.
inline constexpr int MaxWireDepth = 128;

// Whether logs must not show the value of this key or field, and what they show instead.
bool IsSecretKey(std::string_view key);
inline constexpr std::string_view MaskedSecret = "***";

// A record to and from its text in the plain JSON form, such as a server keeps in its store.
template <class T>
std::string ToPlainJson(const T& record) {
    JsonDocument document;
    document.Edit().Write(record);
    return document.Root().ToJson();
}

template <class T>
T FromPlainJson(std::string_view text) {
    T record{};
    JsonDocument(text).Root().Read(record, JsonMode::Always);
    return record;
}

} // namespace corvane
