#pragma once

#include "base/signal.h"
#include "game/ground/content/configs/config_base.h"

namespace corvane {

class INotification;

// A configurable badge kind. Its runtime object is made only by the badge registry, which shares one among all the
// badges that list the record.
class NotificationConfig : public ConfigBase {
public:
    virtual Ptr<INotification> CreateNotification() const = 0;
};

// The yes or no of one configurable badge kind, kept from the services that it watches between Init and Release.
class INotification {
public:
    virtual ~INotification() = default;

    // Rises when the status has changed; a kind that computes on every read rises when its sources change.
    virtual Signal<>& ChangeEvent() = 0;
    // Subscribes to the watched services and computes the first status.
    virtual void Init() = 0;
    // Removes exactly what Init subscribed.
    virtual void Release() = 0;
    virtual bool Status() const = 0;
};

// The shared part of the kinds: the record it was made from and the change event.
template <class T>
class Notification : public Object, public INotification {
public:
    explicit Notification(Ptr<T> config) : _config(std::move(config)) {}

    const Ptr<T>& Config() const { return _config; }
    Signal<>& ChangeEvent() override { return _changeEvent; }

protected:
    void SendChangeEvent() {
        if (_changeEvent.HasListeners())
            _changeEvent();
    }

    // Stores a recomputed value and raises the event only when it differs from the stored one.
    template <class V>
    void Store(V& field, V value) {
        if (field == value)
            return;
        field = value;
        SendChangeEvent();
    }

private:
    Ptr<T> _config;
    Signal<> _changeEvent;
};

} // namespace corvane
