#pragma once

#include "game/ground/windows/popup.h"
#include "game/model/carrier/platforms/platform_popup_info_data.h"

#include <string>

namespace corvane {

class ButtonController;
class Image;
class IPlatformData;
class Label;
class PlatformSlot;
class PlatformStat;
class UICurrencyItem;

// The information popup of one platform: its level, model and figures, and by its mode the way to the editor, a buy
// button or the recycling block that sells it for its rank's price.
class PlatformPopupInfo final : public PopupContent {
public:
    using Data = PlatformPopupInfoData;

    static void Describe(Fields<PlatformPopupInfo>& f);

    void OnCreate() override;
    void BeforeOpen() override;
    void AfterClose() override;

    void OpenDefencePlatformsScreen();
    void ActionSell();

    const Ptr<IPlatformData>& Shown() const { return _platform; }

private:
    void OnSold(bool success);

    Ref<SceneObject> _levelBlock;
    Ref<Label> _levelLabel;
    Ref<SceneObject> _statsHolder;
    Ref<PlatformSlot> _platformSlot;
    // The platform's picture, which the interface draws over the model's place.
    Ref<Image> _platformImage;
    Ref<PlatformStat> _platformStat;
    Ref<SceneObject> _controlsGroup;
    Ref<ButtonController> _toDefenceButton;
    Ref<ButtonController> _buyButton;
    Ref<SceneObject> _recycleText;
    Ref<SceneObject> _recycleBlock;
    Ref<Label> _recycleCurrencyLabel;
    Ref<ButtonController> _recycleButton;
    Ref<SceneObject> _flyIconStart;
    Ref<UICurrencyItem> _currencyItem;
    std::string _popupHeader;
    std::string _recyclePopupHeader;
    std::string _platformLevelFormat;

    Ptr<IPlatformData> _platform;
};

} // namespace corvane
