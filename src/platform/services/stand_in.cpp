#include "platform/services/stand_in.h"

#include "base/guid.h"
#include "base/text.h"
#include "engine/assets/preferences.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/foundation/utils/time_utils.h"

namespace corvane {
namespace {

class CoreStandIn final : public Object, public INativeCore {
public:
    void service(const NuvraServiceParams& parameters, const std::vector<NuvraExternalSDKSettings>& external,
                 std::function<void(std::string)> loadServerDataDidFinished) override {
        StandIns::Record("service", parameters.AppId, external.size());
        // The server data is an empty JSON object, and it arrives before this call returns.
        if (loadServerDataDidFinished)
            loadServerDataDidFinished("{}");
    }

    void setUserId(const std::string& userId) override {
        StandIns::Record("setUserId", userId);
        const int64_t now = TimeUtils::ToUnixTime(DateTime::UtcNow());
        // The old user is read before it is replaced. Setting "a" at 100 and again at 200 keeps
        // RegisterTime 100; "b" at 300 starts at 300. After a logout even the same id starts
        // afresh.
        _user = {userId, now, _user && _user->UserId == userId ? _user->RegisterTime : now};
    }
    void logoutCurrentUser() override {
        StandIns::Record("logoutCurrentUser");
        _user.reset();
    }
    std::optional<NuvraUser> getCurrentUser() override { return _user; }

    void addMetric(int id, int value, int level, int objectId) override {
        StandIns::Record("addMetric", id, value, level, objectId);
    }
    void addLog(const std::string& message) override { StandIns::Record("addLog", message); }

    std::string getCountry() override { return "us"; }
    void getGeoIpInfo(NativeAnswer<NuvraGeoIpInfo> callback) override {
        StandIns::Record("getGeoIpInfo");
        // Any value but "fail" gives an answer. Services.Country affects this answer alone, not
        // getCountry.
        if (LaunchSettings::Text("Services.GeoIp", "answer") == "fail")
            return callback(std::nullopt, NativeError{"Device", 503, "The location service is unreachable"});
        callback(NuvraGeoIpInfo{LaunchSettings::Text("Services.Country", "US")}, {});
    }
    int getYearClass() override { return 2020; }

    void getOpenUDID(std::function<void(std::optional<std::string>)> result) override {
        constexpr std::string_view key = "Services.DeviceId";
        if (StandIns::IsSilent("device-id"))
            return;
        Preferences& kept = Preferences::Current();
        // The id is made on the first request that is not silenced and then kept, so later
        // requests on the same preferences get the same one.
        if (!kept.HasKey(key))
            kept.SetString(key, Guid::NewGuid().ToString());
        result(kept.GetString(key));
    }

    void setNewContentDelegate(std::function<void()>) override {}
    void openGameCenter() override { Log::Info("[Services] The game centre would open here"); }
    void onAdLoaded(const std::string& json) override { StandIns::Record("onAdLoaded", json); }

private:
    std::optional<NuvraUser> _user;
};

class NotificationCenterStandIn final : public Object, public INativeNotificationCenter {
public:
    // A tap that comes before the game listens is the one that started it, and is told as soon as it does.
    void Tap(const NuvraNotification& notification) {
        if (_delegate.clickOnNotification)
            return _delegate.clickOnNotification(notification);
        _startedBy = notification;
    }

    void setLocalDelegate(Delegate delegate) override {
        _delegate = std::move(delegate);
        // The exchange empties _startedBy before the delegate runs, so a later setLocalDelegate
        // does not repeat the tap. A delegate without clickOnNotification leaves it waiting.
        if (_startedBy && _delegate.clickOnNotification)
            _delegate.clickOnNotification(*std::exchange(_startedBy, std::nullopt));
    }
    void setRemoteDelegate(Delegate) override {}
    void enableNotifications(NuvraNotificationsType, std::function<void(bool)> result) override { result(true); }

    void addLocalPush(int id, const NuvraNotification& notification) override {
        StandIns::Record("addLocalPush", id, notification.Body, notification.Trigger.Date);
        // Scheduling an id again replaces its earlier notification.
        StandIns::Current().PendingNotifications[id] = notification;
    }
    void removeLocalPush(int id) override {
        StandIns::Record("removeLocalPush", id);
        StandIns::Current().PendingNotifications.erase(id);
    }

private:
    Delegate _delegate;
    std::optional<NuvraNotification> _startedBy;
};

// Everything that only reports.
class ReportsStandIn final : public Object, public INativeAnalytics, public INativeAppEvents, public ICrashReporter {
public:
    void sendEvent(const std::string& eventName, const SdkDictionary& bundle) override {
        StandIns::Record("sendEvent", eventName, ToJson(bundle));
    }

    void LogEvent(std::string_view name, const Bundle& bundle) override {
        StandIns::Record("LogEvent", name, Describe(bundle));
    }
    void LogEventWithValue(std::string_view name, const Bundle& bundle, double valueToSum) override {
        StandIns::Record("LogEventWithValue", name, Describe(bundle), valueToSum);
    }
    void LogPurchase(double price, std::string_view currency) override {
        StandIns::Record("LogPurchase", price, currency);
    }
    void LogPurchaseWithParameters(double price, std::string_view currency, const SdkDictionary& bundle) override {
        StandIns::Record("LogPurchaseWithParameters", price, currency, ToJson(bundle));
    }

    void Start() override { StandIns::Record("CrashReporter.Start"); }
    void SetUserId(const std::string&) override { StandIns::Record("CrashReporter.SetUserId"); }

private:
    // A missing bundle is written as "null", which sets it apart from an empty one.
    static std::string Describe(const Bundle& bundle) { return bundle ? ToJson(*bundle) : "null"; }
};

} // namespace

StandIns::StandIns() : _timers(&Time::Unscaled) {}

StandIns& StandIns::Current() {
    return World::Current().Get<StandIns>();
}

void StandIns::Add(std::string_view name, const std::vector<std::string>& arguments) {
    constexpr size_t kept = 1000;
    // Calls are added one at a time, so testing for equality is enough to hold the limit: the
    // 1001st call pushes out the first.
    if (_calls.size() == kept)
        _calls.pop_front();
    _calls.push_back(Args("{0}({1})", name, Text::Join(", ", arguments)));
}

void StandIns::After(float seconds, Action action) {
    // The wrapper adapts the action to the timer's Token argument, and is given the action's owner
    // because the lambda itself names none.
    const Owner owner = action.GetOwner();
    Current()._timers.RegisterTimer(seconds, 0, {owner, [action](Token) { action(); }});
}

bool StandIns::IsSilent(std::string_view question) {
    // Whole entries are compared: "consent-setup,device-id" silences those two but not "consent".
    // The setting is read on every call.
    return std::ranges::count(Text::Split(LaunchSettings::Text("Services.Silent", ""), ','), question) > 0;
}

NativeServices MakeStandInServices() {
    // One object can stand behind three fields, since reporting keeps no state of its own.
    const auto reports = Make<ReportsStandIn>();
    NativeServices services{.Core = Make<CoreStandIn>(),
                            .Analytics = reports,
                            .NotificationCenter = Make<NotificationCenterStandIn>(),
                            .AppEvents = reports,
                            .CrashReporter = reports};
    AddPrivacyStandIns(services);
    AddAccountStandIns(services);
    AddVideoStandIns(services);
    return services;
}

void StandIns::TapNotification(const NuvraNotification& notification) {
    dynamic_cast<NotificationCenterStandIn&>(*NativeServices::Current().NotificationCenter).Tap(notification);
}

} // namespace corvane
