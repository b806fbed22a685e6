/*
 * Fills a question popup from its data and runs the callback of the button pressed. BeforeOpen
 * sets the header, the question and the buttons, or a single button in info mode; a click goes
 * through Answer, which calls back and then closes. BeforeClose runs the close callback whether or
 * not an answer came before, so one popup may run both.
 */
#include "game/presentation/screens/system/popup_yes_no.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/lobby/lobby_config.h"

namespace corvane {

void PopupYesNo::Describe(Fields<PopupYesNo>& f) {
    f.Base<PopupContent>();
    f("Question", &PopupYesNo::_question).Required();
    f("YesButton", &PopupYesNo::_yesButton).Required();
    f("NoButton", &PopupYesNo::_noButton).Required();
    f("InfoButton", &PopupYesNo::_infoButton).Required();
    f("NormalInk", &PopupYesNo::_normalInk);
    f("CallToActionInk", &PopupYesNo::_callToActionInk);
    f("CancelInk", &PopupYesNo::_cancelInk);
    f.Method("ActionYesClicked", &PopupYesNo::ActionYesClicked);
    f.Method("ActionNoClicked", &PopupYesNo::ActionNoClicked);
    f.Method("ActionInfoClicked", &PopupYesNo::ActionInfoClicked);
}

const Registered<PopupYesNo> registered;

namespace {

constexpr float LabelSize = 25; // Only for a label that was empty: one with words keeps its size.

// The popup's own key, or the lobby's default where it has none.
std::string ButtonText(const std::string& key, std::string PopupYesNo::LocalizationData::* field) {
    if (!key.empty())
        return Localized(key);
    const std::optional<PopupYesNo::LocalizationData>& defaults = LobbyConfig::Instance()->PopupYesNoDefaultData;
    // `field` picks the default that belongs to the same button as the key; without defaults the
    // text is empty.
    return defaults ? Localized((*defaults).*field) : "";
}

} // namespace

const SceneObjectLinkSafe& PopupYesNo::Prefab() {
    return UIPrefabConfig::Instance()->PopupYesNo;
}

void PopupYesNo::BeforeOpen() {
    const Ptr<Data> data = GetData<Data>();
    // Without data the popup keeps the texts and buttons it already has.
    if (!data)
        return;
    const LocalizationData& texts = data->LocalizationData;
    // The header text is handed on as it stands, while the question is localized here.
    if (SetPopupHeader)
        SetPopupHeader(texts.HeaderText);
    if (data->QuestionParams) {
        std::vector<FormatArgument> variables;
        for (const std::string& value : *data->QuestionParams)
            variables.emplace_back(value);
        SetQuestion(StringSystem::Strings->GetValueWithVariables(texts.QuestionText, variables));
    } else {
        SetQuestion(Localized(texts.QuestionText));
    }
    // All three are set in either mode, so that nothing is left over from an earlier opening in
    // the other one.
    _yesButton->Node().SetActive(!data->InfoMode);
    _noButton->Node().SetActive(!data->InfoMode);
    _infoButton->Node().SetActive(data->InfoMode);
    if (data->InfoMode) {
        SetState(*_infoButton, ButtonState::Normal);
        _infoButton->SetText(ButtonText(texts.InfoText, &LocalizationData::InfoText), LabelSize);
    } else {
        // `YesState` tells which button gets which look: with CallToAction for yes and Cancel for
        // no, a false one makes the yes button Cancel and the no button CallToAction. The
        // callbacks are not swapped.
        SetState(*_yesButton, data->YesState ? data->YesButtonState : data->NoButtonState);
        SetState(*_noButton, data->YesState ? data->NoButtonState : data->YesButtonState);
        _yesButton->SetText(ButtonText(texts.YesText, &LocalizationData::YesText), LabelSize);
        _noButton->SetText(ButtonText(texts.NoText, &LocalizationData::NoText), LabelSize);
    }
}

void PopupYesNo::SetState(ButtonController& button, ButtonState state) const {
    button.SetState(state);
    // The state is set on a button without a label too; only the ink needs one.
    if (!button.Text)
        return;
    switch (state) {
    case ButtonState::CallToAction: button.Text->SetColor(_callToActionInk); break;
    case ButtonState::Cancel: button.Text->SetColor(_cancelInk); break;
    default: button.Text->SetColor(_normalInk); break;
    }
}

void PopupYesNo::BeforeClose() {
    if (const Ptr<Data> data = GetData<Data>(); data && data->CloseCallback)
        data->CloseCallback();
}

void PopupYesNo::SetQuestion(std::string_view text) {
    _question->SetText(text);
}

std::string PopupYesNo::GetQuestionText() const {
    return _question->Text();
}

void PopupYesNo::Answer(Action Data::* callback) {
    // The callback runs before the popup is told to close, and the local pointer holds the data
    // during the call. With no callback set, the button just closes.
    if (const Ptr<Data> data = GetData<Data>(); data && (*data).*callback)
        ((*data).*callback)();
    ActionClose();
}

} // namespace corvane
