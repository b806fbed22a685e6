#pragma once

#include "base/math/color.h"
#include "engine/tweens/ease.h"

#include <string>

namespace corvane {

// What the client's own machinery reads of the one global balance record: the battle's margins of the screen, the
// shade and motion of windows, the nickname rules, whether config packs update, and a default title. The record,
// MechanicConfig, derives from it and lists these fields among its own; it plugs in the way to its loaded instance.
struct MechanicConfigBase {
    int MaxNicknameLength = 16; // Both in 16-bit units.
    int MinNicknameLength = 5;
    // The characters that a nickname keeps, as the inside of a bracket expression; empty keeps all.
    std::string NickNameFilterRegExp = R"(\w\.\s@-)";
    bool SkipConfigUpdate = true;
    // The shares of the screen's height that the battle keeps free.
    float TopScreenOffset = 0.05f;
    float BottomScreenOffset = 0.03f;
    Color BackImageColor; // Of the shade behind a window.
    // How windows open and close, unless a window says otherwise.
    float OpenWindowTweenTime = 0; // Seconds.
    Ease OpenAlphaEase = Ease::Unset;
    Ease OpenScaleEase = Ease::Unset;
    float CloseWindowTweenTime = 0;
    Ease CloseAlphaEase = Ease::Unset;
    Ease CloseScaleEase = Ease::Unset;
    std::string DefaultTitle; // Of a group in the rewards popup.

    // The loaded record; throws, as MechanicConfig::Instance does, when there is none.
    static const MechanicConfigBase& Current();

    // Set by the record's own code.
    static inline const MechanicConfigBase& (*Loaded)() = nullptr;
};

} // namespace corvane
