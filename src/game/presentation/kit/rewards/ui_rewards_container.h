#pragma once

#include "base/routine.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"

#include <map>
#include <vector>

namespace corvane {

class IRewardObject;
class ModePointData;
class UniSlot;
enum class MissionComplexity : int32_t;

// What a mission point can give at a complexity, before the flight: the rewards of that complexity first, then the
// point's own. A complexity that the player has completed shows its rewards as received, or not at all.
class UIRewardsContainer final : public Component {
public:
    Ref<SceneObject> RewardsGroup; // Shown only with at least one slot.
    Ref<SceneObject> RewardsContent;

    static void Describe(Fields<UIRewardsContainer>& f);

    void SetData(const Ptr<ModePointData>& pointData, MissionComplexity complexity, bool showAll,
                 bool skipSocialCurrency);
    // The first `generalRewardsIndex` are the complexity's own.
    static std::vector<Ptr<IRewardObject>> GetMissionRewards(const ModePointData& point, MissionComplexity complexity,
                                                             int32_t& generalRewardsIndex);
    void ClearRewards();

    const std::vector<Ref<UniSlot>>& Slots() const { return _slots; }

    void OnCreate() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    void AddSlot(const Ptr<Object>& shown, bool complexityReward);
    Routine Reveal();

    Ptr<ModePointData> _pointData;
    MissionComplexity _complexity{};
    SceneObjectLinkSafe _uniSlotPrefab;
    std::map<size_t, bool> _complexityRewards;
    std::vector<Ref<UniSlot>> _slots;
};

} // namespace corvane
