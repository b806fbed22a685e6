/*
 * Plays reward popups in a booted client, with probe entries that write each call they get into
 * one shared log. A test fills a container, shows it, steps the client, and compares the log, the
 * number of callbacks and the popups still open. The log is global because tests hand over only a
 * prefab id and data, and hold no pointer to the entries themselves. The fixture empties it before
 * each test, so a test sees only its own calls.
 */
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/platforms/platform_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

std::vector<std::string> Heard;

// An entry that wants `Taps` taps, and may end while its data is set.
class ProbeEntryData final : public IRewardPopupData {
public:
    std::string Name;
    int Taps = 0;
    bool EndInSetData = false;
};

// Counts down from Taps and is finished at zero or below. With Taps = 2 two calls of NextStep are
// needed; with Taps = 0 the entry is finished as soon as its data is set, before any StartStep.
class ProbeEntry final : public RewardPopupItem {
public:
    static void Describe(Fields<ProbeEntry>& f) {}

    void SetData(const Ptr<IRewardPopupData>& data) override {
        _data = data.As<ProbeEntryData>();
        _left = _data ? _data->Taps : 0;
        // Logged before ActionClose, so that "set" comes ahead of a "release" that the close
        // brings about inside this same call.
        Heard.push_back("set " + Name());
        if (_data && _data->EndInSetData)
            ActionClose();
    }
    void Release() override { Heard.push_back("release " + Name()); }
    void StartStep() override { Heard.push_back("start " + Name()); }
    void NextStep() override {
        Heard.push_back("tap " + Name());
        --_left;
    }
    bool Finished() const override { return _left <= 0; }

private:
    std::string Name() const { return _data ? _data->Name : "?"; }

    Ptr<ProbeEntryData> _data;
    int _left = 0;
};

const Registered<ProbeEntry> registered;

const SampleVariant& PopupGame() {
    // Built at the first call and then shared by the tests of this process.
    static const SampleVariant game(
        {{"ui/rewards_test/probe.yaml", "ProbeEntry: {}\nRectTransform: {Anchor: Stretch}"}});
    return game;
}

class RewardsPopup : public testing::Test, public Object {
protected:
    RewardsPopup() {
        Heard.clear();
        // Client and server get the same package, and get it before Boot.
        Client.Options.Package = Client.ServerSetup.Package = PopupGame().Package();
        Client.Boot();
    }

    static PrefabId Probe() { return PrefabId(AssetResolver::MakeId("Assets/Bundles/ui/rewards_test/probe.template")); }
    static Ptr<ProbeEntryData> Entry(std::string name, int taps, bool endInSetData = false) {
        auto data = Make<ProbeEntryData>();
        data->Name = std::move(name);
        data->Taps = taps;
        data->EndInSetData = endInSetData;
        return data;
    }
    static std::vector<Ref<CommonRewardsPopup>> Popups() {
        std::vector<Ref<CommonRewardsPopup>> found;
        // A window of another type makes the cast null and is skipped. The result keeps the
        // manager's order, which the callers of back() rely on.
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                found.push_back(popup);
        return found;
    }
    // A popup is listed before it has finished opening, so being listed is not enough and its
    // state is awaited too.
    Ref<CommonRewardsPopup> WaitOpen() {
        Client.WaitUntil([] {
            const auto popups = Popups();
            return !popups.empty() && popups.back()->State() == WindowState::Open;
        });
        return Popups().back();
    }
    void WaitClosed() {
        Client.WaitUntil([] { return Popups().empty(); });
    }

    ClientDriver Client;
    int Called = 0;
};

TEST_F(RewardsPopup, AnEmptyContainerOpensNothingAndNeverCallsBack) {
    CommonRewardsContainer container;
    container.AddRewardsGroup({});
    container.ShowRewards({this, [this] { ++Called; }});
    // Gives a popup time to appear; checked at once, the absence would prove little.
    Client.Run(1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Called, 0);
}

TEST_F(RewardsPopup, EntriesComeInOrderAndTapsGoToTheUnfinishedOne) {
    CommonRewardsContainer container;
    container.Add(Probe(), Entry("a", 1));
    container.Add(Probe(), Entry("b", 0));
    container.Add(Probe(), Entry("c", 2));
    container.ShowRewards({this, [this] { ++Called; }});
    const Ref<CommonRewardsPopup> popup = WaitOpen();
    // Six rounds are more than the three taps that the entries want: one for "a", none for "b",
    // two for "c". The spare rounds must leave nothing in the log, and the popup may be gone by
    // then, hence the check of the reference.
    for (int tap = 0; tap < 6; ++tap) {
        if (popup)
            popup->ActionBackClick();
        Client.Step();
    }
    EXPECT_EQ(Heard, (std::vector<std::string>{"set a", "start a", "tap a", "release a", "set b", "start b",
                                               "release b", "set c", "start c", "tap c", "tap c", "release c"}));
    // Checked on both sides of the wait, since closing must not call back a second time.
    EXPECT_EQ(Called, 1);
    WaitClosed();
    EXPECT_EQ(Called, 1);
}

TEST_F(RewardsPopup, AnEntryThatEndsWhileThePopupOpensClosesItOnceItIsOpen) {
    CommonRewardsContainer container;
    container.Add(Probe(), Entry("a", 0, true));
    container.Add(Probe(), Entry("b", 0, true));
    container.ShowRewards({this, [this] { ++Called; }});
    Client.Step();
    EXPECT_EQ(Heard, (std::vector<std::string>{"set a", "release a", "set b", "release b"}))
        << "neither entry is started twice, nor the second one after it is gone";
    EXPECT_EQ(Called, 1);
    WaitClosed();
    EXPECT_EQ(Called, 1);
}

TEST_F(RewardsPopup, APopupClosedByTheFrameworkReleasesItsEntryWithoutCallingBack) {
    CommonRewardsContainer container;
    // Three taps are wanted and none is given, so the entry cannot have ended by itself.
    container.Add(Probe(), Entry("a", 3));
    container.ShowRewards({this, [this] { ++Called; }});
    WaitOpen();
    AppController::Window()->CloseAllWindows();
    WaitClosed();
    EXPECT_EQ(Heard.back(), "release a");
    EXPECT_EQ(Called, 0);
    EXPECT_EQ(CommonRewardsPopup::OpenCount(), 0);
}

TEST_F(RewardsPopup, TheHoldsLastUntilTheLastRewardsPopupHasClosed) {
    const auto held = [] { return AppController::Platform().As<PlatformManager>()->WaitsLockRecyclePlatform(); };
    CommonRewardsContainer container;
    container.Add(Probe(), Entry("a", 0));
    container.ShowRewards();
    const Ref<CommonRewardsPopup> first = WaitOpen();
    container.ShowRewards();
    // WaitOpen would not do here: it could be content with the first popup, which is already open.
    Client.WaitUntil([] { return Popups().size() == 2 && Popups().back()->State() == WindowState::Open; });
    EXPECT_EQ(CommonRewardsPopup::OpenCount(), 2);
    // The entry wants no taps, so a single click is enough to close the popup.
    first->ActionBackClick();
    Client.WaitUntil([] { return Popups().size() == 1; });
    EXPECT_EQ(CommonRewardsPopup::OpenCount(), 1);
    EXPECT_TRUE(held()) << "the second popup is still up";
    Popups().back()->ActionBackClick();
    WaitClosed();
    EXPECT_EQ(CommonRewardsPopup::OpenCount(), 0);
    EXPECT_FALSE(held());
}

} // namespace
} // namespace corvane
