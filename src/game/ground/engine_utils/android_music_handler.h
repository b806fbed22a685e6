#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"

namespace corvane {

// The bridge to the device's service that follows the audio focus: whether another application plays music, and its
// news of changes, which reach the handlers as state texts. The receiver is one object of its own, made by the first
// registration. Nothing of the game registers yet: the sound manager asks the device itself.
class AndroidMusicHandler final : public Component {
public:
    static constexpr std::string_view ReceiverName = "AndroidMusicHandler";

    static inline Signal<const std::string&> OnMusicPlayStateChanged;

    static bool IsMusicActive();
    static void RegisterAndroidCallbackListener(Callback<void(const std::string&)> handler);
    static void UnregisterAndroidCallbackListener();

    // The service's news.
    void OnChangedState(const std::string& state);

    void OnDestroy() override;

private:
    static void Unregister();

    static inline Ref<SceneObject> androidMessageReceiver;
};

} // namespace corvane
