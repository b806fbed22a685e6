#pragma once

#include "base/math/vector.h"
#include "base/routine.h"
#include "game/ground/windows/window_behaviour.h"

#include <string>
#include <vector>

namespace corvane {

class AnimationPlayer;
class Image;
class Label;
class ParticleEmitter;
class UI3DController;

// Offers to craft a ship or drone that the player does not own yet and can pay for. It opens with an
// ItemConfigPopupData, by itself through the item manager's rules or from a chest's goal check. It glows in the colour
// of the item's rank, and after the rewards of the craft it leads to the item's evolution screen.
class CraftBrobotPopup final : public WindowBehaviour {
public:
    CraftBrobotPopup();

    static void Describe(Fields<CraftBrobotPopup>& f);

    void BeforeOpen() override;
    void AfterClose() override;
    // Closed by the player, the popup is dismissed for good.
    void ActionClose() override;
    // Buys the item's craft shop item, or shows the way to what it lacks.
    void OnOpenClick();
    void StartAnimation();
    void StopAnimation();

    const Ref<Label>& DescText() const { return _descText; }

private:
    Routine Animate();

    Ref<UI3DController> _brobotController;
    Vector3 _shipScale{1, 1, 1};
    Vector3 _droneScale{1, 1, 1};
    Ref<Label> _descText;
    std::string _brobotDescription;
    std::string _shipDescription;
    std::vector<Ref<Image>> _openGlows;
    std::vector<Ref<ParticleEmitter>> _openParticles;
    Ref<AnimationPlayer> _animation;
    std::string _itemsNotEnough;
    std::string _buyMore;
    RoutineHandle _animationRoutine;
};

} // namespace corvane
