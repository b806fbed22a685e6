#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/chests/loot_box_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/items/upgrade/item_upgrade_interactor.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/mechanics/game_board/i_game_board_manager.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/model/social/friends/invite_friend_interactor.h"
#include "game/model/social/friends/remove_friend_interactor.h"
#include "game/model/social/mail/i_mail_manager.h"
#include "game/model/social/mail/mail_data.h"
#include "soak/life.h"
#include "support/client/client_driver.h"

#include <iostream>

namespace corvane {

std::vector<Lifetime::Operation> Lifetime::Operations() {
    std::vector<Operation> all;
    const auto add = [&](std::string name, std::string_view kind, std::function<bool()> send) {
        all.push_back({std::move(name), kind, std::move(send)});
    };
    PurchaseOperations(add);
    ItemOperations(add);
    StageOperations(add);
    ClaimOperations(add);
    LaboratoryOperations(add);
    SpareOperations(add);
    ModeOperations(add);
    SocialOperations(add);
    HangarOperations(add);
    CarrierOperations(add);
    BattleOperations(add);
    AmuletOperations(add);
    add("roll", "RollGameBoardRequest", [] {
        const Ref<IGameBoardManager> boards = Optional<IGameBoardManager>();
        const ConfigId<GameBoardConfig> board(ConfigUtils::IdOf("game_boards/NebulaRun"));
        const Ptr<GameBoardData> data = boards ? boards->GameBoard(board) : nullptr;
        if (!data || !data->ActiveRule() || data->ActiveRule()->State() != RuleState::Active)
            return false;
        boards->RollDice(board, 0, {});
        return true;
    });
    return all;
}

void Lifetime::PurchaseOperations(const Adder& add) {
    add("purchase.shop", "BuyRequest", [this] {
        static constexpr std::string_view Products[] = {"CoinCrate", "EnergyPack", "SalvageCrate"};
        const Ptr<ShopItemConfig> item = Named<ShopItemConfig>(Args("shop_items/{0}", Products[Draw(0, 2)]));
        if (!item || !CommonUtility::CanPurchase(*item))
            return false;
        AppController::Shop()->Buy(item, {});
        return true;
    });
    // Each of the shop's generated tabs and the event's shops is a shop of its own.
    if (const Ref<IOfferManager> offers = AppController::Offer())
        for (const Ptr<IStore>& store : offers->Stores()) {
            const Ptr<AbstractStoreConfig> config = ResourceSystem::Load<AbstractStoreConfig>(store->StoreConfig().Id);
            if (!config)
                continue;
            add("purchase." + config->ShortName(), "BuyRequest", [this, store] {
                if (!store->IsActive())
                    return false;
                std::vector<Ptr<IStoreItem>> goods;
                for (const Ptr<IStoreItem>& item : store->StoreItems())
                    if (item && item->Available() && !item->Processing() &&
                        item->UsageCount() < item->MaxUsageCount() && item->ShopItemConfig() &&
                        !IsRealMoney(*item->ShopItemConfig()) && Affordable(item->Price()))
                        goods.push_back(item);
                if (goods.empty())
                    return false;
                goods[static_cast<size_t>(Draw(0, static_cast<int>(goods.size()) - 1))]->Buy({});
                return true;
            });
        }
    add("purchase.offer", "BuyRequest", [this] {
        const Ref<IOfferManager> offers = AppController::Offer();
        std::vector<Ptr<OfferStoreItem>> goods;
        for (const Ptr<IOfferStoreData>& offer : offers ? offers->Offers() : std::vector<Ptr<IOfferStoreData>>())
            if (offer && offer->Available())
                for (const Ptr<OfferStoreItem>& item : OrEmpty(offer->Items()))
                    if (item && item->ShopItemConfig && !IsRealMoney(*item->ShopItemConfig) &&
                        CommonUtility::CanPurchase(*item->ShopItemConfig))
                        goods.push_back(item);
        if (goods.empty())
            return false;
        goods[static_cast<size_t>(Draw(0, static_cast<int>(goods.size()) - 1))]->Buy({});
        return true;
    });
}

void Lifetime::ItemOperations(const Adder& add) {
    add("upgrade", "UpgradeRequest", [] {
        const Ref<ItemUpgradeInteractor> upgrades = Optional<ItemUpgradeInteractor>();
        for (const Ptr<ItemData>& item : Hangar()) {
            const std::optional<ItemUpgradePrice> price = ItemUpgradeInteractor::GetUpgradePrice(*item);
            if (!upgrades || item->Level >= ItemUpgradeInteractor::MaxLevel(*item->Config, item->Rank) || !price ||
                !AppController::Shop()->CheckPrice(*price) || !item->Config.As<ShipConfig>())
                continue;
            upgrades->Upgrade(*item->Config, {});
            return true;
        }
        return false;
    });
    add("evolution", "EvoluteRequest", [] {
        const Ref<ItemUpgradeInteractor> upgrades = Optional<ItemUpgradeInteractor>();
        for (const Ptr<ItemData>& item : Hangar()) {
            const auto next = static_cast<Rank>(static_cast<int32_t>(item->Rank) + 1);
            if (!upgrades || !item->Config->GetRankInfo(next) || !EvolveUtils::IsCanEvolute(*item->Config, next))
                continue;
            upgrades->Evolute(*item->Config, EvolveUtils::GetEvolutionItemCount(*item->Config), {});
            return true;
        }
        return false;
    });
    // A drone built from its blueprints, as the craft popup does it.
    add("craft", "BuyRequest", [] {
        for (const auto& entry : ItemManagerConfig::Instance()->ItemCraftList) {
            const Ptr<ShopItemConfig> craft = entry ? entry->ShopItem.Load() : nullptr;
            if (craft && CommonUtility::CanPurchase(*craft, true, true)) {
                AppController::Shop()->Buy(craft, {});
                return true;
            }
        }
        return false;
    });
}

void Lifetime::StageOperations(const Adder& add) {
    // The platform editor puts a turret into a slot, or takes it out.
    add("carrier.turrets", "PlatformUpdateRequest", [this] {
        const Ref<IPlatformManager> platforms = AppController::Platform();
        const Ptr<TurretConfig> hammer = Named<TurretConfig>("turrets/Hammer");
        for (const Ptr<IPlatformData>& platform :
             platforms ? platforms->Platforms() : std::vector<Ptr<IPlatformData>>()) {
            const int32_t slot = Draw(0, 1);
            const Ptr<TurretConfig> placed = platform->GetTurretConfig(slot);
            if (placed ? platforms->PlatformUpdate(platform->Id(), nullptr, slot)
                       : platform->GetEnergyLeft() >= 4 && platforms->PlatformUpdate(platform->Id(), hammer, slot))
                return true;
        }
        return false;
    });
    add("carrier.energy", "UpgradePlatformEnergyRequest", [] {
        const Ref<IPlatformManager> platforms = AppController::Platform();
        for (const Ptr<IPlatformData>& platform :
             platforms ? platforms->Platforms() : std::vector<Ptr<IPlatformData>>())
            if (platform->Geometry() && platform->EnergyLevel() < platforms->MaxEnergyLevel()) {
                platforms->UpgradeEnergy(platform->Id(), {});
                return true;
            }
        return false;
    });
    // The carrier screen puts a platform from stock onto a stage, which sends its layout.
    add("carrier.stages", "CarrierUpdateRequest", [] {
        const Ref<CarrierManager> carrier = AppController::Carrier();
        const Ref<IPlatformManager> platforms = AppController::Platform();
        if (!carrier || !platforms)
            return false;
        ICarrierDraft& draft = carrier->CarrierDraft();
        for (const Ptr<IPlatformData>& platform : platforms->Platforms())
            if (draft.GetIndex(platform->Id()) < 0 && !platforms->IsSelling(platform->Id()))
                for (int32_t stage = 0; stage < CarrierMechanicsConfig::Instance()->MaxStageCount; ++stage)
                    if (draft.GetPlatform(stage))
                        return draft.InsertPlatform(stage, platform->Id());
        return false;
    });
}

void Lifetime::ClaimOperations(const Adder& add) {
    add("claim.quest", "CompleteQuestRequest", [] {
        const Ref<IQuestManager> quests = AppController::Quests();
        for (const Ptr<IQuestData>& quest : quests ? quests->Quests() : std::vector<Ptr<IQuestData>>())
            if (quest && quest->Completed() && quests->Finish(quest))
                return true;
        return false;
    });
    add("claim.daily", "DailyBonusRequest", [] {
        const Ref<IDailyBonusManager> daily = AppController::DailyBonus();
        if (!daily || !daily->HasReward())
            return false;
        daily->RequestReward({});
        return true;
    });
    add("claim.pass", "GetBattlePassRewardRequest", [] {
        const Ref<IBattlePassManager> passes = Optional<IBattlePassManager>();
        const ConfigId<BattlePassConfig> active =
            passes ? passes->ActiveBattlePassConfig() : ConfigId<BattlePassConfig>();
        const Ptr<BattlePassData> pass = passes && active.Valid() ? passes->Get(active) : nullptr;
        if (!pass || !pass->Active() || !pass->CanCollectRewards())
            return false;
        passes->RequestRewards(active, {});
        return true;
    });
    // The mail screen lists the system's mails, and collects the unread ones.
    add("claim.mail", "ReceiveMailRequest", [this] {
        const Ref<IMailManager> mail = Optional<IMailManager>();
        if (!mail || !mail->HasSystemMail())
            return false;
        std::optional<std::vector<MailId>> unread;
        const Object waiting;
        const Token listing = mail->GetSystemMails({&waiting, [&](const IMailManager::Mails& mails) {
                                                        unread.emplace();
                                                        for (const Ptr<MailData>& one : mails)
                                                            if (one && !one->Read)
                                                                unread->push_back(one->Id);
                                                    }});
        Await([&] { return unread.has_value() || !Runner::Initialized(); }, ToAnswer, "the system's mails");
        if (!unread || unread->empty() || !Runner::Initialized())
            return false;
        mail->Receive(*unread, {});
        return true;
    });
    // The chest screen of the lobby's queue opens its current chest once, paid in crystals.
    add("chest", "OpenLootBoxRequest", [] {
        const Ref<IChestQueueManager> chests = Optional<IChestQueueManager>();
        const ConfigId<ChestQueueConfig> queue(ConfigUtils::IdOf("chest_queues/LobbyChests"));
        const Ptr<ChestConfig> chest = chests ? chests->Chest(queue) : nullptr;
        const Ptr<LootBoxConfig> box = chest ? chest->LootBoxConfig.Load() : nullptr;
        if (!box || !box->CanOpen(1))
            return false;
        AppController::Server()->OpenLootBox(ConfigId<LootBoxConfig>(box), 1, false, {});
        return true;
    });
}

void Lifetime::LaboratoryOperations(const Adder& add) {
    add("lab.technology", "UpgradeTechnologyRequest", [this] {
        const Ref<ITechnologyManager> lab = AppController::Technology();
        std::vector<Ptr<TechnologyData>> open;
        for (const Ptr<TechnologyData>& technology : lab ? lab->Technologies() : std::vector<Ptr<TechnologyData>>())
            if (technology && technology->Config && lab->CanBeUpgrade(*technology->Config))
                open.push_back(technology);
        if (open.empty())
            return false;
        lab->UpgradeTechnology(*open[static_cast<size_t>(Draw(0, static_cast<int>(open.size()) - 1))]->Config, false,
                               {});
        return true;
    });
    add("lab.level", "UpgradeLabRequest", [] {
        const Ref<ITechnologyManager> lab = AppController::Technology();
        if (!lab || lab->IsLabMaxLevel() || !lab->CanUpgradeLab())
            return false;
        lab->UpgradeLab(lab->LabLevel() + 1, {});
        return true;
    });
}

void Lifetime::SpareOperations(const Adder& add) {
    // The carrier's wreckage, which a rival's raid leaves on its stages (a rival raids when there is none).
    add("wreckage", "CollectWreckagesRequest", [this] {
        const Ref<BattleLogManager> logs = AppController::BattleLogs();
        if (logs && logs->Wreckages().empty())
            Raided();
        if (!logs || !Runner::Initialized() || logs->Wreckages().empty())
            return false;
        logs->Collect({});
        return true;
    });
    // The platform's popup in the stock sells it.
    add("carrier.sale", "SellPlatformRequest", [] {
        const Ref<CarrierManager> carrier = AppController::Carrier();
        const Ref<IPlatformManager> platforms = AppController::Platform();
        if (!carrier || !platforms)
            return false;
        for (const Ptr<IPlatformData>& platform : platforms->Platforms())
            if (carrier->CarrierDraft().GetIndex(platform->Id()) < 0 && !platforms->IsSelling(platform->Id())) {
                platforms->Sell({platform->Id()}, {});
                return true;
            }
        return false;
    });
}

void Lifetime::ModeOperations(const Adder& add) {
    // The survey's new points of the day: free once its tutorial is flown, then for crystals. Its button switches its
    // event on first, as the join screen does, and its screen asks for the day before it offers the reset, so that a
    // life that has not flown the survey yet meets the reset in the survey's week as a player would.
    add("survey.reset", "ResetUniversalEventModeRequest", [this] {
        const Ref<IGameEventManager> events = AppController::GameEvent();
        const Ref<IGameEventData> event =
            events ? events->GameEvent(ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/DeepSurvey")))
                   : nullptr;
        if (event && event->Status() == GameEventStatus::CanActivate) {
            event->Activate();
            // A switch that the server refused leaves the event as it was, and the mode closed.
            Ping();
            if (!Runner::Initialized())
                return false;
        }
        const Ref<UniversalEventModeData> survey =
            AppController::Mode()->ModeAs<UniversalEventModeData>(ModeGameplayType::Universal);
        if (!survey || !survey->Available()) {
            _nothingBecause = "the survey is closed";
            return false;
        }
        survey->UpdateModeInfo();
        Ping();
        if (!Runner::Initialized() || !survey || !survey->Available())
            return false;
        if (survey->IsTutorialActive() && !survey->FreeRerollAvailable()) {
            _nothingBecause = "the survey's tutorial is not flown";
            return false;
        }
        // The button stands disabled once the day's resets are spent.
        const Ref<ILimitManager> limits = AppController::Limit();
        const LimitConfigLink& resets = survey->TypedConfig().ResetModeLimit;
        const Ptr<ILimitData> used = resets && limits ? limits->Limit(resets.Id()) : nullptr;
        if (!survey->FreeRerollAvailable() && used && !used->Available()) {
            _nothingBecause = "the day's resets are spent";
            return false;
        }
        survey->Reroll({});
        return true;
    });
    // Another ship for a slot of the day's challenges, while the slot's free rerolls last.
    add("challenge.reroll", "RerollChallengeShipRequest", [this] {
        const Ref<ChallengesModeData> challenges =
            AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge);
        if (!challenges || !challenges->Available() || challenges->SlotCount() == 0)
            return false;
        const int32_t slot = Draw(0, challenges->SlotCount() - 1);
        if (!challenges->CanReroll(slot))
            return false;
        challenges->RerollShip(slot);
        return true;
    });
    // The tournament briefing's reroll of its bonus ships: the first free, the next for crystals.
    add("tournament.reroll", "RerollTournamentShipsRequest", [] { return RerollTournamentShips(); });
    // The buttons that switch an event on: the survey's, the patrol's and the nebula run's.
    add("event.activate", "ActivateSyncGameEventRequest", [this] {
        static constexpr std::string_view Events[] = {"DeepSurvey", "NightPatrol", "NebulaRunEvent"};
        const Ref<IGameEventManager> events = AppController::GameEvent();
        const Ref<IGameEventData> event = events ? events->GameEvent(ConfigId<AbstractGameEventConfig>(
                                                       ConfigUtils::IdOf(Args("game_events/{0}", Events[Draw(0, 2)]))))
                                                 : nullptr;
        if (!event || event->Status() != GameEventStatus::CanActivate)
            return false;
        event->Activate();
        return true;
    });
}

bool Lifetime::Operate(const Operation& operation, bool dies) {
    Await(&Booted, ToBoot, "a screen to operate from");
    const std::string sent = Args("Schedule request ({0})", Logged(operation.Kind));
    const int before = Tallied(sent);
    _doing = "operation " + operation.Name;
    _operationDies = dies;
    _nothingBecause.clear();
    const bool sends = operation.Send();
    _operationDies = false;
    if (!sends) {
        const std::string because = _nothingBecause.empty() ? "" : ": " + _nothingBecause;
        std::cerr << Args("[Soak] Nothing to send for {0} now{1}", operation.Name, because) << std::endl;
        // The soak's log says why the life could not do what it was to die in, where the operation tells.
        if (operation.Name == _setup.Dies && !_nothingBecause.empty())
            Say(Args("note nothing to send for {0}{1}", operation.Name, because));
        _doing.clear();
        return false;
    }
    const auto requested = [&] { return Tallied(sent) > before; };
    if (dies) {
        // A draft that waits for an earlier answer sends later; one that the manager refused at once sends nothing.
        for (float waited = 0; waited < 5 && !requested(); waited += Driver::FrameTime)
            Client().Step(1);
        if (requested()) {
            Client().Step(Draw(0, 2));
            Die(operation.Name);
        }
        std::cerr << Args("[Soak] No request of {0} went out to die in", operation.Name) << std::endl;
    }
    Ping();
    Settle();
    Say(Args("operation {0} {1}", operation.Name, requested() ? "sent" : "unsent"));
    _doing.clear();
    return dies || requested();
}

void Lifetime::Operate(const std::string& diesIn) {
    std::vector<Operation> all = Operations();
    if (!diesIn.empty()) {
        // Once through to its answer first, so that the server hears one of the kind whatever the kill takes
        // with it, then again to die in; one whose first request did not go out is not died in now.
        // One that a life has had answered already is not, since an operation that a player does once (the
        // day's reward, a link, a friend's removal) would leave nothing to die in. When it has nothing to do now,
        // the life dies in another operation that no life has died in yet, one that it can do now.
        std::vector<std::string> candidates = _setup.OrDies;
        std::ranges::shuffle(candidates, _random);
        candidates.insert(candidates.begin(), diesIn);
        for (const std::string& name : candidates) {
            const auto found = std::ranges::find(all, name, &Operation::Name);
            if (found == all.end() || StopAsked())
                continue;
            const bool answered = std::ranges::find(_setup.Answered, name) != _setup.Answered.end();
            if ((answered || Operate(*found, false)) && !StopAsked() && Operate(*found, true))
                return;
        }
        // Nothing of those can be done now: the life goes on, and tries again in its next round.
    }
    for (int turn = Draw(2, 5); turn > 0 && !StopAsked(); --turn)
        Operate(all[static_cast<size_t>(Draw(0, static_cast<int>(all.size()) - 1))], false);
}

} // namespace corvane
