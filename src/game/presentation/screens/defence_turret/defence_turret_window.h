#pragma once

#include "base/math/color.h"
#include "game/ground/connection/platform_id.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup_yes_no_texts.h"
#include "game/ground/windows/screen_behaviour.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class ClickableObject;
class IPlatformData;
class Label;
class Material;
class PlatformStat;
class StageView;
class TurretClassSlot;
class TurretConfig;
class UniSlot;

// Fills the turret slots of one platform of the carrier. A tap on a turret position of the lobby's model selects that
// slot; the strip below lists the turrets of the chosen class, and a card previews its turret on the slot with the
// platform's figures as they would be, until install writes it into the platform's draft. The platform's energy
// decides what fits. Nothing is sent from here: the draft talks to the server.
class DefenceTurretWindow final : public SingleSceneScreenBehaviour {
public:
    class Data final : public corvane::WindowData {
    public:
        corvane::PlatformId PlatformId = corvane::PlatformId::Invalid;
        // The stage: 1 the left, 2 the right, any other the centre.
        int32_t PlatformIndex = 0;
    };

    static void Describe(Fields<DefenceTurretWindow>& f);
    static const SceneObjectLinkSafe& Prefab();

    void ActionTurretSlot(int index);
    void OnReturnClickEvent(int id);
    void UpdateSelectedSlot(TurretClassSlot& slot);
    void TurretSelected(const Ptr<TurretConfig>& turret);
    void ActionInstallClick();
    void ActionAutoArrangeTurrets();
    void AutoArrangeTurrets();
    void ActionLoadTestMode();
    void ActionNextClick();
    void ActionPrevClick();
    void OpenCore();
    void ActionBackPressed();

    bool IsAutoArrangeAvailable() const;
    int32_t CurrentTurretIndex() const { return _currentTurretIndex; }
    const Ptr<TurretConfig>& ChosenTurret() const { return _config; }
    const std::vector<Ref<UniSlot>>& TurretSlots() const { return _turretSlots; }

protected:
    void BeforeOpen() override;
    void SceneLoaded() override;
    void BeforeClose() override;

private:
    Ptr<Data> TurretData() const;
    Ptr<IPlatformData> Platform() const;
    void WinOpen();
    void Bind();
    void WinClose();
    void CreateClassSlots();
    void UpdateClassSlots();
    void UpdateInventory();
    void UpdateInfo();
    void ShowInventory(bool show);
    void UpdateAutoArrange();
    bool CanChangeTurret(const Ptr<TurretConfig>& turret) const;
    void Preview(const Ptr<TurretConfig>& turret, const Ptr<Material>& material) const;
    void SetSlotState(int32_t slot, bool active) const;
    void PutBackInstalled();
    void AfterEdit();
    void ChangeStage(int32_t index);
    void Play(const SoundEventsChainLink& sound);
    std::vector<Ptr<TurretConfig>> BestSet() const;

    Ref<ButtonController> _autoArrangeButton;
    SceneObjectLinkSafe _autoArrangeConfimPopup;
    PopupYesNoLocalizationData _confirmAutoArrangeText;
    Ref<Label> _header;
    Ref<PlatformStat> _platformStat;
    Ref<StageView> _stageView;
    Ref<TurretClassSlot> _defaultSlot;
    SceneObjectLinkSafe _classSlotTemplate;
    Ref<SceneObject> _classBlock;
    Ref<SceneObject> _classContainer;
    Ref<SceneObject> _inventoryContainer;
    Ref<SceneObject> _inventory;
    Ref<Label> _className;
    Ref<SceneObject> _emptyList;
    Ref<SceneObject> _nothingSelected;
    Ref<SceneObject> _topGlow;
    Ref<SceneObject> _bottomGlow;
    Ref<ButtonController> _installButton;
    Ptr<Material> _avaliableMaterial;
    Ptr<Material> _unAvaliableMaterial;
    SoundEventsChainLink _slotSound;
    SoundEventsChainLink _chooseSound;
    SoundEventsChainLink _installSound;
    SoundEventsChainLink _uninstallSound;
    std::string _allClassName;
    std::string _headerFormat = "{0}";
    std::string _left;
    std::string _right;
    std::string _center;
    std::string _unequipText;
    std::string _equipText;
    std::string _needEnergy;
    Color _redColor = Color::Red;
    SceneObjectLinkSafe _turretSlotTemplate;

    int32_t _currentTurretIndex = -1;
    Ptr<TurretConfig> _installedTurret;
    Ptr<TurretConfig> _config;
    Ref<TurretClassSlot> _currentClass;
    std::vector<Ref<TurretClassSlot>> _slots;
    std::vector<Ref<UniSlot>> _turretSlots;
    Ref<ClickableObject> _returnClick;
    std::string _platformName;
    bool _open = false;
};

} // namespace corvane
