#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/economy/bonuses/daily_bonus_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/modes/mode_config.h"

#include <set>

namespace corvane {
namespace {

// The fields through which the daily calendar and the mission points name the rewards that their slots show.
constexpr std::string_view Shown[] = {"Rewards", "MissionRewards"};

bool IsReward(const ContentSource& source) {
    return source.Class && source.Class->IsA(ClassOf<IRewardObject>());
}

// Where a reward's slot takes its picture from, when not from the reward's own `Icon`: a currency from its currency,
// and an item reward of a card from the card.
bool PicturedElsewhere(const ContentSource& reward, const ContentCatalogue& catalogue) {
    if (reward.Class->IsA(ClassOf<AbstractRewardCurrency>()))
        return true;
    const YamlNode* item = reward.Yaml->Find("Config");
    if (!item || !item->IsScalar())
        return false;
    try {
        const ContentSource& config = catalogue.Find(*item, "item", [](const ContentSource& source) {
            return source.Class && source.Class->IsA(ClassOf<CardItemConfig>());
        });
        return config.Class != nullptr;
    } catch (const ContentError&) {
        return false;
    }
}

bool HasIcon(const YamlNode& record) {
    const YamlNode* icon = record.Find("Icon");
    return icon && icon->IsScalar() && !icon->IsNone() && !icon->Text.empty();
}

// A reward that a slot of the daily calendar or of a mission's briefing shows would be an empty grey tile without a
// picture, so the compiler refuses it.
class RewardPictureChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        std::set<const ContentSource*> told;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (!source->Yaml || !source->Class)
                continue;
            if (source->Class->IsA(ClassOf<VipDailyBonusManagerConfig>()) || source->Class->IsA(ClassOf<ModeConfig>()))
                Walk(*source->Yaml, build, told);
        }
    }

private:
    static void Walk(const YamlNode& node, ContentBuild& build, std::set<const ContentSource*>& told) {
        if (node.IsList()) {
            for (const YamlNode& item : node.AsList())
                Walk(item, build, told);
            return;
        }
        if (!node.IsMap())
            return;
        for (const YamlNode& field : node.AsMap()) {
            if (std::ranges::find(Shown, field.Key) == std::end(Shown)) {
                Walk(field, build, told);
                continue;
            }
            for (const YamlNode& name : field.AsList())
                if (name.IsScalar())
                    build.Errors.Try(name.Where, [&] { Check(name, build, told); });
        }
    }

    static void Check(const YamlNode& name, ContentBuild& build, std::set<const ContentSource*>& told) {
        const ContentSource* reward = nullptr;
        // A link that names nothing has been reported by the field reader.
        try {
            reward = &build.Catalogue.Find(name, "reward", IsReward);
        } catch (const ContentError&) {
            return;
        }
        if (!reward->Yaml || HasIcon(*reward->Yaml) || PicturedElsewhere(*reward, build.Catalogue))
            return;
        // Told once, where it is first shown.
        if (!told.insert(reward).second)
            return;
        throw ContentError(name.Where, "the reward {} is shown in a slot but has no Icon", reward->Name);
    }
};

const RegisteredContentStep<RewardPictureChecks> checks;

} // namespace
} // namespace corvane
