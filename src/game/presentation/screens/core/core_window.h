/*
 * Declares a window that previews one level at a time, the component its sections are built from,
 * and a small popup with its own labels. CoreWindow keeps the previewed level as shared state and
 * holds the sections as a list of CoreUiBlock. A block has no pointer back to the window: it
 * carries its own list of method calls, so the link between a section and the code that refreshes
 * it lies in those calls.
 */
#pragma once

#include "base/callback.h"
#include "base/math/color.h"
#include "engine/scene/component.h"
#include "engine/tweens/ease.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/economy/rewards/reward_result_base.h"

#include <string>
#include <vector>

namespace corvane {

// These types appear below only inside Ref, Ptr and function signatures, so their names are enough
// here. A source file that reaches into one of them has to include its header.
class AbilityConfig;
class ButtonController;
class CanvasGroup;
class IRewardObject;
class Label;
class ModePointData;
class UniSlot;

// One section of the core screen that fades out, refreshes and fades back in when the previewed level changes.
class CoreUiBlock final : public Component {
public:
    static void Describe(Fields<CoreUiBlock>& f);

    void UpdateBlock();
    // Returns a reference to the member, without a copy, so it must not be kept longer than the
    // block itself.
    const Ref<CanvasGroup>& GetCanvasGroup() const { return _canvasGruop; }

private:
    // A list, so one block can hold several calls, or none at all.
    std::vector<MethodCall> _updateEvent;
    Ref<CanvasGroup> _canvasGruop;
};

// The carrier's core: what the next levels bring to the turrets, the generator and the laboratory, and the evolution to
// the next level once the story's progress and the chapter's stars allow it. The server raises the level.
class CoreWindow final : public ScreenBehaviour {
public:
    static void Describe(Fields<CoreWindow>& f);

    void NextAction();
    void PrevAction();
    // Leaves through the inherited ActionClose, so the back button and any other close share one
    // path.
    void BackAction() { ActionClose(); }
    void EvoluteAction();
    void CollectStarsAction();
    void OnAbilitiesAction();

    // None of these five takes a level, so a caller cannot choose one through them; the level on
    // show can be read from SelectedCoreLevel().
    void UpdateTurretsStats();
    void UpdateGeneratorStats();
    void UpdateLabStats();
    void UpdateRewards();
    void UpdateControls();

    // These three are static and cannot see the level selected in a window, so the caller must
    // pass both ends of the range. Each returns its vector by value, which the caller may then
    // change freely.
    static std::vector<Ptr<IRewardObject>> GetFakeRewards(int32_t from, int32_t to);
    static std::vector<Ptr<AbilityConfig>> GetAbilityRewards(int32_t from, int32_t to);
    static std::vector<Ptr<IRewardObject>> GetCoreRewards(int32_t from, int32_t to);

    int32_t SelectedCoreLevel() const { return _selectedCoreLevel; }
    // Where the collect-stars button leads.
    static Ptr<ModePointData> StarsPoint();

protected:
    void OnCreate() override;
    void BeforeOpen() override;

private:
    void UpdateUi(bool animate);
    void UpdateButtons();
    void UpdateContent(bool animate);
    void AnimationUiBlocks(bool animate);
    void OnUpgraded(const RewardResultBase::List& results);
    void OpenEvolutionPopup(int32_t level, const RewardResultBase::List& results);
    void OnEvolutionClosed();
    void AddSlot(const Ptr<Object>& item, const Ptr<UnislotData>& data);

    int32_t _selectedCoreLevel = 0;
    int32_t _oldCoreLevel = 0;
    std::vector<Ref<CoreUiBlock>> _uiBlocks;
    SceneObjectLinkSafe _unislotPrefab;

    SoundEventsChainLink _showBlockSound;
    Ref<SceneObject> _buttonsContainer;
    Ref<SceneObject> _evoluteRequiremets;
    Ref<ButtonController> _collectStarsButton;
    Ref<ButtonController> _evoluteButton;
    Ref<ButtonController> _nextButton;
    Ref<ButtonController> _prevButton;
    Ref<CanvasGroup> _nextCanvas;
    Ref<CanvasGroup> _prevCanvas;
    Ref<SceneObject> _abilitiesButton;
    Ref<SceneObject> _mainContent;
    Ref<SceneObject> _maxLevelContent;
    Ref<Label> _title;
    Ref<Label> _turretsHitpoints;
    Ref<Label> _turretsDamage;
    Ref<Label> _platformLevel;
    Ref<Label> _generatorCapacity;
    Ref<Label> _generatorSpeed;
    Ref<Label> _techpointsLimit;
    Ref<Label> _generatorQuestReward;
    Ref<SceneObject> _rewardsContainer;
    SceneObjectLink _corePrefab;
    std::string _evolutionClip;
    int32_t _ui3DControllerIndex = 0;
    float _delay = 0.05f;
    float _duration = 0.15f;
    Ease _easeOut = Ease::OutQuad;
    Ease _easeIn = Ease::InQuad;
    // A fraction of full opacity: 0.4 leaves a button dimmed to 40 percent but still visible.
    float _disabledButtonAlpha = 0.4f;
    // Both colours start as white, so the two states look alike until one of them is given another
    // value.
    Color _beforeEvolutionTextColor = Color::White;
    Color _afterEvolutionTextColor = Color::White;
    std::vector<int32_t> _forceOpenStoryMapLevels;
    std::string _titleFormat = "{0}";
    // Placeholders count from zero: with 100 and 20 this pattern gives "100 +20". A replacement
    // text should keep both, or one of the numbers is lost.
    std::string _turretsHitpointsFormat = "{0} +{1}";
    std::string _turretsDamageFormat = "{0} +{1}";
    std::string _platformLevelFormat = "{0}";
    std::string _generatorCapacityFormat = "{0} +{1}";
    std::string _generatorSpeedFormat = "{0} +{1}";
    std::string _techpointsLimitFormat = "{0} +{1}";
    std::string _generatorQuestRewardFormat = "{0} +{1}";
    // With 3 and 5 this gives "3/5".
    std::string _evoluteButtonFormat = "{0}/{1}";
    std::string _collectStarsKey;
    std::string _defeatBossKey;
    std::string _noEnoughProgressFormat = "{0}";
    std::string _noEnoughStars;
    std::string _popupsTitle;
    std::string _coreLevelEvolutionFormat = "{0}";

    Ref<UniSlot> _unislot;
    bool _upgrading = false;
};

// What the carrier's tech-point generator holds and makes at the core's level, and whether the butler works it.
class GeneratorDescriptionPopup final : public PopupContent {
public:
    static void Describe(Fields<GeneratorDescriptionPopup>& f);

    void BeforeOpen() override;
    void ActionOpenButler();

private:
    Ref<Label> _capacityLabel;
    // Takes a single value, unlike the format of the same name in CoreWindow, which takes two; the
    // texts are not interchangeable.
    std::string _capacityFormat = "{0}";
    Ref<Label> _speedLabel;
    std::string _speedFormat = "{0}";
    Ref<SceneObject> _improveBlock;
    std::string _popupHeader;
    Ref<SceneObject> _butlerPanel;
};

} // namespace corvane
