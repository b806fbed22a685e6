/*
 * Previews what the coming levels of the core bring and carries out the upgrade to the next one.
 * _selectedCoreLevel is the level on show and starts one above the current level; the arrows move
 * it, and UpdateUi then redraws the buttons, the title and the blocks, each block refreshing
 * itself through the calls in its _updateEvent. An upgrade runs from EvoluteAction through
 * OnUpgraded to the evolution popup, and OnEvolutionClosed chooses where the player goes next. The
 * generator popup at the end shows the figures of the current level.
 */
#include "game/presentation/screens/core/core_window.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/bonuses/butler_config.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/star_reward_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/map_mode_data.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/butler/butler_popups.h"
#include "game/presentation/screens/butler/butler_screen.h"
#include "game/presentation/screens/debriefing/abilities_popup.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<CoreUiBlock, CoreWindow, GeneratorDescriptionPopup> registered;

// Long enough that only the answer takes the loading window down.
constexpr float UpgradeLoadSeconds = 999999;

using Extensions::Show;

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

// Without a turret manager both this and MaxCoreLevel give 1, so the core counts as being at its
// highest level and the window shows its max-level content.
int32_t CurrentCoreLevel() {
    const Ref<ITurretManager> turrets = AppController::Turret();
    return turrets ? turrets->CoreLevel() : 1;
}

int32_t MaxCoreLevel() {
    const Ref<ITurretManager> turrets = AppController::Turret();
    return turrets ? turrets->MaxCoreLevel() : 1;
}

int32_t Progress() {
    const Ref<IModeManager> modes = AppController::Mode();
    return modes ? modes->Progress() : 0;
}

// The stars of a chapter as the core's rule counts them: the story's own.
int32_t ChapterStars(int32_t chapter) {
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IModeData> story = modes ? modes->Mode(MechanicConfig::Instance()->StoryModeConfig.Id()) : nullptr;
    return story ? story->GetStars(chapter) : 0;
}

// Callers must test the result for null, which stands for a missing generator config as well as
// for a level without a row.
const TechCurrencyGeneratorEntry* GeneratorRow(int32_t level) {
    const Ptr<TechCurrencyGeneratorConfig> generator = MechanicConfig::Instance()->TechCurrencyGenerator.Load();
    return generator ? generator->GetParams(level) : nullptr;
}

// Rounds to the nearest whole number, halves away from zero: 12.5 becomes 13, where a plain cast
// would give 12.
int32_t Whole(float value) {
    return static_cast<int32_t>(std::lround(value));
}

// The smallest core level at which an ability of the list applies; none without abilities.
std::optional<int32_t> FirstAbilityLevel() {
    // Stays empty when the list has no usable entry, which is different from a lowest level of 0:
    // the abilities button is then hidden whatever the core's level.
    std::optional<int32_t> first;
    for (const auto& item : OrEmpty(CarrierMechanicsConfig::Instance()->AbilityList))
        if (item)
            first = first ? std::min(*first, item->MinCoreLevel) : item->MinCoreLevel;
    return first;
}

} // namespace

void CoreUiBlock::Describe(Fields<CoreUiBlock>& f) {
    f("_updateEvent", &CoreUiBlock::_updateEvent);
    f("_canvasGruop", &CoreUiBlock::_canvasGruop);
}

// Runs the calls in the order of the list, so a later one can rely on what an earlier one has set.
void CoreUiBlock::UpdateBlock() {
    for (const MethodCall& call : _updateEvent)
        call();
}

void CoreWindow::Describe(Fields<CoreWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_uiBlocks", &CoreWindow::_uiBlocks);
    f("_unislotPrefab", &CoreWindow::_unislotPrefab);
    f("_showBlockSound", &CoreWindow::_showBlockSound);
    f("_buttonsContainer", &CoreWindow::_buttonsContainer);
    f("_evoluteRequiremets", &CoreWindow::_evoluteRequiremets);
    f("_collectStarsButton", &CoreWindow::_collectStarsButton);
    f("_evoluteButton", &CoreWindow::_evoluteButton);
    f("_nextButton", &CoreWindow::_nextButton);
    f("_prevButton", &CoreWindow::_prevButton);
    f("_nextCanvas", &CoreWindow::_nextCanvas);
    f("_prevCanvas", &CoreWindow::_prevCanvas);
    f("_abilitiesButton", &CoreWindow::_abilitiesButton);
    f("_mainContent", &CoreWindow::_mainContent);
    f("_maxLevelContent", &CoreWindow::_maxLevelContent);
    f("_title", &CoreWindow::_title);
    f("_turretsHitpoints", &CoreWindow::_turretsHitpoints);
    f("_turretsDamage", &CoreWindow::_turretsDamage);
    f("_platformLevel", &CoreWindow::_platformLevel);
    f("_generatorCapacity", &CoreWindow::_generatorCapacity);
    f("_generatorSpeed", &CoreWindow::_generatorSpeed);
    f("_techpointsLimit", &CoreWindow::_techpointsLimit);
    f("_generatorQuestReward", &CoreWindow::_generatorQuestReward);
    f("_rewardsContainer", &CoreWindow::_rewardsContainer);
    f("_corePrefab", &CoreWindow::_corePrefab);
    f("_evolutionClip", &CoreWindow::_evolutionClip);
    f("_ui3DControllerIndex", &CoreWindow::_ui3DControllerIndex);
    f("_delay", &CoreWindow::_delay);
    f("_duration", &CoreWindow::_duration);
    f("_easeOut", &CoreWindow::_easeOut);
    f("_easeIn", &CoreWindow::_easeIn);
    f("_disabledButtonAlpha", &CoreWindow::_disabledButtonAlpha);
    f("_beforeEvolutionTextColor", &CoreWindow::_beforeEvolutionTextColor);
    f("_afterEvolutionTextColor", &CoreWindow::_afterEvolutionTextColor);
    f("_forceOpenStoryMapLevels", &CoreWindow::_forceOpenStoryMapLevels);
    f("_titleFormat", &CoreWindow::_titleFormat);
    f("_turretsHitpointsFormat", &CoreWindow::_turretsHitpointsFormat);
    f("_turretsDamageFormat", &CoreWindow::_turretsDamageFormat);
    f("_platformLevelFormat", &CoreWindow::_platformLevelFormat);
    f("_generatorCapacityFormat", &CoreWindow::_generatorCapacityFormat);
    f("_generatorSpeedFormat", &CoreWindow::_generatorSpeedFormat);
    f("_techpointsLimitFormat", &CoreWindow::_techpointsLimitFormat);
    f("_generatorQuestRewardFormat", &CoreWindow::_generatorQuestRewardFormat);
    f("_evoluteButtonFormat", &CoreWindow::_evoluteButtonFormat);
    f("_collectStarsKey", &CoreWindow::_collectStarsKey);
    f("_defeatBossKey", &CoreWindow::_defeatBossKey);
    f("_noEnoughProgressFormat", &CoreWindow::_noEnoughProgressFormat);
    f("_noEnoughStars", &CoreWindow::_noEnoughStars);
    f("_popupsTitle", &CoreWindow::_popupsTitle);
    f("_coreLevelEvolutionFormat", &CoreWindow::_coreLevelEvolutionFormat);
    f.Method("NextAction", &CoreWindow::NextAction);
    f.Method("PrevAction", &CoreWindow::PrevAction);
    f.Method("BackAction", &CoreWindow::BackAction);
    f.Method("EvoluteAction", &CoreWindow::EvoluteAction);
    f.Method("CollectStarsAction", &CoreWindow::CollectStarsAction);
    f.Method("OnAbilitiesAction", &CoreWindow::OnAbilitiesAction);
    // Nothing in this class calls the five Update methods below directly; they are registered by
    // name so that a block's _updateEvent can reach them. Renaming one here without the data that
    // refers to it would cut that tie.
    f.Method("UpdateTurretsStats", &CoreWindow::UpdateTurretsStats);
    f.Method("UpdateGeneratorStats", &CoreWindow::UpdateGeneratorStats);
    f.Method("UpdateLabStats", &CoreWindow::UpdateLabStats);
    f.Method("UpdateRewards", &CoreWindow::UpdateRewards);
    f.Method("UpdateControls", &CoreWindow::UpdateControls);
}

// The window passes the level before and the level reached, such as 4 and 5, to get what that step
// brings. The two methods below take their range in the same way.
std::vector<Ptr<IRewardObject>> CoreWindow::GetFakeRewards(int32_t from, int32_t to) {
    return ArsenalUtility::GetAvailableFakeRewards(from, to);
}

std::vector<Ptr<AbilityConfig>> CoreWindow::GetAbilityRewards(int32_t from, int32_t to) {
    return ArsenalUtility::GetAvailableAbilities(from, to);
}

std::vector<Ptr<IRewardObject>> CoreWindow::GetCoreRewards(int32_t from, int32_t to) {
    return ArsenalUtility::GetAvailableRewards(from, to);
}

void CoreWindow::OnCreate() {
    ScreenBehaviour::OnCreate();
    // The slot component is looked up once on the prefab and copied for each reward. Without a
    // valid prefab _unislot stays empty, and AddSlot then adds nothing.
    if (const Ref<SceneObject> original = _unislotPrefab.Id().Valid() ? _unislotPrefab.Config() : nullptr)
        _unislot = original->GetComponent<UniSlot>();
}

void CoreWindow::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    // Cleared at each opening, so an upgrade whose answer did not arrive during an earlier one
    // does not block the button for good.
    _upgrading = false;
    // The level at opening is kept apart from the current one, because OnEvolutionClosed has to
    // know which level the player came from after the upgrade has changed it.
    _oldCoreLevel = CurrentCoreLevel();
    // The preview starts at the level that an upgrade would give. At the highest level this points
    // one past the end, but UpdateContent then hides the blocks that would use it.
    _selectedCoreLevel = _oldCoreLevel + 1;
    UpdateUi(false);
}

void CoreWindow::UpdateUi(bool animate) {
    UpdateButtons();
    SetText(_title, Args(LocalizedOrKey(_titleFormat), _selectedCoreLevel));
    UpdateContent(animate);
}

// Sets the buttons by the state of the current core, not of the previewed level; the previewed
// level decides only how far the arrows can go.
void CoreWindow::UpdateButtons() {
    const int32_t core = CurrentCoreLevel();
    const std::optional<CoreLevel> next = ArsenalUtility::GetNextCoreLevel(core);
    const Ref<IModeManager> modes = AppController::Mode();
    // The chapter is null when there is no next level, so open being true also proves that next
    // holds a value. The later uses of next rely on this.
    const Ptr<ChapterData> chapter = next && modes ? modes->GetChapter(next->Chapter) : nullptr;
    const bool upgrade = ArsenalUtility::IsUpgradeAvailable(core, Progress());
    const bool open = chapter && !chapter->Locked();

    const std::optional<int32_t> firstAbility = FirstAbilityLevel();
    Show(_abilitiesButton, firstAbility && core >= *firstAbility);
    Show(_evoluteButton, open);
    if (_evoluteButton) {
        _evoluteButton->SetState(upgrade ? ButtonState::GlowEffect : ButtonState::Disabled);
        _evoluteButton->SetEnabled(upgrade);
    }
    // The evolve button and this one are both visible when the chapter is open but the upgrade is
    // not yet available; this one alone remains while the chapter is locked, with the text about
    // the boss.
    Show(_collectStarsButton, !(upgrade && open));
    if (_collectStarsButton)
        _collectStarsButton->SetText(LocalizedOrKey(open ? _collectStarsKey : _defeatBossKey));
    // The preview moves between the level after the current one and the highest. With the core at
    // 4 and a maximum of 10 it runs from 5 to 10: the previous button works from 6 on, the next
    // button up to 9.
    const bool nextEnabled = _selectedCoreLevel < MaxCoreLevel();
    const bool prevEnabled = core + 1 < _selectedCoreLevel;
    for (const auto& [button, canvas, enabled] :
         {std::tuple{_nextButton, _nextCanvas, nextEnabled}, std::tuple{_prevButton, _prevCanvas, prevEnabled}}) {
        if (button)
            button->SetEnabled(enabled);
        if (canvas)
            canvas->Alpha = enabled ? 1 : _disabledButtonAlpha;
    }
    if (!open || !_evoluteButton)
        return;
    const std::optional<CoreLevel> current = ArsenalUtility::GetCoreLevel(core);
    // Stars already spent on the current level are taken off both numbers when the next level
    // belongs to the same chapter. If the current level needs 10, the next 25 and the player has
    // 18, the button shows 8 of 15. For a new chapter the base is 0.
    const int32_t base = current && current->Chapter == next->Chapter ? current->MinStarCount : 0;
    const Ptr<StarRewardConfig> starReward = MechanicConfig::Instance()->GetStarReward(next->Chapter);
    _evoluteButton->SetText(Args(LocalizedOrKey(_evoluteButtonFormat), ChapterStars(next->Chapter) - base,
                                 next->MinStarCount - base, starReward ? starReward->CurrencyIndex : 0));
}

// At the highest level there is nothing left to preview, so the blocks are not refreshed at all
// and another panel takes their place.
void CoreWindow::UpdateContent(bool animate) {
    const bool below = CurrentCoreLevel() < MaxCoreLevel();
    Show(_mainContent, below);
    Show(_maxLevelContent, !below);
    if (below)
        AnimationUiBlocks(animate);
}

// Each block fades out, changes its content while invisible and fades back in, so the player does
// not see texts and slots being swapped. Without animation, or without a canvas group to fade, the
// content changes at once.
void CoreWindow::AnimationUiBlocks(bool animate) {
    for (size_t i = 0; i < _uiBlocks.size(); ++i) {
        const Ref<CoreUiBlock>& block = _uiBlocks[i];
        if (!block)
            continue;
        const Ref<CanvasGroup> group = block->GetCanvasGroup();
        if (!group || !animate) {
            block->UpdateBlock();
            continue;
        }
        // The start is staggered by the block's index: with a delay of 0.1 seconds the first block
        // starts at once and the third after 0.2. An empty entry in the list still takes up its
        // turn.
        Tweens::Fade(group, 0, _duration)
            ->SetDelay(_delay * static_cast<float>(i))
            ->SetEase(_easeOut)
            ->OnComplete({this, [this, block, group] {
                              // The refresh reads _selectedCoreLevel now, not when the button was
                              // pressed, so after several quick taps the blocks show the level
                              // chosen last.
                              block->UpdateBlock();
                              Tweens::Fade(group, 1, _duration)
                                  ->SetEase(_easeIn)
                                  ->OnStart({this, [this] {
                                                 // Played as the block begins to reappear, hence once
                                                 // for each animated block and not once for the whole
                                                 // change.
                                                 if (_showBlockSound)
                                                     if (const Ref<ISoundManager> sounds = AppController::Sound())
                                                         sounds->Execute(_showBlockSound.Config().Get(),
                                                                         Ref<Object>(this));
                                             }});
                          }});
    }
}

void CoreWindow::UpdateTurretsStats() {
    const Ref<ITurretManager> turrets = AppController::Turret();
    if (!turrets)
        return;
    const int32_t s = _selectedCoreLevel;
    // The values are rounded before they are subtracted, so that the numbers on the label add up.
    // For 100.4 and 101.6 the label gets 100 and a gain of 2, though the exact gain is 1.2.
    const int32_t h0 = Whole(turrets->GetMiddleHitpoints(s - 1));
    const int32_t h1 = Whole(turrets->GetMiddleHitpoints(s));
    const int32_t d0 = Whole(turrets->GetMiddleDamage(s - 1));
    const int32_t d1 = Whole(turrets->GetMiddleDamage(s));
    SetText(_turretsHitpoints, Args(LocalizedOrKey(_turretsHitpointsFormat), h0, h1 - h0));
    SetText(_turretsDamage, Args(LocalizedOrKey(_turretsDamageFormat), d0, d1 - d0));
    // The platform's level is that of the preview itself, written as a Roman numeral and without a
    // gain.
    SetText(_platformLevel, Args(LocalizedOrKey(_platformLevelFormat), CommonUtility::ToRomanNumeral(s)));
}

void CoreWindow::UpdateGeneratorStats() {
    const TechCurrencyGeneratorEntry* before = GeneratorRow(_selectedCoreLevel - 1);
    const TechCurrencyGeneratorEntry* after = GeneratorRow(_selectedCoreLevel);
    // Both rows are needed for a gain; if either is missing the labels keep the text they had.
    if (!before || !after)
        return;
    SetText(_generatorCapacity,
            Args(LocalizedOrKey(_generatorCapacityFormat), before->MaxValue, after->MaxValue - before->MaxValue));
    const int32_t speed0 = Whole(before->GetSpeedPerHour());
    const int32_t speed1 = Whole(after->GetSpeedPerHour());
    SetText(_generatorSpeed, Args(LocalizedOrKey(_generatorSpeedFormat), speed0, speed1 - speed0));
}

// Fills in the tech point limit and the generator quest's reward. The limit is compared with the
// safe's present one, while the quest's reward is compared with the level just before the preview.
void CoreWindow::UpdateLabStats() {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> safe = currencies ? currencies->TechPointsSafe() : nullptr;
    const int32_t a = safe ? safe->Limit() : 0;
    const Ptr<CurrencyConfig> config = safe ? safe->Config() : nullptr;
    const Ptr<LimiterConfig> limiter = config ? config->Limiter.Load() : nullptr;
    const int32_t b = limiter ? limiter->GetLimit(_selectedCoreLevel) : 0;
    // The gain spans all levels up to the preview: with a present limit of 500 and 800 at a level
    // three steps ahead, the label gets 500 and 300.
    SetText(_techpointsLimit, Args(LocalizedOrKey(_techpointsLimitFormat), a, b - a));
    const Ref<IQuestManager> quests = AppController::Quests();
    const int32_t q0 = quests ? Whole(quests->GeneratorQuestRewardCount(_selectedCoreLevel - 1)) : 0;
    const int32_t q1 = quests ? Whole(quests->GeneratorQuestRewardCount(_selectedCoreLevel)) : 0;
    // The line appears only when the step changes the reward and leaves one: 5 to 5 hides it, 0 to
    // 5 shows it with a gain of 5.
    Show(_generatorQuestReward, q1 > 0 && q0 != q1);
    if (q1 > 0 && q0 != q1)
        SetText(_generatorQuestReward, Args(LocalizedOrKey(_generatorQuestRewardFormat), q0, q1 - q0));
}

void CoreWindow::UpdateControls() {
    // Only the level right after the current one can be bought. With the core at 4, previewing 5
    // shows the buttons, while 6 shows the requirement text in their place.
    const bool near = _selectedCoreLevel - CurrentCoreLevel() < 2;
    Show(_buttonsContainer, near);
    Show(_evoluteRequiremets, !near);
}

void CoreWindow::AddSlot(const Ptr<Object>& item, const Ptr<UnislotData>& data) {
    if (!_unislot || !_rewardsContainer || !data)
        return;
    const Ref<SceneObject> spawned = Instantiate(Ref<SceneObject>(&_unislot->Node()), _rewardsContainer);
    if (const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr) {
        // The copy is made active before it gets its data, so that it shows even if the prefab's
        // own object is inactive.
        spawned->SetActive(true);
        slot->SetData(item, data, {});
    }
}

void CoreWindow::UpdateRewards() {
    if (!_rewardsContainer)
        return;
    // The children are copied into a list first, because destroying them or moving them to the
    // pool can change the container's own list during the loop.
    for (const Ptr<SceneObject>& child : std::vector<Ptr<SceneObject>>(_rewardsContainer->Children()))
        DestroyOrMoveToPool(Ref<SceneObject>(child.Get()));
    const int32_t s = _selectedCoreLevel;
    // Slots are added in a fixed order: these rewards first, then the abilities, then the core's
    // own rewards. Those of type Hidden get no slot here, but they still count in
    // OnEvolutionClosed, which looks through the unfiltered list.
    for (const Ptr<IRewardObject>& fake : GetFakeRewards(s - 1, s))
        if (fake && fake->Type != RewardType::Hidden)
            AddSlot(fake, fake->GetSlotData());
    for (const Ptr<AbilityConfig>& ability : GetAbilityRewards(s - 1, s))
        if (ability)
            AddSlot(ability, AbilitySlotData(ability));
    for (const Ptr<IRewardObject>& reward : GetCoreRewards(s - 1, s)) {
        if (!reward || reward->Type == RewardType::Hidden)
            continue;
        // What a turret box shows depends on the core's level, so it is asked for the previewed
        // level; its plain slot data would take no account of the preview.
        if (const Ptr<RewardTurretBox> box = reward.As<RewardTurretBox>())
            AddSlot(reward, box->GetSlotDataByCoreLevel(s));
        else
            AddSlot(reward, reward->GetSlotData());
    }
}

// Tests the same limit as UpdateButtons, so a call that does not come from an enabled button
// cannot push the preview past the highest level. PrevAction does the same for the lower end.
void CoreWindow::NextAction() {
    if (_selectedCoreLevel >= MaxCoreLevel())
        return;
    ++_selectedCoreLevel;
    UpdateUi(true);
}

void CoreWindow::PrevAction() {
    if (CurrentCoreLevel() + 1 >= _selectedCoreLevel)
        return;
    --_selectedCoreLevel;
    UpdateUi(true);
}

// Either starts the upgrade or tells the player what is missing. The conditions are worked out
// afresh here, as the stars and progress may have changed since the buttons were last updated.
void CoreWindow::EvoluteAction() {
    const int32_t core = CurrentCoreLevel();
    const std::optional<CoreLevel> next = ArsenalUtility::GetNextCoreLevel(core);
    const Ref<IModeManager> modes = AppController::Mode();
    const Ptr<ChapterData> chapter = next && modes ? modes->GetChapter(next->Chapter) : nullptr;
    if (ArsenalUtility::IsUpgradeAvailable(core, Progress())) {
        // A second tap before the answer must not send a second upgrade; OnUpgraded clears the
        // flag.
        if (_upgrading)
            return;
        _upgrading = true;
        if (const Ref<LobbyManager> lobby = AppController::Lobby()) {
            // Remembers the first story point that the core's level still locks. It has to be
            // looked up before the upgrade, since afterwards that point may no longer count as
            // locked; clearing it first keeps an older point from surviving when none is found.
            lobby->StoryMapPoint = nullptr;
            const Ref<IModeManager> story = AppController::Mode();
            if (const Ref<IModeData> mode =
                    story ? story->Mode(MechanicConfig::Instance()->StoryModeConfig.Id()) : nullptr)
                for (const Ptr<ModePointData>& point : mode->Points())
                    if (point && point->IsLockedByCoreLevel()) {
                        lobby->StoryMapPoint = point;
                        break;
                    }
        }
        LoadWindow::ShowSingle(UpgradeLoadSeconds, {});
        AppController::Turret()->CoreLevelUpgrade({this, &CoreWindow::OnUpgraded});
        return;
    }
    // With enough stars the only thing left to report is missing progress, and nothing is shown if
    // that is met too. In the remaining cases, including that of no next level, the warning about
    // stars comes up.
    if (chapter && next && ChapterStars(next->Chapter) >= next->MinStarCount) {
        if (Progress() < next->MinProgress)
            WarningWindow::Show(Args(LocalizedOrKey(_noEnoughProgressFormat), next->MinProgress), true);
        return;
    }
    WarningWindow::Show(LocalizedOrKey(_noEnoughStars), true);
}

void CoreWindow::OnUpgraded(const RewardResultBase::List& results) {
    _upgrading = false;
    LoadWindow::HideSingle();
    const std::optional<CoreLevel> next = ArsenalUtility::GetNextCoreLevel(_selectedCoreLevel - 1);
    // The popup is opened with the level just reached, so this must come before _selectedCoreLevel
    // moves on.
    OpenEvolutionPopup(_selectedCoreLevel, results);
    _selectedCoreLevel = next ? next->Level : _selectedCoreLevel;
    // Moves the preview past the level just reached. Going from 4 to 5, the selection is 5 and the
    // level after 4 is 5 as well, so the line above leaves it at 5; the current level plus one
    // then makes it 6.
    _selectedCoreLevel = std::max(_selectedCoreLevel, CurrentCoreLevel() + 1);
    UpdateUi(true);
}

// Puts the steps of the celebration together in order: the building with its level before and
// after, the improvements, and last the rewards. For level 5 the two captions are formatted with 4
// and 5, each in its own colour.
void CoreWindow::OpenEvolutionPopup(int32_t level, const RewardResultBase::List& results) {
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    CommonRewardsContainer container;
    container.AddBuilding(
        _corePrefab, _popupsTitle,
        Args(LocalizedOrKey(_coreLevelEvolutionFormat), level - 1, _beforeEvolutionTextColor.ToHexRgba()),
        Args(LocalizedOrKey(_coreLevelEvolutionFormat), level, _afterEvolutionTextColor.ToHexRgba()), _evolutionClip,
        _ui3DControllerIndex);
    auto improvements = Make<CoreImprovementsRewardPopupItemData>();
    improvements->CoreLevel = level;
    improvements->Title = _popupsTitle;
    container.Add(prefabs->CoreImprovementsItem.Id(), std::move(improvements));
    auto rewards = Make<MultiRewardPopupItemData>();
    rewards->Title = _popupsTitle;
    // Results come from the upgrade's answer, whereas the abilities and the fake rewards below are
    // worked out from the level step, as the preview does.
    for (const Ptr<RewardResultBase>& result : results)
        if (result)
            rewards->RewardResults.push_back({result, result->GetSlotData()});
    rewards->AbilityRewards = GetAbilityRewards(level - 1, level);
    for (const Ptr<IRewardObject>& fake : GetFakeRewards(level - 1, level))
        rewards->FakeRewards.push_back(fake);
    container.Add(prefabs->MultiRewardsItem.Id(), std::move(rewards));
    // The upgrade itself is already done at this point; closing the popup only decides which
    // screen follows.
    container.ShowRewards({this, &CoreWindow::OnEvolutionClosed}, false);
}

void CoreWindow::OnEvolutionClosed() {
    // The list holds levels that the player leaves, not those reached: an entry of 3 opens the
    // story map after the upgrade from 3 to 4. This case comes before the butler's, so the map
    // wins if both apply.
    if (CurrentCoreLevel() != _oldCoreLevel &&
        std::ranges::find(_forceOpenStoryMapLevels, _oldCoreLevel) != _forceOpenStoryMapLevels.end()) {
        PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->StoryMapPresenter, false);
        return;
    }
    const std::vector<Ptr<IRewardObject>> fakes = GetFakeRewards(_oldCoreLevel, CurrentCoreLevel());
    const Ptr<ButlerManagerConfig> butler = ButlerManagerConfig::Instance();
    // The butler's unlocking is recognised by the config id of its fake reward among those gained
    // since the window was opened.
    if (butler && std::ranges::any_of(fakes, [&](const Ptr<IRewardObject>& fake) {
            return fake && fake->ConfigId() == butler->FakeReward.Id().Id;
        })) {
        // The window asks to close before the hiring popup is opened, so the popup is not the one
        // that this close is aimed at.
        ActionClose();
        if (const Ref<ButlerPopupPresenterFactory> hiring =
                AppContainerHolder::GetOptional<ButlerPopupPresenterFactory>())
            hiring->Open();
        return;
    }
    ActionClose();
}

// The point of the player's chapter most worth playing for stars: the story's, else the special mode's, else the
// special mode's that waits for a better ship. None when neither mode has data.
Ptr<ModePointData> CoreWindow::StarsPoint() {
    const Ref<IModeManager> modes = AppController::Mode();
    if (!modes)
        return nullptr;
    // Gives null for an invalid id, for a mode without data and for data that is not a map's, so
    // the code below treats all three as having no point to offer.
    const auto map = [&](ConfigId<ModeConfig> id) {
        const Ref<IModeData> mode = id.Valid() ? modes->Mode(id) : nullptr;
        return dynamic_cast<const MapModeDataBase*>(mode.Get());
    };
    const int32_t chapter = modes->Chapter();
    if (const MapModeDataBase* story = map(MechanicConfig::Instance()->StoryModeConfig.Id()))
        if (Ptr<ModePointData> point = story->FindFirstNotCompletedModePoint(chapter))
            return point;
    const MapModeDataBase* special = map(MechanicConfig::Instance()->SpecModeConfig.Id());
    if (!special)
        return nullptr;
    if (Ptr<ModePointData> point = special->FindFirstNotCompletedModePoint(chapter))
        return point;
    return special->FindFirstNotCompletedModePointRequiredEvoluteShip(chapter);
}

void CoreWindow::CollectStarsAction() {
    // The point may be null when no mode has one to offer, and it is passed on as it is.
    BattleshipClickRouter::OpenStoryMapOn(0, StarsPoint(), true, false);
}

// The abilities that the core's level gives the turrets, each at its highest rank.
void CoreWindow::OnAbilitiesAction() {
    const Ref<IViewManager> views = AppController::View();
    const SceneObjectLinkSafe& popup = UIPrefabConfig::Instance()->AbilitiesPopup;
    // Checked before the presenter is made; the missing popup is logged because the button would
    // otherwise seem to do nothing.
    if (!views || !popup.Id().Valid())
        return Log::Error("[CoreWindow] The content has no abilities popup to open");
    views->OpenPopup(popup.Id(),
                     Ptr<IWindowPresenter<IAbilitiesPopupView>>(
                         Make<AbilitiesPopupPresenter>(ArsenalUtility::GetAvailableAbilities(CurrentCoreLevel()))),
                     false);
}

// The generator popup

void GeneratorDescriptionPopup::Describe(Fields<GeneratorDescriptionPopup>& f) {
    f.Base<PopupContent>();
    f("_capacityLabel", &GeneratorDescriptionPopup::_capacityLabel);
    f("_capacityFormat", &GeneratorDescriptionPopup::_capacityFormat);
    f("_speedLabel", &GeneratorDescriptionPopup::_speedLabel);
    f("_speedFormat", &GeneratorDescriptionPopup::_speedFormat);
    f("_improveBlock", &GeneratorDescriptionPopup::_improveBlock);
    f("_popupHeader", &GeneratorDescriptionPopup::_popupHeader);
    f("_butlerPanel", &GeneratorDescriptionPopup::_butlerPanel);
    f.Method("ActionOpenButler", &GeneratorDescriptionPopup::ActionOpenButler);
}

void GeneratorDescriptionPopup::BeforeOpen() {
    // The header callback is optional, so the popup can also be opened by a host that does not
    // show a header.
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    const int32_t core = CurrentCoreLevel();
    // The hint to improve the core makes sense only while there is a higher level to reach.
    Show(_improveBlock, core < MaxCoreLevel());
    // These are the figures of the level the player has now, without a gain. When the level has no
    // row, the labels keep their earlier text.
    if (const TechCurrencyGeneratorEntry* row = GeneratorRow(core)) {
        SetText(_capacityLabel, Args(LocalizedOrKey(_capacityFormat), row->MaxValue));
        SetText(_speedLabel, Args(LocalizedOrKey(_speedFormat), Whole(row->GetSpeedPerHour())));
    }
    const Ptr<ButlerManagerConfig> butler = ButlerManagerConfig::Instance();
    const Ref<ButlerManager> manager = AppContainerHolder::GetOptional<ButlerManager>();
    const Ref<ITimeManager> time = AppController::Time();
    // A config without a condition counts as available; one with a condition must pass its check
    // each time the popup opens.
    const bool available = butler && (!butler->AvailableCondition || butler->AvailableCondition->Check());
    // The panel is offered strictly before the manager's stop time: at that very moment it is
    // already hidden. It also stays hidden when the config, the manager or the clock is missing.
    Show(_butlerPanel, available && manager && time && time->SystemTimeUTC() < manager->StopTime());
}

void GeneratorDescriptionPopup::ActionOpenButler() {
    // The popup closes even if no butler factory is registered, in which case nothing opens in its
    // place.
    ActionClose();
    if (const Ref<ButlerPresenterFactory> butler = AppContainerHolder::GetOptional<ButlerPresenterFactory>())
        butler->Open(false);
}

} // namespace corvane
