#pragma once

#include "content_compiler/content_build.h"
#include "support/paths.h"

namespace corvane {

// A content folder for one test, compiled in this process, so it can use the test's own registered classes.
class TestContent {
public:
    using Sources = std::vector<std::pair<std::string, std::string>>;

    // Each source is a place in the content folder and the file's text: {"battle/ship.yaml", "Ship: {Hull: 3}"}.
    explicit TestContent(const Sources& sources = {});

    void Write(std::string_view name, std::string_view text) const;
    void Copy(const std::filesystem::path& folder) const;

    // Errors name their files from the content folder: "battle/ship.yaml:1: ...".
    ContentResult Compile() const;

    std::filesystem::path Source() const { return _folder / "assets"; }
    std::filesystem::path Package() const { return _folder / "package"; }

private:
    TempDir _folder;
};

} // namespace corvane
