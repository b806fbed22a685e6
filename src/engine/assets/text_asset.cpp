/*
 * Describes a text asset's fields, those of Asset and Text, and registers it.
 */
#include "engine/assets/text_asset.h"

#include "base/fields/fields.h"

namespace corvane {

void TextAsset::Describe(Fields<TextAsset>& f) {
    f.Base<Asset>();
    f("Text", &TextAsset::Text);
}

const Registered<TextAsset> registered;

} // namespace corvane
