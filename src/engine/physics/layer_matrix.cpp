/*
 * Keeps one mask for each layer and sets a pair in both masks at once, so that a question about
 * the pair may start from either layer. Layer numbers go through IndexOf, which throws before a
 * bad one can index an array or shift a bit.
 */
#include "engine/physics/layer_matrix.h"

#include "engine/physics/layer_table.h"

namespace corvane {
namespace {

size_t IndexOf(int layer) {
    if (layer < 0 || layer >= SceneObject::LayerCount)
        throw RangeError(Args("There is no layer {0}", layer));
    return static_cast<size_t>(layer);
}

} // namespace

LayerMatrix::LayerMatrix(const LayerTable& table) {
    for (const LayerRow& row : table.Layers) {
        if (!NameOf(row.Layer).empty() || Find(row.Name))
            throw KeyError(Args("{0} repeats layer {1} or its name {2}", table.Location(), row.Layer, row.Name));
        _names[IndexOf(row.Layer)] = row.Name;
    }
    // Waits until every name is in, since a row may name a layer that a later row brings. The
    // masks start at zero here.
    for (const LayerRow& row : table.Layers) {
        for (const std::string& name : row.Meets)
            SetMeet(row.Layer, Named(name), true);
    }
}

uint32_t LayerMatrix::MaskOf(int layer) {
    return 1u << IndexOf(layer);
}

// Meeting of 1 and 3 sets bit 3 in mask 1 and bit 1 in mask 3.
void LayerMatrix::SetMeet(int first, int second, bool meet) {
    const auto set = [meet](uint32_t& mask, uint32_t bit) { mask = meet ? mask | bit : mask & ~bit; };
    set(_masks[IndexOf(first)], MaskOf(second));
    set(_masks[IndexOf(second)], MaskOf(first));
}

uint32_t LayerMatrix::MaskMetBy(int layer) const {
    return _masks[IndexOf(layer)];
}

const std::string& LayerMatrix::NameOf(int layer) const {
    return _names[IndexOf(layer)];
}

std::optional<int> LayerMatrix::Find(std::string_view name) const {
    const auto found = std::ranges::find(_names, name);
    // Unnamed layers hold empty strings, which an empty name would match.
    if (name.empty() || found == _names.end())
        return std::nullopt;
    return static_cast<int>(found - _names.begin());
}

int LayerMatrix::Named(std::string_view name) const {
    if (const std::optional<int> layer = Find(name))
        return *layer;
    throw KeyError(Args("There is no layer named {0}", name));
}

} // namespace corvane
