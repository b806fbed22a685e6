#pragma once

#include "base/object.h"
#include "game/ground/windows/presenter.h"
#include "game/model/battle/controller/i_gameplay_systems.h"

namespace corvane {

// What the life-relay popup is opened with: whom to tell whether a ship is sent in, with what closes the popup.
struct LifeRelayPopupPresenterParameters : Object, IPresenterParameters {
    IGameplayResurrectSystem::LifeRelayResult ResultCallback;
};

} // namespace corvane
