#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/fields/field_reader.h"
#include "content_compiler/game/link_cycles.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/carrier/carrier_effects.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/effects/presentation/screen_effects.h"
#include "game/model/battle/effects/triggers/stack_triggers.h"

#include <map>

namespace corvane {
namespace {

bool Takes(const ContentSource& source) {
    return source.Class && (source.Class->IsA(ClassOf<EffectConfig>()) || source.Class->IsA(ClassOf<BonusConfig>()));
}

// The fields through which a bonus or an effect grants others: a bonus's effects, and every list of effects or bonuses
// that a kind grants, such as StartEffects, InRangeBonuses or StayEffects, and the one trigger of a proxy.
bool Grants(std::string_view key) {
    return key == "EffectConfigs" || key == "Effect" || key.ends_with("Effects") || key.ends_with("Bonuses");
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
        ReportLinkCycles(build, order, links, [](const std::string& cycle) {
            return fmt::format("the effects and bonuses {} grant themselves", cycle);
        });
    }

private:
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
};

// A mark trigger answers every marked bonus that arrives or goes; if its own lists granted the mark, it would answer
// its own grant again and again.
class MarkGrantChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All())
            if (source->Class && source->Class->IsA(ClassOf<MarkTriggerEffectConfig>()) && source->Yaml)
                build.Errors.Try(source->Start(), [&] { Check(*source, build.Catalogue); });
    }

private:
    static const ContentSource* Linked(const YamlNode& node, const ContentCatalogue& catalogue) {
        try {
            return node.IsNull() || node.IsNone() ? nullptr : &catalogue.Find(node, "effect or bonus", Takes);
        } catch (const ContentError&) {
            return nullptr; // Reported by the field reader.
        }
    }

    static void Check(const ContentSource& source, const ContentCatalogue& catalogue) {
        const YamlNode* markNode = source.Yaml->Find("Mark");
        const ContentSource* mark = markNode ? Linked(*markNode, catalogue) : nullptr;
        if (!mark)
            return;
        for (const char* key : {"InEffects", "OutEffects", "InBonuses", "OutBonuses"}) {
            const YamlNode* list = source.Yaml->Find(key);
            if (!list || !list->IsList())
                continue;
            for (const YamlNode& item : list->AsList()) {
                const ContentSource* granted = Linked(item, catalogue);
                if (!granted)
                    continue;
                bool marks = granted == mark;
                // A bonus grants the effects that it is made of.
                if (const YamlNode* effects = granted->Yaml ? granted->Yaml->Find("EffectConfigs") : nullptr;
                    effects && effects->IsList())
                    for (const YamlNode& effect : effects->AsList())
                        marks = marks || Linked(effect, catalogue) == mark;
                if (marks)
                    throw ContentError(item.Where, "the mark trigger {} grants its own mark {} through {} {}",
                                       source.Name, mark->Name, key, granted->Name);
            }
        }
    }
};

// The swell of a wiggle runs over its Limit: without a time limit above 0 it has no length.
void CheckWiggle(const YamlNode& node, const void* record, ContentErrors& errors) {
    const auto& wiggle = *static_cast<const WigglePostEffectConfig*>(record);
    if (wiggle.Type() != EffectType::TimeLimited || !(wiggle.Limit() > 0)) {
        const YamlNode* params = node.Find("Params");
        errors.Add(ContentError(params ? params->Where : node.Where,
                                "a wiggle must be TimeLimited with a Limit above 0, the length of its swell"));
    }
}

// A platform's awakening holds after each moving phase: without hold times its holds have no length.
void CheckAwake(const YamlNode& node, const void* record, ContentErrors& errors) {
    const auto& awake = *static_cast<const PlatformAwakeEffectConfig*>(record);
    if (awake.MovingTimers && !awake.MovingTimers->empty() && (!awake.HoldTimers || awake.HoldTimers->empty())) {
        const YamlNode* moving = node.Find("MovingTimers");
        errors.Add(ContentError(moving ? moving->Where : node.Where,
                                "a platform awakening with MovingTimers needs HoldTimers, the length of its holds"));
    }
}

const RegisteredContentStep<EffectGrantChecks> checks;
const RegisteredContentStep<MarkGrantChecks> markChecks;
const YamlCheck wiggleCheck(typeid(WigglePostEffectConfig), CheckWiggle);
const YamlCheck awakeCheck(typeid(PlatformAwakeEffectConfig), CheckAwake);

} // namespace
} // namespace corvane
