#pragma once

#include "game/ui/framework/popup.h"

namespace corvane {

// The question before a sortie, in the popup shell.
class LaunchPopup final : public PopupContent {
public:
    static void Describe(Fields<LaunchPopup>& f);

    void BeforeOpen() override;

private:
    void Launch();

    std::string _headerKey;
};

} // namespace corvane
