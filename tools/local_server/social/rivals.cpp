#include "local_server/social/rivals.h"

#include "game/ground/connection/events/social_events.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/social/mail/mail_config.h"
#include "local_server/social/post.h"
#include "local_server/social/profiles.h"

#include <algorithm>

namespace corvane {
namespace Rivals {
namespace {

// The sample's platforms, each on its stage with its turrets, by name.
struct Stage {
    std::string_view Geometry, Stats;
    std::vector<std::string_view> Turrets;
};

const std::vector<Stage>& FullCarrier() {
    static const std::vector<Stage> stages = {
        {"platforms/BastionGeometry",
         "platform_stats/BastionStats",
         {"turrets/Bolt", "turrets/Hammer", "turrets/Bolt"}},
        {"platforms/CitadelGeometry",
         "platform_stats/CitadelStats",
         {"turrets/Hammer", "turrets/Lance", "turrets/Bolt", "turrets/Lance"}},
        {"platforms/RampartGeometry",
         "platform_stats/RampartStats",
         {"turrets/Lance", "turrets/Sunspear", "turrets/Lance"}},
    };
    return stages;
}

ResourceId Named(std::string_view name) {
    return ResourceId(ConfigUtils::IdOf(name));
}

// In place of the one platform that a new account starts with.
void BuildCarrier(ServerData& model) {
    if (model.player)
        model.player->CoreLevel = std::max<int32_t>(model.player->CoreLevel, CarrierCoreLevel);
    if (!model.carrier)
        model.carrier.emplace();
    std::vector<server_data::PlatformItem> platforms;
    for (const Stage& stage : FullCarrier()) {
        std::vector<ResourceId> turrets;
        for (const std::string_view turret : stage.Turrets)
            turrets.push_back(Named(turret));
        platforms.push_back({.persistentId = PlatformId(static_cast<int32_t>(platforms.size()) + 1),
                             .geometryId = Named(stage.Geometry),
                             .statId = Named(stage.Stats),
                             .level = 1,
                             .position = static_cast<int16_t>(platforms.size()),
                             .turrets = std::move(turrets)});
    }
    model.carrier->inventory = std::move(platforms);
}

} // namespace

int32_t Find(Turn& turn, std::string_view nickname) {
    if (std::ranges::find(Names, nickname) == std::end(Names))
        return 0;
    const int32_t uid = turn.Store().Rival(nickname);
    Account& account = turn.AccountOf(uid);
    ServerData::Player& player = account.Player();
    // A rival without its name is one just made.
    if (OrEmpty(player.Nickname) != nickname) {
        player.Nickname = std::string(nickname);
        BuildCarrier(account.Model());
    }
    // Nobody chooses a rival's avatar: each wears its own, in the order of the names, so that no two rivals share a
    // face (one drawn from the id, as a generated player's is, could be another's). A rival kept with the face of
    // another gets its own back.
    const std::vector<AvatarId> avatars = BotAvatars();
    if (!avatars.empty()) {
        const auto index = static_cast<size_t>(std::ranges::find(Names, nickname) - std::begin(Names));
        player.Avatar = avatars[index % avatars.size()].Id;
    }
    return uid;
}

CarrierDescriptor FullCarrierDescriptor() {
    CarrierDescriptor carrier;
    carrier.CoreLevel = CarrierCoreLevel;
    carrier.Platforms.emplace();
    carrier.Technologies.emplace();
    for (const Stage& stage : FullCarrier()) {
        std::vector<ResourceId> turrets;
        for (const std::string_view turret : stage.Turrets)
            turrets.push_back(Named(turret));
        carrier.Platforms->push_back({.Geometry = Named(stage.Geometry),
                                      .Stats = Named(stage.Stats),
                                      .Turrets = std::move(turrets),
                                      .Index = static_cast<int16_t>(carrier.Platforms->size()),
                                      .Level = 1});
    }
    return carrier;
}

void OnInvited(Turn& turn, int32_t rival) {
    AccountStore& store = turn.Store();
    const int32_t player = turn.Me().Uid();
    const int32_t status = static_cast<int32_t>(UserFriendStatus::Friends);
    if (store.FriendStatus(rival, player) == status)
        return;
    store.SetFriendStatus(rival, player, status);
    store.SetFriendStatus(player, rival, status);
    FriendChangedEventResponse event;
    event.Data = GetFriendsResponse::Data{.Invites = UserFriendStatus::Friends, .Uid = PlayerId(rival)};
    turn.Me().Push(event);
    if (const Ptr<MailTemplateConfig> gift = MailManagerConfig::Instance()->GiftTemplateConfig.Load())
        Post::Send(turn, rival, player, *gift);
}

} // namespace Rivals
} // namespace corvane
