#pragma once

#include "base/signal.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

enum class ButtonState : int32_t;

// The popup that offers a second chance after the player's ship is destroyed. It takes no decision of its own.
class IResurrectView {
public:
    virtual ~IResurrectView() = default;

    Signal<> TimeOutEvent;
    Signal<> ReviveEvent;
    Signal<> ReviveWithAttackBoosterEvent;

    virtual void SetAlmostWin(bool value) = 0;
    virtual void SetResurrectUnLimit() = 0;
    virtual void SetResurrectLimit(int32_t left, int32_t max) = 0;
    // Whether the life relay is offered now, and whether any ship could be sent in.
    virtual void SetLifeRelay(bool allow, bool has) = 0;
    virtual void SetFreeResurrect() = 0;
    virtual void SetFreeReinforcedResurrect(CurrencyConfigLink currency, int32_t reinforcedValue) = 0;
    virtual void SetPaidResurrect(CurrencyConfigLink currency, int32_t value) = 0;
    virtual void SetReinforcedResurrect(CurrencyConfigLink currency, int32_t value, int32_t reinforcedValue) = 0;
    virtual void SetDisabledResurrect() = 0;
    virtual void PauseTimeOut() = 0;
    virtual void ResumeTimeOut() = 0;
    // Stops the countdown; no time-out follows.
    virtual void Close() = 0;
    virtual void ShowWarning() = 0;
    virtual void SetResurrectButtonState(ButtonState state) = 0;
};

} // namespace corvane
