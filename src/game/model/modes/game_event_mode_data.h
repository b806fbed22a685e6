#pragma once

#include "base/token.h"
#include "game/ground/app/runner.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/modes/game_event_mode_config.h"
#include "game/model/modes/map_mode_data.h"

namespace corvane {

// A map mode that exists while its game event runs: available only while the event is active or can be activated,
// and changed with every change of the event. The event is looked up once the application's managers are ready, so
// a mode made before then has none, and is unavailable, until they are.
template <class TModePointData>
class AbstractGameEventModeData : public MapModeData<TModePointData> {
public:
    AbstractGameEventModeData(Ref<IGameEventManager> gameEventManager, Ptr<TModePointData> config,
                              Ptr<IGeneratedPeriod> generatedPeriod)
        : MapModeData<TModePointData>(config, std::move(generatedPeriod)),
          _gameEventManager(std::move(gameEventManager)),
          _gameEventModeConfig(config.template As<GameEventModeConfig>()) {
        if (Runner::Initialized())
            Init();
        else
            Runner::OnInitialized({this, [this] { Init(); }});
    }

    const Ref<IGameEventData>& GameEventData() const { return _gameEventData; }

    bool Available() const override {
        if (!ModeDataBase::Available() || !_gameEventData)
            return false;
        const GameEventStatus status = _gameEventData->Status();
        return status == GameEventStatus::Active || status == GameEventStatus::CanActivate;
    }

    void Dispose() override {
        MapModeData<TModePointData>::Dispose();
        _eventChanged.Dispose();
    }

protected:
    // Before the mode's ChangeEvent, at every change of the event.
    virtual void Change() {}

private:
    void Init() {
        if (!_gameEventModeConfig || !_gameEventManager)
            return;
        _gameEventData = _gameEventManager->GameEvent(_gameEventModeConfig->GameEvent.Id());
        if (_gameEventData)
            _eventChanged =
                _gameEventData->ChangeEvent.Subscribe(this, [this](IGameEventData&) { OnGameEventChanged(); });
    }

    void OnGameEventChanged() {
        Change();
        this->SendChanged();
    }

    Ref<IGameEventManager> _gameEventManager;
    Ptr<GameEventModeConfig> _gameEventModeConfig;
    Ref<IGameEventData> _gameEventData;
    Token _eventChanged;
};

} // namespace corvane
