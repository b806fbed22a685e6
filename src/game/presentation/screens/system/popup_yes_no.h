#pragma once

#include "base/format.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_data.h"

#include <any>

namespace corvane {

// The content of the shared popup that asks a question with a yes and a no button, or tells something with one button.
// Open it in the shell with a Popup::Data that names PopupYesNo::Prefab() and carries a PopupYesNo::Data.
class ButtonController;

class PopupYesNo final : public PopupContent {
public:
    using LocalizationData = PopupYesNoLocalizationData;
    using Data = PopupYesNoData;

    static const SceneObjectLinkSafe& Prefab();

    static void Describe(Fields<PopupYesNo>& f);

    void SetQuestion(std::string_view text);
    std::string GetQuestionText() const;

    void ActionYesClicked() { Answer(&Data::YesCallback); }
    void ActionNoClicked() { Answer(&Data::NoCallback); }
    void ActionInfoClicked() { Answer(&Data::InfoCallback); }

    void BeforeOpen() override;
    void BeforeClose() override;

private:
    void Answer(Action Data::* callback);
    // The look of a state, with the ink that reads on it.
    void SetState(ButtonController& button, ButtonState state) const;

    Ref<Label> _question;
    Ref<ButtonController> _yesButton;
    Ref<ButtonController> _noButton;
    Ref<ButtonController> _infoButton;
    Color _normalInk;
    Color _callToActionInk;
    Color _cancelInk;
};

} // namespace corvane
