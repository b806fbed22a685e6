#pragma once

#include "content_compiler/yaml/content_errors.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// A YAML value that remembers where it was written, also after templates have been merged into each other. The
// accessors throw a ContentError at that line when the value is not what they ask for.
struct YamlNode {
    enum class Shape { Null, Scalar, List, Map };
    static constexpr int NoScope = -1;

    Shape Is = Shape::Null;
    std::string Text;
    // The elements of a list, or the entries of a map in the order written.
    std::vector<YamlNode> Items;
    SourceLine Where;
    // Set on the entries of a map.
    std::string Key;
    SourceLine KeyWhere;
    // The use of a template in which this value was written. Object names are looked up there.
    int Scope = NoScope;

    static YamlNode Parse(std::string_view file, const std::string& text);
    static YamlNode Scalar(std::string text, SourceLine where);

    // The word by which a template's parameter leaves out a component, an object or a reference.
    bool IsNone() const { return IsScalar() && Text == "none"; }
    bool IsNull() const { return Is == Shape::Null; }
    bool IsScalar() const { return Is == Shape::Scalar; }
    bool IsList() const { return Is == Shape::List; }
    bool IsMap() const { return Is == Shape::Map; }

    const std::string& AsText() const;
    bool AsBool() const;
    int64_t AsInteger() const;
    uint64_t AsUnsigned() const;
    // Also "50%", "inf" and "-inf".
    double AsNumber() const;
    double AsNumber(double least, double most) const;
    // Exactly `count` numbers in a list, or one that stands for all of them.
    std::vector<float> AsNumbers(size_t count) const;
    // A lone value counts as a list of one, and nothing as an empty list.
    std::span<const YamlNode> AsList() const;
    // Nothing counts as an empty map.
    std::span<const YamlNode> AsMap() const;
    // The position of this word among `words`.
    size_t AsChoice(const std::vector<std::string_view>& words) const;

    const YamlNode* Find(std::string_view key) const;
    const YamlNode& Require(std::string_view key) const;
    double NumberOr(std::string_view key, double fallback, double least, double most) const;
    // Notes an error for every other key.
    void AllowKeys(const std::vector<std::string_view>& keys, ContentErrors& errors) const;

    // Lays `over` on top of this value. Maps merge key by key unless they name different types; all else is replaced.
    void Merge(const YamlNode& over);
    // Appends a form of the value that differs whenever its meaning may.
    void AppendFingerprint(std::string& out) const;
};

} // namespace corvane
