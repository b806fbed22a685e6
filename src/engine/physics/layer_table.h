#pragma once

#include "engine/assets/asset.h"

#include <vector>

namespace corvane {

// One layer of a LayerTable.
struct LayerRow {
    int Layer = 0;
    std::string Name;
    // Names of layers. Meeting is mutual, so it is enough for one of two rows to say so.
    std::vector<std::string> Meets;

    static void Describe(Fields<LayerRow>& f);
};

// What a game's content says about its layers: their names, and which of them meet. See LayerMatrix.
class LayerTable final : public Asset {
public:
    static void Describe(Fields<LayerTable>& f);

    std::vector<LayerRow> Layers;
};

} // namespace corvane
