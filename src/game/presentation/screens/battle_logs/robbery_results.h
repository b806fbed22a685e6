#pragma once

#include "engine/scene/component.h"
#include "game/ground/connection/data/battle_log_records.h"

#include <vector>

namespace corvane {

class Image;
class Label;
class SpriteRenderer;

// The coins and tech points that a raid took or won. `attack` is true when they are the player's gain (the player's
// own raid, or a revenge), false when they are the player's loss.
class RobberyCurrencyResult final : public Component {
public:
    static void Describe(Fields<RobberyCurrencyResult>& f);

    void SetData(int32_t gold, int32_t techPoints, bool attack) const;
    void SetData(const PVPLogMission& logMission, bool attack) const;
    void SetData(const RevengeResult& revengeResult, bool attack) const;

    // "+{0}" or "-{0}" with the value, and the plain number for 0.
    static std::string Amount(int32_t value, bool attack);

private:
    Ref<Label> _gold;
    Ref<Label> _techPoints;
    Ref<Label> _caption;
};

// One mark for each stage of a raided carrier: its platform destroyed, standing, or not in the raid.
class RobberyPlatformResult final : public Component {
public:
    static void Describe(Fields<RobberyPlatformResult>& f);

    void SetData(PlatformDestroyedInfo destroyedPlatforms, bool attack) const;

    // The mark of one stage, from the battle logs' look.
    static AssetId<Sprite> Mark(PlatformDestroyedInfo destroyedPlatforms, int32_t stage, bool attack);

private:
    // In stage order; either may be shorter than the stage count.
    std::vector<Ref<Image>> _images;
    std::vector<Ref<SpriteRenderer>> _renderers;
};

} // namespace corvane
