/*
 * Runs the stage briefing as a presenter and a view. Buttons raise the view's events, and the
 * controller answers them with the actions its opener supplied; when it opens it also fills the
 * view with platforms, price and countdown. The window turns the platforms into slot items and
 * scroll pages kept in the same order, and a click on an item or a turned page ends in
 * SelectPlatform. The countdown's end takes the same path as a back press. What is subscribed on
 * opening is removed on closing, when the spawned items are given back too.
 */
#include "game/presentation/screens/raid_briefing/pvp_stage.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/matchmaking_config.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/coop/coop_data.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/platform_editor/platform_item.h"
#include "game/presentation/screens/raid_briefing/pvp_countdown.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<PVPBriefingStageWindow> registered;
const Registered<PvpStagePage> registeredPage;

} // namespace

// The listener is added before OpenScreen, so a screen that opens inside that call is heard as
// well. It is owned by the data, which lets it be removed without touching listeners that others
// have on the same event.
void OpenScreenThen(PrefabId prefab, const Ptr<WindowData>& data, std::function<void(WindowBase&)> then) {
    const Ref<IWindowManager> windows = AppController::Window();
    if (!windows || !data)
        return;
    // The data names the screen that is meant: the listener goes with the first screen that opens on it.
    windows->WindowOpened.Add(Owner(data), [data, then = std::move(then)](WindowBase& window) {
        // Other screens may open while this listener waits; comparing the data pointer lets them
        // pass without using the listener up.
        if (window.GetData<WindowData>() != data)
            return;
        // Removed before `then` runs, so that a screen which `then` opens on the same data does
        // not come back here.
        if (const Ref<IWindowManager> manager = AppController::Window())
            manager->WindowOpened.RemoveAll(Owner(data));
        then(window);
    });
    // A refused opening takes the listener away again; otherwise it would stay and fire for a
    // later screen on this data.
    if (!windows->OpenScreen(prefab, data, false, false))
        windows->WindowOpened.RemoveAll(Owner(data));
}

// A page.

void PvpStagePage::Describe(Fields<PvpStagePage>& f) {
    f.Base<Component>();
    f("_icon", &PvpStagePage::_icon);
    f("_title", &PvpStagePage::_title);
    f("_level", &PvpStagePage::_level);
    f("_turrets", &PvpStagePage::_turrets);
    f("_unknownTitle", &PvpStagePage::_unknownTitle);
}

// Data that yields no platform, or a platform without geometry, hides the icon and shows
// _unknownTitle. Level and turrets depend on the platform alone, so they are still shown when just
// the geometry is absent.
void PvpStagePage::SetData(const Ptr<Object>& data) {
    const Ptr<IPlatformData> platform = data.As<IPlatformData>();
    const Ptr<PlatformConfig> geometry = platform ? platform->Geometry() : nullptr;
    if (_icon) {
        _icon->Node().SetActive(geometry != nullptr);
        _icon->SetSprite(geometry ? geometry->Icon.Config() : nullptr);
    }
    if (_title)
        _title->SetText(LocalizedOrKey(geometry ? geometry->Title : _unknownTitle));
    // A negative level is raised to 0 before it is turned into a numeral; no platform gives an
    // empty text.
    if (_level)
        _level->SetText(platform ? CommonUtility::ToRomanNumeral(std::max<int32_t>(platform->Level(), 0)) : "");
    if (_turrets) {
        // Null entries are not counted: three configs of which one is null give 2.
        int32_t count = 0;
        if (platform)
            for (const Ptr<TurretConfig>& turret : platform->TurretConfigs())
                count += turret ? 1 : 0;
        _turrets->SetText(std::to_string(count));
    }
}

// Takes the null path of SetData, which drops the sprite, empties the level and puts the turret
// count at 0.
void PvpStagePage::ResetData() {
    SetData(nullptr);
}

// The presenter.

PvpStageController::PvpStageController(CarrierDescriptor carrier, Action start, Action findNext, bool revenge,
                                       bool helper, Ptr<CurrencyConfig> currency, int32_t price, bool available,
                                       DateTime expireTime, Ptr<CoopData> coopData, Action closeCallback)
    : _carrier(std::move(carrier)),
      _start(std::move(start)),
      _findNext(std::move(findNext)),
      _revenge(revenge),
      _helper(helper),
      _currency(std::move(currency)),
      _price(price),
      _available(available),
      _expireTime(expireTime),
      _coopData(std::move(coopData)),
      _closeCallback(std::move(closeCallback)) {}

void PvpStageController::DoOpen(IPVPStageView& view) {
    // The view's events first: a carrier that has already gone goes back from inside the timer's start.
    view.StartEvent.Add(this, &PvpStageController::OnStart);
    view.FindNextEvent.Add(this, &PvpStageController::OnFindNext);
    view.CloseEvent.Add(this, &PvpStageController::Close);
    // The co-op manager outlives one briefing's needs, so this listener is added just for a
    // briefing with co-op data and has to be matched by the removal in DoClose.
    if (_coopData)
        if (const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>())
            coop->RejectEvent.Add(this, &PvpStageController::OnCoopRejected);
    view.StartExpireTimer(_expireTime);
    view.ShowDescription(true);
    view.SetPlatforms(_carrier.Platforms.value_or(std::vector<PlatformDescriptor>{}));
    // Looking for another carrier is offered for neither a revenge nor a helper's briefing, as
    // both are tied to a given carrier.
    view.SetFindNextButtonVisible(!_revenge && !_helper);
    // No currency is passed on as an invalid id, which the window's SetPrice answers with a plain
    // label and no price.
    view.SetPrice(_currency ? ConfigId<CurrencyConfig>(_currency->ConfigId()) : ConfigId<CurrencyConfig>(), _price,
                  _available);
}

// Mirrors DoOpen. The listeners are keyed by this presenter, so leaving one behind would let an
// event call a presenter whose briefing is closed.
void PvpStageController::DoClose(IPVPStageView& view) {
    if (_coopData)
        if (const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>())
            coop->RejectEvent.RemoveAll(this);
    view.StartEvent.RemoveAll(this);
    view.FindNextEvent.RemoveAll(this);
    view.CloseEvent.RemoveAll(this);
}

void PvpStageController::OnStart() {
    if (_start)
        _start();
}

void PvpStageController::OnFindNext() {
    if (_findNext)
        _findNext();
}

void PvpStageController::Close() {
    _closeCallback();
}

// The event carries the id of the refused invitation, so a refusal of some other one is ignored,
// as is one that comes when there is no view. The way out here is the router, not the opener's
// close callback.
void PvpStageController::OnCoopRejected(uint64_t coopId, CoopRejectType cause) {
    if (!View() || !_coopData || coopId != _coopData->Id)
        return;
    WarningWindow::Show(LocalizedOrKey(BriefingKit::CoopRejectedKey(cause)), true);
    // During the prologue the player is taken to the story map; otherwise, or with no tutorial
    // manager, to the base menu.
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    if (tutorial && tutorial->IsPrologue())
        BattleshipClickRouter::OpenStoryMap(0, std::nullopt, false, false);
    else
        BattleshipClickRouter::OpenBaseMenuForce();
}

// The view.

const SceneObjectLinkSafe& PVPBriefingStageWindow::Prefab() {
    return UIPrefabConfig::Instance()->PVPBriefingStage;
}

void PVPBriefingStageWindow::Open(Ptr<PvpStageController> presenter) {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->OpenScreen(Prefab().Id(), Make<WindowViewData<IPVPStageView>>(std::move(presenter)), false, false);
}

void PVPBriefingStageWindow::Describe(Fields<PVPBriefingStageWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_roundPageScroll", &PVPBriefingStageWindow::_roundPageScroll);
    f("_platformContainers", &PVPBriefingStageWindow::_platformContainers);
    f("_playButton", &PVPBriefingStageWindow::_playButton);
    f("_findNextContainer", &PVPBriefingStageWindow::_findNextContainer);
    f("_header", &PVPBriefingStageWindow::_header);
    f("_headerText", &PVPBriefingStageWindow::_headerText);
    f("_descriptionContainer", &PVPBriefingStageWindow::_descriptionContainer);
    f("_countdown", &PVPBriefingStageWindow::_countdown);
    f("_slideButtons", &PVPBriefingStageWindow::_slideButtons);
    // Gathered from the template as it is prepared, and carried to each copy.
    f("_slideButtonCanvases", &PVPBriefingStageWindow::_slideButtonCanvases);
    f("_slideButtonsDisabledAlpha", &PVPBriefingStageWindow::_slideButtonsDisabledAlpha);
    f("_playButtonString", &PVPBriefingStageWindow::_playButtonString);
    f.Method("ActionStart", &PVPBriefingStageWindow::ActionStart);
    f.Method("ActionNext", &PVPBriefingStageWindow::ActionNext);
    f.Method("ActionBack", &PVPBriefingStageWindow::ActionBack);
}

void PVPBriefingStageWindow::OnPrepare() {
    ScreenView<IPVPStageView>::OnPrepare();
    // The list is a described field that travels with each copy, so it is emptied before gathering
    // to keep a repeated preparation from adding the same groups twice.
    _slideButtonCanvases.clear();
    if (_slideButtons.empty()) {
        Log::Warning("[PVPBriefingStageWindow] Asset {0} Slide Buttons is null", Node().Name());
        return;
    }
    // A button without a CanvasGroup adds nothing, so positions in the two lists need not match
    // and must not be used to pair them.
    for (const Ref<ButtonController>& button : _slideButtons)
        if (button)
            if (const Ref<CanvasGroup> group = button->Node().GetComponent<CanvasGroup>())
                _slideButtonCanvases.push_back(group);
}

void PVPBriefingStageWindow::BeforeOpen() {
    // Cleared ahead of everything else: a back left from an earlier showing is dropped, while one
    // raised later in this opening is kept for AfterOpen.
    _backWaiting = false;
    if (_roundPageScroll) {
        _roundPageScroll->PageChangedEvent.Add(this, &PVPBriefingStageWindow::OnPageChanged);
        _roundPageScroll->OnOpen();
    }
    if (_header)
        _header->SetText(Localized(_headerText));
    ScreenView<IPVPStageView>::BeforeOpen();
}

void PVPBriefingStageWindow::AfterOpen() {
    ScreenView<IPVPStageView>::AfterOpen();
    // A back while the screen opened, the carrier's end among them, is done now that a close is heard.
    if (std::exchange(_backWaiting, false))
        ActionBack();
}

// Undoes BeforeOpen and what the presenter filled in. The countdown is stopped so that its end
// cannot ask for a back on a closed window.
void PVPBriefingStageWindow::AfterClose() {
    if (_roundPageScroll) {
        _roundPageScroll->PageChangedEvent.RemoveAll(this);
        _roundPageScroll->OnClose();
    }
    if (_countdown)
        _countdown->Stop();
    ClearPlatforms();
    ScreenView<IPVPStageView>::AfterClose();
}

void PVPBriefingStageWindow::ActionStart() {
    StartEvent();
}

void PVPBriefingStageWindow::ActionNext() {
    FindNextEvent();
}

// CloseEvent is raised only in the Open state. In other states the request is kept as a single
// flag, so several backs during the opening lead to one close.
void PVPBriefingStageWindow::ActionBack() {
    if (State() != WindowState::Open) {
        _backWaiting = true;
        return;
    }
    CloseEvent();
}

void PVPBriefingStageWindow::StartExpireTimer(DateTime expire) {
    if (!_countdown)
        return;
    // A carrier that never leaves, as a tournament enemy's, has no countdown to show.
    const bool never = expire == DateTime::MaxValue;
    _countdown->Node().SetActive(!never);
    if (never) {
        // A countdown from an earlier call may still run behind the hidden panel and would end in
        // ActionBack.
        _countdown->Stop();
        return;
    }
    const auto& config = MatchmakingConfig::Instance();
    const int32_t matchmaking = config ? config->MatchmakingTime : 0;
    // The bar's start is worked back from the end: with a MatchmakingTime of 30 and an end at
    // 12:00:30 it starts at 12:00:00. Without a config both moments are equal. An end already past
    // runs ActionBack inside this call.
    _countdown->Countdown(expire - TimeSpan::FromSeconds(matchmaking), expire, {this, [this] { ActionBack(); }});
}

void PVPBriefingStageWindow::ShowDescription(bool) {
    if (_descriptionContainer)
        _descriptionContainer->SetActive(false);
}

void PVPBriefingStageWindow::SetFindNextButtonVisible(bool visible) {
    if (_findNextContainer)
        _findNextContainer->SetActive(visible);
}

void PVPBriefingStageWindow::SetCanPlay(bool value) {
    if (_playButton)
        _playButton->Node().SetActive(value);
}

void PVPBriefingStageWindow::SetPrice(ConfigId<CurrencyConfig> currencyId, int32_t price, bool available) {
    if (!_playButton)
        return;
    const std::string label = Localized(_playButtonString);
    const Ptr<CurrencyConfig> currency = currencyId.Valid() ? currencyId.Load() : nullptr;
    // A price is drawn only when it is above 0 and its currency loads. Whether the button can be
    // pressed depends on `available` alone, so a free start can still be disabled.
    if (price > 0 && currency)
        _playButton->SetText(label, currency, price, BriefingKit::LabelSize, BriefingKit::CurrencySize);
    else
        _playButton->SetText(label, BriefingKit::LabelSize);
    _playButton->SetState(available ? ButtonState::CallToAction : ButtonState::Disabled);
    _playButton->SetEnabled(available, true, true);
}

void PVPBriefingStageWindow::SetPlatforms(const std::vector<PlatformDescriptor>& platforms) {
    ClearPlatforms();
    // All slots go back to white first, and those that take a platform are made clear below, so an
    // unused slot shows its own image again.
    for (const Ref<Image>& container : _platformContainers)
        if (container)
            container->SetColor(Color::White);
    std::vector<const PlatformDescriptor*> ordered;
    for (const PlatformDescriptor& platform : platforms)
        ordered.push_back(&platform);
    // The records' order is not relied on. Pointers are sorted instead of copies, which holds
    // because `platforms` outlives this call.
    std::ranges::stable_sort(ordered, {}, [](const PlatformDescriptor* p) { return p->Index; });
    std::vector<Ptr<Object>> pages;
    const SceneObjectLinkSafe& slot = UIPrefabConfig::Instance()->PlatformSlotItem;
    for (const PlatformDescriptor* platform : ordered) {
        const int32_t index = platform->Index;
        // A stage that the carrier cannot have shows nothing: neither an item nor a page, so that the page at each
        // position is the platform of the item there.
        if (index < 0 || index >= static_cast<int32_t>(_platformContainers.size()) || !_platformContainers[index])
            continue;
        const Ptr<PlatformData> data = PlatformData::CreatePlatformData(platform);
        const Ref<Image>& container = _platformContainers[index];
        container->SetColor(Color::Clear);
        const Ref<SceneObject> spawned = BriefingKit::SpawnUnder(slot, container->Node());
        const Ref<PlatformItem> item = spawned ? spawned->GetComponent<PlatformItem>() : nullptr;
        if (!item) {
            if (spawned)
                DestroyOrMoveToPool(spawned);
            continue;
        }
        if (const Ref<SceneObject> prefab = corvane::Load(slot.Id()))
            spawned->SetName(prefab->Name() + std::to_string(index));
        item->SetIndex(index);
        // _items and pages grow together, after the last check that can skip a platform;
        // OnPageChanged relies on a page's position being that of its item.
        _items.emplace_back(index, item);
        pages.push_back(data);
        const auto row = Make<PlatformItemData>();
        row->Data = data;
        row->Callback = {this, [this, index](PlatformItem&, bool) { OnPlatformClicked(index); }};
        item->SetData(row);
        item->UpdateInstall("", false);
        spawned->SetActive(true);
    }
    // The pages go in before the selection, because SelectPlatform reads the scroll's current
    // index and may turn it.
    if (_roundPageScroll)
        _roundPageScroll->SetData(pages);
    // ClearPlatforms has put the selected stage back to -1, so the first item is selected even if
    // the same stage was selected before.
    if (!_items.empty())
        SelectPlatform(_items.front().first);
    // With one platform or none there is nothing to slide to.
    SetButtonsEnabled(_items.size() > 1);
}

void PVPBriefingStageWindow::ClearPlatforms() {
    // No slot has the index -1, so ItemOf finds no previous item to deselect at the next
    // selection.
    _selectedStage = -1;
    // _items is emptied before the loop runs, so a call that comes back to the window during a
    // reset finds no item that is on its way out.
    for (const auto& [index, item] : std::exchange(_items, {}))
        if (item) {
            item->ResetData();
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
        }
}

Ref<PlatformItem> PVPBriefingStageWindow::ItemOf(int32_t stage) const {
    for (const auto& [index, item] : _items)
        if (index == stage)
            return item;
    return nullptr;
}

// The page is a position among the filled slots, not a slot index: with slots 0 and 2 filled, page
// 1 selects stage 2.
void PVPBriefingStageWindow::OnPageChanged(int page) {
    if (page >= 0 && page < static_cast<int>(_items.size()))
        SelectPlatform(_items[static_cast<size_t>(page)].first);
}

void PVPBriefingStageWindow::SelectPlatform(int32_t stage) {
    const Ref<PlatformItem> item = ItemOf(stage);
    if (stage == _selectedStage || !item)
        return;
    if (const Ref<PlatformItem> previous = ItemOf(_selectedStage))
        previous->UpdateSelection(false);
    // Stored before the scroll is turned, so a page change that the turn raises for this same
    // stage stops at the check above.
    _selectedStage = stage;
    item->UpdateSelection(true);
    if (!_roundPageScroll)
        return;
    const int current = _roundPageScroll->CurrentIndex();
    if (current < 0 || current >= static_cast<int>(_items.size()))
        return;
    // Three pages turn round: one step towards the platform chosen.
    const int32_t d = stage - _items[static_cast<size_t>(current)].first;
    // A difference of 2 is shorter the other way round: from slot 0 to slot 2, d is 2 and the
    // scroll goes back one; from 2 to 0, d is -2 and it goes forward one. When the scroll already
    // stands on the stage, d is 0 and nothing turns.
    if (d == 1 || d == -2)
        _roundPageScroll->NextPage();
    else if (d == 2 || d == -1)
        _roundPageScroll->PreviousPage();
}

void PVPBriefingStageWindow::SetButtonsEnabled(bool value) {
    for (const Ref<ButtonController>& button : _slideButtons)
        if (button)
            button->SetEnabled(value, true, true);
    for (const Ref<CanvasGroup>& group : _slideButtonCanvases)
        if (group)
            group->Alpha = value ? 1.0f : _slideButtonsDisabledAlpha;
}

} // namespace corvane
