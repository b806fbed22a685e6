#pragma once

#include "base/callback.h"
#include "engine/scene/component.h"

namespace corvane {

// The question with two buttons that follows a failure to reach a server. It needs no manager, since start-up may stop
// at it before any is ready, and a restart takes it away unanswered.
class ServerErrorWindow final : public Component {
public:
    static void Show(std::string text, std::string okText, std::string cancelText, bool timer,
                     Callback<void(bool ok)> callback);
    // The one that was opened last, if any is open.
    static Ref<ServerErrorWindow> Top();

    std::string Text;

    // What a tap on either button does.
    void Answer(bool ok);

private:
    Callback<void(bool)> _callback;
};

} // namespace corvane
