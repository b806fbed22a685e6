#include "base/text.h"
#include "engine/assets/preferences.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/services/nuvra_didomi_controller.h"
#include "platform/services/stand_in.h"

namespace corvane {
namespace {

class GdprStandIn final : public Object, public INativeGdpr {
public:
    void setup(const std::string& appId, const std::string&) override { StandIns::Record("gdpr.setup", appId); }
    void onlyEU(bool value) override { StandIns::Record("onlyEU", value); }

    void setOnShowListener(std::function<void()> accepted, std::function<void(NativeError)> failed) override {
        _accepted = std::move(accepted);
        _failed = std::move(failed);
    }

    // Silence leaves the completion uncalled too. Otherwise the listener hears the outcome before
    // the completion does, and the completion gets an empty error on acceptance.
    void showAgreement(const NuvraGDPRShowParams&, std::function<void(MaybeNativeError)> completion) override {
        StandIns::Record("showAgreement");
        if (StandIns::IsSilent("agreement"))
            return;
        MaybeNativeError error;
        // Only the exact word "refuse" refuses; another value, such as "refused", counts as
        // acceptance.
        if (LaunchSettings::Text("Services.Agreement", "accept") == "refuse")
            error = {"GDPR", 1, "The agreement was refused"};
        if (error && _failed)
            _failed(*error);
        if (!error && _accepted)
            _accepted();
        if (completion)
            completion(error);
    }

    bool shouldShowCCPAButton() override { return true; }
    CCPAUserPreference getCurrentCCPAUserPreference() override {
        return static_cast<CCPAUserPreference>(Preferences::Current().GetInt(SharingKey));
    }
    void setUserChangedCCPAPreferences(CCPAUserPreference value) override {
        // The enum's number is what gets stored, so renumbering CCPAUserPreference would change
        // the meaning of choices already kept.
        Preferences::Current().SetInt(SharingKey, static_cast<int>(value));
    }
    void resetModule() override { StandIns::Record("resetModule"); }

private:
    static constexpr std::string_view SharingKey = "Services.NotSharing";

    std::function<void()> _accepted;
    std::function<void(NativeError)> _failed;
};

class DidomiStandIn final : public Object, public INativeDidomi {
public:
    std::optional<NuvraDidomiUserStatus> getUserStatus() override { return _status; }
    bool isConsentRequired() override { return Choice().has_value(); }
    // True once a notice or the preferences were answered, even if every purpose was declined.
    bool hasAcceptedAgreement() override { return _asked; }
    bool hasAcceptedAdvertising() override { return IsGiven(Purposes[0]); }
    bool hasAcceptedPersonalizedAdvertising() override {
        return std::ranges::all_of(Purposes, [this](auto purpose) { return IsGiven(purpose); });
    }

    void addEventListener(Listener listener) override { _listeners.push_back(std::move(listener)); }
    void removeEventListener(const Listener& listener) override { std::erase(_listeners, listener); }

    void setup(const NuvraDidomiInitializeParameters& parameters) override {
        StandIns::Record("didomi.setup", parameters.NoticeId);
        if (!StandIns::IsSilent("consent-setup"))
            Raise(Event::ready);
    }
    void showNotice() override {
        StandIns::Record("showNotice");
        Ask(Event::showNotice, Event::hideNotice);
    }
    void showPreferences(std::string_view view) override {
        StandIns::Record("showPreferences", view);
        Ask(Event::showPreferences, Event::hidePreferences);
    }

private:
    // The order matters: hasAcceptedAdvertising looks at the first entry alone, while the
    // personalized check wants all three.
    static constexpr std::string_view Purposes[] = {NuvraDidomiController::CookiesConsentId,
                                                    NuvraDidomiController::CreateAdsProfileConsentId,
                                                    NuvraDidomiController::SelectPersonalizedAdsConsentId};

    static std::optional<std::string> Choice() { return LaunchSettings::Find("Services.Consent"); }
    bool IsGiven(std::string_view purpose) const {
        return _status.Purposes.Consent.Enabled.contains(std::string(purpose));
    }

    void Ask(Event shown, Event hidden) {
        Raise(shown);
        if (StandIns::IsSilent("consent"))
            return;
        const std::string choice = Choice().value_or("");
        const auto given = Text::Split(choice, ',');
        // Starts from empty sets, so a purpose declined now does not linger in Enabled from an
        // earlier answer.
        NuvraDidomiIds& consent = _status.Purposes.Consent = {};
        // If the setting lists just the first purpose, Enabled gets one id and Disabled two, so
        // advertising is accepted but personalized advertising is not. Listed names outside
        // Purposes are ignored.
        for (const std::string_view purpose : Purposes)
            (std::ranges::count(given, purpose) > 0 ? consent.Enabled : consent.Disabled).emplace(purpose);
        // Status and flag are in place before the events, so a listener that queries them on
        // consentChanged sees the new answer.
        _asked = true;
        Raise(Event::consentChanged);
        Raise(hidden);
    }

    void Raise(Event event) const {
        for (const Listener& listener : _listeners)
            (*listener)(event, std::nullopt);
    }

    std::vector<Listener> _listeners;
    NuvraDidomiUserStatus _status;
    bool _asked = false;
};

} // namespace

void AddPrivacyStandIns(NativeServices& services) {
    services.Gdpr = Make<GdprStandIn>();
    services.Didomi = Make<DidomiStandIn>();
}

} // namespace corvane
