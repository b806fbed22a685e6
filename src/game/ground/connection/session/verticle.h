#pragma once

#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

// A part of the game that talks to the server by itself, made from its config. No kind exists yet.
class BaseVerticle : public Object, public IInstant {
public:
    void Declare(Dependencies& needs) override { needs.Inject(ConnectionManager, "ConnectionManager"); }

    Ref<IConnectionManager> ConnectionManager;
};

class VerticleConfig : public ConfigBase {
public:
    virtual void CreateVerticle() = 0;
};

using VerticleConfigLinkSafe = ConfigLinkSafe<VerticleConfig>;

} // namespace corvane
