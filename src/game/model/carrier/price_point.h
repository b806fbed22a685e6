#pragma once

#include "base/fields/describe.h"
#include "base/object.h"

#include <cstdint>
#include <string>

namespace corvane {

// What a step of an upgrade costs, in its currency and in crystals.
class PricePoint final : public Object {
public:
    int32_t Level = 0;
    int32_t Value = 0;
    int32_t CrystalsValue = 0;

    std::string ToString() const;

    static void Describe(Fields<PricePoint>& f);
};

} // namespace corvane
