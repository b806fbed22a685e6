// A table of texts, as a pack brings it, with each of its texts filled in under every rule for plurals and used as a
// format. Only our own errors may come out of a text that is wrong.

#include "base/bytes.h"
#include "base/format.h"
#include "base/log.h"
#include "game/ground/content/strings/language_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    LanguageData table;
    try {
        table = ParseLanguageData(AsText(ByteSpan(data, size)));
    } catch (const FormatError&) {
        return 0;
    }
    const int count = 21, negative = -3;
    const std::string name = "Vega";
    const double share = 0.5;
    const FormatArgument variables[] = {FormatArgument(count), FormatArgument(name), FormatArgument(negative),
                                        FormatArgument(share)};
    for (const DeviceLanguage language :
         {DeviceLanguage::English, DeviceLanguage::Russian, DeviceLanguage::French, DeviceLanguage::Japanese}) {
        const LanguageDictionary dictionary(language, table);
        for (const auto& [key, text] : table) {
            try {
                dictionary.Fill(text, variables);
            } catch (const Error&) {
            }
        }
    }
    for (const auto& [key, text] : table) {
        try {
            ArgsFromList(text, variables);
        } catch (const FormatError&) {
        }
    }
    return 0;
}
