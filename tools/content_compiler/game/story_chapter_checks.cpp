/*
 * Matches the chapters that stories list against the scenes that claim them. One pass over the
 * catalogue gathers pairs of mode and chapter from the scene configs, and a second looks up each
 * story's chapters among those pairs.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/modes/story_mode.h"
#include "game/scenes/scene_manager_config.h"

#include <set>
#include <utility>

namespace corvane {
namespace {

std::string RecordName(const ContentSource& source) {
    // When the name has no slash, rfind gives npos, and adding 1 wraps it to 0, so the whole name
    // is kept.
    return source.Name.substr(source.Name.rfind('/') + 1);
}

// Every chapter of a story needs a scene of its own: the story map would show nothing there otherwise.
class StoryChapterChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        std::set<std::pair<std::string, int>> scenes;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class != &ClassOf<SceneConfig>() || !source->Yaml)
                continue;
            const YamlNode* mode = source->Yaml->Find("ModeConfig");
            const YamlNode* chapter = source->Yaml->Find("Chapter");
            if (mode && chapter)
                scenes.emplace(mode->AsText(), std::stoi(chapter->AsText()));
        }
        // Needs the complete set of scenes, so it cannot be joined with the first pass: a story
        // may come before its scenes in the catalogue.
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class != &ClassOf<StoryModeConfig>() || !source->Yaml)
                continue;
            const YamlNode* chapters = source->Yaml->Find("Chapters");
            if (!chapters)
                continue;
            const std::string mode = RecordName(*source);
            for (const YamlNode& entry : chapters->AsList()) {
                const YamlNode* number = entry.Find("Chapter");
                if (!number)
                    continue;
                build.Errors.Try(number->Where, [&] {
                    // The numbers are compared as integers, so "01" and "1" mean the same chapter.
                    // The mode must be written in the scene exactly as the last part of the
                    // story's name.
                    if (!scenes.contains({mode, std::stoi(number->AsText())}))
                        throw ContentError(number->Where, "the story '{}' has no scene for its chapter {}", mode,
                                           number->AsText());
                });
            }
        }
    }
};

const RegisteredContentStep<StoryChapterChecks> checks;

} // namespace
} // namespace corvane
