/*
 * Declares the laboratory's popups, mostly as trios: a view interface, a presenter that fills it,
 * and a popup or reward entry that implements it. LaboratoryUpgradePopup is the exception, a popup
 * content that does its own reading of the managers. Presenters keep the inputs given at
 * construction and reach the screen through the interface, so they know nothing of the widgets.
 * Values flow from OnOpen into the view's setters; the signal that flows back is UpgradeEvent.
 */
#pragma once

#include "base/callback.h"
#include "base/math/color.h"
#include "base/object.h"
#include "base/routine.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/shop/item_upgrade_price.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"

#include <string>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class ButtonController;
class CurrencyConfig;
class ITechnologyManager;
class Label;
class LabCoreUpgradeBlock;
class LaboratoryNextLevelBlock;
class ProgressBar;

// The laboratory's own next level: the safe share it brings, what still holds it back, and its price. Once the server
// has raised it, the rewards popup shows the building rising and the new safe share.
class LaboratoryUpgradePopup final : public PopupContent {
public:
    static void Describe(Fields<LaboratoryUpgradePopup>& f);
    static const SceneObjectLinkSafe& Prefab();

    void BeforeOpen() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpgradeAction();
    void ActionOpenCore();

private:
    void UpdateInfo();
    void UpdateUpgradeButton();
    void OnCurrencyChanged(const Ptr<CurrencyConfig>& currency);
    void OnUpgraded(bool success);
    std::string LevelText(int32_t level, Color color) const;

    std::string _popupHeader;
    // The code tests the links it calls directly, so a prefab that leaves one out loses that part
    // of the popup and the rest still works.
    Ref<LaboratoryNextLevelBlock> _nextLevel;
    Ref<Label> _label;
    std::string _labLevelEvolutionFormat;
    Ref<SceneObject> _labPanel;
    Ref<Label> _labConditionText;
    Ref<LabCoreUpgradeBlock> _corePanel;
    Ref<SceneObject> _upgradePanel;
    Ref<ButtonController> _upgradeButton;
    std::string _upgradeLabLevelFormat;
    // The first colours the level left behind, the second the level reached, in the texts handed
    // to the rewards popup.
    Color _beforeEvolutionTextColor = Color::White;
    Color _afterEvolutionTextColor = Color::White;
    std::string _evolutionTitle;
    // Only its name is passed on; this popup does not play the clip.
    Ptr<AnimationClip> _evolutionClip;
    SceneObjectLinkSafe _laboratoryPrefab;
    int32_t _ui3DControllerIndex = 0;

    // One request at a time: a second tap before the answer would pay twice.
    bool _upgrading = false;
};

class IUpgradeTechnologyView : public IWindowView {
public:
    // Raised by the popup's ActionUpgrade and heard by the presenter between OnOpen and OnClose.
    Signal<> UpgradeEvent;

    virtual void SetPrice(const ItemUpgradePrice& price, bool enough) = 0;
};

// A technology's next level for crystals, offered when the tech points fall short.
class UpgradeTechnologyPresenter final : public Object, public IWindowPresenter<IUpgradeTechnologyView> {
public:
    // The price and the verdict on it are fixed here and are not refreshed while the popup is
    // open.
    UpgradeTechnologyPresenter(ItemUpgradePrice price, bool enough, Action callback)
        : _price(std::move(price)), _enough(enough), _callback(std::move(callback)) {}

    void OnOpen(IUpgradeTechnologyView& view) override;
    void OnClose(IUpgradeTechnologyView& view) override;

    void Upgrade();

private:
    ItemUpgradePrice _price;
    // Decides the button's look, not whether Upgrade runs the callback.
    bool _enough = false;
    Action _callback;
    // Not owned. Null before OnOpen and after OnClose, so a non-null value means that the view is
    // open.
    IUpgradeTechnologyView* _view = nullptr;
};

class UpgradeTechnologyPopup final : public PopupContentView<IUpgradeTechnologyView> {
public:
    static void Describe(Fields<UpgradeTechnologyPopup>& f);

    void BeforeOpen() override;
    // Forwards to the base so that a call through the view interface, as the presenter makes,
    // closes this popup.
    void ActionClose() override { PopupContentView::ActionClose(); }
    void SetPrice(const ItemUpgradePrice& price, bool enough) override;
    void ActionUpgrade();

private:
    Ref<ButtonController> _upgradeButton;
    std::string _header;
};

class ILabCapacityView : public IWindowView {
public:
    // An opening calls at most one of the two capacity setters, and neither when the limiter or a
    // manager is missing. SetHeader is called in each case.
    virtual void SetNextCapacity(int32_t value) = 0;
    virtual void SetFullCapacity(bool allowLabTransition) = 0;
    virtual void SetHeader() = 0;
};

// The tech points' store: what the next core level holds, or that it is full and how to make room.
class LabCapacityPopupPresenter final : public Object, public IWindowPresenter<ILabCapacityView> {
public:
    explicit LabCapacityPopupPresenter(bool allowLabTransition) : _allowLabTransition(allowLabTransition) {}

    void OnOpen(ILabCapacityView& view) override;
    // OnOpen subscribes to nothing and keeps no pointer to the view, so there is nothing to undo.
    void OnClose(ILabCapacityView&) override {}

private:
    // Reaches the view through SetFullCapacity alone; a store with room shows no way to the
    // laboratory even when this is true.
    bool _allowLabTransition = false;
};

class LabCapacityPopup final : public PopupContentView<ILabCapacityView> {
public:
    static void Describe(Fields<LabCapacityPopup>& f);
    static const SceneObjectLinkSafe& Prefab();
    // In the popup shell, not queued; the laboratory's way only when the player is elsewhere.
    static void Open(bool allowLabTransition);

    void ActionClose() override { PopupContentView::ActionClose(); }
    void SetNextCapacity(int32_t value) override;
    void SetFullCapacity(bool allowLabTransition) override;
    void SetHeader() override;
    void ActionOpenCore();
    void ActionOpenLab();

private:
    Ref<SceneObject> _fullPlate;
    Ref<SceneObject> _descriptionText;
    Ref<SceneObject> _upgradeGroup;
    Ref<SceneObject> _moveToLabBlock;
    Ref<Label> _capacityText;
    Ref<LabCoreUpgradeBlock> _coreUpgradeBlock;
    std::string _header;
    // Takes the next core level's limit as its argument.
    std::string _capacityFormat;
};

class ILabSafeView : public IWindowView {
public:
    // Both values are percentages: the share now, and the share at the highest level as the bar's
    // end.
    virtual void SetSafeProgress(float current, float max) = 0;
    // `value` is the whole share at the next level, not the gain: going from 30 to 35 passes 35.
    virtual void ShowNextLevelSafe(int32_t value) = 0;
    virtual void ShowMaxSafe() = 0;
    virtual void SetHeader() = 0;
};

// How much of the store a raid cannot take, now and at the next laboratory level.
class LabSafePopupPresenter final : public Object, public IWindowPresenter<ILabSafeView> {
public:
    explicit LabSafePopupPresenter(Ref<ITechnologyManager> technology) : _technology(std::move(technology)) {}

    void OnOpen(ILabSafeView& view) override;
    void OnClose(ILabSafeView&) override {}

private:
    // May be null; OnOpen then sets the header and stops.
    Ref<ITechnologyManager> _technology;
};

class LabSafePopup final : public PopupContentView<ILabSafeView> {
public:
    static void Describe(Fields<LabSafePopup>& f);

    void ActionClose() override { PopupContentView::ActionClose(); }
    void SetSafeProgress(float current, float max) override;
    void ShowNextLevelSafe(int32_t value) override;
    void ShowMaxSafe() override;
    void SetHeader() override;

private:
    Ref<ProgressBar> _progress;
    Ref<Label> _nextLevelText;
    Ref<SceneObject> _nextLevelPanel;
    Ref<Label> _descriptionText;
    std::string _nextLevelFormat;
    std::string _defaultDescription;
    std::string _maxDescription;
    std::string _headerDescription;
};

class ITechnologyRewardView : public IRewardPopupView {
public:
    virtual void SetLevel(int32_t level, int32_t maxLevel) = 0;
};

class TechnologyRewardPresenter final : public IRewardPopupPresenter<ITechnologyRewardView> {
public:
    // `level` is the one already reached; the next-level block works out the one before it for the
    // bar.
    explicit TechnologyRewardPresenter(int32_t level) : _level(level) {}

    void OnOpen(ITechnologyRewardView& view) override;
    void OnClose(ITechnologyRewardView&) override {}

private:
    int32_t _level = 0;
};

// The rewards popup's entry after a laboratory level: the new safe share, played in.
class TechnologyRewardWindow final : public RewardPopupView<ITechnologyRewardView>, public ITechnologyRewardView {
public:
    static void Describe(Fields<TechnologyRewardWindow>& f);

    // The window is its own view, so what the presenter sets lands directly on this object.
    ITechnologyRewardView& View() override { return *this; }
    void SetLevel(int32_t level, int32_t maxLevel) override;
    void SetData(const Ptr<IRewardPopupData>& data) override;
    void NextStep() override;
    bool Finished() const override { return _finished; }
    void Release() override;
    void ActionClose() override { RewardPopupView::ActionClose(); }

private:
    Routine Play();

    Ref<AnimationPlayer> _animation;
    Ref<LaboratoryNextLevelBlock> _nextLevel;
    // True until Play starts, so an entry that has nothing playing does not hold up a caller that
    // waits on Finished().
    bool _finished = true;
    // Kept so that SetData can replace a running animation and Release can end it.
    RoutineHandle _routine;
};

} // namespace corvane
