#pragma once

#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/insets.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll_item.h"

#include <optional>

namespace corvane {

// A list over any number of data items that keeps views only for those in view: a view that scrolls out is given the
// item that scrolls in, in the same frame. It can snap an item to a marker and bring an item into view. Its layouts
// are SmartScroll, a line, and SmartScrollGrid, rows of several.
//
// Positions along the list are read as for a vertical one, from the top: a horizontal list reads the x of its
// content, its snap point, its speed and its drags the other way round, and widths for heights.
class SmartScrollBase : public Component, public IDragHandler {
public:
    static constexpr float ArrivedWithinSquared = 0.1f;

    Ref<SmartScrollItemBase> ItemPrefab;
    float Spacing = 0;
    bool SnapToItem = false;
    Ref<RectTransform> PositionToSnap;
    float SnapSpeed = 50;
    bool FirstSibling = false;
    bool SortSibling = false;
    bool UpToDownSibling = false;
    float ScrollToSelectSpeed = 15;
    Insets Padding;
    std::string PoolName;

    // After every frame's rearrangement.
    Signal<ScrollView&> ChangePosition;

    static void Describe(Fields<SmartScrollBase>& f);

    void SetData(std::vector<Ptr<Object>> data);
    const std::vector<Ptr<Object>>& Data() const { return _data; }
    // On the next frame: at once, or gliding there.
    void ShowItem(int index, bool immediately);
    // -1 without a snap point. Not limited to the data.
    int SnapIndex() const;
    Vector2 GetItemPosition(const Ptr<Object>& item) const;
    void ResetScrollPosition();

    bool Horizontal() const { return _scroll && _scroll->Horizontal; }
    float ViewportSize() const { return _viewportSize; }
    float ViewportHeight() const { return _viewportHeight; }
    float ItemSize() const { return _itemSize; }
    Vector2 ItemVSize() const { return _itemVSize; }
    int ViewCount() const { return static_cast<int>(_childs.size()); }
    Ref<SmartScrollItemBase> ViewOf(int index) const;

    virtual int StartIndex() const = 0;
    virtual int LastIndex() const = 0;
    virtual Vector2 GetItemPosition(int index) const = 0;

    void OnCreate() override;
    void OnTick() override;
    void OnLateTick() override;

    void OnBeginDrag(PointerEvent& event) override { _scrollTarget.reset(); }
    void OnDrag(PointerEvent& event) override;

protected:
    virtual void OnSizeUpdate() {}
    virtual bool AutoSize() const = 0;
    virtual float FullSize() = 0;

    int Count() const { return static_cast<int>(_data.size()); }
    float Along(Vector2 vector) const { return Horizontal() ? -vector.x : vector.y; }
    // How far the content has scrolled past its leading padding.
    float Shift() const;
    float Lead() const { return Horizontal() ? Padding.Left : Padding.Top; }
    float Trail() const { return Horizontal() ? Padding.Right : Padding.Bottom; }
    float Side() const { return Horizontal() ? Padding.Top : Padding.Left; }
    float Across() const { return Horizontal() ? Padding.Top + Padding.Bottom : Padding.Left + Padding.Right; }

    float _itemSize = 0;
    Vector2 _itemVSize;
    float _viewportSize = 0;
    float _viewportHeight = 0;

private:
    Vector2 ContentPosition() const;
    void SetContentAlong(float along);
    float ContentLength() const;
    void UpdateSizeAndSelectedIndex();
    bool UpdateSize();
    void ReArrangeItems();
    void RemoveAllItems();
    void AddItem(int index, Ref<SmartScrollItemBase> view, int num);
    Ref<SmartScrollItemBase> SpawnNewPrefab();
    void SetItemPosition(SmartScrollItemBase& view, Vector2 position) const;
    void Release(const Ref<SmartScrollItemBase>& view) const;
    void JumpToSelectedIndex(int index, bool smooth);
    void ScrollSmoothToTarget();
    void UpdateSnapTarget();
    void SnapMove(float delta);
    void StopBoth();
    void SetTarget(float along);

    Ref<ScrollView> _scroll;
    Ref<ScrollView> _scrollCustom;
    Ref<RectTransform> _container;
    Ref<RectTransform> _viewport;
    std::vector<Ptr<Object>> _data;
    std::vector<std::pair<int, Ref<SmartScrollItemBase>>> _childs;
    std::vector<Ref<SmartScrollItemBase>> _free;
    std::optional<float> _targetPos;
    float _velocity = 0;
    std::optional<Vector2> _scrollTarget;
    std::optional<Vector2> _snapPoint;
    bool _forceUpdateSizeAfterEnable = false;
    bool _isLateMoveToSelectedIndex = false;
    int _saveSelectedIndex = 0;
    bool _moveToIndexImmediately = false;
};

// One item a line.
class SmartScroll final : public SmartScrollBase {
public:
    int StartIndex() const override;
    int LastIndex() const override;
    using SmartScrollBase::GetItemPosition;
    Vector2 GetItemPosition(int index) const override;

protected:
    void OnSizeUpdate() override;
    bool AutoSize() const override { return true; }
    float FullSize() override;

private:
    float Step() const { return _itemSize + Spacing; }

    float _scrollSpacing = 0;
    float _sideSpacing = 0;
};

// Rows of several items, each as large as the template.
class SmartScrollGrid final : public SmartScrollBase {
public:
    bool AutoSpacing = false;
    bool UseAutoSpacingForRows = false;
    bool UseAutoSpacingForSide = false;
    bool CenterRowItems = false;
    bool SidePadding = false;

    static void Describe(Fields<SmartScrollGrid>& f);

    int StartIndex() const override;
    int LastIndex() const override;
    using SmartScrollBase::GetItemPosition;
    Vector2 GetItemPosition(int index) const override;
    int RowSize() const { return _rowSize; }

protected:
    void OnSizeUpdate() override { CalculateSpacingsAndRowSize(); }
    bool AutoSize() const override { return false; }
    float FullSize() override;

private:
    void CalculateSpacingsAndRowSize();
    float Step() const { return _itemSize + _rowSpacing; }

    float _gridSpacing = 0;
    float _sideSpacing = 0;
    float _scrollSpacing = 0;
    float _rowSpacing = 0;
    int _rowSize = 1;
};

} // namespace corvane
