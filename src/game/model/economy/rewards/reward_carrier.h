#pragma once

#include "game/model/economy/rewards/reward_object.h"

// The rewards of the carrier base: its platforms, turrets, shield time and raid stakes, and a building that is only
// shown. The server picks the platform of a random reward and the turret of a box; the client reads the providers only
// to show what they can give.

namespace corvane {

// Shown, never granted.
class RewardBuilding final : public IRewardObject {
public:
    bool IsBuilding = false;
    bool IsGained = false;
    bool UseRomanLevel = false;
    int32_t Level = 0;
    // Seconds.
    int32_t Time = 0;
    std::optional<std::vector<std::string>> DescriptionParameters;

    // The key itself without parameters.
    std::string DescriptionFormattedLocalized() const;

    static void Describe(Fields<RewardBuilding>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

class RewardCarrierShield final : public IRewardObject {
public:
    // Seconds of shield.
    int32_t ShieldTime = 0;

    static void Describe(Fields<RewardCarrierShield>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

// The stakes of a raid.
class RewardRobbery final : public IRewardObject {
public:
    int32_t Gold = 0;
    int32_t TechPoints = 0;

    static void Describe(Fields<RewardRobbery>& f);
};

class RewardBasePlatform : public IRewardObject {
public:
    // The carrier stage that a shop item with this reward opens; -1 for none.
    int16_t StageIndex = -1;
    // The most platforms the carrier may hold for the shop item to apply.
    int16_t MaxStageCount = 32767;

    static void Describe(Fields<RewardBasePlatform>& f);

protected:
    RewardBasePlatform() = default;
};

class RewardPlatformEntry final : public Object {
public:
    PlatformProviderLinkSafe Platform;
    // The server's chance weight; the client never reads it.
    float Weight = 0;

    static void Describe(Fields<RewardPlatformEntry>& f);
};

// A platform drawn by weight from its providers. The client reads the providers only to show the level and
// hit-point ranges that the reward can yield at the player's progress and core level.
class RewardPlatform final : public RewardBasePlatform {
public:
    std::vector<Ptr<RewardPlatformEntry>> Platforms;

    using IRewardObject::GetSlotData;
    Ptr<UnislotData> GetSlotData(int32_t progress, int32_t coreLevel, const PopupInfoBuyData* buyData) const;
    // The stats configs of the covering bands that fit a rank and level the reward can give; all of them when none
    // fits.
    std::vector<PlatformStatsConfigLinkSafe> FindPlatforms(int32_t progress, int32_t coreLevel) const;

    static void Describe(Fields<RewardPlatform>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

// One given platform.
class RewardSinglePlatform final : public RewardBasePlatform {
public:
    PlatformConfigLinkSafe Platform;
    PlatformStatsConfigLinkSafe Stats;

    // A shop sells it in buy mode; an offer that shows it beside others hides the way to the editor.
    Ptr<UnislotData> GetSlotData(bool buyMode, bool hideToEditorButton) const;
    using IRewardObject::GetSlotData;

    static void Describe(Fields<RewardSinglePlatform>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

// A turret of the box's rank that the player does not own yet; once the player owns all of them at the carrier's core
// level, the provider's alternative stands in.
class RewardTurretBox final : public IRewardObject {
public:
    TurretProviderLinkSafe TurretProvider;

    // No turret of the box's rank remains at that core level.
    bool HasAllTurrets(int32_t coreLevel) const;
    bool NeedAlternativeReward() const override;
    Ptr<IRewardObject> GetAlternativeReward() const override;
    // The box's own alternative while it applies at the current core level, else the provider's when every turret
    // is owned at this one.
    Ptr<IRewardObject> GetAlternativeRewardByCoreLevel(int32_t coreLevel) const;
    // The box as the carrier core window shows it for a chosen core level.
    Ptr<UnislotData> GetSlotDataByCoreLevel(int32_t coreLevel) const;

    static void Describe(Fields<RewardTurretBox>& f);

protected:
    Ptr<UnislotData> GetSlotDataInternal(const PopupInfoBuyData* buyData) const override;
};

} // namespace corvane
