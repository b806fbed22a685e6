#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// The look of a button. NotSet is never a button's own: configs use it for "no custom state".
enum class ButtonState : int32_t {
    Normal = 0,
    Disabled = 1,
    CallToAction = 2,
    Cancel = 3,
    Social = 4,
    GlowEffect = 5,
    NotSet = 999,
};
CORVANE_ENUM(ButtonState, Normal, Disabled, CallToAction, Cancel, Social, GlowEffect, NotSet)

} // namespace corvane
