/*
 * Runs a table of names through a WordFilter built with three separators and one black word: a
 * lone separator passes, even at either end, while two in a row or an unlisted one fail.
 */
#include "game/ground/foundation/utils/word_filter.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(WordFilter, AllowsSingleSeparatorsAndFindsBlackWordsAcrossThemInAnyCase) {
    const WordFilter filter("._ ", {"rude"});
    const struct {
        const char* Name;
        bool Valid;
    } cases[] = {
        {"Ace.Pilot", true},  {".Ace", true},    {"Ace.", true},     {"Ace..Pilot", false}, {"Ace._Pilot", false},
        {"Ace-Pilot", false}, {"Ñandú 7", true}, {"RuDeBoy", false}, {"R.u.d.e", false},    {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filter.Validate(c.Name), c.Valid) << c.Name;
}

} // namespace
} // namespace corvane
