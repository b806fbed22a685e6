#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

#include <optional>
#include <vector>

namespace corvane {

// A picture that a player may choose, and what unlocks it.
struct DefaultAvatarConfig {
    int Id = 0; // Lookups never find one of 0 or below.
    SpriteLink Texture;
    SpriteLink Icon;
    std::string Title;
    std::optional<std::vector<std::string>> TitleParameters;
    std::string Description;
    LimitConfigLink Limit;
    ShipConfigLink ShipForUnlock;
    int UnlockLevel = 10;
    std::string AvatarLockedWarning;
    bool NeedAce = false;
    bool NotForBot = false; // Never given to a generated player.

    static void Describe(Fields<DefaultAvatarConfig>& f);

    std::string TitleFormattedLocalized() const;
    bool Unlocked() const { return CheckShip() && CheckLimit(); }
    bool CheckShip() const;
    bool CheckLimit() const;
};

// A country that a player may show.
struct FlagItem {
    int Id = 0;
    SpriteLink Texture;
    std::string Key;

    static void Describe(Fields<FlagItem>& f);
};

// A text that the two players of a battle can send each other.
struct EmojiItem {
    int Id = 0;
    std::string Text; // A localisation key.

    static void Describe(Fields<EmojiItem>& f);
};

// How players are shown: the avatars, flags and emojis to choose from, and the pictures for none.
class SocialManagerConfig final : public ManagerConfig<SocialManagerConfig> {
public:
    int UsersUpdatePackSize = 10;
    int IngameFriendsMax = 20;
    int InviteFriendDuration = 0;
    std::optional<std::vector<DefaultAvatarConfig>> DefaultAvatars; // In display order.
    SpriteLink DefaultAvatarTexture;
    std::optional<std::vector<FlagItem>> FlagItems;
    std::optional<FlagItem> DefaultFlagItem;
    std::optional<std::vector<EmojiItem>> Emojis;

    static void Describe(Fields<SocialManagerConfig>& f);

    const DefaultAvatarConfig* GetAvatar(int id) const;
    // Each falls back on the default picture.
    SpriteLink GetGameAvatar(int id) const;
    SpriteLink GetAvatarIcon(int id) const;
    SpriteLink GetCountry(int id) const;
    // The emoji's text in the player's language, or the key if it has none.
    std::optional<std::string> GetEmoji(int id) const;
    // 0 when there is nothing to draw from.
    int GetRandomGameAvatarId() const;
    int GetRandomCountryId() const;
};

} // namespace corvane
