/*
 * Drives the daily reward calendar through a booted client and its local server, from the popup
 * that opens by itself to the claim, the rewards it shows and the next day's grid. Each test gives
 * one package variant to client and server before Boot, then takes the calendar from WaitForPopup.
 * Days move on in two ways: PassMidnight advances the client's clock, while the long month's test
 * writes the step into the server's player and pushes it. Day indexes count from 0. The last two
 * tests judge what is drawn, by pixels and by screen rectangles.
 */
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/daily/daily_reward_item.h"
#include "game/presentation/screens/daily/daily_reward_popup.h"
#include "game/presentation/screens/system/warning_window.h"
#include "local_server/core/turn.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/client/pictures.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A short month that starts with premium time before a longer one, so that the last day's claim brings a calendar of
// another length; the popup's rule passes at once.
SampleVariant Game() {
    // The months have 2 and 3 rewards, so a count of tiles tells them apart. The order matters
    // too: the test expects premium time from index 0 and the VIP plate on index 1.
    return SampleVariant({{"configs/VipDailyBonusManagerConfig.yaml", R"(
Months:
  - Rewards: [PremiumDay, VipCoins]
  - Rewards: [CoinPouch, CrystalHandful, CoinPouch]
DailyRewardGenerators: [SpringSupply]
)"},
                          {"configs/story_window_rules.yaml", R"(
type: CheckConfig
records:
  AfterPrologue: {RuleData: {Rules: [{ForceResult: true, ForceResultValue: true}]}}
)"}});
}

Ref<WindowManager> Manager() {
    return AppController::Window().As<WindowManager>();
}

// Searches the opened windows afresh on each call and gives null while the calendar is not among
// them, so it can be polled.
Ref<DailyRewardPopup> Popup() {
    for (const Ref<WindowBehaviour>& window : Manager()->OpenedWindows())
        if (const Ref<DailyRewardPopup> popup = window.As<DailyRewardPopup>())
            return popup;
    return nullptr;
}

// Closes whatever else opened by itself until the calendar is up.
Ref<DailyRewardPopup> WaitForPopup(ClientDriver& client) {
    // The condition acts as well as checks: each poll closes the other windows that have reached
    // Open, and one still opening is left for a later poll. The calendar must itself be Open, not
    // merely present, before a test may use it.
    client.WaitUntil([&] {
        for (const Ref<WindowBehaviour>& window : Manager()->OpenedWindows())
            if (!window.As<DailyRewardPopup>() && window->State() == WindowState::Open)
                Manager()->CloseWindow(*window, true);
        return Popup() && Popup()->State() == WindowState::Open;
    });
    return Popup();
}

// There is one light for the whole calendar, moved from tile to tile, so a day is lit when the
// light is both showing and a child of that day's tile. Either half alone would also pass for a
// hidden light or for another day's.
bool Lit(const DailyRewardPopup& popup, size_t day) {
    return popup.AnimLight->IsActiveInHierarchy() && popup.AnimLight->Parent().Get() == &popup.Tiles().at(day)->Node();
}

void PassMidnight(ClientDriver& client) {
    const DateTime now = AppContainerHolder::Container()->Get<ITimeManager>()->SystemTimeUTC();
    // Lands five seconds into the next UTC day whatever the time is now: at 22:00:00 the step is 2
    // h and 5 s, which gives 00:00:05.
    client.Clock.Advance(now.Date().AddDays(1) - now + TimeSpan::FromSeconds(5));
    client.Run(2);
}

TEST(DailyPopup, OpensOnTheBaseMenuWithTheDueDayLitAndTheLastDayBringsTheNextMonthsGrid) {
    const SampleVariant game = Game();
    ClientDriver client;
    // Both sides need the same package, or the server would grant from a different calendar than
    // the popup shows.
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    Ref<DailyRewardPopup> popup = WaitForPopup(client);
    ASSERT_EQ(popup->Tiles().size(), 2u);
    EXPECT_TRUE(Lit(*popup, 0));
    EXPECT_EQ(popup->CollectButton->GetState(), ButtonState::CallToAction);
    EXPECT_TRUE(popup->Tiles()[1]->VipPlate->IsActiveInHierarchy()) << "the VIP day has its plate";
    EXPECT_FALSE(popup->Tiles()[0]->VipPlate->IsActiveInHierarchy());
    EXPECT_EQ(popup->RewardsScroll->Content->AnchoredPosition().y, 0) << "a row shorter than the view stays at its top";

    // Day 1: premium time, shown with the premium entry; then nothing is due.
    client.Tap(Ref<SceneObject>(&popup->CollectButton->Node()));
    client.WaitUntil([&] { return !AppController::DailyBonus()->HasReward(); });
    client.Run(1);
    // The rewards popup is looked up by its prefab's id, apart from the calendar, which stays open
    // behind it.
    const Ref<WindowBehaviour> shown = Manager()->GetOrphanWindow(UIPrefabConfig::Instance()->CommonRewardsPopup.Id());
    ASSERT_TRUE(shown) << "the rewards popup";
    const Ptr<CommonRewardsPopupData> rewards = shown->WindowData().As<CommonRewardsPopupData>();
    ASSERT_TRUE(rewards);
    EXPECT_TRUE(std::ranges::any_of(rewards->ItemInfos, [](const CommonRewardsContainer::ItemInfo& item) {
        return bool(item.PopupData.As<PremiumRewardsPopupItemData>());
    }));
    Manager()->CloseWindow(*shown, true);
    client.Run(0.5f);
    EXPECT_FALSE(popup->AnimLight->IsActiveInHierarchy());
    EXPECT_EQ(popup->CollectButton->GetState(), ButtonState::Disabled);
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled()) << "the claim's answer lets input go";
    // Disabled is a look here and not a block: the press still reaches the popup, which answers
    // with the warning checked below.
    client.Tap(Ref<SceneObject>(&popup->CollectButton->Node()));
    client.Run(0.5f);
    EXPECT_TRUE(client.Sees(Localized("daily_nothing_due"))) << "with nothing due a press only warns";
    WarningWindow::CloseWarning();
    client.Run(0.5f);

    // The next day the same window lights day 2, the last of its month, and its claim brings the next month.
    PassMidnight(client);
    EXPECT_TRUE(Lit(*popup, 1));
    EXPECT_EQ(popup->CollectButton->GetState(), ButtonState::CallToAction);
    client.Tap(Ref<SceneObject>(&popup->CollectButton->Node()));
    client.WaitUntil([&] { return !AppController::DailyBonus()->HasReward(); });
    client.Run(1);
    // The claim of index 1 used up the two-day month, so the grid already shows the next one, with
    // nothing due until another midnight.
    ASSERT_EQ(popup->Tiles().size(), 3u) << "the same window shows the next month's calendar, longer by a day";
    EXPECT_EQ(popup->CollectButton->GetState(), ButtonState::Disabled);
    EXPECT_FALSE(popup->AnimLight->IsActiveInHierarchy());
    // The light hung under the old month's last tile. Parked under the scroll's content, it does
    // not depend on tiles that are replaced, and the check after the next midnight needs it again.
    EXPECT_EQ(popup->AnimLight->Parent().Get(), &popup->RewardsScroll->Content->Node()) << "the light is not lost";
    for (size_t day = 0; day < 3; ++day)
        EXPECT_EQ(popup->Tiles()[day]->Node().Parent().Get(), &popup->RewardsContainer->Node());
    Manager()->CloseWindow(*Manager()->GetOrphanWindow(UIPrefabConfig::Instance()->CommonRewardsPopup.Id()), true);
    client.Run(0.5f);

    // The back key closes the window while the next claim is on its way; the answer still lets input go and shows
    // what was granted.
    PassMidnight(client);
    EXPECT_TRUE(Lit(*popup, 0));
    // Called directly rather than tapped, so that no frame runs between the claim and the check
    // that input is held; the answer cannot have come in yet.
    popup->ActionCollect();
    EXPECT_FALSE(AppController::Input()->CanvasUIEnabled()) << "held while the claim is on its way";
    Manager()->CloseWindow(*popup, true);
    client.WaitUntil([&] { return !AppController::DailyBonus()->HasReward(); });
    client.Run(1);
    EXPECT_TRUE(AppController::Input()->CanvasUIEnabled());
    // The calendar is gone by now, so the rewards popup has to come from the claim's answer and
    // not from the window that asked.
    EXPECT_TRUE(Manager()->GetOrphanWindow(UIPrefabConfig::Instance()->CommonRewardsPopup.Id()));
}

// The sample's own calendar: a month of 30 days and then one of 31.
TEST(DailyPopup, TheThirtiethOfThirtyDaysShowsItsRewardsAndThenTheThirtyOneDaysOfTheNextMonth) {
    const SampleVariant game({{"configs/story_window_rules.yaml", R"(
type: CheckConfig
records:
  AfterPrologue: {RuleData: {Rules: [{ForceResult: true, ForceResultValue: true}]}}
)"}});
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    Ref<DailyRewardPopup> popup = WaitForPopup(client);
    ASSERT_EQ(popup->Tiles().size(), 30u);
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // Step 29 is the thirtieth day counted from 0. The change is made on the server and pushed,
    // and the wait below holds the test until the client has the same index.
    client.Server().Change(uid, [](Turn& turn) {
        turn.Me().Player().DailyBonus->step = 29;
        turn.Me().PushPlayer();
    });
    client.WaitUntil([] { return AppController::DailyBonus()->CurrentIndex() == 29; });
    // Opened again, the calendar stands on its last day.
    Manager()->CloseWindow(*popup, true);
    client.Run(0.5f);
    AppController::Window()->OpenWindow(
        PrefabId(AssetResolver::MakeId("Assets/Bundles/ui/screens/daily/daily_reward_popup.template")));
    popup = WaitForPopup(client);
    EXPECT_TRUE(Lit(*popup, 29));
    // The counterpart of the two-day month, whose content stays at 0: here the last row lies below
    // the view, and the content has to move up to show it.
    EXPECT_GT(popup->RewardsScroll->Content->AnchoredPosition().y, 0) << "scrolled down to the last day";

    client.Tap(Ref<SceneObject>(&popup->CollectButton->Node()));
    client.WaitUntil(
        [] { return bool(Manager()->GetOrphanWindow(UIPrefabConfig::Instance()->CommonRewardsPopup.Id())); });
    client.Run(1);
    ASSERT_EQ(popup->Tiles().size(), 31u);
    EXPECT_EQ(popup->CollectButton->GetState(), ButtonState::Disabled);
    EXPECT_FALSE(popup->AnimLight->IsActiveInHierarchy());
}

// A day taken is marked as such over its reward, whatever the picture: the mark is a solid sign of success in the
// slot's corner, not a stroke lost against the coin.
TEST(DailyPopup, ATakenDaysMarkReadsOverItsReward) {
    const SampleVariant game({{"configs/story_window_rules.yaml", R"(
type: CheckConfig
records:
  AfterPrologue: {RuleData: {Rules: [{ForceResult: true, ForceResultValue: true}]}}
)"}});
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    const Ref<DailyRewardPopup> popup = WaitForPopup(client);
    client.Tap(Ref<SceneObject>(&popup->CollectButton->Node()));
    client.WaitUntil(
        [] { return bool(Manager()->GetOrphanWindow(UIPrefabConfig::Instance()->CommonRewardsPopup.Id())); });
    client.Run(1);
    // The rewards popup must be out of the way before the picture is taken, or its pixels would be
    // counted instead of the mark's.
    Manager()->CloseWindow(*Manager()->GetOrphanWindow(UIPrefabConfig::Instance()->CommonRewardsPopup.Id()), true);
    client.Run(1);
    const Ref<SceneObject> taken = popup->Tiles().at(0)->RewardSlot->Node().Find("Content/Equipped");
    // The second day is the control: a mark that showed on every tile would pass the first check
    // alone.
    const Ref<SceneObject> due = popup->Tiles().at(1)->RewardSlot->Node().Find("Content/Equipped");
    ASSERT_TRUE(taken && due);
    EXPECT_TRUE(taken->IsActiveInHierarchy()) << "the first day is taken";
    EXPECT_FALSE(due->IsActiveInHierarchy()) << "the second is still to come";

    const Ptr<Texture> picture = TakePicture();
    const Rect mark = RectTransform::On(*taken->Find("Mark"))->ScreenRect();
    const Color32 success(Color::Parse("#4BE38A"));
    int pixels = 0;
    int green = 0;
    for (int y = static_cast<int>(mark.y); y < static_cast<int>(mark.YMax()); ++y)
        for (int x = static_cast<int>(mark.x); x < static_cast<int>(mark.XMax()); ++x) {
            const Color32 at = picture->GetPixel(x, y);
            ++pixels;
            // A pixel counts when its three channel differences add up to less than 40: off by 10
            // in each makes 30 and counts, off by 20 in two makes 40 and does not.
            green += std::abs(at.r - success.r) + std::abs(at.g - success.g) + std::abs(at.b - success.b) < 40;
        }
    // Also keeps the next check from passing on an empty rectangle, where 0 >= 0 holds.
    ASSERT_GT(pixels, 200) << "a mark of at least about 15 pixels square";
    // At least 30 percent, in whole numbers: of 225 pixels, 68 are enough (680 >= 675) and 67 are
    // not.
    EXPECT_GE(green * 10, pixels * 3) << green << " of the mark's " << pixels << " pixels show its colour";
}

// Starts at the parent, so a node is not within itself, and ends with false past the root.
bool Within(const SceneObject& node, const SceneObject& ancestor) {
    for (Ref<SceneObject> at = node.Parent(); at; at = at->Parent())
        if (at.Get() == &ancestor)
            return true;
    return false;
}

// What was received is read on its own plate: no text of the calendar behind shows through it or beside its texts.
TEST(DailyPopup, TheReceivedSuppliesCoverTheCalendarsTexts) {
    const SampleVariant game({{"configs/story_window_rules.yaml", R"(
type: CheckConfig
records:
  AfterPrologue: {RuleData: {Rules: [{ForceResult: true, ForceResultValue: true}]}}
)"}});
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    const Ref<DailyRewardPopup> popup = WaitForPopup(client);
    client.Tap(Ref<SceneObject>(&popup->CollectButton->Node()));
    client.WaitUntil(
        [] { return bool(Manager()->GetOrphanWindow(UIPrefabConfig::Instance()->CommonRewardsPopup.Id())); });
    client.Run(1.5f);
    const Ref<WindowBehaviour> received =
        Manager()->GetOrphanWindow(UIPrefabConfig::Instance()->CommonRewardsPopup.Id());
    ASSERT_TRUE(received);
    Ref<SceneObject> backing;
    for (const Ref<Image>& image : received->Node().GetComponentsInChildren<Image>())
        if (image->Node().Name() == "Backing")
            backing = Ref<SceneObject>(&image->Node());
    // Catches a popup that has no image named Backing, for which the loop leaves the reference
    // null.
    ASSERT_TRUE(backing);
    const Ref<Image> plate = backing->GetComponent<Image>();
    ASSERT_TRUE(plate);
    EXPECT_FLOAT_EQ(plate->Color().a, 1) << "nothing shows through";
    const Rect covered = backing->GetComponent<RectTransform>()->ScreenRect();
    int texts = 0;
    for (const Ref<Label>& label : popup->Node().GetComponentsInChildren<Label>()) {
        if (label->Text().empty())
            continue;
        ++texts;
        Rect rect = label->Node().GetComponent<RectTransform>()->ScreenRect();
        // The days that the scroll view clips show only within it.
        if (Within(label->Node(), popup->RewardsScroll->Node())) {
            const Rect view = popup->RewardsScroll->Node().GetComponent<RectTransform>()->ScreenRect();
            // A label scrolled wholly out of view draws nothing that could show beside the plate.
            // It has still been counted in texts.
            if (!view.Overlaps(rect))
                continue;
            // Cuts the label down to its visible part: one from y 80 to 120 in a view that starts
            // at 100 is judged as 100 to 120.
            const Vector2 min{std::max(rect.x, view.x), std::max(rect.y, view.y)};
            const Vector2 max{std::min(rect.XMax(), view.XMax()), std::min(rect.YMax(), view.YMax())};
            rect = {min.x, min.y, max.x - min.x, max.y - min.y};
        }
        // Two opposite corners settle it for upright rectangles. The far corner is drawn in by
        // half a pixel, so a label that ends at 300 is tested at 299.5 and may share the plate's
        // edge.
        EXPECT_TRUE(covered.Contains(rect.Min()) && covered.Contains(rect.Max() - Vector2{0.5f, 0.5f}))
            << "\"" << label->Text() << "\" lies outside the plate";
    }
    // Without a count the loop would pass for a calendar with no texts at all.
    EXPECT_GT(texts, 12) << "the calendar's days, title and button were looked at";
}

} // namespace
} // namespace corvane
