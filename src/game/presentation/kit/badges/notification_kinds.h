/*
 * Classes that answer yes or no for a badge, each typed by its own config. Init is meant to run
 * before Status is read, since the stored answers start as false or zero. Where an answer is kept,
 * Status returns the field without asking a service, so reading it is cheap and does not refresh
 * it. Release ends whatever the object listens to, and after it a kept answer no longer follows
 * the game.
 */
#pragma once

#include "base/token.h"
#include "game/presentation/kit/badges/notification_configs.h"

#include <vector>

namespace corvane {

// These types appear below only inside Ref members, references and one plain pointer, so their
// names are enough here and users of this header are spared the managers' own headers.
class IAmuletManager;
class IBattlePassManager;
class ICurrencyManager;
class IDailyBonusManager;
class IDailyRewardGeneratorData;
class IGameEventManager;
class IItemManager;
class ILimitData;
class ILimitManager;
class IQuestManager;
class IShipManager;
class ITimeManager;
class ShopItemConfig;

// The kinds that keep a value: it is recomputed on the watched events and raises the change event only when it
// differs. Each kind's services are looked up once, when it is made.

// A kind that keeps a yes or no, recomputed on the one event that Init subscribes to as `_changed`.
template <class T>
class KeptNotification : public Notification<T> {
public:
    using Notification<T>::Notification;

    // Ends the subscription but leaves _status alone, so a reader that still holds the object sees
    // the last kept answer.
    void Release() override { _changed.Dispose(); }
    bool Status() const override { return _status; }

protected:
    // Room for a single subscription. A kind that listens to more events keeps a vector of tokens
    // instead and derives from Notification directly, as QuestNotification does.
    Token _changed;
    // Stays false until a derived class stores an answer, so a badge starts unlit.
    bool _status = false;
};

// Listens through several tokens, which is why it brings its own Release and _status and does not
// build on KeptNotification.
class DedurazudBoxesNotification final : public Notification<DedurazudBoxesNotificationConfig> {
public:
    explicit DedurazudBoxesNotification(Ptr<DedurazudBoxesNotificationConfig> config);

    void Init() override;
    void Release() override;
    bool Status() const override { return _status; }

private:
    void Recompute();
    // Whole boxes that the currency of the item's price pays for.
    int32_t Affordable(const ShopItemConfig& item) const;

    Ref<ICurrencyManager> _currencyManager;
    Ref<IGameEventManager> _gameEventManager;
    std::vector<Token> _tokens;
    bool _status = false;
};

class BattlePassNewDayNotification final : public Notification<BattlePassNewDayNotificationConfig> {
public:
    explicit BattlePassNewDayNotification(Ptr<BattlePassNewDayNotificationConfig> config);

    // Computed once: a fresh value needs a fresh object.
    void Init() override;
    // Empty because no token is among the fields, so nothing has to be given back.
    void Release() override {}
    bool Status() const override { return _status; }

private:
    Ref<IBattlePassManager> _battlePassManager;
    Ref<ITimeManager> _timeManager;
    bool _status = false;
};

// Release and Status come from KeptNotification, so Init must put its token into the inherited
// _changed; a token kept elsewhere would outlive Release.
class BattlePassRewardsNotification final : public KeptNotification<BattlePassRewardsNotificationConfig> {
public:
    explicit BattlePassRewardsNotification(Ptr<BattlePassRewardsNotificationConfig> config);

    void Init() override;

private:
    void Recompute();

    Ref<IBattlePassManager> _battlePassManager;
};

class CardCollectionNotification final : public KeptNotification<CardCollectionNotificationConfig> {
public:
    explicit CardCollectionNotification(Ptr<CardCollectionNotificationConfig> config);

    void Init() override;

private:
    void Recompute();

    Ref<IItemManager> _itemManager;
};

// Keeps nothing: every read asks the condition.
class ConditionNotification final : public Notification<ConditionNotificationConfig> {
public:
    explicit ConditionNotification(Ptr<ConditionNotificationConfig> config);

    void Init() override;
    void Release() override;
    bool Status() const override;

private:
    // Passes every change on without comparing, since there is no earlier answer to compare with.
    // Listeners may therefore be told although Status gives the same result as before.
    void OnConditionChanged() { SendChangeEvent(); }
};

class DailyRewardsGeneratorNotification final : public Notification<DailyRewardsGeneratorNotificationConfig> {
public:
    explicit DailyRewardsGeneratorNotification(Ptr<DailyRewardsGeneratorNotificationConfig> config);

    void Init() override;
    void Release() override;
    bool Status() const override { return _hasRewards; }

private:
    void Recompute();

    Ref<IDailyBonusManager> _dailyBonusManager;
    // A plain pointer, which keeps nothing alive by itself. It is null until one is assigned, and
    // code that reaches through it depends on that.
    IDailyRewardGeneratorData* _generator = nullptr;
    Token _changed;
    bool _hasRewards = false;
};

class NewAmuletNotification final : public KeptNotification<NewAmuletNotificationConfig> {
public:
    explicit NewAmuletNotification(Ptr<NewAmuletNotificationConfig> config);

    void Init() override;

private:
    void Recompute();

    Ref<IAmuletManager> _amuletManager;
};

class QuestNotification final : public Notification<QuestNotificationConfig> {
public:
    explicit QuestNotification(Ptr<QuestNotificationConfig> config);

    void Init() override;
    void Release() override;
    bool Status() const override { return _questCount > 0; }

    // Gives the value that Recompute hands to Store beside the kept _questCount. Being const, it
    // does not update the kept count, and Status goes by the kept one.
    int32_t GetQuestCount() const;

private:
    // Every change of the count rises, not only one of its sign.
    void Recompute() { Store(_questCount, GetQuestCount()); }

    Ref<IQuestManager> _questManager;
    std::vector<Token> _tokens;
    int32_t _questCount = 0;
};

class ShipEvoluteNotification final : public KeptNotification<ShipEvoluteNotificationConfig> {
public:
    explicit ShipEvoluteNotification(Ptr<ShipEvoluteNotificationConfig> config);

    void Init() override;

private:
    void Recompute();

    Ref<IShipManager> _shipManager;
};

class ShipUpgradeNotification final : public KeptNotification<ShipUpgradeNotificationConfig> {
public:
    explicit ShipUpgradeNotification(Ptr<ShipUpgradeNotificationConfig> config);

    void Init() override;

private:
    void Recompute();

    Ref<IShipManager> _shipManager;
};

// Holds one token and one flag, as KeptNotification does, but declares them itself, so its Release
// has to dispose _limitChanged.
class ShopItemAdNotification final : public Notification<ShopItemAdNotificationConfig> {
public:
    explicit ShopItemAdNotification(Ptr<ShopItemAdNotificationConfig> config);

    void Init() override;
    void Release() override;
    bool Status() const override { return _status; }

private:
    void Recompute();
    void OnLimitChanged(const ILimitData& limit);

    Ref<ILimitManager> _limitManager;
    Token _limitChanged;
    bool _status = false;
};

} // namespace corvane
