#pragma once

#include "base/date_time.h"
#include "base/token.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/app/loop/application_listeners.h"

namespace corvane {

class IConnectionManager;
class IServerManager;

// A deletion is a ticket at the support service, of which the game server is told. While one is pending, start-up stops
// at the window from which it can be called off. Every change goes through the server and a restart.
class IAccountDeletionManager : public IManager {
public:
    // Until when it can be called off.
    virtual DateTime RestoreExpireTime() const = 0;
    virtual int64_t TicketId() const = 0;
    bool IsInProgress() const { return TicketId() >= 1 && RestoreExpireTime() != DateTime::MinValue; }

    virtual void SendAccountDeletionRequest() = 0;
    virtual void SendAccountDeletionCancelRequest() = 0;
    virtual void OpenSupport() = 0;
};

class AccountDeletionManager final : public Object, public IAccountDeletionManager, public IPauseListener {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    DateTime RestoreExpireTime() const override { return _restoreExpireTime; }
    int64_t TicketId() const override { return _ticketId; }

    void SendAccountDeletionRequest() override;
    void SendAccountDeletionCancelRequest() override;
    void OpenSupport() override;

private:
    // The ticket whose cancellation the support has confirmed, kept on the device.
    static constexpr std::string_view CancelledTicketKey = "AccountDeletion.CancelledTicket";

    void OnPause(bool pauseStatus) override;
    void SendRemoval();

    Ref<IServerManager> _serverManager;
    Ref<IConnectionManager> _connectionManager;
    DateTime _restoreExpireTime;
    int64_t _ticketId = 0;
    Token _eventToken;
};

} // namespace corvane
