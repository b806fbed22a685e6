/*
 * Draws the patrol's points on its map and drives the lobby button that leads there. A node reads
 * its score and league share from the mode data and repaints when that data raises ChangeEvent; a
 * tap on its map button asks the node for its point and opens the briefing. While enabled, the
 * lobby button listens to ChangeEvent for its running or idle look and to SecondEvent for the
 * countdown. Its click checks the core level first, then requests the patrol info and opens the
 * missions window from the reply.
 */
#include "game/presentation/screens/patrol/patrol_map.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/presentation/screens/patrol/patrol_window.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

namespace corvane {

namespace {

// The reply to the request takes the loading window down with HideSingle; the lifetime is long so
// that it does not run out before that.
constexpr float LoadingLifetime = 999999;

// Without a turret manager the level is 0, so a mode that asks for level 1 or more counts as
// locked.
int32_t CoreLevel() {
    const Ref<ITurretManager> turrets = AppController::Turret();
    return turrets ? turrets->CoreLevel() : 0;
}

} // namespace

// The node

void PatrolNode::Describe(Fields<PatrolNode>& f) {
    f.Base<ModeMapNode>();
    f("_pointNumber", &PatrolNode::_pointNumber);
    f("_scoreText", &PatrolNode::_scoreText);
    f("_scoreFormat", &PatrolNode::_scoreFormat);
    f("_topText", &PatrolNode::_topText);
    f("_topFormat", &PatrolNode::_topFormat);
    f("_scoreObj", &PatrolNode::_scoreObj);
}

// A const at namespace scope has internal linkage, so another source file of this namespace can
// use the same name for its own registration.
const Registered<PatrolNode, PatrolSpace, PatrolMapButton, PatrolButton> registered;

// The bounds are inclusive and tested from the lowest up: 10 still gives the first colour, 11 the
// second, 40 the third and 41 the last.
std::string PatrolNode::TopColor(int32_t percent) {
    if (percent <= 10)
        return "47D023";
    if (percent <= 20)
        return "FFE800";
    if (percent <= 40)
        return "FFA800";
    return "ED4226";
}

// Null when the map's mode is not a patrol; callers test for that before they read a score, a ship
// or a rating.
PatrolModeData* PatrolNode::Patrol() const {
    return dynamic_cast<PatrolModeData*>(&ModeData());
}

Ptr<ModePointData> PatrolNode::PointData() const {
    return ModeData().GetPointData(_pointNumber);
}

bool PatrolNode::IsPassed() const {
    const PatrolModeData* patrol = Patrol();
    return patrol && patrol->ScoreForPoint(_pointNumber) != 0;
}

Ptr<ShipConfig> PatrolNode::Ship() const {
    const PatrolModeData* patrol = Patrol();
    return patrol ? patrol->GetShipForPoint(_pointNumber) : nullptr;
}

void PatrolNode::OnEnable() {
    ModeMapNode::OnEnable();
    if (Patrol()) {
        // Remembers the very object subscribed to, so that OnDisable detaches from it even if
        // ModeData() answers with another one by then.
        _subscribedMode = &ModeData();
        _subscribedMode->ChangeEvent.Add(this, &PatrolNode::OnModeDataChanged);
    }
}

void PatrolNode::OnDisable() {
    if (const Ref<IModeData> mode = std::exchange(_subscribedMode, nullptr))
        mode->ChangeEvent.RemoveAll(this);
    ModeMapNode::OnDisable();
}

void PatrolNode::DoRefresh() {
    ModeMapNode::DoRefresh();
    const PatrolModeData* patrol = Patrol();
    if (!patrol)
        return;
    const int32_t score = patrol->ScoreForPoint(_pointNumber);
    if (_scoreObj)
        _scoreObj->SetActive(score > 0);
    // The place in the league is the place of a result: before the first one there is none to show.
    if (_topText)
        _topText->Node().SetActive(score > 0);
    if (_topText && score > 0) {
        // A share of 0 is raised to 1, so the best places read 1% and not 0%; TopColor then gets 1
        // and returns 47D023.
        const int32_t percent = std::max(1, patrol->RatingPercentForPoint(_pointNumber));
        const std::string coloured = Args("<color=#{0}>{1}%</color>", TopColor(percent), percent);
        // The percentage is coloured before it goes into the localized format, so only the number
        // takes the colour and not the words around it.
        _topText->SetText(Args(LocalizedOrKey(_topFormat), coloured));
    }
    if (_scoreText)
        _scoreText->SetText(Args(LocalizedOrKey(_scoreFormat), StringUtils::Int2StrSpaced(score)));
}

void PatrolMapButton::OnClick(const ClickData& data) {
    if (!_node)
        return;
    const Ptr<ModePointData> point = _node->PointData();
    if (!point)
        return;
    // Both guards come first, so a tap without a node or a point reaches neither PlayActive nor
    // the briefing.
    data.PlayActive();
    point->OpenBriefing(MissionComplexity::None, true);
}

// The lobby's button

void PatrolButton::Describe(Fields<PatrolButton>& f) {
    f("_containerImage", &PatrolButton::_containerImage);
    f("_buttonImage", &PatrolButton::_buttonImage);
    f("_inactiveMaterial", &PatrolButton::_inactiveMaterial);
    f("_inactiveImage", &PatrolButton::_inactiveImage);
    f("_activeImage", &PatrolButton::_activeImage);
    f("_mode", &PatrolButton::_mode);
    f("_timerBlock", &PatrolButton::_timerBlock);
    f("_timerText", &PatrolButton::_timerText);
    f("_timerImage", &PatrolButton::_timerImage);
    f("_timerActiveSprite", &PatrolButton::_timerActiveSprite);
    f("_timerInactiveSprite", &PatrolButton::_timerInactiveSprite);
    f.Method("OnButtonClick", &PatrolButton::OnButtonClick);
}

void PatrolButton::OnEnable() {
    const Ref<IModeManager> modes = AppController::Mode();
    // The link is resolved again on each enable. Without such a patrol the button subscribes to
    // nothing and _modeData stays null, which the other methods check.
    _modeData = modes ? modes->ModeAs<PatrolModeData>(_mode.Id()) : nullptr;
    if (!_modeData)
        return;
    _modeData->ChangeEvent.Add(this, &PatrolButton::OnModeChangeEvent);
    Refresh();
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.Add(this, &PatrolButton::OnSecond);
    // Called once directly, so the countdown is filled now and not only at the next second.
    OnSecond();
}

void PatrolButton::OnDisable() {
    // _modeData is null from here on, which makes OnSecond and OnButtonClick return at their first
    // check until the next enable.
    if (const Ref<PatrolModeData> mode = std::exchange(_modeData, nullptr))
        mode->ChangeEvent.RemoveAll(this);
    if (const Ref<ITimeManager> time = AppController::Time())
        time->SecondEvent.RemoveAll(this);
}

void PatrolButton::Refresh() {
    const bool running = _modeData && _modeData->Available();
    const SpriteLink& sprite = running ? _activeImage : _inactiveImage;
    // A link that is not set keeps the sprite already shown.
    if (_containerImage && sprite.Id().Valid())
        _containerImage->SetSprite(Load(sprite.Id()));
    if (_buttonImage)
        _buttonImage->Material = running ? nullptr : _inactiveMaterial;
}

void PatrolButton::OnSecond() {
    if (!_modeData)
        return;
    // The timer stays hidden below the unlock level: with 5 required, core level 4 hides it and 5
    // shows it.
    if (CoreLevel() < _modeData->Config()->UnlockCoreLevel) {
        if (_timerBlock)
            _timerBlock->SetActive(false);
        return;
    }
    const bool running = _modeData->Available();
    // One label serves both states: it counts down to the end while the patrol runs and to the
    // next start otherwise.
    const TimeSpan remaining = running ? _modeData->TimeToEnd() : _modeData->TimeToStart();
    if (_timerText)
        _timerText->SetText(CommonUtility::FormatTimeSpan(remaining, 2, true, " "));
    if (_timerBlock)
        _timerBlock->SetActive(true);
    const SpriteLink& sprite = running ? _timerActiveSprite : _timerInactiveSprite;
    if (_timerImage && sprite.Id().Valid())
        _timerImage->SetSprite(Load(sprite.Id()));
}

void PatrolButton::OnButtonClick() {
    if (!_modeData)
        return;
    const Ptr<ModeConfig> config = _modeData->Config();
    if (CoreLevel() < config->UnlockCoreLevel) {
        WarningWindow::Show(config->DisableWarningFormatted(), true);
        return;
    }
    LoadWindow::ShowSingle(LoadingLifetime, {});
    // Copied out as an id, so the reply needs neither the config nor this button's fields to open
    // the window.
    const ConfigId<AbstractPresenterConfig> missions = config->MissionsPresenter.Id();
    _modeData->GetPatrolInfo({this, [missions] {
                                  LoadWindow::HideSingle();
                                  const auto parameters =
                                      PresenterConfigExtensions::GetParameters<PatrolWindowPresenterParameters>(
                                          missions);
                                  // Has to be set before Open, which takes these parameters in
                                  // place of the ones the config would supply.
                                  parameters->ShowWarning = false;
                                  PresenterConfigExtensions::Open(missions, parameters, true);
                              }});
}

} // namespace corvane
