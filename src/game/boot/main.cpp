#include "base/log.h"
#include "game/boot/main_loop.h"

#include <iostream>

namespace corvane {
namespace {

// What the client starts with, once the world and its window are there.
void Start(const LaunchOptions& options, const AppFolders& folders) {
    Log::Info("Content is in {0}, and files go to {1}", folders.Package.string(), folders.Data.string());
}

void Play(const LaunchOptions& options) {
    const AppFolders folders = AppFolders::Choose(options.DataDir);
    World world;
    MainLoop loop(world, options);
    Start(options, folders);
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
