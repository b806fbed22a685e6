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

// The augment offers pair the store's items with their pages by index: a store that can hold more items than the
// offers have pages is refused.
TEST(DiceBoardContent, RefusesFewerOfferPagesThanStoreItems) {
    const std::string file = "configs/dice_board_offers_presenters.yaml";
    const std::string text = Files::ReadText(SourceRoot() / "assets" / file);
    const std::string second = "      - {Prefab: dice_board_aug_offer_page_keys, Title: dice_offer_keys_title, "
                               "SubTitle: dice_offer_keys_subtitle}\n";
    ASSERT_TRUE(Text::Contains(text, second));
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    content.Write(file, Text::Replace(text, second, ""));
    const std::vector<std::string> errors = content.Compile().Errors;
    ASSERT_EQ(errors.size(), 1u) << Text::Join(" | ", errors);
    EXPECT_NE(errors[0].find("the augment offers 'NebulaAugOffers' have 1 AugOfferParams for the 2 items of the store "
                             "'NebulaAugDeal'"),
              std::string::npos)
        << errors[0];
}

} // namespace
} // namespace corvane
