#pragma once

#include "base/fields/describe.h"

#include <string>

namespace corvane {

// The texts of a yes/no popup, as keys of the string table. An empty button key takes the lobby's default. Configs
// below the windows hold it, so it lives apart from the popup; the popup names it `PopupYesNo::LocalizationData`.
struct PopupYesNoLocalizationData {
    std::string HeaderText;
    std::string QuestionText;
    std::string YesText;
    std::string NoText;
    std::string InfoText;

    static void Describe(Fields<PopupYesNoLocalizationData>& f);
};

} // namespace corvane
