#pragma once

#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/button_state.h"
#include "game/presentation/kit/widgets/panels/blocks.h"
#include "game/presentation/screens/tournament/tournament_briefing.h"

#include <map>

namespace corvane {

class AnimationPlayer;
class ButtonController;
class InspectionUniSlot;
class Label;
class PlatformsInfo;
class PriceButton;
class UI3DController;
class UniSlot;

// The tournament briefing's screen: the enemy, what the raid can win, the hangar as a grid of ship slots with the
// bonus ships marked and the owned ones first, a showcase of the bonus ships that rolls them in one after another,
// and play, reroll and the free reroll.
class TournamentBriefingWindow final : public ScreenView<ITournamentBriefingView> {
public:
    static void Describe(Fields<TournamentBriefingWindow>& f);

    void SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country) override;
    void SetEnemyPlatformLevels(const std::vector<UserPlatformInfo>& platforms) override;
    void SetEnemyRating(int32_t rating) override;
    void SetCurrency(int32_t score, int32_t bonus) override;
    void SetRating(int32_t score, int32_t bonus) override;
    void SetRolledShips(const std::vector<Ptr<ShipConfig>>& ships) override;
    void PlayRolledShips(const std::vector<Ptr<ShipConfig>>& ships) override;
    void SetShips(const std::vector<Ptr<TournamentBriefingShip>>& ships) override;
    void SetPlay(bool enabled) override;
    void SetRerollPrice(const Ptr<CurrencyConfig>& currency, int32_t price) override;
    void SetRerollPriceFree() override;
    void SetPlayPrice(const Ptr<CurrencyConfig>& currency, int32_t price) override;
    void SetVideoWatched(bool watched) override;
    void SetFreeReroll(bool active, int32_t left, int32_t max) override;
    void SetFreeTimer(TimeSpan remaining) override;
    void SelectShip(const Ptr<ShipData>& ship) override;

    void ActionView() { ViewEvent(); }
    void ActionReroll() { RerollEvent(); }
    void ActionFree() { FreeEvent(); }
    void ActionPlay() { PlayEvent(); }
    void ActionOpenDrones() { OpenDronesEvent(); }
    void ActionChooseSlot(UniSlot& slot);
    void StopRoll();

    // What the screen shows, for its tests.
    const std::map<ConfigId<ShipConfig>, Ref<InspectionUniSlot>>& HangarSlots() const { return _hangarSlots; }
    const Ref<InspectionUniSlot>& SelectedSlot() const { return _selectedSlot; }
    const Ref<ButtonController>& PlayButton() const { return _playButton; }
    const Ref<PriceButton>& RerollButton() const { return _rerollButton; }
    const Ref<PriceButton>& FreeButton() const { return _freeButton; }
    const ScorePanel& CurrencyPanel() const { return _currency; }
    bool Animating() const { return _animating; }
    bool IsHot(ConfigId<ShipConfig> ship) const;

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    AssetId<Sprite> RatingIcon() const;
    void ClearHangar();
    void SetHot(const Ptr<ShipConfig>& ship, bool value);
    void ClearHot();
    void ShowShip(size_t position, const Ptr<ShipConfig>& ship);
    Ref<AnimationPlayer> Animate(size_t position, const std::string& clip);
    void UpdateRerollButtonState();
    void UpdateFreeButtonState();
    Routine Roll(std::vector<Ptr<ShipConfig>> ships);

    Ref<SceneObject> _hangarHolder;
    // The hangar's slot, which must carry an InspectionUniSlot; without one, the game's 115 slot.
    SceneObjectLink _slotTemplate;
    Ref<ButtonController> _playButton;
    Ref<PriceButton> _rerollButton;
    Ref<PriceButton> _freeButton;
    Ref<Label> _freeTimerText;
    UserBlock _user;
    ScorePanel _currency;
    ScorePanel _rating;
    ScorePanel _enemyRating;
    Ref<PlatformsInfo> _platformsInfo;
    // Shown for the rating while the tournament names no icon of its own.
    SpriteLink _ratingIcon;
    std::vector<Ref<UI3DController>> _shipsHolder;
    std::vector<Ref<AnimationPlayer>> _shipsAnimations;
    std::string _rollClip;
    std::string _emptyClip;
    std::string _shipClip;
    std::string _rerollText;
    std::string _playText;
    std::string _watchText;
    std::string _freeRerollLeftFormat;
    std::string _freeRerollText;
    std::string _freeTimerFormat;

    std::map<ConfigId<ShipConfig>, Ref<InspectionUniSlot>> _hangarSlots;
    std::vector<ConfigId<ShipConfig>> _hotShips;
    Ref<InspectionUniSlot> _selectedSlot;
    RoutineHandle _roll;
    bool _animating = false;
    bool _videoWatched = false;
    bool _isFree = false;
    bool _freeActive = false;
    ButtonState _rerollButtonState = ButtonState::Normal;
    ButtonState _freeButtonState = ButtonState::Normal;
    int32_t _hotActiveSibling = 0;
};

} // namespace corvane
