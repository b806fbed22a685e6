#pragma once

#include "engine/scene/component.h"
#include "game/ground/content/configs/config_links.h"
#include "game/presentation/kit/badges/carrier_notification_manager.h"

namespace corvane {

class Condition;
class SceneObject;

// Shows its target while one of its configurable kinds is lit and none of its anti kinds is. It holds its tokens
// only while it is enabled.
class Notificator final : public Component {
public:
    static void Describe(Fields<Notificator>& f);

    void OnEnable() override;
    void OnDisable() override;

    void UpdateStatus();

private:
    Ref<SceneObject> _target;
    std::vector<NotificationConfigLinkSafe> _notificationConfigs;
    std::vector<NotificationConfigLinkSafe> _antiNotificationConfigs;
    std::vector<Ptr<NotificationToken>> _notificationTokens;
    std::vector<Ptr<NotificationToken>> _antiNotificationTokens;
};

// A badge of the fixed kinds. Its condition, when it has one, must also hold for it to show.
class CarrierNotificatorBase : public Component, public CarrierNotificationManager::INotificatable {
public:
    static void Describe(Fields<CarrierNotificatorBase>& f);

    const std::vector<CarrierNotificationType>& Type() const override { return _notificatorType; }
    const std::vector<CarrierNotificationType>* AntiType() const override { return &_antiNotificatorType; }

protected:
    bool Shown(bool status) const;

    std::vector<CarrierNotificationType> _notificatorType;
    std::vector<CarrierNotificationType> _antiNotificatorType;
    Ptr<corvane::Condition> _condition;
};

// Placed on the badge itself, and registered for the whole life of the component. Its anti kinds count only when
// some other component registered them.
class CarrierNotificator final : public CarrierNotificatorBase {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void SetStatus(bool status) override;
};

// Shows another object, and registers its kinds and its anti kinds while enabled.
class CarrierNotificatorTarget final : public CarrierNotificatorBase {
public:
    static void Describe(Fields<CarrierNotificatorTarget>& f);

    void OnEnable() override;
    void OnDisable() override;
    void SetStatus(bool status) override;

private:
    Ref<SceneObject> _target;
};

} // namespace corvane
