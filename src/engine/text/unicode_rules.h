#pragma once

#include <cstdint>
#include <span>
#include <vector>

// What Unicode says about direction, scripts and line breaks, over code points.
namespace corvane::Unicode {

// Each character's embedding level: odd runs from right to left. A paragraph takes the direction of its first letter.
void FindLevels(std::span<const char32_t> text, std::vector<uint8_t>& levels);

// The indices of one line's characters from left to right.
void FindVisualOrder(std::span<const uint8_t> levels, std::vector<int32_t>& order);

// For each character, whether a line may begin with it.
void FindLineBreaks(std::span<const char32_t> text, std::vector<bool>& breaks);

// A number for the character's script; 0 for digits, punctuation and marks, which go with their neighbours.
int ScriptOf(char32_t character);

// Combining marks, joiners and selectors: they stay in the face of the character before them.
bool IsAttached(char32_t character);

// White space at which a line can end.
bool IsSpace(char32_t character);

bool IsControl(char32_t character);

} // namespace corvane::Unicode
