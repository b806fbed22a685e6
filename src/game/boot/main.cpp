/*
 * Takes the program from its command line to its exit code. An exception from the start or from
 * the running loop ends up in main, which prints it and returns failure.
 */
#include "game/boot/game.h"
#include "game/boot/main_loop.h"
#include "platform/render/graphics_info.h"

#include <iostream>

namespace corvane {
namespace {

Game::Options GameOptions(const LaunchOptions& launch) {
    const AppFolders folders = AppFolders::Choose(launch.DataDir);
    Game::Options options{folders.Package, folders.Data, launch.Settings};
    // The --server address replaces a Server.Url given with --set, whereas the headless menu
    // choice below gives way to one from --set.
    if (!launch.Server.empty())
        options.Settings["Server.Url"] = launch.Server;
    options.WillDraw = !launch.Headless;
    if (!launch.Headless)
        options.Graphics = DescribeGraphics();
    else // Nobody is there to choose on the first-launch menu: it goes on as Play.
        options.Settings.try_emplace("Debug.StartMenuChoice", "Unknown");
    return options;
}

void Play(const LaunchOptions& options) {
    // The order matters both ways: the loop opens the window before the game starts, and the game
    // is destroyed first, while window and world still exist.
    World world;
    MainLoop loop(world, options);
    const Game game(GameOptions(options));
    loop.Run();
}

} // namespace
} // namespace corvane

int main(int argc, char** argv) {
    const auto parsed = corvane::LaunchOptions::Parse(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    try {
        corvane::Play(std::get<corvane::LaunchOptions>(parsed));
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "Corvane cannot run: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
