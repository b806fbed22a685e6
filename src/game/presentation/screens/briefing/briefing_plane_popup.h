#pragma once

#include "base/callback.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup.h"

#include <string>

namespace corvane {

class ButtonController;
class CoopData;
class ModePointData;
class RectTransform;
class ShipConfig;
class UniSlot;
enum class CoopRejectType : int32_t;

// Told before a mission that is flown in another ship than the player's own: it names the ship and shows it, and
// its play button, priced like the briefing's, goes on with the start.
class BriefingPlanePopup final : public PopupContent {
public:
    class Data final : public PopupContentData {
    public:
        Action Callback; // When the player presses play.
        MissionComplexity Complexity = MissionComplexity::None;
        Ptr<corvane::CoopData> CoopData;
        Ptr<ModePointData> PointData;
        Ptr<corvane::ShipConfig> ShipConfig;
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<BriefingPlanePopup>& f);

    void OnPlayClick();
    void BeforeOpen() override;
    void AfterClose() override;
    const Ref<UniSlot>& Slot() const { return _slot; }

protected:
    void OnDisable() override;

private:
    void OnCoopRejected(uint64_t coopId, CoopRejectType cause);
    void ReturnSlot();

    Ref<ButtonController> _playButton;
    std::string _playLabel = "Lobby_Play_PlayButton";
    std::string _popupHeader;
    SceneObjectLinkSafe _uniSlotPrefab;
    Ref<RectTransform> _warningSlotContainer;
    Ref<Label> _warningText;
    std::string _warningTextFormat;
    Ptr<Data> _data;
    Ref<UniSlot> _slot;
};

} // namespace corvane
