#pragma once

#include "game/ground/connection/data/battle_log_records.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class GridLayout;
class IModeData;
class Label;
class ModePointConfig;
class PVPCountdownBehaviour;
class PvpEnemyInfo;
class RectTransform;
class Toggle;
class UniSlot;
class UnislotData;
class IRewardObject;
class ShopItemConfigPrice;

// Between finding a carrier and raiding it: whose carrier it is, its power and what the raid yields, the time until
// it goes, alone or with a second player, and play, another carrier, its stages or back. A revenge shows the raider's
// carrier until the revenge closes, and offers no other carrier.
class PVPBriefingWindow final : public ScreenBehaviour {
public:
    // Made by the opener and kept for the life of the screen; the stage briefing hands the same object back, so the
    // reopened briefing shows the same carrier, end and choice.
    class Data final : public corvane::WindowData {
    public:
        Data(Ptr<PVPRadarWindow::Data> radarData, FindCarrierData carrier, Ptr<PVPDefenceLogMission> logData)
            : RadarData(std::move(radarData)), Carrier(std::move(carrier)), LogData(std::move(logData)) {}

        Ptr<PVPRadarWindow::Data> RadarData;
        FindCarrierData Carrier;
        Ptr<PVPDefenceLogMission> LogData; // Only for a revenge.
        bool IsCoop = false;
        // A raid has started on this carrier: the server has taken it, and no other raid flies against it. The
        // return from the battle reopens the last lobby screen, this briefing, which then goes as an expired one.
        bool Flown = false;
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<PVPBriefingWindow>& f);
    // Opens the briefing on that data, pushing the current screen or not.
    static void Open(const Ptr<Data>& data, bool pushCurrentToStack);

    void ActionStartGame();
    void ActionFindNext();
    void ActionWatch();
    void OnCoopToggle(bool value);
    void OnBackPressed();

    const Ptr<Data>& WindowData() const { return _data; }
    const std::vector<Ref<UniSlot>>& RewardSlots() const { return _rewardSlots; }
    bool Revenge() const { return _data && _data->LogData; }

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void AfterClose() override;

private:
    void UpdatePrice();
    void UpdateInfo();
    void UpdateRewards();
    void ReleaseRewards();
    void AddSlot(const Ptr<Object>& shown, const Ptr<UnislotData>& slotData);
    void AddReward(const Ptr<IRewardObject>& reward);
    void SetCoop(bool value);
    void OnExpire();
    void OnStarted(bool success, uint64_t flightId);
    Ptr<ModePointConfig> PointConfig() const;
    Ptr<ShopItemConfigPrice> RealPrice() const;

    Ptr<Data> _data;
    Ref<IModeData> _modeData;
    bool _isCoop = false;
    bool _toggleFirstChoose = true;
    bool _expired = false;
    std::vector<Ref<UniSlot>> _rewardSlots;
    SceneObjectLinkSafe _slotTemplate;

    Ref<PVPCountdownBehaviour> _countdown;
    Ref<PvpEnemyInfo> _enemyInfo;
    std::string _expireText;
    Ref<SceneObject> _findNextButton;
    Ref<ButtonController> _playButton;
    Ref<Label> _powerText;
    Ref<RectTransform> _rewardsContainer;
    Ref<GridLayout> _rewardsGrid;
    Ref<Toggle> _soloToggle;
    Ref<Toggle> _worldToggle;
    SoundEventsChainLink BeepSound;
};

} // namespace corvane
