#pragma once

#include "base/date_time.h"
#include "base/math/color.h"
#include "game/ground/windows/popup.h"

#include <string>

namespace corvane {

class ButtonController;
class Label;

// The device's and the server's UTC offsets, and sending the device's to the server once the change's cooldown is
// over and the two differ.
class LocalTimeSettingsPopup final : public PopupContent {
public:
    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<LocalTimeSettingsPopup>& f);

    // "GMT+5.30" for five and a half hours ahead.
    static std::string FormatSpan(TimeSpan offset);

    void Refresh();
    void OnSyncClicked();
    void OnCancelClicked() { ActionClose(); }

    void BeforeOpen() override;
    void OnDisable() override;

private:
    void OnSecond();

    Ref<ButtonController> _syncButton;
    Ref<Label> _description;
    Ref<Label> _nextSync;
    Color AvailableTextColorCommon;
    Color AvailableTextColorActive;
    std::string _popupHeader;
    std::string _descriptionTextString;
    std::string _nextSyncTextString;
    std::string _matchWarningString;
    std::string _unavailableWarningString;
};

} // namespace corvane
