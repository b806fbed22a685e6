/*
 * Drives the popup that reveals a group of rewards and then shows them as a table, next to a
 * header with a coin counter. Some tests measure where things stand on the screen and which texts
 * a turret's reveal carries. The others follow 300 coins: they are part of the true total from the
 * start, the popup holds them back from the counter, and they return as the icons land, on a tap
 * or with a scene load. Popups are found through the window manager, because showing a container
 * does not hand one back.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_root.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/multi_reward_popup_item.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace corvane {
namespace {

// A header with the coin counter, as the lobby's has.
const SampleVariant& TestGame() {
    static const SampleVariant game({{"ui/rewards_test/coin_header.yaml", R"(
RectTransform: {Anchor: StretchTop, Size: [0, 80]}
children:
  Coins: {use: currency_counter, with: {currency: Coins, icon: icon_coin}, RectTransform: {Anchor: TopRight, Size: [160, 48]}}
)"}});
    return game;
}

class MultiReward : public testing::Test, public Object {
protected:
    MultiReward() {
        // Both sides get the package with the extra header, and get it before Boot.
        Client.Options.Package = Client.ServerSetup.Package = TestGame().Package();
        Client.Boot();
        for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
            if (currency->Config()->Key == "coins")
                Coins = currency;
        // The amount before any popup. The reward of 300 never changes it, so the counter must
        // leave it and come back to exactly this value.
        Total = Coins->Value();
        SpawnHeader();
    }

    // Also called after a scene load, which takes the old header away. The step lets the new one
    // set itself up before its counter is looked up.
    void SpawnHeader() {
        Client.Spawn("coin_header", Ref<SceneObject>(&UIRoot::RootCanvas()->Node()));
        Client.Step();
        Counter = Client.Get<UICurrencyItem>("coin_header/Coins");
    }

    static std::vector<Ref<CommonRewardsPopup>> Popups() {
        // Gathers the popups among all open windows, in the order in which the window manager
        // lists them, so back() is the last one listed.
        std::vector<Ref<CommonRewardsPopup>> found;
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                found.push_back(popup);
        return found;
    }

    // Coins of 300 that the server already counts, shown as a table at once.
    Ref<CommonRewardsPopup> Show(bool waitFlyFinish) {
        // The container is a local and is gone when Show returns, while the popup it opened lives
        // on in the window manager.
        CommonRewardsContainer container;
        container.AddRewardsGroup(
            {{Make<RewardResultCurrency>(Coins->Config(), 300, std::vector<ConfigId<IRewardObject>>{}), nullptr}}, true,
            false, false, waitFlyFinish);
        // Called counts how often the end of the whole show is reported. The tests expect exactly
        // one.
        container.ShowRewards({this, [this] { ++Called; }});
        // The check for an empty list has to come first, as back() on an empty vector is
        // undefined.
        Client.WaitUntil([] { return !Popups().empty() && Popups().back()->State() == WindowState::Open; });
        return Popups().back();
    }

    ClientDriver Client;
    Ptr<ICurrencyData> Coins;
    int32_t Total = 0;
    Ref<UICurrencyItem> Counter;
    int Called = 0;
};

// The hint to tap on stands below the plate that the entry stands on, on the shade, not over the plate's edge.
TEST_F(MultiReward, TheHintToTapOnStandsClearOfThePlate) {
    const Ref<CommonRewardsPopup> popup = Show(false);
    // Lets the opening settle, so the rectangles are measured at rest.
    Client.Run(1);
    ASSERT_TRUE(popup->Node().GetComponentInChildren<MultiRewardPopupItem>());
    const Ref<SceneObject> plate = popup->Node().Find("Entries/Plate");
    ASSERT_TRUE(plate && plate->IsActiveInHierarchy());
    // The nodes have different parents, so they are compared by their rectangles on the screen and
    // not by local positions.
    const Rect plateRect = RectTransform::On(*plate)->ScreenRect();
    for (const char* path : {"Hint", "HintPlate"}) {
        const Ref<SceneObject> hint = popup->Node().Find(path);
        ASSERT_TRUE(hint && hint->IsActiveInHierarchy()) << path;
        EXPECT_FALSE(plateRect.Overlaps(RectTransform::On(*hint)->ScreenRect())) << path;
    }
}

// A turret comes out of its box: the box and the turret stand side by side, neither framed inside the other, and the
// turret's energy plate keeps off its picture, in the reveal and in the table.
TEST_F(MultiReward, ATurretStandsBesideItsBoxWithItsEnergyOffItsPicture) {
    auto turret = Make<RewardResultTurret>();
    turret->Turret = ConfigId<TurretConfig>(ConfigUtils::IdOf("turrets/Bolt"));
    turret->TurretBox = ConfigId<RewardTurretBox>(ConfigUtils::IdOf("rewards/BeamTurretBox"));
    // Both ids are made from names. Loading them first reports a renamed config here and not as a
    // missing node later.
    ASSERT_TRUE(turret->Turret.Load() && turret->TurretBox.Load());
    CommonRewardsContainer container;
    // The first flag is false where Show passes true, so the group goes through its reveal before
    // the table.
    container.AddRewardsGroup({{turret, nullptr}}, false, false, false, false);
    container.ShowRewards({this, [this] { ++Called; }});
    Client.WaitUntil([] { return !Popups().empty() && Popups().back()->State() == WindowState::Open; });
    Client.Run(1.5f);
    const auto entry = Popups().back()->CurrentItem().As<MultiRewardPopupItem>();
    ASSERT_TRUE(entry);
    const Ref<SceneObject> box = entry->Node().Find("Layout/Reveal/Slots/Main");
    const Ref<SceneObject> shown = entry->Node().Find("Layout/Reveal/Slots/Turret");
    ASSERT_TRUE(box && box->IsActiveInHierarchy() && shown && shown->IsActiveInHierarchy());
    const Rect boxRect = RectTransform::On(*box)->ScreenRect();
    const Rect turretRect = RectTransform::On(*shown)->ScreenRect();
    EXPECT_FALSE(boxRect.Overlaps(turretRect)) << turretRect.ToString() << " inside " << boxRect.ToString();
    // ASSERT_TRUE returns from this lambda alone, not from the test, and compiles here because the
    // lambda returns nothing.
    const auto energyOffPicture = [](const SceneObject& slot) {
        const Ref<SceneObject> energy = slot.Find("Content/Energy");
        const Ref<SceneObject> icon = slot.Find("Content/Icon");
        ASSERT_TRUE(energy && energy->IsActiveInHierarchy() && icon) << slot.Name() << " shows its energy";
        EXPECT_FALSE(RectTransform::On(*energy)->ScreenRect().Overlaps(RectTransform::On(*icon)->ScreenRect()))
            << slot.Name();
    };
    energyOffPicture(*shown);
    ASSERT_EQ(entry->RewardSlots().size(), 1u);
    // The same check on the slot in the table, which exists already while the reveal is still
    // playing.
    energyOffPicture(entry->RewardSlots()[0]->Node());
}

// A turret's reveal names its class and shows its damage, energy and hit points at the current core level, in words
// and figures clear of the reward's texts; the next reward, a coin one, shows none of them.
TEST_F(MultiReward, ATurretsRevealShowsItsClassAndFiguresAndTheNextRewardDoesNot) {
    auto turret = Make<RewardResultTurret>();
    turret->Turret = ConfigId<TurretConfig>(ConfigUtils::IdOf("turrets/Bolt"));
    turret->TurretBox = ConfigId<RewardTurretBox>(ConfigUtils::IdOf("rewards/BeamTurretBox"));
    const Ptr<TurretConfig> config = turret->Turret.Load();
    ASSERT_TRUE(config && turret->TurretBox.Load());
    const Ptr<TurretClassConfig> turretClass = config->TurretClass.Load();
    ASSERT_TRUE(turretClass);
    CommonRewardsContainer container;
    // The coins come second on purpose: they use the same reveal after the turret and would show
    // any text it left there.
    container.AddRewardsGroup(
        {{turret, nullptr},
         {Make<RewardResultCurrency>(Coins->Config(), 300, std::vector<ConfigId<IRewardObject>>{}), nullptr}},
        false, false, false, false);
    container.ShowRewards({this, [this] { ++Called; }});
    Client.WaitUntil([] { return !Popups().empty() && Popups().back()->State() == WindowState::Open; });
    Client.Run(1.5f);
    const Ref<CommonRewardsPopup> popup = Popups().back();
    const auto entry = popup->CurrentItem().As<MultiRewardPopupItem>();
    ASSERT_TRUE(entry);
    const Ref<SceneObject> reveal = entry->Node().Find("Layout/Reveal");
    ASSERT_TRUE(reveal && reveal->IsActiveInHierarchy());
    // Collects the labels anew on each call, so the same lambda serves the turret now and the
    // coins after the tap. Inactive and empty labels are skipped, because the texts of an earlier
    // reward may still sit in hidden nodes.
    const auto shown = [&] {
        std::vector<Ref<Label>> labels;
        for (const Ref<Label>& label : reveal->GetComponentsInChildren<Label>())
            if (label->Node().IsActiveInHierarchy() && !label->Text().empty())
                labels.push_back(label);
        return labels;
    };
    // Compares the whole text, so a figure inside a longer sentence does not count as found.
    const auto find = [&](const std::string& text) -> Ref<Label> {
        for (const Ref<Label>& label : shown())
            if (label->Text() == text)
                return label;
        return nullptr;
    };

    const int32_t level = AppController::Turret()->CoreLevel();
    // The figures are calculated from the config at the player's core level, not written down, so
    // new balance values do not break the test. lround takes halves away from zero: a damage of
    // 12.5 is expected as 13.
    const std::string stats[] = {LocalizedOrKey(turretClass->Title),
                                 "Damage",
                                 std::to_string(std::lround(config->CurrentDamage(level))),
                                 "Energy",
                                 std::to_string(config->EnergyCost),
                                 "Hit points",
                                 std::to_string(std::lround(config->CurrentHitPoints(level)))};
    const Ref<SceneObject> description = reveal->Find("Description");
    ASSERT_TRUE(description);
    const Rect descriptionRect = RectTransform::On(*description)->ScreenRect();
    const Ref<SceneObject> plate = popup->Node().Find("Entries/Plate");
    ASSERT_TRUE(plate);
    const Rect plateRect = RectTransform::On(*plate)->ScreenRect();
    for (const std::string& text : stats) {
        const Ref<Label> label = find(text);
        ASSERT_TRUE(label) << "\"" << text << "\" shows in the reveal";
        const Rect rect = RectTransform::On(label->Node())->ScreenRect();
        EXPECT_FALSE(rect.Overlaps(descriptionRect)) << text << " at " << rect.ToString();
        // A rectangle that is cut by the plate and stays the same lies wholly on it. A mere
        // overlap would let a text hang over the edge.
        EXPECT_EQ(plateRect.Intersection(rect), rect) << text << " stands on the plate, at " << rect.ToString();
    }

    popup->ActionBackClick();
    Client.Run(1.5f);
    // The coins must be shown by the very same entry, or the check for leftover words would look
    // at the wrong reveal.
    ASSERT_EQ(popup->CurrentItem().As<MultiRewardPopupItem>(), entry);
    ASSERT_TRUE(reveal->IsActiveInHierarchy()) << "the coins' reveal";
    for (const char* word : {"Damage", "Energy", "Hit points"})
        EXPECT_FALSE(find(word)) << word << " beside the coins";
}

// This popup does not wait for the flight: the entry is finished at the tap, while its icons are
// still on their way.
TEST_F(MultiReward, TheCounterLacksTheRewardUntilItsIconsLand) {
    const Ref<CommonRewardsPopup> popup = Show(false);
    Client.Run(0.5f);
    EXPECT_EQ(Counter->Value(), Total - 300) << "the entry holds the reward back";
    const auto entry = popup->CurrentItem().As<MultiRewardPopupItem>();
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->RewardSlots().size(), 1u);
    EXPECT_FALSE(entry->Finished()) << "its currency waits to fly";
    popup->ActionBackClick();
    EXPECT_TRUE(entry->Finished());
    // The icons outlive the entry, which ends before they land, and the counter climbs with each one.
    std::set<int32_t> shown;
    // At most 300 steps, so a counter that never arrives fails the check below and does not hang
    // the test. The set keeps each value once.
    for (int frame = 0; frame < 300 && Counter->Value() != Total; ++frame) {
        Client.Step();
        shown.insert(Counter->Value());
    }
    EXPECT_EQ(Counter->Value(), Total);
    // With a total of 1000 the values between 700 and 1000 are counted, both ends left out. A
    // counter that jumps straight to the end has none, and a climb has at least two.
    EXPECT_GT(std::ranges::count_if(shown, [&](int32_t value) { return value > Total - 300 && value < Total; }), 1)
        << "climbs icon by icon";
    Client.WaitUntil([] { return Popups().empty(); });
    EXPECT_EQ(Called, 1) << "the entry ends by itself after its flight";
    EXPECT_EQ(Coins->AdditionalValue(), 0);
}

TEST_F(MultiReward, ATapInMidFlightLandsTheRestAtOnce) {
    // Here the popup waits for the flight, so it is still open for the second tap. The first tap
    // sends the icons off, and the second comes 0.6 s later while they fly.
    const Ref<CommonRewardsPopup> popup = Show(true);
    popup->ActionBackClick();
    Client.Run(0.6f);
    popup->ActionBackClick();
    Client.WaitUntil([&] { return Counter->Value() == Total; });
    // The remaining amount must land exactly once: nothing stays held back and nothing is added
    // twice.
    EXPECT_EQ(Coins->AdditionalValue(), 0);
    EXPECT_EQ(Called, 1);
}

TEST_F(MultiReward, ASceneLoadWithThePopupOpenGivesTheCounterItsTrueAmount) {
    // The coins are held back but have not flown, since nobody taps. The load must give them back
    // without any icon landing.
    Show(false);
    Client.Run(0.3f);
    EXPECT_EQ(Coins->AdditionalValue(), -300);
    Client.LoadScene("Lobby");
    Client.Run(0.5f);
    EXPECT_EQ(Coins->AdditionalValue(), 0);
    // A new counter reads the currency afresh, so it would show 300 too few if the held amount had
    // survived the load.
    SpawnHeader();
    EXPECT_EQ(Counter->Value(), Total);
}

} // namespace
} // namespace corvane
