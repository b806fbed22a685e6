#pragma once

namespace corvane {

// A listener's place in the relays of pause, focus and quit.
struct ApplicationToken {
    bool Subscribed = false;
    int PauseIndex = -1;
    int FocusIndex = -1;
    int QuitIndex = -1;
};

// An object implements any of the interfaces below, and registers once for all of them with Global.
class IApplicationListener {
public:
    virtual ~IApplicationListener() = default;

    corvane::ApplicationToken ApplicationToken;
};

class IPauseListener : public virtual IApplicationListener {
public:
    // True when the application goes to the background, false when it returns.
    virtual void OnPause(bool pauseStatus) = 0;
};

class IFocusListener : public virtual IApplicationListener {
public:
    virtual void OnFocus(bool hasFocus) = 0;
};

class IQuitListener : public virtual IApplicationListener {
public:
    virtual void OnQuit() = 0;
};

} // namespace corvane
