#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup_content_view.h"

#include <vector>

namespace corvane {

class AbilityConfig;
class Label;
class UniSlot;
class UnislotData;

// The shared slot record of an ability, with the ability's own title, description and icon where it has none.
Ptr<UnislotData> AbilitySlotData(const Ptr<AbilityConfig>& ability);

class IAbilitiesPopupView {
public:
    virtual ~IAbilitiesPopupView() = default;
    virtual void SetData(const std::vector<Ptr<AbilityConfig>>& abilityConfigs) = 0;
};

// One ability of the list: its slot, name and description.
class AbilitiesPopupItem final : public Component {
public:
    static void Describe(Fields<AbilitiesPopupItem>& f);

    void SetData(const Ptr<AbilityConfig>& ability);

    const Ref<Label>& Name() const { return _abilityNameText; }

private:
    Ref<UniSlot> _abilitySlot;
    Ref<Label> _abilityNameText;
    Ref<Label> _abilityDescText;
};

// A list of ship abilities with icon, level, name and description, inside the shared popup.
class AbilitiesPopup final : public PopupContentView<IAbilitiesPopupView> {
public:
    static void Describe(Fields<AbilitiesPopup>& f);

    void SetData(const std::vector<Ptr<AbilityConfig>>& abilityConfigs) override;
    const std::vector<Ref<AbilitiesPopupItem>>& Items() const { return _abilitiesItems; }

    void AfterClose() override;

private:
    void ClearItems();

    Ref<SceneObject> _abilitiesGroup;
    SceneObjectLinkSafe _abilitiesItem;
    std::vector<Ref<AbilitiesPopupItem>> _abilitiesItems;
};

class AbilitiesPopupPresenter final : public Object, public IWindowPresenter<IAbilitiesPopupView> {
public:
    explicit AbilitiesPopupPresenter(std::vector<Ptr<AbilityConfig>> abilityConfigs)
        : _abilityConfigs(std::move(abilityConfigs)) {}

    void OnOpen(IAbilitiesPopupView& view) override { view.SetData(_abilityConfigs); }
    void OnClose(IAbilitiesPopupView&) override {}

private:
    std::vector<Ptr<AbilityConfig>> _abilityConfigs;
};

} // namespace corvane
