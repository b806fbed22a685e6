#include "base/files.h"
#include "base/text.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A board whose cells are listed out of order would walk the pawn past some of them.
TEST(DiceBoardContent, RefusesCellsOutOfOrder) {
    const std::string file = "resources/Scenes/NebulaRunBoard.scene.yaml";
    const std::string text = Files::ReadText(SourceRoot() / "assets" / file);
    ASSERT_TRUE(Text::Contains(text, "Cells/Cell4, Cells/Cell5"));
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    content.Write(file, Text::Replace(text, "Cells/Cell4, Cells/Cell5", "Cells/Cell5, Cells/Cell4"));
    const std::vector<std::string> errors = content.Compile().Errors;
    ASSERT_EQ(errors.size(), 1u) << Text::Join(" | ", errors);
    EXPECT_NE(errors[0].find("the board's cell 4 comes after cell 5"), std::string::npos) << errors[0];
}

} // namespace
} // namespace corvane
