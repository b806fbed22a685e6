#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/i_loading_progress.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "support/client/client_driver.h"
#include "support/client/monkey.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class Load final : public Object, public ILoadingProgress {};

// A load whose cover is never taken away keeps the player waiting as surely as a lock on the input: the monkey's
// verdict names it, and lets it go once the cover goes.
TEST(MonkeyWatch, ALoadingScreenLeftStandingIsNotSettled) {
    ClientDriver client(1);
    client.Boot();
    Monkey monkey(client, 1);
    ASSERT_EQ(monkey.Unsettled(), "");
    const Ptr<Load> load = Make<Load>();
    AppController::Loading()->Show(load);
    EXPECT_NE(monkey.Unsettled(2).find("the loading screen still covers the game"), std::string::npos);
    AppController::Loading()->Hide(load);
    EXPECT_EQ(monkey.Unsettled(2), "");
}

} // namespace
} // namespace corvane
