/*
 * Holds what is shown of other players, real and generated. A UserInfo starts with a default name
 * and is filled from server data or from a few known values. A FakeUserInfo derives its details
 * from its id, so the same id gives the same player as long as the config lists stay the same.
 * Most of those details are worked out on first request and then kept in the object.
 */
#include "game/model/social/user_info.h"

#include "base/error.h"
#include "base/hash/xx_hash32.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/player_info.h"
#include "game/ground/services/i_social_manager.h"
#include "game/model/carrier/fake_players_generator_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/social/social_manager_config.h"

namespace corvane {
namespace {

constexpr int DaysOfLastAccess = 10;

} // namespace

// NameOrDefault reads _uid, so _uid has to be declared before _nickname: members are initialised
// in the order of declaration.
UserInfo::UserInfo(PlayerId uid) : _uid(uid), _nickname(NameOrDefault(std::nullopt)) {}

UserInfo::UserInfo(PlayerId uid, AvatarId avatar, CountryId country, const std::optional<std::string>& name,
                   DateTime lastAccess)
    : _uid(uid), _nickname(NameOrDefault(name)), _avatar(avatar), _country(country), _lastAccess(lastAccess) {}

std::string UserInfo::NameOrDefault(const std::optional<std::string>& name) const {
    return name && !name->empty() ? *name : "Pilot#" + _uid.ToString();
}

void UserInfo::UpdateFrom(const PlayerInfo& info) {
    // Data for another player is dropped without a change or an event.
    if (info.Uid != _uid)
        return;
    _loaded = true;
    _nickname = info.Nickname.value_or("");
    _avatar = info.Avatar;
    _country = info.Country;
    _level = info.Level;
    _lastAccess = info.LastAccess;
    _carrierRating = info.CarrierRating;
    _tournamentLeague = info.TournamentLeague;
    _progress = info.Progress;
    // Raised last, so listeners see the new values together.
    UpdateEvent(*this);
}

// A partial update: it neither marks the user as loaded nor raises UpdateEvent, and the level,
// progress and last access stay as they were.
void UserInfo::UpdateFrom(AvatarId avatar, CountryId country, const std::optional<std::string>& name, int32_t rating) {
    _avatar = avatar;
    _country = country;
    _nickname = NameOrDefault(name);
    _carrierRating = rating;
}

FakeUserInfo::FakeUserInfo(PlayerId uid) : _uid(uid), _seed(static_cast<uint32_t>(uid.Id)) {
    // Gives 0 to 9 days before now: a draw of 23 leaves 3, so three days ago. The offset is fixed
    // by the id, but the date moves with the clock.
    _lastAccess = DateTime::Now().AddDays(-static_cast<double>(Draw(Hash::LastAccess) % DaysOfLastAccess));
}

// The id seeds the hash and the salt names the property, so one player's draws differ from each
// other yet repeat on every run. Changing a salt's value changes existing generated players.
uint32_t FakeUserInfo::Draw(PlayerId uid, Hash salt) {
    return XxHash32(static_cast<uint32_t>(uid.Id)).Hash(static_cast<uint32_t>(salt));
}

uint32_t FakeUserInfo::Draw(Hash salt) const {
    return XxHash32(_seed).Hash(static_cast<uint32_t>(salt));
}

// With four avatars a draw of 14 picks index 2. Reordering or resizing the list gives the same id
// another avatar.
AvatarId FakeUserInfo::AvatarOf(PlayerId uid, const std::vector<AvatarId>& avatars) {
    return avatars.empty() ? AvatarId() : avatars[Draw(uid, Hash::Avatar) % avatars.size()];
}

CountryId FakeUserInfo::CountryOf(PlayerId uid) {
    const auto& flags = SocialManagerConfig::Instance()->FlagItems;
    return flags && !flags->empty() ? CountryId((*flags)[Draw(uid, Hash::Country) % flags->size()].Id) : CountryId();
}

// The absolute value is taken in 64 bits, so that the lowest id has one too.
std::string FakeUserInfo::Nickname() {
    if (!_nickNameGenerated) {
        // Set before the lookup, so an empty list is not searched again on each call.
        _nickNameGenerated = true;
        const auto& names = FakePlayersGeneratorConfig::Instance()->Names;
        // An id of -7 with five names gives 7 % 5, index 2.
        if (names && !names->empty())
            _nickName = (*names)[static_cast<size_t>(std::abs(static_cast<int64_t>(_uid.Id))) % names->size()];
    }
    return _nickName;
}

AvatarId FakeUserInfo::Avatar() {
    if (!_avatarGenerated) {
        _avatarGenerated = true;
        const Ptr<IContainer>& container = AppContainerHolder::Container();
        if (const Ref<ISocialManager> social = container ? container->GetOptional<ISocialManager>() : nullptr)
            _avatar = AvatarOf(_uid, social->FakeAvatars());
    }
    return _avatar;
}

CountryId FakeUserInfo::Country() {
    if (!_countryGenerated) {
        _countryGenerated = true;
        _country = CountryOf(_uid);
    }
    return _country;
}

// Drawn below the story mode's highest point; 0 for a story without a bound.
int32_t FakeUserInfo::Progress() {
    if (!_progressGenerated) {
        _progressGenerated = true;
        const Ptr<MultiplyPointMode> story = MechanicConfig::Instance()->StoryModeConfig.Load().As<MultiplyPointMode>();
        // The check also keeps the remainder from dividing by zero. With a MaxPoint of 100, a draw
        // of 250 gives 50, and the result is at most 99.
        if (story && story->MaxPoint > 0)
            _progress = static_cast<int32_t>(Draw(Hash::Progress) % static_cast<uint32_t>(story->MaxPoint));
    }
    return _progress;
}

} // namespace corvane
