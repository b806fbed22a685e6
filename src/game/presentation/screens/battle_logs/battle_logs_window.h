#pragma once

#include "base/date_time.h"
#include "game/ground/connection/data/battle_log_records.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/kit/widgets/text/same_font_size.h"

#include <vector>

namespace corvane {

class ButtonController;
class IOfferStoreData;
class IUserInfo;
class Image;
class Label;
class LobbyOfferItem;
class OfferStoreConfig;
class RobberyCurrencyResult;
class RobberyPlatformResult;
class TabController;

enum class BattleLogType : int32_t { Defence = 0, Attack = 1 };

// A player's name, portrait and flag; each part is optional.
class AbstractPlayerUIInfo : public BehaviourPanel {
public:
    void SetData(std::string_view nickname, AssetId<Sprite> avatar, AssetId<Sprite> flag) const;
    // The opponent of a raid log.
    void SetData(const std::optional<server_data::PlayerData>& player) const;
    Ref<SceneObject> Panel() const override;

protected:
    template <class T>
    static void DescribeInfo(Fields<T>& f);

    Ref<Label> _nickname;
    Ref<Image> _avatar;
    Ref<Image> _flag;
};

// The player info with a panel of its own that its owner shows or hides.
class SimplePlayerInfo : public AbstractPlayerUIInfo {
public:
    static void Describe(Fields<SimplePlayerInfo>& f);

    using AbstractPlayerUIInfo::SetData;
    void SetData(std::string_view nickname, AvatarId avatar, CountryId country) const;
    void SetData(const server_data::PlayerData& player) const;
    void SetData(IUserInfo& user) const;
    // The panel when the template names one, else the widget itself.
    Ref<SceneObject> Panel() const override;

protected:
    Ref<SceneObject> _panel;
};

// One raid of the raids screen: the opponent, what became of each stage, what was taken, and on a defence row the
// revenge with its countdown.
class BattleLogItem final : public Component {
public:
    static void Describe(Fields<BattleLogItem>& f);

    void SetData(const Ptr<PVPLogAttack>& log);
    void SetData(const Ptr<PVPDefenceLogMission>& log);
    // None hides the row.
    void Clear();
    void UpdateTimer();
    void ActionRevengeClick();
    void ActionInfoClick();

    const Ptr<PVPLogMission>& Log() const { return _data; }
    bool Listening() const { return _listening; }

protected:
    void OnDisable() override;

private:
    void FillInfo(bool attack);
    void StopListening();
    Ptr<PVPDefenceLogMission> Defence() const { return _data.As<PVPDefenceLogMission>(); }

    Ptr<PVPLogMission> _data;
    bool _listening = false;

    Ref<SimplePlayerInfo> _playerInfo;
    Ref<RobberyPlatformResult> _platformResult;
    Ref<RobberyCurrencyResult> _currencyResult;
    Ref<Label> _timerText;
    Ref<SceneObject> _timerPanel;
    Ref<SceneObject> _revengeButton;
    Ref<Label> _resultText;
    std::string _victoryResultString;
    std::string _defeatResultString;
    Ref<SceneObject> _timeLeft;
    Ref<SceneObject> _revenged;
    Ref<SceneObject> _dontNeedRevenge;
    Ref<SceneObject> _infoButton;
    Ref<SceneObject> _newLogPlate;
};

// The raids screen: a defence tab and an attack tab with one row for each raid, newest first, and an offer tile on
// the defence tab. Closing it marks the new raids seen.
class BattleLogsWindow final : public ScreenBehaviour {
public:
    static void Describe(Fields<BattleLogsWindow>& f);

    static constexpr std::string_view DefenceTab = "DefenceTab";

    void TabChanged(const std::string& tabName);
    void Repaint();
    void UpdateOffer();
    void OnOfferActivated(ConfigId<OfferStoreConfig> id);
    void OnOfferDeactivated(ConfigId<OfferStoreConfig> id);
    void ActionBackPressed();
    void OnDefenceTabClick();
    void OnAttackTabClick();

    BattleLogType CurrentType() const { return _currentType; }
    const std::vector<Ref<BattleLogItem>>& Items() const { return _logItems; }
    const Ref<SceneObject>& OfferItem() const { return _offerItem; }
    bool EmptyShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void AfterClose() override;

private:
    void UpdateEmptyList();
    void PlaceOffer();
    void DropOffer();

    BattleLogType _currentType = BattleLogType::Defence;
    std::vector<Ref<BattleLogItem>> _logItems;
    Ptr<IOfferStoreData> _offer;
    Ref<SceneObject> _offerItem;
    SameFontSizeDynamic _sameFontSize;

    Ref<SceneObject> _content;
    SceneObjectLink _logItemPrefab;
    Ref<TabController> _tabs;
    Ref<SceneObject> _emptyList;
    int32_t _offerInventoryIndex = 0;
};

// A row of the history popup: the raider and what became of each stage.
class BattleHistoryItem final : public Component {
public:
    static void Describe(Fields<BattleHistoryItem>& f);

    void SetData(const Ptr<PVPDefenceLogMission>& log, bool isNew);

private:
    Ref<SimplePlayerInfo> _playerInfo;
    Ref<RobberyPlatformResult> _platformResult;
};

// Greets the player with the raids on the carrier that the player has not seen.
class BattleHistoryPopup final : public WindowBehaviour {
public:
    static void Describe(Fields<BattleHistoryPopup>& f);

    void ActionRevenge();
    void ActionContinue();

    const std::vector<Ref<BattleHistoryItem>>& Items() const { return _items; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SceneObjectLink _logItem;
    Ref<SceneObject> _itemsParent;
    int32_t _maxCount = 3;
    std::vector<Ref<BattleHistoryItem>> _items;
};

// What a raid took and what the revenge won back.
class PopupRevengeInfo final : public PopupContent {
public:
    class RevengeInfoData final : public PopupContentData {
    public:
        explicit RevengeInfoData(Ptr<PVPDefenceLogMission> log) : Log(std::move(log)) {}

        Ptr<PVPDefenceLogMission> Log;
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<PopupRevengeInfo>& f);

    void BeforeOpen() override;

private:
    Ref<SimplePlayerInfo> _playerInfo;
    Ref<RobberyCurrencyResult> _robbedCurrency;
    Ref<RobberyCurrencyResult> _revengedCurrency;
    Ref<RobberyPlatformResult> _robbedPlatforms;
    Ref<RobberyPlatformResult> _revengedPlatforms;
    std::string _title;
};

using RevengeInfoData = PopupRevengeInfo::RevengeInfoData;

} // namespace corvane
