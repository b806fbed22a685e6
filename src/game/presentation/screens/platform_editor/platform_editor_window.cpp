/*
 * Lets the player browse the carrier's stages, pick a platform for each and open the upgrade,
 * turret, recycle and practice flows. The shown stage lives in the window's data and the picked
 * platform in the shared PlatformSelection, so nearly every method starts by reading those two.
 * ShowStage sets up a stage in the lobby, RestoreStage undoes it, and a change of stage must run
 * them in the opposite order: restore the old, then show the new. FillList rebuilds the rows and
 * settles the selection, after which UpdateInfo and UpdatePreview draw it.
 */
#include "game/presentation/screens/platform_editor/platform_editor_window.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_data.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/kit/carrier/platform_stat.h"
#include "game/presentation/kit/utility/platform_ui_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll_simple.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/defence_turret/defence_turret_window.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "game/presentation/screens/platform_editor/platform_item.h"
#include "game/presentation/screens/platform_editor/platform_selection.h"
#include "game/presentation/screens/platform_upgrade/platform_upgrade_popup.h"
#include "game/presentation/screens/system/popup_yes_no.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<PlatformEditorWindow> registered;

using Extensions::Show;

// Null when there is no carrier manager. The pointer refers to an object the manager owns, so
// callers fetch it anew each time instead of keeping it.
ICarrierDraft* Draft() {
    const Ref<CarrierManager> carrier = AppController::Carrier();
    return carrier ? &carrier->CarrierDraft() : nullptr;
}

// At least 1, even without a config or with a maximum of 0. ActionNextClick goes to StageCount() -
// 1, which would otherwise become -1.
int32_t StageCount() {
    const Ptr<CarrierMechanicsConfig>& mechanics = CarrierMechanicsConfig::Instance();
    return mechanics ? std::max(mechanics->MaxStageCount, 1) : 1;
}

} // namespace

void PlatformEditorWindow::Describe(Fields<PlatformEditorWindow>& f) {
    f.Base<SingleSceneScreenBehaviour>();
    // The strings name the fields and button methods for the window's description and do not
    // follow the C++ names. A new serialized field or button method needs a line here.
    f("_header", &PlatformEditorWindow::_header);
    f("_platformStat", &PlatformEditorWindow::_platformStat);
    f("_list", &PlatformEditorWindow::_list);
    f("_recycleButton", &PlatformEditorWindow::_recycleButton);
    f("_equipButton", &PlatformEditorWindow::_equipButton);
    f("_upgradeButton", &PlatformEditorWindow::_upgradeButton);
    f("_maxUpgrade", &PlatformEditorWindow::_maxUpgrade);
    f("_swipePanel", &PlatformEditorWindow::_swipePanel);
    f("_stageOrder", &PlatformEditorWindow::_stageOrder);
    f("_turretClickSound", &PlatformEditorWindow::_turretClickSound);
    f("_countLabel", &PlatformEditorWindow::_countLabel);
    f("_countColor", &PlatformEditorWindow::_countColor);
    f("_countOverColor", &PlatformEditorWindow::_countOverColor);
    f("_headerText", &PlatformEditorWindow::_headerText);
    f("_left", &PlatformEditorWindow::_left);
    f("_right", &PlatformEditorWindow::_right);
    f("_center", &PlatformEditorWindow::_center);
    f("_countInfoText", &PlatformEditorWindow::_countInfoText);
    f("_recyclePresenter", &PlatformEditorWindow::_recyclePresenter);
    f.Method("ActionNextClick", &PlatformEditorWindow::ActionNextClick);
    f.Method("ActionPrevClick", &PlatformEditorWindow::ActionPrevClick);
    f.Method("ActionSelect", &PlatformEditorWindow::ActionSelect);
    f.Method("ActionUpgradePlatform", &PlatformEditorWindow::ActionUpgradePlatform);
    f.Method("ActionDestroy", &PlatformEditorWindow::ActionDestroy);
    f.Method("ActionCountInfo", &PlatformEditorWindow::ActionCountInfo);
    f.Method("ActionPlaytestClick", &PlatformEditorWindow::ActionPlaytestClick);
    f.Method("ActionLoadTestMode", &PlatformEditorWindow::ActionLoadTestMode);
    f.Method("ActionBackPressed", &PlatformEditorWindow::ActionBackPressed);
}

Ptr<PlatformEditorWindow::Data> PlatformEditorWindow::EditorData() const {
    return WindowData().As<Data>();
}

// Without editor data the shown stage is 0, and ShowStage has nowhere to store another one.
int32_t PlatformEditorWindow::ShownStage() const {
    const Ptr<Data> data = EditorData();
    return data ? data->PlatformIndex : 0;
}

// The selection is shared and can hold an id that is invalid or no longer owned, so ownership is
// checked before the platform is fetched. Callers must expect null.
Ptr<IPlatformData> PlatformEditorWindow::SelectedPlatform() const {
    const Ref<IPlatformManager> platforms = AppController::Platform();
    if (!platforms || !platforms->HasPlatform(PlatformSelection::Selected))
        return nullptr;
    return platforms->GetPlatform(PlatformSelection::Selected);
}

void PlatformEditorWindow::BeforeOpen() {
    // Set before the base call, so that SceneLoaded already finds the window open should it run
    // during that call.
    _open = true;
    SingleSceneScreenBehaviour::BeforeOpen();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    // The selection outlives the window; an id whose platform is gone is cleared before anything
    // is drawn from it.
    if (platforms && !platforms->HasPlatform(PlatformSelection::Selected))
        PlatformSelection::Selected = PlatformId::Invalid;
    // Each subscription from here on, and the swipe actions, has its counterpart in BeforeClose.
    if (platforms)
        platforms->PlatformChangedEvent.Add(this, &PlatformEditorWindow::FillList);
    if (const Ref<CarrierManager> carrier = AppController::Carrier())
        carrier->StageDataChangedEvent.Add(this, &PlatformEditorWindow::OnStagesChanged);
    if (const Ref<IOfferManager> offers = AppController::Offer()) {
        offers->ActivateEvent.Add(this, &PlatformEditorWindow::OnOfferActivated);
        offers->DeactivateEvent.Add(this, &PlatformEditorWindow::OnOfferDeactivated);
    }
    if (_swipePanel)
        _swipePanel->SetActions({this, &PlatformEditorWindow::ActionNextClick},
                                {this, &PlatformEditorWindow::ActionPrevClick});

    ICarrierDraft* draft = Draft();
    bool spare = false;
    // A platform is spare when the draft has no stage for it, that is, when its index is negative.
    // Recycling is enabled if at least one such platform exists.
    if (platforms && draft)
        for (const Ptr<IPlatformData>& platform : platforms->Platforms())
            spare = spare || (platform && draft->GetIndex(platform->Id()) < 0);
    if (_recycleButton) {
        _recycleButton->SetEnabled(spare);
        _recycleButton->SetState(spare ? ButtonState::Normal : ButtonState::Disabled);
    }
    const int32_t count = platforms ? platforms->PlatformCount() : 0;
    const int32_t limit = CarrierMechanicsConfig::Instance()->PlatformRecycleMaxCount;
    if (_countLabel) {
        _countLabel->SetText(Args("{0}/{1}", count, limit));
        // Reaching the limit still counts as normal: 30/30 keeps the usual colour, 31/30 gets the
        // other one.
        _countLabel->SetColor(count > limit ? _countOverColor : _countColor);
    }
}

// The first stage is shown here and not in BeforeOpen, since it waits for the scene. If the window
// was closed in the meantime nothing is done; otherwise the lobby would get turret callbacks after
// BeforeClose had already removed them.
void PlatformEditorWindow::SceneLoaded() {
    if (_open)
        ShowStage(ShownStage());
}

void PlatformEditorWindow::BeforeClose() {
    _open = false;
    // Runs before the base class closes, while the window data still names the stage whose preview
    // and callbacks have to be taken back.
    RestoreStage();
    if (const Ref<IPlatformManager> platforms = AppController::Platform())
        platforms->PlatformChangedEvent.Remove(this, &PlatformEditorWindow::FillList);
    if (const Ref<CarrierManager> carrier = AppController::Carrier())
        carrier->StageDataChangedEvent.Remove(this, &PlatformEditorWindow::OnStagesChanged);
    if (const Ref<IOfferManager> offers = AppController::Offer()) {
        offers->ActivateEvent.Remove(this, &PlatformEditorWindow::OnOfferActivated);
        offers->DeactivateEvent.Remove(this, &PlatformEditorWindow::OnOfferDeactivated);
    }
    if (_swipePanel)
        _swipePanel->SetActions({}, {});
    SingleSceneScreenBehaviour::BeforeClose();
}

// The tutorial is updated after the base class has finished closing, so it does not run while this
// window is still on its way out.
void PlatformEditorWindow::AfterClose() {
    SingleSceneScreenBehaviour::AfterClose();
    if (const Ref<ITutorialManager> tutorial = AppController::Tutorial())
        tutorial->ForceUpdateTutorial();
}

// Stage 0 is the centre, 1 the left and 2 the right; other indices give an empty name. The header
// and the list rows both use it.
std::string PlatformEditorWindow::StageName(int32_t index) const {
    switch (index) {
    case 0: return LocalizedOrKey(_center);
    case 1: return LocalizedOrKey(_left);
    case 2: return LocalizedOrKey(_right);
    default: return {};
    }
}

void PlatformEditorWindow::ShowStage(int32_t index) {
    // Stored first, because FillList, UpdateInfo and UpdatePreview take the stage from ShownStage
    // and would otherwise draw the previous one.
    if (const Ptr<Data> data = EditorData())
        data->PlatformIndex = index;
    const Ref<LobbyManager> lobby = AppController::Lobby();
    if (lobby)
        lobby->ToLobbyMenu(PlatformUIUtility::GetStageTypeByIndex(index), false);
    if (_header)
        _header->SetText(Args(LocalizedOrKey(_headerText), StageName(index)));
    // FillList comes before UpdateInfo, since it decides which platform is selected and UpdateInfo
    // shows that one.
    FillList();
    UpdateInfo();
    if (lobby) {
        lobby->SetTurretsCallback(index, {this, &PlatformEditorWindow::ActionSelectTurrets});
        lobby->SetEnabledTurretButtons(index, true);
    }
}

// Takes back what ShowStage and the preview set in the lobby. It works on the stored index, so it
// must run before that index changes; afterwards the old stage would keep its callback and enabled
// buttons.
void PlatformEditorWindow::RestoreStage() {
    const int32_t index = ShownStage();
    if (const Ref<LobbyManager> lobby = AppController::Lobby()) {
        lobby->SetStagePreview(index, nullptr);
        lobby->RemoveTurretsCallback(index, {this, &PlatformEditorWindow::ActionSelectTurrets});
        lobby->SetEnabledTurretButtons(index, false);
    }
}

void PlatformEditorWindow::ChangeStage(int32_t index) {
    // A locked stage leads to its offer, and the window stays on the current stage with its
    // selection untouched.
    if (AppController::Carrier()->IsLocked(index))
        return BattleshipClickRouter::OpenPlatformOffer(index);
    RestoreStage();
    // Cleared so that the choice made for the old stage does not carry over; FillList then selects
    // the platform standing on the new stage, if there is one.
    PlatformSelection::Selected = PlatformId::Invalid;
    ShowStage(index);
}

// Stage 0 goes round to the last stage one way, and the last to stage 0 the other.
void PlatformEditorWindow::ActionNextClick() {
    const int32_t stage = ShownStage();
    // With three stages, repeated clicks go 0, 2, 1, 0: centre, right, left, centre.
    ChangeStage(stage == 0 ? StageCount() - 1 : stage - 1);
}

void PlatformEditorWindow::ActionPrevClick() {
    const int32_t stage = ShownStage();
    // With three stages the order is 0, 1, 2, 0. An index past the last stage also comes back to
    // 0.
    ChangeStage(stage >= StageCount() - 1 ? 0 : stage + 1);
}

// Rebuilds all rows: placed platforms first, then the spare ones. It runs for each shown stage,
// after a placement and whenever the platforms change. Besides filling the list it settles the
// shared selection, so callers need not do that themselves.
void PlatformEditorWindow::FillList() {
    const Ref<IPlatformManager> platforms = AppController::Platform();
    ICarrierDraft* draft = Draft();
    if (!platforms || !draft)
        return;
    const int32_t shown = ShownStage();
    std::vector<Ptr<IPlatformData>> all = platforms->Platforms();
    // Nulls are removed first because the sort and the code below it dereference each platform.
    std::erase(all, nullptr);
    // This order is the final one for the spare platforms; the placed ones are sorted again by
    // stage below.
    std::ranges::stable_sort(
        all, [](const Ptr<IPlatformData>& a, const Ptr<IPlatformData>& b) { return a->CompareTo(*b) < 0; });
    std::vector<Ptr<IPlatformData>> placed;
    std::vector<Ptr<IPlatformData>> spare;
    for (const Ptr<IPlatformData>& platform : all)
        (draft->GetIndex(platform->Id()) >= 0 ? placed : spare).push_back(platform);
    std::ranges::stable_sort(placed, {}, [draft](const Ptr<IPlatformData>& p) { return draft->GetIndex(p->Id()); });
    // The placed platforms are numbered in the order of their stages, then shown in the order that the numbers name.
    std::vector<std::pair<int32_t, Ptr<IPlatformData>>> ordered;
    // The number is the position among the placed platforms, not the stage: with stages 0 and 2
    // taken, the platform on stage 2 has number 1. With a _stageOrder of 1, 0, 2 and all three
    // stages taken, the sort keys are 1, 0, 2, so the rows show stage 1, stage 0, stage 2. Numbers
    // beyond the array serve as their own key.
    for (size_t number = 0; number < placed.size(); ++number)
        ordered.emplace_back(number < _stageOrder.size() ? _stageOrder[number] : static_cast<int32_t>(number),
                             placed[number]);
    std::ranges::stable_sort(ordered, {}, &std::pair<int32_t, Ptr<IPlatformData>>::first);

    const Ptr<Data> data = EditorData();
    // A platform asked for by the opener counts for the first fill alone. Later fills must not
    // jump back to it after the player has moved on.
    const bool requested = !_filledOnce && data && data->SelectPlatform != PlatformId::Invalid;
    Ptr<Object> target;
    _rows.clear();
    const auto addRow = [&](const Ptr<IPlatformData>& platform) {
        auto row = Make<PlatformItemData>();
        const int32_t stage = draft->GetIndex(platform->Id());
        row->Data = platform;
        // Marks the row of the platform standing on the shown stage, which need not be the
        // selected one. Spare platforms have a negative index and so do not match.
        row->Selected = row->UpdateNew = stage == shown;
        row->PlatformName = stage >= 0 ? StageName(stage) : std::string();
        row->Callback = {this, &PlatformEditorWindow::PlatformSelected};
        if (requested && platform->Id() == data->SelectPlatform) {
            target = row;
            PlatformSelection::Selected = platform->Id();
        }
        _rows.push_back(row);
    };
    for (const auto& [order, platform] : ordered)
        addRow(platform);
    for (const Ptr<IPlatformData>& platform : spare)
        addRow(platform);
    // Without a request the platform on the shown stage takes over the selection. On an empty
    // stage the previous selection stays, which may be the invalid id.
    if (!requested)
        if (const Ptr<IPlatformData> onStage = draft->GetPlatform(shown))
            PlatformSelection::Selected = onStage->Id();
    if (_list) {
        _list->SetData(_rows);
        // The target is null unless the requested platform was found among the rows.
        _list->ScrollToItem(target);
    }
    // Set at the end, past the early return, so a call made without a platform manager or a draft
    // does not use up the opener's request.
    _filledOnce = true;
    // Until here the selection was merely assigned; Select is called once the list has its new
    // rows.
    PlatformSelection::Select(PlatformSelection::Selected);
    UpdatePreview();
    UpdateOffer();
}

// With nothing selected the lobby gets null for the stage, the same call RestoreStage makes to
// take the preview back.
void PlatformEditorWindow::UpdatePreview() const {
    if (const Ref<LobbyManager> lobby = AppController::Lobby()) {
        const Ptr<IPlatformData> selected = SelectedPlatform();
        lobby->SetStagePreview(ShownStage(), selected.Get());
    }
}

void PlatformEditorWindow::PlatformSelected(PlatformItem& row, bool updateNew) {
    // The first tap on a row selects it, and a second tap on the same row places it, just as the
    // equip button does.
    if (row.GetSlotPlatformId() == PlatformSelection::Selected)
        return ActionSelect();
    PlatformSelection::Select(row.GetSlotPlatformId());
    if (updateNew)
        row.UpdateNewPlatform();
    UpdateInfo();
    UpdatePreview();
}

// Without a selection the panel keeps what it showed last. Otherwise the selected platform is
// compared with the one on the shown stage, which may be null for an empty stage.
void PlatformEditorWindow::UpdateInfo() {
    const Ptr<IPlatformData> selected = SelectedPlatform();
    ICarrierDraft* draft = Draft();
    if (!selected || !draft)
        return;
    const Ptr<IPlatformData> onStage = draft->GetPlatform(ShownStage());
    if (_platformStat) {
        _platformStat->SetData(*selected, true, nullptr, -1, true, true, true);
        _platformStat->ShowDifference(onStage.Get());
    }
    // There is nothing to equip when the selected platform already stands on the shown stage.
    Show(_equipButton, !onStage || onStage->Id() != selected->Id());
    const Ref<IPlatformManager> platforms = AppController::Platform();
    // The upgrade button and the maximum sign exclude each other: at level 4 of 5 the button
    // shows, at 5 the sign does.
    const bool upgradable = platforms && selected->EnergyLevel() < platforms->MaxEnergyLevel();
    Show(_upgradeButton, upgradable);
    Show(_maxUpgrade, !upgradable);
}

// Refreshes the panel and the preview but leaves the rows alone; ActionSelect rebuilds them itself
// after a placement.
void PlatformEditorWindow::OnStagesChanged() {
    UpdateInfo();
    UpdatePreview();
}

// Puts the selected platform on the shown stage. A spare one is inserted; one that already has a
// stage trades places. With stage 0 shown and the selection on stage 2, stages 0 and 2 are
// switched.
void PlatformEditorWindow::ActionSelect() {
    ICarrierDraft* draft = Draft();
    if (!draft)
        return;
    const int32_t shown = ShownStage();
    const PlatformId selected = PlatformSelection::Selected;
    const int32_t stage = draft->GetIndex(selected);
    const Ref<LobbyManager> lobby = AppController::Lobby();
    if (stage < 0) {
        if (draft->InsertPlatform(shown, selected) && lobby)
            lobby->RepaintStage(false);
    } else if (draft->SwitchPlatform(shown, stage)) {
        // After a switch two stages have changed: the comparison is redrawn for the shown one, and
        // the other gets a preview of the platform it now holds.
        if (_platformStat)
            _platformStat->ShowDifference(draft->GetPlatform(shown).Get());
        if (lobby)
            lobby->SetStagePreview(stage, draft->GetPlatform(stage).Get());
    }
    // Cleared before the refill, so that FillList takes the selection from the stage itself. This
    // also holds when the draft refused the change: the selection returns to the platform that is
    // still there.
    PlatformSelection::Selected = PlatformId::Invalid;
    FillList();
    if (_list)
        _list->ScrollToItem(nullptr);
    // Hidden directly, because FillList does not call UpdateInfo, which otherwise decides on this
    // button.
    Show(_equipButton, false);
}

// The turret index is ignored: a click on any turret opens the same window for the selected
// platform. The sound plays before the checks, so it is heard even if no window follows.
void PlatformEditorWindow::ActionSelectTurrets(int) {
    if (_turretClickSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_turretClickSound.Config().Get(), Ref<Object>(this));
    const Ptr<IPlatformData> selected = SelectedPlatform();
    ICarrierDraft* draft = Draft();
    if (!selected || !draft)
        return;
    auto data = Make<DefenceTurretWindow::Data>();
    data->PlatformId = selected->Id();
    const int32_t stage = draft->GetIndex(selected->Id());
    // The platform's own stage wins over the shown one: a platform from stage 2 passes 2 even
    // while stage 0 is shown. A spare platform has no stage and passes the shown one.
    data->PlatformIndex = stage >= 0 ? stage : ShownStage();
    AppController::Window()->OpenScreen(DefenceTurretWindow::Prefab().Id(), std::move(data), false, false);
}

// The upgrade view sits inside the common popup: the outer data names the inner prefab and carries
// its data. The callback lets the upgrade view have this window's figures redrawn.
void PlatformEditorWindow::ActionUpgradePlatform() {
    auto data = Make<PlatformUpgradePopup::Data>();
    data->PlatformId = PlatformSelection::Selected;
    data->UpdateWindow = {this, &PlatformEditorWindow::UpdateInfo};
    AppController::Window()->OpenWindow(
        Popup::Prefab().Id(), Make<Popup::Data>(UIPrefabConfig::Instance()->PlatformUpgradePopup.Id(), std::move(data)),
        false, false);
}

void PlatformEditorWindow::ActionDestroy() {
    PresenterConfigExtensions::Open(_recyclePresenter.Id(), true);
}

void PlatformEditorWindow::ActionCountInfo() {
    auto data = Make<PopupYesNo::Data>();
    data->LocalizationData = _countInfoText;
    // The yes/no popup is used here just to show a text, hence the info mode.
    data->InfoMode = true;
    AppController::Window()->OpenWindow(Popup::Prefab().Id(),
                                        Make<Popup::Data>(PopupYesNo::Prefab().Id(), std::move(data)), false, false);
}

// Flies with the whole draft, as it stands in the editor. Without a draft an empty optional is
// passed on, and FlyPractice has to deal with it.
void PlatformEditorWindow::ActionPlaytestClick() {
    const ICarrierDraft* draft = Draft();
    PlatformUIUtility::FlyPractice(*this, draft ? draft->BuildStages() : std::nullopt);
}

// The shown stage's selected platform alone.
void PlatformEditorWindow::ActionLoadTestMode() {
    const ICarrierDraft* draft = Draft();
    PlatformUIUtility::FlyPractice(*this, draft ? draft->BuildFakeStages(ShownStage(), PlatformSelection::Selected)
                                                : std::nullopt);
}

void PlatformEditorWindow::ActionBackPressed() {
    if (const Ref<LobbyManager> lobby = AppController::Lobby())
        lobby->RepaintStage(false);
    BattleshipClickRouter::OpenBaseMenu(BattleshipMenuType::None, {});
    // The selection is shared and would survive into the next opening, where BeforeOpen drops it
    // only if the platform is no longer owned.
    PlatformSelection::Selected = PlatformId::Invalid;
}

// Any activation can bring an offer for this window, so the search is simply run again.
void PlatformEditorWindow::OnOfferActivated(ConfigId<OfferStoreConfig>) {
    UpdateOffer();
}

// A deactivation matters only for the offer on display; with none displayed there is nothing to
// replace.
void PlatformEditorWindow::OnOfferDeactivated(ConfigId<OfferStoreConfig> offer) {
    if (_offer && _offer->Config() && _offer->Config()->ConfigId() == offer.Id)
        UpdateOffer();
}

// Keeps one offer row in the list: the first available offer, in the manager's order, that has a
// prefab for this editor. FillList calls it on each refill, so it must be cheap when nothing has
// changed.
void PlatformEditorWindow::UpdateOffer() {
    Ptr<IOfferStoreData> next;
    if (const Ref<IOfferManager> offers = AppController::Offer())
        for (const Ptr<IOfferStoreData>& offer : offers->Offers())
            if (offer && offer->Available())
                if (const OfferStoreUIInfo* info = offer->GetUiInfo();
                    info && info->PlatformEditorUiPrefab.Id().Valid()) {
                    next = offer;
                    break;
                }
    // Done if the same offer already has its row, or if there was none and still is none. The same
    // offer without a row goes on, so a row that could not be created earlier is tried again.
    if (next == _offer && (_offerRow || !next))
        return;
    // The member is emptied before the old row goes, so it does not refer to a row that has been
    // destroyed or returned to the pool.
    if (const Ref<SceneObject> old = std::exchange(_offerRow, nullptr))
        DestroyOrMoveToPool(old);
    _offer = next;
    if (!_offer || !_offer->Available() || !_list || !_list->Content)
        return;
    // The info can be dereferenced here because the search above accepts only offers that have it.
    _offerRow = _offer->GetUiInfo()->PlatformEditorUiPrefab.Instantiate(Ref<SceneObject>(&_list->Content->Node()));
    if (!_offerRow)
        return;
    if (const Ref<LobbyOfferItem> item = _offerRow->GetComponent<LobbyOfferItem>())
        item->SetData(_offer);
    // Sibling indices start at 0, so a platform count of 3 makes the offer the fourth child of the
    // list's content.
    _offerRow->SetSiblingIndex(AppController::Carrier()->PlatformCount());
}

} // namespace corvane
