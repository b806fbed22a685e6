/*
 * Fills the widgets that tell how a raid ended: the amounts of gold and tech points, and one mark
 * for each carrier stage. Both take their look from BattleLogManagerConfig and pick between its
 * two sides by the attack flag. The overloads that take a record only unpack its numbers and pass
 * them to the first SetData.
 */
#include "game/presentation/screens/battle_logs/robbery_results.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/carrier/battle_log_manager_config.h"
#include "game/model/carrier/carrier_mechanics_config.h"

namespace corvane {

void RobberyCurrencyResult::Describe(Fields<RobberyCurrencyResult>& f) {
    f.Base<Component>();
    f("_gold", &RobberyCurrencyResult::_gold);
    f("_techPoints", &RobberyCurrencyResult::_techPoints);
    f("_caption", &RobberyCurrencyResult::_caption);
}

const Registered<RobberyCurrencyResult> registeredCurrency;

// The sign comes from attack and not from value, which is a plain magnitude: 150 gives "+150" for
// a gain and "-150" for a loss.
std::string RobberyCurrencyResult::Amount(int32_t value, bool attack) {
    if (value == 0)
        return "0";
    return (attack ? "+" : "-") + std::to_string(value);
}

void RobberyCurrencyResult::SetData(int32_t gold, int32_t techPoints, bool attack) const {
    const BattleLogManagerConfig* config = BattleLogManagerConfig::Instance().Get();
    // Without the config the amounts are still written, in white, and the caption keeps its text.
    const Color color = !config ? Color::White : attack ? config->GainedColor : config->DestroyedColor;
    for (const auto& [label, value] : {std::pair{&_gold, gold}, std::pair{&_techPoints, techPoints}}) {
        if (!*label)
            continue;
        (*label)->SetColor(color);
        (*label)->SetText(Amount(value, attack));
    }
    if (_caption && config)
        _caption->SetText(Localized(attack ? config->GainedString : config->RobbedString));
}

void RobberyCurrencyResult::SetData(const PVPLogMission& logMission, bool attack) const {
    SetData(logMission.RobbedGold, logMission.RobbedTechPoints, attack);
}

void RobberyCurrencyResult::SetData(const RevengeResult& revengeResult, bool attack) const {
    SetData(revengeResult.RevengedGold, revengeResult.RevengedTechPoints, attack);
}

void RobberyPlatformResult::Describe(Fields<RobberyPlatformResult>& f) {
    f.Base<Component>();
    f("_images", &RobberyPlatformResult::_images);
    f("_renderers", &RobberyPlatformResult::_renderers);
}

const Registered<RobberyPlatformResult> registeredPlatforms;

// Activity is tested first, so a stage outside the raid gets the inactive mark whatever its
// destroyed state says. Without the config the id is empty.
AssetId<Sprite> RobberyPlatformResult::Mark(PlatformDestroyedInfo destroyedPlatforms, int32_t stage, bool attack) {
    const BattleLogManagerConfig* config = BattleLogManagerConfig::Instance().Get();
    if (!config)
        return {};
    if (!destroyedPlatforms.PlatformActive(stage))
        return config->InactivePlatformPath.Id();
    if (destroyedPlatforms.PlatformDestroyed(stage))
        return (attack ? config->AttackRobbedSpritePath : config->DefenceRobbedSpritePath).Id();
    return (attack ? config->AttackGainedSpritePath : config->DefenceGainedSpritePath).Id();
}

void RobberyPlatformResult::SetData(PlatformDestroyedInfo destroyedPlatforms, bool attack) const {
    const CarrierMechanicsConfig* carrier = CarrierMechanicsConfig::Instance().Get();
    // Without the mechanics config no stage is visited and the widgets keep their present sprites.
    const int32_t stages = carrier ? carrier->MaxStageCount : 0;
    for (int32_t i = 0; i < stages; ++i) {
        const AssetId<Sprite> mark = Mark(destroyedPlatforms, i, attack);
        const size_t at = static_cast<size_t>(i);
        // The two lists are checked separately, since a layout may fill either one. With 4 stages
        // and 3 images, stage 3 has no image to paint and is passed over.
        if (at < _images.size() && _images[at])
            _images[at]->SetSprite(Load(mark));
        if (at < _renderers.size() && _renderers[at])
            _renderers[at]->Sprite = Load(mark);
    }
}

} // namespace corvane
