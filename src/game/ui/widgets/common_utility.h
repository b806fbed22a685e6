#pragma once

#include <string>

namespace corvane::CommonUtility {

// 1994 is "MCMXCIV"; below 1 it is empty, and from 4000 on the thousands repeat M.
std::string ToRomanNumeral(int number);

} // namespace corvane::CommonUtility
