/*
 * Takes a promo code through a text dialog, keeps it cleaned in the popup's data and sends it once
 * it has twelve characters. Typing, clearing and a refused answer change that data and then call
 * UpdateWindow, which works out the texts, colours and buttons afresh from it. A submission raises
 * _waiting and the load window, and OnSubmitAnswer lowers both before it either closes the popup
 * for the rewards or stores the refusal.
 */
#include "game/presentation/screens/settings/promo_code_popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/input_dialog.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>
#include <cctype>

namespace corvane {

void PromoCodePopup::ErrorCode::Describe(Fields<ErrorCode>& f) {
    f("Code", &ErrorCode::Code);
    f("Text", &ErrorCode::Text);
}

// The five required references are the ones UpdateWindow uses without a null check, so a new
// reference used that way belongs among them.
void PromoCodePopup::Describe(Fields<PromoCodePopup>& f) {
    f.Base<PopupContent>();
    f("InputLabel", &PromoCodePopup::_inputLabel).Required();
    f("Placeholder", &PromoCodePopup::_placeholder).Required();
    f("ClearButton", &PromoCodePopup::_clearButton).Required();
    f("HintLabel", &PromoCodePopup::_hintLabel).Required();
    f("SubmitButton", &PromoCodePopup::_submitButton).Required();
    f("HintDefaultColor", &PromoCodePopup::_hintDefaultColor);
    f("HintWrongColor", &PromoCodePopup::_hintWrongColor);
    f("CodePartSeparator", &PromoCodePopup::_codePartSeparator);
    f("WindowTitle", &PromoCodePopup::_windowTitle);
    f("HintTextDefault", &PromoCodePopup::_hintTextDefault);
    f("HintTextWrongCode", &PromoCodePopup::_hintTextWrongCode);
    f("SubmitBtnWarning", &PromoCodePopup::_submitBtnWarning);
    f("NoEnoughSymbols", &PromoCodePopup::_noEnoughSymbols);
    f("EnterOtherCodeWarning", &PromoCodePopup::_enterOtherCodeWarning);
    f("ErrorsLocalizations", &PromoCodePopup::_errorsLocalizations);
    f.Method("ActionInputClick", &PromoCodePopup::ActionInputClick);
    f.Method("ActionClearClick", &PromoCodePopup::ActionClearClick);
    f.Method("ActionSubmitClick", &PromoCodePopup::ActionSubmitClick);
    f.Method("ActionCloseClick", &PromoCodePopup::ActionCloseClick);
}

const Registered<PromoCodePopup> registeredPromoCodePopup;

namespace {

constexpr float LoadingLifetime = 999999; // Seconds: the answer closes it.

} // namespace

const SceneObjectLinkSafe& PromoCodePopup::Prefab() {
    return UIPrefabConfig::Instance()->PromoCodeWindow;
}

// "ab-12 cd" becomes "AB12CD": characters outside AllowChars are dropped, not refused, so a result
// shorter than CodeSize, even an empty one, is normal.
std::string PromoCodePopup::ParseCode(std::string_view text) {
    std::string code;
    for (const char c : text) {
        // toupper is undefined for negative values other than EOF, and plain char may be signed,
        // hence the cast to unsigned char.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Bytes of other scripts are never among the allowed ones, so they drop out whole.
        if ((static_cast<unsigned char>(c) < 0x80) && AllowChars.find(upper) != std::string_view::npos)
            code.push_back(upper);
        if (code.size() == static_cast<size_t>(CodeSize))
            break;
    }
    return code;
}

std::string PromoCodePopup::FormatCode(std::string_view code, std::string_view separator) {
    if (code.empty())
        return {};
    // Rounds up, so five characters need (5 + 3) / 4 = 2 groups and "ABCDE" becomes "ABCD-E" with
    // a "-" separator. The minimum drops whatever goes beyond the third group.
    const size_t groups = std::min<size_t>(CodeParts, (code.size() + CodePartSize - 1) / CodePartSize);
    std::string text;
    for (size_t i = 0; i < groups; ++i) {
        if (i > 0)
            text.append(separator);
        text.append(code.substr(i * CodePartSize, CodePartSize));
    }
    return text;
}

void PromoCodePopup::BeforeOpen() {
    // The other methods use _data without a check, so an opener that passes none gets an empty
    // object.
    _data = GetData<Data>();
    if (!_data)
        _data = Make<Data>();
    if (SetPopupHeader)
        SetPopupHeader(_windowTitle);
    UpdateWindow();
}

void PromoCodePopup::AfterClose() {
    _dialog = nullptr;
}

void PromoCodePopup::UpdateWindow() {
    const bool empty = !_data->Code || _data->Code->empty();
    const bool complete = !empty && _data->Code->size() == static_cast<size_t>(CodeSize);
    _inputLabel->Node().SetActive(!empty);
    _placeholder->SetActive(empty);
    _clearButton->SetActive(!empty);
    // A refusal outranks an empty field, which outranks an incomplete code. Seven characters
    // without an error give _noEnoughSymbols; a refused full code gives _enterOtherCodeWarning.
    _submitButton->WarningDisabledText = Localized(_data->Error ? _enterOtherCodeWarning
                                                   : empty      ? _submitBtnWarning
                                                                : _noEnoughSymbols);
    // A refused code still has its full length, so the error has to block it too, or the same code
    // could be sent again unchanged.
    const bool canSubmit = complete && !_data->Error;
    _submitButton->SetEnabled(canSubmit);
    _submitButton->SetState(canSubmit ? ButtonState::CallToAction : ButtonState::Disabled);
    _hintLabel->SetText(Localized(_data->Error ? GetError(_data->ErrorType) : _hintTextDefault));
    _hintLabel->SetColor(_data->Error ? _hintWrongColor : _hintDefaultColor);
    _inputLabel->SetText(FormatCode(_data->Code.value_or(""), _codePartSeparator));
}

// The first entry for a reason wins, and a reason without an entry gets the general wrong-code
// key. The caller localizes the result.
std::string PromoCodePopup::GetError(FailReason reason) const {
    const auto found = std::ranges::find(_errorsLocalizations, reason, &ErrorCode::Code);
    return found != _errorsLocalizations.end() ? found->Text : _hintTextWrongCode;
}

void PromoCodePopup::ActionInputClick() {
    // The dialog starts with the grouped text, and ParseCode strips the separators afterwards. A
    // separator containing a character from AllowChars would end up in the code.
    _dialog = InputDialog::Open(FormatCode(_data->Code.value_or(""), _codePartSeparator),
                                {this, [this](std::optional<std::string> result) { OnInput(std::move(result)); }},
                                _windowTitle);
}

void PromoCodePopup::OnInput(std::optional<std::string> result) {
    // A cancelled dialog leaves the code and its error as they are.
    if (!result)
        return;
    _data->Code = ParseCode(*result);
    _data->Error = false;
    _data->ErrorType = FailReason::None;
    UpdateWindow();
}

void PromoCodePopup::ActionClearClick() {
    _data->Code.reset();
    _data->Error = false;
    UpdateWindow();
}

void PromoCodePopup::ActionSubmitClick() {
    const Ref<IServerManager> server = AppController::Server();
    if (_waiting || !server || !_data->Code || _data->Code->size() != static_cast<size_t>(CodeSize))
        return;
    // Raised before the request goes out, so that an answer delivered during the call itself isn't
    // followed by a flag left raised.
    _waiting = true;
    LoadWindow::ShowSingle(LoadingLifetime, {});
    server->GetPromoRewards(
        *_data->Code, {this, [this](RewardResults rewards, FailReason reason) { OnSubmitAnswer(rewards, reason); }});
}

void PromoCodePopup::OnSubmitAnswer(const RewardResultBase::List& rewards, FailReason reason) {
    _waiting = false;
    LoadWindow::HideSingle();
    if (reason != FailReason::None) {
        _data->Error = true;
        _data->ErrorType = reason;
        UpdateWindow();
        return;
    }
    ActionClose();
    CommonRewardsContainer container;
    CommonRewardsContainerExtensions::AddRewards(container, rewards, false);
    container.ShowRewards();
}

} // namespace corvane
