/*
 * Turns YAML text into a tree of nodes that know their lines, and reads typed values back out of
 * it. Parse leaves the syntax to yaml-cpp, and Converter copies the result into nodes. The
 * accessors check both shape and text and end in Expected, which throws at the node's line. Spans,
 * references and pointers handed out point into the node itself and hold only until it changes or
 * goes away.
 */
#include "content_compiler/yaml/yaml_node.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace corvane {
namespace {

// Aliases can make a short text endless or enormous.
constexpr int MaxDepth = 100;
// An aliased value counts again at each use. Ten aliases per list over seven levels make ten
// million nodes at a depth far below MaxDepth.
constexpr int MaxNodes = 1'000'000;

class Converter {
public:
    explicit Converter(std::string_view file) : _file(file) {}

    YamlNode Convert(const YAML::Node& from, SourceLine around, int depth) {
        YamlNode node;
        // The parser places an empty value at whatever follows it.
        node.Where = from.IsNull() ? around : LineOf(from);
        // Tested before going deeper, so a value that contains itself stops at depth 101.
        if (depth > MaxDepth || ++_nodes > MaxNodes)
            throw ContentError(around, "too deeply nested or too large");
        if (from.IsScalar()) {
            node.Is = YamlNode::Shape::Scalar;
            node.Text = from.Scalar();
        } else if (from.IsSequence()) {
            node.Is = YamlNode::Shape::List;
            for (const YAML::Node& item : from)
                node.Items.push_back(Convert(item, node.Where, depth + 1));
        } else if (from.IsMap()) {
            node.Is = YamlNode::Shape::Map;
            for (const auto& entry : from)
                AddEntry(node, entry.first, entry.second, depth);
        }
        return node;
    }

private:
    // yaml-cpp counts lines from 0 and gives -1 for an unknown place; here the first line is 1,
    // and an unknown place becomes 1 too.
    SourceLine LineOf(const YAML::Node& node) const { return {_file, std::max(node.Mark().line, 0) + 1}; }

    void AddEntry(YamlNode& map, const YAML::Node& key, const YAML::Node& value, int depth) {
        const SourceLine where = LineOf(key);
        if (!key.IsScalar())
            throw ContentError(where, "a key must be a plain word");
        // Find returns the first match, so a second entry with the same key would never be seen.
        if (map.Find(key.Scalar()))
            throw ContentError(where, "'{}' is given twice", key.Scalar());
        YamlNode& entry = map.Items.emplace_back(Convert(value, where, depth + 1));
        entry.Key = key.Scalar();
        entry.KeyWhere = where;
    }

    std::string_view _file;
    int _nodes = 0;
};

[[noreturn]] void Expected(const YamlNode& node, std::string_view what) {
    const std::string found = node.IsScalar() ? "'" + node.Text + "'"
                              : node.IsList() ? fmt::format("a list of {}", node.Items.size())
                              : node.IsMap()  ? "a map"
                                              : "nothing";
    throw ContentError(node.Where, "expected {}, found {}", what, found);
}

// from_chars takes no leading '+', so it is dropped first. The number must reach the end of the
// text: "12px" fails, and so do an empty text and a value out of range.
template <class Number, class... Base>
bool ParseWhole(std::string_view text, Number& value, Base... base) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    return error == std::errc() && end == text.data() + text.size();
}

// "0x1F" gives 31. For an unsigned type from_chars accepts no minus sign, so "-1" is refused and
// does not wrap around.
template <class Integer>
Integer ParseInteger(const YamlNode& node, std::string_view what) {
    const std::string_view text = node.Text;
    const bool hex = text.starts_with("0x");
    Integer value = 0;
    if (!node.IsScalar() || !ParseWhole(text.substr(hex ? 2 : 0), value, hex ? 16 : 10))
        Expected(node, what);
    return value;
}

} // namespace

YamlNode YamlNode::Parse(std::string_view file, const std::string& text) {
    try {
        const std::vector<YAML::Node> documents = YAML::LoadAll(text);
        if (documents.size() > 1)
            throw ContentError({file, documents[1].Mark().line + 1}, "a file holds one document");
        return Converter(file).Convert(documents.empty() ? YAML::Node() : documents[0], {file, 1}, 0);
    } catch (const YAML::Exception& error) {
        throw ContentError({file, std::max(error.mark.line, 0) + 1}, "{}", error.msg);
    }
}

YamlNode YamlNode::Scalar(std::string text, SourceLine where) {
    YamlNode node;
    node.Is = Shape::Scalar;
    node.Text = std::move(text);
    node.Where = node.KeyWhere = where;
    return node;
}

const std::string& YamlNode::AsText() const {
    if (!IsScalar())
        Expected(*this, "a text");
    return Text;
}

bool YamlNode::AsBool() const {
    if (!IsScalar() || (Text != "true" && Text != "false"))
        Expected(*this, "true or false");
    return Text == "true";
}

int64_t YamlNode::AsInteger() const {
    return ParseInteger<int64_t>(*this, "a whole number");
}

uint64_t YamlNode::AsUnsigned() const {
    return ParseInteger<uint64_t>(*this, "a whole number from 0 up");
}

double YamlNode::AsNumber() const {
    const bool percent = Text.ends_with('%');
    double value = 0;
    // "50%" is parsed as "50" and gives 0.5. NaN is refused here because it compares false with
    // both bounds and would pass the range check of the other overload.
    if (!IsScalar() || !ParseWhole(std::string_view(Text).substr(0, Text.size() - percent), value) || std::isnan(value))
        Expected(*this, "a number");
    return percent ? value / 100 : value;
}

double YamlNode::AsNumber(double least, double most) const {
    const double value = AsNumber();
    // The bounds themselves are allowed, and the percent sign is applied before: "50%" fits 0 to
    // 1, "50" does not.
    if (value < least || value > most)
        Expected(*this, fmt::format("a number from {} to {}", least, most));
    return value;
}

std::vector<float> YamlNode::AsNumbers(size_t count) const {
    if (IsScalar())
        return std::vector<float>(count, static_cast<float>(AsNumber()));
    if (!IsList() || Items.size() != count)
        Expected(*this, fmt::format("{} numbers", count));
    std::vector<float> numbers;
    for (const YamlNode& item : Items)
        numbers.push_back(static_cast<float>(item.AsNumber()));
    return numbers;
}

std::span<const YamlNode> YamlNode::AsList() const {
    if (IsList() || IsNull())
        return Items;
    // The span covers the node itself, which lets `<<` take a single map as well as a list of
    // them.
    return {this, 1};
}

std::span<const YamlNode> YamlNode::AsMap() const {
    if (!IsMap() && !IsNull())
        Expected(*this, "a map");
    return Items;
}

size_t YamlNode::AsChoice(const std::vector<std::string_view>& words) const {
    const auto found = std::find(words.begin(), words.end(), Text);
    if (!IsScalar() || found == words.end())
        Expected(*this, fmt::format("one of {}", fmt::join(words, ", ")));
    return static_cast<size_t>(found - words.begin());
}

const YamlNode* YamlNode::Find(std::string_view key) const {
    if (!IsMap())
        return nullptr;
    const auto found = std::ranges::find(Items, key, &YamlNode::Key);
    return found == Items.end() ? nullptr : &*found;
}

const YamlNode& YamlNode::Require(std::string_view key) const {
    const YamlNode* found = Find(key);
    if (!found)
        throw ContentError(Where, "'{}' is missing", key);
    return *found;
}

// The fallback stands in for a missing key only and is not checked against the range. A key with
// an empty value throws.
double YamlNode::NumberOr(std::string_view key, double fallback, double least, double most) const {
    const YamlNode* found = Find(key);
    return found ? found->AsNumber(least, most) : fallback;
}

void YamlNode::AllowKeys(const std::vector<std::string_view>& keys, ContentErrors& errors) const {
    for (const YamlNode& entry : AsMap()) {
        if (std::ranges::find(keys, entry.Key) == keys.end())
            errors.Add(ContentError(entry.KeyWhere, "unknown key '{}'{}", entry.Key, DidYouMean(entry.Key, keys)));
    }
}

void YamlNode::Merge(const YamlNode& over) {
    const YamlNode* type = Find("type");
    const YamlNode* overType = over.Find("type");
    // {type: A, size: 1} under {type: B} leaves just {type: B}, while under {size: 2} it becomes
    // {type: A, size: 2}. A null is no map, so it replaces what it is laid on.
    if (!IsMap() || !over.IsMap() || (type && overType && type->Text != overType->Text)) {
        *this = over;
        return;
    }
    for (const YamlNode& entry : over.Items) {
        const auto own = std::ranges::find(Items, entry.Key, &YamlNode::Key);
        if (own == Items.end()) {
            Items.push_back(entry);
        } else {
            own->Merge(entry);
        }
    }
}

// The lengths keep neighbours apart: key "ab" with text "c" gives "2:ab1:c", key "a" with text
// "bc" gives "1:a2:bc". File and scope count but lines do not, so a value that merely moves to
// another line keeps its fingerprint.
void YamlNode::AppendFingerprint(std::string& out) const {
    fmt::format_to(std::back_inserter(out), "{} {} {} {}:{}{}:{}[", Where.File, static_cast<int>(Is), Scope, Key.size(),
                   Key, Text.size(), Text);
    for (const YamlNode& item : Items)
        item.AppendFingerprint(out);
    out += ']';
}

} // namespace corvane
