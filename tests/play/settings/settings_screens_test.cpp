#include "base/format.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/prefab_pool.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/settings/promo_code_popup.h"
#include "game/presentation/screens/settings/settings_account.h"
#include "game/presentation/screens/settings/settings_common.h"
#include "game/presentation/screens/settings/settings_main.h"
#include "game/presentation/screens/settings/settings_notification.h"
#include "game/presentation/screens/system/warning_window.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"
#include "support/hands.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvane {
namespace {

template <class T>
Ref<T> OpenedSettingsComponent() {
    const std::vector<Ref<T>> found = World::Current().FindComponents<T>();
    return found.empty() ? nullptr : found.front();
}

class SettingsScreensTest : public testing::Test {
protected:
    SettingsScreensTest() {
        Client.Boot();
        Client.Run(1);
        CloseOpenWindows(Client);
    }

    template <class T>
    void WaitForScreen() {
        Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<T>(); });
        Client.Run(0.5f);
    }

    void OpenMain() {
        Client.Tap("Safe/Header/Settings");
        WaitForScreen<SettingsMain>();
    }

    void OpenCommon() {
        OpenMain();
        Client.Tap("Safe/List/Viewport/Content/General");
        WaitForScreen<SettingsCommon>();
    }

    // The cutout group shows only on the systems that leave the cutout to the game, so the desktop's is hidden.
    static Ref<Toggle> CutoutToggle() {
        return AppController::Window()
            ->CurrentScreen()
            ->Node()
            .Find("Safe/List/Viewport/Content/Cutout")
            ->GetComponent<Toggle>();
    }

    ClientDriver Client;
};

TEST_F(SettingsScreensTest, TheHeaderOpensTheSettingsWithThePlayersUidAndGeneralStoresWhatChanges) {
    OpenMain();
    EXPECT_EQ(Client.Get<Label>("Safe/List/Viewport/Content/Player/Uid")->Text(),
              std::to_string(AppController::Player()->Uid().Id));
    // The id copied is told by the warning toast, queued, in its main colour.
    Client.Tap("Safe/List/Viewport/Content/Player/Copy");
    Client.Run(0.5f);
    EXPECT_TRUE(Client.Sees("Pilot ID copied"));
    const auto toasts = World::Current().FindComponents<WarningWindow>();
    ASSERT_EQ(toasts.size(), 1u);
    const Ref<SceneObject> icon = toasts[0]->Node().Find("Toast/Icon");
    ASSERT_TRUE(icon && icon->GetComponent<Image>());
    EXPECT_EQ(icon->GetComponent<Image>()->Color(), Color::Parse("#FFB627"));
    // The back key below is the screen's, not the toast's.
    Client.WaitUntil([] { return World::Current().FindComponents<WarningWindow>().empty(); });

    Client.Tap("Safe/List/Viewport/Content/General");
    WaitForScreen<SettingsCommon>();
    const Ptr<Settings> settings = Settings::Instance();
    // Sound off and back on, the controls to the right, vibration off.
    Client.Get<Slider>("Safe/List/Viewport/Content/Sound/Slider")->SetValue(0);
    EXPECT_EQ(settings->SoundVolume(), 0);
    EXPECT_FALSE(settings->IsSoundEnable());
    Client.Get<Slider>("Safe/List/Viewport/Content/Sound/Slider")->SetValue(1);
    EXPECT_EQ(settings->SoundVolume(), 1);
    Client.Tap("Safe/List/Viewport/Content/Side/Right");
    Client.Run(0.2f);
    EXPECT_TRUE(settings->AltGameplayControlsPosition());
    EXPECT_FALSE(Client.Get<Toggle>("Safe/List/Viewport/Content/Side/Left")->IsOn());
    Client.Tap("Safe/List/Viewport/Content/Vibration");
    Client.Run(0.2f);
    EXPECT_FALSE(settings->UseVibration());

    // The cutout changed and changed back asks nothing on the way out.
    EXPECT_FALSE(CutoutToggle()->Node().IsActiveInHierarchy());
    CutoutToggle()->SetOn(true);
    CutoutToggle()->SetOn(false);
    Client.Run(0.2f);
    Client.Back();
    WaitForScreen<SettingsMain>();
    EXPECT_FALSE(OpenedSettingsComponent<RestartPopup>());

    // Opened again, the screen shows what is stored.
    Client.Tap("Safe/List/Viewport/Content/General");
    WaitForScreen<SettingsCommon>();
    EXPECT_TRUE(Client.Get<Toggle>("Safe/List/Viewport/Content/Side/Right")->IsOn());
    EXPECT_FALSE(Client.Get<Toggle>("Safe/List/Viewport/Content/Vibration")->IsOn());
}

// Each section of the main settings opens its own screen in the sample game, never the stand-in for one that is
// missing (which fails the test as it is logged), and Back comes back to the main settings.
TEST_F(SettingsScreensTest, EverySectionOpensItsOwnScreenAndBackReturns) {
    OpenMain();
    const std::pair<std::string_view, std::function<bool()>> sections[] = {
        {"General", [] { return AppController::Window()->CurrentScreen().Is<SettingsCommon>(); }},
        {"Account", [] { return AppController::Window()->CurrentScreen().Is<SettingsAccount>(); }},
        {"Notifications", [] { return AppController::Window()->CurrentScreen().Is<SettingsNotification>(); }},
        {"About", [this] { return Client.Sees(Localized("settings_about_text")); }},
        // The support service lies outside the game; here the help screen says that it cannot be reached.
        {"Help", [this] { return Client.Sees(Localized("settings_help_text")); }},
    };
    for (const auto& [entry, opened] : sections) {
        SCOPED_TRACE(entry);
        Client.Tap(Args("Safe/List/Viewport/Content/{0}", entry));
        Client.WaitUntil(opened);
        Client.Run(0.5f);
        Client.Back();
        WaitForScreen<SettingsMain>();
    }
}

// The intro button plays the film again; skipped, it hands back to the lobby, where the main settings open once more,
// and a later scene change opens nothing.
TEST_F(SettingsScreensTest, TheIntroButtonPlaysTheFilmAndComesBackToTheMainSettings) {
    OpenMain();
    Client.Tap("Safe/List/Viewport/Content/Intro");
    // The film's picture comes a few frames after its scene.
    Client.WaitUntil([] {
        try {
            return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->VideoScene.Id() &&
                   Hands::FindControl("Video/Picture")->IsActiveInHierarchy();
        } catch (const std::exception&) {
            return false;
        }
    });
    Client.TapAt({270, 480});
    Client.Step();
    Client.TapAt({270, 480});
    Client.WaitUntil([] {
        return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
               AppController::Window()->CurrentScreen().Is<SettingsMain>();
    });
    Client.Back();
    Client.Run(0.5f);
    AppController::Scene()->Reload();
    Client.WaitUntil(
        [] { return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id(); });
    Client.Run(1);
    EXPECT_FALSE(AppController::Window()->CurrentScreen().Is<SettingsMain>());
}

// The film's scene lets the interface's bundle go and loads it again: the pooled pieces of a screen seen before it, the
// drone inspection's list, go with their old templates, and the screen opens again after it as it did before.
TEST_F(SettingsScreensTest, AScreenSeenBeforeTheFilmOpensAgainAfterItWithNoStalePieces) {
    MateUtility::OpenInspection();
    WaitForScreen<InspectionView>();
    Client.Back();
    Client.Run(1);
    OpenMain();
    Client.Tap("Safe/List/Viewport/Content/Intro");
    Client.WaitUntil(
        [] { return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->VideoScene.Id(); });
    Client.WaitUntil([] {
        return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
               AppController::Window()->CurrentScreen().Is<SettingsMain>();
    });
    Client.Back();
    Client.Run(1);
    MateUtility::OpenInspection();
    WaitForScreen<InspectionView>();
    for (const Ref<SpawnPool>& pool : AppController::Pool()->Pools())
        for (const Ptr<PrefabPool>& pieces : pool->PrefabPools())
            EXPECT_TRUE(pieces->Prefab()) << pool->PoolName << " keeps " << pieces->PrefabName();
}

TEST_F(SettingsScreensTest, AChangedCutoutAsksOnlyToRestartNowAndComesBackToTheGeneralSettings) {
    OpenCommon();
    CutoutToggle()->SetOn(true);
    Client.Run(0.2f);
    Client.Tap("Safe/Header/Back");
    Client.WaitUntil([] { return OpenedSettingsComponent<RestartPopup>() != nullptr; });
    Client.Run(0.5f);
    EXPECT_FALSE(Client.CanTap("Choices/Later"));
    Client.Tap("Choices/Now");
    Client.WaitForRestart();
    Client.WaitUntil([] { return ClientDriver::IsBooted(); });
    // The restart comes back to the general settings; this modern system takes the cutout over again at the start.
    WaitForScreen<SettingsCommon>();
}

TEST_F(SettingsScreensTest, TheLanguageListStartsWithNoChoiceAndAnotherLanguageRestartsTheGameInIt) {
    OpenCommon();
    Client.Tap("Safe/List/Viewport/Content/ChangeLanguage");
    Client.WaitUntil([] { return OpenedSettingsComponent<SettingsCommonLanguage>() != nullptr; });
    Client.Run(0.5f);
    const Ref<SettingsCommonLanguage> popup = OpenedSettingsComponent<SettingsCommonLanguage>();
    std::vector<DeviceLanguage> listed;
    for (const Ref<SettingsCommonLanguageItem>& item : popup->Items())
        listed.push_back(item->Language());
    EXPECT_EQ(listed,
              (std::vector<DeviceLanguage>{DeviceLanguage::Unknown, DeviceLanguage::English, DeviceLanguage::Russian}));
    // Each row holds its box and name, which a toggle wider than the row would push out of the list's sight.
    for (const Ref<SettingsCommonLanguageItem>& item : popup->Items()) {
        const RectTransform* row = RectTransform::On(item->Node());
        const RectTransform* toggle = RectTransform::On(*item->Node().Find("Toggle"));
        ASSERT_TRUE(row && toggle);
        EXPECT_LE(toggle->Width(), row->Width());
        EXPECT_LE(toggle->Height(), row->Height());
    }
    // The stored choice is on, so select waits for another.
    EXPECT_TRUE(popup->Items().front()->IsOn());
    EXPECT_FALSE(Client.Get<ButtonController>("Select")->ClickEnabled);

    Client.Tap(Ref<SceneObject>(&popup->Items()[2]->Node()));
    Client.Run(0.2f);
    EXPECT_EQ(popup->Chosen(), DeviceLanguage::Russian);
    EXPECT_TRUE(Client.Get<ButtonController>("Select")->ClickEnabled);
    Client.Tap("Select");
    Client.WaitForRestart();
    Client.WaitUntil([] { return ClientDriver::IsBooted(); });
    WaitForScreen<SettingsCommon>();
    EXPECT_EQ(StringSystem::Strings->CurrentLanguage(), DeviceLanguage::Russian);
    EXPECT_EQ(Client.Get<Label>("Safe/Header/Title")->Text(), "Общие");

    // And back to the device's language.
    Client.Tap("Safe/List/Viewport/Content/ChangeLanguage");
    Client.WaitUntil([] { return OpenedSettingsComponent<SettingsCommonLanguage>() != nullptr; });
    Client.Run(0.5f);
    Client.Tap(Ref<SceneObject>(&OpenedSettingsComponent<SettingsCommonLanguage>()->Items()[0]->Node()));
    Client.Tap("Select");
    Client.WaitForRestart();
    Client.WaitUntil([] { return ClientDriver::IsBooted(); });
    WaitForScreen<SettingsCommon>();
    EXPECT_EQ(Settings::Instance()->SelectedLanguage(), DeviceLanguage::Unknown);
    EXPECT_EQ(Client.Get<Label>("Safe/Header/Title")->Text(), "General");
}

TEST(PromoCodeText, IsCleanedToTwelveAllowedCharactersAndShownInGroups) {
    struct Case {
        std::string_view Typed, Code, Shown;
    };
    const Case cases[] = {
        {"pilot-welcome", "PILOTWELCOME", "PILO-TWEL-COME"},
        {"ab-1 c!d2xy", "AB1CD2XY", "AB1C-D2XY"},
        {"abcdefghijklmnop", "ABCDEFGHIJKL", "ABCD-EFGH-IJKL"},
        {"abcdefghij", "ABCDEFGHIJ", "ABCD-EFGH-IJ"},
        {"!! -- ", "", ""},
        {"\xd0\xbf\xd0\xb8\xd0\xbb\xd0\xbe\xd1\x82 12\tAB\n", "12AB", "12AB"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PromoCodePopup::ParseCode(c.Typed), c.Code) << c.Typed;
        EXPECT_EQ(PromoCodePopup::FormatCode(c.Code, "-"), c.Shown) << c.Typed;
    }
}

class PromoCodeTest : public SettingsScreensTest {
protected:
    Ref<PromoCodePopup> OpenPromo() {
        OpenMain();
        Client.Tap("Safe/List/Viewport/Content/PromoCode");
        Client.WaitUntil([] { return OpenedSettingsComponent<PromoCodePopup>() != nullptr; });
        Client.Run(0.5f);
        return OpenedSettingsComponent<PromoCodePopup>();
    }

    void Enter(std::string_view text) {
        Client.Tap("Field");
        Client.Step();
        Client.Type(std::string(text));
        Client.PressKey(KeyCode::Return);
        Client.Run(0.2f);
    }

    std::string Hint() { return Client.Get<Label>("Hint")->Text(); }
    bool SubmitEnabled() { return Client.Get<ButtonController>("Choices/Submit")->ClickEnabled; }
};

TEST_F(PromoCodeTest, AWelcomeCodeBringsItsCrystalsOnceAndIsRefusedWithItsReasonAfterwards) {
    OpenPromo();
    EXPECT_TRUE(Client.Find("Field/Placeholder")->IsActiveInHierarchy());
    EXPECT_FALSE(SubmitEnabled());
    Enter("pilot");
    EXPECT_EQ(Client.Get<Label>("Field/Code")->Text(), "PILO-T");
    EXPECT_FALSE(SubmitEnabled());
    EXPECT_EQ(Client.Get<ButtonController>("Choices/Submit")->WarningDisabledText, Localized("promo_warning_short"));

    // The dialog starts from what is shown, and what the player adds is cleaned the same way.
    Enter("-welcome");
    EXPECT_EQ(Client.Get<Label>("Field/Code")->Text(), "PILO-TWEL-COME");
    ASSERT_TRUE(SubmitEnabled());
    const int32_t before = CurrencyOnServer(Client, "Crystals");
    Client.Tap("Choices/Submit");
    Client.WaitUntil([] { return OpenedSettingsComponent<PromoCodePopup>() == nullptr; });
    Client.Run(1);
    EXPECT_EQ(CurrencyOnServer(Client, "Crystals"), before + 50);
    EXPECT_EQ(HeldCurrency("Crystals"), before + 50);
    CloseOpenWindows(Client);

    Client.Tap("Safe/List/Viewport/Content/PromoCode");
    Client.WaitUntil([] { return OpenedSettingsComponent<PromoCodePopup>() != nullptr; });
    Client.Run(0.5f);
    Enter("PILOTWELCOME");
    Client.Tap("Choices/Submit");
    Client.Run(1);
    EXPECT_EQ(Hint(), Localized("promo_error_used"));
    EXPECT_FALSE(SubmitEnabled());
    EXPECT_EQ(Client.Get<ButtonController>("Choices/Submit")->WarningDisabledText, Localized("promo_warning_other"));
    EXPECT_EQ(CurrencyOnServer(Client, "Crystals"), before + 50);

    // A cancelled dialog keeps the error; the same code typed again clears it.
    Client.Tap("Field");
    Client.Step();
    Client.Back();
    Client.Run(0.2f);
    EXPECT_EQ(Hint(), Localized("promo_error_used"));
    Client.Tap("Field/Clear");
    Client.Run(0.2f);
    EXPECT_EQ(Hint(), Localized("promo_hint"));
    Enter("PILOTWELCOME");
    EXPECT_TRUE(SubmitEnabled());
}

// The window that asks for the code covers the popup, Submit too, until it is answered: its own OK puts it away with
// what was typed, which Submit then sends.
TEST_F(PromoCodeTest, TheEntrysOkKeepsWhatWasTypedForTheRequest) {
    OpenPromo();
    Client.Tap("Field");
    Client.Step();
    Client.Type("pilotwelcome");
    EXPECT_FALSE(Client.CanTap("Choices/Submit")) << "the entry lies over it";
    Client.Tap("TouchScreenKeyboard/Popup/Frame/Body/Choices/Confirm");
    Client.Run(0.2f);
    EXPECT_EQ(Client.Get<Label>("Field/Code")->Text(), "PILO-TWEL-COME");
    ASSERT_TRUE(SubmitEnabled());
    const int32_t before = CurrencyOnServer(Client, "Crystals");
    Client.Tap("Choices/Submit");
    Client.WaitUntil([] { return OpenedSettingsComponent<PromoCodePopup>() == nullptr; });
    Client.Run(1);
    EXPECT_EQ(CurrencyOnServer(Client, "Crystals"), before + 50);
}

TEST_F(PromoCodeTest, AnEndedOrUnknownCodeShowsItsOwnReasonAndGrantsNothing) {
    OpenPromo();
    const int32_t before = CurrencyOnServer(Client, "Crystals");
    Enter("OLDPILOT2029");
    Client.Tap("Choices/Submit");
    Client.Run(1);
    EXPECT_EQ(Hint(), Localized("promo_error_expired"));
    Client.Tap("Field/Clear");
    Enter("NOSUCHCODE00");
    Client.Tap("Choices/Submit");
    Client.Run(1);
    EXPECT_EQ(Hint(), Localized("promo_error_not_exists"));
    EXPECT_EQ(CurrencyOnServer(Client, "Crystals"), before);
    EXPECT_TRUE(OpenedSettingsComponent<PromoCodePopup>());
}

} // namespace
} // namespace corvane
