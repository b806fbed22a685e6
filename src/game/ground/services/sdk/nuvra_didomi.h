#pragma once

#include "game/ground/services/sdk/native_services.h"

namespace corvane {

// The events of the consent platform, on the main thread.
class NuvraDidomiEventListener final : public Object {
public:
    Signal<> ConsentChanged, Ready, HideNotice, ShowNotice, HidePreferences, ShowPreferences;
    Signal<const std::string& /*errorMessage*/> Error;

private:
    friend class NuvraDidomi;

    void Raise(INativeDidomi::Event event, std::optional<std::string> errorMessage);

    INativeDidomi::Listener _proxy; // Set while it is added.
};

// The SDK's wrapper around the consent platform.
class NuvraDidomi {
public:
    enum class Views { Purposes, SensitivePersonalInformation, Vendors };

    static std::optional<NuvraDidomiUserStatus> UserStatus() { return Native().getUserStatus(); }
    static bool IsConsentRequired() { return Native().isConsentRequired(); }
    static bool HasAcceptedAdvertising() { return Native().hasAcceptedAdvertising(); }
    static bool HasAcceptedPersonalizedAdvertising() { return Native().hasAcceptedPersonalizedAdvertising(); }
    static bool HasAcceptedAgreement() { return Native().hasAcceptedAgreement(); }

    // Both may be repeated.
    static void AddEventListener(NuvraDidomiEventListener& listener);
    static void RemoveEventListener(NuvraDidomiEventListener& listener);

    static void Setup(const NuvraDidomiInitializeParameters& parameters) { Native().setup(parameters); }
    static void ShowNotice() { Native().showNotice(); }
    static void ShowPreferences(Views view);

private:
    static INativeDidomi& Native() { return *NativeServices::Current().Didomi; }
};

} // namespace corvane
