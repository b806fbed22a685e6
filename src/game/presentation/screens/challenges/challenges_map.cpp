/*
 * Derives the state of a challenge slot on the map from the mode's data and turns a click on it
 * into the slot's briefing. The node keeps just its slot index and looks the point up again on
 * each query, so a replaced point shows at the next refresh without any copy to update. The button
 * and the icon hold no state of the slot either: one forwards its click to the node, the other
 * reads the node's point.
 */
#include "game/presentation/screens/challenges/challenges_map.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/modes/challenge_briefing_parameters.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

namespace corvane {

namespace {

// The mend of the attempts: a point whose count of flights fell below zero has none left either.
bool NoFlightsLeft(const ModePointData& point) {
    return point.ChallengeLeft() <= 0;
}

} // namespace

void ChallengesNode::Describe(Fields<ChallengesNode>& f) {
    f.Base<ModeMapNode>();
    f("_slotIndex", &ChallengesNode::_slotIndex);
    f("_rerollIcon", &ChallengesNode::_rerollIcon);
}

void ChallengesIconVisual::Describe(Fields<ChallengesIconVisual>& f) {
    f.Base<MapElementOf<ChallengesNode>>();
    f("_icon", &ChallengesIconVisual::_icon);
}

const Registered<ChallengesNode, ChallengesSpace, ChallengeMapButton, ChallengesIconVisual> registered;

ChallengesModeData* ChallengesNode::Challenges() const {
    // The pointer form of the cast gives null for another kind of mode instead of throwing, and
    // the callers here test for it.
    return dynamic_cast<ChallengesModeData*>(&ModeData());
}

Ptr<ModePointData> ChallengesNode::PointData() const {
    const ChallengesModeData* mode = Challenges();
    return mode ? mode->GetPointBySlot(_slotIndex) : nullptr;
}

Ptr<ShipConfig> ChallengesNode::Ship() const {
    const ChallengesModeData* mode = Challenges();
    return mode ? mode->GetShipForSlot(_slotIndex) : nullptr;
}

corvane::Rank ChallengesNode::Rank() const {
    const ChallengesModeData* mode = Challenges();
    if (!mode)
        return ModeMapNode::Rank();
    return static_cast<corvane::Rank>(mode->GetMaxAvailableRankForSlot(_slotIndex));
}

bool ChallengesNode::IsLocked() const {
    const Ptr<ModePointData> point = PointData();
    return !point || !point->IsAvailable(MissionComplexity::None);
}

bool ChallengesNode::IsPassed() const {
    const Ptr<ModePointData> point = PointData();
    return point && point->ComplexityResult() != MissionComplexity::None;
}

// A result outweighs spent flights: a point with a result and 0 flights left is passed, one
// without a result and 0 left is failed, and one without a result and 2 left is neither. An empty
// slot counts as failed and locked at once.
bool ChallengesNode::IsFailed() const {
    const Ptr<ModePointData> point = PointData();
    return !point || (point->ComplexityResult() == MissionComplexity::None && NoFlightsLeft(*point));
}

void ChallengesNode::DoRefresh() {
    if (_rerollIcon) {
        const Ptr<ModePointData> point = PointData();
        const ChallengesModeData* mode = Challenges();
        // An available point hides the icon before CanReroll is asked, so a slot that can still be
        // flown offers no reroll here.
        if (point && point->IsAvailable(MissionComplexity::None))
            _rerollIcon->SetActive(false);
        else
            _rerollIcon->SetActive(!mode || mode->CanReroll(_slotIndex));
    }
    ModeMapNode::DoRefresh();
}

void ChallengesNode::OnClick(const MapClickData& data) {
    const Ptr<ModePointData> point = PointData();
    if (!point || NoFlightsLeft(*point)) {
        data.PlayInactive();
        return;
    }
    data.PlayActive();
    const Ptr<ModeConfig> mode = ModeData().Config();
    const ConfigId<AbstractPresenterConfig> briefing = mode->BriefingPresenter.Id();
    const Ptr<ChallengeBriefingPresenterParameters> parameters =
        PresenterConfigExtensions::GetParameters<ChallengeBriefingPresenterParameters>(briefing);
    // The slot has to be set before Open, as these parameters are how the briefing learns which
    // slot was clicked.
    parameters->SlotIndex = _slotIndex;
    PresenterConfigExtensions::Open(briefing, parameters, true);
}

void ChallengeMapButton::OnClick(const ClickData& data) {
    if (_node)
        _node->OnClick(data);
}

void ChallengesIconVisual::DoRefresh() {
    if (!_icon)
        return;
    const Ptr<ModePointData> point = _node->PointData();
    // One arm is a member and the other a temporary, so the conditional yields a new SpriteLink,
    // whose life the const reference extends to the end of the method.
    const SpriteLink& icon = point ? point->Config()->ChallengeIcon : SpriteLink();
    // A missing point or an invalid id sets a null sprite, so the icon of an earlier point does
    // not linger.
    _icon->SetSprite(icon.Id().Valid() ? Load(icon.Id()) : nullptr);
}

} // namespace corvane
