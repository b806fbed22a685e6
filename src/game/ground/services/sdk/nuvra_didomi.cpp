/*
 * Ties a NuvraDidomiEventListener to the native consent SDK: native events pass through a
 * main-thread proxy to Raise, which turns them into the listener's signals.
 */
#include "game/ground/services/sdk/nuvra_didomi.h"

#include "game/ground/services/sdk/nuvra_do_on_main_thread.h"

namespace corvane {

void NuvraDidomiEventListener::Raise(INativeDidomi::Event event, std::optional<std::string> errorMessage) {
    using enum INativeDidomi::Event;
    switch (event) {
    case ready: return Ready();
    case consentChanged: return ConsentChanged();
    case showNotice: return ShowNotice();
    case hideNotice: return HideNotice();
    case showPreferences: return ShowPreferences();
    case hidePreferences: return HidePreferences();
    // The message counts for this event alone; a missing one becomes empty text.
    case error: return Error(errorMessage.value_or(""));
    }
}

void NuvraDidomi::AddEventListener(NuvraDidomiEventListener& listener) {
    // A proxy already present means that the listener is registered, so adding it twice does not
    // double its events.
    if (listener._proxy)
        return;
    const Callback<void(INativeDidomi::Event, std::optional<std::string>)> raise(&listener,
                                                                                 &NuvraDidomiEventListener::Raise);
    // Kept in the listener because removal must hand back this same pointer.
    listener._proxy = std::make_shared<INativeDidomi::Listener::element_type>(NuvraDoOnMainThread::Proxy(raise));
    Native().addEventListener(listener._proxy);
}

void NuvraDidomi::RemoveEventListener(NuvraDidomiEventListener& listener) {
    // The move leaves _proxy null, so a second removal does nothing and the listener can be added
    // again.
    if (const INativeDidomi::Listener proxy = std::move(listener._proxy))
        Native().removeEventListener(proxy);
}

void NuvraDidomi::ShowPreferences(Views view) {
    // Any view other than the two named here opens the purposes page.
    Native().showPreferences(view == Views::Vendors                        ? "VENDORS"
                             : view == Views::SensitivePersonalInformation ? "SENSITIVE_PERSONAL_INFORMATION"
                                                                           : "PURPOSES");
}

} // namespace corvane
