/*
 * Gives a ship's page and a drone's page one shared body between a presenter and the widgets.
 * Calls from the presenter come in through the TView interface and become texts, button states and
 * shown or hidden blocks; taps go out as signals, with no decision made here. Widgets are tested
 * before use, so a page may leave some unset. The class keeps no copy of what it was told, so the
 * presenter has to call again whenever a value changes. Derived pages fill the titles and the
 * level themselves and use the protected helpers for the groups and the credit button.
 */
#pragma once

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/button_state.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/inspection/inspection_views.h"

#include <string>
#include <vector>

namespace corvane {

class InfoLevel;
class InfoTitle;

// What the page of a ship and the page of a drone have alike, TView being the page's own view: the owned and the
// locked group with their titles, the level, the stats, the two upgrade buttons and the blocks of the last level, and
// the button that tells where a locked craft is got.
template <class TView>
class InspectionItemPageView : public Component, public TView {
public:
    static void Describe(Fields<InspectionItemPageView>& f) {
        f("_lockedGroup", &InspectionItemPageView::_lockedGroup);
        f("_ownedGroup", &InspectionItemPageView::_ownedGroup);
        f("_titleLockedInfo", &InspectionItemPageView::_titleLockedInfo);
        f("_titleOwnedInfo", &InspectionItemPageView::_titleOwnedInfo);
        f("_levelInfo", &InspectionItemPageView::_levelInfo);
        f("_statsItems", &InspectionItemPageView::_statsItems);
        f("_upgradeFx", &InspectionItemPageView::_upgradeFx);
        f("_buttonsBlock", &InspectionItemPageView::_buttonsBlock);
        f("_creditBuyButton", &InspectionItemPageView::_creditBuyButton);
        f("_crystalBuyButton", &InspectionItemPageView::_crystalBuyButton);
        f("_creditBuyAnimation", &InspectionItemPageView::_creditBuyAnimation);
        f("_fullUpgradeBlock", &InspectionItemPageView::_fullUpgradeBlock);
        f("_maxLevelBlock", &InspectionItemPageView::_maxLevelBlock);
        f("_evolutionBlock", &InspectionItemPageView::_evolutionBlock);
        f("_upgradeBlock", &InspectionItemPageView::_upgradeBlock);
        f("_currentMaxLevelText", &InspectionItemPageView::_currentMaxLevelText);
        f("_nextMaxLevelText", &InspectionItemPageView::_nextMaxLevelText);
        f("_offerButton", &InspectionItemPageView::_offerButton);
        f("_offerTimerPanel", &InspectionItemPageView::_offerTimerPanel);
        f("_offerTimerText", &InspectionItemPageView::_offerTimerText);
        f("_buyDescriptionText", &InspectionItemPageView::_buyDescriptionText);
        f("_levelUpgradeFormat", &InspectionItemPageView::_levelUpgradeFormat);
        // Nothing else in this class refers to the click handlers, so these entries are what makes
        // them reachable by name. A renamed handler needs its string considered too.
        f.Method("OnSourceClick", &InspectionItemPageView::OnSourceClick);
        f.Method("OnEvolutionClick", &InspectionItemPageView::OnEvolutionClick);
        f.Method("OnStatsClick", &InspectionItemPageView::OnStatsClick);
        f.Method("OnCreditClick", &InspectionItemPageView::OnCreditClick);
        f.Method("OnCrystalClick", &InspectionItemPageView::OnCrystalClick);
    }

    // The signals are returned by reference and live inside this view, so a listener must not use
    // such a reference after the view is gone.
    Signal<>& OpenSourceEvent() override { return _openSource; }
    Signal<>& OpenEvolutionEvent() override { return _openEvolution; }
    Signal<>& OpenStatsInfo() override { return _openStats; }
    Signal<>& CreditBuyEvent() override { return _creditBuy; }
    Signal<>& CrystalBuyEvent() override { return _crystalBuy; }

    void Clear() override {}
    // The node may be destroyed or put back in a pool for reuse, so the caller should treat the
    // view as gone after this call.
    void Destroy() override { DestroyOrMoveToPool(Ref<SceneObject>(&Node())); }

    void SetItemSourceState(bool buttonEnabled, bool isLimited, const std::string& buttonTitle) override {
        if (_offerButton) {
            _offerButton->SetEnabled(buttonEnabled);
            // Disabled wins over limited: a limited offer whose button is off shows as Disabled,
            // and its timer panel is hidden below as well.
            _offerButton->SetState(!buttonEnabled ? ButtonState::Disabled
                                   : isLimited    ? ButtonState::CallToAction
                                                  : ButtonState::Normal);
            _offerButton->SetText(buttonTitle, ButtonTextSize);
        }
        Show(_offerTimerPanel, buttonEnabled && isLimited);
    }

    // Changes the text alone. Whether the timer panel shows is settled in SetItemSourceState, so
    // the two calls may come in either order.
    void SetItemSourceRemaining(TimeSpan remaining) override {
        if (_offerTimerText)
            _offerTimerText->SetText(CommonUtility::FormatTimeSpan(remaining, 2));
    }

    void SetBuyDescription(const std::string& text) override {
        if (_buyDescriptionText)
            _buyDescriptionText->SetText(text);
    }

    void SetCrystalButtonState(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price,
                               bool canBuy) override {
        // A false canBuy does not disable the button; it only drops the call to action and leaves
        // the button enabled in its Normal state.
        SetBuyButton(_crystalBuyButton, currency, count, price, canBuy);
    }

    // Holds until the next SetCrystalButtonState or SetCreditButton, each of which enables its own
    // button again and gives it a new state. Both have to be called to undo a lock fully.
    void Lock() override {
        for (const Ref<ButtonController>& button : {_creditBuyButton, _crystalBuyButton})
            if (button)
                button->SetState(ButtonState::Disabled);
        // The pulse runs apart from the button's state, so it must be stopped here or a disabled
        // credit button would go on pulsing.
        if (_creditBuyAnimation)
            _creditBuyAnimation->Stop();
    }

    // These three switches are independent, and showing one block does not hide the others. The
    // caller has to set each of them to get a consistent page.
    void SetButtonsState(bool active) override { Show(_buttonsBlock, active); }
    void SetMaxLevelState(bool active) override { Show(_maxLevelBlock, active); }
    void SetFullUpgradeState(bool active) override { Show(_fullUpgradeBlock, active); }

    void SetMaxLevel(int32_t currentMaxLevel, int32_t nextMaxLevel, bool canEvolute) override {
        if (_currentMaxLevelText)
            _currentMaxLevelText->SetText(std::to_string(currentMaxLevel));
        if (_nextMaxLevelText)
            _nextMaxLevelText->SetText(std::to_string(nextMaxLevel));
        // The two blocks get opposite values, so one call leaves a single one of them switched on.
        // The level texts are written in both cases.
        Show(_upgradeBlock, canEvolute);
        Show(_evolutionBlock, !canEvolute);
    }

    void SetStats(const std::vector<InfoStatIconItem::Data>& stats) override {
        // Views without a stat are hidden, so an empty list hides the whole row. Stats beyond the
        // number of views are not shown.
        InfoStatIconItem::ApplyStats(_statsItems, stats);
    }

    void PlayUpgradeFX() override {
        if (!_upgradeFx)
            return;
        // Clearing the running effect first makes a quick second upgrade start it from the
        // beginning instead of blending into the first.
        if (_upgradeFx->IsPlaying())
            _upgradeFx->StopAndClear();
        _upgradeFx->Play();
    }

    // The handlers pass the tap on without looking at any state, so whether an upgrade may go
    // ahead is for the listener to check.
    void OnSourceClick() { _openSource(); }
    void OnEvolutionClick() { _openEvolution(); }
    void OnStatsClick() { _openStats(); }
    void OnCreditClick() { _creditBuy(); }
    void OnCrystalClick() { _crystalBuy(); }

    // Either button can be null when the page has none, so callers must test the result.
    const Ref<ButtonController>& CreditButton() const { return _creditBuyButton; }
    const Ref<ButtonController>& CrystalButton() const { return _crystalBuyButton; }

protected:
    static constexpr float ButtonTextSize = 25;
    static constexpr float ButtonIconSize = 17;

    // Accepts an unset object, which spares the callers a test for each optional block.
    static void Show(const Ref<SceneObject>& object, bool shown) {
        if (object)
            object->SetActive(shown);
    }

    // Shows the owned group or the locked one, the shown one first.
    void ShowOwnedGroup(bool owned) {
        // With this order there is no moment between the two calls when both groups are off. Going
        // from locked to owned, the owned group comes on and then the locked one goes off.
        Show(owned ? _ownedGroup : _lockedGroup, true);
        Show(owned ? _lockedGroup : _ownedGroup, false);
    }

    // The credit upgrade for `count` levels; its button pulses while it calls to action.
    void SetCreditButton(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t price, bool callToAction) {
        SetBuyButton(_creditBuyButton, currency, count, price, callToAction);
        if (!_creditBuyAnimation)
            return;
        // An animation that already plays is left alone, so refreshing the button with the same
        // state does not throw the pulse back to its start.
        if (callToAction && !_creditBuyAnimation->IsPlaying())
            _creditBuyAnimation->Play();
        else if (!callToAction)
            _creditBuyAnimation->Stop();
    }

    Ref<SceneObject> _lockedGroup;
    Ref<SceneObject> _ownedGroup;
    // This class registers the two titles and the level but never fills them. Each title belongs
    // to one group, so the page has to fill the one whose group it shows.
    Ref<InfoTitle> _titleLockedInfo;
    Ref<InfoTitle> _titleOwnedInfo;
    Ref<InfoLevel> _levelInfo;

private:
    // Shared by the credit and the crystal button so that they look and behave alike. It does not
    // touch the pulse, which is why SetCreditButton handles that afterwards.
    void SetBuyButton(const Ref<ButtonController>& button, const Ptr<CurrencyConfig>& currency, int32_t count,
                      int32_t price, bool callToAction) {
        if (!button)
            return;
        // Enabling comes with every refresh, so a button that was locked earlier works again
        // without a separate unlock call.
        button->SetEnabled(true, false, false);
        button->SetState(callToAction ? ButtonState::CallToAction : ButtonState::Normal);
        // The count goes into the text and the price beside it as given. A count of 5 fills the
        // format with 5, and nothing here multiplies the price by it.
        button->SetText(Localized(_levelUpgradeFormat, count), currency, price, ButtonTextSize, ButtonIconSize);
    }

    // The order of the views is the order of the stats: the first view takes the first line that
    // SetStats receives.
    std::vector<Ref<InfoStatIconItem>> _statsItems;
    Ref<ParticleEmitter> _upgradeFx;
    Ref<SceneObject> _buttonsBlock;
    Ref<ButtonController> _creditBuyButton;
    Ref<ButtonController> _crystalBuyButton;
    // Optional and separate from the button, so a page without it still gets the call to action
    // state, just with no pulse.
    Ref<AnimationPlayer> _creditBuyAnimation;
    Ref<SceneObject> _fullUpgradeBlock;
    Ref<SceneObject> _maxLevelBlock;
    Ref<SceneObject> _evolutionBlock;
    Ref<SceneObject> _upgradeBlock;
    Ref<Label> _currentMaxLevelText;
    Ref<Label> _nextMaxLevelText;
    Ref<ButtonController> _offerButton;
    Ref<SceneObject> _offerTimerPanel;
    Ref<Label> _offerTimerText;
    Ref<Label> _buyDescriptionText;
    // One variable: the levels bought.
    std::string _levelUpgradeFormat;
    // Raised only by the click handlers above; derived pages and presenters reach them through the
    // accessors.
    Signal<> _openSource;
    Signal<> _openEvolution;
    Signal<> _openStats;
    Signal<> _creditBuy;
    Signal<> _crystalBuy;
};

} // namespace corvane
