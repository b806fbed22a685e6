#pragma once

#include "base/callback.h"
#include "base/math/color.h"
#include "engine/scene/component.h"

namespace corvane {

namespace ui {
class Gradient;
}
class Image;
class Sprite;
class TurretClassConfig;

// A class filter of the turret window: the class's icon, tinted when the platform's bonus asks for that class, a mark
// when the selected slot's turret is of it, and a dot while new turrets of it wait. The first one stands for all.
class TurretClassSlot final : public Component {
public:
    Callback<void(TurretClassSlot&)> ClickEvent;

    static void Describe(Fields<TurretClassSlot>& f);

    const Ptr<TurretClassConfig>& Config() const { return _config; }
    void SetData(Ptr<TurretClassConfig> turretClass, Callback<void(TurretClassSlot&)> click, bool installed,
                 bool hasBonus);
    void ResetSlot();
    void SetIcon(Ptr<Sprite> sprite);
    void CheckNotification();
    void ShowSetSlot(bool value);
    void SetSelected(bool selected);
    void OnSlotClick();

private:
    void Paint(Color first, Color second);

    Ptr<TurretClassConfig> _config;
    bool _hasBonus = false;
    Ref<SceneObject> _notifier;
    Ref<SceneObject> _installedMark;
    Ref<SceneObject> _upIcon;
    Ref<Image> _icon;
    Ref<ui::Gradient> _gradient;
    Ref<Image> _background;
    Ptr<Sprite> _normalBackground;
    Ptr<Sprite> _selectedBackground;
    Color _bonusTop = Color::White;
    Color _bonusBottom = Color::White;
    Color _selectedTop = Color::White;
    Color _selectedBottom = Color::White;
    Color _defaultTop = Color::White;
    Color _defaultBottom = Color::White;
};

} // namespace corvane
