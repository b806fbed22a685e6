/*
 * Draws the nodes of the battle pass path, with their ways, reward slots and info popup.
 * SetProgress gives a node its starting and target progress and plays the clip of its state;
 * Animate or SkipAnimation then brings the way to the target and plays the progress clip if the
 * node is reached. The ways only store the values they are given, and OnLateUpdate, passed on from
 * node to way, puts them on screen. The node kinds differ in which reward slots and extra ways
 * they show.
 */
#include "game/presentation/screens/battle_pass/battle_pass_node_views.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"

namespace corvane {

void BattlePassWayTarget::Describe(Fields<BattlePassWayTarget>& f) {
    f("_wayOffset", &BattlePassWayTarget::_wayOffset);
}

void BattlePassWay::Describe(Fields<BattlePassWay>& f) {
    f("_self", &BattlePassWay::_self);
    f("_target", &BattlePassWay::_target);
    f("_way", &BattlePassWay::_way);
    f("_fill", &BattlePassWay::_fill);
    f("_lastFill", &BattlePassWay::_lastFill);
}

void BattlePassWay::OnCreate() {
    _way.Validate();
    _way.Refresh();
}

// The setters only store numbers; they reach the block and the images here. With last 0.3 and
// current 0.6, _lastFill covers 0.3 and _fill 0.6, so the difference is the newly won part.
void BattlePassWay::OnLateUpdate() {
    _way.SetProgress0(_lastProgress);
    _way.SetProgress1(_currentProgress);
    _way.Refresh();
    if (_lastFill)
        _lastFill->SetFillAmount(_lastProgress);
    if (_fill)
        _fill->SetFillAmount(_currentProgress);
}

void BattlePassRewardView::Describe(Fields<BattlePassRewardView>& f) {
    f("_icon", &BattlePassRewardView::_icon);
    f("_background", &BattlePassRewardView::_background);
    f("_levelPanel", &BattlePassRewardView::_levelPanel);
    f("_countPanel", &BattlePassRewardView::_countPanel);
    f("_recipePanel", &BattlePassRewardView::_recipePanel);
    f("_collectedPanel", &BattlePassRewardView::_collectedPanel);
    f("_rarePanel", &BattlePassRewardView::_rarePanel);
    f.Method("ActionClick", &BattlePassRewardView::ActionClick);
}

void BattlePassRewardView::SetIcon(AssetId<Sprite> icon) {
    PanelExtensions::Show(_icon, icon);
}

void BattlePassRewardView::SetBackground(AssetId<Sprite> background) {
    PanelExtensions::Show(_background, background);
}

// The rare look may consist of several objects, which are switched together.
void BattlePassRewardView::SetRare(bool value) {
    for (const Ref<SceneObject>& rare : _rarePanel)
        if (rare)
            rare->SetActive(value);
}

// The node

void BattlePassNode::Describe(Fields<BattlePassNode>& f) {
    f("_number", &BattlePassNode::_number);
    f("_label", &BattlePassNode::_label);
    f("_animation", &BattlePassNode::_animation);
    f("_unavailableClip", &BattlePassNode::_unavailableClip);
    f("_unavailableClipName", &BattlePassNode::_unavailableClipName);
    f("_collectedClip", &BattlePassNode::_collectedClip);
    f("_collectedClipName", &BattlePassNode::_collectedClipName);
    f("_collectedFullClip", &BattlePassNode::_collectedFullClip);
    f("_collectedFullClipName", &BattlePassNode::_collectedFullClipName);
    f("_availableClip", &BattlePassNode::_availableClip);
    f("_availableClipName", &BattlePassNode::_availableClipName);
    f("_availablePremiumClip", &BattlePassNode::_availablePremiumClip);
    f("_availablePremiumClipName", &BattlePassNode::_availablePremiumClipName);
    f("_progressClip", &BattlePassNode::_progressClip);
    f("_progressClipName", &BattlePassNode::_progressClipName);
    f("_progressPremiumClip", &BattlePassNode::_progressPremiumClip);
    f("_progressPremiumClipName", &BattlePassNode::_progressPremiumClipName);
    f("_canvas", &BattlePassNode::_canvas);
    f("_way", &BattlePassNode::_way);
    f("_clickSound", &BattlePassNode::_clickSound);
    f.Method("OnPointerClick", &BattlePassNode::OnPointerClick);
}

void BattlePassNode::OnCreate() {
    // The pairs hold pointers, so no link or name is copied. A state without a valid clip link is
    // passed over, but its name can still be played if the player already holds such a clip.
    if (_animation)
        for (const auto& [clip, name] :
             {std::pair{&_unavailableClip, &_unavailableClipName}, std::pair{&_collectedClip, &_collectedClipName},
              std::pair{&_collectedFullClip, &_collectedFullClipName}, std::pair{&_availableClip, &_availableClipName},
              std::pair{&_availablePremiumClip, &_availablePremiumClipName},
              std::pair{&_progressClip, &_progressClipName},
              std::pair{&_progressPremiumClip, &_progressPremiumClipName}})
            if (clip->Id().Valid())
                if (const Ptr<AnimationClip> loaded = clip->Config())
                    _animation->AddClip(loaded, *name);
    if (_canvas)
        if (const Ref<Camera> camera = GameCamera::UICamera())
            _canvas->Camera = camera;
}

void BattlePassNode::SetLabel(const std::string& value) {
    if (_label)
        _label->SetText(value);
}

void BattlePassNode::Play(const std::string& clip) {
    // Recorded even when nothing can be played. An empty name leaves the node in whatever pose it
    // has.
    _stateClip = clip;
    if (_animation && !clip.empty())
        _animation->Play(clip);
}

void BattlePassNode::SetProgress(float current, float last, bool hasPremium, bool normalCollected,
                                 bool premiumCollected) {
    // The names cross over here: current becomes the target in _progress, and last becomes the
    // starting point in _currentProgress. For current 0.8 and last 0.3 the way first shows 0.3 for
    // both values; Animate then raises only its current progress to 0.8.
    _progress = current;
    _currentProgress = last;
    _hasPremium = hasPremium;
    if (_way) {
        _way->SetCurrentProgress(last);
        _way->SetLastProgress(last);
    }
    if (!_animation)
        return;
    // The state is chosen by the progress last seen, not by the target, so a node that is about to
    // be reached still looks unavailable until its way has filled.
    if (last < 1)
        Play(_unavailableClipName);
    else if (normalCollected && premiumCollected)
        Play(_collectedFullClipName);
    else if (normalCollected && !hasPremium)
        Play(_collectedClipName);
    else
        Play(hasPremium ? _availablePremiumClipName : _availableClipName);
}

bool BattlePassNode::NeedAnimate() {
    // True as well when the current value lies above the target; Animate then settles it through
    // SkipAnimation.
    if (!Math::Approximately(_currentProgress, _progress))
        return true;
    _currentProgress = _progress;
    return false;
}

// speed is taken by value, so the coroutine keeps its own copy across the frames it waits. It is
// asked again on every step, which lets the caller change the pace midway.
Routine BattlePassNode::Animate(std::function<float()> speed) {
    if (!_way || speed() <= 0 || _progress <= _currentProgress) {
        SkipAnimation();
        co_return;
    }
    co_yield NextFrame();
    while (_progress > _currentProgress) {
        _currentProgress += Time::Delta() * speed();
        // The last step may overshoot, so the drawn value is capped. From 0.95 towards 1, a delta
        // of 0.02 at speed 5 gives 1.05, and the way is set to 1.
        _way->SetCurrentProgress(std::min(_currentProgress, _progress));
        // No wait after the last step, so the progress clip starts in the frame in which the way
        // fills up.
        if (_progress > _currentProgress)
            co_yield NextFrame();
    }
    _currentProgress = _progress;
    _way->SetCurrentProgress(_currentProgress);
    if (_animation && _currentProgress >= 1)
        PlayProgressClip(false);
}

// Ends in the same values as Animate, but with the progress clip settled in its last pose and not
// played through.
void BattlePassNode::SkipAnimation() {
    _currentProgress = _progress;
    if (_way)
        _way->SetCurrentProgress(_currentProgress);
    if (_animation && _currentProgress >= 1)
        PlayProgressClip(true);
}

// The caller must have checked _animation, as the settling branch uses it directly.
void BattlePassNode::PlayProgressClip(bool settle) {
    const std::string& clip = _hasPremium ? _progressPremiumClipName : _progressClipName;
    if (clip.empty())
        return;
    if (!settle) {
        Play(clip);
        return;
    }
    // Straight to the clip's last pose.
    if (!_animation->IsPlaying(clip))
        _animation->Play(clip);
    // Set by hand because this branch goes around Play; StateClip keeps naming the clip after it
    // is stopped.
    _stateClip = clip;
    if (const Ref<ClipState> state = _animation->State(clip))
        state->SetNormalizedTime(1);
    // The order matters: the time is moved to the end, Sample applies that pose, and only then is
    // the clip stopped.
    _animation->Sample();
    _animation->Stop(clip);
}

void BattlePassNode::OnLateUpdate() {
    LateUpdateWay(_way);
}

void BattlePassNode::OnPointerClick() {
    const Ref<IInputManager> input = AppController::Input();
    // All three permissions are needed for the tap to count. Without an input manager the tap goes
    // through.
    if (input && (!input->BattleshipUIEnabled() || !input->CanvasUIEnabled() || !input->CanClick()))
        return;
    // With a second finger down, the touch is not taken as a tap on the node.
    if (Input::Get().TouchCount() > 1)
        return;
    if (_clickSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_clickSound.Config().Get(), nullptr);
    ClickEvent();
}

void BattlePassNodeMain::Describe(Fields<BattlePassNodeMain>& f) {
    f.Base<BattlePassNode>();
}

namespace {

// Gives null for an index outside the list, so callers have to check the result. The test for a
// negative index comes before the cast to size_t, which would turn -1 into a huge number.
IBattlePassRewardView* SlotAt(const std::vector<Ref<BattlePassRewardView>>& slots, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(slots.size()) ? slots[static_cast<size_t>(index)].Get() : nullptr;
}

// Sets every slot, not just the first ones, so a node filled again with fewer rewards hides the
// rest. For a count of 2 in 3 slots, slots 0 and 1 are on and slot 2 is off; a count above the
// list's size turns all of them on.
void ShowSlots(const std::vector<Ref<BattlePassRewardView>>& slots, int32_t count) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i])
            slots[i]->Node().SetActive(static_cast<int32_t>(i) < count);
}

void SetWayActive(const Ref<BattlePassWay>& way, bool value) {
    if (way)
        way->Node().SetActive(value);
}

} // namespace

void BattlePassNodeNormal::Describe(Fields<BattlePassNodeNormal>& f) {
    f.Base<BattlePassNode>();
    f("_normalRewards", &BattlePassNodeNormal::_normalRewards);
    f("_premiumRewards", &BattlePassNodeNormal::_premiumRewards);
    f("_normalRewardWay", &BattlePassNodeNormal::_normalRewardWay);
    f("_premiumRewardWay", &BattlePassNodeNormal::_premiumRewardWay);
}

void BattlePassNodeNormal::ShowNormalRewards(int32_t count) {
    // The way to the rewards is hidden along with them, so that it does not lead to an empty
    // place.
    SetWayActive(_normalRewardWay, count > 0);
    ShowSlots(_normalRewards, count);
}

IBattlePassRewardView* BattlePassNodeNormal::GetNormalRewardView(int32_t index) {
    return SlotAt(_normalRewards, index);
}

void BattlePassNodeNormal::ShowPremiumRewards(int32_t count) {
    SetWayActive(_premiumRewardWay, count > 0);
    ShowSlots(_premiumRewards, count);
}

IBattlePassRewardView* BattlePassNodeNormal::GetPremiumRewardView(int32_t index) {
    return SlotAt(_premiumRewards, index);
}

void BattlePassNodeNormal::OnLateUpdate() {
    // The base call draws the node's own way; without it the progress that Animate stores would
    // not be drawn from here.
    BattlePassNode::OnLateUpdate();
    LateUpdateWay(_normalRewardWay);
    LateUpdateWay(_premiumRewardWay);
}

void BattlePassNodePremium::Describe(Fields<BattlePassNodePremium>& f) {
    f.Base<BattlePassNode>();
    f("_rewards", &BattlePassNodePremium::_rewards);
    f("_leftRewardWay", &BattlePassNodePremium::_leftRewardWay);
    f("_rightRewardWay", &BattlePassNodePremium::_rightRewardWay);
}

void BattlePassNodePremium::ShowPremiumRewards(int32_t count) {
    SetWayActive(_leftRewardWay, count > 0);
    // The right way belongs to the second reward: one reward shows only the left way, two show
    // both.
    SetWayActive(_rightRewardWay, count > 1);
    ShowSlots(_rewards, count);
}

IBattlePassRewardView* BattlePassNodePremium::GetPremiumRewardView(int32_t index) {
    return SlotAt(_rewards, index);
}

void BattlePassNodePremium::OnLateUpdate() {
    BattlePassNode::OnLateUpdate();
    LateUpdateWay(_leftRewardWay);
    LateUpdateWay(_rightRewardWay);
}

void BattlePassNodeLast::Describe(Fields<BattlePassNodeLast>& f) {
    // Naming the premium node as the base brings in its reward slots and ways, and through it the
    // fields shared by all nodes.
    f.Base<BattlePassNodePremium>();
    f("_primary", &BattlePassNodeLast::_primary);
    f("_alternative", &BattlePassNodeLast::_alternative);
}

// Exactly one of the two looks is on at a time. The other node kinds inherit an empty version and
// ignore the call.
void BattlePassNodeLast::SetAlternative(bool value) {
    if (_primary)
        _primary->SetActive(!value);
    if (_alternative)
        _alternative->SetActive(value);
}

void BattlePassNodeInfo::Describe(Fields<BattlePassNodeInfo>& f) {
    f.Base<PopupContentView<IBattlePassNodeInfoView>>();
    f("_text", &BattlePassNodeInfo::_text);
    f("_headerFormat", &BattlePassNodeInfo::_headerFormat);
    f("_formatKey", &BattlePassNodeInfo::_formatKey);
}

void BattlePassNodeInfo::SetInfo(int32_t level, int32_t score, int32_t price, const std::string& currencyId) {
    // The shell localises the header it is handed, so the formatted words go to it as they are.
    _header = Localized(_headerFormat, level);
    if (SetPopupHeader)
        SetPopupHeader(_header);
    // The localised string has to expect its arguments in this order: currency, score, price.
    if (_text)
        _text->SetText(Localized(_formatKey, currencyId, score, price));
}

// The concrete components are registered together here; BattlePassNode, their shared base, is not
// among them.
const Registered<BattlePassWayTarget, BattlePassWay, BattlePassRewardView, BattlePassNodeMain, BattlePassNodeNormal,
                 BattlePassNodePremium, BattlePassNodeLast, BattlePassNodeInfo>
    registeredNodeViews;

} // namespace corvane
