/*
 * Runs one build of the content folder into the package folder and turns the outcome into console
 * text and an exit code for the calling script.
 */
#include "content_compiler/content_build.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    std::string source = "assets";
    std::string package;
    CLI::App app("Compiles the game's content into an application package.", "corvane-content");
    app.add_option("--source", source, "The content folder")->check(CLI::ExistingDirectory)->capture_default_str();
    app.add_option("--out", package, "The package folder; a cache is kept beside it")->required();
    // The macro returns from main by itself on bad arguments and for --help.
    CLI11_PARSE(app, argc, argv);

    try {
        const corvane::ContentResult result = corvane::ContentBuild::Run(source, package);
        for (const std::string& error : result.Errors)
            fmt::print(stderr, "{}\n", error);
        // Errors in the content come back in the result, whereas an exception lands in the handler
        // below.
        if (!result.Errors.empty())
            return EXIT_FAILURE;
        fmt::print("content: {} assets, {} rebuilt, {} files written\n", result.Assets, result.Rebuilt,
                   result.FilesWritten);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "corvane-content: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
