/*
 * Fits a root canvas to the screen or to its camera's view, draws the tree below it and finds what
 * lies under a point. Drawing and searching walk the same tree and share their rules: Covers cuts
 * off inner canvases that are disabled or sort themselves, and a GroupState passed by value
 * carries fading and hit switches down without touching siblings. Drawing goes from parent to
 * child and from first to last, searching the other way round, so the first hit is the one drawn
 * on top.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_system.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"

namespace corvane {
namespace {

constexpr float HeldReach = 12;
// Text and glows spill over their rectangles, so only what lies this far outside a mask is left out.
constexpr float CullMargin = 160;

// The mask must have a visible area, as it is read unchecked; DrawTree passes on only elements
// that have one.
bool IsFarOutside(const RectTransform& rect, const CanvasElement& mask) {
    return !rect.RectIn(mask.Node()).Expanded(CullMargin).Overlaps(*mask.VisibleArea());
}

std::span<CanvasElement* const> ElementsOf(const RectTransform* rect) {
    return rect ? std::span(rect->Elements()) : std::span<CanvasElement* const>();
}

const Registered<Canvas, CanvasRaycaster> registered;

} // namespace

// What stays the same throughout one search. Hits may already hold finds from other canvases, and
// these count towards Limit.
struct Canvas::HitSearch {
    Ray Sight;
    const SceneObject* Held;
    size_t Limit;
    std::vector<Ref<SceneObject>>& Hits;

    bool IsDone() const { return Hits.size() >= Limit; }

    bool Meets(const SceneObject& object, Rect area) const {
        const std::optional<Vector2> point = Meet(Sight, object);
        return point && area.Contains(*point);
    }
};

void Canvas::Describe(Fields<Canvas>& f) {
    f("Mode", &Canvas::Mode);
    f("Camera", &Canvas::Camera);
    f("PlaneDistance", &Canvas::PlaneDistance);
    f("ReferenceSize", &Canvas::ReferenceSize);
    f("SortingLayer", &Canvas::SortingLayer);
    f("SortingOrder", &Canvas::SortingOrder);
    f("OverrideSorting", &Canvas::OverrideSorting);
}

Ref<Canvas> Canvas::Above(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>(Inactive::Include);
}

float Canvas::ScaleFactor() const {
    const Canvas& root = Root();
    if (root.Mode == CanvasMode::World || root.ReferenceSize.x <= 0 || root.ReferenceSize.y <= 0)
        return 1;
    const Rect pixels = PixelArea();
    // The smaller ratio wins, so the whole reference size fits. On 1080 by 2400 pixels a reference
    // of 540 by 960 gives min(2, 2.5) = 2, and the canvas becomes 540 by 1200 units.
    return std::min(pixels.width / root.ReferenceSize.x, pixels.height / root.ReferenceSize.y);
}

Ref<Camera> Canvas::ViewCamera() const {
    const Canvas& root = Root();
    if (root.Mode == CanvasMode::Overlay)
        return nullptr;
    // Without a camera of its own, a canvas in Camera mode yields null and so acts as an overlay,
    // while one in the world falls back to the main camera.
    return root.Camera || root.Mode == CanvasMode::Camera ? root.Camera : Camera::Main();
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    const Ref<corvane::Camera> camera = ViewCamera();
    return (camera ? camera->WorldToScreenPoint(world) : world).XY();
}

Ray Canvas::ScreenRay(Vector2 screen) const {
    const Ref<corvane::Camera> camera = ViewCamera();
    return camera ? camera->ScreenPointToRay(screen) : OverlayRay(screen);
}

Ray Canvas::OverlayRay(Vector2 screen) {
    constexpr float inFrontOfAll = -10000;
    return {Vector3(screen, inFrontOfAll), Vector3::Forward};
}

std::optional<Vector2> Canvas::Meet(const Ray& ray, const SceneObject& object) {
    // From the two axes in the plane, so that a scale of 0 in depth does no harm.
    const Matrix4& toWorld = object.LocalToWorld();
    const Vector3 right = toWorld.Column(0).XYZ();
    const Vector3 up = toWorld.Column(1).XYZ();
    const Vector3 normal = Vector3::Cross(right, up);
    const Vector3 toOrigin = ray.Origin - toWorld.Position();
    const float facing = Vector3::Dot(normal, ray.Direction);
    // A zero means that the ray runs along the plane, or that the object is scaled to nothing in x
    // or y. A positive quotient puts the plane behind the ray's origin.
    if (facing == 0 || Vector3::Dot(normal, toOrigin) / facing > 0)
        return std::nullopt;
    // The axes keep their scale, which gives the result in the object's own units: on an object
    // scaled by 2 in x, a hit 10 world units to its right has an x of 5.
    return Vector2{Vector3::Dot(Vector3::Cross(toOrigin, up), ray.Direction) / facing,
                   Vector3::Dot(Vector3::Cross(right, toOrigin), ray.Direction) / facing};
}

void Canvas::Fit() {
    if (!IsRoot() || Mode == CanvasMode::World)
        return;
    const Placement wanted = WantedPlacement();
    SceneObject& node = Node();
    // The version is compared too, so that a node moved by other code is put back even if the
    // screen and the camera have not changed.
    if (_placement == wanted && _placementVersion == node.PlacementVersion())
        return;
    _placement = wanted;
    Frame().SetAnchors(AnchorPreset::Center);
    Frame().SetSizeDelta(wanted.Size);
    const float outerScale = node.Parent() ? node.Parent()->WorldScale().y : 1;
    // Divides out the parent's scale, so that the canvas ends up with the wanted one in the world:
    // 3 under a parent of 2 becomes a local 1.5.
    node.SetLocalScale(Vector3::One * (outerScale != 0 ? wanted.Scale / outerScale : 1));
    node.SetPositionAndRotation(wanted.Position, wanted.Rotation);
    // Read after the writes above, or they would pass for a move from outside in the next call.
    _placementVersion = node.PlacementVersion();
}

Rect Canvas::PixelArea() const {
    const Ref<corvane::Camera> camera = ViewCamera();
    return camera && !camera->PixelRect().IsEmpty() ? camera->PixelRect() : Screen::Area();
}

Canvas::Placement Canvas::WantedPlacement() const {
    const Rect pixels = PixelArea();
    const Vector2 size = pixels.Size() / ScaleFactor();
    const Ref<corvane::Camera> camera = ViewCamera();
    if (!camera)
        return {size, Vector3(pixels.Center()), {}, ScaleFactor()};
    const std::array<Vector3, 4> corners = camera->FrustumCorners(PlaneDistance);
    // The scale is the height of the view at PlaneDistance over the height of the canvas: 10 world
    // units for 1200 canvas units make 1/120. Corners 0 and 2 are opposite, so their midpoint is
    // the centre.
    return {size, camera->ViewToWorld().TransformPoint((corners[0] + corners[2]) / 2), camera->Node().Rotation(),
            (corners[1].y - corners[0].y) / size.y};
}

void Canvas::OnCreate() {
    Frame()._canvas = this;
    OnParentChanged();
}

void Canvas::OnEnable() {
    CanvasElement::OnEnable();
    Fit();
    CanvasSystem::Get().Add(*this);
    Graphics::Get().Queue().Add(*this);
}

void Canvas::OnDisable() {
    CanvasElement::OnDisable();
    CanvasSystem::Get().Remove(*this);
    Graphics::Get().Queue().Remove(*this);
}

void Canvas::OnParentChanged() {
    const Ref<SceneObject> parent = Node().Parent();
    _outer = parent ? Above(*parent) : nullptr;
    // Only Fit sets a placement, so a canvas that has never been fitted keeps its scale and
    // anchors here.
    if (_outer && std::exchange(_placement, std::nullopt)) {
        // It was a root until now, and what it did to cover the screen would be done twice.
        Node().SetLocalScale(Vector3::One);
        Frame().SetAnchors(AnchorPreset::Stretch);
        Frame().SetOffsets({}, {});
    }
    Fit();
}

std::optional<DrawOrder> Canvas::OrderFor(const corvane::Camera* camera, const Frustum&) {
    if (!SortsItself() || !IsShown())
        return std::nullopt;
    const bool inWorld = Root().Mode == CanvasMode::World;
    // A canvas in the world is drawn for each camera that sees its layer. The others match one
    // camera only, which for an overlay is null: it is drawn in the pass that has no camera.
    if (inWorld ? !camera || !camera->SeesLayer(Node().Layer()) : camera != ViewCamera().Get())
        return std::nullopt;
    return DrawOrder{SortingLayer, SortingOrder, Node().Position()};
}

void Canvas::Draw(DrawList& list) {
    // The state is taken from the parent because DrawTree applies this node's own groups; starting
    // at the node would turn an Alpha of 0.5 into 0.25. Starting without a mask frees a canvas
    // that sorts itself from those above it.
    DrawTree(list, Node(), CanvasGroup::StateOf(Node().Parent().Get()), nullptr);
}

bool Canvas::Covers(const SceneObject& object, const RectTransform* rect) const {
    // The canvas's own node is exempt, or one with OverrideSorting would refuse to draw itself.
    const Canvas* inner = rect && &object != &Node() ? rect->_canvas.Get() : nullptr;
    return !inner || (inner->Enabled() && !inner->OverrideSorting);
}

void Canvas::DrawTree(DrawList& list, const SceneObject& object, GroupState state, const CanvasElement* mask) const {
    const RectTransform* rect = RectTransform::On(object);
    if (!Covers(object, rect))
        return;
    const std::span<CanvasElement* const> elements = ElementsOf(rect);
    for (const CanvasElement* element : elements)
        element->ApplyTo(state);

    // Only the object's own picture is skipped, not its children: they may lie inside the mask,
    // and a group with IgnoreParents can bring the alpha back from 0.
    if (state.Alpha > 0 && !elements.empty() && !(mask && IsFarOutside(*rect, *mask))) {
        for (CanvasElement* element : elements)
            Guarded([&] { element->Draw(list, state.Alpha); }, [&] { return element->Location(); });
    }
    for (CanvasElement* element : elements) {
        element->BeginChildren(list);
        if (element->VisibleArea())
            mask = element;
    }
    for (const Ptr<SceneObject>& child : object.Children()) {
        if (child->IsActive())
            DrawTree(list, *child, state, mask);
    }
    // In reverse, so that what the last element opened in BeginChildren is closed first. Both
    // calls are made even if the object itself was not drawn, which keeps them paired.
    for (size_t i = elements.size(); i-- > 0;)
        elements[i]->EndChildren(list);
}

bool Canvas::TakesHits() const {
    // The nearest switch decides; outer canvases are asked only where this node has none.
    if (const Ref<CanvasRaycaster> raycaster = Node().GetComponent<CanvasRaycaster>())
        return raycaster->Enabled();
    return !_outer || _outer->TakesHits();
}

void Canvas::FindHits(Vector2 screen, const SceneObject* held, size_t limit,
                      std::vector<Ref<SceneObject>>& hits) const {
    const Ref<corvane::Camera> camera = ViewCamera();
    // A camera that draws into a target does not show its picture at this place on the screen, so
    // its canvases take no hits. Nor does a canvas in the world that no camera looks at.
    const bool seen = camera ? camera->IsActiveAndEnabled() && !camera->Target : Root().Mode != CanvasMode::World;
    if (!seen || !SortsItself() || !IsShown() || !TakesHits())
        return;
    HitSearch search{ScreenRay(screen), held, limit, hits};
    SearchTree(search, Node(), CanvasGroup::StateOf(Node().Parent().Get()));
}

void Canvas::SearchTree(HitSearch& search, const SceneObject& object, GroupState state) const {
    const RectTransform* rect = RectTransform::On(object);
    if (search.IsDone() || !Covers(object, rect) || (rect && rect->_canvas && !rect->_canvas->TakesHits()))
        return;
    for (const CanvasElement* element : ElementsOf(rect)) {
        element->ApplyTo(state);
        // A miss here rules out the whole subtree, including children that reach beyond the mask.
        if (const std::optional<Rect> visible = element->VisibleArea(); visible && !search.Meets(object, *visible))
            return;
    }
    for (size_t i = object.Children().size(); i-- > 0;) {
        if (object.Children()[i]->IsActive())
            SearchTree(search, *object.Children()[i], state);
    }

    const auto isHit = [&](const CanvasElement* element) {
        const std::optional<Rect> area = element->HitArea();
        return area && search.Meets(object, area->Expanded(&object == search.Held ? HeldReach : 0));
    };
    // The group state is tested only now, after the children, since one of them may ignore its
    // parents' groups. An object is added once however many of its elements are hit, and an object
    // without a rectangle has no elements, so rect is not null inside.
    if (!search.IsDone() && state.TakesHits && std::ranges::any_of(ElementsOf(rect), isHit))
        search.Hits.emplace_back(&rect->Node());
}

} // namespace corvane
