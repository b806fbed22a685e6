/*
 * Checks how the blocks of the inspection screens turn data into visible pieces: the stat line,
 * the lists of stats that feed it, and the container of ability cells. A booted client supplies
 * the sample configs, while the tests call the components directly and read back their texts,
 * colours and flags without opening a screen. Expected values follow from small inputs built in
 * place, such as a ship config whose three ranks open overlapping abilities. The strip test is one
 * running sequence: its later steps use the ship, strip and selection left by the earlier ones, so
 * they cannot be reordered freely.
 */
#include "base/fields/class_info.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/stats/param_values.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/inspection/info_ability_container.h"
#include "game/presentation/screens/inspection/info_ability_items.h"
#include "game/presentation/screens/inspection/info_stat_icon_item.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The name must match the asset's file name. The same call fills the ranks of the test ship and
// states the expected selection, so both sides of a comparison name one asset.
Ptr<AbilityConfig> Ability(std::string_view name) {
    return ResourceSystem::Load<AbilityConfig>(
        AssetResolver::MakeId("Assets/Editor/Configs/abilities/" + std::string(name) + ".asset"));
}

// The list is emplaced before the loop because push_back goes through it. A rank given no names
// would hold an empty list rather than none.
Ptr<ItemRankInfo> RankOf(Rank rank, std::initializer_list<std::string_view> abilities) {
    auto info = Make<ItemRankInfo>();
    info->Rank = rank;
    info->Abilities.emplace();
    for (std::string_view name : abilities)
        info->Abilities->push_back(AbilityConfigLink(Ability(name)));
    return info;
}

// Reads the title from the ability's config, not from a label, so the results are text keys such
// as ability_kestrel_aegis_title. Going through the cell interface makes it independent of the
// cell's kind, and the order is that of the shown cells.
std::vector<std::string> Titles(const InfoAbilityContainer& strip) {
    std::vector<std::string> titles;
    for (IInfoAbilityItem* cell : strip.ShownCells())
        titles.push_back(cell->ObjectAbility()->Title);
    return titles;
}

class InfoBlocks : public testing::Test {
protected:
    // Configs and prefabs are loaded in the test bodies, so the client has to be up before they
    // start.
    InfoBlocks() { client.Boot(); }

    ClientDriver client;
};

TEST_F(InfoBlocks, AStatLineShowsItsGrowthOnlyWhenThereIsSomeAndRoundsHalvesToEven) {
    const Ref<InfoStatIconItem> line = client.Spawn("info_stat_icon_item")->GetComponent<InfoStatIconItem>();
    struct Case {
        float Current;
        float Next;
        bool Max;
        bool Shown;
        const char* Delta;
        const char* NextText;
    };
    const Case cases[] = {
        {10, 15.6f, false, true, "+6", "16"},    // a whole growth, as the format shows it
        {10, 10.4f, false, true, "10", "10"},    // less than one point: the value itself
        {10, 10, false, false, "10", "10"},      // no growth hides both fields
        {10, 8, false, false, "+-2", "8"},       // nor is a fall shown
        {12.5f, 12.5f, true, true, "MAX", "12"}, // at the cap: the max text, and halves go to even
        {3, 0, false, false, "", "0"},           // no next value: no delta text
    };
    // One line takes all the cases in turn, so a field that SetData failed to reset would carry
    // over and show up in the next case. For 10 to 15.6 the growth of 5.6 prints as +6 and the
    // next value as 16.
    for (const Case& c : cases) {
        line->SetData({StatName::Damage, c.Current, c.Next, c.Max});
        const std::string at = testing::PrintToString(c.Current) + " -> " + testing::PrintToString(c.Next);
        EXPECT_EQ(line->DeltaValue()->Node().IsActive(), c.Shown) << at;
        EXPECT_EQ(line->NextValue()->Node().IsActive(), c.Shown) << at;
        EXPECT_EQ(line->DeltaValue()->Text(), c.Delta) << at;
        EXPECT_EQ(line->NextValue()->Text(), c.NextText) << at;
    }
    // Both values come from the same line, so the colour of the fall is copied out before the
    // second SetData replaces it. The fall's delta is hidden, yet it is still given its colour.
    line->SetData({StatName::Damage, 10, 8, false});
    const Color fall = line->DeltaValue()->Color();
    line->SetData({StatName::Damage, 10, 12, false});
    EXPECT_NE(line->DeltaValue()->Color(), fall) << "a fall is drawn in the decrease colour";
    EXPECT_EQ(line->CurrentValue()->Text(), "10");
}

TEST_F(InfoBlocks, ADroneListsItsFirstThreeStatsThatAreNotZeroInItsOwnOrder) {
    SecureParamValues now;
    now.CoinsMultiplier = 4;
    now.RageMultiplier = 3;
    now.Hitpoints = 2;
    now.PointsMultiplier = 5;
    std::vector<InfoStatIconItem::Data> stats;
    InfoStatIconItem::AddMateStats(stats, now, now, false);
    // Being large does not win a place: points hold 5, the highest value here, and still lose to
    // hitpoints 2, rage 3 and coins 4. The assertion on the size also guards the indexing below
    // it.
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].StatName, StatName::Hitpoints);
    EXPECT_EQ(stats[1].StatName, StatName::Rage);
    EXPECT_EQ(stats[2].StatName, StatName::Coins) << "points come after coins, so they are left out";

    // Emptied so that the size and the indices below speak of the ship's stats alone.
    stats.clear();
    InfoStatIconItem::AddShipStats(stats, now, now, true);
    ASSERT_EQ(stats.size(), 3u) << "a ship always shows three, zero or not";
    EXPECT_EQ(stats[0].StatName, StatName::Damage);
    EXPECT_EQ(stats[1].StatName, StatName::Hitpoints);
    EXPECT_EQ(stats[2].StatName, StatName::SDamage);
    EXPECT_TRUE(stats[2].IsMaxPossibleStat);
}

// A ship of the test's own: a hidden ability at its first rank, and abilities that later ranks open, one twice.
TEST_F(InfoBlocks, TheStripFillsFivePlacesAndShowsLaterAbilitiesOnceWhenAsked) {
    const Ptr<ShipConfig> config = ConfigBase::Create(ClassOf<ShipConfig>(), 0x7E570001, "").As<ShipConfig>();
    // WardenRage is the hidden ability of the first rank. HalcyonVolley stands under both B and A,
    // so a strip that simply joined the later ranks would show it twice.
    config->ItemRankInfo = {{RankOf(Rank::C, {"KestrelAegis", "WardenRage"}),
                             RankOf(Rank::B, {"KestrelAegis", "HalcyonVolley"}),
                             RankOf(Rank::A, {"HalcyonVolley", "VantaPulse"})}};
    const auto ship = Make<ShipData>(config, false);
    ship->SetRank(Rank::C);

    const Ref<SceneObject> holder = SceneObject::Create("Strip");
    const Ref<InfoAbilityContainer> strip = holder->AddComponent<InfoAbilityContainer>();
    strip->IsBlockButtonSelectedAbility = true;
    strip->ApplyObject(ship);
    EXPECT_EQ(Titles(*strip), std::vector<std::string>{"ability_kestrel_aegis_title"}) << "the hidden one gets no cell";
    // Cells and placeholders add up to five at each step: 1 and 4 here, 3 and 2 with the later
    // abilities, 2 and 3 at rank A.
    EXPECT_EQ(strip->ShownPlaceholders(), 4);
    EXPECT_EQ(strip->CurrentAbility(), Ability("KestrelAegis")) << "the first is selected";
    EXPECT_FALSE(strip->ShownCells()[0]->CellButton()->ClickEnabled) << "the selected cell takes no taps";

    strip->ShowNextAbilities = true;
    // The flag is set on a strip already filled, so the object is applied again before the cells
    // are read.
    strip->ApplyObject(ship);
    EXPECT_EQ(Titles(*strip), (std::vector<std::string>{"ability_kestrel_aegis_title", "ability_halcyon_volley_title",
                                                        "ability_vanta_pulse_title"}));
    EXPECT_EQ(strip->ShownPlaceholders(), 2);
    // The assertion on the cast stops the test before a cell of another kind is used through a
    // null pointer.
    auto* later = dynamic_cast<InfoAbilityShortItem*>(strip->ShownCells()[1]);
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->Avaliable());
    EXPECT_EQ(later->CurrentRank(), Rank::B) << "from the first rank that opens it";
    EXPECT_TRUE(later->CellButton()->ClickEnabled);

    // A tap on a later ability selects it and hands its rank on.
    later->OnClick();
    EXPECT_EQ(strip->CurrentAbility(), Ability("HalcyonVolley"));
    EXPECT_TRUE(strip->ShownCells()[0]->CellButton()->ClickEnabled);
    EXPECT_FALSE(later->CellButton()->ClickEnabled);

    // At rank A nothing lies beyond: the two abilities of the rank, and three empty places.
    ship->SetRank(Rank::A);
    // The rank is changed on the same ship object, and the strip is filled again before it is
    // read.
    strip->ApplyObject(ship);
    EXPECT_EQ(Titles(*strip), (std::vector<std::string>{"ability_halcyon_volley_title", "ability_vanta_pulse_title"}));
    EXPECT_EQ(strip->ShownPlaceholders(), 3);

    strip->ResetData();
    EXPECT_TRUE(strip->ShownCells().empty());
    EXPECT_EQ(strip->ShownPlaceholders(), 0);
}

// The profile's plain list: full lines, none of what later ranks open, no empty places.
TEST_F(InfoBlocks, APlainListShowsFullLinesWithoutPlaceholders) {
    const Ref<SceneObject> holder = SceneObject::Create("List");
    const Ref<InfoAbilityContainer> list = holder->AddComponent<InfoAbilityContainer>();
    // Set on purpose: SetData gets bare abilities with no ship and no rank, so the flag has
    // nothing to add.
    list->ShowNextAbilities = true;
    list->SetData(
        std::vector<Ptr<AbilityConfig>>{Ability("KestrelAegis"), Ability("WardenRage"), Ability("VantaPulse")});
    // Three abilities go in and two lines come out, since the hidden WardenRage gets none. That
    // moves VantaPulse to index 1.
    ASSERT_EQ(list->ShownCells().size(), 2u);
    const auto* line = dynamic_cast<InfoAbilityItem*>(list->ShownCells()[1]);
    ASSERT_TRUE(line) << "a full line";
    EXPECT_EQ(line->Title->Text(), "Pulse");
    EXPECT_EQ(list->ShownPlaceholders(), 0);
}

} // namespace
} // namespace corvane
