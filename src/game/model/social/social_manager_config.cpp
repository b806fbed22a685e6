/*
 * Describes how the avatar, flag and emoji lists are stored and answers questions about them by
 * id. Lookups go through FindById, and the picture getters replace a missing entry or picture with
 * a default. Random draws give back an id rather than an entry, so a caller can keep the id and
 * look the picture up later. An avatar's own checks ask the ship and limit managers whether the
 * player has unlocked it, while AvatarId and CountryId forward to the config's shared instance.
 */
#include "game/model/social/social_manager_config.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/math/random.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"

namespace corvane {
namespace {

// The result points into the config's own list, so it holds only while that list is neither
// replaced nor resized. If two items share an id, the first one wins.
template <class Item>
const Item* FindById(const std::optional<std::vector<Item>>& items, int id) {
    if (!items)
        return nullptr;
    const auto found = std::ranges::find(*items, id, &Item::Id);
    return found == items->end() ? nullptr : &*found;
}

// The 0 for a missing or empty list is an id that GetAvatar and GetCountry take as no choice, so
// drawing from nothing ends in the default picture.
template <class Item>
int RandomId(const std::optional<std::vector<Item>>& items) {
    if (!items || items->empty())
        return 0;
    return (*items)[Random::Current().Range(0, static_cast<int>(items->size()))].Id;
}

} // namespace

void DefaultAvatarConfig::Describe(Fields<DefaultAvatarConfig>& f) {
    f.With(StoredWithPresence{});
    f("Id", &DefaultAvatarConfig::Id);
    f("Texture", &DefaultAvatarConfig::Texture);
    f("Icon", &DefaultAvatarConfig::Icon);
    f("Title", &DefaultAvatarConfig::Title);
    f("TitleParameters", &DefaultAvatarConfig::TitleParameters);
    f("Description", &DefaultAvatarConfig::Description);
    f("Limit", &DefaultAvatarConfig::Limit);
    f("ShipForUnlock", &DefaultAvatarConfig::ShipForUnlock);
    f("UnlockLevel", &DefaultAvatarConfig::UnlockLevel);
    f("AvatarLockedWarning", &DefaultAvatarConfig::AvatarLockedWarning);
    f("NeedAce", &DefaultAvatarConfig::NeedAce);
    f("NotForBot", &DefaultAvatarConfig::NotForBot);
}

// A title without parameters is a plain lookup; otherwise the parameters are passed in list order
// as the arguments of the localised text.
std::string DefaultAvatarConfig::TitleFormattedLocalized() const {
    if (!TitleParameters || TitleParameters->empty())
        return Localized(Title);
    const std::vector<FormatArgument> variables(TitleParameters->begin(), TitleParameters->end());
    return StringSystem::Strings->GetValueWithVariables(Title, variables);
}

// The player must fly the ship, in its ace skin when asked, at the level that unlocks the avatar.
bool DefaultAvatarConfig::CheckShip() const {
    // Without a ship the avatar is open here, and UnlockLevel and NeedAce are not looked at.
    if (!ShipForUnlock)
        return true;
    const Ref<IShipManager> ships = AppController::Ship();
    if (!ships || !ships->OwnedShip(ShipForUnlock, true))
        return false;
    const Ptr<ShipData> ship = ships->ShipData(ShipForUnlock.Id());
    // With an UnlockLevel of 10, a ship at level 9 keeps the avatar locked and one at level 10
    // opens it.
    return ship && (!NeedAce || ship->IsAceSkin()) && ship->Level() >= UnlockLevel;
}

// No limit means open, but a limit that is named and can't be found means locked. A value of 0 is
// locked, 1 is open.
bool DefaultAvatarConfig::CheckLimit() const {
    if (!Limit)
        return true;
    const Ref<ILimitManager> limits = AppController::Limit();
    const Ptr<ILimitData> limit = limits ? limits->Limit(Limit.Id()) : nullptr;
    return limit && limit->Value() > 0;
}

void FlagItem::Describe(Fields<FlagItem>& f) {
    f.With(StoredWithPresence{});
    f("Id", &FlagItem::Id);
    f("Texture", &FlagItem::Texture);
    f("Key", &FlagItem::Key);
}

void EmojiItem::Describe(Fields<EmojiItem>& f) {
    f.With(StoredWithPresence{});
    f("Id", &EmojiItem::Id);
    f("Text", &EmojiItem::Text);
}

void SocialManagerConfig::Describe(Fields<SocialManagerConfig>& f) {
    f.With(ConfigTypeId{1310});
    f("UsersUpdatePackSize", &SocialManagerConfig::UsersUpdatePackSize);
    f("IngameFriendsMax", &SocialManagerConfig::IngameFriendsMax);
    f("InviteFriendDuration", &SocialManagerConfig::InviteFriendDuration);
    f("DefaultAvatars", &SocialManagerConfig::DefaultAvatars);
    f("DefaultAvatarTexture", &SocialManagerConfig::DefaultAvatarTexture);
    f("FlagItems", &SocialManagerConfig::FlagItems);
    f("DefaultFlagItem", &SocialManagerConfig::DefaultFlagItem);
    f("Emojis", &SocialManagerConfig::Emojis);
}

const DefaultAvatarConfig* SocialManagerConfig::GetAvatar(int id) const {
    return id <= 0 ? nullptr : FindById(DefaultAvatars, id);
}

SpriteLink SocialManagerConfig::GetGameAvatar(int id) const {
    const DefaultAvatarConfig* avatar = GetAvatar(id);
    return avatar && avatar->Texture ? avatar->Texture : DefaultAvatarTexture;
}

// Tries the small icon, then the full texture, then the default, so an avatar without an icon
// still shows its own picture.
SpriteLink SocialManagerConfig::GetAvatarIcon(int id) const {
    const DefaultAvatarConfig* avatar = GetAvatar(id);
    if (!avatar)
        return DefaultAvatarTexture;
    if (avatar->Icon)
        return avatar->Icon;
    return avatar->Texture ? avatar->Texture : DefaultAvatarTexture;
}

// A flag that exists but has no texture is treated like an unknown id. The link is empty when the
// config has no default flag either.
SpriteLink SocialManagerConfig::GetCountry(int id) const {
    if (const FlagItem* flag = id > 0 ? FindById(FlagItems, id) : nullptr; flag && flag->Texture)
        return flag->Texture;
    return DefaultFlagItem ? DefaultFlagItem->Texture : SpriteLink();
}

// Unlike the avatars and flags, an id of 0 or below is searched for too; an id that isn't listed
// gives nullopt.
std::optional<std::string> SocialManagerConfig::GetEmoji(int id) const {
    const EmojiItem* emoji = FindById(Emojis, id);
    if (!emoji)
        return std::nullopt;
    return StringSystem::Strings->GetValueByKey(emoji->Text, emoji->Text);
}

int SocialManagerConfig::GetRandomGameAvatarId() const {
    return RandomId(DefaultAvatars);
}

int SocialManagerConfig::GetRandomCountryId() const {
    return RandomId(FlagItems);
}

// Shows the avatar's Texture, not its Icon field; the latter is reached through GetAvatarIcon.
SpriteLink AvatarId::Icon() const {
    return SocialManagerConfig::Instance()->GetGameAvatar(Id);
}

AvatarId AvatarId::Random() {
    return AvatarId(SocialManagerConfig::Instance()->GetRandomGameAvatarId());
}

SpriteLink CountryId::Icon() const {
    return SocialManagerConfig::Instance()->GetCountry(Id);
}

CountryId CountryId::Random() {
    return CountryId(SocialManagerConfig::Instance()->GetRandomCountryId());
}

const Registered<SocialManagerConfig> registered;

} // namespace corvane
