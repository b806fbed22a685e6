/*
 * Writes the state that the client's managers hold as sorted lines of text, so that a snapshot
 * from before a restart and one from after it can be compared as plain strings. Each manager is
 * looked up on its own, and one that is absent adds no lines. The limits need more than reading,
 * since asking for one creates it: the caller passes the ids that it saw before the restart to
 * both snapshots, so that both ask for the same ones.
 */
#include "support/client/mirror.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/chest_queue_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/quests/i_quest_manager.h"
#include "local_server/core/folder_configs.h"

#include <algorithm>
#include <sstream>

namespace corvane {
namespace {

// Puts a space after every part, the last included, so Line("currency", 5, 20) gives "currency 5
// 20 ". A bool comes out as 0 or 1.
template <typename... Parts>
std::string Line(const Parts&... parts) {
    std::ostringstream line;
    ((line << parts << ' '), ...);
    return line.str();
}

} // namespace

std::string DescribeMirror(const std::vector<uint32_t>& probedLimits) {
    std::vector<std::string> lines;
    if (const Ref<IPlayerManager> player = AppController::Player())
        lines.push_back(Line("player level", player->Level()));
    if (const Ref<ICurrencyManager> currencies = AppController::Currency())
        for (const Ptr<ICurrencyData>& currency : currencies->Currencies())
            lines.push_back(Line("currency", currency->Config()->ConfigId(), currency->Value()));
    if (const Ref<IModeManager> modes = AppController::Mode())
        for (const Ref<IModeData>& mode : modes->Modes()) {
            // The time is written in ticks, so a mode that the login generated anew shows as a
            // difference even where its points are alike.
            lines.push_back(
                Line("mode", mode->Config()->ConfigId(), "generated", mode->GeneratedPeriod().GenerateTime().Ticks()));
            // A point with no plays and no result gets no line, so it makes no difference whether
            // a side holds such a point or lacks it.
            for (const Ptr<ModePointData>& point : mode->Points())
                if (point->PlayCount() > 0 || point->ComplexityResult() != MissionComplexity::None)
                    lines.push_back(Line("mode point", point->Number(), "result",
                                         static_cast<int>(point->ComplexityResult()), "count", point->PlayCount(),
                                         "challenges", point->ChallengeCount()));
        }
    // Items with a negative id stay out of the comparison; an id of 0 is still listed.
    if (const Ref<IItemManager> items = AppController::Item())
        for (const Ptr<ItemData>& item : items->Items())
            if (item->Id.Id >= 0)
                lines.push_back(Line("item", item->Id.Id, "config", item->Config->ConfigId(), "count", item->Count(),
                                     "level", item->Level, "rank", static_cast<int>(item->Rank), "experience",
                                     item->Experience));
    if (const Ref<ILimitManager> limits = AppController::Limit()) {
        // Limits are made when they are first asked for.
        for (const Ptr<LimitConfig>& config : ConfigsIn<LimitConfig>("limits"))
            limits->Limit(ConfigId<LimitConfig>(config));
        // Play may have brought limits into being that the configs above do not cover. A freshly
        // started client would not have made them yet, and their lines would be missing from the
        // second text alone.
        for (const uint32_t id : probedLimits)
            limits->Limit(ConfigId<LimitConfig>(id));
        // Listed only after both loops, so that the limits they have just made are in it.
        for (const Ptr<ILimitData>& limit : limits->Limits())
            lines.push_back(Line("limit", limit->Config()->ConfigId(), "value", limit->Value(), "of", limit->Max(),
                                 "until", limit->ExpireDate().ToString()));
    }
    if (const Ref<IGameEventManager> events = AppController::GameEvent())
        for (const Ref<IGameEventData>& event : events->GameEvents())
            lines.push_back(Line("game event", event->Config()->ConfigId(), static_cast<int>(event->Status())));
    if (const Ref<ITechnologyManager> technologies = AppController::Technology()) {
        lines.push_back(Line("lab level", technologies->LabLevel()));
        for (const Ptr<TechnologyData>& technology : technologies->Technologies())
            lines.push_back(Line("technology", technology->Config->ConfigId(), technology->Value));
    }
    if (const Ref<ITurretManager> turrets = AppContainerHolder::GetOptional<ITurretManager>()) {
        lines.push_back(Line("core level", turrets->CoreLevel()));
        // Only turrets that the player has get a line, so one gained or lost changes the text by a
        // whole line.
        for (const Ptr<TurretConfig>& turret : turrets->GetTurretsByClass(nullptr))
            if (turrets->HasTurret(turret))
                lines.push_back(Line("turret", turret->ConfigId()));
    }
    if (const Ref<IAmuletManager> amulets = AppContainerHolder::GetOptional<IAmuletManager>())
        for (const Ptr<AmuletData>& amulet : amulets->Amulets()) {
            // The ids are joined in the order in which the amulet holds them, so 3 and 7 give
            // "3,7,". The sort at the end moves whole lines only, so another order of modifiers
            // counts as a difference.
            std::string modifiers;
            for (const Ptr<ComplexityModifierBaseConfig>& modifier : amulet->Modifiers)
                modifiers += std::to_string(modifier->ConfigId()) + ",";
            lines.push_back(Line("amulet", amulet->Id, "ship", amulet->ShipConfig->ConfigId(), "modifiers", modifiers,
                                 "finished", amulets->IsFinished(amulet), "equipped", amulets->IsEquipped(amulet)));
        }
    // The queues are read from the concrete manager, so a different implementation of the
    // interface adds no lines.
    if (const Ref<IChestQueueManager> chests = AppContainerHolder::GetOptional<IChestQueueManager>())
        if (const Ref<ChestQueueManager> manager = chests.As<ChestQueueManager>())
            for (const Ptr<ChestQueueData>& queue : manager->Queues())
                for (const ChestQueueItemData& item : queue->Items()) {
                    // A place without a chest writes 0 as the chest's id and still gets its line,
                    // so its times are compared too.
                    lines.push_back(Line("chest queue", queue->Config()->ConfigId(), "chest",
                                         item.Chest ? item.Chest->ConfigId() : 0, "from", item.StartTime.ToString(),
                                         "until", item.ExpireTime.ToString()));
                    if (!item.Collection)
                        continue;
                    // The list of offers may be missing, and so may a single offer in it. The last
                    // purchase is kept by the queue under the offer's shop item, not in the offer
                    // itself.
                    for (const Ptr<ChestOfferCollectionItem>& offer : OrEmpty(item.Collection->OfferShopItems))
                        if (offer)
                            lines.push_back(Line("chest offer", queue->Config()->ConfigId(), offer->ShopItem.Id().Id,
                                                 "bought",
                                                 queue->LastBuy(ResourceId(offer->ShopItem.Id().Id)).ToString()));
                }
    if (const Ref<IQuestManager> quests = AppContainerHolder::GetOptional<IQuestManager>()) {
        for (const Ptr<IQuestData>& quest : quests->Quests())
            lines.push_back(Line("quest", quest->Config()->ConfigId(), "count", quest->Count(), "until",
                                 quest->ExpireTime().ToString(), "completed", quest->Completed()));
        // Goes through the configs as well, since a quest may count as completed without being in
        // the manager's list. A quest found both ways gets two different lines.
        for (const Ptr<IQuestConfig>& config : ConfigsIn<IQuestConfig>("quests"))
            if (quests->IsCompleted(ConfigId<IQuestConfig>(config)))
                lines.push_back(Line("quest", config->ConfigId(), "finished or completed"));
        lines.push_back(Line("completed daily quests", quests->CompletedDailyQuestCount(), "others",
                             quests->CompletedProgressQuestCount()));
    }
    // The order in which the managers hand out their entries must not count as a difference. The
    // sort is by text, so "item 10" comes before "item 9", which does no harm as both snapshots
    // are sorted alike. Equal lines are kept, so an entry that is held twice on one side still
    // shows.
    std::ranges::sort(lines);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace corvane
