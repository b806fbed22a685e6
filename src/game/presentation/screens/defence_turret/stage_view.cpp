/*
 * Keeps one marker over each turret slot of a platform and shows there what the platform would be
 * with one slot replaced. StageView takes the platform slot and click action first; Repaint then
 * builds a shared PlatformModelData and passes it through Init, Bind and SetData to every marker.
 * From then on each marker looks after itself: its late tick projects the slot's world position
 * onto the view, pulls open panels inside the edges and decides whether it may take taps. Markers
 * are pooled, so clearing only unbinds and hides them. A tap on a marker's info opens
 * PopupTurretInfo, whose button leads back to the same click action.
 */
#include "game/presentation/screens/defence_turret/stage_view.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/events/object_hits.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/presentation/screens/defence_turret/popup_turret_info.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<TurretMarkerStat, TurretMarker, StageView> registered;

// Switches the whole node of the component, children included, and accepts an empty reference so
// that optional template parts need no check at the call.
template <class T>
void Show(const Ref<T>& component, bool shown) {
    if (component)
        component->Node().SetActive(shown);
}

std::string Whole(float value) {
    return std::to_string(static_cast<int64_t>(std::nearbyint(value)));
}

// The carrier is drawn by the camera of the world; the canvas over it has a camera of its own.
Ref<Camera> WorldCamera() {
    return GameCamera::GameplayCamera();
}

// Where a turret position takes taps on the screen: the outline of its hit box as the camera sees it. A box that is
// off or reaches behind the camera counts as the whole screen, so that nothing is put over it by mistake.
std::optional<Rect> TapArea(const Camera& camera, const SceneObject& position) {
    const Ref<HitBox> box = position.GetComponent<HitBox>();
    // A missing or disabled hit box gives no area, and GiveWayToTurrets then passes over that
    // position.
    if (!box || !box->IsActiveAndEnabled())
        return std::nullopt;
    // The bounds start inside out, so the first projected corner sets both of them.
    Vector2 low{Math::Infinity, Math::Infinity};
    Vector2 high{-Math::Infinity, -Math::Infinity};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 half = box->Size / 2;
        // The three low bits of the corner number choose the sign on each axis: corner 5 is binary
        // 101, which gives +x, -y, +z. Counting from 0 to 7 visits each corner once.
        const Vector3 local = box->Center + Vector3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                    corner & 4 ? half.z : -half.z};
        const Vector3 screen = camera.WorldToScreenPoint(position.TransformPoint(local));
        // A point at or behind the camera has no usable screen position, so a single such corner
        // makes the area larger than any screen. Written as a negation, the test catches NaN too.
        if (!(screen.z > 0))
            return Rect(-1e9f, -1e9f, 2e9f, 2e9f);
        low = Vector2::Min(low, screen.XY());
        high = Vector2::Max(high, screen.XY());
    }
    return Rect::FromMinMax(low, high);
}

} // namespace

// This and the four queries below ask the platform with the replaced slot passed along, so the
// platform itself stays unchanged. Without a platform they answer false or 0.
bool PlatformModelData::HasHitPointsBonus(const Ptr<TurretConfig>& current) const {
    return PlatformdData && PlatformdData->HasHitPointsBonus(current, ReplaceIndex, ReplaceTurret);
}

bool PlatformModelData::HasDamageBonus(const Ptr<TurretConfig>& current) const {
    return PlatformdData && PlatformdData->HasDamageBonus(current, ReplaceIndex, ReplaceTurret);
}

float PlatformModelData::CurrentHitPoints(const Ptr<TurretConfig>& current) const {
    return PlatformdData ? PlatformdData->CurrentHitPoints(current, ReplaceIndex, ReplaceTurret) : 0;
}

float PlatformModelData::CurrentDamage(const Ptr<TurretConfig>& current) const {
    return PlatformdData ? PlatformdData->CurrentDamage(current, ReplaceIndex, ReplaceTurret) : 0;
}

bool PlatformModelData::IsBonusActive() const {
    return PlatformdData && PlatformdData->IsBonusActive(ReplaceIndex, ReplaceTurret);
}

void TurretMarkerStat::Describe(Fields<TurretMarkerStat>& f) {
    f("_hitpointsIcon", &TurretMarkerStat::_hitpointsIcon);
    f("_hitpointsLabel", &TurretMarkerStat::_hitpointsLabel);
    f("_damageIcon", &TurretMarkerStat::_damageIcon);
    f("_damageLabel", &TurretMarkerStat::_damageLabel);
    f("_activeColor", &TurretMarkerStat::_activeColor);
    f("_inactiveColor", &TurretMarkerStat::_inactiveColor);
}

// An empty turret leaves the earlier figures in place; the marker returns before calling this for
// an empty slot.
void TurretMarkerStat::SetData(const PlatformModelData& data, const Ptr<TurretConfig>& turret) {
    if (!turret)
        return;
    if (_hitpointsLabel)
        _hitpointsLabel->SetText(Whole(data.CurrentHitPoints(turret)));
    if (_damageLabel)
        _damageLabel->SetText(Whole(data.CurrentDamage(turret)));
    // Two conditions light a figure: the bonus must be active on the platform as changed, and it
    // must raise that figure for this turret. Damage and hit points are judged apart, so one can
    // be lit while the other is not.
    const bool active = data.IsBonusActive();
    const Color damage = active && data.HasDamageBonus(turret) ? _activeColor : _inactiveColor;
    const Color hitpoints = active && data.HasHitPointsBonus(turret) ? _activeColor : _inactiveColor;
    for (const auto& [image, label, color] :
         {std::tuple{_damageIcon, _damageLabel, damage}, std::tuple{_hitpointsIcon, _hitpointsLabel, hitpoints}}) {
        if (image)
            image->SetColor(color);
        if (label)
            label->SetColor(color);
    }
}

void TurretMarker::Describe(Fields<TurretMarker>& f) {
    f("_classIcon", &TurretMarker::_classIcon);
    f("_classIconBack", &TurretMarker::_classIconBack);
    f("_activeColor", &TurretMarker::_activeColor);
    f("_passiveColor", &TurretMarker::_passiveColor);
    f("_leftPanel", &TurretMarker::_leftPanel);
    f("_rightPanel", &TurretMarker::_rightPanel);
    f("_cacheCorrect", &TurretMarker::_cacheCorrect);
    f("_bounceScale", &TurretMarker::_bounceScale);
    f("_bounceTime", &TurretMarker::_bounceTime);
    f("_defaultScale", &TurretMarker::_defaultScale);
    f("_sideRoom", &TurretMarker::_sideRoom);
    f.Method("ActionShowPopupWindow", &TurretMarker::ActionShowPopupWindow);
}

// Runs on every Repaint, because Unbind drops the platform slot that GiveWayToTurrets walks
// through. The canvas group is found or added the first time only.
void TurretMarker::Init(Ref<RectTransform> stageRect, Ref<PlatformSlot> platformSlot) {
    _stageViewRectTransform = std::move(stageRect);
    _platformSlot = std::move(platformSlot);
    if (!_hits)
        _hits = Node().GetOrAddComponent<CanvasGroup>();
}

void TurretMarker::Bind(Ref<SceneObject> turretTransform, Action click) {
    _turretTransform = std::move(turretTransform);
    _clickAction = std::move(click);
}

// Dropping the transform makes OnLateTick return early, and stopping the bounce restores the
// resting scale, so a reused marker does not start half enlarged.
void TurretMarker::Unbind() {
    _turretTransform = nullptr;
    _platformSlot = nullptr;
    Node().SetActive(false);
    PlayAnimation(false);
}

void TurretMarker::SetColor(Color color) {
    if (_classIcon)
        _classIcon->SetColor(color);
}

void TurretMarker::SetIconActive(bool active, Ptr<Sprite> icon) {
    Show(_classIconBack, active);
    if (_classIcon)
        _classIcon->SetSprite(std::move(icon));
}

void TurretMarker::SetData(Ptr<PlatformModelData> data, int32_t turretIndex, Ptr<TurretConfig> turret) {
    // The passive colour goes on first, since UpdateTurretData only ever sets the active one;
    // without this a marker would stay tinted after its turret changed to a class without the
    // bonus.
    SetColor(_passiveColor);
    _data = std::move(data);
    if (!_data) {
        Node().SetActive(false);
        _turretTransform = nullptr;
        return;
    }
    _turretIndex = turretIndex;
    UpdateTurretData(_data, std::move(turret));
    Node().SetActive(true);
    // New data always folds the panels, so the caller has to ask for ShowFullMarker again after a
    // repaint or an update of the selected slot.
    ShowFullInfo(false);
}

void TurretMarker::UpdateTurretData(const Ptr<PlatformModelData>& data, Ptr<TurretConfig> turret) {
    if (!data || !data->PlatformdData)
        return;
    _currentTurret = std::move(turret);
    // An empty slot is a normal state: the icon is taken off and the marker bounces until a turret
    // arrives.
    if (!_currentTurret) {
        SetIconActive(false, nullptr);
        PlayAnimation(true);
        return;
    }
    const Ptr<TurretClassConfig> turretClass = _currentTurret->TurretClass.Config();
    SetIconActive(true, turretClass ? turretClass->Icon.Config() : nullptr);
    const Ptr<PlatformStatsConfig>& stats = data->PlatformdData->Stats();
    if (stats && stats->IsInfluencedBy(_currentTurret->TurretClass.Id()))
        SetColor(_activeColor);
    // Both panels are filled although at most one is shown, so changing sides later needs no new
    // data.
    for (const Ref<TurretMarkerStat>& panel : {_leftPanel, _rightPanel})
        if (panel)
            panel->SetData(*data, _currentTurret);
    PlayAnimation(false);
    if (_showStatus)
        CheckfullPosition();
}

void TurretMarker::PlayAnimation(bool play) {
    // The running sequence guards itself: a second call with true starts no further tween, and a
    // call with false does nothing when none runs. With the default fields the scale goes from 0.5
    // to 0.55 and back, half a second each way.
    if (!_bounce && play) {
        const Ref<SceneObject> self(&Node());
        _bounce = Tweens::Sequence(this);
        _bounce->Append(Tweens::Scale(self, _defaultScale * _bounceScale, _bounceTime)->SetEase(Ease::InOutQuart));
        _bounce->Append(Tweens::Scale(self, _defaultScale, _bounceTime)->SetEase(Ease::InOutQuart));
        _bounce->SetLoops(-1);
    } else if (_bounce && !play) {
        Tweens::Kill(_bounce);
        // The kill can land in the middle of a bounce, so the scale is put back by hand.
        Node().SetLocalScale(Vector3::One * _defaultScale);
    }
}

void TurretMarker::ShowFullInfo(bool status) {
    // The wish is remembered even for an empty slot, where both panels stay hidden;
    // UpdateTurretData reads it once a turret is there.
    _showStatus = status;
    if (status && _currentTurret) {
        CheckfullPosition();
        for (const Ref<TurretMarkerStat>& panel : {_leftPanel, _rightPanel})
            if (panel && panel->Node().Parent())
                panel->Node().Parent()->SetSiblingIndex(-1);
        // Its figures draw over the markers of the positions beside it.
        Node().SetAsLastSibling();
        return;
    }
    Show(_leftPanel, false);
    Show(_rightPanel, false);
}

// A marker right of the view's middle opens its panel to the left, and one at the middle or left of it to the right.
void TurretMarker::CheckfullPosition() {
    const bool right = Node().LocalPosition().x > 0;
    Show(_leftPanel, right);
    Show(_rightPanel, !right);
}

// The order matters: the marker is placed first, then its panels are shifted, and only then are
// the drawn rectangles tested against the turret positions. Without a camera, slot transform or
// view rectangle, nothing moves and the tap state stays as it was.
void TurretMarker::OnLateTick() {
    const Ref<Camera> camera = WorldCamera();
    if (!camera || !_turretTransform || !_stageViewRectTransform)
        return;
    // The correction is added in world space before projecting, so its size on the screen changes
    // with the camera's distance and angle.
    const Vector3 screen = camera->WorldToScreenPoint(_turretTransform->Position() + _cacheCorrect);
    const std::optional<Vector2> local = _stageViewRectTransform->ScreenToLocal(screen.XY());
    if (_showStatus && _currentTurret)
        CheckfullPosition();
    // When the screen point cannot be mapped into the view, the marker stays at its last place.
    if (local)
        Node().SetLocalPosition({local->x, local->y, 0});
    KeepPanelsInView();
    GiveWayToTurrets();
}

// The unfolded figures stay within the view and clear of the room at its sides, where its arrows stand, wherever the
// position puts the marker: a panel that would run over an edge moves in along the marker's row by as much. A wide
// view leaves each panel where its template puts it.
void TurretMarker::KeepPanelsInView() {
    if (!_stageViewRectTransform)
        return;
    const Rect view = _stageViewRectTransform->ScreenRect();
    const float width = _stageViewRectTransform->Width();
    if (view.IsEmpty() || width <= 0)
        return;
    // The room is given in canvas units but compared in screen units, so it is scaled: a view 1920
    // units wide drawn over 960 pixels turns 16 units into 8 pixels.
    const float room = _sideRoom * view.width / width;
    const float low = view.XMin() + room;
    const float high = view.XMax() - room;
    for (size_t side = 0; side < 2; ++side) {
        const Ref<TurretMarkerStat>& panel = side == 0 ? _leftPanel : _rightPanel;
        RectTransform* rect = panel && panel->Node().IsActive() ? RectTransform::On(panel->Node()) : nullptr;
        const RectTransform* parent = rect ? rect->Parent() : nullptr;
        if (!parent)
            continue;
        // The home is recorded once, before the first shift. Each tick starts again from it,
        // otherwise the shifts would add up and the panel would drift.
        if (!_panelHomes[side])
            _panelHomes[side] = rect->AnchoredPosition();
        const Vector2 home = *_panelHomes[side];
        rect->SetAnchoredPosition(home);
        const Rect drawn = rect->ScreenRect();
        float shift = 0;
        // With limits 16 and 1904, a panel drawn from 1800 to 1950 gets a shift of -46. The left
        // edge is tested after that shift and wins, so a panel wider than the free space lines up
        // with the left limit and runs over on the right.
        if (drawn.XMax() > high)
            shift = high - drawn.XMax();
        if (drawn.XMin() + shift < low)
            shift = low - drawn.XMin();
        if (shift == 0)
            continue;
        // The shift is in screen units while the anchored position is in the parent's, so two
        // points that far apart are mapped and their difference is applied. Only x is used, which
        // keeps the panel on its row.
        const std::optional<Vector2> from = parent->ScreenToLocal(drawn.Center());
        const std::optional<Vector2> to = parent->ScreenToLocal(drawn.Center() + Vector2{shift, 0});
        if (from && to)
            rect->SetAnchoredPosition(home + Vector2{to->x - from->x, 0});
    }
}

bool TurretMarker::TakesTaps() const {
    return !_hits || _hits->TakesHits;
}

// The turret positions beneath answer their own taps: the marker, with its panels, takes none while any part of it
// lies over one of them, wherever the camera has turned the carrier.
void TurretMarker::GiveWayToTurrets() {
    if (!_hits)
        return;
    const Ref<Camera> camera = WorldCamera();
    const RectTransform* rect = RectTransform::On(Node());
    // Without a camera or rectangle the overlap cannot be judged, and the marker then takes no
    // taps.
    bool clear = camera && rect;
    if (clear) {
        Rect drawn = rect->ScreenRect();
        // Only unfolded panels widen the tested rectangle. The union also covers any gap between
        // icon and panel, so a position lying in that gap counts as covered.
        for (const Ref<TurretMarkerStat>& panel : {_leftPanel, _rightPanel})
            if (panel && panel->Node().IsActive())
                if (const RectTransform* panelRect = RectTransform::On(panel->Node()))
                    drawn = drawn.Union(panelRect->ScreenRect());
        // Every position of the platform is tested, not just the marker's own, as an open panel
        // can reach a neighbour. One overlap is enough: once false, the flag cannot turn true
        // again in this pass.
        if (_platformSlot)
            for (const Ref<TurretSlot>& turret : _platformSlot->Turrets())
                if (turret)
                    for (const Ref<ClickableObject>& position :
                         turret->Node().GetComponentsInChildren<ClickableObject>())
                        if (const std::optional<Rect> area = TapArea(*camera, position->Node()))
                            clear = clear && !area->Overlaps(drawn);
    }
    _hits->TakesHits = clear;
}

// An empty slot has nothing to show and opens no popup. The popup gets the real platform and slot
// index, so it can judge energy and bonus there; without a turret manager the level is 0.
void TurretMarker::ActionShowPopupWindow() {
    if (!_currentTurret)
        return;
    auto data = Make<PopupTurretInfoData>();
    const Ref<ITurretManager> turrets = AppController::Turret();
    data->Level = turrets ? turrets->CoreLevel() : 0;
    data->Config = _currentTurret;
    data->TurretIndex = _turretIndex;
    data->PlatformdData = _data ? _data->PlatformdData : nullptr;
    // The turret passed in is ignored, since the click action takes no argument. The action is
    // looked up when the popup's button is pressed, so a later Bind takes effect even for a popup
    // already open.
    data->ActionClick = {this, [this](const Ptr<TurretConfig>&) {
                             if (_clickAction)
                                 _clickAction();
                         }};
    AppController::Window()->OpenWindow(
        Popup::Prefab().Id(), Make<Popup::Data>(PopupTurretInfo::Prefab().Id(), std::move(data)), false, false);
}

void StageView::Describe(Fields<StageView>& f) {
    f("_marker", &StageView::_marker);
}

void StageView::OnCreate() {
    _rectTransform = Node().GetComponent<RectTransform>();
}

// Only stores the two; existing markers receive them at the next Repaint.
void StageView::SetPlatformSlot(Ref<PlatformSlot> slot, Action click) {
    _platformSlot = std::move(slot);
    _clickAction = std::move(click);
}

void StageView::Clear() {
    for (const Ref<TurretMarker>& marker : _markers)
        if (marker)
            marker->Unbind();
}

// Null stands for nothing to draw: no platform slot set, no platform manager, or a platform the
// manager does not have. Otherwise the result describes the platform with the given slot replaced,
// and an empty turret there means the slot is emptied.
Ptr<PlatformModelData> StageView::MarkerData(int32_t index, const Ptr<TurretConfig>& turret,
                                             PlatformId platformId) const {
    const Ref<IPlatformManager> platforms = AppController::Platform();
    if (!_platformSlot || !platforms || !platforms->HasPlatform(platformId))
        return nullptr;
    auto data = Make<PlatformModelData>();
    data->PlatformdData = platforms->GetPlatform(platformId);
    data->ReplaceIndex = index;
    data->ReplaceTurret = turret;
    return data;
}

void StageView::Repaint(int32_t index, const Ptr<TurretConfig>& turret, PlatformId platformId) {
    // Clearing first hides every pooled marker, and the loop wakes only those it needs: after a
    // platform with five slots, one with three leaves markers 3 and 4 hidden.
    Clear();
    if (!_rectTransform)
        _rectTransform = Node().GetComponent<RectTransform>();
    const Ptr<PlatformModelData> data = MarkerData(index, turret, platformId);
    // The order of the test matters: MarkerData gives null when no platform slot is set, so the
    // slot is touched only when it exists.
    if (!data || _platformSlot->Turrets().empty())
        return;
    const std::vector<Ref<TurretSlot>>& slots = _platformSlot->Turrets();
    for (size_t i = 0; i < slots.size(); ++i) {
        // The pool grows by at most one marker per pass, so the new marker's index is i. A failed
        // spawn ends the whole repaint, leaving the slots after it without a refreshed marker.
        if (i >= _markers.size()) {
            const Ref<SceneObject> spawned = _marker ? Instantiate(_marker, Ref<SceneObject>(&Node())) : nullptr;
            if (!spawned)
                return Log::Error("{0}.Repaint: Haven't marker", "StageView");
            const Ref<TurretMarker> marker = spawned->GetComponent<TurretMarker>();
            if (!marker)
                return Log::Error("{0}.Repaint: Marker should have {1}", "StageView", "TurretMarker");
            _markers.push_back(marker);
        }
        const Ref<TurretMarker>& marker = _markers[i];
        marker->Init(_rectTransform, _platformSlot);
        marker->Bind(slots[i] ? Ref<SceneObject>(&slots[i]->Node()) : nullptr, _clickAction);
        const int32_t slot = static_cast<int32_t>(i);
        // The replaced slot shows the previewed turret, even an empty one, and the others show
        // what the platform holds. An index of -1 matches no slot. All markers share one data
        // object, so the preview also counts in their neighbours' figures.
        marker->SetData(data, slot, slot == index ? turret : data->PlatformdData->GetTurretConfig(slot));
    }
}

// Refreshes a single marker; the others keep the data of the last Repaint, and with it their
// figures. An index out of range or missing platform data leaves the marker untouched.
void StageView::UpdateMarkerData(int32_t index, const Ptr<TurretConfig>& turret, PlatformId platformId) {
    if (index < 0 || index >= static_cast<int32_t>(_markers.size()))
        return;
    if (const Ptr<PlatformModelData> data = MarkerData(index, turret, platformId))
        _markers[index]->SetData(data, index, turret);
}

void StageView::ShowFullMarker(int32_t index, bool state) {
    if (index >= 0 && index < static_cast<int32_t>(_markers.size()) && _markers[index])
        _markers[index]->ShowFullInfo(state);
}

// Works on the turret slots of the platform, not on the markers over them, which stay as they are.
void StageView::SetInactive() {
    if (!_platformSlot)
        return;
    for (const Ref<TurretSlot>& turret : _platformSlot->Turrets())
        if (turret)
            turret->ChangeActiveState(false);
}

} // namespace corvane
