/*
 * Implements the story map: its point nodes, the space that picks the camera's point, the star,
 * reward and locker elements, and the chapter nodes with their button and text. Nodes read their
 * state from the mode's points, and the elements turn that state into visible objects, clips and
 * text on each refresh. The lobby scene's parameters carry the selected point, the marker flag and
 * the default flag, and the space reads them afresh on every query. A tap on a locker or a chapter
 * button goes back through the node's lock state to choose a sound and what opens.
 */
#include "game/presentation/screens/map/story_map_nodes.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

// The node

void StoryMapNode::Describe(Fields<StoryMapNode>& f) {
    f.Base<ModeMapNode>();
    f("_number", &StoryMapNode::_number);
}

const Registered<StoryMapNode> registeredNode;

Ptr<ModePointData> StoryMapNode::PointData() const {
    if (!_pointData) {
        // Looked up by number once and then kept, so later calls return the same point object.
        // IsDefault and the space's IsSelected compare points by that pointer.
        _pointData = ModeData().GetPointData(_number);
        if (!_pointData)
            throw KeyError(Args("The story has no point {0}", _number));
    }
    return _pointData;
}

int32_t StoryMapNode::Stars() const {
    return PointData()->Stars();
}

bool StoryMapNode::IsDefault() const {
    // Nodes of any other mode are never the default here, whatever their authored flag says.
    if (Mode().Id() != MechanicConfig::Instance()->StoryModeConfig.Id())
        return false;
    IModeData& mode = ModeData();
    Ptr<ModePointData> target = mode.NextPoint();
    // With no next point to play, the story may be waiting at a core level wall, so the first
    // point locked that way becomes the target. When there is none either, no node is the default.
    if (!target) {
        for (const Ptr<ModePointData>& point : mode.Points())
            if (point && point->IsLockedByCoreLevel()) {
                target = point;
                break;
            }
    }
    return target && target == PointData();
}

bool StoryMapNode::IsPassed() const {
    return !IsLocked() && Stars() == 3;
}

std::string StoryMapNode::Label() const {
    return std::to_string(PointData()->Config()->Number);
}

bool StoryMapNode::IsAvailableAfterUpgrade() const {
    const Ref<ITurretManager> turrets = AppController::Turret();
    // The gap must be exactly one level. A point that unlocks at level 5 passes at core level 4,
    // but not at 3, where the gap is 2, nor at 5, where it is 0. Without a turret manager the
    // answer is no.
    return turrets && PointData()->UnlockCoreLevel() - turrets->CoreLevel() == 1;
}

bool StoryMapNode::IsUpgradeAvailable() const {
    return ArsenalUtility::IsUpgradeAvailable();
}

void StoryMapNode::OnLockerClick(const MapClickData& data) {
    if (!MapTapAllowed())
        return;
    // The upgrade state decides the sound alone; the core window opens in both cases.
    if (IsUpgradeAvailable())
        data.PlayActive();
    else
        data.PlayInactive();
    BattleshipClickRouter::OpenCoreWindow();
}

// The space

void StoryMapSpace::Describe(Fields<StoryMapSpace>& f) {
    f.Base<ModeMapSpace<StoryMapNode>>();
}

const Registered<StoryMapSpace> registeredSpace;

Ptr<LobbySceneParameters> StoryMapSpace::Parameters() const {
    // Any link of the chain may be absent, or the parameters may be of another kind; the result is
    // then null, which callers must test.
    const Ref<SubScene>& scene = GetSubScene();
    const Ref<SceneController> controller = scene ? scene->Scene() : nullptr;
    return controller ? controller->Parameters().As<LobbySceneParameters>() : nullptr;
}

void StoryMapSpace::OnDisable() {
    // The marker flag lives in the scene's parameters and would outlast this space, so it is
    // cleared when the space goes away.
    if (const Ptr<LobbySceneParameters> parameters = Parameters())
        parameters->StoryMapShowMarker = false;
}

bool StoryMapSpace::IsSelected(const StoryMapNode& node) const {
    const Ptr<LobbySceneParameters> parameters = Parameters();
    // The selected point is tested for null first, so that having no selection matches no node.
    return parameters && parameters->StoryMapSelectedPoint && parameters->StoryMapSelectedPoint == node.PointData();
}

bool StoryMapSpace::IsForceSelectedTyped(const StoryMapNode& node) const {
    const Ptr<LobbySceneParameters> parameters = Parameters();
    return parameters && parameters->StoryMapShowMarker && IsSelected(node);
}

Ref<CameraPoint> StoryMapSpace::SelectedPoint() const {
    const Ptr<LobbySceneParameters> parameters = Parameters();
    if (!parameters)
        return nullptr;
    // An explicit selection comes first and is resolved to a node by the base, through IsSelected.
    // The default is used just when it was asked for; otherwise null leaves the space without a
    // selected point.
    if (parameters->StoryMapSelectedPoint)
        return ModeMapSpace<StoryMapNode>::SelectedPoint();
    if (parameters->StoryMapForceDefault)
        return DefaultPoint();
    return nullptr;
}

// Stars and rewards

void StoryMapStars::Describe(Fields<StoryMapStars>& f) {
    f.Base<MapElementOf<StoryMapNode>>();
    f("_inactiveVisuals", &StoryMapStars::_inactiveVisuals);
    f("_emptyStarsVisuals", &StoryMapStars::_emptyStarsVisuals);
    f("_oneStarsVisuals", &StoryMapStars::_oneStarsVisuals);
    f("_twoStarsVisuals", &StoryMapStars::_twoStarsVisuals);
    f("_fullStarsVisuals", &StoryMapStars::_fullStarsVisuals);
}

const Registered<StoryMapStars> registeredStars;

void StoryMapStars::DoRefresh() {
    const Ptr<ModePointData> point = _node->PointData();
    const bool locked = point->IsLockedByPoint() || point->IsLockedByCoreLevel();
    // A locked point gets -1, which equals none of the counts below, so all four star groups hide
    // and the inactive group shows alone.
    const int32_t stars = locked ? -1 : _node->Stars();
    ShowAll(_inactiveVisuals, locked);
    ShowAll(_emptyStarsVisuals, stars == 0);
    ShowAll(_oneStarsVisuals, stars == 1);
    ShowAll(_twoStarsVisuals, stars == 2);
    ShowAll(_fullStarsVisuals, stars == 3);
}

void StoryMapReward::Describe(Fields<StoryMapReward>& f) {
    f.Base<MapElementOf<StoryMapNode>>();
    f("_visuals", &StoryMapReward::_visuals);
    f("_stars", &StoryMapReward::_stars);
}

const Registered<StoryMapReward> registeredReward;

void StoryMapReward::DoRefresh() {
    // The reward shows until its star count is reached: with _stars at 2 it is visible at 0 or 1
    // stars and hidden from 2 on.
    ShowAll(_visuals, _node->Stars() < _stars);
}

// The locker

void StoryMapLocker::Describe(Fields<StoryMapLocker>& f) {
    f.Base<MapElementOf<StoryMapNode>>();
    f("_animation", &StoryMapLocker::_animation);
    f("_defaultAnimation", &StoryMapLocker::_defaultAnimation);
    f("_inactiveIdleClip", &StoryMapLocker::_inactiveIdleClip);
    f("_activeIdleClip", &StoryMapLocker::_activeIdleClip);
    f("_upgradeAvailableClip", &StoryMapLocker::_upgradeAvailableClip);
    f("_passedClip", &StoryMapLocker::_passedClip);
    f("_transitionClip", &StoryMapLocker::_transitionClip);
    f("_activeSound", &StoryMapLocker::_activeSound);
    f("_inactiveSound", &StoryMapLocker::_inactiveSound);
    f("_soundGroup", &StoryMapLocker::_soundGroup);
    f("_unlockButtonMaxPoint", &StoryMapLocker::_unlockButtonMaxPoint);
    f("_unlockButton", &StoryMapLocker::_unlockButton);
    f("_unlockTutorial", &StoryMapLocker::_unlockTutorial);
    f.Method("OnClick", &StoryMapLocker::OnClick);
}

const Registered<StoryMapLocker> registeredLocker;

// Whether there is a wall is decided once, when the chapter is made.
void StoryMapLocker::DoInitialize() {
    if (!_animation)
        _animation = _defaultAnimation;
    // DoRefresh relies on this to tell a wall that has just opened, which plays the transition,
    // from a point that had no wall, which goes straight to the passed clip.
    _hasWall = _node->PointData()->IsLockedByCoreLevel();
}

void StoryMapLocker::DoRefresh() {
    const Ptr<ModePointData> point = _node->PointData();
    const bool locked = point->IsLockedByCoreLevel();
    const bool afterUpgrade = _node->IsAvailableAfterUpgrade();
    const bool upgradeNow = afterUpgrade && _node->IsUpgradeAvailable();
    // Must run before _hasWall is cleared below. On the refresh that finds the wall open the
    // button still shows, through the second case, and the next refresh hides it. In both cases
    // the point's number must not exceed _unlockButtonMaxPoint.
    if (_unlockButton)
        _unlockButton->SetActive(point->Config()->Number <= _unlockButtonMaxPoint &&
                                 ((locked && upgradeNow) || (!locked && _hasWall)));
    if (locked) {
        // The most specific state is tested first: an upgrade ready now, then one level short,
        // then further away.
        PlayClip(upgradeNow ? _upgradeAvailableClip : afterUpgrade ? _activeIdleClip : _inactiveIdleClip, false);
    } else if (_hasWall) {
        // Cleared before the clip starts, so the transition plays once and later refreshes take
        // the passed branch.
        _hasWall = false;
        PlayClip(_transitionClip, true);
    } else {
        PlayClip(_passedClip, false);
    }
}

void StoryMapLocker::PlayClip(const std::string& clip, bool waitForEnd) {
    // A wait left from an earlier transition would otherwise end later and play the passed clip
    // over the new one.
    StopRoutine(_wait);
    if (!_animation)
        return;
    _animation->Play(clip);
    if (waitForEnd)
        _wait = StartRoutine(WaitForEnd());
}

Routine StoryMapLocker::WaitForEnd() {
    // The animation is tested again after every frame, as it may be gone by the time the routine
    // resumes.
    while (_animation && _animation->IsPlaying())
        co_yield NextFrame();
    if (_animation)
        _animation->Play(_passedClip);
}

void StoryMapLocker::OnDisable() {
    // The wait is stopped before the animation. Were it still running, it would see the animation
    // end and start the passed clip.
    StopRoutine(_wait);
    if (_animation)
        _animation->Stop();
}

void StoryMapLocker::OnClick() {
    if (!_node || !MapTapAllowed())
        return;
    // The wall's own tutorial, the first time: its first step is done here, and the base menu leads on to the core.
    if (_unlockButton && _unlockButton->IsActiveInHierarchy())
        if (const Ptr<TutorialConfig> tutorial = _unlockTutorial.Load())
            if (const Ref<ITutorialManager> tutorials = AppController::Tutorial();
                tutorials && !tutorials->IsCompleted(*tutorial)) {
                tutorials->CompleteStep(tutorial, 0);
                BattleshipClickRouter::OpenBaseMenu();
                return;
            }
    // Once the wall is open, a tap that did not go to the tutorial does nothing.
    if (_node->PointData()->IsLockedByCoreLevel())
        _node->OnLockerClick(MapClickData{_activeSound, _inactiveSound, _soundGroup});
}

void StoryMapLockerStars::Describe(Fields<StoryMapLockerStars>& f) {
    f.Base<MapElementOf<StoryMapNode>>();
    f("_label", &StoryMapLockerStars::_label);
    f("_inactiveColor", &StoryMapLockerStars::_inactiveColor);
    f("_activeColor", &StoryMapLockerStars::_activeColor);
    f("_starsFormat", &StoryMapLockerStars::_starsFormat);
    f("_upgradeAvailableKey", &StoryMapLockerStars::_upgradeAvailableKey);
}

const Registered<StoryMapLockerStars> registeredLockerStars;

// Stars count from the current level's minimum when the next level lies in the same chapter, else from none.
void StoryMapLockerStars::DoRefresh() {
    // Away from the last level before the unlock, the label keeps its present text and colour.
    if (!_label || !_node->IsAvailableAfterUpgrade())
        return;
    const Ref<ITurretManager> turrets = AppController::Turret();
    const int32_t level = turrets ? turrets->CoreLevel() : 0;
    const std::optional<CoreLevel> current = ArsenalUtility::GetCoreLevel(level);
    const std::optional<CoreLevel> next = ArsenalUtility::GetNextCoreLevel(level);
    const int32_t minimum = current ? current->MinStarCount : 0;
    // With a current minimum of 10, a next minimum of 25 in the same chapter and 18 chapter stars,
    // the label counts 18 - 10 = 8 of 25 - 10 = 15. If the next level lies in another chapter, the
    // baseline is 0 and that chapter's stars count in full. With no next level both numbers stay
    // 0.
    const int32_t baseline = next ? (current && next->Chapter == current->Chapter ? minimum : 0) : minimum;
    int32_t have = 0;
    if (next)
        if (const Ptr<ChapterData> chapter = AppController::Mode()->GetChapter(next->Chapter))
            have = chapter->Stars() - baseline;
    const int32_t need = next ? next->MinStarCount - baseline : 0;
    std::string text = Args(_starsFormat, have, need);
    const bool upgrade = ArsenalUtility::IsUpgradeAvailable();
    if (upgrade)
        text += " " + Localized(_upgradeAvailableKey);
    _label->SetText(text);
    _label->SetColor(upgrade ? _activeColor : _inactiveColor);
}

// Chapter nodes

void ChapterMapNode::Describe(Fields<ChapterMapNode>& f) {
    f.Base<MapNode>();
    f("_chapter", &ChapterMapNode::_chapter);
}

const Registered<ChapterMapNode> registeredChapterNode;

bool ChapterMapNode::IsLocked() const {
    const Ref<IModeManager> modes = AppController::Mode();
    // Chapters up to the manager's current one are open: at chapter 2, nodes 1 and 2 are open and
    // 3 is locked. Without a manager every chapter counts as locked.
    return !modes || modes->Chapter() < _chapter;
}

bool ChapterMapNode::IsDefault() const {
    // The authored flag holds just while the chapter is open, so the camera is not sent to a
    // locked one by default.
    return MapNode::IsDefault() && !IsLocked();
}

void ChapterMapButton::Describe(Fields<ChapterMapButton>& f) {
    f.Base<MapButton<ChapterMapNode>>();
}

const Registered<ChapterMapButton> registeredChapterButton;

void ChapterMapButton::OnClick(const ClickData& data) {
    if (_node->IsLocked()) {
        data.PlayInactive();
        const std::string& key = LocalizationKeysConfig::Instance()->MissionLocking.LockedByPoint;
        WarningWindow::Show(Localized(key), true);
        return;
    }
    data.PlayActive();
    const Ref<IWindowManager> windows = AppController::Window();
    // If the story map is already the current screen, it switches chapter in place; opening it is
    // left for the other screens, or for when there is no window manager.
    if (const Ref<StoryMapWindow> map = windows ? windows->CurrentScreen().As<StoryMapWindow>() : nullptr) {
        map->SwitchChapter(_node->Chapter());
        return;
    }
    OpenStoryMap(_node->Chapter(), nullptr, false, false);
}

void MapText::Describe(Fields<MapText>& f) {
    f.Base<MapElementOf<ChapterMapNode>>();
    f("_portalText", &MapText::_portalText);
    f("_activePortalTextColor", &MapText::_activePortalTextColor);
    f("_inactivePortalTextColor", &MapText::_inactivePortalTextColor);
    f("_activePortalTextMaterial", &MapText::_activePortalTextMaterial);
    f("_inactivePortalTextMaterial", &MapText::_inactivePortalTextMaterial);
}

const Registered<MapText> registeredText;

void MapText::DoRefresh() {
    if (!_portalText)
        return;
    const bool locked = _node->IsLocked();
    // A missing font leaves the label's present one, while the colour below is set either way.
    if (const Ptr<Font>& font = locked ? _inactivePortalTextMaterial : _activePortalTextMaterial)
        _portalText->SetFont(font);
    _portalText->SetColor(locked ? _inactivePortalTextColor : _activePortalTextColor);
}

} // namespace corvane
