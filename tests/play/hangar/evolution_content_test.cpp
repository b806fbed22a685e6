/*
 * Compiles copies of the sample content with one evolution price removed and expects the compiler
 * to name the item and rank left unpriced, then compiles the untouched sample and expects no
 * error.
 */
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace corvane {
namespace {

// Erases the first exact match, leading spaces included, and one character more for its line
// break. A line that is not found fails the test, and the text comes back whole.
std::string Without(const std::filesystem::path& file, std::string_view line) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    const size_t at = content.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos)
        content.erase(at, line.size() + 1);
    return content;
}

// A rank after an item's first is reached only by the evolution price of its manager config.
TEST(EvolutionContent, ARankThatTheManagerConfigDoesNotPriceIsRefused) {
    struct Case {
        std::string File, Line, Error;
    };
    const std::vector<Case> cases{
        {"configs/ShipManagerConfig.yaml", "  - {Rank: S, CardPrice: 20, CrystallPrice: 150}",
         "'Vanta' evolves into rank S, which configs/ShipManagerConfig does not price"},
        {"configs/MateManagerConfig.yaml", "  - {Rank: A, CardPrice: 12, CrystallPrice: 900}",
         "'Wasp' evolves into rank A, which configs/MateManagerConfig does not price"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that only one price is missing at a time.
        TestContent content;
        content.Copy(SourceRoot() / "assets");
        content.Write(c.File, Without(SourceRoot() / "assets" / c.File, c.Line));
        EXPECT_THAT(content.Compile().Errors, testing::Contains(testing::HasSubstr(c.Error))) << c.File;
    }
    TestContent sample;
    sample.Copy(SourceRoot() / "assets");
    EXPECT_THAT(sample.Compile().Errors, testing::IsEmpty()) << "the sample prices every rank it has";
}

} // namespace
} // namespace corvane
