/*
 * Connects two custom quest entries, the daily bonus and the battle pass offer, to the quest list.
 * Each config describes its fields and makes a provider that keeps a pointer back to it. The daily
 * bonus provider asks the bonus manager whenever Active is called, while the offer provider also
 * listens to its condition and tells the quest manager when that changes.
 */
#include "game/economy/bonuses/bonus_quests.h"

#include "base/fields/fields.h"
#include "game/app/app_controller.h"
#include "game/app/container/app_container_holder.h"
#include "game/economy/bonuses/i_daily_bonus_manager.h"
#include "game/quests/i_quest_manager.h"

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

// Without a bonus manager the entry counts as inactive, so this may be asked before the manager
// exists.
bool DailyBonusQuestProvider::Active() const {
    const Ref<IDailyBonusManager> bonus = AppController::DailyBonus();
    return bonus && bonus->HasReward();
}

BattlePassOfferQuestProvider::BattlePassOfferQuestProvider(Ptr<const BattlePassOfferQuestConfig> config)
    : _config(std::move(config)) {
    // Stored rather than passed as a temporary, because Dispose needs the same action to
    // unsubscribe. The quest manager is looked up at each change, and without one the change is
    // dropped.
    _changed = Action{this, [this] {
                          if (const Ref<IQuestManager> quests = AppContainerHolder::GetOptional<IQuestManager>())
                              quests->DispatchCustomQuestChanged(*this);
                      }};
    if (_config->ShowCondition)
        _config->ShowCondition->AddChangeCallback(_changed);
}

BattlePassOfferQuestProvider::~BattlePassOfferQuestProvider() {
    Dispose();
}

bool BattlePassOfferQuestProvider::Active() const {
    return !_config->ShowCondition || _config->ShowCondition->Check();
}

// Also run by the destructor, since the callback captures this and must not outlive the provider.
// Clearing the action last makes a second call do nothing.
void BattlePassOfferQuestProvider::Dispose() {
    if (_config->ShowCondition && _changed)
        _config->ShowCondition->RemoveChangeCallback(_changed);
    _changed = {};
}

namespace {
const Registered<DailyBonusQuestConfig, BattlePassOfferQuestConfig> registered;
}

} // namespace corvane
