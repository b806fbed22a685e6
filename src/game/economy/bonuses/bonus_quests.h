/*
 * Declares the configs and the providers of two quest list entries. A config is the shared,
 * constant side, and MakeProvider wraps it in a provider that answers the quest list's questions
 * from the config's fields and from live state. Only the offer provider holds a subscription, so
 * only it has a Dispose.
 */
#pragma once

#include "game/mechanics/conditions/condition.h"
#include "game/quests/custom_quest.h"

namespace corvane {

// Puts the daily bonus into the quest list while it is due.
class DailyBonusQuestConfig final : public CustomQuestBaseConfig {
public:
    Ptr<IQuestProvider> MakeProvider() const override;

    static void Describe(Fields<DailyBonusQuestConfig>& f);
};

// Puts a battle pass offer into the quest list while its condition holds.
class BattlePassOfferQuestConfig final : public CustomQuestBaseConfig {
public:
    // May be null, and then the offer is active at all times and nothing is subscribed.
    Ptr<corvane::Condition> ShowCondition;
    // The offer screen that the entry opens.
    PresenterConfigLinkSafe Presenter;

    Ptr<IQuestProvider> MakeProvider() const override;

    static void Describe(Fields<BattlePassOfferQuestConfig>& f);
};

class DailyBonusQuestProvider final : public Object, public IQuestProvider {
public:
    explicit DailyBonusQuestProvider(Ptr<const DailyBonusQuestConfig> config) : _config(std::move(config)) {}

    bool Active() const override;
    SceneObjectLink ItemPrefab() const override { return _config->ItemPrefab; }
    bool ShowWhenNotActive() const override { return _config->ShowWhenNotActive; }
    // The notification follows the reward itself, so it goes away as soon as the bonus has none.
    bool ShowNotification() const override { return Active(); }
    const std::vector<ClientTagConfigLinkSafe>& Tags() const override { return _config->Tags; }

private:
    Ptr<const DailyBonusQuestConfig> _config;
};

class BattlePassOfferQuestProvider final : public Object, public IQuestProvider {
public:
    explicit BattlePassOfferQuestProvider(Ptr<const BattlePassOfferQuestConfig> config);
    ~BattlePassOfferQuestProvider() override;

    const Ptr<const BattlePassOfferQuestConfig>& Config() const { return _config; }
    bool Active() const override;
    SceneObjectLink ItemPrefab() const override { return _config->ItemPrefab; }
    bool ShowWhenNotActive() const override { return _config->ShowWhenNotActive; }
    // The offer asks for no notification, even while it is active.
    bool ShowNotification() const override { return false; }
    const std::vector<ClientTagConfigLinkSafe>& Tags() const override { return _config->Tags; }
    // Ends the condition subscription; may be called before destruction and more than once.
    void Dispose();

private:
    Ptr<const BattlePassOfferQuestConfig> _config;
    // The subscribed callback, kept as the handle for removing it; empty after Dispose.
    Action _changed;
};

} // namespace corvane
