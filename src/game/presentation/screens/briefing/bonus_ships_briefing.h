#pragma once

#include "base/routine_runner.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/screens/briefing/briefing_ship.h"

#include <map>
#include <vector>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class ButtonController;
class Label;
class RectTransform;
class ShipConfig;
class ShipData;
class UI3DController;
class UniSlot;
class UnislotData;

// The screen of a mode's briefing whose points pay more for the day's bonus ships, as the patrol's and the survey's:
// the title, the point's rewards and the bonus ship's, the fleet with the bonus ships lit and the owned ones among them
// first, and the displays of the bonus ships, which roll in one after another after a reroll, each waiting for its
// animation. The fleet's slots are spawned from the shared slot template.
class BonusShipsBriefing : public ScreenBehaviour {
public:
    static void Describe(Fields<BonusShipsBriefing>& f);

    // What the screen shows, for its tests.
    Ref<UniSlot> ShipSlot(const ShipConfig& ship) const;
    Ref<UniSlot> SelectedSlot() const { return _selectedSlot; }
    const std::vector<Ref<UniSlot>>& RewardSlots() const { return _rewards; }
    const Ref<ButtonController>& RerollButton() const { return _rerollButton; }
    const Ref<Label>& Title() const { return _title; }
    bool Rolling() const { return static_cast<bool>(_rollRoutine); }

protected:
    // Whether a ship that was chosen before the fleet was laid out anew is told again as chosen.
    enum class Rechoice { Quiet, Told };

    // What the screen tells its presenter.
    virtual void ShipChosen(const Ptr<ShipData>& ship) = 0;
    virtual void BonusShipMarked(const Ptr<ShipConfig>& ship, bool value) = 0;
    // The rerolls wait while the bonus ships roll in.
    virtual void EnableRerolls(bool enabled) = 0;

    void ShowTitle(const std::string& title);
    // Each slot shows the reward of its place or hides; `mark` sets what the slot's data says of it.
    static void ShowRewards(const std::vector<Ref<UniSlot>>& slots, const std::vector<IRewardObjectLink>* rewards,
                            const std::function<void(UnislotData&)>& mark);
    void ShowShips(const std::vector<Ptr<BriefingShip>>& ships, Rechoice rechoice);
    void ChooseShip(const Ptr<ShipData>& ship);
    void ShowBonusShips(const std::vector<Ptr<ShipConfig>>& ships);
    // `each` runs once for every ship revealed.
    void RollBonusShips(const std::vector<Ptr<ShipConfig>>& ships, Action each);
    void AfterClose() override;

    Ref<Label> _title;
    std::vector<Ref<UniSlot>> _rewards;
    std::vector<Ref<UniSlot>> _promoRewards;
    Ref<ButtonController> _rerollButton;
    std::string _rerollText;

private:
    void ClearShipSlots();
    void ActionChooseSlot(const Ref<UniSlot>& slot);
    void SetHot(const Ptr<ShipConfig>& shipConfig, bool value);
    void ClearHot();
    void ShowDisplay(size_t index, const Ptr<ShipConfig>& ship);
    Ref<AnimationPlayer> Animate(size_t index, const Ptr<AnimationClip>& clip);
    void StopRoll();
    Routine Roll(std::vector<Ptr<ShipConfig>> ships, Action each);

    Ref<RectTransform> _shipsContainer;
    std::vector<Ref<UI3DController>> _shipsHolder;
    std::vector<Ref<AnimationPlayer>> _shipsAnimations;
    Ptr<AnimationClip> _rollClip;
    Ptr<AnimationClip> _emptyClip;
    Ptr<AnimationClip> _shipClip;

    RoutineHandle _rollRoutine;
    std::map<uint32_t, Ref<UniSlot>> _shipSlots;
    int32_t _hotActiveSibling = 0;
    Ref<UniSlot> _selectedSlot;
};

} // namespace corvane
