#pragma once

#include "engine/graphics/screen.h"

#include <filesystem>
#include <string_view>

namespace corvane {

// Saves a picture of the current world as "<name>.png" in the program's output folder. A scenario is a test in this
// folder, so it registers itself, and whatever fails a test fails `make shots`:
//
//     TEST(Shots, Lobby) {
//         Driver driver;
//         ...
//         Shot("lobby");
//         Shot("lobby-wide", {1920, 1080});
//     }
void Shot(std::string_view name, Vector2Int window = Screen::DefaultSize);

// The program's output folder, for a scenario whose pictures another process takes.
const std::filesystem::path& ShotFolder();

} // namespace corvane
