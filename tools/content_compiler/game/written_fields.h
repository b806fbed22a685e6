#pragma once

#include "content_compiler/yaml/yaml_node.h"

#include <span>
#include <string_view>

namespace corvane {

// Where a record's field was written, or where the record was if the field was left out.
inline SourceLine WrittenAt(const YamlNode& record, std::string_view field) {
    const YamlNode* written = record.Find(field);
    return written ? written->Where : record.Where;
}

// The entries of a record's list as written, so that the n-th can be pointed at; none if the field is no list.
inline std::span<const YamlNode> WrittenList(const YamlNode& record, std::string_view field) {
    const YamlNode* list = record.Find(field);
    return list && list->IsList() ? list->AsList() : std::span<const YamlNode>();
}

} // namespace corvane
