// The player's profile, settings and data chunks.

#include "base/math/random.h"
#include "base/text.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/local_time_config.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/model/social/social_manager_config.h"
#include "local_server/core/handlers.h"

#include <algorithm>

namespace corvane {
namespace {

// Chunks travel in the login answer, which must fit into one frame.
constexpr size_t LargestChunk = 16 * 1024;

// The client counts in 16-bit units.
int Utf16Length(std::string_view text) {
    const std::u32string codePoints = Text::ToCodePoints(text);
    return static_cast<int>(std::ssize(codePoints) +
                            std::ranges::count_if(codePoints, [](char32_t c) { return c > 0xFFFF; }));
}

void SetNickname(Turn& turn, const SetNicknameRequest& request, SetNicknameResponse& answer) {
    const MechanicConfig& rules = *MechanicConfig::Instance();
    const std::string& nickname = OrEmpty(request.nickname);
    const int length = Utf16Length(nickname);
    // A name is shown to other players, so no control character gets through, whatever the client checked.
    const bool printable =
        std::ranges::none_of(nickname, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    answer.Response = printable && length >= rules.MinNicknameLength && length <= rules.MaxNicknameLength;
    if (!answer.Response)
        return;
    turn.Me().Player().Nickname = request.nickname;
    turn.Me().PushPlayer();
}

// As the client judges it: the unlock ship owned at its level, with its ace skin when the avatar needs it, and the
// limit used at least once.
bool AvatarUnlocked(const ServerData& model, const DefaultAvatarConfig& avatar) {
    if (const uint32_t ship = avatar.ShipForUnlock.ConfigId(); ship != 0) {
        const auto& items = OrEmpty(model.items);
        const auto owned = std::ranges::find_if(items, [&](const ServerData::Item& item) {
            return item.Config.Id == ship && item.Level >= avatar.UnlockLevel;
        });
        if (owned == items.end())
            return false;
        if (avatar.NeedAce) {
            const Ptr<ShipConfig> config = ResourceSystem::Load<ShipConfig>(ship);
            const uint32_t skin = config ? config->AceSkin.ConfigId() : 0;
            if (skin == 0 || std::ranges::none_of(items, [&](const ServerData::Item& item) {
                    return item.Config.Id == skin && item.Count > 0;
                }))
                return false;
        }
    }
    if (const uint32_t limit = avatar.Limit.ConfigId(); limit != 0)
        return std::ranges::any_of(OrEmpty(model.limits), [&](const ServerData::Limit& record) {
            return record.config.Id == limit && record.count > 0;
        });
    return true;
}

// The avatar and the country are shown to other players, so only those of the content are taken, and an avatar only
// once the player has earned it.
void SetAvatar(Turn& turn, const SetAvatarRequest& request, SetAvatarResponse&) {
    const int32_t id = static_cast<int32_t>(request.avatar);
    const auto& avatars = OrEmpty(SocialManagerConfig::Instance()->DefaultAvatars);
    const auto avatar = std::ranges::find(avatars, id, &DefaultAvatarConfig::Id);
    Require(id > 0 && avatar != avatars.end(), "There is no such avatar");
    Require(AvatarUnlocked(turn.Me().Model(), *avatar), "The avatar is locked");
    turn.Me().Player().Avatar = id;
    turn.Me().PushPlayer();
}

void SetCountry(Turn& turn, const SetCountryRequest& request, SetCountryResponse&) {
    const int32_t id = static_cast<int32_t>(request.country);
    // 0 is no country, which the flag choice offers at its top.
    const auto& countries = OrEmpty(SocialManagerConfig::Instance()->FlagItems);
    Require(id == 0 || std::ranges::find(countries, id, &FlagItem::Id) != countries.end(), "There is no such country");
    turn.Me().Player().Country = id;
    turn.Me().PushPlayer();
}

void SetNotifications(Turn& turn, const SetNotificationSettingsRequest& request, SetNotificationSettingsResponse&) {
    turn.Me().Player().NotificationSettings = {.From = request.from, .To = request.to, .Mask = request.mask};
}

void UpdateLocalTime(Turn& turn, const UpdateLocalTimeRequest& request, UpdateLocalTimeResponse&) {
    const LocalTimeConfig& rules = *LocalTimeConfig::Instance();
    ServerData::Player& player = turn.Me().Player();
    Require(turn.Now >= player.ChangeLocalTimeExpire, "The local time was changed a short while ago");
    player.CurrentLocalTimeOffset =
        std::clamp(request.utcOffset, RoundToInt(rules.MinOffset), RoundToInt(rules.MaxOffset));
    player.RandomLocalTimeOffset = Random::Current().Range(0, RoundToInt(rules.MaxRandomOffset) + 1);
    player.ChangeLocalTimeExpire = turn.Now.AddSeconds(Round(rules.ChangeCooldown));
    turn.Me().PushPlayer();
}

// The level a tutorial raises to is its own place in the unlock sequence, and the level never falls.
void RaiseTutorialLevel(Turn& turn, const UnlockTutorialRequest& request, UnlockTutorialResponse&) {
    const Ptr<UnlockTutorial> tutorial = ResourceSystem::Load<UnlockTutorial>(request.tutorial.Id);
    Require(tutorial != nullptr, "There is no such unlock tutorial");
    Require(request.level == tutorial->UnlockIndex, "The level is not the tutorial's");
    int32_t& level = turn.Me().Player().TutorialLevel;
    level = std::max(level, request.level);
    TutorialLevelChangedEventResponse event;
    event.NewLevel = level;
    turn.Me().Push(event);
}

void UpdateChunk(Turn& turn, const UpdateChunkRequest& request, UpdateChunkResponse&) {
    const ChunkType type = request.chunk;
    Require(type >= ChunkType::Favorite && type <= ChunkType::PlatformDestroy, "There is no such chunk");
    Require(OrEmpty(request.value).size() <= LargestChunk, "The chunk is too large");
    auto& chunks = turn.Me().Model().Chunks.value();
    const auto stored = std::ranges::find(chunks, type, &Chunk::ChunkType);
    (stored != chunks.end() ? *stored : chunks.emplace_back()) = {.ChunkType = type, .Data = OrEmpty(request.value)};
}

const Handlers handlers(SetNickname, SetAvatar, SetCountry, SetNotifications, UpdateLocalTime, RaiseTutorialLevel,
                        UpdateChunk);

} // namespace
} // namespace corvane
