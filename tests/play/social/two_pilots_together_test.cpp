#include "base/format.h"
#include "coop_pair/friends_side.h"
#include "game/ground/content/configs/config_base.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/local_server.h"
#include "local_server/store/account_store.h"
#include "support/child_process.h"
#include "support/paths.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>

namespace corvane {
namespace {

using Steady = std::chrono::steady_clock;

// One of the two client processes, and the progress that it has told, by name.
struct Pilot {
    std::unique_ptr<ChildProcess> Process;
    std::map<std::string, std::string> Told;

    void Read() {
        while (const std::optional<std::string> line = Process->NextLine()) {
            if (!line->starts_with(FriendsSide::Prefix))
                continue;
            const std::string progress = line->substr(FriendsSide::Prefix.size());
            const size_t space = progress.find(' ');
            Told[progress.substr(0, space)] = space == std::string::npos ? "" : progress.substr(space + 1);
        }
    }
    bool Said(const std::string& name) const { return Told.contains(name); }
};

// Two clients up together against one local server of this process, each a process of its own on the wall clock:
// the first invites the second by nickname from the add-friend screen, the second accepts from its list, the first
// sends a gift from the gifts tab, and the second collects it, once.
TEST(TwoPilotsTogether, BefriendByNicknameAndTradeAGiftThatIsReceivedOnce) {
    const TempDir folder;
    LocalServer server({.Package = BuildFolder() / "content", .DataDir = folder / "server"});
    std::array<Pilot, 2> pilots;
    // The invited one first, so that it is signed in by the time the invitation goes.
    for (const int index : {1, 0}) {
        const int player = index + 1;
        pilots[index].Process = std::make_unique<ChildProcess>(
            std::vector<std::string>{(BuildFolder() / "bin" / "corvane-coop-pair").string(), "--server", server.Url(),
                                     "--player", std::to_string(player), "--data",
                                     (folder / Args("player{0}", player)).string(), "--friends"},
            folder / Args("player{0}.log", player), ChildProcess::Log::Fresh);
    }
    const ResourceId coins(ConfigUtils::IdOf("currencies/Coins"));
    const auto coinsOf = [&](int32_t uid) {
        int32_t count = 0;
        server.Change(uid, [&](Turn& turn) { count = Wallet::Count(turn, coins); });
        return count;
    };
    Pilot& inviter = pilots[0];
    Pilot& invited = pilots[1];
    bool told = false;
    std::optional<int32_t> coinsBefore;
    const Steady::time_point deadline = Steady::now() + std::chrono::minutes(4);
    while (Steady::now() < deadline && (inviter.Process->Running() || invited.Process->Running())) {
        std::array<pollfd, 2> polled{};
        for (size_t index = 0; index < pilots.size(); ++index)
            polled[index] = {pilots[index].Process->Closed() ? -1 : pilots[index].Process->Output(), POLLIN, 0};
        poll(polled.data(), polled.size(), 100);
        for (Pilot& pilot : pilots) {
            pilot.Read();
            if (pilot.Process->Closed())
                pilot.Process->Ended();
        }
        if (!told && invited.Said("name") && inviter.Said("uid")) {
            inviter.Process->Tell(Args("invite {0} {1}", invited.Told["uid"], invited.Told["name"]));
            told = true;
        }
        // Before any gift can have come.
        if (!coinsBefore && invited.Said("accepted"))
            coinsBefore = coinsOf(std::stoi(invited.Told["uid"]));
    }
    for (Pilot& pilot : pilots)
        pilot.Process->Ended(true);
    ASSERT_TRUE(inviter.Said("done") && inviter.Process->Succeeded()) << inviter.Process->LogTail();
    ASSERT_TRUE(invited.Said("done") && invited.Process->Succeeded()) << invited.Process->LogTail();
    EXPECT_EQ(inviter.Told["invited"], "1");
    EXPECT_EQ(inviter.Told["friends"], "1");
    EXPECT_EQ(invited.Told["gifts"], "x1");

    const int32_t one = std::stoi(inviter.Told["uid"]);
    const int32_t two = std::stoi(invited.Told["uid"]);
    int32_t friendship = -1;
    int gifts = 0;
    int unread = 0;
    server.Change(two, [&](Turn& turn) {
        friendship = turn.Store().FriendStatus(two, one);
        for (const AccountStore::StoredMail& mail : turn.Store().MailsTo(two)) {
            gifts += mail.Sender == one;
            unread += mail.Sender == one && !mail.Read;
        }
    });
    EXPECT_EQ(friendship, 3) << "friends on the server";
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(unread, 0) << "collected";
    ASSERT_TRUE(coinsBefore);
    EXPECT_EQ(coinsOf(two), *coinsBefore + 100) << "the gift's coins, once";
}

} // namespace
} // namespace corvane
