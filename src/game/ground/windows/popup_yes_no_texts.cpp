/*
 * Names the five text keys of a yes/no popup for the field system; none is marked required, so a
 * text may be left empty.
 */
#include "game/ground/windows/popup_yes_no_texts.h"

#include "base/fields/fields.h"

namespace corvane {

void PopupYesNoLocalizationData::Describe(Fields<PopupYesNoLocalizationData>& f) {
    f("HeaderText", &PopupYesNoLocalizationData::HeaderText);
    f("QuestionText", &PopupYesNoLocalizationData::QuestionText);
    f("YesText", &PopupYesNoLocalizationData::YesText);
    f("NoText", &PopupYesNoLocalizationData::NoText);
    f("InfoText", &PopupYesNoLocalizationData::InfoText);
}

} // namespace corvane
