#pragma once

#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/layout/layout_groups.h"

namespace corvane {

// An item of a SmartScrollSimple.
class ISmartScrollSimpleItem {
public:
    virtual ~ISmartScrollSimpleItem() = default;
    virtual void SetData(const Ptr<Object>& data) = 0;
    virtual void ResetData() = 0;
};

// A scroll view that makes the objects of its data a line at a time as it is scrolled toward its end, and keeps them:
// new data goes to the objects that exist, by position. The layout of its content places them. For very long lists,
// SmartScroll recycles instead.
class SmartScrollSimple final : public ScrollView {
public:
    static void Describe(Fields<SmartScrollSimple>& f);

    // The objects of one list are distinct.
    void SetData(std::vector<Ptr<Object>> data);
    // Makes the lines up to it, and brings it to the top at the end of the frame; the top for data not shown.
    void ScrollToItem(const Ptr<Object>& data);
    int SpawnedCount() const { return static_cast<int>(_goTemp.size()); }
    Ref<SceneObject> ObjectOf(const Ptr<Object>& data) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Axis() const { return Vertical ? 1 : 0; }
    float Padding(int axis) const;
    float Spacing(int axis) const;
    float ItemLength(int axis) const;
    float ScrolledAlong() const;
    int ItemsInLineCount() const;
    int GetItemsCount() const;
    bool CanAddItem() const;
    void AddItem();
    void TryAddItem(Vector2 position);
    void TryLoopAddItem();
    Routine ScrollTo(Ref<SceneObject> object);

    Ref<SceneObject> _itemPrefab;
    Ref<LayoutGroup> _layout;
    int _additionalLine = 0;
    std::vector<std::pair<Ptr<Object>, Ref<SceneObject>>> _items;
    std::vector<Ref<SceneObject>> _goTemp;
    std::vector<Ptr<Object>> _data;
    int _lastSpawnedIndex = -1;
    int _scrollToIndex = -1;
    RoutineHandle _scrolling;
};

} // namespace corvane
