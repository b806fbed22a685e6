#pragma once

#include "base/address_order.h"
#include "base/object.h"
#include "engine/graphics/drawing/drawable.h"
#include "engine/graphics/renderers/renderer.h"

#include <span>
#include <vector>

namespace corvane {

class Renderer;
class SortingGroup;
class SpriteMask;

// Knows all that can be drawn. For each camera it picks what is in view, puts it in order and has it drawn.
class RenderQueue {
public:
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    // A renderer is also told whether it is seen.
    void AddRenderer(Renderer& renderer);
    void AddGroup(SortingGroup& group);
    void RemoveGroup(SortingGroup& group);
    void AddMask(SpriteMask& mask);
    void RemoveMask(SpriteMask& mask);

    void UpdateVisibility(std::span<const Ref<Camera>> cameras);
    // A null camera draws the overlay.
    void Draw(const Camera* camera, DrawList& list);

private:
    static constexpr int NoGroup = -1;

    struct Entry {
        Drawable* Source; // Null once removed.
        Renderer* AsRenderer;
    };

    struct Group {
        const SceneObject* Node;
        SortingGroup* Settings;
        bool IsQueued = false;
    };

    // A drawable or a group, inside a group or at the top.
    struct Item {
        int Parent;
        bool IsTransparent;
        SortingLayer Layer;
        int Order;
        float Rank; // By distance.
        size_t Slot;
        Drawable* Source; // Null for a group.
        int GroupIndex;
        MaskInteraction Masking;
    };

    struct Eye {
        Frustum Sight;
        int CullingMask;
    };

    void CloseGaps();
    void Gather(const Camera* camera, const DrawList& list);
    int GroupOver(const SceneObject* node) const;
    void DrawMembers(int group, DrawList& list);
    void BeginMasking(MaskInteraction masking, int group, DrawList& list);

    std::vector<Entry> _entries; // In the order of adding.
    // The renderers among them, for the test of what is seen, which visits them in the order of memory.
    AddressOrdered<Renderer, &Renderer::_visibilitySlot> _renderers;
    size_t _gaps = 0;
    std::vector<Group> _groups; // By the address of their objects.
    std::vector<SpriteMask*> _masks;

    std::vector<Item> _items;
    std::vector<Eye> _eyes;
    std::vector<Renderer*> _turned; // Seen or no longer, as the walk found them.
    std::vector<Ref<Renderer>> _changed;
};

} // namespace corvane
