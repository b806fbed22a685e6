#pragma once

#include "engine/scene/component.h"

namespace corvane {

class Label;

// The screen that covers a restart. It outlives the run, and the next run's loading screen closes it.
class RestartLogo final : public Component {
public:
    static constexpr std::string_view Name = "__restart_logo_";
    static void Describe(Fields<RestartLogo>& f);

    static void Show(std::string_view reason);
    static void Close();

    Ref<Label> Text;

private:
    static inline Ref<RestartLogo> _instance;
};

} // namespace corvane
