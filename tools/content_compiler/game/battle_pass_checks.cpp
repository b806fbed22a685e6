#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/items/cards/card_configs.h"

namespace corvane {
namespace {

// A pass's node shows its progress as the share of its price that is reached, so a point must cost something; and a
// deck without cards could never be completed, nor its missing cards counted.
class BattlePassChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (!source->Yaml)
                continue;
            if (source->Class == &ClassOf<BattlePassConfig>())
                build.Errors.Try(source->Start(), [&] { CheckPoints(*source); });
            else if (source->Class == &ClassOf<CardCollectionConfig>())
                build.Errors.Try(source->Start(), [&] { CheckCards(*source); });
        }
    }

private:
    static void CheckPoints(const ContentSource& source) {
        for (const char* set : {"NormalSet", "PremiumSet"}) {
            const YamlNode* points = source.Yaml->Find(set);
            if (!points)
                continue;
            for (const YamlNode& point : points->AsList()) {
                const YamlNode* price = point.Find("BattleScoresPrice");
                if (!price || price->AsInteger() <= 0)
                    throw ContentError(price ? price->Where : point.Where,
                                       "a point of the battle pass's {} needs a BattleScoresPrice above 0", set);
            }
        }
    }

    static void CheckCards(const ContentSource& source) {
        const YamlNode* cards = source.Yaml->Find("Cards");
        if (!cards || cards->AsList().empty())
            throw ContentError(cards ? cards->Where : source.Yaml->Where, "a card collection needs at least one card");
    }
};

const RegisteredContentStep<BattlePassChecks> battlePassChecks;

} // namespace
} // namespace corvane
