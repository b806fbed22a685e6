#pragma once

#include "base/math/color.h"
#include "engine/scene/component.h"
#include "game/ground/connection/platform_id.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class Image;
class IPlatformData;
class Label;
class RewardPlatform;
class Sprite;
class TurretConfig;

// A platform's three figures: hit points, class bonus and energy. In edit mode it shows the platform as it would be
// with a proposed turret in one slot, with the class icons that the bonus asks for lit as far as they are met; a
// random platform reward shows the ranges it can give. Each figure opens the popup that explains it.
class PlatformStat final : public Component {
public:
    static void Describe(Fields<PlatformStat>& f);

    // `turretConfig` goes into slot `turretIndex` for the figures; -1 or none leaves the slots as they are.
    void SetData(const IPlatformData& platform, bool isEditMode, Ptr<TurretConfig> turretConfig = nullptr,
                 int32_t turretIndex = -1, bool showHitpoints = true, bool showBonus = true, bool showEnergy = true);
    void SetData(const RewardPlatform& rewardPlatform);
    // Arrows against another platform's hit points and capacity.
    void ShowDifference(const IPlatformData* otherPlatform);
    void SetCanClick(bool canClick);

    void ActionHitpoints();
    void ActionBonus();
    void ActionEnergy();

    void OnEnable() override;
    void OnDisable() override;

    bool CanStatClick() const { return _canStatClick; }

private:
    enum class Figure { Hitpoints = 0, Bonuses = 1, Energy = 2 };

    void DrawBonus(const IPlatformData& platform, bool active);
    void RefreshEnergy();
    void OpenInfo(Figure figure) const;
    Ptr<IPlatformData> OwnedPlatform() const;

    Ptr<Sprite> _upSprite;
    Ptr<Sprite> _downSprite;
    Ref<ButtonController> _hitpointsButton;
    Ref<SceneObject> _hitpointsContainer;
    Ref<Label> _hitpointsLabel;
    std::string _hitpointsTextFormat = "{0}";
    Ref<Image> _hitpointsArrow;
    Ref<ButtonController> _bonusButton;
    Ref<SceneObject> _bonusContainer;
    Ref<Label> _bonusLabel;
    std::string _bonusTextFormat = "{0}";
    Ref<Image> _bonusArrow;
    Ref<Image> _bonusIcon;
    Ptr<Sprite> _damageBonusSprite;
    Ptr<Sprite> _defenceBonusSprite;
    Ref<SceneObject> _classIconsGroup;
    std::vector<Ref<Image>> _classIcons;
    Ref<ButtonController> _energyButton;
    Ref<SceneObject> _energyContainer;
    Ref<Label> _energyLabel;
    std::string _energyTextFormat = "{0}";
    Ref<Image> _energyArrow;
    Color _energyUsableColor = Color::White;
    Color _energyDeficitColor = Color::Red;
    float _bonusDisableColorAlpha = 0.3f;

    PlatformId _platformId = PlatformId::Invalid;
    bool _canStatClick = true;
    bool _isEditMode = false;
    Ptr<TurretConfig> _turretConfig;
    int32_t _turretIndex = -1;
    bool _showEnergy = false;
};

} // namespace corvane
