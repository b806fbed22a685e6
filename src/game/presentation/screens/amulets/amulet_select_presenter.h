#pragma once

#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/presentation/kit/widgets/scroll/round_page_item.h"

#include <string>
#include <vector>

namespace corvane {

class AmuletData;
class AnimationClip;
class AnimationPlayer;
class ButtonController;
class IAmuletManager;
class IViewManager;
class Image;
class Label;
class RoundPageScroll;
class ShipConfig;
class Tween;

struct AmuletSelectPresenterParameters : Object, IPresenterParameters {
    ConfigId<ShipConfig> ShipConfig;
};

// A small slot of the row under the pages, as the screen sees it: its ability icons, its place in the row, and marks
// for the amulet worn and the page shown.
class IAmuletSlotView {
public:
    Signal<IAmuletSlotView&> ClickEvent;

    virtual ~IAmuletSlotView() = default;
    virtual int32_t Index() const = 0;
    virtual void SetIndex(int32_t value) = 0;
    virtual bool IsChecked() const = 0;
    virtual void SetChecked(bool value) = 0;
    virtual bool IsSelected() const = 0;
    virtual void SetSelected(bool value) = 0;
    // Image j takes icon j; images beyond the icons keep theirs.
    virtual void SetIcons(const std::vector<SpriteLink>& icons) = 0;
};

// The slot's component, with a mark too for an amulet not looked at yet.
class AmuletSlotView final : public Component, public IAmuletSlotView {
public:
    static void Describe(Fields<AmuletSlotView>& f);

    int32_t Index() const override { return _index; }
    void SetIndex(int32_t value) override { _index = value; }
    bool IsChecked() const override { return Shown(_checker); }
    void SetChecked(bool value) override { Show(_checker, value); }
    bool IsSelected() const override { return Shown(_selector); }
    void SetSelected(bool value) override { Show(_selector, value); }
    bool IsNew() const { return Shown(_new); }
    void SetNew(bool value) { Show(_new, value); }
    void SetIcons(const std::vector<SpriteLink>& icons) override;
    void ActionClick() { ClickEvent(*this); }

private:
    static bool Shown(const Ref<SceneObject>& mark) { return mark && mark->IsActive(); }
    static void Show(const Ref<SceneObject>& mark, bool value) {
        if (mark)
            mark->SetActive(value);
    }

    Ref<SceneObject> _checker;
    Ref<SceneObject> _selector;
    Ref<SceneObject> _new;
    std::vector<Ref<Image>> _icons;
    int32_t _index = 0;
};

// The amulet select screen as its presenter sees it.
class IAmuletSelectView : public IWindowView {
public:
    Signal<int32_t> AmuletViewClickEvent;
    Signal<> EquipClickEvent;
    Signal<int32_t> PageChangedEvent;

    virtual int32_t AmuletViewCount() const = 0;
    // Clears the row and spawns that many slots.
    virtual void SetAmuletViewCount(int32_t count) = 0;
    virtual void SetEquipAvailable(bool value) = 0;
    virtual AmuletSlotView& GetAmuletView(int32_t index) = 0;
    // -1 without pages.
    virtual int32_t CurrentIndex() const = 0;
    virtual void SetData(std::vector<Ptr<Object>> data) = 0;
    virtual void SetPage(const Ptr<AmuletData>& amulet, bool animate) = 0;
    virtual void SetPage(int32_t index, bool animate) = 0;
};

// Which of a ship's finished amulets it wears: the worn one first, then by id; a page for each, and one button that
// puts on the amulet shown, or takes it off when it is the one worn. The marks follow the amulet manager's events.
class AmuletSelectPresenter final : public AbstractPresenter<IAmuletSelectView> {
public:
    AmuletSelectPresenter(ConfigId<ShipConfig> ship, Ref<IAmuletManager> amuletManager);

    const std::vector<Ptr<AmuletData>>& Amulets() const { return _amulets; }
    Ptr<AmuletData> SelectedAmulet() const;
    bool EquipAvailable() const;

protected:
    void DoOpen(IAmuletSelectView& view) override;
    void DoClose(IAmuletSelectView& view) override;

private:
    void UpdateView();
    void UpdateAmuletView(int32_t index, const Ptr<AmuletData>& equipped);
    void UpdateSelection();
    void UpdateEquipButton();
    int32_t IndexOf(const Ptr<AmuletData>& amulet) const;
    void OnPageChanged(int32_t index);
    void OnAmuletClick(int32_t index);
    void OnEquipClicked();
    void OnAmuletChanged(const Ptr<AmuletData>& amulet);
    void OnAmuletRemoved(const Ptr<AmuletData>& amulet);

    ConfigId<ShipConfig> _ship;
    Ref<IAmuletManager> _amuletManager;
    std::vector<Ptr<AmuletData>> _amulets;
};

class AmuletSelectPresenterFactory final : public Object, public IPresenterFactory<AmuletSelectPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId, const Ptr<AmuletSelectPresenterParameters>&) override { return true; }
    bool Open(PrefabId prefab, const Ptr<AmuletSelectPresenterParameters>& parameters,
              bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<AmuletSelectPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
    Ref<IAmuletManager> _amuletManager;
};

class AmuletSelectPresenterConfig final
    : public PresenterConfig<AmuletSelectPresenterParameters, AmuletSelectPresenterFactory> {
public:
    static void Describe(Fields<AmuletSelectPresenterConfig>& f);

protected:
    Ptr<AmuletSelectPresenterParameters> Parameters() const override { return Make<AmuletSelectPresenterParameters>(); }
};

// The page of one amulet: its visual with the ability icons around it, turned to the ability chosen, whose icon, title
// and description it shows.
class AmuletSelectRoundPageItemView final : public Component {
public:
    static void Describe(Fields<AmuletSelectRoundPageItemView>& f);

    void SetAmulet(Ptr<AmuletData> amulet);
    void SetCurrentAbility(int32_t index, bool animate);
    void ActionAbilityClick(int32_t index) { SetCurrentAbility(index, true); }
    void Forget() { _amulet = nullptr; }

    int32_t CurrentAbility() const { return _currentAbilityIndex; }
    float Angle() const;
    const Ref<Label>& CurrentTitle() const { return _currentTitle; }

private:
    // Turns the visual and its hit areas to the angle after the hide clip, then shows the ability that faces up.
    void StartRotateAnimation(float angle);
    void Turn(float angle);
    void ShowCurrent();

    std::vector<Ref<Image>> _abilitySprites;
    Ref<Image> _currentSlotImage;
    Ref<Label> _currentTitle;
    Ref<Label> _currentDescription;
    Ref<SceneObject> _amuletVisual;
    Ref<SceneObject> _rayCastsGroup;
    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _hideClip;
    Ptr<AnimationClip> _showClip;
    float _rotateTime = 0.3f;
    int32_t _currentAbilityIndex = 0;
    Ptr<AmuletData> _amulet;
    Ref<Tween> _tween;
};

class AmuletSelectRoundPageItem final : public RoundPageItem {
public:
    static void Describe(Fields<AmuletSelectRoundPageItem>& f);

    void SetData(const Ptr<Object>& data) override;
    void ResetData() override;
    void OnClose() override;

    const Ref<AmuletSelectRoundPageItemView>& View() const { return _view; }

private:
    Ref<SceneObject> _content;
    SceneObjectLinkSafe _prefab;
    Ref<AmuletSelectRoundPageItemView> _view;
};

// The amulet select screen.
class AmuletSelectView final : public ScreenView<IAmuletSelectView> {
public:
    static void Describe(Fields<AmuletSelectView>& f);

    int32_t AmuletViewCount() const override { return static_cast<int32_t>(_amuletViews.size()); }
    void SetAmuletViewCount(int32_t count) override;
    void SetEquipAvailable(bool value) override;
    AmuletSlotView& GetAmuletView(int32_t index) override;
    int32_t CurrentIndex() const override;
    void SetData(std::vector<Ptr<Object>> data) override;
    void SetPage(const Ptr<AmuletData>& amulet, bool animate) override;
    void SetPage(int32_t index, bool animate) override;

    void ActionEquip() { EquipClickEvent(); }
    const Ref<ButtonController>& EquipButton() const { return _equipButton; }
    const Ref<RoundPageScroll>& Scroller() const { return _roundRoundPageScroll; }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void ClearRow();
    void OnSlotClick(IAmuletSlotView& slot) { AmuletViewClickEvent(slot.Index()); }
    void OnScrollerPage(int index) { PageChangedEvent(index); }

    Ref<RoundPageScroll> _roundRoundPageScroll;
    Ref<SceneObject> _amuletsContent;
    SceneObjectLinkSafe _amuletViewPrefab;
    Ref<ButtonController> _equipButton;
    std::string _equipText;
    std::string _unEquipText;
    std::vector<Ref<AmuletSlotView>> _amuletViews;
};

} // namespace corvane
