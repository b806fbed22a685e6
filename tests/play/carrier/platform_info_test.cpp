/*
 * Drives the real client against the local server to check what the platform popup shows in its
 * three uses: an owned platform, a shop preview and a recycling sale. The fixture boots the
 * client, so a test body starts in a running session. A test fills in popup data, passes it to
 * Open, and reads labels and active flags from the content that comes back. Open closes earlier
 * windows and then waits in WaitFor, which relies on Content to pick the right popup out of the
 * window manager. Spare platforms are put straight into the server's model, and the test has to
 * wait until the client has heard of them before opening a popup on their ids.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/presentation/kit/carrier/platform_stat.h"
#include "game/presentation/kit/carrier/popup_stat_info.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/platform_info/platform_popup_info.h"
#include "local_server/carrier/carrier.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A new account's Bastion (id 1) sits on stage 0: 500 hit points, a cannon class bonus of 10 % damage that asks for
// two cannons, and 6 + 2 energy.
class PlatformInfoPopup : public testing::Test {
protected:
    // The fixture is built anew for each test, so no test sees platforms or coins left by another.
    PlatformInfoPopup() {
        client.Boot();
        client.Run(2);
    }

    static ResourceId IdOf(std::string_view path) { return ResourceId(ConfigUtils::IdOf(path)); }
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Reads the wallet inside a server turn, so the figure is the server's own and not the balance
    // the client displays. The lambda writes to a local by reference, which relies on Change
    // running it before it returns. If it did not run, -1 would remain, which an empty wallet's 0
    // cannot be mistaken for.
    int32_t CoinsOnServer() {
        int32_t coins = -1;
        client.Server().Change(Uid(), [&](Turn& turn) { coins = Wallet::Count(turn, IdOf("currencies/Coins")); });
        return coins;
    }

    // The newest open popup whose content is a T.
    template <class T>
    static Ref<T> Content() {
        // The loop does not stop at a match, so a later window replaces an earlier one; "newest"
        // therefore rests on OpenedWindows listing windows in the order they opened. A popup in a
        // state other than Open, such as one on its way out, is passed over, and null means that
        // no open popup holds a T.
        Ref<T> found;
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<Popup>(dynamic_cast<Popup*>(window.Get()));
                popup && popup->State() == WindowState::Open)
                if (const auto inner = Ref<T>(dynamic_cast<T*>(popup->Inner().Get())))
                    found = inner;
        return found;
    }

    template <class T>
    Ref<T> WaitFor() {
        // An open popup with a T ends the wait at once, even an old one, so callers must have
        // closed the previous T first. The content is looked up again after the steps, and the
        // result is null if it went away in between.
        client.WaitUntil([] { return Content<T>() != nullptr; });
        client.Step(2);
        return Content<T>();
    }

    Ref<PlatformPopupInfo> Open(Ptr<PlatformPopupInfo::Data> data) {
        const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
        // Without this the second Open of a test could return the first popup: the sale below is
        // opened while the Citadel preview is still up, and both have the same content type.
        CloseOpenWindows(client);
        // The window opened is the general popup frame; the platform content is named by prefab id
        // inside the frame's data. That is why Content looks for a Popup first and casts its
        // Inner.
        windows->OpenWindow(Popup::Prefab().Id(),
                            Make<Popup::Data>(UIPrefabConfig::Instance()->PlatformPopupInfo.Id(), std::move(data)),
                            false, false);
        return WaitFor<PlatformPopupInfo>();
    }

    // The path is relative to the content's node and must lead to an object with a Label, as
    // neither step is tested for null. The same holds for the paths given to Active.
    static std::string Text(const Component& content, std::string_view path) {
        return content.Node().Find(path)->GetComponent<Label>()->Text();
    }
    // Asks about the hierarchy, so a child also counts as hidden when only its parent is switched
    // off.
    static bool Active(const Component& content, std::string_view path) {
        return content.Node().Find(path)->IsActiveInHierarchy();
    }
    // The title belongs to the popup frame and not to the content, so this climbs from the content
    // to the nearest ancestor with a Popup and searches down from there. The content must sit
    // inside a popup, or the climb ends at null.
    static std::string Header(const Component& content) {
        Ref<SceneObject> node = content.Node().Parent();
        while (node && !node->GetComponent<Popup>())
            node = node->Parent();
        return node->Find("Frame/Top/Title")->GetComponent<Label>()->Text();
    }

    ClientDriver client;
};

TEST_F(PlatformInfoPopup, AnOwnedPlatformShowsItsFiguresAndEachFigureExplainsItself) {
    auto data = Make<PlatformPopupInfo::Data>();
    // Only the id is set. With neither buying nor selling asked for, the popup offers the way to
    // the editor and hides the buy and recycle parts, which the checks below confirm.
    data->PlatformId = PlatformId(1);
    const Ref<PlatformPopupInfo> popup = Open(data);
    ASSERT_TRUE(popup);
    EXPECT_EQ(Header(*popup), "Platform");
    EXPECT_EQ(Text(*popup, "Level/Text"), "Level I");
    EXPECT_EQ(Text(*popup, "Stats/Figures/Hitpoints/Value"), "500");
    EXPECT_EQ(Text(*popup, "Stats/Figures/Bonus/Value"), "10%");
    EXPECT_EQ(popup->Node().Find("Stats/Figures/Bonus/Value")->GetComponent<Label>()->Color().a, 1.0f)
        << "outside the editor the bonus counts as active";
    // 6 + 2 energy gives 8. The colour tag is part of the label's text and has to be matched too;
    // the explanation popup further down shows a plain 8.
    EXPECT_EQ(Text(*popup, "Stats/Figures/Energy/Value"), "<color=#4BE38A>8</color>");
    EXPECT_FALSE(Active(*popup, "Stats/Figures/Bonus/Classes")) << "class icons belong to the editor";
    EXPECT_FALSE(Active(*popup, "Stats/Figures/Hitpoints/Arrow"));
    EXPECT_TRUE(Active(*popup, "Controls/ToDefence"));
    EXPECT_FALSE(Active(*popup, "Controls/Buy"));
    EXPECT_FALSE(Active(*popup, "Recycle"));
    EXPECT_FALSE(Active(*popup, "RecycleText"));

    // The explanation opens over the platform popup, which stays open: the same popup reference is
    // tapped again for the energy figure.
    client.Tap(popup->Node().Find("Stats/Figures/Bonus"));
    Ref<PopupStatInfo> info = WaitFor<PopupStatInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(Header(*info), "Class bonus");
    EXPECT_TRUE(Active(*info, "Bonus"));
    EXPECT_FALSE(Active(*info, "Hitpoints"));
    EXPECT_FALSE(Active(*info, "Figure/Hitpoints")) << "the embedded figures show only the one explained";
    EXPECT_TRUE(Active(*info, "Bonus/Classes/First/Icon"));
    EXPECT_TRUE(Active(*info, "Bonus/Classes/Second/Icon")) << "two cannons asked for";
    EXPECT_FALSE(Active(*info, "Bonus/Classes/Third/Icon"));
    EXPECT_EQ(Text(*info, "Bonus/Classes/Second/Name"), "Cannons");
    EXPECT_EQ(Text(*info, "Bonus/Description"), "Turret damage +10%");
    EXPECT_FALSE(info->Node().Find("Figure")->GetComponent<PlatformStat>()->CanStatClick())
        << "the explanation opens no further explanation";
    // The first explanation has to be gone before the next tap. Otherwise WaitFor would find it
    // still open and hand back the class bonus in place of the energy.
    info->ActionClose();
    client.Run(0.5f);

    client.Tap(popup->Node().Find("Stats/Figures/Energy"));
    info = WaitFor<PopupStatInfo>();
    EXPECT_EQ(Header(*info), "Energy");
    EXPECT_EQ(Text(*info, "Figure/Energy/Value"), "8")
        << "in edit mode with no turret using energy: the capacity alone";
}

TEST_F(PlatformInfoPopup, APreviewShowsItsConfigsAndASpareSellsOnceForItsRanksPrice) {
    // What a shop's single platform opens: a Citadel that nobody owns, with its buy button and no way to the editor.
    RewardSinglePlatform reward;
    reward.Platform = PlatformConfigLinkSafe(ConfigId<PlatformConfig>(ConfigUtils::IdOf("platforms/CitadelGeometry")));
    reward.Stats =
        PlatformStatsConfigLinkSafe(ConfigId<PlatformStatsConfig>(ConfigUtils::IdOf("platform_stats/CitadelStats")));
    // As gives null when the slot carries another kind of data, so the assertion comes before the
    // first use of preview.
    const Ptr<PlatformPopupInfo::Data> preview = reward.GetSlotData()->InfoData.As<PlatformPopupInfo::Data>();
    ASSERT_TRUE(preview) << "a slot's tap opens the popup only with popup data";
    EXPECT_TRUE(preview->BuyMode);
    Ref<PlatformPopupInfo> popup = Open(preview);
    EXPECT_EQ(Text(*popup, "Stats/Figures/Hitpoints/Value"), "900");
    EXPECT_EQ(Text(*popup, "Stats/Figures/Energy/Value"), "0") << "a preview keeps the template's energy";
    EXPECT_TRUE(Active(*popup, "Controls/Buy"));
    EXPECT_FALSE(Active(*popup, "Controls/ToDefence"));

    // A spare platform in store is recycled: the popup holds its button until the server answers, the callback hears
    // the sale, the coins reach the server and the popup closes.
    auto sell = Make<PlatformPopupInfo::Data>();
    sell->SellMode = true;
    // Stays empty until the callback runs, so the final comparison fails both for a wrong id and
    // for a callback that was never called.
    std::optional<PlatformId> soldId;
    sell->SellCallback = {Owner::None(), [&](PlatformId id) { soldId = id; }};
    client.Server().Change(Uid(), [](Turn& turn) {
        Carrier::Add(turn, IdOf("platforms/BastionGeometry"), IdOf("platform_stats/BastionStats"), 1, -1);
    });
    // The spare is created on the server and reaches the client later. It gets id 2 because the
    // account's first Bastion holds id 1.
    client.WaitUntil([] { return AppController::Platform()->HasPlatform(PlatformId(2)); });
    sell->PlatformId = PlatformId(2);
    popup = Open(sell);
    EXPECT_EQ(Header(*popup), "Recycle the platform");
    EXPECT_FALSE(Active(*popup, "Level"));
    EXPECT_FALSE(Active(*popup, "Stats"));
    EXPECT_FALSE(Active(*popup, "Controls"));
    EXPECT_TRUE(Active(*popup, "RecycleText"));
    EXPECT_EQ(Text(*popup, "Recycle/Price/Text"), "+40");
    // Read before the tap, as the sale itself changes the balance.
    const int32_t coins = CoinsOnServer();
    client.Tap(popup->Node().Find("Recycle/Sell"));
    // Checked directly after the tap with no step in between; running the client first could let
    // the answer arrive and close the popup.
    EXPECT_EQ(popup->Node().Find("Recycle/Sell")->GetComponent<ButtonController>()->GetState(), ButtonState::Disabled)
        << "until the answer";
    client.WaitUntil([] { return !Content<PlatformPopupInfo>(); });
    EXPECT_EQ(soldId, PlatformId(2));
    EXPECT_FALSE(AppController::Platform()->HasPlatform(PlatformId(2)));
    // The price of rank C is the 40 that the button showed as "+40", so the server must hold
    // exactly 40 coins more than before.
    EXPECT_EQ(CoinsOnServer(), coins + AppController::Platform()->GetSellPrice(Rank::C));
}

} // namespace
} // namespace corvane
