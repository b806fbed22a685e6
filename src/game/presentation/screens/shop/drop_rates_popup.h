#pragma once

#include "game/ground/windows/popup.h"

#include <string>
#include <vector>

namespace corvane {

class ChestConfig;
class DropRatesItem;
class DropRewardRate;

// The chest whose drop rates the popup lists.
class DropRatesPopupData final : public PopupContentData {
public:
    explicit DropRatesPopupData(Ptr<ChestConfig> config) : Config(std::move(config)) {}

    Ptr<ChestConfig> Config;
};

// Every reward that a chest can give with its rate as the config writes it, one row each, in the shared popup shell.
class DropRatesPopup final : public PopupContentOf<DropRatesPopupData> {
public:
    static void Describe(Fields<DropRatesPopup>& f);

    void AddDropRatesItem(const std::vector<Ptr<DropRewardRate>>& rates, const Ref<SceneObject>& parent);
    const std::vector<Ref<DropRatesItem>>& Items() const { return _dropRatesItemList; }

    void BeforeOpen() override;
    void AfterClose() override;

private:
    Ref<SceneObject> _dropRatesContainer;
    std::string _popupHeader;
    std::vector<Ref<DropRatesItem>> _dropRatesItemList;
};

} // namespace corvane
