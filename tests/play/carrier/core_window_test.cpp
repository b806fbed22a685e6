#include "game/presentation/screens/core/core_window.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/debriefing/abilities_popup.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/map/story_map_nodes.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/faults.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

// The sample's core reaches level 2 at the story's point 12 with 3 stars of chapter 1, and the story's last point,
// 13, waits for it.
class CoreScreen : public testing::Test {
protected:
    // An account whose story is cleared up to point 12: chapter 1 holds the stars of its first `starred` points, at
    // Easy, and none of the rest; point 12, of chapter 2, sets the progress.
    void Boot(int32_t starred, int16_t core = 1) {
        client.ServerSetup.ShapeNewAccount = [starred, core](ServerData& model) {
            model.player->CoreLevel = core;
            CompletedUpTo(model, 12, ClientDriver::Epoch);
            ServerData::Mode& story = ModeProgress::Record(model, StoryId(), ClientDriver::Epoch);
            for (const Ptr<ServerData::MapModePoint>& point : *story.points)
                if (point->number > starred && point->number < 12)
                    point->complexity = 0;
        };
        client.Boot();
        // The windows that greet a player past the prologue, the daily calendar among them, are put aside.
        for (int round = 0; round < 4; ++round) {
            client.Run(1);
            CloseOpenWindows();
        }
        client.Run(1);
    }

    static ResourceId IdOf(std::string_view path) { return ResourceId(ConfigUtils::IdOf(path)); }
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }
    template <class T>
    T OnServer(std::function<T(Turn&)> read) {
        T value{};
        client.Server().Change(Uid(), [&](Turn& turn) { value = read(turn); });
        return value;
    }
    static Ref<ModePointData> StoryPoint(int32_t number) {
        const Ref<IModeData> story = AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id());
        return story ? story->GetPointData(number) : nullptr;
    }
    static Ref<CoreWindow> Core() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const auto core = Ref<CoreWindow>(dynamic_cast<CoreWindow*>(screen.Get()));
        return core && core->State() == WindowState::Open ? core : nullptr;
    }
    static Ref<CommonRewardsPopup> Rewards() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                return popup;
        return nullptr;
    }
    // Where a label's words lie, which may be narrower than its rectangle.
    static Rect WordsOnScreen(const Label& label) {
        const RectTransform& frame = *RectTransform::On(label.Node());
        const Rect local = frame.LocalRect();
        const Rect screen = frame.ScreenRect();
        const Rect words = label.Arranged().Extent();
        const float sx = screen.width / local.width;
        const float sy = screen.height / local.height;
        return {screen.x + (words.x - local.x) * sx, screen.y + (words.y - local.y) * sy, words.width * sx,
                words.height * sy};
    }
    static std::string Text(const Component& window, std::string_view path) {
        return window.Node().Find(path)->GetComponent<Label>()->Text();
    }

    ClientDriver client;
};

// Show: the core button opens the core on level 2 with 3 of 3 stars; evolving shows the popup with the coin pouch,
// and the server holds the level and the coins; the point that waited for the core opens.
TEST_F(CoreScreen, TheStarsOfTheChapterEvolveTheCoreAndOpenThePointThatWaitedForIt) {
    Boot(3);
    client.WaitUntil([] { return AppController::Mode()->Progress() == 12; });
    ASSERT_TRUE(StoryPoint(13));
    EXPECT_TRUE(StoryPoint(13)->IsLockedByCoreLevel()) << "the story's last point waits for the core";

    client.Tap("Safe/Middle/Side/Core");
    client.WaitUntil([] { return Core() != nullptr; });
    client.Run(1);
    const Ref<CoreWindow> core = Core();
    EXPECT_EQ(core->SelectedCoreLevel(), 2);
    EXPECT_EQ(Text(*core, "Safe/Level/Title"), "Core level 2");
    EXPECT_NE(Text(*core, "Safe/Main/Controls/Buttons/Evolve/Content/Text").find("3/3"), std::string::npos);
    EXPECT_EQ(Text(*core, "Safe/Main/Controls/Buttons/Evolve/Content/Text"), "Evolve 3/3 <sprite=3>")
        << "the stars counted are shown as stars, not as coins";
    EXPECT_FALSE(core->Node().Find("Safe/Main/Controls/Buttons/CollectStars")->IsActive())
        << "nothing is left to collect";
    EXPECT_EQ(Text(*core, "Safe/Main/Generator/Capacity/Text"), "Holds 100 <color=#4BE38A>+50</color>");
    const int32_t coins = OnServer<int32_t>([](Turn& turn) { return Wallet::Count(turn, IdOf("currencies/Coins")); });

    client.Tap("Safe/Main/Controls/Buttons/Evolve");
    client.WaitUntil([] { return Rewards() != nullptr; });
    client.Run(1);
    EXPECT_EQ(OnServer<int32_t>([](Turn& turn) { return turn.Me().Player().CoreLevel; }), 2);
    EXPECT_EQ(OnServer<int32_t>([](Turn& turn) { return Wallet::Count(turn, IdOf("currencies/Coins")); }), coins + 100)
        << "the coin pouch of level 2";
    EXPECT_TRUE(Hands::Sees("Core evolved"));
    // The level reached, in the evolution's colour: the tag that colours it is read, not shown.
    EXPECT_TRUE(Hands::Sees("Level 2"));
    for (const std::string& text : Hands::Texts())
        EXPECT_EQ(text.find("<color"), std::string::npos) << text;
    // Each entry in turn; the level's ability stands among the results with its own picture, as the coin pouch does.
    std::set<const UniSlot*> pictured;
    for (int tap = 0; tap < 12 && Rewards(); ++tap) {
        for (const Ref<UniSlot>& slot : Rewards()->Node().GetComponentsInChildren<UniSlot>())
            if (slot->Node().IsActiveInHierarchy() && slot->SlotItemData()) {
                EXPECT_TRUE(slot->SlotItemData()->Icon().Valid()) << "no result slot stands empty";
                if (slot->SlotItemData()->Icon().Valid())
                    pictured.insert(slot.Get());
            }
        client.TapAt(Hands::PointOf(Ref<SceneObject>(&Rewards()->Node())));
        client.Run(1);
    }
    client.WaitUntil([] { return Rewards() == nullptr; });
    EXPECT_GE(pictured.size(), 2u) << "the coin pouch and the reinforced mounts";
    client.WaitUntil([] { return Core() == nullptr; });
    EXPECT_EQ(AppController::Turret()->CoreLevel(), 2);
    EXPECT_FALSE(StoryPoint(13)->IsLockedByCoreLevel()) << "the point that waited for the core is open";
}

// Every entry of the evolution, the tower as much as the rewards, is read on the popup's opaque plate: no word of an
// entry lies over the core screen behind it.
TEST_F(CoreScreen, EveryEntryOfTheEvolutionIsReadOnThePopupsPlate) {
    Boot(3);
    client.Tap("Safe/Middle/Side/Core");
    client.WaitUntil([] { return Core() != nullptr; });
    client.Run(1);
    client.Tap("Safe/Main/Controls/Buttons/Evolve");
    client.WaitUntil([] { return Rewards() != nullptr; });
    std::set<std::string> kinds;
    for (int tap = 0; tap < 12 && Rewards(); ++tap) {
        client.Run(1);
        const Ref<CommonRewardsPopup> popup = Rewards();
        if (!popup || !popup->CurrentItem())
            break;
        const std::string kind(popup->CurrentItem()->Node().Name());
        kinds.insert(kind);
        SCOPED_TRACE(kind);
        Ref<Image> plate;
        for (const Ref<Image>& image : popup->Node().GetComponentsInChildren<Image>())
            if (image->Node().Name() == "Backing" && image->Node().IsActiveInHierarchy())
                plate = image;
        ASSERT_TRUE(plate) << "the entry has no plate";
        EXPECT_FLOAT_EQ(plate->Color().a, 1) << "nothing shows through";
        const Rect covered = RectTransform::On(plate->Node())->ScreenRect();
        for (const Ref<Label>& label : popup->CurrentItem()->Node().GetComponentsInChildren<Label>()) {
            if (label->Text().empty() || !label->Node().IsActiveInHierarchy())
                continue;
            const Rect rect = WordsOnScreen(*label);
            EXPECT_TRUE(covered.Contains(rect.Min()) && covered.Contains(rect.Max() - Vector2{0.5f, 0.5f}))
                << "\"" << label->Text() << "\" lies outside the plate";
        }
        client.TapAt(Hands::PointOf(Ref<SceneObject>(&popup->Node())));
    }
    EXPECT_GE(kinds.size(), 3u) << "the tower, what the level brings, and its rewards";
}

// The wall before the story's last point: its button leads to the core, and it falls once the core has risen.
TEST_F(CoreScreen, TheWallBeforeTheLastPointLeadsToTheCoreAndFallsWithIt) {
    Boot(3);
    BattleshipClickRouter::OpenStoryMap(2, 13, false, false);
    const auto locker = [] {
        const auto lockers = World::Current().FindComponents<StoryMapLocker>();
        return lockers.empty() ? Ref<StoryMapLocker>() : lockers[0];
    };
    client.WaitUntil([&] { return locker() && locker()->Node().IsActiveInHierarchy(); });
    client.Run(2);
    EXPECT_TRUE(locker()->HasWall());
    EXPECT_TRUE(Hands::Sees("3/3 Upgrade the core now")) << "the chapter's stars towards the level";
    client.Tap(locker()->Node().Find("Unlock"));
    client.WaitUntil([] { return Core() != nullptr; });
    client.Run(1);
    client.Tap("Safe/Main/Controls/Buttons/Evolve");
    client.WaitUntil([] { return Rewards() != nullptr; });
    client.WaitUntil([] { return AppController::Turret()->CoreLevel() == 2; });
    EXPECT_FALSE(StoryPoint(13)->IsLockedByCoreLevel());
    client.Run(1);
    for (int tap = 0; tap < 12 && Rewards(); ++tap) {
        client.TapAt(Hands::PointOf(Ref<SceneObject>(&Rewards()->Node())));
        client.Run(1);
    }
    client.WaitUntil([] { return Core() == nullptr; });
    client.WaitUntil([&] { return locker() && locker()->Node().IsActiveInHierarchy() && !locker()->HasWall(); });
    // Once it has fallen nothing of it stays over the open point: not its count towards the level that is reached,
    // nor its button to the core.
    client.Run(2);
    const SceneObject& wall = locker()->Node();
    for (const std::string_view part : {"Bar", "Lock", "Unlock"}) {
        ASSERT_TRUE(wall.Find(part)) << part;
        EXPECT_FALSE(wall.Find(part)->IsActiveInHierarchy()) << part << " stays after the wall fell";
    }
    const Ref<StoryMapLockerStars> count =
        wall.Parent()->GetComponentInChildren<StoryMapLockerStars>(Inactive::Include);
    ASSERT_TRUE(count);
    EXPECT_FALSE(count->Node().IsActiveInHierarchy())
        << "\"" << count->Node().GetComponent<Label>()->Text() << "\" stays after the wall fell";
}

// Too few stars: the evolve button stays disabled, a press only warns and nothing is sent.
TEST_F(CoreScreen, TooFewStarsWarnAndSendNothing) {
    Boot(2);
    client.WaitUntil([] { return AppController::Mode()->Progress() == 12; });
    client.Tap("Safe/Middle/Side/Core");
    client.WaitUntil([] { return Core() != nullptr; });
    client.Run(1);
    const Ref<CoreWindow> core = Core();
    EXPECT_NE(Text(*core, "Safe/Main/Controls/Buttons/Evolve/Content/Text").find("2/3"), std::string::npos);
    EXPECT_TRUE(core->Node().Find("Safe/Main/Controls/Buttons/CollectStars")->IsActive());
    client.Tap("Safe/Main/Controls/Buttons/Evolve");
    client.Run(1);
    EXPECT_TRUE(Hands::Sees("Collect more stars in the sector"));
    EXPECT_EQ(OnServer<int32_t>([](Turn& turn) { return turn.Me().Player().CoreLevel; }), 1);
    client.Back();
    client.WaitUntil([] { return Core() == nullptr; });
}

// Stars enough but too little of the story: the evolve button says which point to reach, not that stars are missing.
TEST_F(CoreScreen, EnoughStarsBeforeTheLevelsPointNameThePointAndSendNothing) {
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 5, ClientDriver::Epoch); };
    client.Boot();
    for (int round = 0; round < 4; ++round) {
        client.Run(1);
        CloseOpenWindows();
    }
    client.Tap("Safe/Middle/Side/Core");
    client.WaitUntil([] { return Core() != nullptr; });
    client.Run(1);
    ASSERT_NE(Text(*Core(), "Safe/Main/Controls/Buttons/Evolve/Content/Text").find("5/3"), std::string::npos);
    client.Tap("Safe/Main/Controls/Buttons/Evolve");
    client.Run(1);
    EXPECT_TRUE(Hands::Sees("Reach sector point 12 first"));
    EXPECT_FALSE(Hands::Sees("Collect more stars in the sector")) << "the stars are there";
    EXPECT_EQ(OnServer<int32_t>([](Turn& turn) { return turn.Me().Player().CoreLevel; }), 1);
}

// A refused evolution is the session's error, and no evolution: no rewards popup opens, and the core stays where it
// was on both sides.
TEST_F(CoreScreen, ARefusedEvolutionShowsNoEvolution) {
    Boot(3);
    client.WaitUntil([] { return AppController::Mode()->Progress() == 12; });
    client.Tap("Safe/Middle/Side/Core");
    client.WaitUntil([] { return Core() != nullptr; });
    client.Run(1);
    client.Server().Plan("CoreLevelUpgradeRequest", Fault::Refuse);
    client.Tap("Safe/Main/Controls/Buttons/Evolve");
    client.Run(2);
    EXPECT_EQ(Rewards(), nullptr);
    EXPECT_FALSE(Hands::Sees("Core evolved"));
    EXPECT_EQ(OnServer<int32_t>([](Turn& turn) { return turn.Me().Player().CoreLevel; }), 1);
    EXPECT_EQ(AppController::Turret()->CoreLevel(), 1);
}

// Collecting stars opens the map, its marker shown, on the point of the player's chapter most worth replaying for
// stars, not on the map's default point.
TEST_F(CoreScreen, CollectingStarsOpensTheMapOnThePointThatLacksThem) {
    Boot(2);
    client.WaitUntil([] { return AppController::Mode()->Progress() == 12; });
    client.Tap("Safe/Middle/Side/Core");
    client.WaitUntil([] { return Core() != nullptr; });
    client.Run(1);
    client.Tap("Safe/Main/Controls/Buttons/CollectStars");
    client.WaitUntil([] { return Core() == nullptr; });
    client.Run(1);
    const Ptr<LobbySceneParameters> lobby =
        AppController::Scene()->Controller()->Parameters().As<LobbySceneParameters>();
    ASSERT_TRUE(lobby);
    const Ptr<ModePointData> point = lobby->StoryMapSelectedPoint;
    ASSERT_TRUE(point);
    EXPECT_EQ(point->Chapter(), AppController::Mode()->Chapter());
    EXPECT_LT(point->Stars(), 3);
    EXPECT_TRUE(lobby->StoryMapShowMarker);
    EXPECT_FALSE(lobby->StoryMapForceDefault);
}

// The centre stage's reactor with nothing to collect tells of its generator at the core's level.
TEST_F(CoreScreen, AReactorWithNothingToCollectTellsOfItsGenerator) {
    Boot(3);
    client.Tap("Stage0/GeneratorButton/Button");
    client.WaitUntil([] { return !World::Current().FindComponents<GeneratorDescriptionPopup>().empty(); });
    client.Run(0.5f);
    const Ref<GeneratorDescriptionPopup> popup = World::Current().FindComponents<GeneratorDescriptionPopup>()[0];
    EXPECT_EQ(Text(*popup, "Figures/Capacity/Text"), "Holds 100");
    EXPECT_EQ(Text(*popup, "Figures/Speed/Text"), "25 an hour");
    EXPECT_TRUE(popup->Node().Find("Improve")->IsActive()) << "the core can rise further";
    EXPECT_FALSE(popup->Node().Find("Butler")->IsActive()) << "no butler works the generator";
    EXPECT_FALSE(client.CanTap("Stage1/GeneratorButton/Button")) << "a stage still to buy has no reactor to tap";
}

// The core's abilities: the level before the first that brings one shows it among the next level's rewards and has
// no abilities button; from that level on the button lists what the turrets have.
TEST_F(CoreScreen, TheCoresAbilitiesAreAmongItsRewardsAndThenInItsPopup) {
    Boot(3);
    client.Tap("Safe/Middle/Side/Core");
    client.WaitUntil([] { return Core() != nullptr; });
    client.Run(1);
    Ref<CoreWindow> core = Core();
    ASSERT_EQ(core->SelectedCoreLevel(), 2);
    EXPECT_FALSE(core->Node().Find("Safe/Header/Abilities")->IsActive());
    const auto slots = core->Node().Find("Safe/Main/Rewards/Slots")->Children();
    EXPECT_EQ(slots.size(), 2u) << "the coin pouch of level 2 and its ability";
    for (const Ptr<SceneObject>& slot : slots)
        EXPECT_TRUE(slot->GetComponent<UniSlot>()->SlotItemData()->Icon().Valid()) << "each reward shows its picture";
    client.Back();
    client.WaitUntil([] { return Core() == nullptr; });

    client.Server().Change(Uid(), [](Turn& turn) {
        turn.Me().Player().CoreLevel = 2;
        turn.Me().PushPlayer();
    });
    client.Run(1);
    client.Tap("Safe/Middle/Side/Core");
    client.WaitUntil([] { return Core() != nullptr; });
    client.Run(1);
    core = Core();
    ASSERT_TRUE(core->Node().Find("Safe/Header/Abilities")->IsActive());
    client.Tap("Safe/Header/Abilities");
    client.WaitUntil([] { return !World::Current().FindComponents<AbilitiesPopup>().empty(); });
    client.Run(0.5f);
    const Ref<AbilitiesPopup> popup = World::Current().FindComponents<AbilitiesPopup>()[0];
    ASSERT_EQ(popup->Items().size(), 1u);
    EXPECT_EQ(popup->Items()[0]->Name()->Text(), "Reinforced Mounts");
    EXPECT_TRUE(Hands::Sees("Heavier mounts, which carry the stronger turrets of a core of level 2."));
}

} // namespace
} // namespace corvane
