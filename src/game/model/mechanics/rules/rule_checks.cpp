// The checks of the leaves of a window's or a tutorial's rule expression that read the player's model: ships, carrier,
// currencies, items, limits, technologies, events, modes, quests, tutorials and social networks.

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/services/social_network.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/check_rule_data.h"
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

#include <algorithm>

namespace corvane {
namespace {

// Both ends belong to the range: 1 to 3 admits 1, 2 and 3. A range whose min exceeds its max
// admits nothing.
bool Within(int32_t value, int32_t min, int32_t max) {
    return min <= value && value <= max;
}

// Passes once its tutorial is completed, as the running manager counts it.
bool TutorialIsCompleted(const CheckRuleConfig& rule) {
    const Ref<ITutorialManager> tutorials = AppController::Tutorial();
    const Ptr<TutorialConfig> tutorial = rule.TutorialCompleted.Load();
    // An unset tutorial, or a call while no manager is running, counts as not completed.
    return tutorials && tutorial && tutorials->IsCompleted(*tutorial);
}

// Compares the number of the mode's last point with the one asked for, so with ModePoint at 5 a
// last point numbered 5 or 6 passes and 4 fails.
bool ModePointReached(const CheckRuleConfig& rule) {
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IModeData> mode = modes && rule.ModeConfig ? modes->Mode(rule.ModeConfig.Id()) : nullptr;
    // An unknown mode fails outright, whereas a known mode without a last point goes on and is
    // compared as 0.
    if (!mode)
        return false;
    const Ptr<ModePointData> last = mode->LastPoint();
    // With no last point the left side is 0, so a ModePoint of 0 still passes here.
    return (last ? last->Number() : 0) >= rule.ModePoint;
}

bool QuestCompleted(const CheckRuleConfig& rule) {
    const Ref<IQuestManager> quests = AppController::Quests();
    // The link is tested before its id is used, so a rule that names no quest fails instead of
    // asking the manager.
    return quests && rule.QuestConfig && quests->IsCompleted(rule.QuestConfig.Id());
}

bool LimitPasses(const CheckRuleConfig& rule) {
    const Ref<ILimitManager> limits = AppController::Limit();
    // A rule without a limit condition fails here. RuleManager::Check does the opposite and lets a
    // missing condition pass.
    return limits && rule.LimitCondition && limits->Check(rule.LimitCondition.Get());
}

// Reaching the amount is enough: with CurrencyValue at 100 a balance of 100 passes and 99 fails.
// An unknown currency fails even when the amount asked for is 0, because there is no data to
// compare.
bool CurrencyReached(const CheckRuleConfig& rule) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> currency =
        currencies && rule.CurrencyConfig ? currencies->Currency(rule.CurrencyConfig.Id()) : nullptr;
    return currency && currency->Value() >= rule.CurrencyValue;
}

bool PlayerLevelWithin(const CheckRuleConfig& rule) {
    const Ref<IPlayerManager> player = AppController::Player();
    // Without a player manager the level is taken as 0, so a range that starts at 0 passes and one
    // that starts at 1 does not.
    return Within(player ? player->Level() : 0, rule.MinLevel, rule.MaxLevel);
}

bool ShipLevelWithin(const CheckRuleConfig& rule) {
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipData> ship = ships ? ships->PlayerShip() : nullptr;
    return ship && Within(ship->Level(), rule.MinLevel, rule.MaxLevel);
}

// One fitting mate is enough. With a range of 5 to 10 and mates of levels 3 and 7, the second one
// makes the check pass. Empty slots and slots of other types are skipped.
bool MateWithin(const CheckRuleConfig& rule) {
    const Ref<IShipManager> ships = AppController::Ship();
    if (!ships)
        return false;
    for (const Ptr<SlotData>& slot : ships->Slots())
        if (slot && slot->Config.Type == ItemSlotType::Mate && slot->Item &&
            Within(slot->Item->Level, rule.MinLevel, rule.MaxLevel))
            return true;
    return false;
}

bool HasItem(const CheckRuleConfig& rule) {
    const Ref<IItemManager> items = AppController::Item();
    // Owning one is enough; the rule has no say in the amount.
    return items && rule.ItemConfig && items->Count(rule.ItemConfig.Id()) > 0;
}

bool LastMissionWon(const CheckRuleConfig& rule) {
    const Ref<IModeManager> modes = AppController::Mode();
    // HasResult comes first, so the victory flag is read only when there is a result for it to
    // describe.
    return modes && modes->HasResult() && rule.NeedVictory && modes->LastVictoryResult();
}

// Tells whether the candidate found by MateUtility would improve on the mates in the left and
// right slots. It is enough to beat one of them: a candidate of power 50 against 60 on the left
// and 40 on the right passes because of the right.
bool BetterMate(const CheckRuleConfig&) {
    const Ptr<MateData> better = MateUtility::MateBetterIgnoreUsed();
    if (!better)
        return false;
    const Ptr<MateData> left = MateUtility::GetMateDataByKind(SlotKind::Left);
    const Ptr<MateData> right = MateUtility::GetMateDataByKind(SlotKind::Right);
    if (left && better->Power() > left->Power())
        return true;
    if (right && better->Power() > right->Power())
        return true;
    // Reached when no filled slot was beaten. The candidate then passes only if both slots are
    // empty; with 60 on the left, nothing on the right and a candidate of 50, the answer is false.
    return !left && !right;
}

bool HasResult(const CheckRuleConfig&) {
    const Ref<IModeManager> modes = AppController::Mode();
    return modes && modes->HasResult();
}

// Shared by the Facebook check and the general network check. Only the presence of an id is
// tested, not its content.
bool SignedIn(SocialNetwork network) {
    const Ref<ISocialManager> social = AppController::Social();
    return social && social->TryGetSocialId(network).has_value();
}

bool FacebookSignedIn(const CheckRuleConfig&) {
    return SignedIn(SocialNetwork::Facebook);
}

bool NetworkSignedIn(const CheckRuleConfig& rule) {
    // The rule's value is cast straight to the enum, so renumbering SocialNetwork would change
    // which network existing rules ask about.
    return SignedIn(static_cast<SocialNetwork>(rule.NetworkType));
}

bool TechWithin(const CheckRuleConfig& rule) {
    const Ref<ITechnologyManager> technologies = AppController::Technology();
    if (!technologies)
        return false;
    // The first technology of the wanted type decides, and later ones of that type are not looked
    // at. With a range of 1 to 3, a first match of value 4 gives false. A type that is not in the
    // list fails too.
    for (const Ptr<TechnologyData>& technology : technologies->Technologies())
        if (technology && technology->Config && static_cast<int32_t>(technology->Config->TechType) == rule.TechType)
            return Within(technology->Value, rule.TechMinLevel, rule.TechMaxLevel);
    return false;
}

// Compares now with a date-time kept in the settings under the name that the rule gives. The
// special values are settled first and ignore AvailableAfter; only an ordinary date reaches the
// comparison at the end.
bool AvailableTime(const CheckRuleConfig& rule) {
    const std::optional<DateTime> stored = Settings::Instance()->GetConditionDateTime(rule.AvailableTimeVariableName);
    // Nothing stored under that name means no restriction, in either direction.
    if (!stored)
        return true;
    // The minimum date blocks in both directions. Without this test a rule with AvailableAfter set
    // would pass, since now is later than the minimum.
    if (*stored <= DateTime::MinValue)
        return false;
    // A date in the last year of the calendar passes in both directions. Left to the comparison, a
    // rule with AvailableAfter set would fail until then.
    if (stored->Year() > 9998)
        return true;
    const Ref<ITimeManager> time = AppController::Time();
    const DateTime now = time ? time->SystemTimeUTC() : DateTime::Now();
    // Both comparisons are strict, so at the stored moment itself neither direction passes.
    return rule.AvailableAfter ? now > *stored : now < *stored;
}

bool PushAvailable(const CheckRuleConfig& rule) {
    // The equality lets a rule ask for either setting: with NeedPushAvailable false the check
    // passes while notifications are off. Any value other than 0 counts as on.
    return rule.NeedPushAvailable == (Settings::Instance()->EnabledNotifications() != 0);
}

// Passes only during the notice before an active part; once the rule turns active this check
// fails.
bool RuleNotifies(const CheckRuleConfig& rule) {
    const Ref<IRuleManager> rules = AppController::Rule();
    const Ref<IRuleData> data = rules && rule.RuleConfig ? rules->Rule(rule.RuleConfig.Id()) : nullptr;
    return data && data->State() == RuleState::Notify;
}

bool RuleActive(const CheckRuleConfig& rule) {
    // CheckCondition answers true for a rule it does not know, so the lookup ahead of it is what
    // makes an unknown rule fail. The offsets are in seconds and shift the ends of the active
    // part: a StartOffset of -3600 lets the check pass an hour early.
    const Ref<IRuleManager> rules = AppController::Rule();
    return rules && rule.RuleConfig && rules->Rule(rule.RuleConfig.Id()) &&
           rules->CheckCondition(rule.RuleConfig.Id(), true, rule.StartOffset, rule.EndOffset);
}

bool EventsAvailable(const CheckRuleConfig&) {
    const Ref<IGameEventManager> events = AppController::GameEvent();
    if (!events)
        return false;
    // One event that runs or can be started is enough; an empty list gives false.
    return std::ranges::any_of(events->GameEvents(), [](const Ref<IGameEventData>& event) {
        return event && (event->Status() == GameEventStatus::Active || event->Status() == GameEventStatus::CanActivate);
    });
}

bool CoreLevelWithin(const CheckRuleConfig& rule) {
    const Ref<ITurretManager> turrets = AppController::Turret();
    // As with the player's level, a missing manager counts as level 0 and can still satisfy a
    // range that includes 0.
    return Within(turrets ? turrets->CoreLevel() : 0, rule.MinLevel, rule.MaxLevel);
}

bool BattlePassReached(const CheckRuleConfig& rule) {
    // The manager is fetched as optional, so a container without one makes the check fail.
    const Ref<IBattlePassManager> passes = AppContainerHolder::GetOptional<IBattlePassManager>();
    const Ptr<BattlePassData> pass = passes ? passes->ActiveBattlePassData() : nullptr;
    // The score of a pass that is no longer active does not count, however high it is.
    return pass && pass->Active() && pass->Score() >= rule.BattlePassScores;
}

bool TournamentActive(const CheckRuleConfig&) {
    const Ref<TournamentManager> tournament = AppContainerHolder::GetOptional<TournamentManager>();
    // All the conditions must hold together: joining is not enough while the tournament is locked
    // or no attack can be made.
    return tournament && !tournament->IsLocked() && tournament->IsJoined() && tournament->CanAttack();
}

bool PlatformDestroyed(const CheckRuleConfig& rule) {
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    return logs && logs->CheckPlatformDestroy(rule.PlatformIndex);
}

// Counts the platforms that the carrier's draft does not use. With five platforms, three of them
// in the draft, the result is 2.
int32_t RecyclablePlatforms() {
    const Ref<IPlatformManager> platforms = AppController::Platform();
    const Ref<CarrierManager> carrier = AppController::Carrier();
    if (!platforms || !carrier)
        return 0;
    int32_t count = 0;
    // A negative index means that the draft does not hold this platform's id.
    for (const Ptr<IPlatformData>& platform : platforms->Platforms())
        if (platform && carrier->CarrierDraft().GetIndex(platform->Id()) < 0)
            ++count;
    return count;
}

bool RecyclablePlatformsReached(const CheckRuleConfig& rule) {
    // A threshold of 0 passes even when a manager is missing, because the count is then 0.
    return RecyclablePlatforms() >= rule.RecPlatformsCount;
}

bool HasRevenge(const CheckRuleConfig&) {
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    return logs && logs->HasRevenge();
}

// Ties each variable to the function that answers it. The functions are local to this source, so a
// new check takes effect only with an entry here. The pairs are matched by hand and do not follow
// the order of the functions above.
const CheckRuleKind kinds[] = {
    {VarType::TutorialCompleted, TutorialIsCompleted},
    {VarType::ModePointCompleted, ModePointReached},
    {VarType::QuestCompleted, QuestCompleted},
    {VarType::LimitCondition, LimitPasses},
    {VarType::CurrencyValue, CurrencyReached},
    {VarType::PlayerLevel, PlayerLevelWithin},
    {VarType::ShipLevel, ShipLevelWithin},
    {VarType::MateLevel, MateWithin},
    {VarType::HasItem, HasItem},
    {VarType::LastMissionResult, LastMissionWon},
    {VarType::BetterMate, BetterMate},
    {VarType::HasResult, HasResult},
    {VarType::FacebookLoggedIn, FacebookSignedIn},
    {VarType::TechLevel, TechWithin},
    {VarType::AvailableTime, AvailableTime},
    {VarType::PushAvailable, PushAvailable},
    {VarType::RuleNotify, RuleNotifies},
    {VarType::EventsAvailable, EventsAvailable},
    {VarType::CoreLevel, CoreLevelWithin},
    {VarType::BattlePassScores, BattlePassReached},
    {VarType::RuleActive, RuleActive},
    {VarType::TournamentActive, TournamentActive},
    {VarType::NetworkSignedIn, NetworkSignedIn},
    {VarType::PlatformDestroyed, PlatformDestroyed},
    {VarType::RecyclablePlatformsCount, RecyclablePlatformsReached},
    {VarType::HasRevenge, HasRevenge},
};

} // namespace
} // namespace corvane
