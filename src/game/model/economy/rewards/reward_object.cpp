/*
 * Turns a reward definition into what the client shows: a slot, a list of plain rewards, a popup
 * or a currency total. Most paths first ask whether the alternative applies and, if so, hand the
 * call to it; otherwise the reward answers through virtual hooks that the kinds override. Slots
 * come from GetSlotDataInternal, expansions start with SimpleRewardsPrelude, and popups try the
 * presenter before they fall back to the slot. Strings, limits and balances come from app services
 * that may not exist yet, so each use of one has an answer for its absence.
 */
#include "game/model/economy/rewards/reward_object.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_presenter_config.h"

namespace corvane {

void IRewardObject::Describe(Fields<IRewardObject>& f) {
    f("Title", &IRewardObject::Title);
    f("TitleParameters", &IRewardObject::TitleParameters);
    f("Description", &IRewardObject::Description);
    f("HiddenResult", &IRewardObject::HiddenResult);
    f("Rare", &IRewardObject::Rare);
    f("Icon", &IRewardObject::Icon);
    f("Type", &IRewardObject::Type);
    f("Presenter", &IRewardObject::Presenter);
    f("Rank", &IRewardObject::Rank);
    f("Tags", &IRewardObject::Tags);
    f("LimitCondition", &IRewardObject::LimitCondition);
    f("LimitResourceValues", &IRewardObject::LimitResourceValues);
    f("AlternativeReward", &IRewardObject::AlternativeReward);
    f("AlternativeRewardCondition", &IRewardObject::AlternativeRewardCondition);
    f("SourceTags", &IRewardObject::SourceTags);
    f("GroupConfig", &IRewardObject::GroupConfig);
}

void AbstractRewardCurrency::Describe(Fields<AbstractRewardCurrency>& f) {
    f.Base<IRewardObject>();
    f("Config", &AbstractRewardCurrency::Config);
}

void IMissionRewardObject::Describe(Fields<IMissionRewardObject>& f) {
    f("Title", &IMissionRewardObject::Title);
    f("Description", &IMissionRewardObject::Description);
    f("Rare", &IMissionRewardObject::Rare);
    f("Icon", &IMissionRewardObject::Icon);
    f("Rank", &IMissionRewardObject::Rank);
    f("Tags", &IMissionRewardObject::Tags);
}

// Without a condition the base class never switches; the item kinds test ownership instead.
bool IRewardObject::NeedAlternativeReward() const {
    // Check runs only when both the alternative and its condition are set, so a half-filled
    // definition keeps the reward itself.
    return AlternativeReward && AlternativeRewardCondition && AlternativeRewardCondition->Check();
}

Ptr<IRewardObject> IRewardObject::GetAlternativeReward() const {
    // The link is tested here as well because NeedAlternativeReward is virtual, and an override
    // may say yes for a reward that has no alternative set.
    if (!AlternativeReward || !NeedAlternativeReward())
        return nullptr;
    return AlternativeReward.Load();
}

// The alternative's own alternative is not looked at here, whereas GetSlotData and
// SimpleRewardsPrelude call the alternative's methods, which test again and so can follow a chain.
Ptr<const IRewardObject> IRewardObject::GetActualReward() const {
    if (Ptr<IRewardObject> alternative = GetAlternativeReward())
        return alternative;
    return Ptr<const IRewardObject>(this);
}

// An empty list and nullopt mean different things: the empty list is a final answer of no rewards,
// while nullopt tells the caller to go on. The alternative comes first, so this reward's limit
// condition does not hold back its alternative.
std::optional<std::vector<Ptr<IRewardObject>>> IRewardObject::SimpleRewardsPrelude() const {
    if (const Ptr<IRewardObject> alternative = GetAlternativeReward())
        return alternative->GetSimpleRewards();
    // Before the limits exist, the test is skipped.
    const Ref<ILimitManager> limits = AppContainerHolder::GetOptional<ILimitManager>();
    if (limits && !limits->Check(LimitCondition.Get()))
        return std::vector<Ptr<IRewardObject>>();
    return std::nullopt;
}

std::vector<Ptr<IRewardObject>> IRewardObject::GetSimpleRewards() const {
    if (auto prelude = SimpleRewardsPrelude())
        return std::move(*prelude);
    // The list points at this very object, not at a copy, and the cast drops const only to fit the
    // element type. Callers should treat the definition as read-only.
    return {Ptr<IRewardObject>(const_cast<IRewardObject*>(this))};
}

// Without a string system the raw key is returned, so the result is usable during early start. An
// empty parameter list counts as none.
std::string IRewardObject::TitleFormattedLocalized() const {
    if (!StringSystem::Strings)
        return Title;
    if (TitleParameters && !TitleParameters->empty()) {
        std::vector<FormatArgument> variables(TitleParameters->begin(), TitleParameters->end());
        return StringSystem::Strings->GetValueWithVariables(Title, variables);
    }
    return LocalizedOrKey(Title);
}

Ptr<UnislotData> IRewardObject::GetSlotData(const PopupInfoBuyData* buyData) const {
    // The alternative is asked without buyData, and GetPureSlotData passes null too, so every
    // override of GetSlotDataInternal must accept a null pointer.
    if (const Ptr<IRewardObject> alternative = GetAlternativeReward())
        return alternative->GetSlotData();
    return GetSlotDataInternal(buyData);
}

Ptr<UnislotData> IRewardObject::GetSlotData(int32_t) const {
    return GetSlotData();
}

Ptr<UnislotData> IRewardObject::GetSlotDataInternal(const PopupInfoBuyData*) const {
    const auto slot = Make<UnislotData>();
    slot->Title = TitleFormattedLocalized();
    slot->Description = Description;
    slot->IsGainedItem = true;
    // OpenUnislot switches this flag off again before it opens the slot.
    slot->SkipAlternative = true;
    slot->Rank = Rank;
    slot->SetIcon(Icon);
    if (Presenter) {
        // The callback captures ids rather than this, so it does not depend on the lifetime of
        // this object; both configs are looked up at the click.
        const auto presenter = Presenter.Id();
        const auto reward = corvane::ConfigId<IRewardObject>(ConfigId());
        slot->CustomClickCallback =
            Action(Owner::None(), [presenter, reward] { RewardPresenterConfigExtensions::Open(presenter, reward); });
    }
    return slot;
}

void IRewardObject::OpenPopup(const Ptr<IRewardPresenterParameters>& parameters) const {
    const auto presenter = Presenter.Id();
    const auto reward = corvane::ConfigId<IRewardObject>(ConfigId());
    // Open returns false both for a missing presenter and for one that declines, and either way
    // the player still gets the slot's window.
    if (!RewardPresenterConfigExtensions::Open(presenter, reward, parameters))
        OpenUnislot();
}

// As a tap on the reward's slot: its click callback (a slot with a presenter tries it again), its own window, or the
// info popup.
void IRewardObject::OpenUnislot() const {
    const Ptr<UnislotData> slot = GetSlotDataInternal(nullptr);
    slot->SkipAlternative = false;
    slot->OpenWindow(Ptr<Object>(const_cast<IRewardObject*>(this)));
}

// The currency's config builds the whole slot, so the reward's own Title, Icon and Presenter play
// no part in it.
Ptr<UnislotData> AbstractRewardCurrency::GetSlotDataInternal(const PopupInfoBuyData*) const {
    return Config.Config()->GetSlotDataAdd(GetRealCount(), UseLimiter());
}

// Stacks go past the kind's own hook.
Ptr<UnislotData> AbstractRewardCurrency::GetSlotData(int32_t stackCount) const {
    if (const Ptr<IRewardObject> alternative = GetAlternativeReward())
        return alternative->GetSlotData(stackCount);
    // The product is taken in 64 bits and then clamped: a stack of 3 with 1,000,000,000 each gives
    // 3,000,000,000, which is shown as 2,147,483,647 instead of wrapping to a negative number.
    const int64_t total = int64_t{stackCount} * GetRealCount();
    return Config.Config()->GetSlotDataAdd(static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX)),
                                           UseLimiter());
}

// Compares the present balance with the cap and ignores the size of the reward: with a cap of 100,
// a balance of 95 is not full even for a reward of 10, while 100 is. A missing currency, limiter,
// manager or balance counts as not full.
bool AbstractRewardCurrency::IsLimitReached() const {
    const Ptr<CurrencyConfig> currency = Config.Load();
    const Ptr<LimiterConfig> limiter = currency ? currency->Limiter.Load() : nullptr;
    if (!limiter)
        return false;
    const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
    const Ptr<ICurrencyData> data = currencies ? currencies->Currency(Config.Id()) : nullptr;
    return data && data->Value() >= limiter->GetLimit();
}

// Only direct entries count: a currency inside a container or loot is missed unless the caller
// expands the list first, and limit conditions are not tested.
int32_t RewardHelper::GetCurrency(const std::vector<Ptr<IRewardObject>>& rewards,
                                  ConfigId<CurrencyConfig> currencyConfig) {
    int64_t sum = 0;
    // The pointer is copied on purpose of the loop body, which replaces it with the alternative
    // and must leave the caller's list unchanged.
    for (Ptr<IRewardObject> reward : rewards) {
        if (!reward)
            continue;
        if (reward->NeedAlternativeReward()) {
            reward = reward->AlternativeReward.Load();
            // When the alternative applies but does not load, the entry adds nothing; the original
            // amount is not used in its place.
            if (!reward)
                continue;
        }
        if (const auto currency = reward.As<RewardCurrency>(); currency && currency->Config.Id() == currencyConfig)
            sum += currency->GetRealCount();
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

} // namespace corvane
