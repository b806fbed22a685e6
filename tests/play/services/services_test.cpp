/*
 * Runs a client through ClientDriver and checks what reaches the native services, mostly by
 * counting their recorded calls and collecting what callbacks report. Settings named "Services."
 * choose how the services answer: with a refusal, with silence, or with a video that ends in a
 * given way. Start-up tests put them in the driver's options before Launch(), while the video
 * tests, whose fixture has already reached the lobby, change them in the running client through
 * LaunchSettings. Answers arrive as frames go by, so a test makes its request, advances the
 * client, and then looks at the result.
 */
#include "engine/assets/asset_library.h"
#include "engine/assets/load_operation.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/engine_utils/sound/sound_manager.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/services/app_events/fb_events_proxy.h"
#include "game/ground/services/nuvra_didomi_controller.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/services/sdk/native_services.h"
#include "game/ground/services/sdk/nuvra_authentication.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/limits/watch_video_helper.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Until the lobby is ready and its loading screen gone.
void ReachLobby(ClientDriver& client) {
    client.WaitUntil([] {
        // The scene manager can still be null while the client starts, so it is checked before its
        // scene id is read.
        const Ref<ISceneManager> scenes = AppController::Scene();
        return scenes && scenes->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
               !AppController::Loading()->Active();
    });
    // Two more frames pass, so that callers do not act in the very frame in which the loading
    // screen went away.
    client.Step(2);
}

TEST(Services, StartOnceBehindTheAgreementAndStillAnswerAfterARestart) {
    // Outlives both clients: the second one starts on the data that the first left in this
    // directory.
    const TempDir device;
    int64_t ticket = 0;
    std::optional<std::string> deviceId;
    {
        ClientDriver client(device / "data");
        client.Boot();
        Runner::RestartApp("again");
        client.WaitForRestart();
        // Two starts have happened by now, the boot and the restart. The agreement and the metric
        // belong to the first alone and count 1, while the tutorial event is sent at each start
        // and counts 2.
        EXPECT_EQ(client.ServiceCalls("showAgreement"), 1);
        EXPECT_EQ(client.ServiceCalls("addMetric(920, 1, 0, 0)"), 1);
        EXPECT_EQ(client.ServiceCalls("LogEvent(fb_mobile_tutorial_completion, null)"), 2);
        EXPECT_FALSE(client.Lines.Has("sample-services-secret"));

        deviceId = NuvraManager::Instance().OpenUDID();
        NuvraManager::Instance().RequestAccountDeletion({Owner::None(), [&](DateTime cancelUntil, int64_t id) {
                                                             EXPECT_GT(cancelUntil, DateTime::UtcNow());
                                                             ticket = id;
                                                         }});
        // The callback writes to locals of this test, so the wait also keeps them alive until it
        // has run. The ticket starts at 0, which makes the 1 proof of an answer.
        client.WaitUntil([&] { return ticket == 1; });
        NuvraAuthenticationHalden.Login({});
    }

    ClientDriver client(device / "data");
    client.Boot();
    // Two empty optionals compare equal, so without this check the next line would also pass if
    // neither client had an id.
    ASSERT_TRUE(deviceId);
    EXPECT_EQ(NuvraManager::Instance().OpenUDID(), deviceId);
    EXPECT_TRUE(NuvraAuthenticationHalden.IsLoggedIn());
    EXPECT_FALSE(NuvraAuthenticationFacebook.IsLoggedIn());

    int cancelled = 0;
    // Both cancellations go out before a frame runs. One succeeds and calls back; the other ends
    // in this log line and leaves the count at 1.
    client.ExpectLog("cancelAccountDeletionRequest failed");
    for (int i = 0; i < 2; ++i)
        NuvraManager::Instance().RequestCancelAccountDeletion(ticket, {Owner::None(), [&] { ++cancelled; }});
    client.Step(2);
    EXPECT_EQ(cancelled, 1);
}

// The notifications ask every second whether they are allowed, in battles too: the record is read once, and a load that
// lets go of what nothing holds does not send the question back to its bundle in the middle of play.
TEST(Services, TheNotificationsAskTheirRecordOnceAndNotAgainAfterALoadLetsGoOfIt) {
    ClientDriver client;
    client.Boot();
    ReachLobby(client);
    // The first question may read the record from its bundle, so it is asked before the listener
    // is added.
    const bool allowed = NuvraManager::IsNotificationsAllowed();
    const Ptr<LoadOperation> unload = AssetLibrary::Current().UnloadUnused();
    // The unload has to be finished before listening starts; otherwise the second question might
    // be asked while the record is still held.
    client.WaitUntil([&] { return unload->IsDone(); });
    std::vector<std::string> read;
    Object listener;
    AssetLibrary::Current().AssetRead.Add(&listener, [&](const std::string& path) { read.push_back(path); });
    EXPECT_EQ(NuvraManager::IsNotificationsAllowed(), allowed);
    AssetLibrary::Current().AssetRead.RemoveAll(&listener);
    EXPECT_TRUE(read.empty()) << testing::PrintToString(read);
}

TEST(Services, ARefusedOrUnansweredAgreementEndsTheClient) {
    // The first pair fixes the element type of the list, which lets the second be written as bare
    // braces.
    for (const auto& [setting, value] : {std::pair("Services.Agreement", "refuse"), {"Services.Silent", "agreement"}}) {
        ClientDriver client;
        client.Options.Settings[setting] = value;
        client.ExpectLog("[NuvraManager] GDPR accept error");
        // Allowed rather than expected, because both cases share this body and a refusal is an
        // answer.
        client.AllowLog("No answer for the agreement");
        client.Launch();
        client.WaitUntil([&] { return client.Lines.Has("[RUNNER] Exiting..."); });
        EXPECT_FALSE(Runner::Initialized());
    }
}

TEST(Services, AnyOtherSilenceCostsFiveSeconds) {
    for (const std::string question : {"consent-setup", "consent", "device-id"}) {
        ClientDriver client;
        client.Options.Settings["Services.Consent"] = "cookies";
        client.Options.Settings["Services.Silent"] = question;
        client.ExpectLog("No answer for");
        client.Launch();
        // The two runs bracket the wait: nothing is logged at 4.9 s, and the event is there at 5.2
        // s. A shorter or longer timeout fails one of the two checks.
        client.Run(4.9f);
        EXPECT_EQ(client.ServiceCalls("LogEvent"), 0) << question;
        client.Run(0.3f);
        EXPECT_EQ(client.ServiceCalls("LogEvent"), 1) << question;
        // Silence about the device id leaves the id empty, yet start-up still completes; silence
        // about consent does not affect the id.
        EXPECT_EQ(NuvraManager::Instance().OpenUDID().has_value(), question != "device-id");
        client.WaitUntil(&Runner::Initialized);
    }
}

TEST(Services, MediationIsToldOfConsentOnlyIfAllOfItWasGiven) {
    const std::pair<const char*, ConsentStatus> cases[] = {
        {"", ConsentStatus::NotGiven},
        {"cookies", ConsentStatus::PersonalizedNotGiven},
        {"cookies,create_ads_profile,select_personalized_ads", ConsentStatus::Given}};
    for (const auto& [purposes, status] : cases) {
        ClientDriver client;
        client.Options.Settings["Services.Consent"] = purposes;
        client.Launch();
        client.WaitUntil(&Runner::Initialized);
        EXPECT_EQ(NuvraDidomiController::Instance().Status(), status);
        // Consent is already known here but mediation has not been told. That happens on the way
        // to the lobby, so the count is taken on both sides of ReachLobby.
        EXPECT_EQ(client.ServiceCalls("setConsent"), 0);
        ReachLobby(client);
        // Partial consent counts as a refusal: "cookies" alone gives PersonalizedNotGiven and
        // therefore setConsent(False).
        EXPECT_EQ(client.ServiceCalls(status == ConsentStatus::Given ? "setConsent(True)" : "setConsent(False)"), 1);
        EXPECT_FALSE(client.Lines.Has("sample-mediation-key"));
    }
}

TEST(Services, TheStoreAndTheNotificationCentreAnswerOnceInTheNextFrame) {
    // Joins what it hears into one string, so a single comparison covers the content, the number
    // and the order of the answers. The outcomes that must not occur here fail the test at once.
    struct Listener : Object, INuvraBankDelegate, INuvraNotificationCenterAuthorizationDelegate {
        std::string Heard;

        void OnReceiveProductsResponse(NuvraBankProductsResponse response) override {
            Heard += Args("{0}/{1} ", response.ValidProducts.size(), response.InvalidProductsIdentifiers.size());
        }
        void OnReceiveFailedPurchase(NuvraBankPurchase purchase) override { Heard += purchase.Product.Sku + " "; }
        void OnRequestUserNotificationsAuthorizationWithResult(bool granted) override { Heard += Args("{0}", granted); }
        void OnReceiveProductsError(NuvraError) override { ADD_FAILURE(); }
        void OnReceiveSuccessfulPurchase(NuvraBankPurchase) override { ADD_FAILURE(); }
        void OnReceivePendingPurchase(NuvraBankPurchase) override { ADD_FAILURE(); }
        void OnReceiveCancelledPurchase(NuvraBankPurchase) override { ADD_FAILURE(); }
        void OnTransactionsRestoreCompleted() override {}
    };
    ClientDriver client;
    client.Boot();
    // Nobody listens yet.
    NuvraNotificationCenter::EnableNuvraNotifications(NuvraNotificationsType::All);

    const auto listener = Make<Listener>();
    NuvraBank::SetDelegate(listener.Get());
    NuvraNotificationCenter::SetAuthorizationDelegate(listener.Get());
    NuvraBankProductsRequest request;
    request.Add({"crystals_small", "gems", "crystals_large"}, NuvraBankProductType::Consumable);
    NuvraBank::RequestProductsInfo(request);
    NuvraBank::PurchaseProduct("gems", "");
    // No frame has passed since the same call was made without a delegate, yet one "True" is heard
    // below, not two.
    NuvraNotificationCenter::EnableNuvraNotifications(NuvraNotificationsType::All);
    EXPECT_EQ(listener->Heard, "");
    client.Step();
    EXPECT_EQ(listener->Heard, "True");
    // The store is the local server's test store, which is asked over the network; it sells no "gems".
    client.WaitUntil([&] { return listener->Heard.find("gems") != std::string::npos; });
    // The purchase and the product list may be answered in either order, so "gems" can arrive
    // first. The extra second lets the other answer come in and would also expose a repeated one.
    client.Run(1);
    // Two of the three ids asked for are sold.
    EXPECT_TRUE(listener->Heard == "True2/1 gems " || listener->Heard == "Truegems 2/1 ") << listener->Heard;
}

TEST(Services, AppEventsTakeCustomNamesFirstAndSendTruthAsText) {
    ClientDriver client;
    client.Boot();
    FbEventsProxy::LogData(
        {.EventName = FbEventName::EVENT_NAME_SPENT_CREDITS,
         .SetValueToSum = true,
         .ValueToSum = 2.5,
         .Parameters = {
             {{.Name = FbParameterName::EVENT_PARAM_SUCCESS, .Type = FbParameterType::Bool, .BoolValue = true},
              {.CustomName = "wave", .IntValue = 3}}}});
    // SetValueToSum is left out, so this goes out as LogEvent, whereas the event above becomes
    // LogEventWithValue with 2.5.
    FbEventsProxy::LogData({.CustomEventName = "own", .Parameters = {{}}});
    FbEventsProxy::LogPurchase(1.5, "USD");
    // The Bool parameter is sent as the text "1", while the integer 3 stays a number. "wave" comes
    // from CustomName, with Name left unset.
    EXPECT_EQ(client.ServiceCalls(R"(LogEventWithValue(fb_mobile_spent_credits, {"fb_success":"1","wave":3}, 2.5))"),
              1);
    // Matches only the start of the call, which leaves the form of the parameters open.
    EXPECT_EQ(client.ServiceCalls("LogEvent(own, "), 1);
    EXPECT_EQ(client.ServiceCalls("LogPurchase(1.5, USD)"), 1);
}

// Starts every video test in the lobby with an empty result string. Each finished Show() adds one
// character, "+" for success and "-" for failure, so the string gives both the number and the
// order of results.
class Videos : public testing::Test {
protected:
    Videos() {
        client.Boot();
        ReachLobby(client);
    }

    void Show() {
        AppController::Ad()->ShowVideo(VideoPlacement::PatrolShop,
                                       {Owner::None(), [this](bool success) { results += success ? '+' : '-'; }});
    }

    // True only if sound and music are both off; a false result therefore does not prove that both
    // are back.
    static bool Muted() {
        const Ref<SoundManager> sound = AppController::Sound().As<SoundManager>();
        return sound->IsSoundDisabled() && sound->IsMusicDisabled();
    }

    ClientDriver client;
    std::string results;
};

TEST_F(Videos, TheFirstIsTheServicesOwnAndTheNextComesFromMediation) {
    // In the second round the zero check also shows that the first video did not go to mediation.
    for (const char* call : {"video.showContent", "showRewardedVideo(PatrolShop)"}) {
        EXPECT_EQ(client.ServiceCalls(call), 0);
        Show();
        // Asked for while the first is still pending, this one starts no second video and gives no
        // result: four calls of Show() end in "++".
        Show();
        client.Run(0.5f);
        EXPECT_EQ(client.ServiceCalls(call), 1);
        EXPECT_TRUE(Muted());
        client.Run(3);
        EXPECT_FALSE(Muted());
    }
    EXPECT_EQ(results, "++");
}

TEST_F(Videos, EveryEndOfAMediationVideoGivesOneResultAndTheSoundBack) {
    // With the count at 1 the service's own video is passed over and mediation supplies the next
    // one.
    AppController::Ad()->NuvraCounter = 1;
    // The results follow this order: late "+", skipped "-", failed "-", watched "+".
    for (const char* mode : {"late", "skipped", "failed", "watched"}) {
        LaunchSettings::Set("Services.Video", mode);
        Show();
        client.Run(3);
        EXPECT_FALSE(Muted()) << mode;
    }
    EXPECT_EQ(results, "+--+");
}

TEST_F(Videos, ACallbackMayStartTheNextVideo) {
    // The outer callback records nothing itself, so the "+" can only come from the video started
    // inside it.
    AppController::Ad()->ShowVideo(VideoPlacement::Chest, {Owner::None(), [this](bool) { Show(); }});
    client.Run(4);
    EXPECT_EQ(results, "+");

    // From the same source, which has the next one ready by the time that a skipped one is reported.
    LaunchSettings::Set("Services.Video", "skipped");
    AppController::Ad()->ShowVideo(VideoPlacement::Chest, {Owner::None(), [this](bool) { Show(); }});
    client.Run(5);
    EXPECT_EQ(results, "+-");

    // The inner lambda captures this by reference, so it has to live until the run below is over.
    const Callback<void(bool)> note(Owner::None(), [this](bool) { results += 'b'; });
    NuvraManager::Instance().ShowVideo({Owner::None(), [&](bool) { NuvraManager::Instance().ShowBanner(note); }});
    client.Run(3);
    EXPECT_EQ(results, "+-b");
}

TEST_F(Videos, ACloseThatFollowsAFailureDoesNotFailTheNextVideo) {
    AppController::Ad()->NuvraCounter = 1;
    LaunchSettings::Set("Services.Video", "failed");
    Show();
    client.WaitUntil([&] { return results == "-"; });
    // Raises by hand the close event that comes after the failure has been reported. It must
    // neither add a second "-" nor count against the video shown next.
    NativeServices::Current().IronSource->RewardedVideoAdClosedEvent();
    client.Run(0.5f);

    LaunchSettings::Set("Services.Video", "watched");
    Show();
    client.Run(3);
    EXPECT_EQ(results, "-+");
}

TEST_F(Videos, WithNoneAtAllThePlayerIsToldAfterTheWait) {
    LaunchSettings::Set("Services.Video", "none");
    client.ExpectLog("[AdManager] No video");
    EXPECT_FALSE(AppController::Ad()->VideoAvailable());
    Show();
    // The failure is not reported at once: there is no result after 2.5 s, and "-" has arrived by
    // 4.5 s.
    client.Run(2.5f);
    EXPECT_EQ(results, "");
    client.Run(2);
    EXPECT_EQ(results, "-");
    client.WaitUntil([&] { return client.Sees("No video is available right now"); }, 1);
}

// A limit with fixed numbers, 1 of 3 used and 2 left, in which only the expiry and the record's
// Duration are varied.
struct Limit final : Object, ILimitData {
    Ptr<LimitConfig> Record = ResourceSystem::Create<LimitConfig>("Videos");
    DateTime Expires;

    Ptr<LimitConfig> Config() const override { return Record; }
    bool Available() const override { return true; }
    int Max() const override { return 3; }
    int Value() const override { return 1; }
    int ValueLeft() const override { return 2; }
    int ValueClearLeft() const override { return 2; }
    DateTime ExpireDate() const override { return Expires; }
};

TEST_F(Videos, TheWatchedMarkHoldsAtBothEndsOfTime) {
    const auto limit = Make<Limit>();
    limit->Record->Duration = 60;
    const WatchVideoHelper helper(limit);
    // At the ends of the range, moving the expiry by the Duration would leave what a DateTime can
    // hold, so the mark has to work without such an overflow.
    for (const DateTime expires : {DateTime::MinValue, DateTime::MaxValue, ClientDriver::Epoch}) {
        limit->Expires = expires;
        // The same helper serves each round, so the mark is cleared first and cannot be carried
        // over from the previous expiry.
        helper.SetVideoWatched(false);
        EXPECT_FALSE(helper.VideoWatched());
        helper.SetVideoWatched(true);
        EXPECT_TRUE(helper.VideoWatched());
    }
    // The mark was set with the expiry at Epoch. Moving that by 61 seconds, one more than the
    // Duration of 60, means a new period, and the mark no longer counts.
    limit->Expires = ClientDriver::Epoch.AddSeconds(61);
    EXPECT_FALSE(helper.VideoWatched());
    // A helper without a limit answers 0 instead of failing.
    EXPECT_EQ(WatchVideoHelper(nullptr).Max(), 0);
}

} // namespace
} // namespace corvane
