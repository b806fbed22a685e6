/*
 * Shows one platform in a popup that serves for information, buying or recycling, as the flags in
 * its Data decide. BeforeOpen resolves the platform once into _platform, and the texts, the model
 * and the price are all drawn from it; when it can't be resolved, those parts are skipped. Selling
 * is asynchronous: ActionSell sends the request and OnSold finishes it, telling the opener,
 * starting the currency flight and closing the popup. AfterClose takes down the model that
 * BeforeOpen put into the slot.
 */
#include "game/presentation/screens/platform_info/platform_popup_info.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/kit/carrier/platform_stat.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"

namespace corvane {
namespace {

const Registered<PlatformPopupInfo> registered;

using Extensions::Show;

// The model comes on the platform's own layer, which the interface's camera does not draw.
void SetLayerOfAll(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const Ptr<SceneObject>& child : object.Children())
        SetLayerOfAll(*child, layer);
}

// A valid id wins and is looked up in the manager, even if a config is given too. Without an id
// the platform is built from the config, stats, turrets and levels in the data, with no id of its
// own; that needs both config and stats. The result is null when neither way works, so callers
// have to check it.
Ptr<IPlatformData> PlatformOf(const PlatformPopupInfo::Data& data) {
    if (data.PlatformId != PlatformId::Invalid) {
        const Ref<IPlatformManager> platforms = AppController::Platform();
        return platforms ? platforms->GetPlatform(data.PlatformId) : nullptr;
    }
    if (!data.PlatformConfig || !data.Stats)
        return nullptr;
    return PlatformData::CreatePlatformData(std::nullopt, data.PlatformConfig, data.Stats, data.Turrets, data.Level,
                                            data.EnergyLevel);
}

} // namespace

void PlatformPopupInfo::Describe(Fields<PlatformPopupInfo>& f) {
    f.Base<PopupContent>();
    f("_levelBlock", &PlatformPopupInfo::_levelBlock);
    f("_levelLabel", &PlatformPopupInfo::_levelLabel);
    f("_statsHolder", &PlatformPopupInfo::_statsHolder);
    f("_platformSlot", &PlatformPopupInfo::_platformSlot);
    f("_platformStat", &PlatformPopupInfo::_platformStat);
    f("_platformImage", &PlatformPopupInfo::_platformImage);
    f("_controlsGroup", &PlatformPopupInfo::_controlsGroup);
    f("_toDefenceButton", &PlatformPopupInfo::_toDefenceButton);
    f("_buyButton", &PlatformPopupInfo::_buyButton);
    f("_recycleText", &PlatformPopupInfo::_recycleText);
    f("_recycleBlock", &PlatformPopupInfo::_recycleBlock);
    f("_recycleCurrencyLabel", &PlatformPopupInfo::_recycleCurrencyLabel);
    f("_recycleButton", &PlatformPopupInfo::_recycleButton);
    f("_flyIconStart", &PlatformPopupInfo::_flyIconStart);
    f("_currencyItem", &PlatformPopupInfo::_currencyItem);
    f("_popupHeader", &PlatformPopupInfo::_popupHeader);
    f("_recyclePopupHeader", &PlatformPopupInfo::_recyclePopupHeader);
    f("_platformLevelFormat", &PlatformPopupInfo::_platformLevelFormat);
    f.Method("OpenDefencePlatformsScreen", &PlatformPopupInfo::OpenDefencePlatformsScreen);
    f.Method("ActionSell", &PlatformPopupInfo::ActionSell);
}

// A stat widget already assigned to the field is kept. Otherwise one is made from the shared
// prefab under _statsHolder; if the prefab is missing, _platformStat stays null and BeforeOpen
// skips the stats.
void PlatformPopupInfo::OnCreate() {
    PopupContent::OnCreate();
    if (_platformStat || !_statsHolder)
        return;
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    const Ref<SceneObject> original = prefabs && prefabs->PlatformStat ? prefabs->PlatformStat.Config() : nullptr;
    if (const Ref<SceneObject> widget = original ? Instantiate(original, _statsHolder) : nullptr)
        _platformStat = widget->GetComponent<PlatformStat>();
}

void PlatformPopupInfo::BeforeOpen() {
    PopupContent::BeforeOpen();
    const Ptr<Data> data = GetData<Data>();
    if (!data)
        return;
    // Held in a member because OnSold needs the platform's rank after the sale, when it no longer
    // has to look the sold id up.
    _platform = PlatformOf(*data);
    if (SetPopupHeader)
        SetPopupHeader(data->SellMode ? _recyclePopupHeader : _popupHeader);
    Show(_recycleText, data->SellMode);
    Show(_levelBlock, !data->SellMode);
    Show(_statsHolder, !data->SellMode);
    // Level and stats sit in blocks that are hidden when recycling, so they are filled only in the
    // other modes.
    if (!data->SellMode && _platform) {
        if (_levelLabel)
            _levelLabel->SetText(
                Args(LocalizedOrKey(_platformLevelFormat), CommonUtility::ToRomanNumeral(_platform->Level())));
        if (_platformStat)
            _platformStat->SetData(*_platform, false);
    }
    if (_platformSlot && _platform) {
        _platformSlot->CreateView(_platform.Get(), true);
        // The model exists only after CreateView, so its layer can't be set earlier. It takes the
        // slot's own layer, which is the one the popup is drawn on.
        if (const Ref<SceneObject>& model = _platformSlot->Platform())
            SetLayerOfAll(*model, _platformSlot->Node().Layer());
    }
    if (_platformImage && _platform && _platform->Geometry())
        _platformImage->SetSprite(_platform->Geometry()->Icon.Config());
    // The controls group holds for buying and for plain information. With only BuyMode set, the
    // group and the buy button show; with only SellMode, just the recycle block; with neither, the
    // group and the editor button show unless HideToEditorButton is set, which hides both.
    Show(_controlsGroup, data->BuyMode || (!data->SellMode && !data->HideToEditorButton));
    Show(_toDefenceButton, !(data->BuyMode || data->SellMode) && !data->HideToEditorButton);
    Show(_recycleBlock, data->SellMode);
    Show(_buyButton, data->BuyMode);
    const Ref<IPlatformManager> platforms = AppController::Platform();
    // The price depends on the rank alone and is written in every mode; a price of 50 reads "+50".
    if (_recycleCurrencyLabel && platforms && _platform && _platform->Geometry())
        _recycleCurrencyLabel->SetText(Args("+{0}", platforms->GetSellPrice(_platform->Geometry()->Rank)));
}

void PlatformPopupInfo::AfterClose() {
    PopupContent::AfterClose();
    // Takes down the view made in BeforeOpen, so the next opening starts with an empty slot.
    if (_platformSlot)
        _platformSlot->DestroyView();
    if (const Ref<IPlatformManager> platforms = AppController::Platform())
        platforms->WaitLockRecyclePlatform(false);
}

void PlatformPopupInfo::OpenDefencePlatformsScreen() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->CloseAllWindows();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    if (platforms && platforms->TryLockRecyclePlatform())
        return;
    // A platform without a valid id can't be picked out in the editor, so nullopt is passed for
    // it; an id of 7 is passed on as 7.
    const Ptr<Data> data = GetData<Data>();
    BattleshipClickRouter::OpenPlatformWindow(0, data && data->PlatformId != PlatformId::Invalid
                                                     ? std::optional<int32_t>(data->PlatformId.Id)
                                                     : std::nullopt);
}

void PlatformPopupInfo::ActionSell() {
    const Ptr<Data> data = GetData<Data>();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    if (!data || !platforms)
        return;
    // Disabled before the request goes out, so a second press can't sell the platform again while
    // the answer is pending. OnSold enables it again.
    if (_recycleButton)
        _recycleButton->SetState(ButtonState::Disabled);
    platforms->Sell({data->PlatformId}, {this, &PlatformPopupInfo::OnSold});
}

void PlatformPopupInfo::OnSold(bool success) {
    // Restored before the result is checked: after a failed sale the popup stays open and the
    // player can try again.
    if (_recycleButton)
        _recycleButton->SetState(ButtonState::Normal);
    if (!success)
        return;
    const Ptr<Data> data = GetData<Data>();
    // The opener hears of the sale while the popup is still open, before the flight starts and
    // ActionClose runs.
    if (data && data->SellCallback)
        data->SellCallback(data->PlatformId);
    const Ref<IPlatformManager> platforms = AppController::Platform();
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    const Ptr<CurrencyConfig> currency = _currencyItem ? _currencyItem->CurrencyId.Load() : nullptr;
    // All of this serves the animation only. If any part is missing the flight is left out, and
    // the popup still closes.
    if (platforms && flights && currency && _platform && _platform->Geometry() && _flyIconStart) {
        // The canvas is run before the start position is read, so the flight begins from where the
        // layout now places _flyIconStart.
        CanvasSystem::Get().Run();
        flights->FlyCurrency(currency, platforms->GetSellPrice(_platform->Geometry()->Rank), _flyIconStart->Position());
    }
    ActionClose();
}

} // namespace corvane
