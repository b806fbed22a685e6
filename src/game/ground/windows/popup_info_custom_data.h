#pragma once

#include "game/ground/windows/popup.h"

#include <string>

namespace corvane {

// Fixed texts for the small info popup, shown as they stand.
class PopupInfoCustomData final : public PopupContentData {
public:
    std::string Header;
    std::string Description;
    std::string Count;
};

} // namespace corvane
