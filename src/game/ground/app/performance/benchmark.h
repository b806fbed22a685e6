#pragma once

#include "engine/scene/component.h"
#include "game/ground/app/loop/application_listeners.h"

namespace corvane {

class GameCamera;

// On a scene's camera: has the performance manager measure the scene, from when the loading screen has gone.
class Benchmark final : public Component, public IPauseListener, public IFocusListener {
private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool pauseStatus) override;
    void OnFocus(bool hasFocus) override { OnPause(!hasFocus); }

    void StartMeasuring();
    void OnPreRender();

    Ref<GameCamera> _gameCamera;
    Token _hideScreen;
    Token _preRender;
};

} // namespace corvane
