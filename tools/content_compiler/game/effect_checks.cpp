#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/game/link_cycles.h"
#include "game/battle/effects/bonus_config.h"
#include "game/battle/effects/effect_config.h"

#include <map>

namespace corvane {
namespace {

bool Takes(const ContentSource& source) {
    return source.Class && (source.Class->IsA(ClassOf<EffectConfig>()) || source.Class->IsA(ClassOf<BonusConfig>()));
}

// The fields through which a bonus or an effect grants others.
bool Grants(std::string_view key) {
    return key == "EffectConfigs" || key == "StartEffects" || key == "Effects" || key == "Bonuses";
}

// A bonus runs its effects, and a trigger grants effects and bonuses when it starts or fires, so links that lead back
// to where they began would grant for ever: the compiler refuses them.
class EffectGrantChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        std::vector<const ContentSource*> order;
        SourceLinks links;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (Takes(*source) && source->Yaml) {
                order.push_back(source);
                Collect(*source->Yaml, build.Catalogue, links[source], false);
            }
        }
        std::map<const ContentSource*, bool> done;
        for (const ContentSource* source : order) {
            std::vector<const ContentSource*> path;
            build.Errors.Try(Where(*source), [&] { Visit(source, links, done, path); });
        }
    }

private:
    static SourceLine Where(const ContentSource& source) {
        return source.Yaml && !source.Yaml->Key.empty() ? source.Yaml->KeyWhere : source.Start();
    }

    static void Collect(const YamlNode& node, const ContentCatalogue& catalogue,
                        std::vector<const ContentSource*>& into, bool granting) {
        if (node.IsList()) {
            for (const YamlNode& item : node.AsList())
                Collect(item, catalogue, into, granting);
            return;
        }
        if (node.IsMap()) {
            // A record held inside this one is checked as part of it.
            for (const YamlNode& field : node.AsMap())
                Collect(field, catalogue, into, Grants(field.Key));
            return;
        }
        if (!granting || node.IsNull())
            return;
        // A link that names no such record has been reported by the field reader.
        try {
            into.push_back(&catalogue.Find(node, "effect or bonus", Takes));
        } catch (const ContentError&) {
        }
    }

    static void Visit(const ContentSource* source, const SourceLinks& links, std::map<const ContentSource*, bool>& done,
                      std::vector<const ContentSource*>& path) {
        FindLinkCycle(source, links, done, path, [](const ContentSource& first, const std::string& cycle) {
            throw ContentError(Where(first), "the effects and bonuses {} grant themselves", cycle);
        });
    }
};

const RegisteredContentStep<EffectGrantChecks> checks;

} // namespace
} // namespace corvane
