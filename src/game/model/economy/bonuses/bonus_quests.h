#pragma once

#include "game/model/mechanics/conditions/condition.h"
#include "game/model/quests/custom_quest.h"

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
    Ptr<corvane::Condition> ShowCondition;
    // The offer screen that the entry opens.
    PresenterConfigLinkSafe Presenter;

    Ptr<IQuestProvider> MakeProvider() const override;

    static void Describe(Fields<BattlePassOfferQuestConfig>& f);
};

// The quests screen's entry of the daily reward, as its provider binds it.
class IDailyQuestRewardItem {
public:
    virtual ~IDailyQuestRewardItem() = default;

    virtual void UpdateContent() = 0;
};

// The quests screen's entry of a battle pass offer, as its provider binds it.
class IBattlePassOfferQuestItem {
public:
    virtual ~IBattlePassOfferQuestItem() = default;

    virtual void SetData(const Ptr<const BattlePassOfferQuestConfig>& config) = 0;
};

class DailyBonusQuestProvider final : public CustomQuestProviderBase<DailyBonusQuestConfig> {
public:
    using CustomQuestProviderBase::CustomQuestProviderBase;

    bool Active() const override;
    bool ShowNotification() const override { return Active(); }
    // Fills a daily-reward item; the quests screen binds other items itself.
    void InitQuestItem(IQuestItem& item) override;
};

class BattlePassOfferQuestProvider final : public CustomQuestProviderBase<BattlePassOfferQuestConfig> {
public:
    explicit BattlePassOfferQuestProvider(Ptr<const BattlePassOfferQuestConfig> config);
    ~BattlePassOfferQuestProvider() override;

    bool Active() const override;
    bool ShowNotification() const override { return false; }
    // Gives an offer item its config.
    void InitQuestItem(IQuestItem& item) override;
    void Dispose();

private:
    Action _changed;
};

} // namespace corvane
