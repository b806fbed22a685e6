/*
 * Turns anchors, pivot, size and margins into a rectangle around the object's origin and a local
 * position for the object. A setter first folds margins and outside moves into plain position and
 * size, then writes its value and calls Place. Place asks the parent for its rectangle, which may
 * place the parent first, and when its own rectangle changes it places the children, tells the
 * canvas elements and marks the layout. So changes run down the tree at once, while layouts are
 * only marked for later. A rectangle that was never placed, or was placed under another parent, is
 * placed when it is first read.
 */
#include "engine/canvas/rect_transform.h"

#include "base/class_cast.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"

namespace corvane {
namespace {

// In the order of AnchorPreset. The pivot is the middle of each box.
constexpr Rect PresetBoxes[] = {
    {0, 1, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0},    {0, 0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}, {1, 0.5f, 0, 0},
    {0, 0, 0, 0}, {0.5f, 0, 0, 0}, {1, 0, 0, 0},    {0, 0, 1, 1},    {0, 1, 1, 0},       {0, 0, 1, 0},
    {0, 0, 0, 1}, {1, 0, 0, 1},    {0, 0.5f, 1, 0}, {0.5f, 0, 0, 1},
};

Rect BoxOf(AnchorPreset preset) {
    // A value outside the enum, even a negative one, takes the last box.
    return PresetBoxes[std::min(static_cast<size_t>(preset), std::size(PresetBoxes) - 1)];
}

template <class Convert>
Rect BoxAround(Rect rect, Convert convert) {
    Vector2 min = convert(rect.Min());
    Vector2 max = min;
    // All four corners count, since on a turned rectangle any of them can be the outermost.
    for (const Vector2 share : {Vector2::Up, Vector2::One, Vector2::Right}) {
        const Vector2 corner = convert(rect.NormalizedToPoint(share));
        min = Vector2::Min(min, corner);
        max = Vector2::Max(max, corner);
    }
    return Rect::FromMinMax(min, max);
}

const Registered<RectTransform> registered;

} // namespace

void Insets::Describe(Fields<Insets>& f) {
    f.Positional();
    f("Left", &Insets::Left);
    f("Top", &Insets::Top);
    f("Right", &Insets::Right);
    f("Bottom", &Insets::Bottom);
}

void RectTransform::Describe(Fields<RectTransform>& f) {
    f("Anchor", &RectTransform::_preset);
    f("AnchorMin", &RectTransform::_anchorMin);
    f("AnchorMax", &RectTransform::_anchorMax);
    f("Pivot", &RectTransform::_pivot);
    f("Position", &RectTransform::_position);
    f("Size", &RectTransform::_size);
    f("Margins", &RectTransform::_margins);
    f("PlacedAt", &RectTransform::_placedAt);
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (RectTransform* rect = On(object))
        return *rect;
    RectTransform& rect = *object.AddComponent<RectTransform>();
    // Size and margins are still zero here, so stretched anchors make it fill the parent exactly.
    rect.SetAnchors(AnchorPreset::Stretch);
    return rect;
}

// The hit tests, the drawing and the layouts ask this of every object of a canvas in each frame, and the rectangle is
// seldom the first component: the classes that are not one are remembered, so that a search compares no names.
RectTransform* RectTransform::On(const SceneObject& object) {
    for (const Ptr<Component>& component : object.Components()) {
        if (auto* rect = ClassCast<RectTransform>(component.Get()))
            return rect;
    }
    return nullptr;
}

RectTransform* RectTransform::Parent() const {
    SceneObject* parent = Node().Parent().Get();
    if (!parent)
        return nullptr;
    if (RectTransform* rect = On(*parent))
        return rect;
    // An object that only groups others on a canvas passes its parent's rectangle on.
    return !parent->IsTemplate() && parent->GetComponentInParent<Canvas>(Inactive::Include) ? &Of(*parent) : nullptr;
}

Vector2 RectTransform::AnchorMin() const {
    return _anchorMin.value_or(BoxOf(_preset).Min());
}

Vector2 RectTransform::AnchorMax() const {
    return _anchorMax.value_or(BoxOf(_preset).Max());
}

Vector2 RectTransform::Pivot() const {
    return _pivot.value_or(BoxOf(_preset).Center());
}

Vector2 RectTransform::AnchoredPosition() const {
    // Margins push the pivot inward: TopRight with margins of 16 at the top and right has its
    // pivot at (1, 1), which gives (-16, -16).
    const Vector2 byMargins = Vector2{_margins.Left, _margins.Bottom} - Vector2::Scale(_margins.Total(), Pivot());
    return _position + byMargins + Drift();
}

Vector2 RectTransform::SizeDelta() const {
    const Vector2 span = AnchorMax() - AnchorMin();
    // Margins take from the size only where the anchors span a length. StretchBottom with Size [0,
    // 64] and Margins [16, 0, 16, 16] gives (-32, 64): 32 narrower than the parent, but still 64
    // high.
    return _size - Vector2::Scale(_margins.Total(), {span.x != 0 ? 1.0f : 0.0f, span.y != 0 ? 1.0f : 0.0f});
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    BeginChange();
    _anchorMin = min;
    _anchorMax = max;
    Place();
}

void RectTransform::SetAnchors(AnchorPreset preset) {
    BeginChange();
    _preset = preset;
    _anchorMin = _anchorMax = _pivot = std::nullopt;
    Place();
}

void RectTransform::SetPivot(Vector2 pivot) {
    BeginChange();
    _pivot = pivot;
    Place();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    BeginChange();
    _position = position;
    Place();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    BeginChange();
    _size = size;
    Place();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    BeginChange();
    _size = max - min;
    // The reverse of OffsetMin: corners (10, 10) and (110, 60) with a centred pivot give the size
    // (100, 50) and the position (60, 35).
    _position = min + Vector2::Scale(_size, Pivot());
    Place();
}

void RectTransform::SetLength(int axis, float length) {
    Vector2 size = SizeDelta();
    // The anchors already span a part: in a parent 400 wide, a stretched object of length 300
    // needs -100.
    size[axis] = length - AnchorBox().Size()[axis];
    SetSizeDelta(size);
}

void RectTransform::PlaceFromStart(int axis, float inset, float length) {
    BeginChange();
    Vector2 min = AnchorMin();
    Vector2 max = AnchorMax();
    // Both anchors go to one edge, so the size is the length itself. For y that is the top, at 1.
    min[axis] = max[axis] = axis == 0 ? 0 : 1;
    _anchorMin = min;
    _anchorMax = max;
    _size[axis] = length;
    // Since y points up, insets from the top count down: inset 20, length 50 and pivot 0.5 give
    // -20 - 50 + 25 = -45.
    _position[axis] = (axis == 0 ? inset : -inset - length) + length * Pivot()[axis];
    Place();
}

Rect RectTransform::LocalRect() const {
    if (!IsPlaced())
        const_cast<RectTransform*>(this)->Place(); // No hook reaches an object that has never been active.
    return _rect;
}

Rect RectTransform::RectIn(const SceneObject& space) const {
    // Read before the matrices, because reading it may place the object and so move it.
    const Rect rect = LocalRect();
    const Matrix4 toSpace = space.WorldToLocal() * Node().LocalToWorld();
    return BoxAround(rect, [&](Vector2 local) { return toSpace.TransformPoint(Vector3(local)).XY(); });
}

Rect RectTransform::ScreenRect() const {
    return BoxAround(LocalRect(), [this](Vector2 local) { return LocalToScreen(local); });
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    const Vector3 world = Node().TransformPoint(Vector3(local));
    const Ref<Canvas> canvas = Canvas::Above(Node());
    return canvas ? canvas->WorldToScreen(world) : world.XY();
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screen) const {
    const Ref<Canvas> canvas = Canvas::Above(Node());
    return Canvas::Meet(canvas ? canvas->ScreenRay(screen) : Canvas::OverlayRay(screen), Node());
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // As in RectIn, the rectangle comes first, as placing the object could shift the space that
    // the point is turned into.
    const Rect rect = LocalRect();
    const std::optional<Vector2> local = ScreenToLocal(screen);
    return local && rect.Contains(*local);
}

void RectTransform::OnEnable() {
    Place();
    MarkParentLayout();
}

void RectTransform::OnDisable() {
    MarkParentLayout();
}

void RectTransform::OnParentChanged() {
    if (!IsPlaced())
        Place();
}

void RectTransform::OnChildrenChanged() {
    CanvasSystem::MarkLayout(*this);
}

void RectTransform::OnFieldsChanged() {
    // Forgetting the last position keeps the step from it to the new fields from counting as a
    // move, which Place would add to the position.
    _placedAt.reset();
    Place();
}

Rect RectTransform::AnchorBox() const {
    const RectTransform* parent = Parent();
    // Without a parent the box is a point at the origin, and the size alone makes the rectangle.
    const Rect outer = parent ? parent->LocalRect() : Rect();
    return Rect::FromMinMax(outer.NormalizedToPoint(AnchorMin()), outer.NormalizedToPoint(AnchorMax()));
}

Vector2 RectTransform::Drift() const {
    // How far something else has moved the object since Place: put at (10, 0) and now at (30, 0),
    // it has drifted by (20, 0).
    return _placedAt ? Node().LocalPosition().XY() - *_placedAt : Vector2();
}

void RectTransform::BeginChange() {
    // Must run before a setter writes anything, as the margins are resolved with the old anchors
    // and pivot. The position is taken while margins and drift still count; both are then cleared,
    // so that they are not added twice.
    _position = AnchoredPosition();
    _size = SizeDelta();
    _margins = {};
    _placedAt.reset();
}

void RectTransform::Place() {
    // Comes before the drift is read, since placing the parent may come back here through
    // TellResized and place this object as well.
    const Rect box = AnchorBox();
    _position += Drift();
    // AnchoredPosition adds the drift too, so it has to be zero by the next line, now that the
    // position holds it.
    _placedAt.reset();
    _placedAt = box.NormalizedToPoint(Pivot()) + AnchoredPosition();
    if (const Vector3 local = Node().LocalPosition(); local.XY() != *_placedAt)
        Node().SetLocalPosition(Vector3(*_placedAt, local.z));
    _placedUnder = Node().Parent().Get();
    // Set before the children are told: they ask for this rectangle, and one not marked as placed
    // would start over.
    _placed = true;

    const Vector2 size = box.Size() + SizeDelta();
    // The origin is the pivot: a size of (100, 40) with the pivot at (1, 1) starts at (-100, -40).
    const Rect rect{-Vector2::Scale(size, Pivot()), size};
    // The new rectangle is stored before anyone hears of it. A mere move leaves it equal and stops
    // here, as the children lie relative to this object and move along.
    if (std::exchange(_rect, rect) != rect)
        TellResized();
}

void RectTransform::TellResized() {
    // Counting by index and asking for the size each time lets the list change while a child is
    // placed; the same holds for the elements below.
    for (size_t i = 0; i < Node().Children().size(); ++i) {
        if (RectTransform* child = On(*Node().Children()[i]))
            child->Place();
    }
    for (size_t i = 0; i < _elements.size(); ++i)
        _elements[i]->OnRectChanged();
    CanvasSystem::MarkLayout(*this);
}

void RectTransform::MarkParentLayout() const {
    const Ref<SceneObject> parent = Node().Parent();
    // Uses On and not Parent, so a parent without a rectangle is passed over rather than given
    // one.
    if (RectTransform* rect = parent ? On(*parent) : nullptr)
        CanvasSystem::MarkLayout(*rect);
}

void RectTransform::GatherElements() {
    _elements.clear();
    for (const Ptr<Component>& component : Node().Components()) {
        // Rebuilt from the components, so the elements keep that order however they were enabled.
        if (auto* element = dynamic_cast<CanvasElement*>(component.Get()); element && element->_joined)
            _elements.push_back(element);
    }
}

} // namespace corvane
