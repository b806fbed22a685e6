#include "support/paths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace corvane {
namespace {

bool Allows(const char* file, const char* included) {
    TempDir tree;
    tree.Write(file, fmt::format("#include {}\n", included));
    const std::string command =
        fmt::format("'{}/scripts/check-includes' '{}'", SourceRoot().c_str(), tree.Path().c_str());
    return std::system(command.c_str()) == 0;
}

TEST(CheckIncludes, LetsIncludesPointDownOnly) {
    const struct {
        const char* File;
        const char* Included;
        bool Allowed;
    } cases[] = {
        {"src/game/model/battle/a.h", R"("game/ground/windows/b.h")", true},
        {"src/game/model/battle/a.h", R"("game/presentation/b.h")", false},
        {"src/game/model/battle/a.cpp", R"("game/presentation/b.h")", true},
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

} // namespace
} // namespace corvane
