/*
 * Gives each test a fresh folder, a running server on it and one player who is already signed in.
 */
#pragma once

#include "base/manual_wall_clock.h"
#include "local_server/core/backend.h"
#include "local_server/local_server.h"
#include "support/client/raw_player.h"
#include "support/log_capture.h"
#include "support/log_watch.h"
#include "support/paths.h"

#include <gmock/gmock.h>

namespace corvane {

// A local server over the sample game, with one player who has signed in.
struct ServerFixture : testing::Test {
    using Json = RawPlayer::Json;

    static constexpr int64_t Start = 1'900'000'000;

    ServerFixture() { Ann.SignIn(); }

    RawPlayer Player(std::string userId) { return {Server.Port(), std::move(userId)}; }

    // Members are built in this order and destroyed in reverse: the server needs the folder's
    // path, and the player needs the server's port.
    LogWatch Watch;
    LogCapture Lines;
    ManualWallClock Clock{TimeUtils::FromUnixTime(Start)};
    TempDir Folder;
    LocalServer Server{{.Package = BuildFolder() / "content", .DataDir = Folder.Path()}};
    RawPlayer Ann = Player("secret-of-ann");
};

} // namespace corvane
