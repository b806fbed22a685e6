/*
 * Wraps Boost.JSON values for the connection code: a view reads a place, a builder changes one,
 * and a document owns the memory that both point into. A lookup that finds nothing gives an empty
 * view, so lookups can be chained, and the As conversions end in a fallback value and not in an
 * error. Bad text is refused in the document's constructor, which may parse it twice. One
 * recursive printer serves both the wire text and the masked log text.
 */
#include "game/ground/connection/serialization/json_view.h"

#include "base/numbers.h"
#include "base/text.h"

#include <boost/json.hpp>

namespace corvane {
namespace json = boost::json;
namespace {

// The library's own printer gives every double an exponent, and cannot mask.
void Print(std::string& out, const json::value& value, bool masks);

// The key is tested before its value is looked at, so an object or array under a secret key is
// masked whole. With masks on, {"sid":"abc","n":1} prints as {"sid":"***","n":1}.
void PrintObject(std::string& out, const json::object& members, bool masks) {
    out += '{';
    for (const json::key_value_pair& member : members) {
        if (&member != members.begin())
            out += ',';
        out += json::serialize(member.key()) + ':';
        if (masks && IsSecretKey(member.key()))
            out += json::serialize(json::string_view(MaskedSecret));
        else
            Print(out, member.value(), masks);
    }
    out += '}';
}

// Hands the flag down, so that objects inside an array are masked too.
void PrintArray(std::string& out, const json::array& elements, bool masks) {
    out += '[';
    for (const json::value& element : elements) {
        if (&element != elements.begin())
            out += ',';
        Print(out, element, masks);
    }
    out += ']';
}

void Print(std::string& out, const json::value& value, bool masks) {
    switch (value.kind()) {
    case json::kind::object: return PrintObject(out, value.get_object(), masks);
    case json::kind::array: return PrintArray(out, value.get_array(), masks);
    case json::kind::string: out += json::serialize(value.get_string()); return;
    case json::kind::int64: out += std::to_string(value.get_int64()); return;
    case json::kind::uint64: out += std::to_string(value.get_uint64()); return;
    case json::kind::double_:
        // JSON has no spelling for NaN or infinity, so these go out as null.
        out += std::isfinite(value.get_double()) ? ToText(value.get_double(), "R") : "null";
        return;
    case json::kind::bool_: out += value.get_bool() ? "true" : "false"; return;
    case json::kind::null: out += "null"; return;
    }
}

// A missing value prints as "null", just as a null does.
std::string Printed(const json::value* value, bool masks) {
    std::string text;
    Print(text, value ? *value : json::value(), masks);
    return text;
}

// The value if it is an integer that fits, or a text of one. No double is involved, so all 64 bits count.
template <class T>
std::optional<T> ExactInteger(const json::value* value) {
    if (!value)
        return T{0};
    // The parser holds a number as uint64 only above the int64 range, but SetUnsigned does so at
    // any size, hence both tests.
    if (value->is_int64() && std::in_range<T>(value->get_int64()))
        return static_cast<T>(value->get_int64());
    if (value->is_uint64() && std::in_range<T>(value->get_uint64()))
        return static_cast<T>(value->get_uint64());
    // A text such as "9007199254740993" keeps its last digit here; as a double it would become
    // 9007199254740992.
    return value->is_string() ? TryParse<T>(value->get_string()) : std::nullopt;
}

// Takes the first key off a dotted path.
std::string_view NextKey(std::string_view& path) {
    // "a.b" gives "a" and leaves "b". For the last key, find gives npos, so the whole rest is the
    // key, and min keeps the removal within the path.
    const std::string_view key = path.substr(0, path.find('.'));
    path.remove_prefix(std::min(key.size() + 1, path.size()));
    return key;
}

} // namespace

// Whole keys are compared, so "UserID" matches but "userIds" does not.
bool IsSecretKey(std::string_view key) {
    constexpr std::string_view secrets[] = {"sid", "userId", "udid"};
    return std::ranges::any_of(secrets, [&](std::string_view secret) {
        return key.size() == secret.size() && Text::EqualsIgnoreCase(key, secret);
    });
}

bool JsonView::IsNull() const {
    return _value && _value->is_null();
}

bool JsonView::IsObject() const {
    return _value && _value->is_object();
}

bool JsonView::IsArray() const {
    return _value && _value->is_array();
}

bool JsonView::IsString() const {
    return _value && _value->is_string();
}

bool JsonView::IsInteger() const {
    return _value && (_value->is_int64() || _value->is_uint64());
}

std::string_view JsonView::KindName() const {
    switch (_value ? _value->kind() : json::kind::null) {
    case json::kind::object: return "Object";
    case json::kind::array: return "Array";
    case json::kind::string: return "String";
    case json::kind::int64:
    case json::kind::uint64: return "Integer";
    case json::kind::double_: return "Float";
    case json::kind::bool_: return "Boolean";
    default: return "Null";
    }
}

size_t JsonView::Size() const {
    return IsArray() ? _value->get_array().size() : IsObject() ? _value->get_object().size() : 0;
}

JsonView JsonView::At(size_t index) const {
    // Size is 0 for a scalar or a missing value, so past this test there is an array or an object
    // to index.
    if (index >= Size())
        return {};
    return JsonView(IsArray() ? &_value->get_array()[index] : &_value->get_object().begin()[index].value());
}

std::string_view JsonView::KeyAt(size_t index) const {
    return IsObject() && index < Size() ? std::string_view(_value->get_object().begin()[index].key()) : "";
}

JsonView JsonView::operator[](std::string_view key) const {
    return JsonView(IsObject() ? _value->get_object().if_contains(key) : nullptr);
}

JsonView JsonView::Find(std::string_view path) const {
    JsonView found = *this;
    // A key that is not there makes `found` empty, and the lookups after it stay empty, so no step
    // needs a test. An empty path gives this place itself.
    while (!path.empty())
        found = found[NextKey(path)];
    return found;
}

// 3000000000 does not fit, so it goes through AsDouble and saturates to 2147483647; 2.9 gives 2.
int32_t JsonView::AsInt32() const {
    const auto exact = ExactInteger<int32_t>(_value);
    return exact ? *exact : Saturate<int32_t>(AsDouble());
}

uint32_t JsonView::AsUInt32() const {
    if (!_value || !_value->is_double())
        return ExactInteger<uint32_t>(_value).value_or(0);
    // 7.0 gives 7, but 7.5 gives 0, because its whole part differs from it.
    const auto whole = Saturate<uint32_t>(_value->get_double());
    return whole == _value->get_double() ? whole : 0;
}

int64_t JsonView::AsInt64() const {
    const auto exact = ExactInteger<int64_t>(_value);
    return exact ? *exact : Saturate<int64_t>(AsDouble());
}

uint64_t JsonView::AsUInt64() const {
    const auto exact = ExactInteger<uint64_t>(_value);
    return exact ? *exact : Saturate<uint64_t>(AsDouble());
}

double JsonView::AsDouble() const {
    if (IsString())
        return TryParse<double>(_value->get_string()).value_or(0);
    return _value && _value->is_number() ? _value->to_number<double>() : 0;
}

bool JsonView::AsBool() const {
    // A text that does not parse as a bool counts as true unless it is empty.
    if (IsString())
        return TryParse<bool>(_value->get_string()).value_or(!_value->get_string().empty());
    return _value && _value->is_bool() ? _value->get_bool() : AsDouble() != 0;
}

std::optional<std::string> JsonView::AsText() const {
    if (IsAbsent())
        return std::nullopt;
    if (IsString())
        return std::string(_value->get_string());
    return _value->is_structured() ? std::string() : ToJson();
}

std::string JsonView::ToJson() const {
    return Printed(_value, false);
}

std::string JsonView::ToString() const {
    return Printed(_value, true);
}

JsonBuilder JsonBuilder::operator[](std::string_view key) const {
    MakeObject();
    // The library adds a null under a key that is new, while a known key keeps its value and its
    // position.
    return JsonBuilder(_value->get_object()[key]);
}

JsonBuilder JsonBuilder::Reach(std::string_view path) const {
    JsonBuilder reached = *this;
    while (!path.empty())
        reached = reached[NextKey(path)];
    return reached;
}

JsonBuilder JsonBuilder::Append() const {
    // MakeArray empties an array, so calling it each time would drop the elements appended before.
    if (!_value->is_array())
        MakeArray();
    return JsonBuilder(_value->get_array().emplace_back(nullptr));
}

// Keeps an object that is already there, so that several writers can add keys to the same one.
void JsonBuilder::MakeObject() const {
    if (!_value->is_object())
        _value->emplace_object();
}

void JsonBuilder::MakeArray() const {
    _value->emplace_array();
}

void JsonBuilder::SetNull() const {
    *_value = nullptr;
}

void JsonBuilder::SetBool(bool value) const {
    *_value = value;
}

void JsonBuilder::SetInteger(int64_t value) const {
    *_value = value;
}

void JsonBuilder::SetUnsigned(uint64_t value) const {
    *_value = value;
}

void JsonBuilder::SetDouble(double value) const {
    *_value = value;
}

void JsonBuilder::SetText(std::string_view value) const {
    _value->emplace_string() = json::string_view(value);
}

void JsonBuilder::Nest(std::string_view key) const {
    // Taken out first, since emplace_object destroys what the place holds. A 5 nested under "v"
    // becomes {"v":5}.
    json::value inner = std::move(*_value);
    _value->emplace_object()[key] = std::move(inner);
}

struct JsonDocument::Storage {
    // Must stay above Root: members are destroyed in reverse order, so Root goes while its memory
    // still exists.
    json::monotonic_resource Memory; // A document lives for one message, and is freed in one go.
    json::value Root = json::value(json::storage_ptr(&Memory));
};

JsonDocument::JsonDocument() : _storage(std::make_unique<Storage>()) {}

JsonDocument::JsonDocument(std::string_view text) : JsonDocument() {
    json::parse_options options;
    options.max_depth = MaxWireDepth;
    json::error_code error;
    // Root uses the same memory resource as the parse, so the tree is moved into it and not
    // copied.
    _storage->Root = json::parse(text, error, &_storage->Memory, options);
    // The parser refuses malformed UTF-8, and one bad byte in a nickname should not cost the whole message.
    if (error == json::error::syntax)
        _storage->Root = json::parse(Text::DecodeUtf8(AsBytes(text)), error, &_storage->Memory, options);
    // Covers both attempts, as the second overwrites the error of the first. Text that is cut
    // short or nests too deep is not tried again.
    if (error)
        throw FormatError(Args("Not JSON: {0} ({1} bytes)", error.message(), text.size()));
}

// Defined here because unique_ptr needs the complete Storage to delete it.
JsonDocument::~JsonDocument() = default;

JsonView JsonDocument::Root() const {
    return JsonView(&_storage->Root);
}

JsonBuilder JsonDocument::Edit() {
    return JsonBuilder(_storage->Root);
}

} // namespace corvane
