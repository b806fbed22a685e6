#pragma once

#include "base/callback.h"
#include "game/ground/connection/platform_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup.h"

#include <string>
#include <vector>

namespace corvane {

class AnimationPlayer;
class ButtonController;
class CurrencyConfig;
class Image;
class IPlatformData;
class Label;
class PlatformSlot;
class Sprite;

// One energy level of a platform as a star: lit once bought, framed when it is the next to buy.
class PlatformUpgradeStar final : public Component {
public:
    static void Describe(Fields<PlatformUpgradeStar>& f);

    void SetData(bool upgraded, bool nextUpgrade, Ref<PlatformUpgradeStar> nextStar);
    // Holds the clip at that time.
    void SetAnimationPosition(float time);
    void PlayUpgradeAnimation();
    void NextState();
    // Called by an event of the star's clip: frames the following star.
    void UpdateNextStar();

    bool Upgraded() const { return _upgraded; }
    bool Playing() const;

private:
    Ref<AnimationPlayer> _upgradeAnimation;
    Ref<Image> _border;
    Ptr<Sprite> _nextUpgradeBorder;
    Ptr<Sprite> _upgradedBorder;

    // What the clip's event advances.
    Ref<PlatformUpgradeStar> _nextStar;
    bool _upgraded = false;
};

// Buys a platform's next energy level: a star for each level, the energy capacity and damage bonus now with what the
// next level adds, and the price. After an upgrade the new star plays and the two figure blocks pulse.
class PlatformUpgradePopup final : public PopupContent {
public:
    class Data final : public PopupContentData {
    public:
        corvane::PlatformId PlatformId = corvane::PlatformId::Invalid;
        // The opener's refresh, after each upgrade that the server took.
        Action UpdateWindow;
    };

    static void Describe(Fields<PlatformUpgradePopup>& f);

    void BeforeOpen() override;
    void AfterClose() override;
    void OnEnable() override;
    void OnDisable() override;

    void ActionUpgrade();

    const std::vector<Ref<PlatformUpgradeStar>>& Stars() const { return _stars; }

private:
    Ptr<IPlatformData> Platform() const;
    void UpdateUi(bool needAnimation);
    void UpdateCurrency();
    void OnCurrencyChanged(const Ptr<CurrencyConfig>& currency);
    void OnUpgraded(bool success);

    Ref<PlatformSlot> _platformSlot;
    Ref<Image> _platformImage;
    std::vector<Ref<PlatformUpgradeStar>> _stars;
    Ref<ButtonController> _upgradeButton;
    Ref<SceneObject> _energyBlock;
    Ref<SceneObject> _bonusesBlock;
    Ref<SceneObject> _energyFullEffect;
    Ref<SceneObject> _bonusesFullEffect;
    float _blocksScale = 1.15f;
    float _blocksScaleTime = 0.4f;
    Ref<Label> _currentEnergy;
    Ref<Label> _energyGain;
    Ref<Label> _currentDamage;
    Ref<Label> _damageGain;
    Ref<SceneObject> _buttonBlock;
    Ref<SceneObject> _maxLevelBlock;
    std::vector<Ref<SceneObject>> _damageBonusObjects;
    // Plays as a bought level lands.
    SoundEventsChainLink _upgradeSound;
    std::string _popupHeader;
    std::string _notEnouthCurrency;

    bool _upgrading = false;
};

} // namespace corvane
