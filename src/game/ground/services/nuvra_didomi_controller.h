#pragma once

#include "game/ground/app/singleton.h"
#include "game/ground/services/sdk/nuvra_didomi.h"

namespace corvane {

enum class ConsentStatus { NotGiven, PersonalizedNotGiven, Given };
CORVANE_ENUM(ConsentStatus, NotGiven, PersonalizedNotGiven, Given)

// Drives the consent platform, and reduces the player's choices to the one status that advertising goes by.
class NuvraDidomiController final : public Singleton<NuvraDidomiController> {
public:
    static constexpr std::string_view CookiesConsentId = "cookies";
    static constexpr std::string_view CreateAdsProfileConsentId = "create_ads_profile";
    static constexpr std::string_view SelectPersonalizedAdsConsentId = "select_personalized_ads";

    NuvraDidomiController() { AddListeners(); }

    // Calls back with whether the platform became ready.
    void Setup(Callback<void(bool ready)> callback);
    // Calls back once no window of the platform is open any more.
    void RequestConsent(Callback<void(ConsentStatus)> callback);
    void ShowPreferences();

    bool IsConsentRequired() const { return NuvraDidomi::IsConsentRequired(); }
    bool HasAcceptedAgreement() const { return NuvraDidomi::HasAcceptedAgreement(); }
    ConsentStatus Status() const;

private:
    void DoRelease() override { RemoveListeners(); }
    void AddListeners();
    void RemoveListeners();

    void OnReady();
    void OnError(const std::string& message);
    void OnWindowShown(std::string_view event, bool& isActive);
    void OnWindowHidden(std::string_view event, bool& isActive);
    void ShowRequestWindow() const;
    void CompleteRequestConsent();
    void CompleteWaitingForReady() { std::exchange(_setupCallback, nullptr)(_didomiReady); }

    NuvraDidomiEventListener _nuvraDidomiEventListener;
    Callback<void(bool)> _setupCallback;
    Callback<void(ConsentStatus)> _requestConsentCallback;
    bool _didomiReady = false;
    bool _isNoticeWindowActive = false;
    bool _isPreferencesWindowActive = false;
};

} // namespace corvane
