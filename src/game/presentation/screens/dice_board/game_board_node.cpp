/*
 * Shows one cell of the dice board and opens its reward when it is tapped. The presenter turns its
 * reward and its Collected and Passed flags into view calls: first icon, background and marks,
 * then one of the three looks. The node remembers the last look in _state, and each change of look
 * uses it to decide which clips to play. Taps travel the other way: OnPointerClick checks the
 * input, OpenRewardEvent fires, and the presenter, subscribed from OnOpen to OnClose, opens a
 * popup. Pass and Collect change the look directly and leave the presenter's flags alone.
 */
#include "game/presentation/screens/dice_board/game_board_node.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/slots/reward_slot_marks.h"
#include "game/presentation/screens/dice_board/game_board_way.h"

namespace corvane {

// The two visual sets, _teleportTo and _state are not listed because code fills them at run time:
// Separate, SetTeleportTo and the methods that change the look.
void DedurazudGameBoardNode::Describe(Fields<DedurazudGameBoardNode>& f) {
    f("_number", &DedurazudGameBoardNode::_number);
    f("_flyTeleport", &DedurazudGameBoardNode::_flyTeleport);
    f("_animation", &DedurazudGameBoardNode::_animation);
    f("_introClip", &DedurazudGameBoardNode::_introClip);
    f("_introClipName", &DedurazudGameBoardNode::_introClipName);
    f("_idleClip", &DedurazudGameBoardNode::_idleClip);
    f("_idleClipName", &DedurazudGameBoardNode::_idleClipName);
    f("_collectClip", &DedurazudGameBoardNode::_collectClip);
    f("_collectClipName", &DedurazudGameBoardNode::_collectClipName);
    f("_labels", &DedurazudGameBoardNode::_labels);
    f("_canvas", &DedurazudGameBoardNode::_canvas);
    f("_way", &DedurazudGameBoardNode::_way);
    f("_teleport", &DedurazudGameBoardNode::_teleport);
    f("_icon", &DedurazudGameBoardNode::_icon);
    f("_background", &DedurazudGameBoardNode::_background);
    f("_levelPanel", &DedurazudGameBoardNode::_levelPanel);
    f("_countPanel", &DedurazudGameBoardNode::_countPanel);
    f("_recipePanel", &DedurazudGameBoardNode::_recipePanel);
    f("_collectedPanel", &DedurazudGameBoardNode::_collectedPanel);
    f("_collectedMark", &DedurazudGameBoardNode::_collectedMark);
    f("_rarePanel", &DedurazudGameBoardNode::_rarePanel);
    f("_normalVisuals", &DedurazudGameBoardNode::_normalVisuals);
    f("_passedVisuals", &DedurazudGameBoardNode::_passedVisuals);
    f("_collectedVisuals", &DedurazudGameBoardNode::_collectedVisuals);
    f("_clickSound", &DedurazudGameBoardNode::_clickSound);
    f("_passedSound", &DedurazudGameBoardNode::_passedSound);
    f("_collectedSound", &DedurazudGameBoardNode::_collectedSound);
    f.Method("OnPointerClick", &DedurazudGameBoardNode::OnPointerClick);
    f.Method("ActionOpenReward", &DedurazudGameBoardNode::ActionOpenReward);
}

const Registered<DedurazudGameBoardNode> registeredNode;

namespace {
// Play and Queue find a clip by name alone, so it has to be in the player under that name first. A
// name the player already knows keeps its present clip.
void AddClip(AnimationPlayer* animation, const Ptr<AnimationClip>& clip, const std::string& name) {
    if (animation && clip && !name.empty() && !animation->State(name))
        animation->AddClip(clip, name);
}
} // namespace

void DedurazudGameBoardNode::OnCreate() {
    if (_canvas)
        _canvas->Camera = GameCamera::UICamera();
    AddClip(_animation.Get(), _introClip, _introClipName);
    AddClip(_animation.Get(), _idleClip, _idleClipName);
    AddClip(_animation.Get(), _collectClip, _collectClipName);
}

void DedurazudGameBoardNode::SetIcon(AssetId<Sprite> sprite) {
    PanelExtensions::Show(_icon, sprite);
}

void DedurazudGameBoardNode::SetBackground(AssetId<Sprite> sprite) {
    PanelExtensions::Show(_background, sprite);
}

void DedurazudGameBoardNode::ShowLevel(std::string_view level) {
    PanelExtensions::Show(&_levelPanel, level);
}

void DedurazudGameBoardNode::HideLevel() {
    PanelExtensions::Hide(&_levelPanel);
}

void DedurazudGameBoardNode::ShowCount(std::string_view count) {
    PanelExtensions::Show(&_countPanel, count);
}

void DedurazudGameBoardNode::HideCount() {
    PanelExtensions::Hide(&_countPanel);
}

void DedurazudGameBoardNode::ShowRecipe() {
    PanelExtensions::Show(&_recipePanel);
}

void DedurazudGameBoardNode::HideRecipe() {
    PanelExtensions::Hide(&_recipePanel);
}

// Empty entries in the list are skipped, so a cell may have no rare marks at all.
void DedurazudGameBoardNode::ShowRare() {
    for (const Ref<SceneObject>& mark : _rarePanel)
        if (mark)
            mark->SetActive(true);
}

void DedurazudGameBoardNode::HideRare() {
    for (const Ref<SceneObject>& mark : _rarePanel)
        if (mark)
            mark->SetActive(false);
}

void DedurazudGameBoardNode::Play(const std::string& clip) {
    if (_animation && !clip.empty())
        _animation->Play(clip);
}

void DedurazudGameBoardNode::Queue(const std::string& clip) {
    if (_animation && !clip.empty())
        _animation->PlayQueued(clip);
}

// The clips depend on the look being left. From Collected the intro plays and idle follows; from
// None idle starts at once; from Normal or Passed the animation is left as it is, so a repeated
// refresh does not restart it.
void DedurazudGameBoardNode::SetNormal() {
    if (_state == State::Collected) {
        Play(_introClipName);
        Queue(_idleClipName);
    } else if (_state == State::None) {
        Play(_idleClipName);
    }
    // Set only after the branches above, which need the previous look.
    _state = State::Normal;
    PanelExtensions::Hide(&_collectedPanel);
    SetProgress(0);
    if (_teleport)
        _teleport->SetProgress(0);
    Separate(_normalVisuals, {&_collectedVisuals, &_passedVisuals});
}

// A cell passed during a walk comes from Normal, so neither condition holds and its animation runs
// on undisturbed. From Collected the intro plays with idle queued behind it; from None idle alone
// is queued.
void DedurazudGameBoardNode::SetPassed() {
    if (_state == State::Collected)
        Play(_introClipName);
    if (_state == State::Collected || _state == State::None)
        Queue(_idleClipName);
    _state = State::Passed;
    PanelExtensions::Show(&_collectedPanel);
    // A passed cell shares _collectedPanel with a collected one; the hidden mark is what tells
    // them apart.
    PanelExtensions::Hide(&_collectedMark);
    SetProgress(1);
    if (_teleport)
        _teleport->SetProgress(0);
    Separate(_passedVisuals, {&_normalVisuals, &_collectedVisuals});
}

void DedurazudGameBoardNode::SetCollected() {
    // A cell that was collected before the board opened shows the end of its clip without playing it.
    if (_state == State::None && _animation && !_collectClipName.empty())
        if (const Ref<ClipState> clip = _animation->State(_collectClipName)) {
            // Play makes the clip current, time 1 moves it to its end, and Sample applies that
            // pose at once. Stop has to come last, or there would be no running clip to sample.
            _animation->Play(_collectClipName);
            clip->SetNormalizedTime(1);
            _animation->Sample();
            _animation->Stop(_collectClipName);
        }
    _state = State::Collected;
    CollectedStep();
}

// Shared by SetCollected and Collect, which both set _state first. This is the one look that fills
// the teleport segment; the other two set it back to 0.
void DedurazudGameBoardNode::CollectedStep() {
    PanelExtensions::Show(&_collectedPanel);
    PanelExtensions::Show(&_collectedMark);
    SetProgress(1);
    if (_teleport)
        _teleport->SetProgress(1);
    Separate(_collectedVisuals, {&_normalVisuals, &_passedVisuals});
}

void DedurazudGameBoardNode::OnLateUpdate() {
    if (_way)
        _way->OnLateUpdate();
}

void DedurazudGameBoardNode::SetProgress(float progress) {
    if (_way)
        _way->SetProgress(progress);
}

// The sound comes from here and not from SetPassed, so a refresh that shows an already passed cell
// stays silent.
void DedurazudGameBoardNode::Pass() {
    PlaySound(_passedSound, true);
    SetPassed();
}

Routine DedurazudGameBoardNode::Collect() {
    // The wait happens only if the clip really started. With no player, no name or a failed Play,
    // the routine goes straight on to the sounds and the look.
    if (_animation && !_collectClipName.empty() && _animation->Play(_collectClipName))
        co_yield Make<WaitForAnimationEnd>(_animation);
    PlaySound(_passedSound, true);
    PlaySound(_collectedSound, true);
    // The state changes only after the clip. A later SetCollected then finds Collected instead of
    // None and does not jump to the clip's end again.
    _state = State::Collected;
    CollectedStep();
}

// During a walk the board's click lock keeps CanClick off.
void DedurazudGameBoardNode::OnPointerClick() {
    // A tap counts only if the input manager exists, all three of its checks pass and at most one
    // finger is down, so a two-finger gesture opens nothing.
    const Ref<IInputManager> input = AppController::Input();
    if (!input || !input->BattleshipUIEnabled() || !input->CanvasUIEnabled() || !input->CanClick() ||
        Input::Get().TouchCount() > 1)
        return;
    PlaySound(_clickSound, false);
    ActionOpenReward();
}

// Has no input checks and no click sound of its own; a caller that needs them goes through
// OnPointerClick.
void DedurazudGameBoardNode::ActionOpenReward() {
    if (OpenRewardEvent.HasListeners())
        OpenRewardEvent();
}

void DedurazudGameBoardNode::PlaySound(const SoundEventsChainLink& sound, bool scoped) {
    if (!sound)
        return;
    // A scoped sound hands this node to the sound manager along with the config, an unscoped one
    // hands over an empty reference. The click is the unscoped case.
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), scoped ? Ref<Object>(this) : Ref<Object>());
}

// An object listed in two looks stays on in both.
void DedurazudGameBoardNode::Separate(const std::vector<Ref<SceneObject>>& enabled,
                                      std::initializer_list<const std::vector<Ref<SceneObject>>*> disabled) {
    // Both sets are rebuilt on each call, so the raw pointers are used only while the lists that
    // hold the objects are being read.
    _enabledVisual.clear();
    _disabledVisual.clear();
    for (const Ref<SceneObject>& visual : enabled)
        if (visual)
            _enabledVisual.insert(visual.Get());
    // With A and B in the enabled list and B and C in a disabled one, B is skipped here: A and B
    // go on, C goes off. The sets never overlap, so no object is switched off and on in one call.
    for (const std::vector<Ref<SceneObject>>* group : disabled)
        for (const Ref<SceneObject>& visual : *group)
            if (visual && !_enabledVisual.contains(visual.Get()))
                _disabledVisual.insert(visual.Get());
    for (SceneObject* visual : _enabledVisual)
        visual->SetActive(true);
    for (SceneObject* visual : _disabledVisual)
        visual->SetActive(false);
}

// The presenter

DedurazudGameBoardNodePresenter::DedurazudGameBoardNodePresenter(int32_t number, int32_t teleportTo,
                                                                 ConfigId<IRewardObject> reward, bool rare)
    : _number(number), _teleportTo(teleportTo), _rare(rare), _reward(reward.Valid() ? reward.Load() : nullptr) {}

void DedurazudGameBoardNodePresenter::OnOpen(IDedurazudGameBoardNodeView& view) {
    _view = &view;
    // A target of 0 or more makes the cell a teleport; a negative one such as -1 leaves it a plain
    // cell.
    view.SetTeleportTo(_teleportTo);
    // The view is filled before the event is subscribed, so no tap is handled on a cell without
    // its contents.
    Refresh(view);
    view.OpenRewardEvent.Add(this, &DedurazudGameBoardNodePresenter::OnOpenReward);
}

// Afterwards Refresh does nothing until the next OnOpen, though Collected and Passed keep their
// values and are shown then.
void DedurazudGameBoardNodePresenter::OnClose() {
    if (IDedurazudGameBoardNodeView* view = _view.Get())
        view->OpenRewardEvent.RemoveAll(this);
    _view = nullptr;
}

// Changing Collected or Passed shows nothing by itself; the owner of the flags has to call this
// afterwards.
void DedurazudGameBoardNodePresenter::Refresh() {
    if (IDedurazudGameBoardNodeView* view = _view.Get())
        Refresh(*view);
}

void DedurazudGameBoardNodePresenter::OnOpenReward() {
    if (!_reward)
        return;
    // A collected cell opens the configured reward itself. Before that the popup belongs to
    // whatever GetActualReward returns, and a null result opens nothing.
    if (Collected)
        _reward->OpenPopup();
    else if (const Ptr<const IRewardObject> actual = _reward->GetActualReward())
        actual->OpenPopup();
}

void DedurazudGameBoardNodePresenter::Refresh(IDedurazudGameBoardNodeView& view) {
    // A cell without a reward gets empty slot data, so the calls below need no separate case for
    // it.
    const Ptr<UnislotData> data = !_reward    ? Make<UnislotData>()
                                  : Collected ? _reward->GetPureSlotData()
                                              : _reward->GetSlotData();
    view.SetIcon(data->Icon());
    // The slot's own back sprite wins over the border of its rank. If the rank is unknown too, the
    // invalid id is passed on.
    if (data->BackSprite.Valid()) {
        view.SetBackground(data->BackSprite);
    } else {
        const Ptr<RankInfo> rank = MechanicConfig::GetRankInfo(data->Rank);
        view.SetBackground(rank ? rank->SlotBorder.Id() : AssetId<Sprite>::Invalid);
    }
    ShowRewardSlotMarks(view, *data, Collected && _reward.As<RewardCurrencyPercent>(), _rare);
    // Collected is tested first, so a cell with both flags set shows as collected.
    if (Collected)
        view.SetCollected();
    else if (Passed)
        view.SetPassed();
    else
        view.SetNormal();
}

} // namespace corvane
