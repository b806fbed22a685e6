/*
 * Turns the reward records of a server answer into result objects, and each result into the slot
 * data that a window draws. A record passes through Create, which reads its source ids, then
 * Extract, which drops hidden rewards, then ExtractKnown, which picks the result by the record's
 * type. The list overloads run this for each record and can fold a new result into an earlier one
 * through Merge. GetSlotData runs later and looks up configs and managers at that moment, so a
 * slot can differ between two calls on the same result.
 */
#include "game/model/economy/rewards/reward_result_base.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/answer_readers.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_popup_info_data.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/amulets/amulet_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/offers/unlock_ship_data.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/star_reward_config.h"
#include "game/model/social/social_manager_config.h"

namespace corvane {
namespace {

// The variable exists to run this lambda during static initialisation, which fills the two reader
// slots. The bool itself carries no state; without its initialiser the slots would not be set
// here.
const bool readable = [] {
    AnswerReaders::Rewards = [](const WireArray<Ptr<RewardResponse>>& responses, bool merge) {
        // The group argument is left at its default, so results read from a flat list all carry
        // group 0.
        return RewardResultBase::RewardResponseToRewardResultBase(responses, merge);
    };
    AnswerReaders::GroupedRewards = [](const WireArray<WireArray<Ptr<RewardResponse>>>& groups, bool merge) {
        return RewardResultBase::RewardResponseToRewardResultBase(groups, merge);
    };
    return true;
}();

// Keeps the order of the answer, because LastOf takes the final entry as the definition that
// produced the reward. Ids are not loaded here, so one that names no config still ends up in the
// list.
std::vector<ConfigId<IRewardObject>> SourcesOf(const RewardResponse& response) {
    std::vector<ConfigId<IRewardObject>> sources;
    for (const ResourceId id : OrEmpty(response.RewardResources))
        sources.emplace_back(id);
    return sources;
}

// The emptiness test must come first, since back() on an empty vector is undefined. Only the last
// id is loaded; an earlier one is not tried in its place.
Ptr<IRewardObject> LastOf(const std::vector<ConfigId<IRewardObject>>& sources) {
    return sources.empty() ? nullptr : sources.back().Load();
}

SceneObjectLinkSafe SmallInfoPopup() {
    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    return prefabs ? prefabs->PopupSmallInfo : SceneObjectLinkSafe();
}

// Shared by currency and experience records. An unknown or technical currency gives null, which
// keeps it out of the list. The amount is not tested, so a zero still makes a result.
Ptr<RewardResultBase> CurrencyResult(ConfigId<CurrencyConfig> id, int32_t value,
                                     const std::vector<ConfigId<IRewardObject>>& sources) {
    const Ptr<CurrencyConfig> config = id.Load();
    if (!config || config->IsTechnical)
        return nullptr;
    return Make<RewardResultCurrency>(id, value, sources);
}

// The player's instance names the config. Items that an answer grants before their own events arrive are not held
// yet; their record's config stands in, so that different new items do not merge into one blank result.
ConfigId<ItemConfig> ItemConfigOf(const ItemRewardResponse& response) {
    const Ref<IItemManager> items = AppContainerHolder::GetOptional<IItemManager>();
    if (const Ptr<ItemData> item = items ? items->Item(response.Id) : nullptr)
        return ConfigId<ItemConfig>(item->Config);
    // Load serves only as a test here: an id that names no config is exchanged for Invalid, so
    // callers meet a single value for an unknown item.
    const ConfigId<ItemConfig> named(response.Config);
    return named.Load() ? named : ConfigId<ItemConfig>::Invalid;
}

// Scores count on the pass that is active now; without one, or without the definition, there is nothing to show.
Ptr<RewardResultBase> PassScoresResult(const BattlePassScoresRewardResponse& response,
                                       const std::vector<ConfigId<IRewardObject>>& sources) {
    // The definition is only checked for existence. The result keeps the id of the active pass
    // instead, and that id decides later which scores merge.
    if (!ConfigId<RewardBattlePassScores>(response.Config).Load())
        return nullptr;
    const Ref<IBattlePassManager> passes = AppContainerHolder::GetOptional<IBattlePassManager>();
    const ConfigId<BattlePassConfig> active = passes ? passes->ActiveBattlePassConfig() : ConfigId<BattlePassConfig>();
    if (!active.Load())
        return nullptr;
    return Make<RewardResultBattlePassScores>(active, response.Delta, sources);
}

// A geometry that names no config gives nothing; unknown stats and turrets are left out.
Ptr<RewardResultBase> PlatformResult(const PlatformRewardResponse& response,
                                     const std::vector<ConfigId<IRewardObject>>& sources) {
    // Geometry is the one part that must load, because RewardResultPlatform::GetSlotData reads it
    // without a test. Stats may be null and are handed on as they are.
    Ptr<PlatformConfig> geometry = ConfigId<PlatformConfig>(response.GeometryId.Id).Load();
    if (!geometry)
        return nullptr;
    return Make<RewardResultPlatform>(
        response.PersistentId, std::move(geometry), ConfigId<PlatformStatsConfig>(response.StatsId.Id).Load(),
        TurretConfig::LoadTurrets(OrEmpty(response.Turrets)), response.Level, response.EnergyLevel, sources);
}

// The first matching type wins and a type with no branch falls through to null. Branches that
// default-construct their result leave Sources empty, and Extract fills them afterwards. Those
// that need the sources while being built, as the butler's time does, get them through the
// constructor.
Ptr<RewardResultBase> ExtractKnown(const Ptr<RewardResponse>& response,
                                   const std::vector<ConfigId<IRewardObject>>& sources) {
    if (const auto currency = response.As<CurrencyRewardResponse>())
        return CurrencyResult(ConfigId<CurrencyConfig>(currency->Config), currency->Delta, sources);
    if (const auto experience = response.As<ExperienceRewardResponse>()) {
        const Ptr<CurrencyManagerConfig> currencies = CurrencyManagerConfig::Instance();
        return CurrencyResult(currencies->MateExperience.Id(), experience->delta, sources);
    }
    // Unlike a currency or an amulet, an item with an unknown config still gives a result, holding
    // the invalid id and the count.
    if (const auto item = response.As<ItemRewardResponse>())
        return Make<RewardResultItem>(ItemConfigOf(*item), item->CountDelta, sources);
    if (const auto avatar = response.As<AvatarRewardResponse>()) {
        auto result = Make<RewardResultAvatar>();
        result->AvatarId = avatar->AvatarId;
        return result;
    }
    if (const auto shield = response.As<CarrierShieldRewardResponse>()) {
        auto result = Make<RewardResultCarrierShield>();
        result->Time = shield->Time;
        return result;
    }
    // The record serves only to tell the kind; the amount of time comes from the last source,
    // inside the constructor.
    if (response.As<ButlerTimeRewardResponse>())
        return Make<RewardResultButlerTime>(sources);
    // The id is stored without loading it, so an unknown premium is still a result and gets a
    // blank slot in GetSlotData.
    if (const auto premium = response.As<PremiumRewardResponse>()) {
        auto result = Make<RewardResultPremium>();
        result->Config = ConfigId<RewardPremium>(premium->Resource);
        return result;
    }
    if (const auto platform = response.As<PlatformRewardResponse>())
        return PlatformResult(*platform, sources);
    if (const auto turret = response.As<TurretRewardResponse>()) {
        auto result = Make<RewardResultTurret>();
        result->Turret = ConfigId<TurretConfig>(turret->TurretId);
        result->TurretBox = ConfigId<RewardTurretBox>(turret->TurretBoxId);
        // Runs the whole conversion again on the nested records. They stay unmerged and get group
        // 0, whatever group the turret itself is given by Create.
        result->AlternativeRewards =
            RewardResultBase::RewardResponseToRewardResultBase(turret->AlternativeRewards, false);
        return result;
    }
    if (const auto scores = response.As<BattlePassScoresRewardResponse>())
        return PassScoresResult(*scores, sources);
    if (const auto amulet = response.As<AmuletRewardResponse>()) {
        const ConfigId<AmuletConfig> config(amulet->Config);
        // The instance id is kept beside the config, so two amulets of one config remain separate
        // results.
        return config.Load() ? Make<RewardResultAmulet>(amulet->Id, config, sources) : nullptr;
    }
    return nullptr;
}

// The common body of the Merge overrides: same decides whether the targets match and add takes
// over the amount. The tests run in order, so same sees only a result of type T. The identity test
// stops a result from doubling itself. Only what add touches changes; Sources and Group stay those
// of the receiver, and the other result is left unaltered for the caller to drop.
template <class T>
bool Absorb(RewardResultBase* self, const Ptr<RewardResultBase>& other, auto same, auto add) {
    const auto that = other.As<T>();
    if (!that || that.Get() == self || !same(*that))
        return false;
    add(*that);
    return true;
}

} // namespace

// The default for kinds without an override, such as avatars, amulets and platforms: each remains
// an entry of its own even when merging is asked for.
bool RewardResultBase::Merge(const Ptr<RewardResultBase>&) {
    return false;
}

Ptr<IRewardObject> RewardResultBase::LastSource() const {
    return LastOf(Sources);
}

// The null test has to precede SourcesOf, which dereferences the record. Group is set here and not
// in Extract, so a result taken straight from Extract stays in group 0.
Ptr<RewardResultBase> RewardResultBase::Create(const Ptr<RewardResponse>& response, int32_t group) {
    if (!response)
        return nullptr;
    Ptr<RewardResultBase> result = Extract(response, SourcesOf(*response));
    if (result)
        result->Group = group;
    return result;
}

Ptr<RewardResultBase> RewardResultBase::Extract(const Ptr<RewardResponse>& response,
                                                const std::vector<ConfigId<IRewardObject>>& sources) {
    if (!response)
        return nullptr;
    // Only the last definition can hide the result. With sources A then B, a hidden B drops it,
    // while a hidden A has no effect. When there is no last definition, nothing is hidden.
    if (const Ptr<IRewardObject> last = LastOf(sources); last && last->HiddenResult)
        return nullptr;
    Ptr<RewardResultBase> result = ExtractKnown(response, sources);
    // Gives every kind its sources, including those whose constructor took none. LastSource
    // depends on this when the shield builds its slot.
    if (result)
        result->Sources = sources;
    return result;
}

RewardResultBase::List
RewardResultBase::RewardResponseToRewardResultBase(const WireArray<Ptr<RewardResponse>>& responses, bool merge,
                                                   int32_t group) {
    List results;
    for (const Ptr<RewardResponse>& response : OrEmpty(responses)) {
        Ptr<RewardResultBase> result = Create(response, group);
        if (!result)
            continue;
        // any_of stops at the first result that accepts, which matters because Merge changes its
        // receiver: going on could add the amount twice. The total keeps the earlier position. For
        // example, 10 of a currency, an item, then 5 of that currency give two results, the
        // currency with 15 followed by the item.
        const bool merged = merge && std::ranges::any_of(results, [&](const Ptr<RewardResultBase>& taken) {
                                return taken->Merge(result);
                            });
        // Moving is possible only for a result that was not taken in; a merged one is released at
        // the end of the loop pass.
        if (!merged)
            results.push_back(std::move(result));
    }
    return results;
}

RewardResultBase::List
RewardResultBase::RewardResponseToRewardResultBase(const WireArray<WireArray<Ptr<RewardResponse>>>& groups,
                                                   bool merge) {
    List results;
    int32_t group = 0;
    for (const WireArray<Ptr<RewardResponse>>& responses : OrEmpty(groups)) {
        // Each call starts from its own empty list, which is what keeps merging inside a group.
        // The counter advances even when part is empty, so the groups [a], [], [b] give a group 0
        // and b group 2.
        List part = RewardResponseToRewardResultBase(responses, merge, group++);
        results.insert(results.end(), part.begin(), part.end());
    }
    return results;
}

RewardResultBase::List RewardsResult(const SyncGameEventActivatedEventResponse& event) {
    return RewardResultBase::RewardResponseToRewardResultBase(event.rewardResponse, false);
}

RewardResultCurrency::RewardResultCurrency(ConfigId<CurrencyConfig> config, int32_t value,
                                           std::vector<ConfigId<IRewardObject>> sources)
    : Config(config), Value(value) {
    // Sources is a member of the base class, so the initialiser list cannot name it and the body
    // assigns it. The other constructors do the same.
    Sources = std::move(sources);
}

// Currencies match by config id alone. Group is not compared, so keeping groups apart is up to the
// caller.
bool RewardResultCurrency::Merge(const Ptr<RewardResultBase>& other) {
    return Absorb<RewardResultCurrency>(
        this, other, [&](const RewardResultCurrency& that) { return that.Config == Config; },
        [&](const RewardResultCurrency& that) { Value += that.Value; });
}

Ptr<UnislotData> RewardResultCurrency::GetSlotData() const {
    const Ptr<CurrencyConfig> config = Config.Load();
    if (!config)
        return Make<UnislotData>();
    const Ptr<UnislotData> slot = config->GetSlotData();
    slot->IsGainedItem = true;
    slot->Count = Value;
    slot->InfoPrefab = SmallInfoPopup();
    if (const Ptr<LimiterConfig> limiter = config->Limiter.Load()) {
        const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
        const Ptr<ICurrencyData> data = currencies ? currencies->Currency(Config) : nullptr;
        // Compares what the player holds now, not the amount given. With a limit of 100, holding
        // 100 switches to the limit pictures and holding 99 does not. A currency without data, or
        // a missing manager, counts as being at the limit.
        if (!data || data->Value() >= limiter->GetLimit()) {
            slot->SetIcon(config->LimitIcon);
            slot->BackSprite = config->LimitBackground;
        }
    }
    return slot;
}

RewardResultItem::RewardResultItem(ConfigId<ItemConfig> item, int32_t count,
                                   std::vector<ConfigId<IRewardObject>> sources)
    : Item(item), Count(count) {
    Sources = std::move(sources);
}

bool RewardResultItem::Merge(const Ptr<RewardResultBase>& other) {
    return Absorb<RewardResultItem>(
        this, other, [&](const RewardResultItem& that) { return that.Item == Item; },
        [&](const RewardResultItem& that) { Count += that.Count; });
}

// Mates and ships are told by their slot type, a skin by the class of its config.
bool RewardResultItem::IsElite() const {
    const Ptr<ItemConfig> config = Item.Load();
    if (!config)
        return false;
    return config->SlotType == ItemSlotType::Mate || config->SlotType == ItemSlotType::Ship ||
           config.As<ShipSkinConfig>() != nullptr;
}

// Items describe themselves in their own slots; here the result adds what was given.
Ptr<UnislotData> RewardResultItem::GetSlotData() const {
    auto slot = Make<UnislotData>();
    if (const Ptr<ItemConfig> config = Item.Load()) {
        slot->SetIcon(config->Icon);
        slot->Title = config->Title;
        const Ref<IItemManager> items = AppContainerHolder::GetOptional<IItemManager>();
        // A held item shows the rank the player has reached; one not held, or asked for without a
        // manager, falls back to the default rank of its config.
        slot->Rank = items && items->Item(Item) ? items->Rank(Item) : config->GetDefaultRank();
        slot->IsGainedItem = true;
        if (config->SlotType == ItemSlotType::Ship) {
            if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
                slot->CustomWindow = prefabs->UnlockShip;
            auto unlock = Make<UnlockShipPopupData>();
            // The item's id is reused as the ship's config id, so the unlock window can load the
            // ship directly.
            unlock->ShipConfig = ConfigId<ShipConfig>(Item.Id);
            slot->CustomWindowData = unlock;
            // Returns before the count is set, so a ship's slot leaves Count untouched.
            return slot;
        }
    }
    slot->Count = Count;
    return slot;
}

Ptr<UnislotData> RewardResultAvatar::GetSlotData() const {
    auto slot = Make<UnislotData>();
    if (const Ptr<SocialManagerConfig> social = SocialManagerConfig::Instance())
        slot->SetIcon(social->GetAvatarIcon(AvatarId));
    return slot;
}

// There is no target to compare, so any two shield results combine: 3600 and 1800 seconds become
// one result of 5400.
bool RewardResultCarrierShield::Merge(const Ptr<RewardResultBase>& other) {
    return Absorb<RewardResultCarrierShield>(
        this, other, [](const RewardResultCarrierShield&) { return true; },
        [&](const RewardResultCarrierShield& that) { Time += that.Time; });
}

// The shield's definition describes it, with the time that the answer gave.
Ptr<UnislotData> RewardResultCarrierShield::GetSlotData() const {
    const auto shield = LastSource().As<RewardCarrierShield>();
    Ptr<UnislotData> slot = shield ? shield->GetSlotData() : Make<UnislotData>();
    // Written after the definition has filled the slot, so the total after merging replaces any
    // time that the definition put there.
    slot->Time = Time;
    return slot;
}

// Sources must be assigned before LastSource is called, as it reads them. If the last source is
// not a RewardGeneratorAddTime, Time stays 0 and the result still exists.
RewardResultButlerTime::RewardResultButlerTime(std::vector<ConfigId<IRewardObject>> sources) {
    Sources = std::move(sources);
    if (const auto addTime = LastSource().As<RewardGeneratorAddTime>())
        Time = addTime->AddTime;
}

bool RewardResultButlerTime::Merge(const Ptr<RewardResultBase>& other) {
    return Absorb<RewardResultButlerTime>(
        this, other, [](const RewardResultButlerTime&) { return true; },
        [&](const RewardResultButlerTime& that) { Time += that.Time; });
}

Ptr<UnislotData> RewardResultButlerTime::GetSlotData() const {
    const auto addTime = LastSource().As<RewardGeneratorAddTime>();
    Ptr<UnislotData> slot = addTime ? addTime->GetSlotData() : Make<UnislotData>();
    // The definition states the time of a single reward, while Time may hold the sum of several
    // merged ones, so it is written last.
    slot->Time = Time;
    return slot;
}

Ptr<UnislotData> RewardResultPremium::GetSlotData() const {
    const Ptr<RewardPremium> premium = Config.Load();
    return premium ? premium->GetSlotData() : Make<UnislotData>();
}

// A known turret describes itself; otherwise what was given in its place shows.
Ptr<UnislotData> RewardResultTurret::GetSlotData() const {
    if (const Ptr<TurretConfig> turret = Turret.Load())
        return turret->GetSlotData();
    // Only the first alternative is used, and the call goes to that result's own GetSlotData,
    // whatever its kind. With no turret and no alternatives the slot is blank.
    if (!AlternativeRewards.empty())
        return AlternativeRewards.front()->GetSlotData();
    return Make<UnislotData>();
}

RewardResultBattlePassScores::RewardResultBattlePassScores(ConfigId<BattlePassConfig> config, int32_t scores,
                                                           std::vector<ConfigId<IRewardObject>> sources)
    : Config(config), Scores(scores) {
    Sources = std::move(sources);
}

bool RewardResultBattlePassScores::Merge(const Ptr<RewardResultBase>& other) {
    return Absorb<RewardResultBattlePassScores>(
        this, other, [&](const RewardResultBattlePassScores& that) { return that.Config == Config; },
        [&](const RewardResultBattlePassScores& that) { Scores += that.Scores; });
}

// The scores are set before the pass is loaded, so a pass that no longer loads costs the slot its
// texts, icon and rank but not its count.
Ptr<UnislotData> RewardResultBattlePassScores::GetSlotData() const {
    auto slot = Make<UnislotData>();
    slot->IsGainedItem = true;
    slot->Count = Scores;
    slot->InfoPrefab = SmallInfoPopup();
    if (const Ptr<BattlePassConfig> pass = Config.Load()) {
        slot->SetIcon(pass->BattleScoresIcon);
        slot->Title = pass->BattleScoresTitle;
        slot->Description = pass->BattleScoresDescription;
        slot->Rank = pass->BattleScoresRank;
    }
    return slot;
}

RewardResultAmulet::RewardResultAmulet(uint32_t id, ConfigId<corvane::AmuletConfig> config,
                                       std::vector<ConfigId<IRewardObject>> sources)
    : Id(id), AmuletConfig(config) {
    Sources = std::move(sources);
}

Ptr<UnislotData> RewardResultAmulet::GetSlotData() const {
    auto slot = Make<UnislotData>();
    // Inside this class the member AmuletConfig hides the type of the same name, hence the
    // namespace in front of the type.
    if (const Ptr<corvane::AmuletConfig> config = AmuletConfig.Load())
        slot->Rank = config->Rank;
    return slot;
}

// Makes the same lookup as GetSlotData, so a true here means that the slot comes from a star
// config and is not the blank one.
bool RewardResultStar::HasPicture() const {
    const Ptr<MechanicConfig> mechanics = MechanicConfig::Instance();
    return mechanics && mechanics->GetStarReward(Chapter);
}

Ptr<UnislotData> RewardResultStar::GetSlotData() const {
    const Ptr<MechanicConfig> mechanics = MechanicConfig::Instance();
    const Ptr<StarRewardConfig> star = mechanics ? mechanics->GetStarReward(Chapter) : nullptr;
    return star ? star->GetSlotData() : Make<UnislotData>();
}

RewardResultPlatform::RewardResultPlatform(PlatformId persistentId, Ptr<PlatformConfig> geometry,
                                           Ptr<PlatformStatsConfig> stats, std::vector<Ptr<TurretConfig>> turretConfigs,
                                           int32_t level, int32_t energyLevel,
                                           std::vector<ConfigId<IRewardObject>> sources)
    : PersistentId(persistentId),
      Geometry(std::move(geometry)),
      Stats(std::move(stats)),
      TurretConfigs(std::move(turretConfigs)),
      Level(level),
      EnergyLevel(energyLevel) {
    Sources = std::move(sources);
}

Ptr<UnislotData> RewardResultPlatform::GetSlotData() const {
    auto slot = Make<UnislotData>();
    // Relies on a geometry that is not null, which PlatformResult guarantees for platforms read
    // from an answer.
    slot->SetIcon(Geometry->RewardPlatformIcon);
    slot->Rank = Geometry->Rank;
    slot->IsGainedItem = true;
    slot->UseRomanLevel = true;
    slot->SetLevel(Level);
    slot->Title = "platform_reward_title";
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = prefabs->PlatformPopupInfo;
    // The popup shows the mechanics' sample turrets, not the ones that the platform came with.
    auto info = Make<PlatformPopupInfoData>();
    info->PlatformId = PersistentId;
    info->PlatformConfig = Geometry;
    info->Stats = Stats;
    // Entries of the list may be empty and are skipped. Each sample is copied into a new object,
    // so the popup data owns its turrets separately from the config.
    for (const std::optional<TurretConfig>& turret : OrEmpty(CarrierMechanicsConfig::Instance()->FakeTurrets))
        if (turret)
            info->Turrets.push_back(Make<TurretConfig>(*turret));
    info->Level = Level;
    info->EnergyLevel = EnergyLevel;
    slot->InfoData = info;
    const Ref<IPlatformManager> platforms = AppContainerHolder::GetOptional<IPlatformManager>();
    // Asked anew for each slot, so the mark follows the manager's current state. Without a manager
    // the platform is not marked as new.
    slot->IsNewItem = platforms && platforms->IsNewPlatform(PersistentId);
    return slot;
}

} // namespace corvane
