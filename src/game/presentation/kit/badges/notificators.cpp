/*
 * Switches badges on and off by two routes. Notificator asks the manager for a token per
 * configured link and works out the answer itself from the tokens. The carrier notificators
 * register themselves by type and wait for the manager to hand them the answer through SetStatus.
 * On both routes, what one lifecycle hook registers its partner has to take back.
 */
#include "game/presentation/kit/badges/notificators.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/kit/badges/notification.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<Notificator, CarrierNotificatorBase, CarrierNotificator, CarrierNotificatorTarget> registered;

// An empty list gives false, so a Notificator without kinds stays dark and one without anti kinds
// is never held back.
bool AnyLit(const std::vector<Ptr<NotificationToken>>& tokens) {
    return std::ranges::any_of(tokens,
                               [](const Ptr<NotificationToken>& token) { return token->Notification->Status(); });
}

} // namespace

void Notificator::Describe(Fields<Notificator>& f) {
    f("Target", &Notificator::_target);
    f("NotificationConfigs", &Notificator::_notificationConfigs);
    f("AntiNotificationConfigs", &Notificator::_antiNotificationConfigs);
}

void Notificator::OnEnable() {
    const Ref<CarrierNotificationManager> manager = AppContainerHolder::Get<CarrierNotificationManager>();
    const auto take = [&](const std::vector<NotificationConfigLinkSafe>& links,
                          std::vector<Ptr<NotificationToken>>& tokens) {
        // A link for which the manager returns no token is skipped, so the token list can be
        // shorter than the list of links and their indexes need not match.
        for (const NotificationConfigLinkSafe& link : links)
            if (Ptr<NotificationToken> token =
                    manager->AddNotificationConfig(link.Id(), {this, &Notificator::UpdateStatus}))
                tokens.push_back(std::move(token));
    };
    take(_notificationConfigs, _notificationTokens);
    take(_antiNotificationConfigs, _antiNotificationTokens);
    // Sets the target once both lists are full. Without this it would keep its old state until
    // some kind changed.
    UpdateStatus();
}

// Leaves the target as it was last set; only the next OnEnable brings it up to date.
void Notificator::OnDisable() {
    for (auto* tokens : {&_notificationTokens, &_antiNotificationTokens}) {
        for (const Ptr<NotificationToken>& token : *tokens)
            token->Dispose();
        // The next OnEnable appends to these lists, so disposed tokens left here would be read by
        // AnyLit beside the new ones.
        tokens->clear();
    }
}

void Notificator::UpdateStatus() {
    // The anti list is read only once a kind is lit.
    const bool lit = AnyLit(_notificationTokens) && !AnyLit(_antiNotificationTokens);
    if (_target)
        _target->SetActive(lit);
}

void CarrierNotificatorBase::Describe(Fields<CarrierNotificatorBase>& f) {
    f("NotificatorType", &CarrierNotificatorBase::_notificatorType);
    f("AntiNotificatorType", &CarrierNotificatorBase::_antiNotificatorType);
    f("Condition", &CarrierNotificatorBase::_condition);
}

// The condition is checked only when the status is true, and a missing condition counts as met. It
// is read at the moment SetStatus arrives.
bool CarrierNotificatorBase::Shown(bool status) const {
    return status && (!_condition || _condition->Check());
}

// Registration follows creation and not enabling because SetStatus switches off this component's
// own node: a badge that gave up its registration when hidden could not be told to show again.
void CarrierNotificator::OnCreate() {
    const Ref<CarrierNotificationManager> manager = AppContainerHolder::Get<CarrierNotificationManager>();
    for (const CarrierNotificationType type : _notificatorType)
        manager->AddNotification(type, this);
}

void CarrierNotificator::OnDestroy() {
    // The manager may already be gone at teardown, and then there is nothing to unregister from.
    if (const Ref<CarrierNotificationManager> manager = AppContainerHolder::GetOptional<CarrierNotificationManager>())
        for (const CarrierNotificationType type : _notificatorType)
            manager->RemoveNotification(type, this);
}

void CarrierNotificator::SetStatus(bool status) {
    Node().SetActive(Shown(status));
}

void CarrierNotificatorTarget::Describe(Fields<CarrierNotificatorTarget>& f) {
    f.Base<CarrierNotificatorBase>();
    f("Target", &CarrierNotificatorTarget::_target);
}

// The object switched here is the separate _target, so registration can follow enabling. A type
// found in both lists is added twice, and OnDisable removes it twice.
void CarrierNotificatorTarget::OnEnable() {
    const Ref<CarrierNotificationManager> manager = AppContainerHolder::Get<CarrierNotificationManager>();
    for (const auto* types : {&_notificatorType, &_antiNotificatorType})
        for (const CarrierNotificationType type : *types)
            manager->AddNotification(type, this);
}

void CarrierNotificatorTarget::OnDisable() {
    if (const Ref<CarrierNotificationManager> manager = AppContainerHolder::GetOptional<CarrierNotificationManager>())
        for (const auto* types : {&_notificatorType, &_antiNotificatorType})
            for (const CarrierNotificationType type : *types)
                manager->RemoveNotification(type, this);
}

void CarrierNotificatorTarget::SetStatus(bool status) {
    if (_target)
        _target->SetActive(Shown(status));
}

} // namespace corvane
