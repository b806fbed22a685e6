/*
 * Shortens large numbers and writes colours as rich-text values.
 */
#include "game/ground/content/strings/number_formatter.h"

#include "base/format.h"
#include "base/math/color.h"
#include "base/numbers.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/strings/string_system.h"

#include <algorithm>

namespace corvane {

std::string NumberFormatter::SetNumToK(float num) {
    // 9999.5 still counts as below the limit and rounds up to "10000", without the suffix.
    if (num < AbbreviatedFrom)
        return ToText(CeilToLong(num));
    // 123456 gives 124 thousands, shown as "124", or in Japanese as 124 / 10 = "12.4", each
    // followed by the suffix.
    const int64_t thousands = CeilToLong(num / 1000.0);
    const bool japanese = Settings::Instance()->SelectedLanguage() == DeviceLanguage::Japanese;
    const std::string number = japanese ? Args("{0:N1}", thousands / 10.0) : ToText(thousands);
    return number + "<size=70%>" + Localized("number_to_k") + "</size>";
}

std::string ColorUtility::ToRGBHex(Color color) {
    return Args("#{0:X2}{1:X2}{2:X2}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
}

uint8_t ColorUtility::ToByte(float f) {
    return Saturate<uint8_t>(f * 255.0);
}

} // namespace corvane
