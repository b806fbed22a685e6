#pragma once

#include "base/object.h"
#include "game/app/container/manager.h"
#include "game/engine_utils/flag.h"

namespace corvane {

// Co-op play with friends. For now it holds the lock that keeps new invitations away while another flow needs the
// player's attention: the platform limit, among others.
class CoopManager final : public Object, public IManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    // While any holder is registered, new invitations are ignored.
    void Lock(const Holder& holder) { _lockFlags.Add(holder); }
    void UnLock(const Holder& holder) { _lockFlags.Remove(holder); }
    bool IsLocked() const { return _lockFlags.IsSet(); }

private:
    Flag _lockFlags;
};

} // namespace corvane
