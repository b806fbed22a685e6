#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace corvane {

// Every scenario ends by restarting the client and comparing what it held with what the fresh login brings. A change
// that the server keeps to itself is what that comparison is there to find.
TEST(Mirror, AChangeThatTheServerDoesNotPushIsFoundAtTheEnd) {
    ClientDriver client;
    client.Boot();
    client.CheckMirror();

    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [](Turn& turn) {
        for (ServerData::Currency& currency : turn.Me().Model().currencies.value())
            currency.count += 7;
    });
    EXPECT_NONFATAL_FAILURE(client.CheckMirror(), "A fresh login brings another state than the client held");
    client.ChecksMirror = false;
}

} // namespace corvane
