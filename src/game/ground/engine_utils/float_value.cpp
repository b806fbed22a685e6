/*
 * Stores one value per holder and works out the cached maximum again on each change.
 */
#include "game/ground/engine_utils/float_value.h"

#include "base/math/scalar.h"

#include <algorithm>

namespace corvane {

void FloatValue::SetValue(const Holder& holder, float value) {
    // The floor of 0 is what lets GetMaxValue start its search from 0.
    value = Math::Clamp(value, 0, Math::MaxFloat);
    const auto entry = std::ranges::find(_valueByHolder, holder, &std::pair<Holder, float>::first);
    if (entry == _valueByHolder.end())
        _valueByHolder.emplace_back(holder, value);
    else
        entry->second = value;
    _value = GetMaxValue();
}

// With holders at 2 and 5, removing the 5 leaves 2, and removing the 2 as well gives 1.
void FloatValue::RemoveValue(const Holder& holder) {
    std::erase_if(_valueByHolder, [&](const auto& entry) { return entry.first == holder; });
    _value = GetMaxValue();
}

void FloatValue::ResetValue() {
    _valueByHolder.clear();
    _value = 0;
}

float FloatValue::GetMaxValue() const {
    if (_valueByHolder.empty())
        return 1;
    float largest = 0;
    for (const auto& [holder, value] : _valueByHolder)
        largest = std::max(largest, value);
    return largest;
}

} // namespace corvane
