#pragma once

#include "game/ground/windows/button_state.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_texts.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// What the yes/no popup is opened with. The rules open it too, so it lives apart from the popup, which names it
// `PopupYesNo::Data`.
class PopupYesNoData final : public PopupContentData {
public:
    PopupYesNoLocalizationData LocalizationData;
    Action YesCallback;
    Action NoCallback;
    Action InfoCallback;
    Action CloseCallback;  // Whenever the popup begins to close.
    bool InfoMode = false; // Only the information button.
    bool YesState = true;  // False gives the yes button the no button's look, and the other way round.
    // The variables of the question, in order.
    std::optional<std::vector<std::string>> QuestionParams;
    ButtonState YesButtonState = ButtonState::CallToAction;
    ButtonState NoButtonState = ButtonState::Cancel;
};

} // namespace corvane
