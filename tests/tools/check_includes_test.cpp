/*
 * Runs the check-includes script on small source trees written for each case and compares its exit
 * status with the expected verdict. Every case has a temporary folder of its own, so no file of
 * one case can sway another.
 */
#include "support/paths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace corvane {
namespace {

bool Passes(const TempDir& tree) {
    // The quotes keep a path with spaces in one piece. Only the script's standard output is
    // dropped, so what it writes to standard error still shows in the test's log.
    const std::string command =
        fmt::format("'{}/scripts/check-includes' '{}' >/dev/null", SourceRoot().c_str(), tree.Path().c_str());
    // Any status but 0 counts as a refusal, also when the shell could not start the script.
    return std::system(command.c_str()) == 0;
}

// The included name brings its own quotes or angle brackets. The included file itself is never
// written, so the tree holds just the file that includes.
bool Allows(const char* file, const char* included) {
    TempDir tree;
    tree.Write(file, fmt::format("#include {}\n", included));
    return Passes(tree);
}

// The rows set an order of folders: ground lies below model, model below presentation, and
// presentation below boot. So model/battle may include ground/windows, while ground/connection may
// not include model. The last row is refused although it includes just <vector>, because its
// folder is none that the script knows.
TEST(CheckIncludes, LetsHeadersAndSourcesIncludeDownOnly) {
    const struct {
        const char* File;
        const char* Included;
        bool Allowed;
    } cases[] = {
        {"src/game/model/battle/a.h", R"("game/ground/windows/b.h")", true},
        {"src/game/model/battle/a.h", R"("game/presentation/b.h")", false},
        {"src/game/model/battle/a.cpp", R"("game/presentation/screens/b.h")", false},
        {"src/game/ground/connection/a.cpp", R"("game/model/b.h")", false},
        {"src/game/presentation/screens/a.cpp", R"("game/model/b.h")", true},
        {"src/game/boot/a.cpp", R"("game/presentation/b.h")", true},
        {"src/engine/a.cpp", R"("game/ground/app/b.h")", false},
        {"src/engine/a.h", R"("../game/ground/app/b.h")", false},
        {"src/game/presentation/screens/a.cpp", R"("platform/b.h")", false},
        {"src/game/boot/a.h", R"("platform/b.h")", true},
        {"src/game/boot/a.cpp", R"("support/paths.h")", false},
        {"tools/local_server/a.cpp", R"("platform/b.h")", false},
        {"src/engine/a.cpp", "<SDL2/SDL.h>", false},
        {"src/platform/a.cpp", "<epoxy/gl.h>", true},
        {"src/game/unheard_of/a.h", "<vector>", false},
    };
    for (const auto& [file, included, allowed] : cases)
        EXPECT_EQ(Allows(file, included), allowed) << file << " includes " << included;
}

// A look-up through the locator or the container reaches the tier that defines the manager's type.
TEST(CheckIncludes, CountsALookUpOfAManagerAsReachingItsTier) {
    // No row has an include, so the verdict rests on the call alone. Lobby() gives a LobbyManager,
    // whose class is written under presentation: ground/connection is refused and
    // presentation/screens is allowed. Window() gives an IWindowManager from ground, which
    // ground/connection may reach.
    const struct {
        const char* File;
        const char* Call;
        bool Allowed;
    } cases[] = {
        {"src/game/ground/connection/a.cpp", "AppController::Lobby()->Show();", false},
        {"src/game/model/battle/a.cpp", "AppController::Lobby();", false},
        {"src/game/presentation/screens/a.cpp", "AppController::Lobby();", true},
        {"src/game/ground/connection/a.cpp", "AppController::Window();", true},
        {"src/game/ground/connection/a.cpp", "AppContainerHolder::Container()->Get<LobbyManager>();", false},
        {"src/game/model/battle/a.cpp", "AppContainerHolder::Container()->Get<IWindowManager>();", true},
    };
    for (const auto& [file, call, allowed] : cases) {
        TempDir tree;
        tree.Write("src/game/ground/app/app_controller.h", "class AppController {\n"
                                                           "    static Ref<IWindowManager> Window();\n"
                                                           "    static Ref<LobbyManager> Lobby();\n"
                                                           "};\n");
        // This file is in every tree, the allowed ones too, so defining the accessor in ground
        // must not itself count as reaching up.
        tree.Write("src/game/ground/app/app_controller.cpp", "Ref<LobbyManager> AppController::Lobby() {}\n");
        tree.Write("src/game/ground/windows/i_window_manager.h", "class IWindowManager {\n};\n");
        tree.Write("src/game/presentation/lobby/lobby_manager.h", "class LobbyManager final : public Object {\n};\n");
        // Doubled braces are fmt's escape for single ones; the lone pair takes the call.
        tree.Write(file, fmt::format("void F() {{\n    {}\n}}\n", call));
        EXPECT_EQ(Passes(tree), allowed) << file << " calls " << call;
    }
}

} // namespace
} // namespace corvane
