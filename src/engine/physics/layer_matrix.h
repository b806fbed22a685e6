#pragma once

#include "engine/scene/scene_object.h"

namespace corvane {

class LayerTable;

// The names of the layers, and which of them meet. At first none has a name and all meet. A change shows in the next
// step. A layer outside 0 to 31 throws RangeError.
class LayerMatrix {
public:
    // A mask has bit n set for layer n.
    static constexpr uint32_t All = UINT32_MAX;
    static uint32_t MaskOf(int layer);

    LayerMatrix() { _masks.fill(All); }
    // Only the pairs that the table lists meet. Throws for a layer or a name that comes twice, and for an unknown name.
    explicit LayerMatrix(const LayerTable& table);

    bool Meet(int first, int second) const { return (MaskMetBy(first) & MaskOf(second)) != 0; }
    void SetMeet(int first, int second, bool meet);
    uint32_t MaskMetBy(int layer) const;

    // Empty if it has none.
    const std::string& NameOf(int layer) const;
    std::optional<int> Find(std::string_view name) const;
    // Throws KeyError if there is none.
    int Named(std::string_view name) const;

private:
    std::array<uint32_t, SceneObject::LayerCount> _masks{};
    std::array<std::string, SceneObject::LayerCount> _names;
};

} // namespace corvane
