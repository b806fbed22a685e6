/*
 * Turns registered drawables into an ordered picture, with sorting groups as a tree whose branches
 * are drawn as units. Each drawable stores the slot of its entry, so removal needs no search and
 * leaves a gap that UpdateVisibility may close later. Draw gathers the items of one camera, sorts
 * them so that siblings lie together, then walks the tree from the top. Items name groups by their
 * index in _groups, so groups must not be added or removed between gathering and the end of the
 * walk.
 */
#include "engine/graphics/drawing/render_queue.h"

#include "base/prefetch.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/renderers/sorting_group.h"
#include "engine/graphics/renderers/sprite_mask.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace corvane {

namespace {

// Lower is drawn earlier.
float RankByDistance(const Camera* camera, const View& view, Vector3 position, bool isOpaque) {
    if (!camera || (isOpaque && camera->OpaqueSort == OpaqueSortMode::NoDistanceSort))
        return 0;
    const Vector3 offset = position - view.Position;
    // With a Forward of (0, 0, 1), an offset of (3, 0, 4) ranks as 5 in perspective and as 4 by
    // depth.
    const float distance = camera->TransparencySort == TransparencySortMode::Perspective
                               ? offset.Length()
                               : Vector3::Dot(offset, view.Forward);
    // A NaN compares false with everything, which would break the ordering that the sort in Draw
    // relies on.
    if (std::isnan(distance))
        return 0;
    // Opaque things at 3 and 10 are drawn near first; transparent ones become -3 and -10, so the
    // far one comes first.
    return isOpaque ? distance : -distance;
}

} // namespace

void RenderQueue::Add(Drawable& drawable) {
    if (drawable._slot != Drawable::Unlisted)
        return;
    drawable._slot = _entries.size();
    _entries.push_back({&drawable, nullptr});
}

void RenderQueue::Remove(Drawable& drawable) {
    if (drawable._slot == Drawable::Unlisted)
        return;
    // This needs the entry, so it must come before the entry is cleared.
    if (Renderer* renderer = _entries[drawable._slot].AsRenderer)
        _renderers.Remove(*renderer);
    // Emptying the entry in place keeps the slots of all others valid.
    _entries[std::exchange(drawable._slot, Drawable::Unlisted)] = {};
    ++_gaps;
}

void RenderQueue::AddRenderer(Renderer& renderer) {
    Add(renderer);
    // Add ignores a drawable that is already listed, so this test is what keeps a renderer from
    // entering _renderers twice.
    if (Entry& entry = _entries[renderer._slot]; !entry.AsRenderer) {
        entry.AsRenderer = &renderer;
        _renderers.Add(renderer);
    }
}

void RenderQueue::AddGroup(SortingGroup& group) {
    const SceneObject* node = &group.Node();
    // Keeps _groups sorted by object address for the binary search in GroupOver. Of two groups on
    // one object, the one added first is found.
    _groups.insert(std::ranges::upper_bound(_groups, node, {}, &Group::Node), {node, &group});
}

void RenderQueue::RemoveGroup(SortingGroup& group) {
    std::erase_if(_groups, [&](const Group& entry) { return entry.Settings == &group; });
}

void RenderQueue::AddMask(SpriteMask& mask) {
    _masks.push_back(&mask);
}

void RenderQueue::RemoveMask(SpriteMask& mask) {
    std::erase(_masks, &mask);
}

void RenderQueue::CloseGaps() {
    // Closing the gaps writes its slot into every drawable, a line of each of thousands of renderers in a battle whose
    // bullets end at every step. The gaps change no order (the walks skip them, and the slots of the others keep their
    // order), so they wait until they are a quarter of the entries.
    if (_gaps == 0 || _gaps < _entries.size() / 4)
        return;
    // Of 100 entries, 24 gaps still wait and 25 are closed. With fewer than four entries a single
    // gap is enough.
    _gaps = 0;
    std::erase_if(_entries, [](const Entry& entry) { return !entry.Source; });
    for (size_t slot = 0; slot < _entries.size(); ++slot)
        _entries[slot].Source->_slot = slot;
}

void RenderQueue::UpdateVisibility(std::span<const Ref<Camera>> cameras) {
    CloseGaps();
    _eyes.clear();
    for (const Ref<Camera>& camera : cameras)
        _eyes.push_back({camera->GetFrustum(), camera->CullingMask});

    const auto isSeen = [&](const Renderer& renderer) {
        const Bounds bounds = renderer.WorldBounds();
        const int layer = renderer.Node().Layer();
        // A mask of 5 (binary 101) admits layers 0 and 2. With no cameras nothing is seen, so
        // visible renderers turn invisible.
        return std::ranges::any_of(
            _eyes, [&](const Eye& eye) { return (eye.CullingMask >> layer & 1) && eye.Sight.Intersects(bounds); });
    };
    // A renderer lies elsewhere on the heap than its entry, and its object elsewhere again: the renderer is fetched two
    // turns of the look-ahead before its test, and its object one. They are visited in the order of memory, and those
    // that turned are told in the order of the entries.
    constexpr size_t ahead = 8;
    constexpr size_t rendererBytes = 256;
    _renderers.TidyWhenWorth();
    const std::span<Renderer* const> renderers = _renderers.Items();
    for (size_t i = 0; i < renderers.size(); ++i) {
        if (i + 2 * ahead < renderers.size())
            Prefetch(renderers[i + 2 * ahead], rendererBytes);
        if (i + ahead < renderers.size())
            if (const Renderer* soon = renderers[i + ahead]; soon && !soon->IsBeingDestroyed())
                PrefetchWhole(soon->Node());
        Renderer* renderer = renderers[i];
        if (renderer && isSeen(*renderer) != renderer->IsVisible())
            _turned.push_back(renderer);
    }
    std::ranges::sort(_turned, {}, [](const Renderer* renderer) { return renderer->_slot; });
    for (Renderer* renderer : _turned)
        _changed.push_back(renderer);
    _turned.clear();

    // Listeners may enable, disable or destroy anything, so they are told only after the walk.
    for (const Ref<Renderer>& renderer : _changed)
        if (renderer && renderer->IsActiveAndEnabled())
            renderer->SetVisible(!renderer->IsVisible());
    _changed.clear();
}

void RenderQueue::Draw(const Camera* camera, DrawList& list) {
    Gather(camera, list);
    // Parent comes first because DrawMembers finds the members of a group by binary search. One
    // slot yields at most one item per parent, so the slot settles every tie and the sort need not
    // be stable.
    std::ranges::sort(_items, [](const Item& a, const Item& b) {
        return std::tie(a.Parent, a.IsTransparent, a.Layer, a.Order, a.Rank, a.Slot) <
               std::tie(b.Parent, b.IsTransparent, b.Layer, b.Order, b.Rank, b.Slot);
    });
    DrawMembers(NoGroup, list);
}

void RenderQueue::Gather(const Camera* camera, const DrawList& list) {
    const View& view = list.GetView();
    const Frustum frustum = Frustum::FromMatrix(view.Projection * view.WorldToView);
    _items.clear();
    for (Group& group : _groups)
        group.IsQueued = false;

    for (size_t slot = 0; slot < _entries.size(); ++slot) {
        Drawable* source = _entries[slot].Source;
        const std::optional<DrawOrder> order = source ? source->OrderFor(camera, frustum) : std::nullopt;
        if (!order)
            continue;
        // The search starts at the drawable's own object, so a group on that object holds it too.
        int index = GroupOver(order->Node);
        _items.push_back({index, !order->IsOpaque, order->Layer, order->Order,
                          RankByDistance(camera, view, order->Position, order->IsOpaque), slot, source, NoGroup,
                          order->Masking});

        // A group takes its place when its first member is met.
        while (index != NoGroup && !std::exchange(_groups[index].IsQueued, true)) {
            const Group& group = _groups[index];
            // Starting at the object itself would make the group its own parent, and the walk from
            // the top would never reach it.
            const int parent = GroupOver(group.Node->Parent().Get());
            // With group B inside A, the first member of B queues itself, B and A; a second member
            // queues only itself, since a queued group has its outer groups queued already. A
            // group counts as transparent, so it follows its opaque siblings.
            _items.push_back({parent, true, group.Settings->SortingLayer, group.Settings->SortingOrder,
                              RankByDistance(camera, view, group.Node->Position(), false), slot, nullptr, index});
            index = parent;
        }
    }
}

int RenderQueue::GroupOver(const SceneObject* node) const {
    for (; node && !_groups.empty(); node = node->Parent().Get()) {
        const auto found = std::ranges::lower_bound(_groups, node, {}, &Group::Node);
        if (found != _groups.end() && found->Node == node)
            return static_cast<int>(found - _groups.begin());
    }
    return NoGroup;
}

void RenderQueue::DrawMembers(int group, DrawList& list) {
    MaskInteraction masking = MaskInteraction::None;
    for (const Item& item : std::ranges::equal_range(_items, group, {}, &Item::Parent)) {
        // Neighbours with the same masking share one mask, which is built again only when the
        // masking changes.
        if (item.Masking != masking) {
            list.PopAll();
            masking = item.Masking;
            BeginMasking(masking, group, list);
        }
        // A group item carries no masking, so the list holds no mask of this level when the nested
        // call begins, and the PopAll at its end takes nothing from this one.
        if (!item.Source) {
            DrawMembers(item.GroupIndex, list);
        } else if (!Guarded([&] { item.Source->Draw(list); },
                            [&] { return LocationOf(dynamic_cast<Object*>(item.Source)); })) {
            // A failed drawing may leave clips or masks behind. Resetting masking as well makes
            // the next masked item build its mask anew.
            list.PopAll();
            masking = MaskInteraction::None;
        }
    }
    list.PopAll();
}

void RenderQueue::BeginMasking(MaskInteraction masking, int group, DrawList& list) {
    if (masking == MaskInteraction::None)
        return;
    list.BeginMask();
    for (const SpriteMask* mask : _masks) {
        // A mask under no group applies everywhere. One under a group never touches top-level
        // items, and reaches the members of a group only if that group's object passes IsInside.
        const int scope = GroupOver(&mask->Node());
        if (scope == NoGroup || (group != NoGroup && _groups[group].Node->IsInside(*_groups[scope].Node)))
            mask->DrawShape(list);
    }
    // The mask stays in force after this; DrawMembers takes it off with PopAll.
    list.EndMask(masking == MaskInteraction::VisibleInside ? DrawList::MaskSide::Inside : DrawList::MaskSide::Outside);
}

} // namespace corvane
