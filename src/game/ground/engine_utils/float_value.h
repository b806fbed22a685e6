#pragma once

#include "game/ground/engine_utils/holder.h"

#include <utility>
#include <vector>

namespace corvane {

// A number that is the largest of the values its holders have set, such as the player's greed in a battle. It reads 0
// when new or reset, and 1 once the last holder has gone.
class FloatValue {
public:
    // Under the value itself as the holder.
    void SetValue(float value) { SetValue(this, value); }
    // Replaces the holder's earlier value, lower or higher. Below 0 is 0.
    void SetValue(const Holder& holder, float value);
    void RemoveValue(const Holder& holder);
    void ResetValue();

    float Value() const { return _value; }

private:
    float GetMaxValue() const;

    std::vector<std::pair<Holder, float>> _valueByHolder;
    float _value = 0;
};

} // namespace corvane
