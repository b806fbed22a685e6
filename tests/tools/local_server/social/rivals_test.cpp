#include "local_server/social/rivals.h"

#include "local_server/social/profiles.h"
#include "tools/local_server/server_fixture.h"

#include <set>

namespace corvane {
namespace {

using RivalFaces = ServerFixture;

int32_t AvatarOf(Turn& turn, int32_t uid) {
    return turn.AccountOf(uid).Player().Avatar;
}

// Each rival wears a face that bots may wear and that no other rival wears, and one kept with another rival's face,
// as an older server drew them, gets its own back.
TEST_F(RivalFaces, NoTwoRivalsShareAnAvatar) {
    Server.Change(Ann.Uid(), [&](Turn& turn) {
        const std::vector<AvatarId> bots = BotAvatars();
        std::set<int32_t> faces;
        std::vector<int32_t> rivals;
        for (const std::string_view name : Rivals::Names) {
            rivals.push_back(Rivals::Find(turn, name));
            const int32_t avatar = AvatarOf(turn, rivals.back());
            EXPECT_TRUE(std::ranges::find(bots, AvatarId(avatar)) != bots.end()) << name << " wears " << avatar;
            faces.insert(avatar);
        }
        EXPECT_EQ(faces.size(), std::size(Rivals::Names));

        turn.AccountOf(rivals[1]).Player().Avatar = AvatarOf(turn, rivals[0]);
        Rivals::Find(turn, Rivals::Names[1]);
        EXPECT_NE(AvatarOf(turn, rivals[1]), AvatarOf(turn, rivals[0]));
    });
}

} // namespace
} // namespace corvane
