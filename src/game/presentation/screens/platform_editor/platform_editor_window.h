#pragma once

#include "base/math/color.h"
#include "game/ground/connection/platform_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/ground/windows/screen_behaviour.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class IOfferStoreData;
class IPlatformData;
class Label;
class OfferStoreConfig;
class PlatformItem;
class PlatformStat;
class SmartScrollSimple;
class SwipePanel;

// Which of the owned platforms stands on each stage of the carrier. It lies over the lobby's carrier: the camera shows
// one stage, which previews the platform chosen in the list, and the stage's turret buttons lead to the turret window.
// From here a platform's energy is upgraded, spare platforms are recycled and a test battle flies against the carrier
// as it is. The carrier's draft sends every change of the stages to the server; the screen keeps only the stage it
// shows and follows the managers' events. The lobby's switch for carrier taps stays on while it is open: here it also
// governs the hit testing of the turret positions, which the editor needs; the base menu's plates hide instead.
class PlatformEditorWindow final : public SingleSceneScreenBehaviour {
public:
    class Data final : public corvane::WindowData {
    public:
        // The stage shown; the screen writes it back when it changes the stage.
        int32_t PlatformIndex = 0;
        // Selected and scrolled to in the first fill of the list; invalid selects the platform of the stage.
        corvane::PlatformId SelectPlatform = corvane::PlatformId::Invalid;
    };

    static void Describe(Fields<PlatformEditorWindow>& f);

    void ActionNextClick();
    void ActionPrevClick();
    void ActionSelect();
    void ActionSelectTurrets(int turret);
    void ActionUpgradePlatform();
    void ActionDestroy();
    void ActionCountInfo();
    void ActionPlaytestClick();
    void ActionLoadTestMode();
    void ActionBackPressed();

    int32_t ShownStage() const;
    // The rows in the order the list shows them.
    const std::vector<Ptr<Object>>& Rows() const { return _rows; }

protected:
    void SceneLoaded() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void AfterClose() override;

private:
    Ptr<Data> EditorData() const;
    void ShowStage(int32_t index);
    void ChangeStage(int32_t index);
    void RestoreStage();
    void FillList();
    void PlatformSelected(PlatformItem& row, bool updateNew);
    void UpdateInfo();
    void UpdatePreview() const;
    void UpdateOffer();
    void OnStagesChanged();
    void OnOfferActivated(ConfigId<OfferStoreConfig> offer);
    void OnOfferDeactivated(ConfigId<OfferStoreConfig> offer);
    std::string StageName(int32_t index) const;
    Ptr<IPlatformData> SelectedPlatform() const;

    Ref<Label> _header;
    Ref<PlatformStat> _platformStat;
    Ref<SmartScrollSimple> _list;
    Ref<ButtonController> _recycleButton;
    Ref<ButtonController> _equipButton;
    Ref<ButtonController> _upgradeButton;
    Ref<SceneObject> _maxUpgrade;
    Ref<SwipePanel> _swipePanel;
    std::vector<int32_t> _stageOrder{1, 0, 2};
    SoundEventsChainLink _turretClickSound;
    Ref<Label> _countLabel;
    Color _countColor = Color::White;
    Color _countOverColor = Color::Red;
    std::string _headerText = "{0}";
    std::string _left;
    std::string _right;
    std::string _center;
    PopupYesNoLocalizationData _countInfoText;
    PresenterConfigLink _recyclePresenter;

    std::vector<Ptr<Object>> _rows;
    Ptr<IOfferStoreData> _offer;
    Ref<SceneObject> _offerRow;
    bool _filledOnce = false;
    bool _open = false;
};

} // namespace corvane
