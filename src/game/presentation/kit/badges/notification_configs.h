#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/presentation/kit/badges/notification.h"

namespace corvane {

class Condition;

// The boxes of the dice board that the player can afford: the free one, and the bonus one while its own condition
// holds. Off while the board's event exists and is not active.
class DedurazudBoxesNotificationConfig final : public NotificationConfig {
public:
    ShopItemConfigLinkSafe FreeBoxItem;
    ShopItemConfigLinkSafe BonusBoxItem;
    AbstractGameEventConfigLinkSafe FullGameEvent;

    static void Describe(Fields<DedurazudBoxesNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

// The battle pass is running and the player has not opened it since the day turned.
class BattlePassNewDayNotificationConfig final : public NotificationConfig {
public:
    static void Describe(Fields<BattlePassNewDayNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

// The running battle pass has rewards to collect.
class BattlePassRewardsNotificationConfig final : public NotificationConfig {
public:
    static void Describe(Fields<BattlePassRewardsNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

// One of the collections has every card.
class CardCollectionNotificationConfig final : public NotificationConfig {
public:
    std::vector<CardCollectionConfigLinkSafe> CardCollections;

    static void Describe(Fields<CardCollectionNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

// Whatever the condition says, read afresh each time. The content compiler asks for the condition.
class ConditionNotificationConfig final : public NotificationConfig {
public:
    Ptr<corvane::Condition> Condition;

    static void Describe(Fields<ConditionNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

// The daily generator has battle-pass scores to hand out now.
class DailyRewardsGeneratorNotificationConfig final : public NotificationConfig {
public:
    DailyRewardGeneratorConfigLinkSafe GeneratorConfig;

    static void Describe(Fields<DailyRewardsGeneratorNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

// An amulet still carries its new mark.
class NewAmuletNotificationConfig final : public NotificationConfig {
public:
    static void Describe(Fields<NewAmuletNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

// Shown quests, of some tags or of all: by default those completed and waiting for their claim, or with
// CheckUncompletedQuests those still to do.
class QuestNotificationConfig final : public NotificationConfig {
public:
    std::vector<ClientTagConfigLinkSafe> Tags;
    bool OnlyDaily = false;
    bool CheckUncompletedQuests = false;

    static void Describe(Fields<QuestNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

// The flown ship has the cards for its next rank.
class ShipEvoluteNotificationConfig final : public NotificationConfig {
public:
    static void Describe(Fields<ShipEvoluteNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

// The flown ship's next level can be paid for.
class ShipUpgradeNotificationConfig final : public NotificationConfig {
public:
    static void Describe(Fields<ShipUpgradeNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

// A shop item that a rewarded video pays for can be had now. Without a condition only the limit decides.
class ShopItemAdNotificationConfig final : public NotificationConfig {
public:
    ShopItemConfigLinkSafe ShopItemConfig;
    Ptr<corvane::Condition> Condition;

    static void Describe(Fields<ShopItemAdNotificationConfig>& f);
    Ptr<INotification> CreateNotification() const override;
};

} // namespace corvane
