/*
 * Follows the consent platform's events and answers two waiting callbacks. Setup stores one that
 * OnReady or OnError completes; RequestConsent stores another and opens a window, and the hide
 * events complete it when neither window is active. Status derives a single result from the
 * enabled purposes and stays NotGiven until OnReady has run. The constructor attaches the
 * listeners, so they are in place before Setup starts the platform.
 */
#include "game/ground/services/nuvra_didomi_controller.h"

#include "game/ground/services/nuvra_config.h"

namespace corvane {
namespace {

template <class... Values>
void Note(std::string_view format, const Values&... values) {
    Log::Info("[NuvraDidomiManager] " + Args(format, values...));
}

// A missing user status is replaced by a default one, so callers see no choices instead of having
// to handle its absence.
NuvraDidomiIds ConsentByPurpose() {
    return NuvraDidomi::UserStatus().value_or(NuvraDidomiUserStatus()).Purposes.Consent;
}

} // namespace

void NuvraDidomiController::AddListeners() {
    Note("AddListeners");
    NuvraDidomiEventListener& events = _nuvraDidomiEventListener;
    events.Ready.Add(this, &NuvraDidomiController::OnReady);
    events.Error.Add(this, &NuvraDidomiController::OnError);
    events.ConsentChanged.Add(this, [this] { Note("OnConsentChanged Status={0}", Status()); });
    events.ShowNotice.Add(this, [this] { OnWindowShown("OnShowNotice", _isNoticeWindowActive); });
    events.HideNotice.Add(this, [this] { OnWindowHidden("OnHideNotice Status={0}", _isNoticeWindowActive); });
    events.ShowPreferences.Add(this, [this] { OnWindowShown("OnShowPreferences", _isPreferencesWindowActive); });
    events.HidePreferences.Add(this,
                               [this] { OnWindowHidden("OnHidePreferences Status={0}", _isPreferencesWindowActive); });
    NuvraDidomi::AddEventListener(events);
}

void NuvraDidomiController::RemoveListeners() {
    Note("RemoveListeners");
    NuvraDidomi::RemoveEventListener(_nuvraDidomiEventListener);
}

void NuvraDidomiController::Setup(Callback<void(bool)> callback) {
    if (_didomiReady)
        callback(true);
    // Stored before the platform is started, so an event raised during that call would already
    // find it.
    _setupCallback = std::move(callback);
    const Ptr<NuvraConfig> config = NuvraConfig::Instance();
    NuvraDidomi::Setup({.ApiKey = config->ConsentKey(), .NoticeId = config->DidomiNoticeId});
}

void NuvraDidomiController::RequestConsent(Callback<void(ConsentStatus)> callback) {
    Note("RequestConsent didomiReady={0}", _didomiReady);
    // Covers the case where no consent is required too, as Status then reports Given.
    // PersonalizedNotGiven does not stop here, so the player is asked again.
    if (Status() == ConsentStatus::Given)
        return callback(ConsentStatus::Given);
    _requestConsentCallback = std::move(callback);
    ShowRequestWindow();
}

void NuvraDidomiController::ShowPreferences() {
    if (_didomiReady)
        ShowRequestWindow();
}

void NuvraDidomiController::ShowRequestWindow() const {
    const NuvraDidomiIds chosen = ConsentByPurpose();
    // With no purpose either enabled or disabled the player has yet to choose and gets the notice.
    // A single recorded choice, even a refusal, leads to the preferences instead.
    if (chosen.Enabled.empty() && chosen.Disabled.empty())
        NuvraDidomi::ShowNotice();
    else
        NuvraDidomi::ShowPreferences(NuvraDidomi::Views::Purposes);
}

// Cookies decide first, then both advertising purposes together. With "cookies" and
// "create_ads_profile" enabled the result is PersonalizedNotGiven; adding
// "select_personalized_ads" makes it Given; without "cookies" it is NotGiven whatever else is
// enabled.
ConsentStatus NuvraDidomiController::Status() const {
    if (!_didomiReady)
        return ConsentStatus::NotGiven;
    if (!IsConsentRequired())
        return ConsentStatus::Given;

    const std::set<std::string> enabled = ConsentByPurpose().Enabled;
    const auto given = [&](std::string_view purpose) { return enabled.contains(std::string(purpose)); };
    const bool cookiesGiven = given(CookiesConsentId);
    const bool personalizedGiven = given(CreateAdsProfileConsentId) && given(SelectPersonalizedAdsConsentId);
    for (const std::string& purpose : enabled)
        Note("Consent Enabled: {0}", purpose);
    Note("cookiesGiven={0}", cookiesGiven);
    Note("personalizedGiven={0}", personalizedGiven);
    // The platform's own two verdicts are only logged for comparison and don't affect the result.
    Note("HasAcceptedAdvertising={0}", NuvraDidomi::HasAcceptedAdvertising());
    Note("HasAcceptedPersonalizedAdvertising={0}", NuvraDidomi::HasAcceptedPersonalizedAdvertising());

    if (!cookiesGiven)
        return ConsentStatus::NotGiven;
    return personalizedGiven ? ConsentStatus::Given : ConsentStatus::PersonalizedNotGiven;
}

void NuvraDidomiController::OnReady() {
    Note("OnReady IsConsentRequired={0}", IsConsentRequired());
    // Must be set before the callback is completed, because its value is what the callback
    // receives.
    _didomiReady = true;
    CompleteWaitingForReady();
}

// Leaves _didomiReady as it is, so an error before OnReady reports false to the waiting callback.
void NuvraDidomiController::OnError(const std::string& message) {
    Note("OnError: {0}", message);
    CompleteWaitingForReady();
}

void NuvraDidomiController::OnWindowShown(std::string_view event, bool& isActive) {
    Note(event);
    isActive = true;
}

// The flag has to drop before the completion check, which would otherwise still count this window
// as open.
void NuvraDidomiController::OnWindowHidden(std::string_view event, bool& isActive) {
    Note(event, Status());
    isActive = false;
    CompleteRequestConsent();
}

void NuvraDidomiController::CompleteRequestConsent() {
    const ConsentStatus status = Status();
    Note("CompleteRequestConsent Status={0} _isNoticeWindowActive={1} _isPreferencesWindowActive={2}", status,
         _isNoticeWindowActive, _isPreferencesWindowActive);
    // If the preferences are open when the notice hides, nothing is called until they hide too.
    // The exchange empties the member before the call, so a callback that starts a new request
    // doesn't have its successor wiped.
    if (!_isNoticeWindowActive && !_isPreferencesWindowActive)
        std::exchange(_requestConsentCallback, nullptr)(status);
}

} // namespace corvane
