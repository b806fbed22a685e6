/*
 * Evaluates a configured condition as a conjunction of groups and tells listeners when its result
 * may have changed. Each group has a flag that enables it and an array of records that Check
 * passes to the manager or calculator concerned. The first change callback makes Subscribe hook
 * the events behind the enabled groups, and removing the last one disposes of those hooks. Events
 * end in Changed, which passes on no result, so a listener calls Check again.
 */
#include "game/model/mechanics/conditions/condition.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/quests/i_quest_manager.h"

#include <algorithm>

namespace corvane {
namespace {

template <class T>
const std::vector<Ptr<T>>& Records(const std::optional<std::vector<Ptr<T>>>& records, std::string_view group) {
    // An enabled group with no array is a configuration error and throws, with the group's name in
    // the message. An empty array is valid and holds, as there is no record to fail.
    if (!records)
        throw ArgumentError(Args("The condition's {0} group is enabled without records", group));
    return *records;
}

} // namespace

void Condition::Describe(Fields<Condition>& f) {
    f("ForceResult", &Condition::ForceResult);
    f("ForceResultValue", &Condition::ForceResultValue);
    f("CheckLimitConditions", &Condition::CheckLimitConditions);
    f("LimitConditions", &Condition::LimitConditions);
    f("CheckRulesConditions", &Condition::CheckRulesConditions);
    f("RuleConditions", &Condition::RuleConditions);
    f("CheckPlayerConditions", &Condition::CheckPlayerConditions);
    f("PlayerConditions", &Condition::PlayerConditions);
    f("CheckItemConditions", &Condition::CheckItemConditions);
    f("ItemConditions", &Condition::ItemConditions);
    f("CheckCurrencyConditions", &Condition::CheckCurrencyConditions);
    f("CurrencyConditions", &Condition::CurrencyConditions);
    f("CheckModePointConditions", &Condition::CheckModePointConditions);
    f("ModePointConditions", &Condition::ModePointConditions);
    f("CheckQuestConditions", &Condition::CheckQuestConditions);
    f("QuestConditions", &Condition::QuestConditions);
    f("CheckSkinConditions", &Condition::CheckSkinConditions);
    f("SkinConditions", &Condition::SkinConditions);
    f("CheckItemRankConditions", &Condition::CheckItemRankConditions);
    f("ItemRankConditions", &Condition::ItemRankConditions);
    f("CheckGameEventConditions", &Condition::CheckGameEventConditions);
    f("GameEventConditions", &Condition::GameEventConditions);
    f("CheckCalcerConditions", &Condition::CheckCalcerConditions);
    f("CalcerConditions", &Condition::CalcerConditions);
    // The client group breaks the naming pattern of the others: its flag is
    // CheckClientCalcerConditions, but its array is plain ClientCalcers.
    f("CheckClientCalcerConditions", &Condition::CheckClientCalcerConditions);
    f("ClientCalcers", &Condition::ClientCalcers);
    f("VideoAvailableCondition", &Condition::VideoAvailableCondition);
}

// Stops at the first failure, so the later groups are not examined at all. If a limit record
// fails, the result is false even when an enabled quest group has no array; with the limits met,
// the same config throws. With no group enabled the result is true.
bool Condition::Check() const {
    // A forced result wins over every group, and no manager is asked.
    if (ForceResult)
        return ForceResultValue;
    if (CheckLimitConditions) {
        const Ref<ILimitManager> limits = AppContainerHolder::Get<ILimitManager>();
        for (const Ptr<LimitCondition>& record : Records(LimitConditions, "limit")) {
            if (record && !limits->Check(record.Get()))
                return false;
        }
    }
    if (CheckRulesConditions) {
        const Ref<IRuleManager> rules = AppContainerHolder::Get<IRuleManager>();
        for (const Ptr<RuleCondition>& record : Records(RuleConditions, "rule")) {
            if (!rules->Check(record.Get()))
                return false;
        }
    }
    if (CheckPlayerConditions) {
        const Ref<IPlayerManager> player = AppContainerHolder::Get<IPlayerManager>();
        for (const Ptr<PlayerCondition>& record : Records(PlayerConditions, "player")) {
            if (record && !player->Check(*record))
                return false;
        }
    }
    // The two item groups share one block so that the item manager is fetched once, and only if at
    // least one of them is enabled.
    if (CheckItemConditions || CheckItemRankConditions) {
        const Ref<IItemManager> items = AppContainerHolder::Get<IItemManager>();
        if (CheckItemConditions)
            for (const Ptr<ItemCondition>& record : Records(ItemConditions, "item"))
                if (record && !items->Check(*record))
                    return false;
        if (CheckItemRankConditions)
            for (const Ptr<ItemRankCondition>& record : Records(ItemRankConditions, "item rank"))
                if (record && !items->Check(*record))
                    return false;
    }
    if (CheckCurrencyConditions) {
        const Ref<ICurrencyManager> currencies = AppContainerHolder::Get<ICurrencyManager>();
        for (const Ptr<CurrencyCondition>& record : Records(CurrencyConditions, "currency")) {
            if (record && !currencies->Check(*record))
                return false;
        }
    }
    if (CheckModePointConditions) {
        const Ref<IModeManager> modes = AppContainerHolder::Get<IModeManager>();
        for (const Ptr<ModePointCondition>& record : Records(ModePointConditions, "mode-point")) {
            if (record && !modes->Check(*record))
                return false;
        }
    }
    if (CheckQuestConditions) {
        const Ref<IQuestManager> quests = AppContainerHolder::Get<IQuestManager>();
        for (const Ptr<QuestCondition>& record : Records(QuestConditions, "quest")) {
            if (record && !quests->CheckCondition(*record))
                return false;
        }
    }
    if (CheckSkinConditions) {
        const Ref<IShipManager> ships = AppContainerHolder::Get<IShipManager>();
        for (const Ptr<SkinCondition>& record : Records(SkinConditions, "skin")) {
            if (record && !ships->CheckSkinCondition(*record))
                return false;
        }
    }
    if (CheckGameEventConditions) {
        const Ref<IGameEventManager> gameEvents = AppContainerHolder::Get<IGameEventManager>();
        for (const Ptr<GameEventCondition>& record : Records(GameEventConditions, "game-event")) {
            if (record && !gameEvents->CheckCondition(*record))
                return false;
        }
    }
    // Unlike the groups above, these records check themselves: each fetches its calculator's
    // number and compares it.
    if (CheckCalcerConditions) {
        for (const Ptr<CalcerCondition>& record : Records(CalcerConditions, "calculator"))
            if (record && !record->Check())
                return false;
    }
    if (CheckClientCalcerConditions) {
        for (const Ptr<ClientCalcer>& record : Records(ClientCalcers, "client calculator"))
            if (record && !record->Check())
                return false;
    }
    // Comes last, so the ad manager is asked only when all the enabled groups hold, and its answer
    // is then the result.
    if (VideoAvailableCondition)
        return AppContainerHolder::Get<IIronSourceAdManager>()->VideoAvailable();
    return true;
}

void Condition::AddChangeCallback(Action callback) {
    // A forced result does not depend on any event, so the callback is not even stored.
    if (ForceResult)
        return;
    // Only the first callback hooks the sources; later ones share them. Hooking again for each
    // would make every event arrive several times.
    if (_changeHandler.empty()) {
        // A failed subscription keeps none of its sources, so that the next subscriber does not hear them twice.
        try {
            Subscribe();
        } catch (...) {
            Unsubscribe();
            throw;
        }
    }
    // Stored only after Subscribe has succeeded. If it throws, the list stays empty and the next
    // call tries to subscribe again.
    _changeHandler.push_back(std::move(callback));
}

void Condition::RemoveChangeCallback(const Action& callback) {
    // Removes one matching entry. A callback added twice is called twice for each change and has
    // to be removed twice before the sources can be released.
    const auto found = std::ranges::find(_changeHandler, callback);
    if (found != _changeHandler.end())
        _changeHandler.erase(found);
    if (_changeHandler.empty())
        Unsubscribe();
}

// Expects that no subscription is held, which AddChangeCallback ensures by calling it only while
// the list is empty. Unlike Check, it does not stop at a record that fails: any enabled group may
// decide the result later, so its source is needed now.
void Condition::Subscribe() {
    if (CheckLimitConditions) {
        const Ref<ILimitManager> limits = AppContainerHolder::Get<ILimitManager>();
        for (const Ptr<LimitCondition>& record : Records(LimitConditions, "limit")) {
            if (!record)
                continue;
            // Each limit has an event of its own, so there is one token per record. A limit that
            // the manager does not know has no event to hook and is skipped.
            if (const Ptr<ILimitData> data = limits->Limit(record->LimitConfig.Id()))
                _limitTokens.push_back(data->ChangeEvent.Subscribe(this, [this](const ILimitData&) { Changed(); }));
        }
    }
    if (CheckRulesConditions) {
        const Ref<IRuleManager> rules = AppContainerHolder::Get<IRuleManager>();
        for (const Ptr<RuleCondition>& record : Records(RuleConditions, "rule")) {
            if (!record)
                continue;
            // A rule subscription can come back empty, and then there is no token to keep.
            if (Token token = rules->SubscribeOnRuleChange(record->RuleConfig.Id(),
                                                           {this, [this](const IRuleData&) { Changed(); }}))
                _ruleTokens.push_back(std::move(token));
        }
    }
    if (CheckPlayerConditions)
        _playerToken =
            AppContainerHolder::Get<IPlayerManager>()->PlayerChangeEvent.Subscribe(this, [this] { Changed(); });
    if (CheckItemConditions || CheckItemRankConditions)
        _itemToken =
            AppContainerHolder::Get<IItemManager>()->ItemChangeEvent.Subscribe(this, [this](const Ptr<ItemData>& item) {
                if (item && NamesItem(item->Config->ConfigId()))
                    Changed();
            });
    if (CheckCurrencyConditions) {
        const Ref<ICurrencyManager> currencies = AppContainerHolder::Get<ICurrencyManager>();
        for (const Ptr<CurrencyCondition>& record : Records(CurrencyConditions, "currency")) {
            if (!record)
                continue;
            // Subscribes per currency, like the limits, so changes of currencies that the records
            // do not name are not heard.
            if (const Ptr<ICurrencyData> data = currencies->Currency(record->CurrencyConfig.Id()))
                _currencyTokens.push_back(
                    data->ChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&) { Changed(); }));
        }
    }
    if (CheckModePointConditions)
        _modeToken = AppContainerHolder::Get<IModeManager>()->ModeMissionFinishEvent.Subscribe(
            this, [this](const Ptr<ModeConfig>&) { Changed(); });
    if (CheckQuestConditions) {
        const Ref<IQuestManager> quests = AppContainerHolder::Get<IQuestManager>();
        const auto changed = [this](const Ptr<IQuestData>&) { Changed(); };
        // Each of these five steps in a quest's life can change the result, whichever quest it is.
        // FinishEvent also passes rewards, so it needs a lambda with another signature.
        _questTokens.push_back(quests->TakeEvent.Subscribe(this, changed));
        _questTokens.push_back(quests->CompleteEvent.Subscribe(this, changed));
        _questTokens.push_back(quests->ExpireEvent.Subscribe(this, changed));
        _questTokens.push_back(quests->FinishEvent.Subscribe(
            this, [this](const Ptr<IQuestData>&, const RewardResultBase::List&) { Changed(); }));
        _questTokens.push_back(quests->FinishFailedEvent.Subscribe(this, changed));
    }
    if (CheckCalcerConditions) {
        IContainer& container = AppContainerHolder::Required();
        for (const Ptr<CalcerCondition>& record : Records(CalcerConditions, "calculator"))
            if (record)
                _calcerTokens.push_back(
                    record->CalcerConfig.Config()->Subscribe({this, [this] { Changed(); }}, container));
    }
    // The filter reads the records when an event comes, and a missing array names nothing.
    if (CheckGameEventConditions) {
        _gameEventToken = AppContainerHolder::Get<IGameEventManager>()->ChangeEvent.Subscribe(
            this, [this](IGameEventData& gameEvent) {
                if (NamesGameEvent(gameEvent))
                    Changed();
            });
    }
}

// The flags are tested again because the shared item subscription exists when either group is
// enabled. If only the item group is on and names 10, a change of item 20 is ignored even when a
// rank record names 20.
bool Condition::NamesItem(uint32_t config) const {
    // A generic lambda, as the two arrays hold different record types that both have an ItemConfig
    // link.
    const auto names = [config](const auto& records) {
        return std::ranges::any_of(OrEmpty(records), [config](const auto& record) {
            return record && record->ItemConfig.ConfigId() == config;
        });
    };
    return (CheckItemConditions && names(ItemConditions)) || (CheckItemRankConditions && names(ItemRankConditions));
}

bool Condition::NamesGameEvent(const IGameEventData& gameEvent) const {
    // An event without a config gets id 0 and so matches only a record whose link has id 0. The
    // group's flag need not be tested here, because the subscription is made only when it is set.
    const uint32_t id = gameEvent.Config() ? gameEvent.Config()->ConfigId() : 0;
    return std::ranges::any_of(OrEmpty(GameEventConditions), [id](const Ptr<GameEventCondition>& record) {
        return record && record->GameEventConfig.ConfigId() == id;
    });
}

void Condition::Unsubscribe() {
    // The arrays are emptied after their tokens are disposed, because Subscribe appends to them;
    // the single tokens below are simply assigned anew. It also runs after a subscription that
    // failed halfway, when only some of the tokens are filled.
    for (std::vector<Token>* tokens : {&_limitTokens, &_ruleTokens, &_currencyTokens, &_calcerTokens, &_questTokens}) {
        for (Token& token : *tokens)
            token.Dispose();
        tokens->clear();
    }
    _playerToken.Dispose();
    _itemToken.Dispose();
    _modeToken.Dispose();
    _gameEventToken.Dispose();
}

void Condition::Changed() {
    if (_changeHandler.empty())
        return;
    // Works on a copy because a handler may add or remove callbacks, which would invalidate the
    // iterators of the live list. A callback removed during the round is therefore still called in
    // it, and one that is added waits for the next change.
    const std::vector<Action> handlers = _changeHandler;
    for (const Action& handler : handlers)
        handler();
}

} // namespace corvane
