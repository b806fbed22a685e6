#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/mechanics/conditions/calcer_condition.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/quests/quest_config.h"

namespace corvane {

// The ship that a caller judges something for. Conditions themselves do not read it.
struct ConditionParams {
    Ptr<corvane::ShipConfig> ShipConfig;
};

// Whether something is available now: every record of every enabled group holds, and a rewarded video can be shown
// if that is asked for. A forced condition answers its fixed value and nothing else. One that was never read is
// forced to false.
//
// Subscribers hear, without a verdict, that a source which the enabled groups read has changed, and ask again. The
// first subscriber makes the subscriptions to those sources and the last to leave releases them.
class Condition : public BaseCondition {
public:
    bool ForceResult = true;
    bool ForceResultValue = false;
    bool CheckLimitConditions = false;
    std::optional<std::vector<Ptr<LimitCondition>>> LimitConditions;
    bool CheckRulesConditions = false;
    std::optional<std::vector<Ptr<RuleCondition>>> RuleConditions;
    bool CheckPlayerConditions = false;
    std::optional<std::vector<Ptr<PlayerCondition>>> PlayerConditions;
    bool CheckItemConditions = false;
    std::optional<std::vector<Ptr<ItemCondition>>> ItemConditions;
    bool CheckCurrencyConditions = false;
    std::optional<std::vector<Ptr<CurrencyCondition>>> CurrencyConditions;
    bool CheckModePointConditions = false;
    std::optional<std::vector<Ptr<ModePointCondition>>> ModePointConditions;
    bool CheckQuestConditions = false;
    std::optional<std::vector<Ptr<QuestCondition>>> QuestConditions;
    // Skins change without notice: they are checked, never heard.
    bool CheckSkinConditions = false;
    std::optional<std::vector<Ptr<SkinCondition>>> SkinConditions;
    bool CheckItemRankConditions = false;
    std::optional<std::vector<Ptr<ItemRankCondition>>> ItemRankConditions;
    bool CheckGameEventConditions = false;
    std::optional<std::vector<Ptr<GameEventCondition>>> GameEventConditions;
    bool CheckCalcerConditions = false;
    std::optional<std::vector<Ptr<CalcerCondition>>> CalcerConditions;
    // Calculators of state that changes without notice: they are checked, never heard.
    bool CheckClientCalcerConditions = false;
    std::optional<std::vector<Ptr<ClientCalcer>>> ClientCalcers;
    bool VideoAvailableCondition = false;

    static void Describe(Fields<Condition>& f);

    // Throws if an enabled group has no array, or its manager is not there.
    bool Check() const;

    void AddChangeCallback(Action callback);
    void RemoveChangeCallback(const Action& callback);

private:
    void Subscribe();
    void Unsubscribe();
    void Changed();
    // Whether one of the item records names the config.
    bool NamesItem(uint32_t config) const;
    bool NamesGameEvent(const IGameEventData& gameEvent) const;

    std::vector<Action> _changeHandler;
    std::vector<Token> _limitTokens;
    std::vector<Token> _ruleTokens;
    std::vector<Token> _currencyTokens;
    std::vector<Token> _calcerTokens;
    std::vector<Token> _questTokens;

    Token _playerToken;
    Token _itemToken;
    Token _modeToken;
    Token _gameEventToken;
};

} // namespace corvane
