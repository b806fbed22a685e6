#include "game/ground/connection/session/word_filter_config.h"

#include "base/fields/fields.h"

namespace corvane {

void WordFilterConfig::Describe(Fields<WordFilterConfig>& f) {
    f.With(ConfigTypeId{1093});
    f("WhiteSeparators", &WordFilterConfig::WhiteSeparators);
    f("BlackWords", &WordFilterConfig::BlackWords);
}

const Registered<WordFilterConfig> registered;

} // namespace corvane
