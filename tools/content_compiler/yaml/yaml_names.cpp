/*
 * Replaces the names in a YAML tree by the values they stand for. Substitute walks the tree, hands
 * scalars to SubstituteScalar and folds the `<<` bases into a map once its entries are filled in,
 * so a base may itself be given by name. Lookups start in this table and go on through `_outer`,
 * so a parameter hides a constant of the same name.
 */
#include "content_compiler/yaml/yaml_names.h"

#include <algorithm>
#include <cctype>

namespace corvane {
namespace {

// A price such as "$4.99" is no name.
bool IsName(std::string_view text) {
    const auto isPart = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; };
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) && std::ranges::all_of(text, isPart);
}

// A constant belongs to the place that uses it: that is where its names are looked up and its faults are told.
void Adopt(YamlNode& node, int scope, SourceLine where) {
    // The walk stops at a value that has a scope, so that value and all below it keep their own
    // lines.
    if (node.Scope != YamlNode::NoScope)
        return;
    node.Scope = scope;
    node.Where = node.KeyWhere = where;
    for (YamlNode& item : node.Items)
        Adopt(item, scope, where);
}

void MergeBases(YamlNode& map) {
    const YamlNode* bases = map.Find("<<");
    if (!bases)
        return;
    YamlNode merged = map;
    merged.Items.clear();
    // Later bases win over earlier ones, and the map's own entries over both: a base {a: 1, b: 2}
    // and an own b: 3 give {a: 1, b: 3}.
    for (const YamlNode& base : bases->AsList()) {
        // Merging a null replaces the whole target, so an empty base would wipe out those before
        // it.
        if (!base.AsMap().empty())
            merged.Merge(base);
    }
    std::erase_if(map.Items, [](const YamlNode& entry) { return entry.Key == "<<"; });
    merged.Merge(map);
    map.Items = std::move(merged.Items);
}

} // namespace

const YamlNode* YamlNames::Find(std::string_view name) const {
    if (const auto found = _values.find(name); found != _values.end())
        return &found->second;
    return _outer ? _outer->Find(name) : nullptr;
}

const YamlNode& YamlNames::Require(std::string_view name, SourceLine where) const {
    if (const YamlNode* value = Find(name))
        return *value;
    std::vector<std::string_view> known;
    for (const YamlNames* names = this; names; names = names->_outer) {
        for (const auto& entry : names->_values)
            known.push_back(entry.first);
    }
    throw ContentError(where, "no parameter or constant is named '{}'{}", name, DidYouMean(name, known));
}

std::string YamlNames::Interpolate(std::string_view text, SourceLine where) const {
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = text.substr(at);
        // "$$" gives one "$", so "$${a}" comes out as "${a}". A "$" that opens no closed "${...}"
        // stays as written.
        if (const size_t close = rest.starts_with("${") ? rest.find('}') : rest.npos; close != rest.npos) {
            result += Require(rest.substr(2, close - 2), where).AsText();
            at += close;
        } else {
            result += text[at];
            at += rest.starts_with("$$");
        }
        where.Line += rest[0] == '\n';
    }
    return result;
}

// A text that is a name as a whole takes the value itself, which may be a list or a map; other
// text is only interpolated. With speed at 50%, "-$speed" becomes "-0.5".
YamlNode YamlNames::SubstituteScalar(const YamlNode& node, int scope) const {
    const bool negated = node.Text.starts_with("-$");
    const std::string_view text = std::string_view(node.Text).substr(negated);
    // A name may be put together, as in "$color.${kind}".
    const bool mayBeName = text.starts_with('$') && IsName(text.substr(1, 1));
    const std::string name = mayBeName ? Interpolate(text.substr(1), node.Where) : "";
    const bool isName = IsName(name);
    YamlNode value =
        isName ? Require(name, node.Where) : YamlNode::Scalar(Interpolate(node.Text, node.Where), node.Where);
    // Comes before AsNumber, so that a value without a scope that is no number is reported where
    // it is used.
    Adopt(value, scope, node.Where);
    if (isName && negated)
        value.Text = fmt::format("{}", -value.AsNumber());
    value.Key = node.Key;
    value.KeyWhere = node.KeyWhere;
    return value;
}

YamlNode YamlNames::Substitute(const YamlNode& node, int scope, ContentErrors& errors) const {
    if (node.IsScalar())
        return SubstituteScalar(node, scope);
    YamlNode copy{node.Is, {}, {}, node.Where, node.Key, node.KeyWhere, scope};
    for (const YamlNode& item : node.Items) {
        // A list with a hole in it would only give further, misleading errors, so it fails as a whole.
        const auto add = [&] { copy.Items.push_back(Substitute(item, scope, errors)); };
        // A fault in a list item travels up to the nearest map entry around it, and that entry is
        // left out.
        node.IsMap() ? void(errors.Try(item.Where, add)) : add();
    }
    MergeBases(copy);
    return copy;
}

} // namespace corvane
