#include "game/presentation/screens/system/slow_request_notification.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"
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
    f("Icon", &SlowRequestNotification::Icon).Required();
    f("IconAnimation", &SlowRequestNotification::IconAnimation);
    f("BadConnectionStart", &SlowRequestNotification::BadConnectionStart);
    f("BadConnection", &SlowRequestNotification::BadConnection);
    f("BadConnectionEnd", &SlowRequestNotification::BadConnectionEnd);
}

void SlowResponseDetector::Describe(Fields<SlowResponseDetector>& f) {
    f("TargetCanvas", &SlowResponseDetector::TargetCanvas);
}

const Registered<SlowRequestNotification, SlowResponseDetector> registered;

// Until battles report themselves, a battle is any scene other than the lobby, once one is loaded.
bool SlowRequestNotification::IsGameplay() {
    const Ref<ISceneManager> scenes = AppController::Scene();
    return scenes && scenes->SceneId().Valid() && scenes->SceneId() != SceneManagerConfig::Instance()->LobbyScene.Id();
}

void SlowRequestNotification::OnCreate() {
    Apply();
}

void SlowRequestNotification::SlowResponceStart() {
    if (!_timer && _state != State::BadConnection) {
        if (!IsGameplay()) {
            SetState(State::BadConnection);
            Node().SetAsLastSibling();
        }
        return;
    }
    _timer.Dispose();
}

void SlowRequestNotification::SlowResponceEnd() {
    if (_timer || _state == State::GoodConnection)
        return;
    _timer = ObservableUtils::TimerMs(Delay, {this, [this] {
                                                  _timer.Dispose();
                                                  SetState(State::GoodConnection);
                                              }});
}

void SlowRequestNotification::OnTick() {
    if (_state == State::BadConnection && IsGameplay()) {
        _timer.Dispose();
        SetState(State::GoodConnection);
    }
}

void SlowRequestNotification::SetState(State state) {
    if (state == _state)
        return;
    _state = state;
    Log::Info("[SlowRequestNotification] {0}", state);
    Apply();
}

void SlowRequestNotification::Apply() {
    const bool bad = _state == State::BadConnection;
    Icon->SetActive(bad);
    if (!IconAnimation)
        return;
    IconAnimation->Stop();
    if (bad && IconAnimation->Play(BadConnectionStart))
        IconAnimation->PlayQueued(BadConnection);
    else if (!bad)
        IconAnimation->Play(BadConnectionEnd);
}

void SlowResponseDetector::OnEnable() {
    Runner::OnInitialized({this, [this] { Subscribe(); }});
}

void SlowResponseDetector::Subscribe() {
    const Ref<IConnectionManager> connection = AppContainerHolder::GetOptional<IConnectionManager>();
    if (!connection || _subscribed)
        return;
    _subscribed = true;
    connection->SlowResponseStartEvent.Add(this, &SlowResponseDetector::OnSlowStart);
    connection->SlowResponseEndEvent.Add(this, &SlowResponseDetector::OnSlowEnd);
}

void SlowResponseDetector::OnDisable() {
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
    if (EnsureNotification())
        if (const Ref<SlowRequestNotification> icon = _notificationObject->GetComponent<SlowRequestNotification>())
            icon->SlowResponceEnd();
}

} // namespace corvane
