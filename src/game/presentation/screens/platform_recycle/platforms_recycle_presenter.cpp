/*
 * Drives the recycling screen, from listing the owned platforms to selling the ticked ones. The
 * factory pairs a new presenter with a prefab, and DoOpen subscribes to the view's events before
 * drawing the first state. From then on _selected holds the ticked ids: the toggles change it, the
 * price is worked out from it, and Sell sends a copy of it to the platform manager once the player
 * confirms. A successful sale rebuilds the list and empties the selection. OnStage keeps platforms
 * found in the carrier draft out of the selection.
 */
#include "game/presentation/screens/platform_recycle/platforms_recycle_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_data.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/presentation/screens/platform_editor/platform_item.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>
#include <climits>

namespace corvane {

void PlatformsRecyclePresenterConfig::Describe(Fields<PlatformsRecyclePresenterConfig>& f) {
    f.With(ConfigTypeId{413});
    f("PlayerPlatformWarning", &PlatformsRecyclePresenterConfig::PlayerPlatformWarning);
    f("CountInfoText", &PlatformsRecyclePresenterConfig::CountInfoText);
    f("MaxCountText", &PlatformsRecyclePresenterConfig::MaxCountText);
    f("RecycleConfirmText", &PlatformsRecyclePresenterConfig::RecycleConfirmText);
    DescribePrefab(f);
}

namespace {

const Registered<PlatformsRecyclePresenterConfig> registered;

// The yes/no popup is content inside the general Popup window, so two prefab ids are passed: the
// window's own and that of its content. Without a window manager nothing opens, and then no sale
// can start either, since Sell acts only through the popup's YesCallback.
void OpenYesNo(const Ref<IWindowManager>& windows, Ptr<PopupYesNoData> data) {
    if (windows)
        windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(PopupYesNo::Prefab().Id(), std::move(data)), false,
                            false);
}

} // namespace

// Builds a fresh parameters object on each call, so a presenter holds copies of the texts and not
// the config's own fields. A text added to the config has to be copied here too, or the presenter
// sees it empty.
Ptr<PlatformsRecyclePresenterParameters> PlatformsRecyclePresenterConfig::Parameters() const {
    auto parameters = Make<PlatformsRecyclePresenterParameters>();
    parameters->PlayerPlatformWarning = PlayerPlatformWarning;
    parameters->CountInfoText = CountInfoText;
    parameters->MaxCountText = MaxCountText;
    parameters->RecycleConfirmText = RecycleConfirmText;
    return parameters;
}

void PlatformsRecyclePresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_platformManager, "_platformManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_carrierManager, "_carrierManager");
}

bool PlatformsRecyclePresenterFactory::Open(PrefabId prefab, const Ptr<PlatformsRecyclePresenterParameters>& parameters,
                                            bool pushCurrentToStack) {
    // The presenter reads _parameters without a null check, so absent parameters are replaced by
    // default ones. The three optional popup texts are then unset and the warning key is empty.
    const auto presenter =
        Make<PlatformsRecyclePresenter>(_platformManager, _windowManager, _carrierManager,
                                        parameters ? parameters : Make<PlatformsRecyclePresenterParameters>());
    return _viewManager->OpenScreen(prefab, Ptr<IWindowPresenter<IPlatformsRecycleView>>(presenter),
                                    pushCurrentToStack);
}

PlatformsRecyclePresenter::PlatformsRecyclePresenter(Ref<IPlatformManager> platforms, Ref<IWindowManager> windows,
                                                     Ref<CarrierManager> carrier,
                                                     Ptr<PlatformsRecyclePresenterParameters> parameters)
    : _platformManager(std::move(platforms)),
      _windowManager(std::move(windows)),
      _carrierManager(std::move(carrier)),
      _parameters(std::move(parameters)) {}

void PlatformsRecyclePresenter::DoOpen(IPlatformsRecycleView& view) {
    view.SellEvent.Add(this, &PlatformsRecyclePresenter::Sell);
    view.ToggleAllSelectedEvent.Add(this, &PlatformsRecyclePresenter::ToggleAllSelected);
    view.CountInfoEvent.Add(this, &PlatformsRecyclePresenter::CountInfo);
    // Has to be read before UpdateView, which passes it on to the view's SetCount.
    _maxCount = CarrierMechanicsConfig::Instance()->PlatformRecycleMaxCount;
    const int32_t owned = _platformManager ? _platformManager->PlatformCount() : 0;
    // The greeting appears only above the limit and only when its text is configured. With a limit
    // of 50 and 53 platforms owned, the question receives "3"; with exactly 50 owned, nothing
    // opens.
    if (_maxCount < owned && _parameters->MaxCountText) {
        auto data = Make<PopupYesNoData>();
        const PopupYesNoLocalizationData& texts = *_parameters->MaxCountText;
        data->LocalizationData.HeaderText = texts.HeaderText;
        data->LocalizationData.InfoText = texts.InfoText;
        data->LocalizationData.QuestionText = texts.QuestionText;
        data->QuestionParams = std::vector<std::string>{std::to_string(owned - _maxCount)};
        data->InfoMode = true;
        OpenYesNo(_windowManager, std::move(data));
    }
    UpdateView();
}

// Mirrors DoOpen: a handler added there needs its removal here, or the view would go on calling a
// presenter that has been closed.
void PlatformsRecyclePresenter::DoClose(IPlatformsRecycleView& view) {
    view.SellEvent.Remove(this, &PlatformsRecyclePresenter::Sell);
    view.ToggleAllSelectedEvent.Remove(this, &PlatformsRecyclePresenter::ToggleAllSelected);
    view.CountInfoEvent.Remove(this, &PlatformsRecyclePresenter::CountInfo);
}

// A negative index means the draft does not hold the platform. Without a carrier manager the
// answer is false, so all platforms then count as spare.
bool PlatformsRecyclePresenter::OnStage(const IPlatformData& platform) const {
    return _carrierManager && _carrierManager->CarrierDraft().GetIndex(platform.Id()) >= 0;
}

// Starts over from the manager's current list. The selection is dropped first, because after a
// sale its ids belong to platforms that are gone.
void PlatformsRecyclePresenter::UpdateView() {
    _selected.clear();
    _platforms.clear();
    if (_platformManager)
        for (const Ptr<IPlatformData>& platform : _platformManager->Platforms())
            if (platform)
                _platforms.push_back(platform);
    // Tuples compare from left to right and false sorts before true, so spare platforms come
    // first, then lower ranks, then lower levels. A spare platform of rank 3 thus stands above one
    // of rank 1 on a stage. Equal keys keep the manager's order, and missing geometry counts as
    // rank 0.
    std::ranges::stable_sort(_platforms, [this](const Ptr<IPlatformData>& a, const Ptr<IPlatformData>& b) {
        const auto key = [this](const IPlatformData& p) {
            return std::tuple(OnStage(p), p.Geometry() ? static_cast<int>(p.Geometry()->Rank) : 0, p.Level());
        };
        return key(*a) < key(*b);
    });
    // With 12 platforms listed and 4 counted by the carrier manager, 8 are recyclable. AllSelected
    // compares the selection with this number, so it must be set before UpdatePrice.
    _recyclable = static_cast<int32_t>(_platforms.size()) - (_carrierManager ? _carrierManager->PlatformCount() : 0);
    UpdatePrice();
    if (IPlatformsRecycleView* view = View())
        view->SetCount(_platformManager ? _platformManager->PlatformCount() : 0, _maxCount);
    UpdatePlatforms();
}

void PlatformsRecyclePresenter::UpdatePlatforms() {
    IPlatformsRecycleView* view = View();
    if (!view)
        return;
    std::vector<Ptr<Object>> rows;
    for (const Ptr<IPlatformData>& platform : _platforms) {
        auto row = Make<PlatformItemData>();
        const bool onStage = OnStage(*platform);
        row->Data = platform;
        row->HasCheckbox = !onStage;
        row->HasCheckboxLocked = onStage;
        row->Checked = _selected.contains(platform->Id());
        if (onStage)
            row->Callback = {this, [this](PlatformItem&, bool) {
                                 WarningWindow::Show(LocalizedOrKey(_parameters->PlayerPlatformWarning), true);
                             }};
        else
            row->Callback = {this, [this](PlatformItem& item, bool) {
                                 // Toggle refreshes only the price, not the rows, so the item's
                                 // tick is set here. It is read back from _selected and not
                                 // flipped, which keeps it right when Toggle turns the id down.
                                 Toggle(item.GetSlotPlatformId());
                                 item.SetChecked(_selected.contains(item.GetSlotPlatformId()));
                             }};
        rows.push_back(std::move(row));
    }
    view->SetData(rows);
}

void PlatformsRecyclePresenter::Toggle(PlatformId platform) {
    const auto found =
        std::ranges::find_if(_platforms, [platform](const Ptr<IPlatformData>& each) { return each->Id() == platform; });
    // Ids that are not in the list, or whose platform stands on a stage, are ignored, so public
    // callers cannot bring them into the sale.
    if (found == _platforms.end() || OnStage(**found))
        return;
    // erase returns how many ids it removed: 1 means the platform was ticked and now is not, 0
    // means it has to be added.
    if (!_selected.erase(platform))
        _selected.insert(platform);
    UpdatePrice();
}

bool PlatformsRecyclePresenter::AllSelected() const {
    // The first test matters when nothing is recyclable: 0 would equal an empty selection and the
    // mark would show as set.
    return _recyclable >= 1 && _recyclable == static_cast<int32_t>(_selected.size());
}

void PlatformsRecyclePresenter::ToggleAllSelected() {
    // Decided once before the loop, as the loop changes the selection that AllSelected looks at. A
    // partial selection is completed; only a full one is cleared.
    const bool clear = AllSelected();
    for (const Ptr<IPlatformData>& platform : _platforms)
        if (!OnStage(*platform)) {
            if (clear)
                _selected.erase(platform->Id());
            else
                _selected.insert(platform->Id());
        }
    UpdatePlatforms();
    UpdatePrice();
}

// A rank without a price row is worth the largest int, and so is any sum past it.
int32_t PlatformsRecyclePresenter::Price() const {
    // Summed in 64 bits and capped after each addition, so 2147483647 plus 500 stays 2147483647
    // and the final cast cannot overflow. Ids the manager no longer has add nothing.
    int64_t price = 0;
    for (const PlatformId id : _selected)
        if (_platformManager && _platformManager->HasPlatform(id))
            if (const Ptr<IPlatformData> platform = _platformManager->GetPlatform(id); platform && platform->Geometry())
                price =
                    std::min<int64_t>(price + _platformManager->GetSellPrice(platform->Geometry()->Rank), INT32_MAX);
    return static_cast<int32_t>(price);
}

void PlatformsRecyclePresenter::UpdatePrice() {
    IPlatformsRecycleView* view = View();
    if (!view)
        return;
    view->SetPrice(CarrierMechanicsConfig::Instance()->PlatformSellCurrency.Config(), Price());
    view->SetSellAvailable(!_selected.empty());
    view->SetAllSelected(AllSelected());
}

void PlatformsRecyclePresenter::Sell() {
    if (_selected.empty())
        return;
    auto data = Make<PopupYesNoData>();
    if (_parameters->RecycleConfirmText)
        data->LocalizationData = *_parameters->RecycleConfirmText;
    data->YesButtonState = ButtonState::Disabled;
    data->NoButtonState = ButtonState::Cancel;
    // The popup's answer comes later, so the callback carries its own copy: the player confirms
    // the ids that were ticked when Sell was called.
    const std::vector<PlatformId> selection(_selected.begin(), _selected.end());
    data->YesCallback = {this, [this, selection] {
                             if (_platformManager)
                                 _platformManager->Sell(selection, {this, &PlatformsRecyclePresenter::OnSold});
                         }};
    OpenYesNo(_windowManager, std::move(data));
}

// A failed sale leaves the list and the ticks as they were. After a successful one UpdateView must
// run first, since the closing test relies on the new _recyclable.
void PlatformsRecyclePresenter::OnSold(bool success) {
    IPlatformsRecycleView* view = View();
    if (!success || !view)
        return;
    UpdateView();
    if (_recyclable <= 0)
        view->ActionClose();
}

void PlatformsRecyclePresenter::CountInfo() {
    auto data = Make<PopupYesNoData>();
    if (_parameters->CountInfoText)
        data->LocalizationData = *_parameters->CountInfoText;
    data->InfoMode = true;
    OpenYesNo(_windowManager, std::move(data));
}

} // namespace corvane
