#pragma once

#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/battleship_menu_type.h"

namespace corvane {

class AnimationPlayer;
class Label;
class TutorialConfig;

// A tappable part of the lobby's carrier: a tap opens the screen of its entry, unless the part waits for an unlock
// tutorial. Its pointer trigger calls ClickTrigger.
class UiBattleShipElement : public Component {
public:
    static void Describe(Fields<UiBattleShipElement>& f);

    BattleshipMenuType Type() const { return _type; }

    void ClickTrigger();
    virtual void CommitClick();
    void PlayPressedSound() const;

protected:
    BattleshipMenuType _type = BattleshipMenuType::None;
    SoundEventsChainLink _soundPressed;
    ConfigLink<TutorialConfig> _tutorialCompleted;
    std::string _warningDescription; // A key, which the warning localises.
};

// A tech-point generator on one of the carrier's stages. A tap collects what the platforms made and shows the amount
// over the generator, with the premium bonus; on a stage that lies destroyed or locked it restores the stages or
// offers the stage instead, and while nothing can be collected it explains the generator.
class UiBattleShipGenerator final : public UiBattleShipElement {
public:
    static constexpr std::string_view DefaultNoBonusText = "<sprite=9>{0}";
    static constexpr std::string_view DefaultWithBonusText = "<sprite=9>{0} <color=#00ff00>+<sprite=9>{1}</color>";

    static void Describe(Fields<UiBattleShipGenerator>& f);

    // The laboratory's currency has reached its limiter's limit.
    static bool IsFullLaboratory();

    void CommitClick() override;
    void PlayCollectSound() const;
    void PlayCollectAnimation();

    void OnEnable() override;

private:
    void ShowCollected(int32_t count, int32_t bonus);

    SoundEventsChainLink _soundCollect;
    Ref<AnimationPlayer> _showCurrencyCountAnimation;
    std::string _showCountAnimationName;
    Ref<AnimationPlayer> _flyCurrencyAnimation;
    Ref<Label> _countText;
    Ref<SceneObject> _bonusContainer;
    std::string _noBonusText{DefaultNoBonusText};
    std::string _withBonusText{DefaultWithBonusText};
};

} // namespace corvane
