/*
 * Runs the shot scenarios as a test program and gives them Shot, which saves the current picture
 * as a PNG in the output folder. The command line is read first, so the folder and the filter are
 * settled before any scenario plays.
 */
#include "base/files.h"
#include "platform/render/png.h"
#include "shots/shot.h"
#include "support/client/pictures.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <iostream>

namespace {

std::filesystem::path outputFolder = "build/shots";

} // namespace

// The name becomes the file's name: "lobby-shield" is saved as lobby-shield.png, and its path is
// printed.
void corvane::Shot(std::string_view name, Vector2Int window) {
    const std::filesystem::path path = Files::Inside(outputFolder, std::string(name) + ".png");
    WritePng(path, *TakePicture(window));
    std::cout << path.string() << '\n';
}

const std::filesystem::path& corvane::ShotFolder() {
    return outputFolder;
}

int main(int argc, char** argv) {
    std::string only;
    CLI::App app("Plays the shot scenarios and saves their pictures.", "corvane-shots");
    app.add_option("--out", outputFolder, "The folder for the pictures");
    app.add_option("only", only, "Play only the scenarios whose name holds this");
    CLI11_PARSE(app, argc, argv);

    testing::InitGoogleTest();
    // Matched against the full test name: "Amulet" plays both Shots.AmuletCraft and
    // Shots.AmuletAvailableCraft, and with nothing given the filter is "**", which lets all of
    // them through.
    GTEST_FLAG_SET(filter, "*" + only + "*");
    return RUN_ALL_TESTS();
}
