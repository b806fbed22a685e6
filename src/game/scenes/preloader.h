#pragma once

#include "engine/scene/component.h"

namespace corvane {

// The component of the boot scene. It starts the client, at launch and again after every restart.
class Preloader final : public Component {
private:
    void OnCreate() override;
    void Init();
};

} // namespace corvane
