#pragma once

#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"

#include <vector>

namespace corvane {

class AnimationPlayer;
class Image;
class Label;
class PlatformSlot;
class PlatformStat;
class PremiumFeatureItem;

// What an active premium subscription gives: a one-time reward, a daily one, a total, and its features. One tap
// leaves it.
class PremiumRewardsPopupItem final : public RewardPopupItem {
public:
    using Data = PremiumRewardsPopupItemData;

    static void Describe(Fields<PremiumRewardsPopupItem>& f);

    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    bool Finished() const override { return true; }

private:
    Ref<SceneObject> _verdiumFeaturesContainer;
    Ref<SceneObject> _overdriveFeaturesContainer;
    SceneObjectLink _featureLine;
    Ref<SceneObject> _oneTimeReward;
    Ref<SceneObject> _fullTimeReward;
    Ref<Label> _oneTimeText;
    Ref<Label> _dailyText;
    Ref<Label> _fullTimeText;
    Ref<Label> _header;
    std::string _oneTimeCount;
    std::string _dailyCount;
    std::string _totalCount;
    std::string _oneTimeKey;
    std::string _dailyKey;
    std::string _totalKey;
    std::string _premiumHeader;
    std::string _middleOfferHeader;

    Ptr<Data> _data;
    std::vector<Ref<SceneObject>> _featureList;
};

// A platform won for the carrier, with its level, figures, picture and model; it can lead straight to the platform
// editor. One tap leaves it.
class PlatformRewardPopupItem final : public RewardPopupItem {
public:
    using Data = PlatformRewardPopupItemData;

    static void Describe(Fields<PlatformRewardPopupItem>& f);

    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    bool Finished() const override { return true; }

    // Run by the install button.
    void ActionInstall();

private:
    Ref<PlatformSlot> _platformSlot;
    // The platform's picture: the slot's model is not drawn by the interface's camera.
    Ref<Image> _platformImage;
    SoundEventsChainLink _platformSound;
    Ref<Label> _level;
    Ref<PlatformStat> _platformStat;
    Ref<SceneObject> _installButton;
    std::string _platformLevelFormat;

    Ptr<Data> _data;
};

// What the new core level brings: turret figures, the platforms' production and the next mode. It plays one
// animation first, which a tap ends at once.
class CoreImprovementsRewardPopupItem final : public RewardPopupItem {
public:
    using Data = CoreImprovementsRewardPopupItemData;

    static void Describe(Fields<CoreImprovementsRewardPopupItem>& f);

    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    void StartStep() override;
    void NextStep() override;
    bool Finished() const override { return _finished; }

    void OnDestroy() override { Release(); }

private:
    Routine Animate();

    Ref<Label> _title;
    Ref<Label> _portalInfo;
    Ref<Label> _availableMode;
    Ref<Label> _turretsHitpoints;
    Ref<Label> _turretsDamage;
    Ref<Label> _generatorCapacity;
    Ref<Label> _generatorSpeed;
    Ref<Label> _techpointsLimit;
    Ref<AnimationPlayer> _animation;
    std::string _nextLevelsAvailableString;
    std::string _nextLevelsNotAvailableString;
    std::string _availableModeFormat;
    std::string _turretsHitpointsFormat;
    std::string _turretsDamageFormat;
    std::string _generatorCapacityFormat;
    std::string _generatorSpeedFormat;
    std::string _techpointsLimitFormat;

    Ptr<Data> _data;
    bool _finished = false;
    RoutineHandle _routine;
};

} // namespace corvane
