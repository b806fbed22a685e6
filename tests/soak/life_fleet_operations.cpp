#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/items/upgrade/item_upgrade_interactor.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/stores/i_store.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/presentation/screens/battle/resurrect_window.h"
#include "game/presentation/screens/lobby/ui_battle_ship_element.h"
#include "soak/life.h"

#include <array>

namespace corvane {

void Lifetime::HangarOperations(const Adder& add) {
    // The inspection's upgrade for crystals, a level at a time.
    add("upgrade.crystal", "UpgradeByCrystalRequest", [] {
        const Ref<ItemUpgradeInteractor> upgrades = Optional<ItemUpgradeInteractor>();
        for (const Ptr<ItemData>& item : Hangar()) {
            if (!upgrades || !item->Config.As<ShipConfig>() ||
                item->Level >= ItemUpgradeInteractor::MaxLevel(*item->Config, item->Rank) ||
                !AppController::Shop()->CheckPrice(Magic::GetShipUpgradeCrystalPrice(item->Level, 1)))
                continue;
            upgrades->UpgradeByCrystal(*item->Config, 1, {});
            return true;
        }
        return false;
    });
    // The drone inspection's button: an owned drone into a side of the ship, or out of the side it holds.
    add("drone.slot", "SetupSlotRequest", [this] {
        const Ref<IMateManager> mates = AppController::Mate();
        const Ref<IShipManager> ships = AppController::Ship();
        std::vector<Ptr<MateData>> owned = mates ? mates->OwnedMates() : std::vector<Ptr<MateData>>();
        std::erase_if(owned, [](const Ptr<MateData>& mate) { return !mate || !mate->Config || !mate->Item; });
        if (!ships || owned.empty())
            return false;
        const Ptr<MateData>& mate = owned[static_cast<size_t>(Draw(0, static_cast<int>(owned.size()) - 1))];
        SlotKind side = SlotKind::None;
        if (MateUtility::IsEquipped(*mate->Config, side))
            ships->SetMate(side, Ptr<ItemData>());
        else
            ships->SetMate(Draw(0, 1) == 0 ? SlotKind::Left : SlotKind::Right, *mate);
        return true;
    });
    // The battle pass's card decks: a complete set combined, and the missing cards bought while the nebula hunt
    // offers them to a player who holds one of the deck.
    // A player with no complete set flies for the cards first: the soak asks the server for a set of the spring
    // deck, as the battles' drops would bring it, and the books count it as any turn.
    add("cards.combine", "CombineCardsRequest", [this] {
        const auto complete = [] {
            return std::ranges::any_of(std::array{"card_decks/SpringDeck", "card_decks/NebulaDeck"},
                                       [](const char* name) {
                                           const Ptr<CardCollectionConfig> deck = Named<CardCollectionConfig>(name);
                                           return deck && Sets(*deck) > 0;
                                       });
        };
        if (!complete()) {
            if (Ask("cards") != "ok")
                return false;
            Ping();
            if (!Runner::Initialized() || !complete())
                return false;
        }
        for (const std::string_view name : {"card_decks/SpringDeck", "card_decks/NebulaDeck"}) {
            const Ptr<CardCollectionConfig> deck = Named<CardCollectionConfig>(name);
            const int32_t sets = deck ? Sets(*deck) : 0;
            if (sets > 0) {
                AppController::Server()->CombineCards(ConfigId<CardCollectionConfig>(deck->ConfigId()), sets, {});
                return true;
            }
        }
        return false;
    });
    add("cards.buy", "BuyLackingCardsRequest", [] {
        const Ptr<CardCollectionConfig> deck = Named<CardCollectionConfig>("card_decks/NebulaDeck");
        const Ref<IGameEventManager> events = AppController::GameEvent();
        const Ref<IGameEventData> hunt =
            events ? events->GameEvent(ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/NebulaHunt")))
                   : nullptr;
        if (!deck || !deck->Cards || !deck->LackingCardPrice || !hunt ||
            (hunt->Status() != GameEventStatus::Active && hunt->Status() != GameEventStatus::CanActivate))
            return false;
        const Ref<IItemManager> items = AppController::Item();
        int32_t lacking = 0;
        for (const CardItemConfigLinkSafe& card : *deck->Cards)
            lacking += items->Count(ConfigId<ItemConfig>(card.Id().Id)) == 0 ? 1 : 0;
        const Ref<ILimitManager> limits = AppController::Limit();
        const Ptr<ILimitData> limit =
            deck->LackingCardLimit.Id().Id && limits ? limits->Limit(deck->LackingCardLimit.Id()) : nullptr;
        auto price = Make<ShopItemConfigPrice>(*deck->LackingCardPrice);
        price->Value *= lacking;
        if (lacking == 0 || lacking == static_cast<int32_t>(deck->Cards->size()) || (limit && !limit->Available()) ||
            !Affordable(price))
            return false;
        AppController::Server()->BuyLackingCards(ConfigId<CardCollectionConfig>(deck->ConfigId()), {});
        return true;
    });
    // The patrol briefing's reroll of a point's bonus ships, while its shift runs.
    add("patrol.reroll", "RerollPointBonusShipsRequest", [this] {
        const Ref<PatrolModeData> patrol = AppController::Mode()->ModeAs<PatrolModeData>(ModeGameplayType::Patrol);
        if (!patrol || !patrol->Available())
            return false;
        std::vector<int32_t> open;
        for (const Ptr<ModePointData>& point : patrol->Points())
            if (point && point->Config() && patrol->IsPointAvailable(*point, MissionComplexity::Easy))
                open.push_back(point->Config()->Number);
        const Ptr<ShopItemConfigPrice>& configured = patrol->TypedConfig().RerollBonusPrice;
        const Ptr<ShopItemConfigPrice> price =
            configured ? AppController::Shop()->GetRealPrice(*configured) : ShopItemConfigPrice::Free();
        if (open.empty() || (price->Value >= 1 && !Affordable(price)))
            return false;
        patrol->RerollBonusShipForPoint(open[static_cast<size_t>(Draw(0, static_cast<int>(open.size()) - 1))], {});
        return true;
    });
    // The battle pass's daily generator, while its event runs and a reward is due.
    add("daily.generator", "GetDailyRewardGeneratorRewardRequest", [] {
        const Ref<IBattlePassManager> passes = Optional<IBattlePassManager>();
        const Ptr<BattlePassConfig> pass = passes ? passes->ActiveBattlePassConfig().Load() : nullptr;
        const Ref<IDailyBonusManager> daily = AppController::DailyBonus();
        IDailyRewardGeneratorData* generator =
            pass && daily ? daily->Generator(pass->DailyRewardGeneratorConfig.Id()) : nullptr;
        if (!generator || !generator->Active() || !generator->HasRewards())
            return false;
        generator->RequestRewards({});
        return true;
    });
    // The offer wall's collection of what its network paid in, which the soak pays when nothing is left.
    add("offerwall", "TakeOfferwallRewardsRequest", [this] {
        const Ptr<CurrencyConfig> wall = CurrencyManagerConfig::Instance()->OfferWallRewardCurrency.Load();
        const Ref<ICurrencyManager> currencies = AppController::Currency();
        const Ptr<ICurrencyData> held = wall ? currencies->Currency(ConfigId<CurrencyConfig>(wall)) : nullptr;
        if (!held)
            return false;
        if (held->Value() < 1) {
            if (Ask("offerwall") != "ok")
                return false;
            Ping();
            if (!Runner::Initialized() || held->Value() < 1)
                return false;
        }
        AppController::Server()->OfferwallCollect({});
        return true;
    });
    // The settings' promo code, as a player types it: the welcome code, an old one, or a slip of the finger.
    add("promo", "ActivatePromocodeRequest", [this] {
        static constexpr std::string_view Codes[] = {"PILOTWELCOME", "OLDPILOT2029", "PILOTWELCOMX"};
        AppController::Server()->GetPromoRewards(std::string(Codes[Draw(0, 2)]), {});
        return true;
    });
}

void Lifetime::CarrierOperations(const Adder& add) {
    // Not by the steady client, whose clock runs ahead of the server's: the points that the butler gathers by the
    // hour would read ahead of the server's too.
    add("butler.hire", "BuyRequest", [this] {
        if (_setup.Steady)
            return false;
        const Ptr<ButlerManagerConfig> config = ButlerManagerConfig::Instance();
        const Ptr<ShopItemConfig> hire = config->StartItem.Load();
        // The building opens while its own condition holds, and its popup offers the hiring while the hiring's
        // holds: once an account.
        if (!hire || (config->AvailableCondition && !config->AvailableCondition->Check()) ||
            (hire->Condition && !hire->Condition->Check()) || !CommonUtility::CanPurchase(*hire))
            return false;
        AppController::Shop()->Buy(hire, {});
        return true;
    });
    // The butler's screen collects once he has been hired (the building's popup hires him first, while the
    // building is open), while he has gathered something: the core's boxes of every hour since the last, or his
    // points. With the laboratory's store full its button stays off but for his boxes.
    add("butler.collect", "CollectButlerRewardRequest", [this] {
        const Ptr<ButlerManagerConfig> config = ButlerManagerConfig::Instance();
        const Ptr<ShopItemConfig> hire = config->StartItem.Load();
        if (_setup.Steady || !hire || (config->AvailableCondition && !config->AvailableCondition->Check()))
            return false;
        if (!hire->Condition || hire->Condition->Check()) {
            if (!CommonUtility::CanPurchase(*hire))
                return false;
            AppController::Shop()->Buy(hire, {});
            Ping();
            if (!Runner::Initialized() || (hire->Condition && hire->Condition->Check()))
                return false;
        }
        const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
        if (!butler)
            return false;
        const bool boxes = butler->RewardCount() != 0;
        const ConfigId<CurrencyConfig> lab = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Id();
        const Ref<ICurrencyManager> currencies = AppController::Currency();
        const int32_t limit = currencies->Limit(lab);
        const bool labFull = limit > 0 && currencies->Count(lab) >= limit;
        if (!boxes && (butler->CurrencyValue() == 0 || labFull))
            return false;
        butler->Collect({});
        return true;
    });
    // The generator's button on the carrier, as its tap checks: no butler at work, room in the laboratory's
    // store, and enough made. Which of them failed is told, so that a run that never collected can be read.
    add("lab.production", "TakeProductionRequest", [this] {
        const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
        const Ptr<TechCurrencyGeneratorConfig> generator = MechanicConfig::Instance()->TechCurrencyGenerator.Config();
        const Ptr<CurrencyConfig> lab = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Config();
        const Ptr<LimiterConfig> limiter = lab ? lab->Limiter.Load() : nullptr;
        if (butler && butler->Active())
            _nothingBecause = Args("a butler works until {0}", butler->StopTime());
        else if (UiBattleShipGenerator::IsFullLaboratory())
            _nothingBecause = Args("the laboratory's store is full, {0} of {1}",
                                   AppController::Currency()->Count(ConfigId<CurrencyConfig>(lab)),
                                   limiter ? limiter->GetLimit() : 0);
        else if (!generator || !generator->CanCollect())
            _nothingBecause = "too little made";
        else {
            AppController::Server()->TakeProduction({});
            return true;
        }
        return false;
    });
    // The core's window: its evolve button, once the story's progress and stars reach the next level.
    add("core.level", "CoreLevelUpgradeRequest", [] {
        const Ref<ITurretManager> turrets = AppController::Turret();
        if (!turrets || !ArsenalUtility::IsUpgradeAvailable())
            return false;
        turrets->CoreLevelUpgrade({});
        return true;
    });
    // A box that the core made on the carrier while no butler worked, an hour each: tapped, and its video
    // watched. While the butler holds boxes of his own, the tap collects those instead (butler.collect).
    add("core.reward", "ApplyCoreRewardRequest", [] {
        const Ref<CarrierManager> carrier = AppController::Carrier();
        const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
        if (!carrier || carrier->CoreRewardsCount() == 0 || (butler && butler->RewardCount() != 0))
            return false;
        AppController::Server()->ApplyCoreReward({});
        return true;
    });
    // The settings' local time, open while the device's time zone differs from the one that the server holds
    // and the last change has cooled down.
    add("device.localtime", "UpdateLocalTimeRequest", [] {
        const Ref<ITimeManager> time = AppController::Time();
        const TimeSpan device = CommonUtility::GetOffset();
        if (!time || time->ChangeLocalTimeExpire() > time->SystemTimeUTC() ||
            device.TotalMinutes() == time->CurrentLocalTimeOffset().TotalMinutes())
            return false;
        AppController::Server()->UpdateLocalTime(device, {});
        return true;
    });
}

void Lifetime::BattleOperations(const Adder& add) {
    add("battle.resurrect", "ResurrectRequest", [this] {
        const int before = Tallied("Schedule request (ResurrectRequest)");
        float flown = 0;
        return Battle("solo", [this, before, flown](GameplayManager& gameplay) mutable {
            if (Tallied("Schedule request (ResurrectRequest)") > before)
                return true;
            const Ptr<GameplayData>& data = gameplay.Data();
            if (!data || data->State != GameplayState::Started)
                return false;
            // The pilot is told to die after a second or two of flight.
            flown += Driver::FrameTime;
            if (const Ref<Ship> ship = data->PlayerShip; ship && ship->Body() && !ship->Body()->IsDead()) {
                if (flown > 1.5f)
                    ship->Body()->Kill(DamageReason::Damage);
                return false;
            }
            // The resurrection's window, once it is up, is answered by its revive button.
            for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
                if (const Ref<ResurrectWindow> offer = window.As<ResurrectWindow>();
                    offer && offer->State() == WindowState::Open)
                    offer->OnReviveClick();
            return false;
        });
    });
    // A raid's platform taken, or a turret of the tournament's carrier, while more stand.
    add("battle.intermediate", "IntermediateMissionResultRequest", [this] {
        const int before = Tallied("Schedule request (IntermediateMissionResultRequest)");
        const auto told = [this, before](GameplayManager&) {
            return Tallied("Schedule request (IntermediateMissionResultRequest)") > before;
        };
        const Ref<TournamentManager> tournament = Optional<TournamentManager>();
        if (tournament && tournament->IsActive() && tournament->CanAttack() && Battle("tournament", told))
            return true;
        return Battle("raid", told);
    });
}

void Lifetime::AmuletOperations(const Adder& add) {
    const auto unfinished = [this]() -> Ptr<AmuletData> {
        const Ref<IAmuletManager> amulets = Optional<IAmuletManager>();
        if (!amulets)
            return nullptr;
        for (const Ptr<AmuletData>& amulet : amulets->Amulets())
            if (amulet && !amulets->IsFinished(amulet))
                return amulet;
        const Ptr<ShopItemConfig> charm = Named<ShopItemConfig>("shop_items/StarCharm");
        if (!charm || !CommonUtility::CanPurchase(*charm))
            return nullptr;
        const size_t before = amulets->Amulets().size();
        amulets->Craft(ConfigId<ShopItemConfig>(charm), {});
        // The new amulet is pushed before the purchase's answer.
        Ping();
        if (!Runner::Initialized())
            return nullptr;
        const Ref<IAmuletManager> again = Optional<IAmuletManager>();
        return again && again->Amulets().size() > before && !again->IsFinished(again->Amulets().back())
                   ? again->Amulets().back()
                   : nullptr;
    };
    add("amulet.ship", "RerollAmuletShipRequest", [unfinished] {
        const Ptr<AmuletData> amulet = unfinished();
        if (!amulet)
            return false;
        Optional<IAmuletManager>()->RerollShip(amulet, {});
        return true;
    });
    add("amulet.modifiers", "RerollAmuletModifiersRequest", [this, unfinished] {
        const Ptr<AmuletData> amulet = unfinished();
        if (!amulet || amulet->Modifiers.empty())
            return false;
        Optional<IAmuletManager>()->RerollAbilities(amulet, {Draw(0, static_cast<int>(amulet->Modifiers.size()) - 1)},
                                                    {});
        return true;
    });
    add("amulet.complete", "CompleteAmuletRequest", [unfinished] {
        const Ptr<AmuletData> amulet = unfinished();
        if (!amulet)
            return false;
        Optional<IAmuletManager>()->CompleteAmulet(amulet, {});
        return true;
    });
    add("amulet.equip", "EquipAmuletRequest", [this, unfinished] {
        Ref<IAmuletManager> amulets = Optional<IAmuletManager>();
        // With none finished, the craft screen completes one first.
        if (amulets && std::ranges::none_of(amulets->Amulets(), [&](const Ptr<AmuletData>& amulet) {
                return amulet && amulets->IsFinished(amulet);
            }))
            if (const Ptr<AmuletData> amulet = unfinished()) {
                Optional<IAmuletManager>()->CompleteAmulet(amulet, {});
                Ping();
                amulets = Optional<IAmuletManager>();
            }
        for (const Ptr<AmuletData>& amulet : amulets ? amulets->Amulets() : std::vector<Ptr<AmuletData>>())
            if (amulet && amulet->ShipConfig && amulets->IsFinished(amulet) &&
                amulet->IsCanEquip(ConfigId<ShipConfig>(amulet->ShipConfig))) {
                amulets->Equip(ConfigId<ShipConfig>(amulet->ShipConfig), amulet);
                return true;
            }
        return false;
    });
}

int32_t Lifetime::Sets(const CardCollectionConfig& deck) {
    const Ref<IItemManager> items = AppController::Item();
    if (!items || !deck.Cards || deck.Cards->empty())
        return 0;
    int32_t sets = INT32_MAX;
    for (const CardItemConfigLinkSafe& card : *deck.Cards)
        sets = std::min(sets, items->Count(ConfigId<ItemConfig>(card.Id().Id)));
    return sets;
}

} // namespace corvane
