#pragma once

#include "base/routine_runner.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/screens/dice_board/game_board_presenter.h"

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class ButtonController;
class LobbyOfferItem;
class ProgressBar;
class RectTransform;

// The dice board's screen over its sub-scene: the time left, the boxes to open, the amulet parts, the roll buttons
// with their prices, the die, and up to two offers of the event.
class DedurazudGameBoardScreen final : public ScreenView<IDedurazudGameBoardView> {
public:
    static void Describe(Fields<DedurazudGameBoardScreen>& f);

    void OnCreate() override;

    void LoadMap(ConfigId<SceneConfig> scene, Callback<void(IDedurazudGameBoardMapView&)> callback) override;
    void SetRemaining(TimeSpan remaining) override;
    void SetBoxCount(int32_t value) override;
    void SetAmuletCount(int32_t count) override;
    void SetAmuletProgress(int32_t value, int32_t max) override;
    void SetRollDicePrice(int32_t index, ConfigId<CurrencyConfig> currency, int32_t value) override;
    void RollDice(int32_t value) override;
    void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) override;

    void ActionRollDice(int32_t index);
    void ActionCraftAmulet();
    void ActionOpenAmuletPartInfo();
    void ActionOpenRules();
    void ActionOpenBoxes();
    void ActionOpenQuests();

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    Routine RollDiceRoutine(int32_t value);
    void ClearOffers();

    int32_t _maxVisibleOffers = 2;
    Ref<RectTransform> _offersContainer;
    Ref<Label> _timer;
    TextMeshPanel _boxCount;
    Ref<Label> _amuletCount;
    Ref<ProgressBar> _amuletProgressBar;
    Ref<SceneObject> _amuletGroup;
    Ref<SceneObject> _amuletProgressGroup;
    Ref<SceneObject> _rollDiceGroup;
    std::vector<Ref<ButtonController>> _rollDiceButtons;
    Ref<SceneObject> _diceGroup;
    Ref<AnimationPlayer> _diceAnimation;
    std::vector<Ptr<AnimationClip>> _rollDiceClips;
    std::vector<std::string> _rollDiceClipNames; // For the faces 1, 2 and on.

    RoutineHandle _rollDiceRoutine;
    std::vector<Ref<LobbyOfferItem>> _offerItems;
};

} // namespace corvane
