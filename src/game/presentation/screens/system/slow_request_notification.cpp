/*
 * Shows the bad-connection icon while the connection reports slow answers, and keeps it off
 * controls and words. The detector subscribes to the connection manager, makes the icon's object
 * when an event first needs it, and passes the events on. The state and the timer that delays
 * hiding are static, so a new instance carries on from them, and `Apply` brings its icon in line.
 * The tick hides the icon once a battle starts and, while it is up, looks at its spot again.
 */
#include "game/presentation/screens/system/slow_request_notification.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/pointer_event.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/ui_root.h"

namespace corvane {

void SlowRequestNotification::Describe(Fields<SlowRequestNotification>& f) {
    f("Delay", &SlowRequestNotification::Delay);
    // Must be set, since `Apply` and `Place` use it unchecked; a missing animation or an empty
    // list of spots is allowed for.
    f("Icon", &SlowRequestNotification::Icon).Required();
    f("Spots", &SlowRequestNotification::Spots);
    f("IconAnimation", &SlowRequestNotification::IconAnimation);
    f("BadConnectionStart", &SlowRequestNotification::BadConnectionStart);
    f("BadConnection", &SlowRequestNotification::BadConnection);
    f("BadConnectionEnd", &SlowRequestNotification::BadConnectionEnd);
}

void SlowResponseDetector::Describe(Fields<SlowResponseDetector>& f) {
    f("TargetCanvas", &SlowResponseDetector::TargetCanvas);
}

const Registered<SlowRequestNotification, SlowResponseDetector> registered;

namespace {

constexpr double LookEvery = 0.25; // Seconds of real time between looks at the spot while the icon is up.
constexpr int Probes = 5;          // Points a side at which a spot is tried for taps.

// Whether a tap there would land on a control. One that takes taps over most of the screen, as a popup's tap to go on
// does, says nothing of a spot.
bool TappableAt(Vector2 point) {
    // The object hit may be a mere picture inside a button, so the walk climbs to the nearest
    // object that handles clicks or presses, and that one alone decides.
    for (Ref<SceneObject> at = EventSystem::Get().HitAt(point); at; at = at->Parent()) {
        if (!at->GetComponent<IClickHandler>() && !at->GetComponent<IPressHandler>())
            continue;
        const RectTransform* frame = RectTransform::On(*at);
        if (!frame)
            return true;
        const Rect area = Screen::Area();
        const Rect rect = frame->ScreenRect();
        // On a screen of 1000 by 2000 the limit is 1,000,000: a button of 300 by 100 counts, a tap
        // area over the whole screen does not.
        return rect.width * rect.height < 0.5f * area.width * area.height;
    }
    return false;
}

// From edge to edge, a pixel inside.
bool TappableIn(const Rect& area) {
    const Rect inside = area.Expanded(-1);
    // Five points a side fall at 0, 0.25, 0.5, 0.75 and 1 of the length, 25 in all. The divisor is
    // a float because whole-number division would give 0 for all but the last.
    for (int i = 0; i < Probes; ++i)
        for (int j = 0; j < Probes; ++j)
            if (TappableAt(inside.NormalizedToPoint({i / (Probes - 1.0f), j / (Probes - 1.0f)})))
                return true;
    return false;
}

bool WordsIn(const Rect& area, const SceneObject& own) {
    for (const Ref<Label>& label : World::Current().FindComponents<Label>()) {
        if (!label->IsActiveAndEnabled() || label->Text().empty() || label->Node().IsInside(own) ||
            CanvasGroup::StateOf(&label->Node()).Alpha <= 0)
            continue;
        // The extent of the arranged text is tested, not the label's frame, which can be larger
        // than its words.
        const Rect extent = label->Arranged().Extent();
        if (extent.IsEmpty())
            continue;
        // A transform can swap the corners, as a negative scale does, so the rectangle is rebuilt
        // from the smaller and larger coordinates.
        const Vector2 a = label->Frame().LocalToScreen(extent.Min());
        const Vector2 b = label->Frame().LocalToScreen(extent.Max());
        if (Rect::FromMinMax(Vector2::Min(a, b), Vector2::Max(a, b)).Overlaps(area))
            return true;
    }
    return false;
}

} // namespace

// Until battles report themselves, a battle is any scene other than the lobby, once one is loaded.
bool SlowRequestNotification::IsGameplay() {
    // With no scene manager or no valid scene the answer is no, so the icon may show during
    // start-up.
    const Ref<ISceneManager> scenes = AppController::Scene();
    return scenes && scenes->SceneId().Valid() && scenes->SceneId() != SceneManagerConfig::Instance()->LobbyScene.Id();
}

void SlowRequestNotification::OnCreate() {
    Apply();
}

void SlowRequestNotification::SlowResponceStart() {
    // A pending timer means that the icon is still up from the last slow answer. Cancelling it is
    // then enough, and the icon stays without starting its animation over.
    if (!_timer && _state != State::BadConnection) {
        // A start during a battle is dropped, not put off: the state stays good, so the end that
        // follows does nothing either.
        if (!IsGameplay()) {
            SetState(State::BadConnection);
            Node().SetAsLastSibling();
        }
        return;
    }
    _timer.Dispose();
}

// A second end while the timer runs changes nothing, so the delay counts from the first. With a
// delay of 1000, an end at 5.0 seconds hides the icon at 6.0, unless a new start comes before.
void SlowRequestNotification::SlowResponceEnd() {
    if (_timer || _state == State::GoodConnection)
        return;
    _timer = ObservableUtils::TimerMs(Delay, {this, [this] {
                                                  // The token is cleared before the switch: left set,
                                                  // it would make the next start cancel a timer
                                                  // instead of showing the icon.
                                                  _timer.Dispose();
                                                  SetState(State::GoodConnection);
                                              }});
}

void SlowRequestNotification::OnTick() {
    if (_state == State::BadConnection && IsGameplay()) {
        _timer.Dispose();
        SetState(State::GoodConnection);
    }
    // Controls and words can move under an icon that stands still, so the spot is tested again,
    // but not at every tick, as one look can take many hit tests and a pass over the labels.
    if (_state == State::BadConnection && Time::Real() - _placedAt >= LookEvery)
        Place();
}

// Computed from anchors, size and pivot, so that a spot can be tried without moving the icon.
// Along one axis, in a parent from 0 to 1000 with both anchors at 0.5, a spot of 100, a size of 80
// and a pivot of 0.5 give 560 to 640.
Rect SlowRequestNotification::SpotRect(Vector2 spot) const {
    const RectTransform& icon = RectTransform::Of(*Icon);
    const RectTransform* parent = icon.Parent();
    if (!parent)
        return {};
    const Rect box = parent->LocalRect();
    const Vector2 min = box.NormalizedToPoint(icon.AnchorMin()) + spot - Vector2::Scale(icon.SizeDelta(), icon.Pivot());
    const Vector2 max =
        box.NormalizedToPoint(icon.AnchorMax()) + spot + Vector2::Scale(icon.SizeDelta(), Vector2(1, 1) - icon.Pivot());
    const Vector2 a = parent->LocalToScreen(min);
    const Vector2 b = parent->LocalToScreen(max);
    return Rect::FromMinMax(Vector2::Min(a, b), Vector2::Max(a, b));
}

void SlowRequestNotification::Place() {
    // Noted before the early return, so that a look that finds nothing to do also waits out the
    // interval.
    _placedAt = Time::Real();
    if (Spots.empty() || !Icon->IsActiveInHierarchy())
        return;
    RectTransform& icon = RectTransform::Of(*Icon);
    const auto clear = [&](Vector2 spot, bool ofWords) {
        const Rect area = SpotRect(spot);
        return !TappableIn(area) && (!ofWords || !WordsIn(area, Node()));
    };
    if (clear(icon.AnchoredPosition(), true))
        return;
    // If the first spot covers a button and the second only words, the first pass refuses both and
    // the second pass settles for the second spot.
    for (const bool ofWords : {true, false})
        for (const Vector2 spot : Spots)
            if (clear(spot, ofWords)) {
                icon.SetAnchoredPosition(spot);
                return;
            }
    icon.SetAnchoredPosition(Spots.front());
}

void SlowRequestNotification::SetState(State state) {
    // Setting the same state again must not restart the animation.
    if (state == _state)
        return;
    _state = state;
    Log::Info("[SlowRequestNotification] {0}", state);
    Apply();
}

void SlowRequestNotification::Apply() {
    const bool bad = _state == State::BadConnection;
    Icon->SetActive(bad);
    // Comes after the activation, because `Place` turns back while the icon is hidden.
    if (bad)
        Place();
    if (!IconAnimation)
        return;
    IconAnimation->Stop();
    if (bad && IconAnimation->Play(BadConnectionStart))
        IconAnimation->PlayQueued(BadConnection);
    else if (!bad)
        IconAnimation->Play(BadConnectionEnd);
}

void SlowResponseDetector::OnEnable() {
    // The connection manager is looked up in the app's container, so the subscription waits for
    // the runner to be initialized.
    Runner::OnInitialized({this, [this] { Subscribe(); }});
}

void SlowResponseDetector::Subscribe() {
    const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>();
    // The flag turns away a repeated call, which would otherwise add the handlers twice.
    if (!connection || _subscribed)
        return;
    _subscribed = true;
    connection->SlowResponseStartEvent.Add(this, &SlowResponseDetector::OnSlowStart);
    connection->SlowResponseEndEvent.Add(this, &SlowResponseDetector::OnSlowEnd);
}

void SlowResponseDetector::OnDisable() {
    // The flag is cleared even if the manager is already gone, so that the next enabling can
    // subscribe afresh.
    if (!std::exchange(_subscribed, false))
        return;
    if (const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>()) {
        connection->SlowResponseStartEvent.Remove(this, &SlowResponseDetector::OnSlowStart);
        connection->SlowResponseEndEvent.Remove(this, &SlowResponseDetector::OnSlowEnd);
    }
}

bool SlowResponseDetector::EnsureNotification() {
    if (!_notificationObject) {
        const Ref<Canvas> canvas = TargetCanvas ? TargetCanvas : SysWindowUtils::FindTopmostCanvas();
        _notificationObject =
            SysWindowUtils::CreateWindowOnCanvas(UIPrefabConfig::Instance()->SlowRequestNotification.Config(), canvas);
    }
    return _notificationObject != nullptr;
}

void SlowResponseDetector::OnSlowStart() {
    if (EnsureNotification())
        if (const Ref<SlowRequestNotification> icon = _notificationObject->GetComponent<SlowRequestNotification>())
            icon->SlowResponceStart();
}

void SlowResponseDetector::OnSlowEnd() {
    // If the object has to be made here while the shared state is bad, the new instance shows the
    // icon and then starts the timer that hides it.
    if (EnsureNotification())
        if (const Ref<SlowRequestNotification> icon = _notificationObject->GetComponent<SlowRequestNotification>())
            icon->SlowResponceEnd();
}

} // namespace corvane
