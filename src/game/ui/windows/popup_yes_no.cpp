/*
 * Fills a question popup from its data when it opens and runs the data's callbacks as it is
 * answered and closed. The data's InfoMode chooses between a pair of yes and no buttons and a
 * single info button.
 */
#include "game/ui/windows/popup_yes_no.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/content/strings/string_system.h"
#include "game/screens/lobby/lobby_config.h"
#include "game/ui/framework/ui_prefab_config.h"

namespace corvane {

// The code below uses these parts without a null check, so each has to stay required.
void PopupYesNo::Describe(Fields<PopupYesNo>& f) {
    f.Base<PopupContent>();
    f("Question", &PopupYesNo::_question).Required();
    f("YesButton", &PopupYesNo::_yesButton).Required();
    f("NoButton", &PopupYesNo::_noButton).Required();
    f("InfoButton", &PopupYesNo::_infoButton).Required();
    f("YesLabel", &PopupYesNo::_yesLabel).Required();
    f("NoLabel", &PopupYesNo::_noLabel).Required();
    f("InfoLabel", &PopupYesNo::_infoLabel).Required();
    f.Method("ActionYesClicked", &PopupYesNo::ActionYesClicked);
    f.Method("ActionNoClicked", &PopupYesNo::ActionNoClicked);
    f.Method("ActionInfoClicked", &PopupYesNo::ActionInfoClicked);
}

const Registered<PopupYesNo> registered;

namespace {

// The popup's own key, or the lobby's default where it has none.
std::string ButtonText(const std::string& key, std::string PopupYesNo::LocalizationData::* field) {
    if (!key.empty())
        return Localized(key);
    // Only button texts fall back to the lobby's defaults; the header and question do not. With no
    // defaults either, the button's label is empty.
    const std::optional<PopupYesNo::LocalizationData>& defaults = LobbyConfig::Instance()->PopupYesNoDefaultData;
    return defaults ? Localized((*defaults).*field) : "";
}

} // namespace

const SceneObjectLinkSafe& PopupYesNo::Prefab() {
    return UIPrefabConfig::Instance()->PopupYesNo;
}

void PopupYesNo::BeforeOpen() {
    const Ptr<Data> data = GetData<Data>();
    // Without data, the popup opens with the texts and buttons it already has.
    if (!data)
        return;
    const LocalizationData& texts = data->LocalizationData;
    if (SetPopupHeader)
        SetPopupHeader(texts.HeaderText);
    // The values are passed on in the order given. Without them the question is plain localized
    // text, and no variables are filled in.
    if (data->QuestionParams) {
        std::vector<FormatArgument> variables;
        for (const std::string& value : *data->QuestionParams)
            variables.emplace_back(value);
        SetQuestion(StringSystem::Strings->GetValueWithVariables(texts.QuestionText, variables));
    } else {
        SetQuestion(Localized(texts.QuestionText));
    }
    // Both states are set each time, so nothing depends on how the buttons stood before.
    _yesButton->SetActive(!data->InfoMode);
    _noButton->SetActive(!data->InfoMode);
    _infoButton->SetActive(data->InfoMode);
    if (data->InfoMode) {
        _infoLabel->SetText(ButtonText(texts.InfoText, &LocalizationData::InfoText));
    } else {
        _yesLabel->SetText(ButtonText(texts.YesText, &LocalizationData::YesText));
        _noLabel->SetText(ButtonText(texts.NoText, &LocalizationData::NoText));
    }
}

// This callback is not told which answer was given, so it suits only work that is due however the
// popup goes.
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

// The member pointer names which of the data's actions to run. It runs before the popup is asked
// to close, and an unset one is skipped, so the button still closes the popup.
void PopupYesNo::Answer(Action Data::* callback) {
    if (const Ptr<Data> data = GetData<Data>(); data && (*data).*callback)
        ((*data).*callback)();
    ActionClose();
}

} // namespace corvane
