#pragma once

#include "base/math/color.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/windows/popup.h"
#include "game/model/economy/rewards/reward_result_base.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class Label;

// The promo code: the player types it through the text dialog, sees it in groups, and sends it. A code that the server
// takes closes the popup and shows its rewards; a refused one stays with the reason in the hint until it changes.
class PromoCodePopup final : public PopupContent {
public:
    using FailReason = PromocodeFailReason;

    static constexpr std::string_view AllowChars = "QWERTYUIOPASDFGHJKLZXCVBNM1234567890";
    static constexpr int CodeParts = 3;
    static constexpr int CodePartSize = 4;
    static constexpr int CodeSize = CodeParts * CodePartSize;

    class Data final : public PopupContentData {
    public:
        std::optional<std::string> Code; // Cleaned; none when cleared.
        bool Error = false;              // The last submission was refused.
        FailReason ErrorType = FailReason::None;
    };

    struct ErrorCode {
        FailReason Code = FailReason::None;
        std::string Text; // A key.

        static void Describe(Fields<ErrorCode>& f);
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<PromoCodePopup>& f);

    // Upper case, only the allowed characters, at most CodeSize of them.
    static std::string ParseCode(std::string_view text);
    // In groups of CodePartSize, at most CodeParts of them, joined by the separator.
    static std::string FormatCode(std::string_view code, std::string_view separator);

    void ActionInputClick();
    void ActionClearClick();
    void ActionSubmitClick();
    void ActionCloseClick() { ActionClose(); }

    // The typed text as the dialog would hand it back.
    void OnInput(std::optional<std::string> result);

    void BeforeOpen() override;
    void AfterClose() override;

private:
    void UpdateWindow();
    std::string GetError(FailReason reason) const;
    void OnSubmitAnswer(const RewardResultBase::List& rewards, FailReason reason);

    Ref<Label> _inputLabel;
    Ref<SceneObject> _placeholder;
    Ref<SceneObject> _clearButton;
    Ref<Label> _hintLabel;
    Ref<ButtonController> _submitButton;
    Color _hintDefaultColor;
    Color _hintWrongColor;
    std::string _codePartSeparator = "-";
    std::string _windowTitle;
    std::string _hintTextDefault;
    std::string _hintTextWrongCode;
    std::string _submitBtnWarning;
    std::string _noEnoughSymbols;
    std::string _enterOtherCodeWarning;
    std::vector<ErrorCode> _errorsLocalizations;
    Ptr<Data> _data;
    Ptr<Object> _dialog;
    bool _waiting = false;
};

} // namespace corvane
