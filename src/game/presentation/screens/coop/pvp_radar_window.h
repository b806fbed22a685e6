#pragma once

#include "base/date_time.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/windows/screen_behaviour.h"

#include <optional>

namespace corvane {

class ModeConfig;

// Looks for a carrier to raid at a point of a raid mode: it asks the server once, counts the search time down, and
// hands a carrier that is found to the raid briefing. A cancel, a time-out or any other close gives the search up, so
// that a late answer opens nothing over whatever comes next.
class PVPRadarWindow final : public ScreenBehaviour {
public:
    class Data final : public corvane::WindowData {
    public:
        Data() = default;
        Data(ConfigId<ModeConfig> mode, int32_t point, MissionComplexity complexity)
            : Mode(mode), Point(point), Complexity(complexity) {}

        ConfigId<ModeConfig> Mode;
        int32_t Point = 0;
        MissionComplexity Complexity = MissionComplexity::Easy;
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<PVPRadarWindow>& f);

    void OnCancelClick();
    // Marks the search given up and closes.
    void CloseRadarWindow();

    bool Canceled() const { return _canceled; }

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void BeforeClose() override;
    void OnDisable() override;

private:
    void OnRadarTick();
    void OnFound(uint64_t opening, const std::optional<FindCarrierData>& carrier);
    void ShowSeconds(int64_t seconds) const;
    void StopSearch();

    Ref<SceneObject> _headerPanel;
    Ref<SceneObject> _infoPanel;
    Ref<SceneObject> _cancelButton;
    Ref<Label> _timerText;
    int32_t _totalSeconds = 30;

    DateTime _expireDate;
    bool _canceled = false;
    bool _ticking = false;
    uint64_t _opening = 0; // Counts the openings, so that an answer is taken only by the one that asked.
};

} // namespace corvane
