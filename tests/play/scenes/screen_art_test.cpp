#include "engine/assets/asset_library.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_behaviour.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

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

class ScreenArtInPlay : public testing::Test, public Object {
protected:
    ClientDriver client;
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

} // namespace
} // namespace corvane
