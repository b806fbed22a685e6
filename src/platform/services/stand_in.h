#pragma once

#include "base/format.h"
#include "engine/scene/system.h"
#include "game/ground/foundation/dispatcher/timer_controller.h"
#include "game/ground/services/sdk/native_services.h"

#include <deque>
#include <map>

namespace corvane {

// What the stand-ins for outside SDKs share: a record of the calls they got, and a clock for their late answers. It
// belongs to the world, so it runs on through the client's restarts.
class StandIns final : public System {
public:
    static constexpr Phase RunsIn = Phase::Loading;

    // By id. A desktop shows none of them.
    std::map<int, NuvraNotification> PendingNotifications;

    StandIns();
    static StandIns& Current();

    // The latest calls, as "name(argument, argument)". Secrets are left out.
    const std::deque<std::string>& Calls() const { return _calls; }

    template <class... A>
    static void Record(std::string_view name, const A&... arguments) {
        Current().Add(name, {Args("{0}", arguments)...});
    }

    // In unscaled seconds.
    static void After(float seconds, Action action);
    // Whether the launch setting "Services.Silent" lists this question, which then gets no answer.
    static bool IsSilent(std::string_view question);
    // A provider signs out by itself and tells its listener, as if the player had done so outside the game.
    static void SignOut(std::string_view socialId);
    // The player taps a notification, with whatever payload it carries. Before the game listens, the tap is the one
    // that starts it.
    static void TapNotification(const NuvraNotification& notification);

    void Run() override { _timers.Update(); }

private:
    void Add(std::string_view name, const std::vector<std::string>& arguments);

    std::deque<std::string> _calls;
    TimerController _timers;
};

// Stand-ins for every outside SDK. They contact nobody, and keep what they must remember in the preferences. Launch
// settings steer them:
//
//     Services.Agreement     accept (the default) or refuse
//     Services.Consent       if set, consent is required, and these comma-separated purposes are what the player gives
//     Services.Silent        any of agreement, consent-setup, consent and device-id
//     Services.Video         watched (the default), skipped, failed, late or none
//     Services.SignInFails   comma-separated social ids of providers whose sign-in fails
//     Services.GeoIp         answer (the default) or fail
//     Services.Country       what the location service answers, "US" unless set
//
// Every sign-in provider is there, and all but the one of sign-in with Apple are available. A provider gives the same
// user id on the same device from a sign-in and when asked for the current user.
NativeServices MakeStandInServices();

void AddPrivacyStandIns(NativeServices& services);
void AddAccountStandIns(NativeServices& services);
void AddVideoStandIns(NativeServices& services);

} // namespace corvane
