#include "game/ground/connection/data/wreckage.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void Wreckage::Describe(Fields<Wreckage>& f) {
    f.With(TextForm{"(Wreckage){ CurrencyId=$Currency stage=$Stage value=$Value count=$Count}"});
    f("Stage", &Wreckage::Stage);
    f("Currency", &Wreckage::Currency).With(JsonKey{"currencyId"});
    f("Value", &Wreckage::Value);
    f("Count", &Wreckage::Count);
}

namespace {

// No tag ever names it: it only stands in arrays of its own class.
const WireTypes types = {WireScope::Data, Wire<Wreckage>(NoTypeId)};

} // namespace
} // namespace corvane
