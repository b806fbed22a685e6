#pragma once

#include "base/callback.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/ui_root.h"

namespace corvane {

class AutoReconnectTimer;
class Label;
class LocalizationText;

// The question with two buttons that follows a failure to reach a server. It needs no manager, since start-up may stop
// at it before any is ready, and a restart takes it away unanswered. While it is up it owns the back key, so that
// nothing beneath it answers.
class ServerErrorWindow final : public SystemWindow, public IServerErrorWindow {
public:
    // The timer may be null.
    static Ref<ServerErrorWindow> Show(std::string text, std::string okText, std::string cancelText,
                                       Ptr<AutoReconnectTimer> timer, Callback<void(bool ok)> callback);
    // A message with the one button "OK" and a title of its own, for what this device cannot do; it answers nobody.
    static Ref<ServerErrorWindow> ShowMessage(std::string_view titleKey, std::string_view textKey);
    // The one that was opened last, if any is open.
    static Ref<ServerErrorWindow> Top();

    static void Describe(Fields<ServerErrorWindow>& f);

    void Answer(bool ok);
    // Without an answer.
    void Close() override;

private:
    void Confirm() { Answer(true); }
    void Cancel() { Answer(false); }

    Ref<LocalizationText> _title;
    Ref<Label> _message;
    Ref<Label> _timerText;
    Ref<Label> _okText;
    Ref<Label> _cancelText;
    Ref<SceneObject> _cancelButton;
    Ptr<AutoReconnectTimer> _timer;
    Callback<void(bool)> _callback;
};

} // namespace corvane
