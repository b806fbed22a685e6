/*
 * Connects two kinds of custom quest entry, the daily bonus and the battle pass offer, to the
 * quest list. Each config makes its own provider, which tells whether the entry is active and
 * fills the matching screen item. The daily bonus asks its manager whenever it is queried, while
 * the offer also listens to its condition and reports changes to the quest manager.
 */
#include "game/model/economy/bonuses/bonus_quests.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/quests/i_quest_manager.h"

namespace corvane {

void DailyBonusQuestConfig::Describe(Fields<DailyBonusQuestConfig>& f) {
    f.With(ConfigTypeId{2605});
    f.With(LinksMayBeEmpty{});
    f.Base<CustomQuestBaseConfig>();
}

Ptr<IQuestProvider> DailyBonusQuestConfig::MakeProvider() const {
    return Make<DailyBonusQuestProvider>(Ptr<const DailyBonusQuestConfig>(this));
}

void BattlePassOfferQuestConfig::Describe(Fields<BattlePassOfferQuestConfig>& f) {
    f.With(ConfigTypeId{2606});
    f.With(LinksMayBeEmpty{});
    f.Base<CustomQuestBaseConfig>();
    f("ShowCondition", &BattlePassOfferQuestConfig::ShowCondition);
    f("Presenter", &BattlePassOfferQuestConfig::Presenter);
}

Ptr<IQuestProvider> BattlePassOfferQuestConfig::MakeProvider() const {
    return Make<BattlePassOfferQuestProvider>(Ptr<const BattlePassOfferQuestConfig>(this));
}

bool DailyBonusQuestProvider::Active() const {
    const Ref<IDailyBonusManager> bonus = AppController::DailyBonus();
    // Without a daily bonus manager the entry is simply inactive.
    return bonus && bonus->HasReward();
}

void DailyBonusQuestProvider::InitQuestItem(IQuestItem& item) {
    if (const auto reward = dynamic_cast<IDailyQuestRewardItem*>(&item))
        reward->UpdateContent();
}

BattlePassOfferQuestProvider::BattlePassOfferQuestProvider(Ptr<const BattlePassOfferQuestConfig> config)
    : CustomQuestProviderBase(std::move(config)) {
    // The action is kept as a member because the same one has to be handed back when the callback
    // is removed.
    _changed = Action{this, [this] {
                          // The quest manager is looked up at each change, and a change that comes
                          // while there is none is dropped.
                          if (const Ref<IQuestManager> quests = AppContainerHolder::GetOptional<IQuestManager>())
                              quests->DispatchCustomQuestChanged(*this);
                      }};
    if (Config->ShowCondition)
        Config->ShowCondition->AddChangeCallback(_changed);
}

BattlePassOfferQuestProvider::~BattlePassOfferQuestProvider() {
    Dispose();
}

bool BattlePassOfferQuestProvider::Active() const {
    // An offer without a condition is always active.
    return !Config->ShowCondition || Config->ShowCondition->Check();
}

void BattlePassOfferQuestProvider::InitQuestItem(IQuestItem& item) {
    if (const auto offer = dynamic_cast<IBattlePassOfferQuestItem*>(&item))
        offer->SetData(Config);
}

// The condition belongs to the config, which can outlive this provider, so the callback must be
// taken off it. Clearing the action makes a second call harmless, which matters because the
// destructor calls this again after an explicit Dispose.
void BattlePassOfferQuestProvider::Dispose() {
    if (Config->ShowCondition && _changed)
        Config->ShowCondition->RemoveChangeCallback(_changed);
    _changed = {};
}

namespace {
const Registered<DailyBonusQuestConfig, BattlePassOfferQuestConfig> registered;
}

} // namespace corvane
