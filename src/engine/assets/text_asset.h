#pragma once

#include "engine/assets/asset.h"

namespace corvane {

// A file of the content folder as it stands, such as a string table.
class TextAsset : public Asset {
public:
    std::string Text;

    static void Describe(Fields<TextAsset>& f);
};

} // namespace corvane
