/*
 * Declares the login manager, which has no start-up work of its own and reports ready within Init.
 */
#pragma once

#include "game/server/session/i_login_manager.h"

namespace corvane {

class LoginManager final : public Object, public ILoginManager {
public:
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}

    Token GetConfigsUrl(Callback<void(std::optional<std::string>)> callback) override;
};

} // namespace corvane
