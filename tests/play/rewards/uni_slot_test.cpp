/*
 * Checks a slot tile spawned from a small canvas. The tests hand SetData an object, a record and a
 * click callback, then read which named parts are active, what the labels say and which callbacks
 * ran. One slot is often filled several times in a test, so the checks also cover what a new
 * record must undo of the last one. The closing tests need no tile: they check how reward records
 * are ordered and which loot box clip is chosen.
 */
#include "game/presentation/kit/slots/uni_slot.h"

#include "base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/presentation/kit/slots/uni_slot_loot_box_view.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "support/driver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

// A tile with every mark that the records below switch, and a loot box over it.
const TestContent::Sources Sources = {{"a/tile.yaml", R"(
Canvas: {}
children:
  Tile:
    RectTransform: {Size: [115, 115]}
    InfoUnislot: {View: .}
    UniSlotView:
      LootBox: Box
      _icon: Icon
      _equipped: Equipped
      _equippedIcon: EquippedIcon
      _notificator: Badge
      _improveNotificator: Improve
      _saleMark: Sale
      _favorite: Favorite
      _buildingNotificator: Building
      NewNotification: New
      InactiveMark: Inactive
      MetaPanel: Meta
      Level: Meta/Level
      Count: Count
    children:
      Icon: {Image: {}}
      Equipped: {}
      EquippedIcon: {}
      Badge: {}
      Improve: {}
      Sale: {}
      Favorite: {}
      Building: {}
      New: {}
      Inactive: {}
      Meta: {children: {Level: {Label: {}}}}
      Count: {children: {Text: {Label: {}}}}
      Box: {UniSlotLootBoxView: {LootBox: .}}
)"}};

// Sets up the configs that the tile reads from shared state, then spawns it. The configs and the
// mechanics singleton come before the spawn, and the destructor takes the shared state down again
// so that the next test starts afresh.
class Tile : public testing::Test {
protected:
    Tile() {
        LaunchSettings::Set("Configs.SignKey", "Key");
        ResourceSystem::SetConfigs(Make<ConfigManager>(_resolver, _reader));
        const Ptr<MechanicConfig> mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
        // Only these two ranks get an entry; a tile test that shows another rank would have to add
        // it here.
        for (const Rank rank : {Rank::C, Rank::S}) {
            const auto info = Make<RankInfo>();
            info->Rank = rank;
            mechanics->RankInfos.push_back(info);
        }
        Driver.Compile(Sources);
        Driver.Spawn("tile");
        Driver.Step();
        Slot = Driver.Get<InfoUnislot>("Tile");
    }

    // The part has to be named in the sources above, because the result of Find is used directly.
    bool Shown(std::string_view part) const { return Driver.Find(part)->IsActive(); }
    std::string CountText() const { return Driver.Get<Label>("Count/Text")->Text(); }

    // This body runs before the members are destroyed, so the driver and its tile still exist
    // while the shared state is released.
    ~Tile() override {
        AbstractManagerConfig::Release();
        ResourceSystem::ReleaseInstance();
        LaunchSettings::Clear();
    }

    // Members are initialised in the order of their declaration, and the reader below takes its
    // paths from this directory, so it has to stay above.
    TempDir _dir;
    Ptr<AssetResolver> _resolver = Make<AssetResolver>();
    Ptr<IConfigsReader> _reader = Make<JsonConfigBaseReader>(_dir / "package", _dir / "cache", "1.0");
    // The type is qualified because the member has the same name, which would otherwise change its
    // meaning within the class.
    corvane::Driver Driver;
    Ref<InfoUnislot> Slot;
    // Goes with the click callbacks as their first part. As a fixture member it outlives the test
    // body, while the locals that those callbacks capture do not, so no click may follow the body.
    Object Anchor;
};

TEST_F(Tile, CountLevelAndTimeFollowTheRecord) {
    struct Case {
        int32_t Count;
        bool Force;
        std::string Format;
        int32_t Max;
        int32_t Time;
        bool CountShown;
        std::string Text;
    };
    // Count 5 with maximum 9 fills both places of the format and gives "x5-x9". A count of zero is
    // hidden unless it is forced, and a time of 90 does not push the count of 12 aside.
    const Case cases[] = {
        {5, false, "x{0}-x{1}", 9, 0, true, "x5-x9"},
        {0, true, "{0}", 0, 0, true, "0"},
        {0, false, "{0}", 0, 0, false, ""},
        {12, false, "x{0}", 0, 90, true, "x12"},
    };
    for (const Case& c : cases) {
        const auto data = Make<UnislotData>();
        data->Count = c.Count;
        data->IsForceCount = c.Force;
        data->SetCountFormat(c.Format);
        data->SetMaxCount(c.Max);
        data->Time = c.Time;
        Slot->SetData(Make<Object>(), data, {});
        EXPECT_EQ(Shown("Count"), c.CountShown) << c.Text;
        // A hidden count may hold any text, so only a shown one is compared.
        if (c.CountShown)
            EXPECT_EQ(CountText(), c.Text);
    }

    const auto levelled = Make<UnislotData>();
    levelled->SetLevel(4);
    levelled->UseRomanLevel = true;
    Slot->SetData(Make<Object>(), levelled, {});
    EXPECT_EQ(Driver.Get<Label>("Meta/Level")->Text(), "IV");
    EXPECT_TRUE(Shown("Meta"));
    // A fresh record has level 0, and the panel that the record before it opened has to close
    // again.
    Slot->SetData(Make<Object>(), Make<UnislotData>(), {});
    EXPECT_FALSE(Shown("Meta")) << "level 0 hides the level panel";
}

TEST_F(Tile, APooledTileKeepsNoMarkOfWhatItShowedBefore) {
    const auto favourite = Make<UnislotData>();
    favourite->Favorite = true;
    favourite->IsBuilding = true;
    // Set on the first record so that the equipped checks after the second one have something to
    // catch.
    favourite->Equiped = true;
    Slot->SetData(Make<Object>(), favourite, {});
    EXPECT_TRUE(Shown("Favorite"));
    EXPECT_TRUE(Shown("Building"));

    const auto sale = Make<UnislotData>();
    sale->Sale = true;
    // Asks for the new mark, which must nevertheless stay hidden during a sale.
    sale->IsNewItem = true;
    Slot->SetData(Make<Object>(), sale, {});
    EXPECT_TRUE(Shown("Sale"));
    EXPECT_FALSE(Shown("Favorite"));
    EXPECT_FALSE(Shown("Building"));
    EXPECT_FALSE(Shown("Equipped"));
    EXPECT_FALSE(Shown("EquippedIcon")) << "a sale hides the equipped icon";
    EXPECT_FALSE(Shown("New")) << "a sale leaves the new mark as it was";

    // Disabled, the view empties itself.
    Slot->Node().SetActive(false);
    EXPECT_FALSE(Shown("Sale"));
    EXPECT_FALSE(Shown("Icon"));
}

TEST_F(Tile, ImproveAndBadgeShareTheirPlace) {
    struct Case {
        bool Inactive;
        bool Improve, Badge, InactiveMark;
    };
    // Both records ask for the improve mark, the badge and the new mark, and differ only in
    // IsInactive. The inactive one shows the badge, the active one the improve mark, never both.
    // The inactive case comes first, so the second pass also proves that its badge and inactive
    // mark are cleared.
    for (const Case c : {Case{true, false, true, true}, Case{false, true, false, false}}) {
        const auto data = Make<UnislotData>();
        data->IsEvoluteItem = true;
        data->IsInactive = c.Inactive;
        data->ShowNotificator = true;
        data->IsNewItem = true;
        Slot->SetData(Make<Object>(), data, {});
        EXPECT_EQ(Shown("Improve"), c.Improve) << c.Inactive;
        EXPECT_EQ(Shown("Badge"), c.Badge) << c.Inactive;
        EXPECT_EQ(Shown("Inactive"), c.InactiveMark) << c.Inactive;
        EXPECT_EQ(Shown("New"), !c.Inactive) << "an inactive thing is never new";
    }
}

TEST_F(Tile, ARewardResultShowsItsLootBoxOnlyWhenItsRecordForcesOne) {
    const auto reward = Make<RewardResultCurrency>();
    const auto data = Make<UnislotData>();
    // The flag starts out true, so finding it false later proves that SetData wrote to the
    // caller's record.
    ASSERT_TRUE(data->IsLootBox);
    Slot->SetData(reward, data, {});
    EXPECT_FALSE(data->IsLootBox);
    EXPECT_FALSE(Shown("Box"));

    const auto forced = Make<UnislotData>();
    forced->ForceLootBox = true;
    Slot->SetData(reward, forced, {});
    EXPECT_TRUE(forced->IsLootBox);
    EXPECT_TRUE(Shown("Box"));

    // Anything but a reward result leaves the flag alone.
    const auto plain = Make<UnislotData>();
    plain->IsLootBox = false;
    plain->ForceLootBox = true;
    Slot->SetData(Make<Object>(), plain, {});
    EXPECT_FALSE(plain->IsLootBox);
}

TEST_F(Tile, AClickRunsTheCallbackAndANullObjectKeepsThePreviousOne) {
    const Ptr<Object> shown = Make<Object>();
    std::vector<Ptr<Object>> clicked;
    Slot->SetData(shown, Make<UnislotData>(), {&Anchor, [&](const Ptr<Object>& data) { clicked.push_back(data); }});
    int viaEvent = 0;
    Slot->SubscribeClick({&Anchor, [&](UniSlot&) { ++viaEvent; }});
    Slot->OnClicked();
    // An assertion that ends the test, since the next line reads the first element.
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], shown);

    // With a null object the new callback must not be taken; if it ran, it would fail the test.
    // The list staying at one entry shows that the previous callback does not run either.
    Slot->SetData(nullptr, Make<UnislotData>(), {&Anchor, [&](const Ptr<Object>&) { FAIL(); }});
    EXPECT_EQ(Slot->Data(), nullptr);
    Slot->OnClicked();
    EXPECT_EQ(clicked.size(), 1u) << "an empty slot does nothing on click";
    // Still zero after both clicks, so the handler ran neither beside the callback on the first
    // click nor on the empty slot.
    EXPECT_EQ(viaEvent, 0) << "SetData drops the click handlers";

    // A custom click callback of the record runs in place of any window.
    int custom = 0;
    const auto data = Make<UnislotData>();
    data->CustomClickCallback = {&Anchor, [&] { ++custom; }};
    // An object is given again, because a click on the empty slot would do nothing.
    Slot->SetData(shown, data, {});
    Slot->OnClicked();
    EXPECT_EQ(custom, 1);
}

TEST(RewardSlotOrder, RankFirstAndForTheBriefingEquippedBeforeRank) {
    const auto slot = [](Rank rank, bool equipped) {
        const auto data = Make<UnislotData>();
        data->Rank = rank;
        data->Equiped = equipped;
        return RewardSlotData{Make<Object>(), data};
    };
    std::vector<RewardSlotData> list = {slot(Rank::C, false), slot(Rank::S, false), slot(Rank::A, false)};
    // The comparison is three-way, negative when x goes first; testing for less than zero turns it
    // into the strict order that sort requires.
    std::ranges::sort(list, [](const auto& x, const auto& y) { return RewardSlotData::RankComparison(x, y) < 0; });
    EXPECT_EQ(list[0].SlotData->Rank, Rank::S);
    EXPECT_EQ(list[1].SlotData->Rank, Rank::A);
    EXPECT_EQ(list[2].SlotData->Rank, Rank::C);

    // The two keys disagree on purpose: by rank S would lead, but the equipped C has to come
    // first.
    std::vector<RewardSlotData> briefing = {slot(Rank::S, false), slot(Rank::C, true)};
    std::ranges::sort(briefing,
                      [](const auto& x, const auto& y) { return RewardSlotData::BriefingComparison(x, y) < 0; });
    EXPECT_TRUE(briefing[0].SlotData->Equiped);
    EXPECT_EQ(briefing[1].SlotData->Rank, Rank::S);
}

// ClipIndex is called without an object, so no tile or config is needed. The four pairs of type
// and flag must give four different clips.
TEST(LootBoxClips, DronesAndCardsHaveTheirOwnClips) {
    EXPECT_EQ(UniSlotLootBoxView::ClipIndex(ItemType::Mate, true), 0);
    EXPECT_EQ(UniSlotLootBoxView::ClipIndex(ItemType::EvolutionCard, false), 3);
    EXPECT_EQ(UniSlotLootBoxView::ClipIndex(ItemType::Currency, true), 2);
    EXPECT_EQ(UniSlotLootBoxView::ClipIndex(ItemType::Ship, false), 5);
}

} // namespace
} // namespace corvane
