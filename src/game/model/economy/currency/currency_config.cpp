/*
 * Describes the currency configs for the content and builds the slots that show a currency.
 * GetSlotData makes the slot for the amount that the player has. GetSlotDataAdd starts from that
 * slot and replaces its count with the amount to add, or with the room left when the limiter would
 * be exceeded. Both read the amount from ICurrencyManager at the moment of the call, so a slot is
 * a snapshot and does not follow later changes.
 */
#include "game/model/economy/currency/currency_config.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_generator.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/rules/i_rule_manager.h"

namespace corvane {

void CurrencyConfig::Describe(Fields<CurrencyConfig>& f) {
    f.With(ConfigTypeId{1233});
    f("Enabled", &CurrencyConfig::Enabled);
    f("Key", &CurrencyConfig::Key);
    f("Title", &CurrencyConfig::Title);
    f("Description", &CurrencyConfig::Description);
    f("Unlimit", &CurrencyConfig::Unlimit);
    f("IsRealMoney", &CurrencyConfig::IsRealMoney);
    f("IsTechnical", &CurrencyConfig::IsTechnical);
    f("Limiter", &CurrencyConfig::Limiter);
    f("Icon", &CurrencyConfig::Icon);
    f("Rank", &CurrencyConfig::Rank);
    f("HonestFlyCount", &CurrencyConfig::HonestFlyCount);
    f("LimitIcon", &CurrencyConfig::LimitIcon);
    f("LimitBackground", &CurrencyConfig::LimitBackground);
    f("LimitDescription", &CurrencyConfig::LimitDescription);
    f("MinThresholdCount", &CurrencyConfig::MinThresholdCount);
    f("MaxThresholdCount", &CurrencyConfig::MaxThresholdCount);
    f("GigaThresholdCount", &CurrencyConfig::GigaThresholdCount);
    f("FlyIconScale", &CurrencyConfig::FlyIconScale);
    f("FlyIconSpeed", &CurrencyConfig::FlyIconSpeed);
    f("TextIconId", &CurrencyConfig::TextIconId);
    f("EventRules", &CurrencyConfig::EventRules);
}

// Works without a running currency manager too: the count is then 0, while the texts, icon and
// rank still come from the config.
Ptr<UnislotData> CurrencyConfig::GetSlotData() const {
    const auto slot = Make<UnislotData>();
    slot->SetIcon(Icon);
    slot->Rank = Rank;
    slot->Title = Title;
    slot->Description = Description;
    slot->IsGainedItem = true;
    const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
    // The namespace is spelled out because inside this class the plain name ConfigId finds the
    // inherited member function, which hides the template.
    const Ptr<ICurrencyData> data =
        currencies ? currencies->Currency(corvane::ConfigId<CurrencyConfig>(ConfigId())) : nullptr;
    slot->Count = data ? data->Value() : 0;
    if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = prefabs->PopupSmallInfo;
    slot->Event = RuleHelper::AnyRule(EventRules);
    return slot;
}

// Every field that is not set again here keeps the value from GetSlotData, including the event
// mark and, in the ordinary case, the icon and the small info popup.
Ptr<UnislotData> CurrencyConfig::GetSlotDataAdd(int32_t addCount, bool useLimiter) const {
    const Ptr<UnislotData> slot = GetSlotData();
    slot->IsForceCount = true;
    const Ptr<LimiterConfig> limiter = useLimiter ? Limiter.Load() : nullptr;
    const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
    // Looked up only when there is a limiter, so a non-null data also means a non-null limiter.
    // The test below relies on this when it calls GetLimit.
    const Ptr<ICurrencyData> data =
        limiter && currencies ? currencies->Currency(corvane::ConfigId<CurrencyConfig>(ConfigId())) : nullptr;
    // Filling the cap exactly is still within it. With a limit of 100 and 80 held, adding 20 gives
    // an ordinary slot of 20, while adding 30 reaches 110 and gives the limit's look with a count
    // of 20. The sum is taken in 64 bits because an unlimited currency reads as 2147483647, and
    // adding even 1 to that would overflow 32 bits.
    if (data && limiter->GetLimit() < int64_t{data->Value()} + addCount) {
        slot->SetIcon(LimitIcon);
        slot->BackSprite = LimitBackground;
        slot->Description = LimitDescription;
        // The player may already hold more than the cap: with 120 held against 100 the difference
        // is -20, and the slot shows 0.
        slot->Count = std::max(0, limiter->GetLimit() - data->Value());
        const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
        const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
        // The maker is tested last and before it is called, since calling an empty std::function
        // throws.
        if (mechanics && prefabs && mechanics->TechnologyUpgradeCurrency.Id().Id == ConfigId() && LabStoreInfoData()) {
            slot->InfoPrefab = prefabs->LaboratoryCapacityPopup;
            // The first pair of brackets fetches the stored function, the second calls it.
            slot->InfoData = LabStoreInfoData()();
        }
        return slot;
    }
    // Replaces the amount held, which GetSlotData put here, with the full addition.
    slot->Count = addCount;
    return slot;
}

// Returned by reference, so the same call serves to set the function and to read it. Being a local
// static, it is built on first use and can be assigned during another file's static
// initialisation, whatever the order.
std::function<Ptr<Object>()>& CurrencyConfig::LabStoreInfoData() {
    static std::function<Ptr<Object>()> make;
    return make;
}

void CurrencyCondition::Describe(Fields<CurrencyCondition>& f) {
    f("CurrencyConfig", &CurrencyCondition::CurrencyConfig);
    f("MinCount", &CurrencyCondition::MinCount);
    f("MaxCount", &CurrencyCondition::MaxCount);
    f("Not", &CurrencyCondition::Not);
}

void CurrencyManagerConfig::Describe(Fields<CurrencyManagerConfig>& f) {
    f.With(ConfigTypeId{1234});
    f("Currencies", &CurrencyManagerConfig::Currencies);
    f("FreeCurrency", &CurrencyManagerConfig::FreeCurrency);
    f("EnergyCurrency", &CurrencyManagerConfig::EnergyCurrency);
    f("CrystalCurrency", &CurrencyManagerConfig::CrystalCurrency);
    f("CreditCurrency", &CurrencyManagerConfig::CreditCurrency);
    f("HonorCurrency", &CurrencyManagerConfig::HonorCurrency);
    f("MateExperience", &CurrencyManagerConfig::MateExperience);
    f("MateFreeExperience", &CurrencyManagerConfig::MateFreeExperience);
    f("PurchaseCurrency", &CurrencyManagerConfig::PurchaseCurrency);
    f("SocialCurrency", &CurrencyManagerConfig::SocialCurrency);
    f("OfferWallRewardCurrency", &CurrencyManagerConfig::OfferWallRewardCurrency);
    f("CurrencyAsyncGenerators", &CurrencyManagerConfig::CurrencyAsyncGenerators);
    f("BasicCurrencies", &CurrencyManagerConfig::BasicCurrencies);
    f("AdvancedCurrencies", &CurrencyManagerConfig::AdvancedCurrencies);
    f("AdvancedItems", &CurrencyManagerConfig::AdvancedItems);
}

namespace {
// An object at namespace scope, so the types are listed without any function having to be called.
const Registered<CurrencyConfig, CurrencyCondition, CurrencyManagerConfig> registered;
}

} // namespace corvane
