/*
 * Names each authored field of the shared text keys for the config system, group by group. Key
 * marks a field as a localization key, while the fields that go straight through f are nested
 * groups or a plain format. Each group describes its own members, and LocalizationKeysConfig joins
 * the groups into one config, which the constant at the end registers.
 */
#include "game/ground/content/strings/localization_keys_config.h"

#include "base/fields/localization_string.h"

namespace corvane {
namespace {

// T comes from the group being described, so a name can only be paired with a std::string of that
// same struct. A nested or optional group does not fit and goes through f.
template <class T>
void Key(Fields<T>& f, std::string_view name, std::string T::* member) {
    f(name, member).With(LocalizationString{});
}

} // namespace

void MissionLockingKeys::Describe(Fields<MissionLockingKeys>& f) {
    Key(f, "NotEnoughEnergy", &MissionLockingKeys::NotEnoughEnergy);
    Key(f, "ComplexityUnavailable", &MissionLockingKeys::ComplexityUnavailable);
    Key(f, "LockedByPoint", &MissionLockingKeys::LockedByPoint);
    Key(f, "LockedByCoreLevel", &MissionLockingKeys::LockedByCoreLevel);
    // The quoted name is not tied to the member's name, so renaming the member leaves the
    // described name as it was.
    Key(f, "LevelComplited", &MissionLockingKeys::LevelComplited);
    Key(f, "LockedByComplete", &MissionLockingKeys::LockedByComplete);
}

void CommonKeys::Describe(Fields<CommonKeys>& f) {
    Key(f, "PlayText", &CommonKeys::PlayText);
}

void SocialKeys::Describe(Fields<SocialKeys>& f) {
    Key(f, "InviteMessage", &SocialKeys::InviteMessage);
    Key(f, "InviteTitle", &SocialKeys::InviteTitle);
    Key(f, "MaxFriendsWarningFormat", &SocialKeys::MaxFriendsWarningFormat);
    Key(f, "TodayText", &SocialKeys::TodayText);
    Key(f, "PlayerNotFoundText", &SocialKeys::PlayerNotFoundText);
    Key(f, "InviteSendedText", &SocialKeys::InviteSendedText);
    Key(f, "FriendsCountFormat", &SocialKeys::FriendsCountFormat);
    Key(f, "FriendsCountInfoFormat", &SocialKeys::FriendsCountInfoFormat);
    Key(f, "FriendsNameCopiedText", &SocialKeys::FriendsNameCopiedText);
    Key(f, "SocialLoginErrorText", &SocialKeys::SocialLoginErrorText);
}

void StoreKeys::Describe(Fields<StoreKeys>& f) {
    Key(f, "PurchasedLabel", &StoreKeys::PurchasedLabel);
    Key(f, "SpendKeysWarning", &StoreKeys::SpendKeysWarning);
    Key(f, "EarnedMaxFreeKeysWarning", &StoreKeys::EarnedMaxFreeKeysWarning);
    Key(f, "Shop", &StoreKeys::Shop);
    Key(f, "Unavailable", &StoreKeys::Unavailable);
    Key(f, "Watch", &StoreKeys::Watch);
    Key(f, "PurchasedWarning", &StoreKeys::PurchasedWarning);
    Key(f, "ConditioWarning", &StoreKeys::ConditioWarning);
    Key(f, "WaitWarning", &StoreKeys::WaitWarning);
    Key(f, "LimitReachedText", &StoreKeys::LimitReachedText);
    Key(f, "PriceFree", &StoreKeys::PriceFree);
    Key(f, "LimitLocalization", &StoreKeys::LimitLocalization);
    Key(f, "Unlimited", &StoreKeys::Unlimited);
    Key(f, "NoEnoughCurrency", &StoreKeys::NoEnoughCurrency);
    Key(f, "Offer", &StoreKeys::Offer);
    // Left without the key mark, because its default is itself a format and not a key of the
    // table.
    f("BonusPercent", &StoreKeys::BonusPercent);
    Key(f, "PopupCount", &StoreKeys::PopupCount);
}

void UniEventKeys::Describe(Fields<UniEventKeys>& f) {
    Key(f, "DeckCollectWarning", &UniEventKeys::DeckCollectWarning);
    Key(f, "CardBuyWarning", &UniEventKeys::CardBuyWarning);
}

void ItemKeys::Describe(Fields<ItemKeys>& f) {
    Key(f, "BuyNowString", &ItemKeys::BuyNowString);
    Key(f, "NotGainedString", &ItemKeys::NotGainedString);
    Key(f, "SoonItem", &ItemKeys::SoonItem);
    Key(f, "BuyCardsInShopString", &ItemKeys::BuyCardsInShopString);
    Key(f, "CollectDroneCardsString", &ItemKeys::CollectDroneCardsString);
}

void LocalizationKeysConfig::Describe(Fields<LocalizationKeysConfig>& f) {
    // The type id belongs to the config as a whole. The groups have none, since they are described
    // as parts of it.
    f.With(ConfigTypeId{1004});
    Key(f, "CurrencyNotEnough", &LocalizationKeysConfig::CurrencyNotEnough);
    f("MissionLocking", &LocalizationKeysConfig::MissionLocking);
    f("Common", &LocalizationKeysConfig::Common);
    f("Social", &LocalizationKeysConfig::Social);
    f("Store", &LocalizationKeysConfig::Store);
    f("UniEvent", &LocalizationKeysConfig::UniEvent);
    Key(f, "MiniLootboxNextFreeLimitFormat", &LocalizationKeysConfig::MiniLootboxNextFreeLimitFormat);
    f("Item", &LocalizationKeysConfig::Item);
    Key(f, "Tournament", &LocalizationKeysConfig::Tournament);
    Key(f, "PlatformLockedWarning", &LocalizationKeysConfig::PlatformLockedWarning);
}

// Nothing here refers to this by name: its construction, while the program's statics are set up,
// registers the type. Being const at namespace scope, it is local to this file, so another file
// can use the same name.
const Registered<LocalizationKeysConfig> registered;

} // namespace corvane
