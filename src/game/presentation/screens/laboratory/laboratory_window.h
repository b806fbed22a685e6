#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/screens/laboratory/technology_item.h"

#include <cstdint>
#include <map>
#include <string>

namespace corvane {

class ButtonController;
class CurrencyConfig;
class ITechnologyManager;
class LabLevelBlock;

// The laboratory: every technology with its levels, the laboratory's level and safe share, and the ways to the
// laboratory's upgrade, its safe, its store and the map of abilities.
class LaboratoryWindow final : public ScreenBehaviour {
public:
    static void Describe(Fields<LaboratoryWindow>& f);
    static const SceneObjectLinkSafe& Prefab();
    static Ref<ITechnologyManager> Technology();

    void BackClickAction() { ActionClose(); }
    void UpgradeLaboratoryAction();
    void ShowTechPointInfoAction();
    void ShowLaboratoryUpgradeMapAction();
    void ActionSafeOpen();
    void ActionCapacityOpen();

    const std::map<uint32_t, Ref<TechnologyItem>>& Items() const { return _technologyItems; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void BeforeOpen() override;

private:
    void FillItems();
    void UpdateInfo();
    void UpdateUpgradeButton();
    void UpdateLevelBlock();
    void OnUpgradeFail(const std::string& reason);
    void OnCurrencyChanged(const Ptr<CurrencyConfig>& currency);

    std::map<uint32_t, Ref<TechnologyItem>> _technologyItems;
    SceneObjectLinkSafe _techItemPrefab;
    Ref<SceneObject> _technologyContainer;
    Ref<LabLevelBlock> _levelBlock;
    Ref<ButtonController> _upgradeButton;
    Ref<SceneObject> _labFullPlate;
};

} // namespace corvane
