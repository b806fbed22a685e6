#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/presenter_config.h"

#include <vector>

namespace corvane {

class AmuletAbilityView;
class AmuletConfig;
class ComplexityModifierBaseConfig;
class IAmuletAbilityView;
class IViewManager;

struct AmuletAbilitiesPresenterParameters : Object, IPresenterParameters {
    ConfigId<AmuletConfig> Amulet;
};

// The list of every ability that an amulet can roll, as its presenter sees it.
class IAmuletAbilitiesView : public IWindowView {
public:
    virtual int32_t AbilityViewCount() const = 0;
    // Clears the cards and spawns that many.
    virtual void SetAbilityViewCount(int32_t count) = 0;
    virtual IAmuletAbilityView& GetAbilityView(int32_t index) = 0;
};

// Every ability of every weighted list of an amulet, each once, in the order of their config ids; the weights are not
// shown.
class AmuletAbilitiesPresenter final : public Object, public IWindowPresenter<IAmuletAbilitiesView> {
public:
    explicit AmuletAbilitiesPresenter(const AmuletConfig& amulet);

    void OnOpen(IAmuletAbilitiesView& view) override;
    void OnClose(IAmuletAbilitiesView&) override {}

    const std::vector<Ptr<ComplexityModifierBaseConfig>>& Modifiers() const { return _modifiers; }

private:
    std::vector<Ptr<ComplexityModifierBaseConfig>> _modifiers;
};

class AmuletAbilitiesPresenterFactory final : public Object,
                                              public IPresenterFactory<AmuletAbilitiesPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId, const Ptr<AmuletAbilitiesPresenterParameters>&) override { return true; }
    bool Open(PrefabId prefab, const Ptr<AmuletAbilitiesPresenterParameters>& parameters,
              bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<AmuletAbilitiesPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
};

class AmuletAbilitiesPresenterConfig final
    : public PresenterConfig<AmuletAbilitiesPresenterParameters, AmuletAbilitiesPresenterFactory> {
public:
    static void Describe(Fields<AmuletAbilitiesPresenterConfig>& f);

protected:
    Ptr<AmuletAbilitiesPresenterParameters> Parameters() const override {
        return Make<AmuletAbilitiesPresenterParameters>();
    }
};

// The popup of the list: one ability card for each ability, spawned from the card template.
class AmuletAbilitiesView final : public PopupContentView<IAmuletAbilitiesView> {
public:
    static void Describe(Fields<AmuletAbilitiesView>& f);

    int32_t AbilityViewCount() const override { return static_cast<int32_t>(_abilityViews.size()); }
    void SetAbilityViewCount(int32_t count) override;
    IAmuletAbilityView& GetAbilityView(int32_t index) override;
    void AfterClose() override;

private:
    void Clear();

    Ref<SceneObject> _itemsContainer;
    SceneObjectLinkSafe _itemPrefab;
    std::vector<Ref<AmuletAbilityView>> _abilityViews;
};

} // namespace corvane
