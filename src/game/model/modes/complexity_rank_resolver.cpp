/*
 * Describes the two fields of one row between rank and complexity, after marking the row with
 * StoredWithPresence.
 */
#include "game/model/modes/complexity_rank_resolver.h"

#include "base/fields/fields.h"
#include "game/ground/content/configs/record_stream.h"

namespace corvane {

void ComplexityRankResolver::Describe(Fields<ComplexityRankResolver>& f) {
    f.With(StoredWithPresence{});
    f("Rank", &ComplexityRankResolver::Rank);
    f("Complexity", &ComplexityRankResolver::Complexity);
}

} // namespace corvane
