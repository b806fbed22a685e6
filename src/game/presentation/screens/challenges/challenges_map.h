#pragma once

#include "game/presentation/screens/map/map_button.h"
#include "game/presentation/screens/map/mode_map_space.h"

namespace corvane {

class ChallengesModeData;
class Image;

// One slot of the challenges on their map: its point, its ship and the rank to which the player may fly it.
class ChallengesNode final : public ModeMapNode {
public:
    static void Describe(Fields<ChallengesNode>& f);

    // No point is locked: a slot that the server has not filled yet cannot be flown.
    bool IsLocked() const override;
    bool IsPassed() const override;
    // No point, or none of its flights left without a result.
    bool IsFailed() const override;
    // Null for a slot without a point, or a mode that is not the challenges.
    Ptr<ModePointData> PointData() const override;
    Ptr<ShipConfig> Ship() const override;
    corvane::Rank Rank() const override;

    int32_t SlotIndex() const { return _slotIndex; }
    // The inactive sound alone while the slot has no flights left, else the slot's briefing.
    void OnClick(const MapClickData& data);

protected:
    void DoRefresh() override;

private:
    ChallengesModeData* Challenges() const;

    int32_t _slotIndex = 0;
    Ref<SceneObject> _rerollIcon;
};

// The space of the challenges' map.
class ChallengesSpace final : public ModeMapSpace<ChallengesNode> {
public:
    static void Describe(Fields<ChallengesSpace>& f) { f.Base<ModeMapSpace<ChallengesNode>>(); }
};

class ChallengeMapButton final : public MapButton<ChallengesNode> {
public:
    static void Describe(Fields<ChallengeMapButton>& f) { f.Base<MapButton<ChallengesNode>>(); }

protected:
    void OnClick(const ClickData& data) override;
};

// The icon of the slot's point.
class ChallengesIconVisual final : public MapElementOf<ChallengesNode> {
public:
    static void Describe(Fields<ChallengesIconVisual>& f);

protected:
    void DoRefresh() override;

private:
    Ref<corvane::Image> _icon;
};

} // namespace corvane
