#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/page_reads.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/drawing/draw_list.h"
#include "engine/graphics/drawing/render_device.h"
#include "engine/graphics/drawn_textures.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/challenges/challenges_presenter.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/dice_board/game_board_screen.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/patrol/patrol_window.h"
#include "game/presentation/screens/platform_editor/platform_editor_window.h"
#include "support/allocations.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"
#include "support/client/story_progress.h"
#include "support/hands.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace corvane {
namespace {

// The screens' pages that the open screen and windows hold.
std::vector<Ptr<Texture>> HeldPages() {
    const Ref<IWindowManager> windows = AppController::Window();
    std::vector<Ref<WindowBase>> open{windows->CurrentScreen()};
    for (const Ref<WindowBehaviour>& window : windows->OpenedWindows())
        open.emplace_back(window);
    std::vector<Ptr<Texture>> pages;
    for (const Ref<WindowBase>& window : open)
        if (window && window->WindowData())
            for (const Ptr<Texture>& page : AssetLibrary::Current().ScreenPagesOf(window->WindowData()->Prefab.Id))
                pages.push_back(page);
    return pages;
}

// A display that rasterises nothing. As a display does, it reads again a page that it is to draw and that has been let
// go of, and it notes each page so read in a frame of play: a stall that the scene's loading should have spared.
struct ReadingDisplay final : IRenderDevice {
    std::vector<std::string> ReadInPlay;
    int FramesOfPlay = 0;
    std::vector<const Texture*> Drawn; // Read to be drawn, in any frame.

    static bool InPlay() {
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        return gameplay && gameplay->IsRunning() && gameplay->Data() &&
               gameplay->Data()->State == GameplayState::Started && !AppController::Loading()->Active() &&
               AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->GameScene.Id();
    }
    void Draw(const RenderPass&, const DrawList& list) override {
        for (const Batch& batch : list.Batches())
            for (int i = 0; i < batch.TextureCount; ++i)
                if (const Texture* page = batch.Textures[i]; page && !page->IsResident()) {
                    Drawn.push_back(page);
                    if (InPlay())
                        ReadInPlay.push_back(Args("{0} in frame {1} of play", page->Path(), FramesOfPlay));
                    page->MakeResident();
                }
    }
    void EndFrame(const RenderTexture&) override { FramesOfPlay += InPlay() ? 1 : 0; }
};

struct Displayed {
    explicit Displayed(IRenderDevice& device) { Graphics::Get().SetDevice(&device); }
    ~Displayed() { Graphics::Get().SetDevice(nullptr); }
};

// The shared pages drawn since the scene in play began to load.
std::vector<Ptr<Texture>> DrawnShared() {
    std::vector<Ptr<Texture>> pages = AssetLibrary::Current().Shared().Pages();
    std::erase_if(pages, [](const Ptr<Texture>& page) { return !DrawnTextures::Contains(*page); });
    return pages;
}

class ScreenArtInPlay : public testing::Test, public Object {
protected:
    ClientDriver client;

    void ToTheLobby() {
        const Ref<IWindowManager> windows = AppController::Window();
        for (int round = 0;
             round < 10 && !(windows->CurrentScreen().Is<PlayWindow>() && windows->OpenedWindows().empty()); ++round) {
            CloseOpenWindows();
            if (!windows->CurrentScreen().Is<PlayWindow>())
                windows->CloseWindow(*windows->CurrentScreen());
            client.Run(1);
        }
        ASSERT_TRUE(windows->CurrentScreen().Is<PlayWindow>());
    }
    void ToTheMap() {
        BattleshipClickRouter::OpenByType(BattleshipMenuType::CommandPlace);
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); });
        client.Run(1);
    }
};

// The lobby's screens hold the pages of their own art while they are open. Once a battle plays, no page of theirs
// stays on the display but those that the battle's own screens hold.
TEST_F(ScreenArtInPlay, ABattleKeepsNoPageOfTheLobbysScreens) {
    client.Boot();
    const ScreenArt& art = AssetLibrary::Current().Art();
    const std::vector<Ptr<Texture>> lobby = HeldPages();
    ASSERT_FALSE(lobby.empty()) << "the lobby's screens draw art of their own";
    for (const Ptr<Texture>& page : lobby)
        EXPECT_TRUE(page->IsResident() && art.HoldsOf(*page) > 0) << page->Path();

    ASSERT_TRUE(FlyStory(client, *this));
    const std::vector<Ptr<Texture>> battle = HeldPages();
    for (const Ptr<Texture>& page : battle)
        EXPECT_TRUE(page->IsResident() && art.HoldsOf(*page) > 0) << page->Path();
    for (const Ptr<Texture>& page : lobby)
        if (std::ranges::find(battle, page) == battle.end())
            EXPECT_FALSE(page->IsResident()) << page->Path() << " stays in the battle";
}

// The base menu leads to the screens and shows an icon of each; the icons lie on a small page of their own that those
// screens share, so that the menu holds no page of the screens themselves (the patrol's alone is 17 MB), and a
// screen's pages go once it has closed.
TEST_F(ScreenArtInPlay, TheBaseMenuHoldsNoPageOfTheScreensThatItLeadsTo) {
    client.Boot();
    const std::vector<Ptr<Texture>> menu = AssetLibrary::Current().ScreenPagesOf(PlayWindow::Prefab().Id);
    ASSERT_FALSE(menu.empty()) << "the base menu draws art of its own";
    for (const Ptr<Texture>& page : menu)
        EXPECT_THAT(page->Path(), testing::ContainsRegex("/screens/(lobby|menu)-")) << "held by the base menu";
}

// The story map leads to the dice board and the Cup and shows their icons, which lie on a small page of the map's
// buttons: not on the board's own page (18.7 MB, the full height of its sky) or the Cup's (5.2 MB), which the map held
// for them all the while it was open, and on into the loading of a battle started from it. The raid's target, on a
// small page of the raid's briefing, stays.
TEST_F(ScreenArtInPlay, TheStoryMapHoldsNoPageOfTheDiceBoardOrTheCup) {
    client.Boot();
    ToTheLobby();
    ToTheMap();
    const std::vector<Ptr<Texture>> map = HeldPages();
    ASSERT_FALSE(map.empty()) << "the map draws art of its own";
    for (const Ptr<Texture>& page : map)
        EXPECT_THAT(page->Path(), testing::ContainsRegex("/screens/(lobby|menu|map|map_icons|raid_briefing)-"))
            << "held by the map";
}

// A screen opened again finds its pages where it left them, even when the screen that it replaces lets go of more than
// the display keeps: they are held before the outgoing screen's pages are let go of, rather than being the ones let go
// of longest ago, and read again as it opens.
TEST_F(ScreenArtInPlay, AScreenOpenedAgainKeepsItsPagesPastTheScreenThatItReplaces) {
    client.Boot();
    // Room for the map's pages and the play window's together at first, more than the display keeps by default.
    AssetLibrary::Current().Art().KeptBytes = int64_t{64} << 20;
    ToTheLobby();
    ToTheMap();
    const std::vector<Ptr<Texture>> map = HeldPages();
    ToTheLobby();
    const std::vector<Ptr<Texture>> lobby = HeldPages();
    ASSERT_FALSE(map.empty());
    std::vector<uint32_t> generations;
    int64_t mapBytes = 0;
    for (const Ptr<Texture>& page : map) {
        ASSERT_TRUE(page->IsResident()) << page->Path() << " is kept while it fits";
        ASSERT_EQ(std::ranges::find(lobby, page), lobby.end()) << page->Path();
        generations.push_back(page->Generation());
        mapBytes += page->DisplayBytes();
    }
    // Room for the map's pages alone: the play window's, let go of as the map replaces it, overflow it.
    AssetLibrary::Current().Art().KeptBytes = mapBytes;

    ToTheMap();
    for (size_t i = 0; i < map.size(); ++i)
        EXPECT_EQ(map[i]->Generation(), generations[i]) << map[i]->Path() << " was let go of and read again";
    EXPECT_LE(AssetLibrary::Current().Art().UnheldBytes(), mapBytes) << "the play window's pages past the room go";
}

// A screen whose pages were let go of while it was closed, as the display lets go of those let go of longest ago once
// the unheld ones overflow the room that it keeps, has them read from their bundle while its opening waits behind the
// transition, before the frame that makes it: the frame that makes the screen, already the heaviest of an opening,
// reads nothing, and the display never meets a page that it would have to read in the middle of a frame.
TEST_F(ScreenArtInPlay, AScreenWhosePagesWereLetGoOfReadsThemBeforeTheFrameThatMakesIt) {
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    ToTheLobby();
    ToTheMap();
    // The pages that the map's template reaches; the windows that open over it hold their own as they open.
    std::vector<Ptr<Texture>> map =
        AssetLibrary::Current().ScreenPagesOf(AppController::Window()->CurrentScreen()->WindowData()->Prefab.Id);
    // No room for unheld pages: the map's own go as it closes.
    AssetLibrary::Current().Art().KeptBytes = 0;
    ToTheLobby();
    // Those that the lobby holds stay, and those that it draws unheld the display reads again. The map's template
    // reaches only the small pages of its buttons, which go as it closes.
    client.Run(2);
    AssetLibrary::Current().Art().LetGoOfUnheld();
    std::erase_if(map, [](const Ptr<Texture>& page) { return page->IsResident(); });
    ASSERT_FALSE(map.empty()) << "the map draws art of its own";

    // The pages read again so far at the end of each frame, those of them that the display read to draw them (the
    // lobby's own, let go of as it closes, since no room is left), and the first frame that had the map.
    display.Drawn.clear();
    std::vector<uint64_t> reads{PagesReadAgainSoFar()};
    std::vector<size_t> drawn{0};
    int mapIn = -1;
    client.AfterFrame = [&] {
        reads.push_back(PagesReadAgainSoFar());
        drawn.push_back(display.Drawn.size());
        if (mapIn < 0 && AppController::Window()->CurrentScreen().Is<StoryMapWindow>())
            mapIn = static_cast<int>(reads.size()) - 1;
    };
    ToTheMap();
    client.AfterFrame = {};
    ASSERT_GT(mapIn, 1);
    EXPECT_GE(reads[mapIn - 1] - reads.front(), map.size())
        << "the map's pages are read before the frame that makes it";
    EXPECT_EQ(reads[mapIn] - reads[mapIn - 1], drawn[mapIn] - drawn[mapIn - 1])
        << "the frame that makes the map reads a page";
    for (const Ptr<Texture>& page : map) {
        EXPECT_TRUE(page->IsResident()) << page->Path();
        EXPECT_EQ(std::ranges::count(display.Drawn, page.Get()), 0) << page->Path() << " is read as it is drawn";
    }
}

// A screen that has closed is drawn no more: it lets go of its art as it closes, and a frame that drew it after that
// would have the display read those pages again for a screen that is gone (the map's buttons' icons and the raid's
// target, under the base menu's transition).
TEST_F(ScreenArtInPlay, AClosedScreenIsDrawnNoMore) {
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    ToTheLobby();
    ToTheMap();
    AssetLibrary& library = AssetLibrary::Current();
    std::vector<Ptr<Texture>> map =
        library.ScreenPagesOf(AppController::Window()->CurrentScreen()->WindowData()->Prefab.Id);
    const std::vector<Ptr<Texture>> menu = library.ScreenPagesOf(PlayWindow::Prefab().Id);
    std::erase_if(map, [&](const Ptr<Texture>& page) { return std::ranges::find(menu, page) != menu.end(); });
    ASSERT_FALSE(map.empty()) << "the map draws art that the base menu does not";
    // No room for unheld pages: the map's go as it closes, and the display reads any that is drawn after that.
    library.Art().KeptBytes = 0;
    display.Drawn.clear();
    ToTheLobby();
    client.Run(2);
    for (const Ptr<Texture>& page : map) {
        EXPECT_FALSE(page->IsResident()) << page->Path() << " stays after the map";
        EXPECT_EQ(std::ranges::count(display.Drawn, page.Get()), 0) << page->Path() << " is drawn after the map let go";
    }
}

// A battle's shared art (its ships, its stages, its backgrounds) stays on the display in the battle only: back in the
// lobby, the display holds none of the pages that the battle drew and the lobby does not. Each battle reads what it
// draws while it loads, the first one too, so that no frame of play reads a page.
TEST_F(ScreenArtInPlay, TheLobbyHoldsNoneOfABattlesSharedPagesAndEachBattleReadsThemAsItLoads) {
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    const std::vector<Ptr<Texture>> lobby = DrawnShared();
    ASSERT_FALSE(lobby.empty()) << "the lobby draws the kit";

    const auto fly = [&] {
        ASSERT_TRUE(FlyStory(client, *this));
        client.Run(12);
        const std::vector<Ptr<Texture>> battle = DrawnShared();
        AppController::Gameplay()->AbortGame();
        AppController::Scene()->LoadLobbyScene();
        client.WaitUntil([] {
            return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
                   !AppController::Loading()->Active();
        });
        // Past the lobby's first frames, after which it lets go of what it does not draw.
        client.Run(12);
        const std::vector<Ptr<Texture>> back = DrawnShared();
        int battleOnly = 0;
        for (const Ptr<Texture>& page : battle) {
            if (std::ranges::find(back, page) != back.end())
                continue;
            ++battleOnly;
            EXPECT_FALSE(page->IsResident()) << page->Path() << " stays in the lobby";
        }
        EXPECT_GT(battleOnly, 0) << "the battle draws art that the lobby does not";
    };
    fly();
    fly();
    EXPECT_GT(display.FramesOfPlay, 0);
    EXPECT_THAT(display.ReadInPlay, testing::IsEmpty()) << "read in a frame of play";
}

// A battle flown before never holds its art and the lobby's at once: the shared pages that only the lobby draws go as
// the lobby's scene has gone, before the battle's screens and its loading read those that only it draws. The battle's
// loading read its ships, its stages and its skies while the lobby's kit, carrier and platforms were all still on the
// display, the most that a client held as a battle began.
TEST_F(ScreenArtInPlay, ABattleFlownBeforeNeverHoldsItsArtAndTheLobbysAtOnce) {
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    AssetLibrary& library = AssetLibrary::Current();
    // By their paths, which hold no page alive and name the lobby's again once its bundle has opened again.
    const auto paths = [](const std::vector<Ptr<Texture>>& pages) {
        std::vector<std::string> named;
        for (const Ptr<Texture>& page : pages)
            named.push_back(page->Path());
        return named;
    };
    const std::vector<std::string> lobby = paths(DrawnShared());
    ASSERT_TRUE(FlyStory(client, *this));
    client.Run(12);
    const std::vector<std::string> battle = paths(DrawnShared());
    AppController::Gameplay()->AbortGame();
    AppController::Scene()->LoadLobbyScene();
    client.WaitUntil([] {
        return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
               !AppController::Loading()->Active();
    });
    client.Run(12);

    std::vector<std::vector<std::string>> resident; // The shared pages resident after each frame of the second.
    client.AfterFrame = [&] {
        std::vector<std::string>& now = resident.emplace_back();
        for (const Ptr<Texture>& page : library.Shared().Pages())
            if (page->IsResident())
                now.push_back(page->Path());
    };
    ASSERT_TRUE(FlyStory(client, *this));
    client.Run(12);
    client.AfterFrame = {};

    const std::vector<std::string> loadingScreen = paths(library.PagesOf(library.Shared().LoadingScreen()));
    const auto only = [&](const std::vector<std::string>& pages, const std::vector<std::string>& others) {
        std::vector<std::string> alone;
        for (const std::string& page : pages)
            if (std::ranges::find(others, page) == others.end() &&
                std::ranges::find(loadingScreen, page) == loadingScreen.end())
                alone.push_back(page);
        return alone;
    };
    const std::vector<std::string> lobbyOnly = only(lobby, battle);
    const std::vector<std::string> battleOnly = only(battle, lobby);
    ASSERT_FALSE(lobbyOnly.empty()) << "the lobby draws its kit and its carrier";
    ASSERT_FALSE(battleOnly.empty()) << "the battle draws its ships and its stage";
    const auto holdsAny = [](const std::vector<std::string>& now, const std::vector<std::string>& pages) {
        return std::ranges::any_of(pages,
                                   [&](const std::string& page) { return std::ranges::find(now, page) != now.end(); });
    };
    const auto both = std::ranges::find_if(
        resident, [&](const auto& now) { return holdsAny(now, lobbyOnly) && holdsAny(now, battleOnly); });
    EXPECT_TRUE(both == resident.end()) << "frame " << both - resident.begin() << " of " << resident.size()
                                        << " holds the art of both: " << testing::PrintToString(*both);
    EXPECT_THAT(display.ReadInPlay, testing::IsEmpty()) << "read in a frame of play";
}

// Back from a battle, the battle's shared pages that the lobby neither drew nor reached on its visits (its ships, its
// stages, its skies) go as the battle's scene goes, before the lobby's scene and first screen are read: the client held
// them all under the loading screen while it read the lobby's, the most that it held on the way back.
TEST_F(ScreenArtInPlay, TheWayBackFromABattleLetsGoOfItsArtBeforeTheLobbyIsRead) {
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    AssetLibrary& library = AssetLibrary::Current();
    const auto resident = [&] {
        std::vector<std::string> now;
        for (const Ptr<Texture>& page : library.Shared().Pages())
            if (page->IsResident())
                now.push_back(page->Path());
        return now;
    };
    ASSERT_TRUE(FlyStory(client, *this));
    client.Run(12);
    std::vector<std::string> battle;
    for (const Ptr<Texture>& page : DrawnShared())
        battle.push_back(page->Path());

    // Resident after each frame of the way back, and whether the lobby's scene had been read by then.
    std::vector<std::pair<std::vector<std::string>, bool>> frames;
    client.AfterFrame = [&] {
        const std::vector<std::string> now = resident();
        frames.emplace_back(now, std::ranges::any_of(library.Shared().Pages(), [](const Ptr<Texture>& page) {
                                return page->Path().starts_with("Assets/Bundles/lobby/");
                            }));
    };
    AppController::Gameplay()->AbortGame();
    AppController::Scene()->LoadLobbyScene();
    client.WaitUntil([] {
        return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
               !AppController::Loading()->Active();
    });
    client.AfterFrame = {};
    client.Run(12);
    // What the lobby keeps once it has settled is what it wants.
    const std::vector<std::string> kept = resident();
    std::vector<std::string> battleOnly;
    for (const std::string& page : battle)
        if (std::ranges::find(kept, page) == kept.end())
            battleOnly.push_back(page);
    ASSERT_FALSE(battleOnly.empty()) << "the battle draws art that the lobby does not";
    int read = 0;
    for (const auto& [now, lobbyRead] : frames) {
        if (!lobbyRead)
            continue;
        ++read;
        for (const std::string& page : battleOnly)
            EXPECT_EQ(std::ranges::find(now, page), now.end()) << page << " stays as the lobby is read";
    }
    EXPECT_GT(read, 0);
    EXPECT_THAT(display.ReadInPlay, testing::IsEmpty()) << "read in a frame of play";
}

// The pages that the lobby draws and a battle neither reaches nor draws (the lobby's kit, the carrier's platforms, the
// loading screen's logo) go once the first battle's play has begun, as they do on later visits: the battle's loading
// reaches what its stage makes from its config, its sky among it, so that nothing it draws is read in a frame of play;
// the templates that the lobby read before it, walked for their sounds, are no part of what it reaches. The loading
// screen reads its art as it is made, so that the display reads none of it while the screen stands, whatever the
// scene before let go of.
TEST_F(ScreenArtInPlay, AFirstBattleLetsGoOfTheLobbysPagesAndReadsNothingInPlay) {
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    const auto shared = [](std::string_view ending) {
        for (const Ptr<Texture>& page : AssetLibrary::Current().Shared().Pages())
            if (page->Path().ends_with(ending))
                return page;
        return Ptr<Texture>();
    };
    const Ptr<Texture> kit = shared("Resources/kit-0.atlas");
    const Ptr<Texture> carrier = shared("Bundles/common/carrier-0.atlas");
    const Ptr<Texture> logo = shared("Resources/loading-0.atlas");
    ASSERT_TRUE(kit && carrier && logo);
    ASSERT_TRUE(DrawnTextures::Contains(*kit)) << "the lobby draws the kit";
    ASSERT_TRUE(DrawnTextures::Contains(*carrier)) << "the lobby draws the carrier";

    ASSERT_TRUE(FlyStory(client, *this));
    client.Run(3);
    for (const Ptr<Texture>& page : {kit, carrier, logo})
        EXPECT_FALSE(page->IsResident()) << page->Path() << " stays in the first battle";
    EXPECT_GT(display.FramesOfPlay, 0);
    EXPECT_THAT(display.ReadInPlay, testing::IsEmpty()) << "read in a frame of play";

    AppController::Gameplay()->AbortGame();
    AppController::Scene()->LoadLobbyScene();
    std::vector<std::string> readUnderLoading;
    size_t drawn = display.Drawn.size();
    client.AfterFrame = [&] {
        if (AppController::Loading()->Active())
            for (size_t i = drawn; i < display.Drawn.size(); ++i)
                readUnderLoading.push_back(display.Drawn[i]->Path());
        drawn = display.Drawn.size();
    };
    client.WaitUntil([] {
        return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
               !AppController::Loading()->Active();
    });
    client.AfterFrame = {};
    EXPECT_THAT(readUnderLoading, testing::IsEmpty()) << "read by the display under the loading screen";
    EXPECT_TRUE(kit->IsResident()) << "the lobby reads its kit as it loads";
}

// A display that keeps a copy of each texture that it meets, as one uploads it, and notes the frame of play in which it
// first met each: -1 for one that the load handed it, 0 for one that it drew first before play or in play's first
// frame. As a display does, it reads again a page that it is to draw and has been let go of, and notes each so read
// once the battle's loading screen has gone.
struct FirstUploadsDisplay final : IRenderDevice {
    std::map<const Texture*, int> FirstMet;
    std::vector<std::string> ReadInBattle;
    std::function<void(const Texture&)> Handed;
    int FramesOfPlay = 0;

    static bool InBattle() {
        return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->GameScene.Id() &&
               !AppController::Loading()->Active();
    }
    void Prepare(const Texture& texture) override {
        if (FirstMet.try_emplace(&texture, -1).second && Handed)
            Handed(texture);
    }
    void Draw(const RenderPass&, const DrawList& list) override {
        for (const Batch& batch : list.Batches())
            for (int i = 0; i < batch.TextureCount; ++i) {
                const Texture* page = batch.Textures[i];
                if (!page)
                    continue;
                if (!page->IsResident()) {
                    if (InBattle())
                        ReadInBattle.push_back(page->Path());
                    page->MakeResident();
                }
                FirstMet.try_emplace(page, ReadingDisplay::InPlay() ? FramesOfPlay : 0);
            }
    }
    void EndFrame(const RenderTexture&) override { FramesOfPlay += ReadingDisplay::InPlay() ? 1 : 0; }
};

// The ships that the stage's first screen spawns come out of the pools within the first second of play, and the frame
// that first drew them uploaded their page there (the stages' atlas, some eight megabytes on the display). The load
// hands the display those pages under the loading screen, and only once the first battle has let go of the lobby's
// pages that it neither reaches nor draws, so that the two never lie on the display together; nothing that the battle
// draws is read again for it, and what the first screen does not spawn is left to the frame that first draws it.
TEST_F(ScreenArtInPlay, AFirstBattleHandsTheDisplayItsFirstWavesPagesOnceTheLobbysHaveGone) {
    FirstUploadsDisplay display;
    const Displayed displayed(display);
    client.Boot();
    std::vector<Ptr<Texture>> lobby;
    for (const Ptr<Texture>& page : AssetLibrary::Current().Shared().Pages())
        if (page->Path().ends_with("Resources/kit-0.atlas") || page->Path().ends_with("Bundles/common/carrier-0.atlas"))
            lobby.push_back(page);
    ASSERT_EQ(lobby.size(), 2u);
    for (const Ptr<Texture>& page : lobby)
        ASSERT_TRUE(page->IsResident() && DrawnTextures::Contains(*page)) << page->Path() << ": the lobby draws it";
    std::vector<std::string> besideTheLobbys;
    // The loading screen, which stands over the hand-over, reaches the kit: what it reaches stays until play begins.
    display.Handed = [&](const Texture& page) {
        AssetLibrary& library = AssetLibrary::Current();
        const std::vector<Ptr<Texture>> loading = library.PagesOf(library.Shared().LoadingScreen());
        for (const Ptr<Texture>& held : lobby)
            if (held->IsResident() && std::ranges::find(loading, held) == loading.end())
                besideTheLobbys.push_back(page.Path() + " beside " + held->Path());
    };

    const Ref<Ship> own = FlyStory(client, *this);
    ASSERT_TRUE(own);
    client.Run(5);
    std::set<const Texture*> enemies;
    for (const Ref<SpriteRenderer>& renderer : World::Current().FindComponents<SpriteRenderer>())
        if (const Ref<Ship> ship = renderer->Node().GetComponentInParent<Ship>();
            ship && ship != own && renderer->Sprite)
            if (const Texture* page = renderer->Sprite->Atlas.Get(); page && !page->Path().empty())
                enemies.insert(page);
    ASSERT_FALSE(enemies.empty()) << "the first wave came";
    for (const Texture* page : enemies) {
        const auto met = display.FirstMet.find(page);
        ASSERT_NE(met, display.FirstMet.end()) << page->Path() << " was never drawn";
        EXPECT_EQ(met->second, -1) << page->Path() << " first met in frame " << met->second << " of play";
    }
    EXPECT_THAT(besideTheLobbys, testing::IsEmpty()) << "handed to the display beside the lobby's pages";
    EXPECT_THAT(display.ReadInBattle, testing::IsEmpty()) << "read again once the loading screen had gone";
    EXPECT_TRUE(std::ranges::any_of(display.FirstMet, [](const auto& met) { return met.second > 0; }))
        << "every page was handed over, the stage's backgrounds among them";
}

// The loading screen's pages go with it: the page that only the loading screen draws (its logo) is off the display by
// a battle's first frame, which holds the battle's art beside what the scene before drew (a battle's highest moment),
// and by the third frame of the lobby's first visit, which lets go of nothing else. The battle had kept it until its
// play began, the lobby for as long as it was open. Nothing of the loading screen's is read again once it has gone.
TEST_F(ScreenArtInPlay, TheLoadingScreensPagesGoWithIt) {
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    AssetLibrary& library = AssetLibrary::Current();
    const std::vector<Ptr<Texture>> loadingScreen = library.PagesOf(library.Shared().LoadingScreen());
    const auto logo = std::ranges::find_if(
        loadingScreen, [](const Ptr<Texture>& page) { return page->Path().ends_with("Resources/loading-0.atlas"); });
    ASSERT_NE(logo, loadingScreen.end());
    const Ref<ILoadscreenManager> loading = AppController::Loading();
    client.Step(3);
    EXPECT_FALSE((*logo)->IsResident()) << "kept through the lobby's first visit";

    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(Args("visit {0} of the battle", visit));
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
             .Point = 1,
             .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(started.value_or(false));
        client.WaitUntil([&] {
            return !loading->Active() &&
                   AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->GameScene.Id();
        });
        const size_t readBefore = display.Drawn.size();
        client.Step(1);
        EXPECT_FALSE((*logo)->IsResident()) << "kept in the battle's first frame";
        client.WaitUntil([&] { return gameplay->Data()->State == GameplayState::Started; });
        client.Step(3);
        for (size_t i = readBefore; i < display.Drawn.size(); ++i)
            EXPECT_FALSE(std::ranges::any_of(loadingScreen,
                                             [&](const Ptr<Texture>& page) { return page.Get() == display.Drawn[i]; }))
                << display.Drawn[i]->Path() << " read again once the loading screen had gone";
        EXPECT_THAT(display.ReadInPlay, testing::IsEmpty()) << "read in a frame of play";

        gameplay->AbortGame();
        AppController::Scene()->LoadLobbyScene();
        client.WaitUntil([&] {
            return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
                   !loading->Active();
        });
        client.Step(3);
        EXPECT_FALSE((*logo)->IsResident()) << "kept in the lobby";
    }
}

// The battles of one mode fly stages of their own skies: back in a mode flown before, a battle keeps, once its play has
// begun, no sky that only another of its stages drew. It had been kept as drawn in the mode before, so that a stage
// of the sparse sky held the starfield of the belt, the lobby's too, through the whole of its play.
TEST_F(ScreenArtInPlay, ABattleKeepsNoPageThatOnlyAnotherStageOfItsModeDrew) {
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    AssetLibrary& library = AssetLibrary::Current();
    const auto residentPaths = [&] {
        std::vector<std::string> now;
        for (const Ptr<Texture>& page : library.Shared().Pages())
            if (page->IsResident())
                now.push_back(page->Path());
        return now;
    };
    const auto drawnPaths = [] {
        std::vector<std::string> drawn;
        for (const Ptr<Texture>& page : DrawnShared())
            drawn.push_back(page->Path());
        return drawn;
    };
    const auto back = [&] {
        AppController::Gameplay()->AbortGame();
        AppController::Scene()->LoadLobbyScene();
        client.WaitUntil([] {
            return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
                   !AppController::Loading()->Active();
        });
        client.Run(12);
    };
    const auto has = [](const std::vector<std::string>& pages, std::string_view ending) {
        return std::ranges::any_of(pages, [&](const std::string& page) { return page.ends_with(ending); });
    };

    // The first point flies the belt, under the starfield that the lobby draws too; the third flies the ember reach,
    // under the sparse one.
    ASSERT_TRUE(FlyStory(client, *this, 1));
    client.Run(12);
    const std::vector<std::string> belt = drawnPaths();
    ASSERT_TRUE(has(belt, "backgrounds/sky_stars.svg")) << testing::PrintToString(belt);
    back();
    ASSERT_TRUE(FlyStory(client, *this, 3));
    client.Run(12);
    const std::vector<std::string> ember = drawnPaths();
    ASSERT_TRUE(has(ember, "backgrounds/sky_stars_sparse.svg")) << testing::PrintToString(ember);
    ASSERT_FALSE(has(ember, "backgrounds/sky_stars.svg")) << testing::PrintToString(ember);

    const std::vector<std::string> now = residentPaths();
    for (const std::string& page : now) {
        if (std::ranges::find(ember, page) != ember.end())
            continue;
        // Its ships and stages may be among what the third point's loading reached; its skies are not.
        if (page.find("/backgrounds/") != std::string::npos)
            EXPECT_EQ(std::ranges::find(belt, page), belt.end()) << page << " stays from the belt's battle";
    }
    EXPECT_THAT(display.ReadInPlay, testing::IsEmpty()) << "read in a frame of play";
    // The mode's battles read what they want again the next time, and nothing in play.
    back();
    ASSERT_TRUE(FlyStory(client, *this, 1));
    client.Run(12);
    EXPECT_THAT(display.ReadInPlay, testing::IsEmpty()) << "read in a frame of play";
}

// A display that uploads what it draws, as the player's does: a page read from a bundle lets go of its pixels once the
// display has them, so that what stays in the heap is what was read and never drawn.
struct UploadingDisplay final : IRenderDevice {
    void Draw(const RenderPass&, const DrawList& list) override {
        for (const Batch& batch : list.Batches())
            for (int i = 0; i < batch.TextureCount; ++i)
                if (const Texture* page = batch.Textures[i]) {
                    page->MakeResident();
                    page->TakeChangedRows();
                    page->ReleaseUploadedPixels();
                }
    }
    void EndFrame(const RenderTexture&) override {}
};

double LiveHeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

// The lobby after a battle opens on its debriefing, over the screens that the lobby drew before the battle. Their pages
// are theirs to read as they are asked for: read with the lobby, they stayed decoded in the heap under the debriefing,
// drawn by nothing (some 23 MB: the patrol's, the events', the butler's). Five battles, each back to its debriefing and
// then to the lobby again (fifteen changes of scene), hold no more there than in their play, and no more after the
// fifth than after the first.
TEST_F(ScreenArtInPlay, ADebriefingHoldsNoMoreHeapThanItsBattle) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's own heap";
    // Point 1 cleared once, so that flying it again costs nothing.
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 1, ClientDriver::Epoch); };
    UploadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    std::vector<double> debriefings;
    for (int battle = 1; battle <= 5; ++battle) {
        ASSERT_TRUE(FlyStory(client, *this));
        client.Run(3);
        const double inPlay = LiveHeapMegabytes();
        AppController::Gameplay()->DebugStopGame(true);
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<DebriefingWindow>(); }, 30);
        client.Run(3);
        debriefings.push_back(LiveHeapMegabytes());
        EXPECT_LT(debriefings.back(), inPlay + 8) << "battle " << battle << ": " << inPlay << " MB in play";
        AppController::Scene()->LoadLobbyScene();
        client.WaitUntil([] {
            return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
                   !AppController::Loading()->Active() && AppController::Window()->CurrentScreen().Is<PlayWindow>();
        });
        client.Run(2);
    }
    EXPECT_LT(debriefings.back(), debriefings.front() + 2) << "after the first battle";
}

// The largest block that the main thread has asked the heap for while it was watched.
size_t largestBlock = 0;
void NoteBlock(size_t bytes) {
    largestBlock = std::max(largestBlock, bytes);
}

// After a battle the lobby opens on its debriefing, and the player goes on from there to the base menu. The base menu's
// own pages, the eight screens' that it leads to, are read before the frame that makes it, as any screen's are: not in
// that frame, the heaviest of an opening, nor as the display draws them, and made into textures one a frame, each in
// the memory that its bytes were unpacked into on their thread: no frame of the opening takes a block of memory the
// size of a page's pixels, which would cost it that memory's first touch and a copy.
TEST_F(ScreenArtInPlay, TheBaseMenuAfterABattlesDebriefingReadsNoPageInTheFrameThatMakesIt) {
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    const std::vector<Ptr<Texture>> menu = AssetLibrary::Current().ScreenPagesOf(PlayWindow::Prefab().Id);
    ASSERT_FALSE(menu.empty()) << "the base menu draws art of its own";
    ASSERT_TRUE(FlyStory(client, *this));
    client.Run(3);
    AppController::Gameplay()->DebugStopGame(true);
    const Ref<IWindowManager> windows = AppController::Window();
    client.WaitUntil(
        [&] { return windows->CurrentScreen().Is<DebriefingWindow>() && !AppController::Loading()->Active(); }, 30);
    // The rewards taken by their taps, as a player goes on.
    for (int taps = 0; taps < 20 && !client.CanTap("To the map"); ++taps) {
        client.Run(1);
        for (const Ref<WindowBehaviour>& window : windows->OpenedWindows())
            if (const Ref<SceneObject> tap = window->Node().Find("Tap"); tap && tap->IsActiveInHierarchy())
                client.Tap(tap);
    }
    ASSERT_TRUE(client.CanTap("To the map"));

    // Noted at the end of each frame: the first in which each page was resident, the first that had the base menu, and
    // the largest block that the frame asked for.
    int frame = 0;
    std::vector<int> residentIn(menu.size(), -1);
    int menuIn = -1;
    std::vector<size_t> largestIn;
    largestBlock = 0;
    SetAllocationWatcher(&NoteBlock);
    client.AfterFrame = [&] {
        ++frame;
        largestIn.push_back(std::exchange(largestBlock, 0));
        for (size_t i = 0; i < menu.size(); ++i)
            if (residentIn[i] < 0 && menu[i]->IsResident())
                residentIn[i] = frame;
        if (menuIn < 0 && windows->CurrentScreen().Is<PlayWindow>())
            menuIn = frame;
    };
    display.Drawn.clear();
    // The debriefing's way on leads this new pilot back to the base menu.
    client.Tap("To the map");
    client.WaitUntil([&] { return windows->CurrentScreen().Is<PlayWindow>(); });
    client.Run(1);
    client.AfterFrame = {};
    SetAllocationWatcher(nullptr);
    ASSERT_GT(menuIn, 0);
    if (!UnderAddressSanitizer)
        for (size_t i = 0; i < largestIn.size(); ++i)
            EXPECT_LT(largestIn[i], size_t{1} << 20) << "frame " << i + 1 << " of the opening";
    for (size_t i = 0; i < menu.size(); ++i) {
        EXPECT_GT(residentIn[i], 0) << menu[i]->Path() << " is read";
        EXPECT_LT(residentIn[i], menuIn) << menu[i]->Path() << " is read in the frame that makes the base menu";
        EXPECT_EQ(std::ranges::count(display.Drawn, menu[i].Get()), 0) << menu[i]->Path() << " is read as it is drawn";
        EXPECT_EQ(std::ranges::count(residentIn, residentIn[i]), 1)
            << menu[i]->Path() << " is made in frame " << residentIn[i] << " with another page";
    }
}

// The debriefing opens in the lobby that a battle's end loads, with no transition over it. Its pages, let go of at the
// change of scene, are read while the loading screen stands and made into textures one a frame, so that the frame
// that makes it reads none; the first debriefing reads its template and its pages for the first time, the second
// finds them let go of.
TEST_F(ScreenArtInPlay, TheDebriefingAfterAChangeOfSceneReadsNoPageInTheFrameThatMakesIt) {
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 1, ClientDriver::Epoch); };
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    const Ref<IWindowManager> windows = AppController::Window();
    const auto debriefed = [&] {
        return windows->CurrentScreen().Is<DebriefingWindow>() && !AppController::Loading()->Active();
    };
    ASSERT_TRUE(FlyStory(client, *this));
    client.Run(3);
    AppController::Gameplay()->DebugStopGame(true);
    client.WaitUntil(debriefed, 30);
    const std::vector<Ptr<Texture>> pages =
        AssetLibrary::Current().ScreenPagesOf(windows->CurrentScreen()->WindowData()->Prefab.Id);
    ASSERT_FALSE(pages.empty()) << "the debriefing draws art of its own";
    AppController::Scene()->LoadLobbyScene();
    client.WaitUntil([&] { return windows->CurrentScreen().Is<PlayWindow>() && !AppController::Loading()->Active(); });

    ASSERT_TRUE(FlyStory(client, *this));
    client.Run(3);
    ASSERT_TRUE(std::ranges::none_of(pages, [](const Ptr<Texture>& page) { return page->IsResident(); }))
        << "the battle keeps the debriefing's pages";
    int frame = 0;
    std::vector<int> residentIn(pages.size(), -1);
    int debriefingIn = -1;
    client.AfterFrame = [&] {
        ++frame;
        for (size_t i = 0; i < pages.size(); ++i)
            if (residentIn[i] < 0 && pages[i]->IsResident())
                residentIn[i] = frame;
        if (debriefingIn < 0 && windows->CurrentScreen().Is<DebriefingWindow>())
            debriefingIn = frame;
    };
    display.Drawn.clear();
    AppController::Gameplay()->DebugStopGame(true);
    client.WaitUntil(debriefed, 30);
    client.AfterFrame = {};
    ASSERT_GT(debriefingIn, 0);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_GT(residentIn[i], 0) << pages[i]->Path() << " is read";
        EXPECT_LT(residentIn[i], debriefingIn) << pages[i]->Path() << " is read in the frame that makes the debriefing";
        EXPECT_EQ(std::ranges::count(residentIn, residentIn[i]), 1)
            << pages[i]->Path() << " is made in frame " << residentIn[i] << " with another page";
        EXPECT_EQ(std::ranges::count(display.Drawn, pages[i].Get()), 0)
            << pages[i]->Path() << " is read as it is drawn";
    }
}

// Nor does it read an asset there: the sounds that its template names, its opening's among them, were preloaded by
// the battle and freed by the change of scene back, and the lobby's loading reads them again before it.
TEST_F(ScreenArtInPlay, TheDebriefingAfterAChangeOfSceneReadsNoAssetInTheFrameThatMakesIt) {
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 1, ClientDriver::Epoch); };
    client.Boot();
    const Ref<IWindowManager> windows = AppController::Window();
    const auto debriefed = [&] {
        return windows->CurrentScreen().Is<DebriefingWindow>() && !AppController::Loading()->Active();
    };
    for (int flight = 0; flight < 2; ++flight) {
        ASSERT_TRUE(FlyStory(client, *this));
        client.Run(3);
        std::vector<std::string> readInFrame;
        std::vector<std::string> readMakingIt;
        bool made = false;
        const Object listener;
        AssetLibrary::Current().AssetRead.Add(&listener, [&](const std::string& path) { readInFrame.push_back(path); });
        client.AfterFrame = [&] {
            if (!made && windows->CurrentScreen().Is<DebriefingWindow>()) {
                made = true;
                readMakingIt = readInFrame;
            }
            readInFrame.clear();
        };
        AppController::Gameplay()->DebugStopGame(true);
        client.WaitUntil(debriefed, 30);
        client.AfterFrame = {};
        AssetLibrary::Current().AssetRead.RemoveAll(&listener);
        ASSERT_TRUE(made);
        // The first reads its template and all that it names for the first time.
        if (flight == 1)
            EXPECT_TRUE(readMakingIt.empty())
                << "the frame that makes the debriefing reads " << testing::PrintToString(readMakingIt);
        AppController::Scene()->LoadLobbyScene();
        client.WaitUntil(
            [&] { return windows->CurrentScreen().Is<PlayWindow>() && !AppController::Loading()->Active(); });
    }
}

// The platform editor opens over the base menu, from the tap on a stage's plate, with no transition. Its pages, let go
// of since it last closed, are read and made one a frame before the frame that makes it, which is the frame after the
// last of them.
TEST_F(ScreenArtInPlay, AScreenOpenedWithNoTransitionMakesItsPagesOneAFrameBeforeIt) {
    ReadingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    // Past the greeting that the base menu opens by itself.
    client.Run(5);
    ToTheLobby();
    const Ref<IWindowManager> windows = AppController::Window();
    const auto editing = [&] {
        return windows->CurrentScreen().Is<PlatformEditorWindow>() &&
               windows->CurrentScreen()->State() == WindowState::Open;
    };
    client.Tap("Stage0/EditButton/Button");
    client.WaitUntil(editing);
    std::vector<Ptr<Texture>> pages =
        AssetLibrary::Current().ScreenPagesOf(windows->CurrentScreen()->WindowData()->Prefab.Id);
    // No room for unheld pages: the editor's own go as it closes, but those that the base menu holds.
    AssetLibrary::Current().Art().KeptBytes = 0;
    ToTheLobby();
    client.Run(5);
    ToTheLobby();
    std::erase_if(pages, [](const Ptr<Texture>& page) { return page->IsResident(); });
    ASSERT_FALSE(pages.empty()) << "the editor draws art of its own";

    int frame = 0;
    std::vector<int> residentIn(pages.size(), -1);
    int editorIn = -1;
    client.AfterFrame = [&] {
        ++frame;
        for (size_t i = 0; i < pages.size(); ++i)
            if (residentIn[i] < 0 && pages[i]->IsResident())
                residentIn[i] = frame;
        if (editorIn < 0 && windows->CurrentScreen().Is<PlatformEditorWindow>())
            editorIn = frame;
    };
    display.Drawn.clear();
    client.Tap("Stage0/EditButton/Button");
    client.WaitUntil(editing);
    client.AfterFrame = {};
    ASSERT_GT(editorIn, 0);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_GT(residentIn[i], 0) << pages[i]->Path() << " is read";
        EXPECT_LT(residentIn[i], editorIn) << pages[i]->Path() << " is read in the frame that makes the editor";
        EXPECT_EQ(std::ranges::count(residentIn, residentIn[i]), 1)
            << pages[i]->Path() << " is made in frame " << residentIn[i] << " with another page";
        EXPECT_EQ(std::ranges::count(display.Drawn, pages[i].Get()), 0)
            << pages[i]->Path() << " is read as it is drawn";
    }
}

// A display that rasterises nothing and notes the path of every page that it draws with, reading it first if it has
// been let go of.
struct NotingDisplay final : IRenderDevice {
    std::set<std::string> Drawn;
    void Draw(const RenderPass&, const DrawList& list) override {
        for (const Batch& batch : list.Batches())
            for (int i = 0; i < batch.TextureCount; ++i)
                if (const Texture* page = batch.Textures[i]) {
                    if (!page->IsResident())
                        page->MakeResident();
                    Drawn.insert(page->Path());
                }
    }
    void EndFrame(const RenderTexture&) override {}
};

// A display that rasterises nothing and keeps a reference to every page that it draws with, reading it first if it has
// been let go of.
struct KeepingDisplay final : IRenderDevice {
    std::vector<Ref<const Texture>> Drawn;
    std::vector<std::string> ReadAsDrawn;
    void Draw(const RenderPass&, const DrawList& list) override {
        for (const Batch& batch : list.Batches())
            for (int i = 0; i < batch.TextureCount; ++i)
                if (const Texture* page = batch.Textures[i]) {
                    if (!page->IsResident())
                        ReadAsDrawn.push_back(page->Path());
                    page->MakeResident();
                    if (std::ranges::find(Drawn, Ref<const Texture>(page)) == Drawn.end())
                        Drawn.emplace_back(page);
                }
    }
    void EndFrame(const RenderTexture&) override {}
};

// The lobby's carrier lists the latest raids on it under its stern, each row with a mark for what became of each
// stage. The marks lie on the small page of the raid logs, beside the player's own carrier's: on the battle's screens'
// page (3.8 MB), which the lobby's scene then reached, every visit to the lobby read that page with its scene and kept
// it all the while, under every screen of the lobby.
TEST_F(ScreenArtInPlay, TheLobbyKeepsNoPageOfTheBattlesScreens) {
    KeepingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    ToTheLobby();
    ASSERT_TRUE(FlyStory(client, *this));
    client.Run(1);
    std::vector<Ref<const Texture>> battle = display.Drawn;
    std::erase_if(battle, [](const Ref<const Texture>& page) {
        return !page || page->Path().find("/screens/battle-") == std::string::npos;
    });
    ASSERT_FALSE(battle.empty()) << "the battle draws its screens' page";

    AppController::Gameplay()->DebugStopGame(true);
    client.WaitUntil(
        [] {
            return AppController::Scene()->SceneId() != SceneManagerConfig::Instance()->GameScene.Id() &&
                   !AppController::Loading()->Active();
        },
        30);
    ToTheLobby();
    client.Run(1);
    for (const Ref<const Texture>& page : battle)
        EXPECT_FALSE(page && page->IsResident()) << page->Path() << " stays in the lobby";
}

// The dice board's page is the largest that a lobby's screen holds (12.8 MB, its sky of 800 x 2000 pixels). While it is
// open, the closed screens' pages are kept only within what is left beside it of the display's room for screens' pages:
// the events list's (7.8 MB), opened just before, no longer stays under it for nothing. The room for closed screens'
// pages alone is made large enough here to keep every page, and the display's whole figure left out of it, so that
// only the room beside the board lets them go.
TEST_F(ScreenArtInPlay, TheDiceBoardKeepsTheClosedScreensPagesOnlyWithinWhatIsLeftBesideIt) {
    KeepingDisplay display;
    const Displayed displayed(display);
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc)); // A Friday of the nebula run.
    client.Boot();
    ScreenArt& art = AssetLibrary::Current().Art();
    art.KeptBytes = int64_t{64} << 20;
    art.DisplayedBytes = int64_t{1} << 40;
    ToTheLobby();
    CloseWindowsUntilItCanTap(client, "Safe/Middle/Side/Events");
    display.Drawn.clear();
    client.Tap("Safe/Middle/Side/Events");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
    client.Run(1);
    std::vector<Ref<const Texture>> events = display.Drawn;
    std::erase_if(events, [](const Ref<const Texture>& page) {
        return !page || page->Path().find("/screens/game_events-") == std::string::npos;
    });
    ASSERT_FALSE(events.empty()) << "the events list draws its own page";
    for (const Ref<const Texture>& page : events)
        EXPECT_GT(art.HoldsOf(*page), 0) << page->Path() << " is drawn with no screen holding it";
    ToTheLobby();
    ToTheMap();
    for (const Ref<const Texture>& page : events)
        ASSERT_TRUE(page && page->IsResident()) << page->Path() << " is kept while the screens open are small";

    // What is left beside the board is less than any of the events' pages.
    int64_t board = 0;
    for (const Ptr<Texture>& page : AssetLibrary::Current().ScreenPagesOf(
             AssetPaths::MakeId("Assets/Bundles/ui/screens/dice_board/dice_board_window.template")))
        board += page->DisplayBytes();
    int64_t smallest = std::numeric_limits<int64_t>::max();
    for (const Ref<const Texture>& page : events)
        smallest = std::min(smallest, page->DisplayBytes());
    art.ShownBytes = board + smallest - 1;

    client.Tap("Safe/Footer/DiceBoard/Button");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<DedurazudGameBoardScreen>(); });
    client.Run(1);
    int64_t held = 0;
    for (const Ptr<Texture>& page : HeldPages())
        held += page->IsResident() ? page->DisplayBytes() : 0;
    ASSERT_GE(held, board) << "the board holds its page";
    for (const Ref<const Texture>& page : events)
        EXPECT_FALSE(page && page->IsResident()) << page->Path() << " is kept under the board";
    EXPECT_LE(art.UnheldBytes(), std::max<int64_t>(art.ShownBytes - held, 0));
}

// The bytes on the display of every resident page that a bundle has read: the screens' and the shared ones.
int64_t ResidentPageBytes() {
    int64_t bytes = 0;
    for (const Ptr<Texture>& page : AssetLibrary::Current().Shared().AllPages())
        bytes += page->IsResident() ? page->DisplayBytes() : 0;
    return bytes;
}

// The kept pages of closed screens count beside all that the display holds, the scene's and the ui kit's shared pages
// among them, and not only beside the screens' own: in the lobby, with the display's whole copy at its figure, the
// events list's page (kept as it closed) goes as the map opens, rather than lying under it beside the lobby's art.
TEST_F(ScreenArtInPlay, TheClosedScreensPagesGoOnceTheDisplaysWholeCopyReachesItsFigure) {
    KeepingDisplay display;
    const Displayed displayed(display);
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    ScreenArt& art = AssetLibrary::Current().Art();
    art.KeptBytes = int64_t{64} << 20;
    ToTheLobby();
    CloseWindowsUntilItCanTap(client, "Safe/Middle/Side/Events");
    display.Drawn.clear();
    client.Tap("Safe/Middle/Side/Events");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
    client.Run(1);
    std::vector<Ref<const Texture>> events = display.Drawn;
    std::erase_if(events, [](const Ref<const Texture>& page) {
        return !page || page->Path().find("/screens/game_events-") == std::string::npos;
    });
    ASSERT_FALSE(events.empty()) << "the events list draws its own page";
    ToTheLobby();
    for (const Ref<const Texture>& page : events)
        ASSERT_TRUE(page && page->IsResident()) << page->Path() << " is kept as the events list closes";

    // The display is at its figure; the map's pages, read for the first time, take it past.
    art.DisplayedBytes = ResidentPageBytes();
    art.ShownBytes = int64_t{1} << 40;

    ToTheMap();
    for (const Ref<const Texture>& page : events)
        EXPECT_FALSE(page && page->IsResident()) << page->Path() << " is kept beside the lobby's shared pages";
    EXPECT_LE(art.UnheldBytes(), std::max<int64_t>(art.DisplayedBytes - (ResidentPageBytes() - art.UnheldBytes()), 0));
}

// The story map's chapters are a sub-scene that stays loaded, hidden, in the lobby once the map has opened, and no
// screen's template reaches their page (8 MB, the chapters' skies). The map holds it while it is open, so that once
// the map has closed it is kept only within the room for closed screens' pages, rather than until the next change of
// scene beside all that the room keeps; and a map opened again after it went reads it ahead, before the map shows.
TEST_F(ScreenArtInPlay, TheStoryMapsChaptersKeepTheirPageOnlyWithinTheRoomOnceTheMapHasClosed) {
    KeepingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    ToTheLobby();
    ToTheMap();
    std::vector<Ref<const Texture>> chapters = display.Drawn;
    std::erase_if(chapters, [](const Ref<const Texture>& page) {
        return !page || page->Path().find("/screens/map-") == std::string::npos;
    });
    ASSERT_FALSE(chapters.empty()) << "the chapters draw their page";
    ScreenArt& art = AssetLibrary::Current().Art();
    for (const Ref<const Texture>& page : chapters)
        EXPECT_GT(art.HoldsOf(*page), 0) << page->Path() << " is held while the map is open";

    // No room for closed screens' pages: the chapters' go as the map closes.
    art.KeptBytes = 0;
    ToTheLobby();
    client.Run(1);
    for (const Ref<const Texture>& page : chapters)
        EXPECT_FALSE(page && page->IsResident()) << page->Path() << " stays after the map has closed";

    art.KeptBytes = ScreenArt().KeptBytes;
    display.ReadAsDrawn.clear();
    ToTheMap();
    for (const Ref<const Texture>& page : chapters)
        EXPECT_TRUE(page && page->IsResident() && art.HoldsOf(*page) > 0) << page->Path();
    EXPECT_THAT(display.ReadAsDrawn, testing::Not(testing::Contains(testing::HasSubstr("/screens/map-"))))
        << "read by the display in the frame that drew it";
}

// A screen's page larger than the room for closed screens' pages could never be kept once its screen has closed, and
// one that a sub-scene draws is not held at all (it would be made again in a frame of every opening), so that it stays
// on the display until the next change of scene: the patrol's sky and the dice board's lay on such pages.
TEST_F(ScreenArtInPlay, EveryScreensPageFitsTheRoomForClosedScreensPages) {
    client.Boot();
    ToTheLobby();
    const int64_t room = ScreenArt().KeptBytes;
    int pages = 0;
    for (const Ptr<AssetBundle>& bundle : AssetLibrary::Current().Bundles()) {
        if (!bundle || !bundle->IsOpen())
            continue;
        for (const std::string& path : bundle->AssetNames()) {
            if (path.find("/screens/") == std::string::npos || !path.ends_with(".atlas"))
                continue;
            const Ptr<Texture> page = bundle->Load<Texture>(path);
            ASSERT_TRUE(page) << path;
            ++pages;
            EXPECT_LE(page->DisplayBytes(), room) << path << ", " << page->Width() << " x " << page->Height();
        }
    }
    EXPECT_GT(pages, 20) << "the screens' pages were read";
}

// A sub-scene that a screen shows is drawn until the next screen shows its own, a frame or more after the screen has
// closed. Let go of as the story map closed, for want of room beside the dice board, the chapter's page (8 MB) was
// read again by the display in that frame, and then stayed beside the board, outside the room for closed screens'
// pages, until the next change of scene.
TEST_F(ScreenArtInPlay, AClosedScreensSubSceneKeepsItsPageUntilTheNextScreenShowsItsOwn) {
    KeepingDisplay display;
    const Displayed displayed(display);
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc)); // A Friday of the nebula run: the board is on.
    client.Boot();
    ToTheLobby();
    display.Drawn.clear();
    ToTheMap();
    std::vector<Ref<const Texture>> chapters = display.Drawn;
    std::erase_if(chapters, [](const Ref<const Texture>& page) {
        return !page || page->Path().find("/screens/map-") == std::string::npos;
    });
    ASSERT_FALSE(chapters.empty()) << "the chapter draws its page";

    // No room beside the board.
    ScreenArt& art = AssetLibrary::Current().Art();
    art.ShownBytes = 0;
    display.ReadAsDrawn.clear();
    client.Tap("Safe/Footer/DiceBoard/Button");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<DedurazudGameBoardScreen>(); });
    client.Run(1);
    EXPECT_THAT(display.ReadAsDrawn, testing::Not(testing::Contains(testing::HasSubstr("/screens/map-"))))
        << "read again by the display after the map let it go";
    for (const Ref<const Texture>& page : chapters)
        EXPECT_FALSE(page && page->IsResident()) << page->Path() << " stays beside the board";
    EXPECT_EQ(art.UnheldBytes(), 0);
}

// The story map shows one chapter at a time, each a sub-scene with a page of its own (8 MB, its sky), and the chapter
// shown before stays loaded, hidden. Once the map knows which it shows, it holds only that one's page: opened on
// another chapter than at its last opening, or switched to another while open, it lets the other's page go, reads it
// ahead again should that chapter be shown again, and its next opening does not read it.
TEST_F(ScreenArtInPlay, TheStoryMapHoldsOnlyThePageOfTheChapterThatItShows) {
    KeepingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    ScreenArt& art = AssetLibrary::Current().Art();
    const auto shown = [] {
        const Ref<SceneController> controller = AppController::Scene()->Controller();
        const Ptr<SceneConfig> scene = controller ? controller->ActiveSubScene().Load() : nullptr;
        return scene ? scene->Chapter : 0;
    };
    const auto onTheMap = [&](int32_t chapter) {
        client.WaitUntil(
            [&] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>() && shown() == chapter; });
        client.Run(1);
    };
    // The map's pages drawn since the display's list was cleared that its template does not reach.
    const auto chapterPages = [&] {
        const std::vector<Ptr<Texture>> own = HeldPages();
        std::vector<Ref<const Texture>> pages = display.Drawn;
        std::erase_if(pages, [&](const Ref<const Texture>& page) {
            return !page || page->Path().find("/screens/map-") == std::string::npos ||
                   std::ranges::any_of(own, [&](const Ptr<Texture>& mine) { return mine.Get() == page.Get(); });
        });
        return pages;
    };
    const auto held = [&](const std::vector<Ref<const Texture>>& pages) {
        return std::ranges::all_of(pages, [&](const Ref<const Texture>& page) {
            return page && page->IsResident() && art.HoldsOf(*page) > 0;
        });
    };
    const auto gone = [&](const std::vector<Ref<const Texture>>& pages) {
        return std::ranges::none_of(pages, [&](const Ref<const Texture>& page) {
            return page && (page->IsResident() || art.HoldsOf(*page) > 0);
        });
    };

    ToTheLobby();
    display.Drawn.clear();
    ASSERT_TRUE(OpenStoryMap(1, nullptr, false, false));
    onTheMap(1);
    const std::vector<Ref<const Texture>> first = chapterPages();
    ASSERT_FALSE(first.empty()) << "the first chapter draws its page";
    EXPECT_TRUE(held(first));

    // Opened on the second chapter: the first one's page, read ahead from the last opening, goes.
    ToTheLobby();
    display.Drawn.clear();
    ASSERT_TRUE(OpenStoryMap(2, nullptr, false, false));
    onTheMap(2);
    std::vector<Ref<const Texture>> second = chapterPages();
    std::erase_if(second,
                  [&](const Ref<const Texture>& page) { return std::ranges::find(first, page) != first.end(); });
    ASSERT_FALSE(second.empty()) << "the second chapter draws a page of its own";
    EXPECT_TRUE(held(second));
    EXPECT_TRUE(gone(first)) << "the first chapter's page stays through the second's opening";

    // Switched back while open: the first one's page is read again before the frame that shows it, and the second's
    // goes.
    std::vector<uint64_t> reads{PagesReadAgainSoFar()};
    int shownIn = -1;
    client.AfterFrame = [&] {
        reads.push_back(PagesReadAgainSoFar());
        if (shownIn < 0 && shown() == 1)
            shownIn = static_cast<int>(reads.size()) - 1;
    };
    AppController::Window()->CurrentScreen().As<StoryMapWindow>()->SwitchChapter(1);
    onTheMap(1);
    client.AfterFrame = {};
    ASSERT_GT(shownIn, 1);
    EXPECT_GE(reads[shownIn - 1] - reads.front(), first.size()) << "read ahead over the transition";
    EXPECT_EQ(reads[shownIn], reads[shownIn - 1]) << "read in the frame that shows the chapter";
    EXPECT_TRUE(held(first));
    EXPECT_TRUE(gone(second)) << "the second chapter's page stays once the first is shown again";

    // Closed with no room for closed screens' pages, and opened on the first chapter again: the second's is not read.
    art.KeptBytes = 0;
    ToTheLobby();
    client.Run(1);
    art.KeptBytes = ScreenArt().KeptBytes;
    ASSERT_TRUE(OpenStoryMap(1, nullptr, false, false));
    onTheMap(1);
    EXPECT_TRUE(held(first));
    EXPECT_TRUE(gone(second)) << "read for a map on the other chapter";
}

// A map whose close is under way, waiting behind its transition, may still switch chapter; that chapter comes up once
// the base menu has replaced the map. Its pages are the map's: the menu neither holds them as its own, which would read
// the chapter's sky ahead at every opening of the menu, nor lets go of its own sub-scene's pages for them.
TEST_F(ScreenArtInPlay, AChapterThatTheMapSwitchesToAsItClosesIsNoPartOfTheScreenAfterIt) {
    KeepingDisplay display;
    const Displayed displayed(display);
    client.Boot();
    AssetLibrary& library = AssetLibrary::Current();
    const ScreenArt& art = library.Art();
    const Ref<IWindowManager> windows = AppController::Window();
    const auto shown = []() -> Ptr<SceneConfig> {
        const Ref<SceneController> controller = AppController::Scene()->Controller();
        return controller ? controller->ActiveSubScene().Load() : nullptr;
    };
    const auto pagesOf = [&](const Ptr<SceneConfig>& scene) {
        std::vector<Ptr<Texture>> pages = library.ScreenPagesOf(AssetPaths::MakeId(scene->Link.Path()));
        std::erase_if(pages, [&](const Ptr<Texture>& page) { return page->DisplayBytes() > art.KeptBytes; });
        return pages;
    };
    ToTheLobby();
    client.Run(1);
    ASSERT_TRUE(shown());
    const std::vector<Ptr<Texture>> lobby = pagesOf(shown());
    ASSERT_FALSE(lobby.empty()) << "the lobby's sub-scene draws pages of its own";

    ASSERT_TRUE(OpenStoryMap(1, nullptr, false, false));
    client.WaitUntil([&] { return windows->CurrentScreen().Is<StoryMapWindow>() && shown() && shown()->Chapter == 1; });
    client.Run(1);
    const Ref<StoryMapWindow> map = windows->CurrentScreen().As<StoryMapWindow>();
    windows->CloseWindow(*map);
    client.Run(0.05f);
    ASSERT_EQ(map->State(), WindowState::Open) << "the map waits behind its transition";
    map->SwitchChapter(2);
    client.WaitUntil([&] {
        return windows->CurrentScreen().Is<PlayWindow>() && windows->CurrentScreen()->State() == WindowState::Open &&
               !windows->IsInputLocked() && shown() && shown()->Chapter == 2;
    });
    client.Run(1);

    const std::vector<Ptr<Texture>> menu = library.ScreenPagesOf(PlayWindow::Prefab().Id);
    for (const Ptr<Texture>& page : pagesOf(shown()))
        if (std::ranges::find(menu, page) == menu.end() && std::ranges::find(lobby, page) == lobby.end())
            EXPECT_EQ(art.HoldsOf(*page), 0) << page->Path() << " is held under the base menu";
    for (const Ptr<Texture>& page : lobby)
        EXPECT_GT(art.HoldsOf(*page), 0) << page->Path() << " the base menu's own";
}

// The challenges and the patrol lay their slots out on maps of their own, with the story map's point under each: that
// point lies on the small page of the map's buttons, not on the map's own page (9.9 MB, the height of its chapters'
// skies), which they read for it and kept on the display all the while they were open.
TEST_F(ScreenArtInPlay, TheChallengesAndThePatrolReadNoPageOfTheStoryMap) {
    struct Way {
        const char* Button;
        const char* OwnPage;
        bool (*Open)();
    };
    const Way ways[] = {
        {"Challenges", "/screens/challenges-",
         [] { return AppController::Window()->CurrentScreen().Is<ChallengesWindow>(); }},
        {"Middle/Patrol", "/screens/patrol-",
         [] { return AppController::Window()->CurrentScreen().Is<PatrolWindow>(); }},
    };
    NotingDisplay display;
    const Displayed displayed(display);
    // A day of the patrol's shift.
    client.Clock.Set(DateTime(2030, 3, 6, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    for (const Way& way : ways) {
        ToTheLobby();
        CloseWindowsUntilItCanTap(client, way.Button);
        ASSERT_TRUE(client.CanTap(way.Button)) << way.Button;
        display.Drawn.clear();
        client.Tap(way.Button);
        client.WaitUntil(way.Open);
        client.Run(1);
        ASSERT_THAT(display.Drawn, testing::Contains(testing::HasSubstr(way.OwnPage))) << way.Button;
        EXPECT_THAT(display.Drawn, testing::Not(testing::Contains(testing::HasSubstr("/screens/map-"))))
            << "drawn on the way to " << way.Button;
    }
}

// The events list shows a picture of each event, and the nebula run's banner over it a larger one: both lie on the
// events' page with the other events' pictures, not on the dice board's (18.7 MB, the full height of the board's sky),
// which the list read for its one entry and kept on the display all the while it was open.
TEST_F(ScreenArtInPlay, TheEventsListAndTheNebulaRunsBannerReadNoPageOfTheDiceBoard) {
    NotingDisplay display;
    const Displayed displayed(display);
    // A Friday of the spring season, while the nebula run is on.
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    ToTheLobby();
    CloseWindowsUntilItCanTap(client, "Safe/Middle/Side/Events");
    display.Drawn.clear();
    client.Tap("Safe/Middle/Side/Events");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
    client.Run(1);
    // The list's pictures are drawn by ids from the events' configs.
    ASSERT_THAT(display.Drawn, testing::Contains(testing::HasSubstr("/screens/game_events-")));
    EXPECT_THAT(display.Drawn, testing::Not(testing::Contains(testing::HasSubstr("/screens/dice_board-"))))
        << "drawn by the events list";

    // The banner opens over the lobby by itself as a run begins: the pages that its template reaches are what it holds.
    const Ptr<AbstractGameEventPresenterConfig> banner =
        ConfigId<AbstractGameEventPresenterConfig>(ConfigUtils::IdOf("game_event_presenters/NebulaRunBanner")).Load();
    ASSERT_TRUE(banner && banner->BannerPrefab.Id().Valid());
    ASSERT_TRUE(AssetLibrary::Current().Load<SceneObject>(banner->BannerPrefab.Id().Id));
    const std::vector<Ptr<Texture>> held = AssetLibrary::Current().ScreenPagesOf(banner->BannerPrefab.Id().Id);
    ASSERT_FALSE(held.empty()) << "the banner draws a picture of its own";
    for (const Ptr<Texture>& page : held)
        EXPECT_THAT(page->Path(), testing::Not(testing::HasSubstr("/screens/dice_board-"))) << "held by the banner";
}

} // namespace
} // namespace corvane
