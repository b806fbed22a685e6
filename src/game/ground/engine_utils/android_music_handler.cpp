/*
 * Passes the audio focus news of the Android service on to the game through a static signal. The
 * first registration makes a receiver object that outlives scene changes and connects it to the
 * service; its states then travel through OnChangedState to the signal. Unregistering, or the
 * destruction of the receiver, disconnects the service.
 */
#include "game/ground/engine_utils/android_music_handler.h"

#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/vibration.h"
#include "game/ground/foundation/device/platform_tools.h"

namespace corvane {

const Registered<AndroidMusicHandler> registered;

bool AndroidMusicHandler::IsMusicActive() {
    return Vibration::IsAndroid && PlatformTools::CallAudioFocusService("isMusicActive");
}

void AndroidMusicHandler::RegisterAndroidCallbackListener(Callback<void(const std::string&)> handler) {
    if (!Vibration::IsAndroid)
        return;
    // Added before the check for a receiver, so a second registration adds its handler and shares
    // the existing connection.
    OnMusicPlayStateChanged.Add(std::move(handler));
    if (androidMessageReceiver)
        return;
    const Ref<SceneObject> receiver = SceneObject::Create(std::string(ReceiverName));
    receiver->KeepAcrossScenes();
    const Ref<AndroidMusicHandler> handlerComponent = receiver->AddComponent<AndroidMusicHandler>();
    androidMessageReceiver = receiver;
    // Set before the service is told to register, so that its first news already has somewhere to
    // go.
    PlatformTools::SetAudioFocusHandler({handlerComponent.Get(), &AndroidMusicHandler::OnChangedState});
    Log::Info("[AndroidMusicHandler] Register audio focus listener");
    PlatformTools::CallAudioFocusService("register");
}

void AndroidMusicHandler::UnregisterAndroidCallbackListener() {
    if (!Vibration::IsAndroid)
        return;
    // The static reference is emptied before the object is destroyed. OnDestroy then finds no
    // match, and the service is told to unregister once, not twice.
    if (const Ref<SceneObject> receiver = std::exchange(androidMessageReceiver, nullptr))
        receiver->Destroy();
    Unregister();
}

void AndroidMusicHandler::Unregister() {
    Log::Info("[AndroidMusicHandler] Unregister audio focus listener");
    PlatformTools::SetAudioFocusHandler(nullptr);
    PlatformTools::CallAudioFocusService("unregister");
}

void AndroidMusicHandler::OnDestroy() {
    // Matches only when the current receiver is destroyed by something other than
    // UnregisterAndroidCallbackListener. Emptying the reference lets a later registration make a
    // new receiver.
    if (androidMessageReceiver == &Node()) {
        androidMessageReceiver = nullptr;
        Unregister();
    }
}

void AndroidMusicHandler::OnChangedState(const std::string& state) {
    Log::Info("OnChangedState state: {0}", state);
    OnMusicPlayStateChanged(state);
}

} // namespace corvane
