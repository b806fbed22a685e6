/*
 * Registers a popup type whose header key and launch method are described by name, and applies
 * that header before opening.
 */
#include "game/screens/lobby/launch_popup.h"

#include "base/fields/fields.h"

namespace corvane {

void LaunchPopup::Describe(Fields<LaunchPopup>& f) {
    f.Base<PopupContent>();
    f("HeaderKey", &LaunchPopup::_headerKey);
    f.Method("Launch", &LaunchPopup::Launch);
}

const Registered<LaunchPopup> registered;

void LaunchPopup::BeforeOpen() {
    // With no setter or an empty key, this leaves the header as it was.
    if (SetPopupHeader && !_headerKey.empty())
        SetPopupHeader(_headerKey);
}

void LaunchPopup::Launch() {
    NotBuilt("the launch of a mission");
}

} // namespace corvane
