#include "game/ground/windows/check_rule_data.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/services/social_network.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/check_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_draft.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/economy/technologies/technology_data.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/quests/i_quest_manager.h"

namespace corvane {

void CheckRuleConfig::Describe(Fields<CheckRuleConfig>& f) {
    f("Type", &CheckRuleConfig::Type);
    f("Tag", &CheckRuleConfig::Tag);
    f("ForceResult", &CheckRuleConfig::ForceResult);
    f("ForceResultValue", &CheckRuleConfig::ForceResultValue);
    f("CheckType", &CheckRuleConfig::CheckType);
    f("TutorialCompleted", &CheckRuleConfig::TutorialCompleted);
    f("ModeConfig", &CheckRuleConfig::ModeConfig);
    f("ModePoint", &CheckRuleConfig::ModePoint);
    f("QuestConfig", &CheckRuleConfig::QuestConfig);
    f("LimitConfig", &CheckRuleConfig::LimitConfig);
    f("LimitCondition", &CheckRuleConfig::LimitCondition);
    f("CurrencyConfig", &CheckRuleConfig::CurrencyConfig);
    f("CurrencyValue", &CheckRuleConfig::CurrencyValue);
    f("BattlePassScores", &CheckRuleConfig::BattlePassScores);
    f("MinLevel", &CheckRuleConfig::MinLevel);
    f("MaxLevel", &CheckRuleConfig::MaxLevel);
    f("NeedVictory", &CheckRuleConfig::NeedVictory);
    f("ItemConfig", &CheckRuleConfig::ItemConfig);
    f("AvailableTimeVariableName", &CheckRuleConfig::AvailableTimeVariableName);
    f("AvailableAfter", &CheckRuleConfig::AvailableAfter);
    f("NeedPushAvailable", &CheckRuleConfig::NeedPushAvailable);
    f("TechType", &CheckRuleConfig::TechType);
    f("TechMinLevel", &CheckRuleConfig::TechMinLevel);
    f("TechMaxLevel", &CheckRuleConfig::TechMaxLevel);
    f("RuleConfig", &CheckRuleConfig::RuleConfig);
    f("StartOffset", &CheckRuleConfig::StartOffset);
    f("EndOffset", &CheckRuleConfig::EndOffset);
    f("NetworkType", &CheckRuleConfig::NetworkType);
    f("PlatformIndex", &CheckRuleConfig::PlatformIndex);
    f("RecPlatformsCount", &CheckRuleConfig::RecPlatformsCount);
}

void CheckRuleData::Describe(Fields<CheckRuleData>& f) {
    f("Rules", &CheckRuleData::Rules);
}

void CheckConfig::Describe(Fields<CheckConfig>& f) {
    f.With(ConfigTypeId{101});
    f("RuleData", &CheckConfig::RuleData);
}

const Registered<CheckConfig> registered;

namespace {

bool Within(int32_t value, int32_t min, int32_t max) {
    return min <= value && value <= max;
}

bool ModePointReached(const CheckRuleConfig& rule) {
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IModeData> mode = modes && rule.ModeConfig ? modes->Mode(rule.ModeConfig.Id()) : nullptr;
    if (!mode)
        return false;
    const Ptr<ModePointData> last = mode->LastPoint();
    return (last ? last->Number() : 0) >= rule.ModePoint;
}

bool MateWithin(int32_t min, int32_t max) {
    const Ref<IShipManager> ships = AppController::Ship();
    if (!ships)
        return false;
    for (const Ptr<SlotData>& slot : ships->Slots())
        if (slot && slot->Config.Type == ItemSlotType::Mate && slot->Item && Within(slot->Item->Level, min, max))
            return true;
    return false;
}

bool BetterMate() {
    const Ptr<MateData> better = MateUtility::MateBetterIgnoreUsed();
    if (!better)
        return false;
    const Ptr<MateData> left = MateUtility::GetMateDataByKind(SlotKind::Left);
    const Ptr<MateData> right = MateUtility::GetMateDataByKind(SlotKind::Right);
    if (left && better->Power() > left->Power())
        return true;
    if (right && better->Power() > right->Power())
        return true;
    return !left && !right;
}

bool TechWithin(int32_t type, int32_t min, int32_t max) {
    const Ref<ITechnologyManager> technologies = AppController::Technology();
    if (!technologies)
        return false;
    for (const Ptr<TechnologyData>& technology : technologies->Technologies())
        if (technology && technology->Config && static_cast<int32_t>(technology->Config->TechType) == type)
            return Within(technology->Value, min, max);
    return false;
}

bool AvailableTime(const CheckRuleConfig& rule) {
    const std::optional<DateTime> stored = Settings::Instance()->GetConditionDateTime(rule.AvailableTimeVariableName);
    if (!stored)
        return true;
    if (*stored <= DateTime::MinValue)
        return false;
    if (stored->Year() > 9998)
        return true;
    const Ref<ITimeManager> time = AppController::Time();
    const DateTime now = time ? time->SystemTimeUTC() : DateTime::Now();
    return rule.AvailableAfter ? now > *stored : now < *stored;
}

bool SignedIn(SocialNetwork network) {
    const Ref<ISocialManager> social = AppController::Social();
    return social && social->TryGetSocialId(network).has_value();
}

bool EventsAvailable() {
    const Ref<IGameEventManager> events = AppController::GameEvent();
    if (!events)
        return false;
    return std::ranges::any_of(events->GameEvents(), [](const Ref<IGameEventData>& event) {
        return event && (event->Status() == GameEventStatus::Active || event->Status() == GameEventStatus::CanActivate);
    });
}

bool BattlePassReached(int32_t scores) {
    const Ref<IBattlePassManager> passes = AppContainerHolder::GetOptional<IBattlePassManager>();
    const Ptr<BattlePassData> pass = passes ? passes->ActiveBattlePassData() : nullptr;
    return pass && pass->Active() && pass->Score() >= scores;
}

bool TournamentActive() {
    const Ref<TournamentManager> tournament = AppContainerHolder::GetOptional<TournamentManager>();
    return tournament && !tournament->IsLocked() && tournament->IsJoined() && tournament->CanAttack();
}

int32_t RecyclablePlatforms() {
    const Ref<IPlatformManager> platforms = AppController::Platform();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    if (!platforms || !carrier)
        return 0;
    int32_t count = 0;
    for (const Ptr<IPlatformData>& platform : platforms->Platforms())
        if (platform && carrier->CarrierDraft().GetIndex(platform->Id()) < 0)
            ++count;
    return count;
}

} // namespace

bool CheckRuleConfig::Check() const {
    if (ForceResult)
        return ForceResultValue;
    switch (CheckType) {
    case VarType::TutorialCompleted: {
        const Ref<ITutorialManager> tutorials = AppController::Tutorial();
        const Ptr<TutorialConfig> tutorial = TutorialCompleted.Load();
        return tutorials && tutorial && tutorials->IsCompleted(*tutorial);
    }
    case VarType::ModePointCompleted: return ModePointReached(*this);
    case VarType::QuestCompleted: {
        const Ref<IQuestManager> quests = AppController::Quests();
        return quests && QuestConfig && quests->IsCompleted(QuestConfig.Id());
    }
    case VarType::LimitCondition: {
        const Ref<ILimitManager> limits = AppController::Limit();
        return limits && LimitCondition && limits->Check(LimitCondition.Get());
    }
    case VarType::CurrencyValue: {
        const Ref<ICurrencyManager> currencies = AppController::Currency();
        const Ptr<ICurrencyData> currency =
            currencies && CurrencyConfig ? currencies->Currency(CurrencyConfig.Id()) : nullptr;
        return currency && currency->Value() >= CurrencyValue;
    }
    case VarType::PlayerLevel: {
        const Ref<IPlayerManager> player = AppController::Player();
        return Within(player ? player->Level() : 0, MinLevel, MaxLevel);
    }
    case VarType::ShipLevel: {
        const Ref<IShipManager> ships = AppController::Ship();
        const Ptr<ShipData> ship = ships ? ships->PlayerShip() : nullptr;
        return ship && Within(ship->Level(), MinLevel, MaxLevel);
    }
    case VarType::MateLevel: return MateWithin(MinLevel, MaxLevel);
    case VarType::HasItem: {
        const Ref<IItemManager> items = AppController::Item();
        return items && ItemConfig && items->Count(ItemConfig.Id()) > 0;
    }
    case VarType::LastMissionResult: {
        const Ref<IModeManager> modes = AppController::Mode();
        return modes && modes->HasResult() && NeedVictory && modes->LastVictoryResult();
    }
    case VarType::BetterMate: return BetterMate();
    case VarType::HasResult: {
        const Ref<IModeManager> modes = AppController::Mode();
        return modes && modes->HasResult();
    }
    case VarType::FacebookLoggedIn: return SignedIn(SocialNetwork::Facebook);
    case VarType::TechLevel: return TechWithin(TechType, TechMinLevel, TechMaxLevel);
    case VarType::AvailableTime: return AvailableTime(*this);
    case VarType::PushAvailable: return NeedPushAvailable == (Settings::Instance()->EnabledNotifications() != 0);
    case VarType::RuleNotify: {
        const Ref<IRuleManager> rules = AppController::Rule();
        const Ref<IRuleData> rule = rules && RuleConfig ? rules->Rule(RuleConfig.Id()) : nullptr;
        return rule && rule->State() == RuleState::Notify;
    }
    case VarType::EventsAvailable: return EventsAvailable();
    case VarType::CoreLevel: {
        const Ref<ITurretManager> turrets = AppController::Turret();
        return Within(turrets ? turrets->CoreLevel() : 0, MinLevel, MaxLevel);
    }
    case VarType::BattlePassScores: return BattlePassReached(BattlePassScores);
    case VarType::RuleActive: {
        const Ref<IRuleManager> rules = AppController::Rule();
        return rules && RuleConfig && rules->Rule(RuleConfig.Id()) &&
               rules->CheckCondition(RuleConfig.Id(), true, StartOffset, EndOffset);
    }
    case VarType::TournamentActive: return TournamentActive();
    case VarType::NetworkSignedIn: return SignedIn(static_cast<SocialNetwork>(NetworkType));
    case VarType::PlatformDestroyed: {
        const Ref<BattleLogManager> logs = AppController::BattleLogs();
        return logs && logs->CheckPlatformDestroy(PlatformIndex);
    }
    case VarType::RecyclablePlatformsCount: return RecyclablePlatforms() >= RecPlatformsCount;
    case VarType::HasRevenge: {
        const Ref<BattleLogManager> logs = AppController::BattleLogs();
        return logs && logs->HasRevenge();
    }
    default: return false;
    }
}

std::string CheckRuleConfig::GetHeaderString() const {
    switch (Type) {
    case RuleType::Common: return Tag;
    case RuleType::Open: return "(";
    case RuleType::Close: return ")";
    case RuleType::Or: return "ИЛИ";
    case RuleType::And: return "И";
    case RuleType::Not: return "НЕ";
    }
    return "ERR";
}

int CheckRuleData::Count() const {
    return Rules ? static_cast<int>(Rules->size()) : 0;
}

RuleType CheckRuleData::TypeAt(int index) const {
    const std::optional<CheckRuleConfig>& entry = (*Rules)[static_cast<size_t>(index)];
    return entry ? entry->Type : static_cast<RuleType>(-1);
}

bool CheckRuleData::CanStart() const {
    int exit = 0;
    return Count() > 0 && CheckLinearRules(0, exit);
}

bool CheckRuleData::CheckLinearRules(int startIndex, int& exitIndex) const {
    std::optional<bool> result;
    bool andMode = false;
    bool negate = false;
    const auto combine = [&](bool value) {
        if (result)
            value = andMode ? value && *result : value || *result;
        result = value;
        if (std::exchange(negate, false))
            result = !*result;
    };
    const auto finish = [&] {
        if (std::exchange(negate, false) && result)
            result = !*result;
        return result.value_or(false);
    };
    for (int i = startIndex; i < Count(); ++i) {
        switch (TypeAt(i)) {
        case RuleType::Common: combine((*Rules)[static_cast<size_t>(i)]->Check()); break;
        case RuleType::Open: {
            int end = i;
            const bool inner = CheckLinearRules(i + 1, end);
            combine(inner);
            i = end;
            break;
        }
        case RuleType::Close: exitIndex = i; return finish();
        case RuleType::Or:
            if (result == true) {
                exitIndex = ExitIndex(i);
                return true;
            }
            andMode = false;
            break;
        case RuleType::And:
            if (result == false) {
                exitIndex = ExitIndex(i);
                return false;
            }
            andMode = true;
            break;
        case RuleType::Not: negate = !negate; break;
        }
    }
    exitIndex = Count();
    return finish();
}

int CheckRuleData::ExitIndex(int startIndex) const {
    int depth = 1;
    for (int i = startIndex; i < Count(); ++i) {
        if (TypeAt(i) == RuleType::Open)
            ++depth;
        else if (TypeAt(i) == RuleType::Close && --depth == 0)
            return i;
    }
    return Count();
}

} // namespace corvane
