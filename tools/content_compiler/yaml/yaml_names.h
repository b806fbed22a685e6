#pragma once

#include "content_compiler/yaml/yaml_node.h"

#include <map>
#include <string>

namespace corvane {

// What `$name` stands for: the constants of the whole content folder, or the parameters of one use of a template
// with those constants behind them.
class YamlNames {
public:
    explicit YamlNames(const YamlNames* outer = nullptr) : _outer(outer) {}

    void Set(const std::string& name, YamlNode value) { _values[name] = std::move(value); }
    const YamlNode* Find(std::string_view name) const;

    // A copy of the node with `$name`, `-$name` and "text ${name}" filled in and `<<` entries merged. Values that
    // have no scope yet get `scope`. An entry with a fault is noted and left out.
    YamlNode Substitute(const YamlNode& node, int scope, ContentErrors& errors) const;
    std::string Interpolate(std::string_view text, SourceLine where) const;

private:
    const YamlNode& Require(std::string_view name, SourceLine where) const;
    YamlNode SubstituteScalar(const YamlNode& node, int scope) const;

    const YamlNames* _outer;
    std::map<std::string, YamlNode, std::less<>> _values;
};

} // namespace corvane
