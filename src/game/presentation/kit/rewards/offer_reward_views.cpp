/*
 * Drives three kinds of reward entry: a crafted amulet, a battle pass offer and a building
 * evolution. The first two are split in halves: a presenter holds the model data and pushes texts,
 * icons and flags in OnOpen, and the view writes them to scene objects. The building entry has no
 * presenter and reads its own data. In the amulet and building entries a coroutine waits frame by
 * frame for an animation, and _finished, which Finished() returns, turns true once the sequence
 * has ended. Starting such a sequence again stops the earlier run first, and Release stops it for
 * good.
 */
#include "game/presentation/kit/rewards/offer_reward_views.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/presentation/kit/rewards/amulet_ability_view.h"
#include "game/presentation/kit/rewards/pending_views.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"

namespace corvane {
namespace {

const Registered<AmuletRewardPopupView> registeredAmulet;
const Registered<BattlePassOfferRewardView> registeredPass;
const Registered<BuildingEvolutionRewardPopupItem> registeredBuilding;

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool show) {
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->SetActive(show);
}

} // namespace

// The index handed to the view is the modifier's place in the list, so a null modifier leaves a
// gap: if the second of three is null, views 0 and 2 are filled and view 1 stays hidden.
void AmuletRewardPresenter::OnOpen(IAmuletRewardPopupView& view) {
    if (_amulet)
        for (size_t i = 0; i < _amulet->Modifiers.size(); ++i)
            if (const Ptr<ComplexityModifierBaseConfig>& modifier = _amulet->Modifiers[i])
                view.SetAbility(static_cast<int>(i), LocalizedOrKey(modifier->Title),
                                modifier->DescriptionFormattedLocalized(), modifier->Icon.Id());
    // Runs for a null amulet too, since the view becomes finished only through the sequence
    // started here.
    view.StartAnimation();
}

void AmuletRewardPopupView::Describe(Fields<AmuletRewardPopupView>& f) {
    f("_abilityViews", &AmuletRewardPopupView::_abilityViews);
    f("_abilitySprites", &AmuletRewardPopupView::_abilitySprites);
    f("_createdAbilitySprites", &AmuletRewardPopupView::_createdAbilitySprites);
    f("_animation", &AmuletRewardPopupView::_animation);
    f("_rewardsCanvas", &AmuletRewardPopupView::_rewardsCanvas);
    f("_amuletCanvas", &AmuletRewardPopupView::_amuletCanvas);
    f("_hideCanvasDuration", &AmuletRewardPopupView::_hideCanvasDuration);
}

void AmuletRewardPopupView::SetData(const Ptr<IRewardPopupData>& data) {
    // A reused view would show the last amulet's abilities where this one has fewer.
    for (const Ref<AmuletAbilityView>& ability : _abilityViews)
        if (ability)
            ability->Node().SetActive(false);
    for (const auto* sprites : {&_abilitySprites, &_createdAbilitySprites})
        for (const Ref<SpriteRenderer>& sprite : *sprites)
            if (sprite)
                sprite->Node().SetActive(false);
    // Comes after the hiding loops, so that an ability switched on from here on is not hidden
    // again by them.
    RewardPopupView::SetData(data);
}

void AmuletRewardPopupView::SetAbility(int index, const std::string& title, const std::string& description,
                                       AssetId<Sprite> icon) {
    // The number of ability views limits the sprites as well: with three views, index 3 is dropped
    // even if a sprite list has a fourth renderer. The sprite lists may be shorter than the views,
    // so each is checked on its own below.
    if (index < 0 || index >= static_cast<int>(_abilityViews.size()))
        return;
    const Ptr<Sprite> sprite = corvane::Load(icon);
    for (const auto* sprites : {&_abilitySprites, &_createdAbilitySprites})
        if (index < static_cast<int>(sprites->size()))
            if (const Ref<SpriteRenderer>& renderer = (*sprites)[static_cast<size_t>(index)]) {
                renderer->Sprite = sprite;
                renderer->Node().SetActive(true);
            }
    if (const Ref<AmuletAbilityView>& ability = _abilityViews[static_cast<size_t>(index)]) {
        ability->Node().SetActive(true);
        ability->SetChecked(false);
        ability->SetIcon(icon);
        ability->SetTitle(title);
        ability->SetDescription(description);
    }
}

void AmuletRewardPopupView::StartAnimation() {
    // Both parts of an earlier run must go: the coroutine may still be waiting for the animation,
    // or its tween may already be fading the same two canvases that Crafting resets.
    StopTween();
    StopAllRoutines();
    _routine = StartRoutine(Crafting());
}

void AmuletRewardPopupView::StopTween() {
    Tweens::Kill(_tween);
}

Routine AmuletRewardPopupView::Crafting() {
    if (_amuletCanvas)
        _amuletCanvas->Alpha = 1;
    if (_rewardsCanvas) {
        _rewardsCanvas->Alpha = 0;
        _rewardsCanvas->TakesHits = false;
    }
    _finished = false;
    // If there is no player or the clip does not start, the fades begin at once. The player is
    // tested again after each frame because it can go away while the coroutine is suspended.
    if (_animation && _animation->Play())
        while (_animation && _animation->IsPlaying())
            co_yield NextFrame{};
    // The fades run one after the other, each for _hideCanvasDuration: with the default 0.3 the
    // switch takes 0.6 seconds when both canvases are set.
    _tween = Tweens::Sequence(this);
    if (_amuletCanvas)
        _tween->Append(Tweens::Fade(_amuletCanvas, 0, _hideCanvasDuration));
    if (_rewardsCanvas)
        _tween->Append(Tweens::Fade(_rewardsCanvas, 1, _hideCanvasDuration));
    // The coroutine ends before the fades do, so the end of the entry is signalled from here.
    // Until then the rewards canvas takes no hits and Finished() stays false.
    _tween->OnComplete({this, [this] {
                            if (_rewardsCanvas)
                                _rewardsCanvas->TakesHits = true;
                            _finished = true;
                        }});
}

void AmuletRewardPopupView::Release() {
    StopTween();
    StopAllRoutines();
    RewardPopupView::Release();
}

void BattlePassOfferRewardPresenter::OnOpen(IBattlePassOfferRewardView& view) {
    // The marks do not depend on the item, so they are set before the null check; without an item
    // the title and icon are left untouched.
    view.SetPlus(_plus);
    view.SetHasPreviousItem(_hasPreviousItem);
    if (!_battlePassItem)
        return;
    view.SetTitle(LocalizedOrKey(_battlePassItem->Title));
    view.SetIcon(_battlePassItem->Icon.Config());
}

void BattlePassOfferRewardView::Describe(Fields<BattlePassOfferRewardView>& f) {
    f("_title", &BattlePassOfferRewardView::_title);
    f("_icon", &BattlePassOfferRewardView::_icon);
    f("_plusItems", &BattlePassOfferRewardView::_plusItems);
    f("_hasPreviousItems", &BattlePassOfferRewardView::_hasPreviousItems);
}

void BattlePassOfferRewardView::SetPlus(bool value) {
    ShowAll(_plusItems, value);
}
void BattlePassOfferRewardView::SetHasPreviousItem(bool value) {
    ShowAll(_hasPreviousItems, value);
}

void BattlePassOfferRewardView::SetIcon(Ptr<Sprite> sprite) {
    if (_icon)
        _icon->SetSprite(std::move(sprite));
}

void BattlePassOfferRewardView::SetTitle(const std::string& title) {
    if (_title)
        _title->SetText(title);
}

void BuildingEvolutionRewardPopupItem::Describe(Fields<BuildingEvolutionRewardPopupItem>& f) {
    f("_title", &BuildingEvolutionRewardPopupItem::_title);
    f("_caption", &BuildingEvolutionRewardPopupItem::_caption);
    f("_animation", &BuildingEvolutionRewardPopupItem::_animation);
    f("_idleAnimationName", &BuildingEvolutionRewardPopupItem::_idleAnimationName);
    f("_3dControllers", &BuildingEvolutionRewardPopupItem::_3dControllers);
}

void BuildingEvolutionRewardPopupItem::SetData(const Ptr<IRewardPopupData>& data) {
    _finished = false;
    _data = data.As<Data>();
}

Ref<UI3DController> BuildingEvolutionRewardPopupItem::Controller() const {
    // With two controllers, indices 0 and 1 are valid, while -1 and 2 give null. Evolve and
    // Release then skip the model and carry on.
    if (!_data || _data->Ui3dControllerIndex < 0 ||
        _data->Ui3dControllerIndex >= static_cast<int32_t>(_3dControllers.size()))
        return nullptr;
    return _3dControllers[static_cast<size_t>(_data->Ui3dControllerIndex)];
}

void BuildingEvolutionRewardPopupItem::StartStep() {
    StopRoutine(_routine);
    _routine = StartRoutine(Evolve());
}

Routine BuildingEvolutionRewardPopupItem::Evolve() {
    // Without usable data the entry counts as finished at once, so it cannot hold up the popup.
    if (!_data) {
        _finished = true;
        co_return;
    }
    if (const Ref<UI3DController> controller = Controller())
        controller->Spawn(_data->Prefab.Id());
    if (_title)
        _title->SetText(LocalizedOrKey(_data->Title));
    if (_caption)
        _caption->SetText(_data->BeforeAnimationText);
    // The wait ends when the clip runs out or when NextStep stops it; both ways lead to the same
    // idle clip and after-text.
    if (_animation && _animation->Play(_data->AnimationName))
        while (_animation && _animation->IsPlaying())
            co_yield NextFrame{};
    // Started only after the wait, because the idle clip runs on the same player and would count
    // as playing in the loop above.
    if (_animation && !_idleAnimationName.empty())
        _animation->Play(_idleAnimationName);
    if (_caption)
        _caption->SetText(_data->AfterAnimationText);
    _finished = true;
}

// Only the evolution clip can be skipped; a tap during the idle clip changes nothing. _finished is
// left to Evolve, which sets it on resuming, after the caption has changed, so the skipping tap
// does not itself mark the entry finished.
void BuildingEvolutionRewardPopupItem::NextStep() {
    if (!_animation || !_data || _data->AnimationName.empty())
        return;
    const Ref<ClipState> state = _animation->State(_data->AnimationName);
    if (!state || !state->IsPlaying())
        return;
    state->SetNormalizedTime(1);
    // Applies the pose at normalized time 1 before the clip is stopped, so the model is left in
    // its evolved state.
    _animation->Sample();
    _animation->Stop(_data->AnimationName);
}

void BuildingEvolutionRewardPopupItem::Release() {
    StopAllRoutines();
    _routine = {};
    // The controller is looked up through _data, so _data must still be the one Evolve spawned
    // from. It is not cleared here, and a second call from OnDestroy finds the same controller.
    if (const Ref<UI3DController> controller = Controller())
        controller->ResetSpawn();
}

} // namespace corvane
