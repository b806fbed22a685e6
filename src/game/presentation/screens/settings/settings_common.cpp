/*
 * Fills the general settings screen from Settings, writes control changes straight back, and opens
 * popups for the language, the local time and the restart question. Filling is silent and flagged,
 * so the change handlers store nothing while the screen is being set up. Control goes from the
 * screen to a popup through the popup's data, and comes back through a signal, an action or
 * Settings itself. Code that sets Runner::RestartWindow does so before the call that restarts, so
 * the value is in place by then.
 */
#include "game/presentation/screens/settings/settings_common.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_manager_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/vibration.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

#include <cmath>

namespace corvane {

// CutoutGroup and LocalTimeButton are not Required, and the code tests both before use. The
// controls marked Required are used without a test, so the mark and the tests have to change
// together.
void SettingsCommon::Describe(Fields<SettingsCommon>& f) {
    f.Base<ScreenBehaviour>();
    f("CutoutGroup", &SettingsCommon::_cutoutGroup);
    f("MusicSlider", &SettingsCommon::_musicSlider).Required();
    f("SoundSlider", &SettingsCommon::_soundSlider).Required();
    f("VibrationToggle", &SettingsCommon::_vibrationToggle).Required();
    f("CutoutToggle", &SettingsCommon::_cutoutToggle).Required();
    f("LeftToggle", &SettingsCommon::_leftToggle).Required();
    f("RightToggle", &SettingsCommon::_rightToggle).Required();
    f("LanguageLabel", &SettingsCommon::_languageLabel).Required();
    f("LocalTimeButton", &SettingsCommon::_localTimeButton);
    f.Method("OnMusicChanged", &SettingsCommon::OnMusicChanged);
    f.Method("OnSoundChanged", &SettingsCommon::OnSoundChanged);
    f.Method("OnVibrationToggled", &SettingsCommon::OnVibrationToggled);
    f.Method("OnLeftToggled", &SettingsCommon::OnLeftToggled);
    f.Method("OnRightToggled", &SettingsCommon::OnRightToggled);
    f.Method("OnCutoutToggled", &SettingsCommon::OnCutoutToggled);
    f.Method("OpenLanguage", &SettingsCommon::OpenLanguage);
    f.Method("OpenLocalTime", &SettingsCommon::OpenLocalTime);
    f.Method("OnBackClicked", &SettingsCommon::OnBackClicked);
}

void SettingsCommonLanguageItem::Describe(Fields<SettingsCommonLanguageItem>& f) {
    f("Title", &SettingsCommonLanguageItem::_title).Required();
    f("Background", &SettingsCommonLanguageItem::_background).Required();
    f("Toggle", &SettingsCommonLanguageItem::_toggle).Required();
    f("NormalBack", &SettingsCommonLanguageItem::_normalBack);
    f("SelectedBack", &SettingsCommonLanguageItem::_selectedBack);
    f("NormalTitle", &SettingsCommonLanguageItem::_normalTitle);
    f("CurrentTitle", &SettingsCommonLanguageItem::_currentTitle);
    f.Method("OnToggled", &SettingsCommonLanguageItem::OnToggled);
}

void SettingsCommonLanguage::Describe(Fields<SettingsCommonLanguage>& f) {
    f.Base<PopupContent>();
    f("Container", &SettingsCommonLanguage::_container).Required();
    f("ToggleGroup", &SettingsCommonLanguage::_toggleGroup).Required();
    f("SelectButton", &SettingsCommonLanguage::_selectButton).Required();
    f("Header", &SettingsCommonLanguage::_header);
    f("ItemPrefab", &SettingsCommonLanguage::_itemPrefab);
    f.Method("OnSelectClicked", &SettingsCommonLanguage::OnSelectClicked);
}

void RestartPopup::Describe(Fields<RestartPopup>& f) {
    f.Base<PopupContent>();
    f("LaterButton", &RestartPopup::_laterButton).Required();
    f("Header", &RestartPopup::_header);
    f.Method("OnLaterClicked", &RestartPopup::OnLaterClicked);
    f.Method("OnNowClicked", &RestartPopup::OnNowClicked);
}

const Registered<SettingsCommon> registeredSettingsCommon;
const Registered<SettingsCommonLanguageItem> registeredSettingsCommonLanguageItem;
const Registered<SettingsCommonLanguage> registeredSettingsCommonLanguage;
const Registered<RestartPopup> registeredRestartPopup;

namespace {

const UIPrefabConfig& SettingsPrefabs() {
    return *UIPrefabConfig::Instance();
}

// Wraps the content in the shared Popup window: the content's id and its data travel inside
// Popup::Data. The language list is opened with null data, since it takes its state from Settings.
void OpenInPopup(const SceneObjectLinkSafe& content, Ptr<PopupContentData> data) {
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(content.Id(), std::move(data)), false,
                                        false);
}

// The device's offset and the server's, each to the nearest minute.
int64_t RoundedMinutes(TimeSpan offset) {
    // Rounding hides differences of seconds: offsets of 119.7 and 120.2 minutes both give 120 and
    // count as equal.
    return std::llround(offset.TotalMinutes());
}

} // namespace

const SceneObjectLinkSafe& SettingsCommon::Prefab() {
    return SettingsPrefabs().SettingsCommon;
}

void SettingsCommon::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    const Ptr<Settings> settings = Settings::Instance();
    // The SDK level is asked for only on Android, as && stops at the first false operand. There
    // level 27 shows the group and level 28 hides it.
    if (_cutoutGroup) {
        // Only older Android systems and the iPhone leave the cutout to the game.
        _cutoutGroup->SetActive((Vibration::IsAndroid && PlatformTools::GetSDKInt() < 28) || Vibration::IsIOS);
    }
    // The flag stays up until the last control is set. A handler that runs meanwhile returns
    // without writing, so opening the screen cannot store a half-filled state.
    _filling = true;
    _vibrationToggle->SetOnSilently(settings->UseVibration());
    _cutoutToggle->SetOnSilently(settings->EnableCutout());
    _musicSlider->SetValueSilently(settings->MusicVolume());
    _soundSlider->SetValueSilently(settings->SoundVolume());
    // One stored bool feeds both toggles as opposites: true turns the right one on and the left
    // one off.
    _rightToggle->SetOnSilently(settings->AltGameplayControlsPosition());
    _leftToggle->SetOnSilently(!settings->AltGameplayControlsPosition());
    _filling = false;
    // Taken at each opening and compared in OnBackClicked, which decides from it whether a restart
    // is due.
    _cutoutAtOpening = settings->EnableCutout();
    _languageLabel->SetText(StringManagerConfig::GetValueByLanguage(settings->SelectedLanguage()));
    UpdateLocalTimeButton();
}

void SettingsCommon::OnMusicChanged(float value) {
    if (!_filling)
        Settings::Instance()->SetMusicVolume(value);
}

void SettingsCommon::OnSoundChanged(float value) {
    if (!_filling)
        Settings::Instance()->SetSoundVolume(value);
}

void SettingsCommon::OnVibrationToggled(bool on) {
    if (!_filling)
        Settings::Instance()->SetUseVibration(on);
}

// Ignores going off, because the right toggle's handler stores the value for both directions.
// Moving from right to left writes false from either handler, so the order in which they run does
// not matter.
void SettingsCommon::OnLeftToggled(bool on) {
    if (!_filling && on)
        Settings::Instance()->SetAltGameplayControlsPosition(false);
}

void SettingsCommon::OnRightToggled(bool on) {
    if (!_filling)
        Settings::Instance()->SetAltGameplayControlsPosition(on);
}

void SettingsCommon::OnCutoutToggled(bool on) {
    if (!_filling)
        Settings::Instance()->SetEnableCutout(on);
}

void SettingsCommon::OpenLanguage() {
    OpenInPopup(SettingsPrefabs().SettingsCommonLanguage, nullptr);
}

void SettingsCommon::OpenLocalTime() {
    const SceneObjectLinkSafe& popup = SettingsPrefabs().LocalTimeSettingsPopup;
    if (!popup.Id().Valid())
        return Log::Error("[SettingsCommon] The content has no local time popup to open");
    // The wait for Closing is registered before the window opens, so it is in place however early
    // the popup closes. The button's state rests on the offset and the expiry time, which are read
    // anew at that point.
    const Ptr<Popup::Data> data = Make<Popup::Data>(popup.Id());
    data->WaitForState(WindowState::Closing, {this, [this](WindowBase&) { UpdateLocalTimeButton(); }});
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), data, false, false);
}

void SettingsCommon::UpdateLocalTimeButton() {
    const Ref<ITimeManager> time = AppController::Time();
    if (!_localTimeButton || !time)
        return;
    // Both conditions must hold for the highlight. The cooldown counts as over at the very moment
    // of expiry, since the comparison includes equality. If the device is then at +120 minutes and
    // the other offset is +180, the button calls for action.
    const bool cooledDown = time->ChangeLocalTimeExpire() <= time->SystemTimeUTC();
    const bool differs = RoundedMinutes(CommonUtility::GetOffset()) != RoundedMinutes(time->CurrentLocalTimeOffset());
    _localTimeButton->SetState(cooledDown && differs ? ButtonState::CallToAction : ButtonState::Normal);
}

// Compares with the value at opening and keeps no record of toggles, so switching the cutout on
// and off again leaves without a restart. A real difference opens a popup without the later
// button, whose action restarts the game.
void SettingsCommon::OnBackClicked() {
    if (Settings::Instance()->EnableCutout() == _cutoutAtOpening) {
        AppController::Window()->OpenScreen(SettingsPrefabs().SettingsMain.Id(), Make<corvane::WindowData>(), false,
                                            false);
        return;
    }
    const Ptr<RestartPopup::Data> data = Make<RestartPopup::Data>();
    data->CanLater = false;
    // The screen to return to is set first, as RestartApp is the step that begins the restart.
    data->ActionNow = Action(this, [] {
        Runner::RestartWindow = SettingsCommon::Prefab();
        Runner::RestartApp(Runner::RestartReason());
    });
    OpenInPopup(SettingsPrefabs().RestartPopup, data);
}

// The title's colour marks the stored language and is set only here, while the background follows
// the toggle and changes again in OnToggled. Until a new choice is stored, the two marks can sit
// on different items. A missing selected sprite falls back to the normal one.
void SettingsCommonLanguageItem::SetData(DeviceLanguage language, Ref<ToggleGroup> group, bool current) {
    _language = language;
    _title->SetText(StringManagerConfig::GetValueByLanguage(language));
    _title->SetColor(current ? _currentTitle : _normalTitle);
    _toggle->SetGroup(std::move(group));
    _toggle->SetOnSilently(current);
    _background->SetSprite(current && _selectedBack ? _selectedBack : _normalBack);
}

bool SettingsCommonLanguageItem::IsOn() const {
    return _toggle->IsOn();
}

// An item going off just changes its background. The signal goes out from the item going on, so
// the list hears the new choice and not the one being left.
void SettingsCommonLanguageItem::OnToggled(bool on) {
    _background->SetSprite(on && _selectedBack ? _selectedBack : _normalBack);
    if (on)
        ElementToggled(_language);
}

void SettingsCommonLanguage::BeforeOpen() {
    if (SetPopupHeader)
        SetPopupHeader(_header);
    const SceneObjectLinkSafe& link =
        _itemPrefab.Id().Valid() ? _itemPrefab : SettingsPrefabs().SettingsCommonLanguageItem;
    const Ref<SceneObject> prefab = link.Id().Valid() ? link.Config() : nullptr;
    const DeviceLanguage selected = Settings::Instance()->SelectedLanguage();
    // The choice starts as the stored language, so the select button stays disabled until another
    // item is chosen.
    _chosen = selected;
    // Unknown stands first as the entry for no choice, and it also bounds the loop below: values
    // from 0 up to but not including it are tried, so a language numbered after it would not be
    // listed.
    std::vector<DeviceLanguage> languages{DeviceLanguage::Unknown};
    for (int32_t value = 0; value < static_cast<int32_t>(DeviceLanguage::Unknown); ++value)
        if (StringSystem::Strings->HasLanguage(static_cast<DeviceLanguage>(value)))
            languages.push_back(static_cast<DeviceLanguage>(value));
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> parent(&_container->Node());
    for (const DeviceLanguage language : languages) {
        // Without a prefab the list stays empty, but the select button is still updated after the
        // loop.
        if (!prefab)
            break;
        const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, parent);
        const Ref<SettingsCommonLanguageItem> item =
            spawned ? spawned->GetComponent<SettingsCommonLanguageItem>() : nullptr;
        // A spawned object without the item component is destroyed here. It does not enter _items,
        // so AfterClose would not clean it up.
        if (!item) {
            if (spawned)
                spawned->Destroy();
            continue;
        }
        // An item may come from the pool, so an earlier subscription of this list is dropped
        // first. Otherwise one toggle could call OnElementToggled twice.
        item->ElementToggled.RemoveAll(this);
        item->ElementToggled.Add(this, &SettingsCommonLanguage::OnElementToggled);
        _items.push_back(item);
        item->SetData(language, _toggleGroup, language == selected);
    }
    UpdateSelectButton();
}

void SettingsCommonLanguage::OnElementToggled(DeviceLanguage language) {
    _chosen = language;
    UpdateSelectButton();
}

// Compares with the stored language and not with the previous choice, so going back to the stored
// one disables the button again.
void SettingsCommonLanguage::UpdateSelectButton() {
    const bool changed = _chosen != Settings::Instance()->SelectedLanguage();
    _selectButton->SetEnabled(changed);
    _selectButton->SetState(changed ? ButtonState::CallToAction : ButtonState::Disabled);
}

void SettingsCommonLanguage::OnSelectClicked() {
    // The test is against the language the strings run in, which can differ from the stored one,
    // for instance while Unknown is stored. RestartWindow has to be set before
    // SetSelectedLanguage, because that call can start the restart.
    if (StringSystem::Strings->CurrentLanguage() != _chosen)
        Runner::RestartWindow = SettingsCommon::Prefab();
    // A changed choice restarts the game in that language.
    Settings::Instance()->SetSelectedLanguage(_chosen);
}

void SettingsCommonLanguage::AfterClose() {
    for (const Ref<SettingsCommonLanguageItem>& item : _items)
        if (item) {
            // The subscription goes before the item does: a pooled item can outlive this opening
            // and be handed out again. Clearing the vector afterwards lets the next opening start
            // from an empty list.
            item->ElementToggled.RemoveAll(this);
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
        }
    _items.clear();
}

void RestartPopup::BeforeOpen() {
    if (SetPopupHeader)
        SetPopupHeader(_header);
    const Ptr<Data> data = GetData<Data>();
    // Missing data hides the button, just as a false CanLater does.
    _laterButton->SetActive(data && data->CanLater);
}

// The data is fetched before ActionClose and its action runs after it, so the popup has been told
// to close by the time the action does its work. OnNowClicked keeps the same order, which matters
// when the action restarts the game.
void RestartPopup::OnLaterClicked() {
    const Ptr<Data> data = GetData<Data>();
    ActionClose();
    if (data && data->ActionLater)
        data->ActionLater();
}

void RestartPopup::OnNowClicked() {
    const Ptr<Data> data = GetData<Data>();
    ActionClose();
    if (data && data->ActionNow)
        data->ActionNow();
}

} // namespace corvane
