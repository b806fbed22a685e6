#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// clang-format off
// A key by its meaning on the player's keyboard. Letters, digits and function keys each lie in a row. Shift, Control
// and Alt stand for either of the two. Escape is the back key.
enum class KeyCode {
    None, Escape, Return, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down, Shift, Control, Alt, BackQuote, Minus, Equals,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
CORVANE_ENUM(KeyCode,
    None, Escape, Return, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down, Shift, Control, Alt, BackQuote, Minus, Equals,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12)
// clang-format on

inline constexpr size_t KeyCodeCount = static_cast<size_t>(KeyCode::F12) + 1;

} // namespace corvane
