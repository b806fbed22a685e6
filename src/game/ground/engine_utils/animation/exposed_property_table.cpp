/*
 * Keeps a list of id and object pairs and finds entries by a linear search. The list itself is
 * optional: the first SetReferenceValue makes it, and without one a lookup reports no match and a
 * removal does nothing. Setting an id that is there replaces its value, so ids stay unique as long
 * as entries come in through that method.
 */
#include "game/ground/engine_utils/animation/exposed_property_table.h"

#include "base/fields/fields.h"

#include <algorithm>

namespace corvane {

const Registered<ExposedPropertyTable> registered;

void ExposedPropertyTable::PropertyReference::Describe(Fields<PropertyReference>& f) {
    f("Id", &PropertyReference::Id);
    f("Value", &PropertyReference::Value);
}

void ExposedPropertyTable::Describe(Fields<ExposedPropertyTable>& f) {
    f("Properties", &ExposedPropertyTable::_properties);
}

void ExposedPropertyTable::SetReferenceValue(int id, Ref<Object> value) {
    if (!_properties) {
        _properties.emplace({PropertyReference{id, std::move(value)}});
        return;
    }
    const auto entry = std::ranges::find(*_properties, id, &PropertyReference::Id);
    if (entry == _properties->end())
        _properties->push_back({id, std::move(value)});
    else
        entry->Value = std::move(value);
}

Ref<Object> ExposedPropertyTable::GetReferenceValue(int id, bool& idValid) const {
    idValid = false;
    if (!_properties)
        return nullptr;
    const auto entry = std::ranges::find(*_properties, id, &PropertyReference::Id);
    if (entry == _properties->end())
        return nullptr;
    idValid = true;
    return entry->Value;
}

void ExposedPropertyTable::ClearReferenceValue(int id) {
    if (!_properties)
        return;
    const auto entry = std::ranges::find(*_properties, id, &PropertyReference::Id);
    // Erasing the last entry leaves an empty list, not an absent one.
    if (entry != _properties->end())
        _properties->erase(entry);
}

} // namespace corvane
