#pragma once

#include "base/math/color.h"
#include "game/ground/foundation/device/device_language.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/screen_behaviour.h"

#include <vector>

namespace corvane {

class ButtonController;
class Label;
class Slider;
class Toggle;
class ToggleGroup;
class Image;

// The general settings: volumes, vibration, the side of the battle's controls, the display cutout, the language and
// the local time. Every value lives in Settings. A changed cutout asks for a restart on the way out.
class SettingsCommon final : public ScreenBehaviour {
public:
    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<SettingsCommon>& f);

    void OnMusicChanged(float value);
    void OnSoundChanged(float value);
    void OnVibrationToggled(bool on);
    void OnLeftToggled(bool on);
    void OnRightToggled(bool on);
    void OnCutoutToggled(bool on);
    void OpenLanguage();
    void OpenLocalTime();
    void OnBackClicked();

    // In the call-to-action state while the local time could be sent again and differs from the server's.
    void UpdateLocalTimeButton();

protected:
    void BeforeOpen() override;

private:
    Ref<SceneObject> _cutoutGroup;
    Ref<Slider> _musicSlider;
    Ref<Slider> _soundSlider;
    Ref<Toggle> _vibrationToggle;
    Ref<Toggle> _cutoutToggle;
    Ref<Toggle> _leftToggle;
    Ref<Toggle> _rightToggle;
    Ref<Label> _languageLabel;
    Ref<ButtonController> _localTimeButton;
    bool _cutoutAtOpening = false;
    bool _filling = false;
};

// One language of the choice.
class SettingsCommonLanguageItem final : public Component {
public:
    static void Describe(Fields<SettingsCommonLanguageItem>& f);

    Signal<DeviceLanguage> ElementToggled;

    DeviceLanguage Language() const { return _language; }
    void SetData(DeviceLanguage language, Ref<ToggleGroup> group, bool current);
    bool IsOn() const;
    void OnToggled(bool on);

private:
    Ref<Label> _title;
    Ref<Image> _background;
    Ref<Toggle> _toggle;
    Ptr<Sprite> _normalBack;
    Ptr<Sprite> _selectedBack;
    Color _normalTitle;
    Color _currentTitle;
    DeviceLanguage _language = DeviceLanguage::Unknown;
};

// The language choice in the shared popup: no choice, then every language that has a string table. Select stores the
// choice, which restarts the game in it.
class SettingsCommonLanguage final : public PopupContent {
public:
    static void Describe(Fields<SettingsCommonLanguage>& f);

    void OnSelectClicked();
    DeviceLanguage Chosen() const { return _chosen; }
    const std::vector<Ref<SettingsCommonLanguageItem>>& Items() const { return _items; }

    void BeforeOpen() override;
    void AfterClose() override;

private:
    void OnElementToggled(DeviceLanguage language);
    void UpdateSelectButton();

    Ref<RectTransform> _container;
    Ref<ToggleGroup> _toggleGroup;
    Ref<ButtonController> _selectButton;
    std::string _header;
    SceneObjectLinkSafe _itemPrefab;
    std::vector<Ref<SettingsCommonLanguageItem>> _items;
    DeviceLanguage _chosen = DeviceLanguage::Unknown;
};

// Asks to restart the game, now or, when it may wait, later.
class RestartPopup final : public PopupContent {
public:
    class Data final : public PopupContentData {
    public:
        bool CanLater = false;
        Action ActionLater;
        Action ActionNow;
    };

    static void Describe(Fields<RestartPopup>& f);

    void OnLaterClicked();
    void OnNowClicked();

    void BeforeOpen() override;

private:
    Ref<SceneObject> _laterButton;
    std::string _header;
};

} // namespace corvane
