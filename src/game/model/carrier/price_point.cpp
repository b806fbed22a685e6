/*
 * Gives a price point a one-line text with its level and both amounts, and names the same three
 * members for the field system.
 */
#include "game/model/carrier/price_point.h"

#include "base/fields/fields.h"
#include "base/format.h"

namespace corvane {

std::string PricePoint::ToString() const {
    return Args("Level: {0}, Value: {1}, CrystalsValue: {2}", Level, Value, CrystalsValue);
}

void PricePoint::Describe(Fields<PricePoint>& f) {
    f("Level", &PricePoint::Level);
    f("Value", &PricePoint::Value);
    f("CrystalsValue", &PricePoint::CrystalsValue);
}

namespace {
const Registered<PricePoint> registered;
}

} // namespace corvane
