/*
 * Works out whether the chosen complexity is locked behind a ship and shows or hides the
 * requirement panel to match. BriefingWindow::UpdateRequirements makes that decision, passes ship
 * and rank to RequirementBlock::SetData and subscribes the second tick while a limited offer runs.
 * Window and panel each create an item source for the same ship: the window's decides about
 * ticking and opens the offer, the panel's drives its buttons and countdown. Each tick reaches the
 * panel through SetRemaining, which sets the buttons up anew once the offer is over.
 */
#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/sources/i_item_source.h"
#include "game/model/economy/items/sources/item_source_factory.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/panels/blocks.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"
#include "game/presentation/screens/briefing/briefing_seams.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"

#include <algorithm>
#include <cctype>

// What a complexity of the briefing asks for: a ship at a rank, with the way to it and the time left of its offer.
namespace corvane {

const Registered<RequirementBlock> registeredRequirement;

using namespace BriefingKit;

// No field here is marked Required, so the methods below test the buttons, the requirement text
// and the slot container before they use them.
void RequirementBlock::Describe(Fields<RequirementBlock>& f) {
    f("_detailsButton", &RequirementBlock::_detailsButton);
    f("_requirementSlotContainer", &RequirementBlock::_requirementSlotContainer);
    f("_requirementText", &RequirementBlock::_requirementText);
    f("_requirementTextFormat", &RequirementBlock::_requirementTextFormat);
    f("_playLabelEvolution", &RequirementBlock::_playLabelEvolution);
    f("_playLabelHangar", &RequirementBlock::_playLabelHangar);
    f("_offerButton", &RequirementBlock::_offerButton);
    f("_offerButtonPanel", &RequirementBlock::_offerButtonPanel);
    f("_offerTimerPanel", &RequirementBlock::_offerTimerPanel);
    f("_offerTimerText", &RequirementBlock::_offerTimerText);
    f.Method("OnDetails", &RequirementBlock::OnDetails);
    f.Method("OnOffer", &RequirementBlock::OnOffer);
}

void RequirementBlock::SetData(const Ptr<ShipConfig>& config, Rank rank) {
    // Stored before SetItemSource, which reads the ship from _config. A null config is stored too,
    // but what the panel shows is then left as it was.
    _config = config;
    if (!config)
        return;
    SetItemSource();
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipData> data = ships ? ships->ShipData(*config) : nullptr;
    if (_detailsButton) {
        // A call to action only when the next rank can be paid for now, not for every owned ship that has one.
        const Ptr<ItemRankInfo> next = data ? config->GetNextRankInfo(data->Rank()) : nullptr;
        const bool canGrow = next && EvolveUtils::IsCanEvolute(*config, next->Rank);
        _detailsButton->SetState(canGrow ? ButtonState::CallToAction : ButtonState::Normal);
    }
    if (_requirementText) {
        std::string title = LocalizedOrKey(config->Title);
        std::ranges::transform(title, title.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // The rank is formatted for the size of the label it goes into, with the size cut to a
        // whole number: 24.5 would be passed as 24.
        const std::string rankText =
            UIRank::GetRankWithFormat(rank, static_cast<int32_t>(_requirementText->FontSize()));
        // Without the string system the text is simply the title, a space and the rank.
        _requirementText->SetText(
            StringSystem::Strings ? StringSystem::Strings->GetValueWithVariables(
                                        _requirementTextFormat,
                                        std::vector<FormatArgument>{FormatArgument(title), FormatArgument(rankText)})
                                  : title + " " + rankText);
    }
    // Spawned once and reused by later calls, which only give it new data. After Clear the pointer
    // is null, so the next call spawns again.
    if (!_requirementUniSlot && _requirementSlotContainer)
        if (const Ref<SceneObject> spawned =
                SpawnUnder(UIPrefabConfig::Instance()->ResultUniSlot115, _requirementSlotContainer->Node()))
            _requirementUniSlot = spawned->GetComponent<UniSlot>();
    if (_requirementUniSlot) {
        Ptr<UnislotData> slot = config->GetSlotData();
        if (slot) {
            // The rank is written into a copy, because the object from GetSlotData may be in use
            // elsewhere and should not take on the rank this point asks for.
            slot = Make<UnislotData>(*slot);
            slot->Rank = rank;
            _requirementUniSlot->SetData(config, slot, {});
        }
    }
}

// Chooses between three states. An owned ship gets the details button with the evolution label; a
// ship not owned whose source has its button enabled gets the offer button instead; any other gets
// the details button with the hangar label.
void RequirementBlock::SetItemSource() {
    const Ref<ItemSourceFactory> factory = AppContainerHolder::GetOptional<ItemSourceFactory>();
    _source = factory && _config ? factory->Create(_config, false) : nullptr;
    const Ref<IShipManager> ships = AppController::Ship();
    const bool owned = _config && ships && ships->OwnedShip(ConfigId<ShipConfig>(_config->ConfigId()), true);
    const bool enabled = _source && _source->ButtonEnabled();
    ShowComponent(_detailsButton, owned || !enabled);
    // True only when _source is set, which is why the lines below can dereference it without
    // another test.
    const bool offer = !owned && enabled;
    Show(_offerButtonPanel, offer);
    if (offer && _offerButton) {
        _offerButton->SetState(_source->IsLimited() ? ButtonState::CallToAction : ButtonState::Normal);
        _offerButton->SetText(_source->ButtonTitle(), LabelSize);
    }
    // The countdown belongs to limited offers; an unlimited one shows its button without a timer.
    const bool timer = offer && _source->IsLimited();
    Show(_offerTimerPanel, timer);
    if (timer)
        ShowRemaining();
    if (_detailsButton)
        _detailsButton->SetText(LocalizedOrKey(owned ? _playLabelEvolution : _playLabelHangar), LabelSize);
}

// In the countdown's own form, as every timer of the game shows it.
void RequirementBlock::ShowRemaining() const {
    // Needs a non-null _source. Both callers see to that: SetItemSource calls it only for a
    // running timer, SetRemaining only after testing the source.
    TimerBlock(_offerTimerText, "", "").Set(_source->Remaining());
}

void RequirementBlock::SetRemaining() {
    if (_source && _source->Available())
        return ShowRemaining();
    // The offer has ended or has no source, so a new source is created and the buttons and timer
    // panel are chosen afresh instead of counting on.
    SetItemSource();
}

void RequirementBlock::Clear() {
    if (_requirementUniSlot)
        DestroyOrMoveToPool(Ref<SceneObject>(&_requirementUniSlot->Node()));
    // Set to null so that the next SetData spawns a new slot instead of filling one that has been
    // given away.
    _requirementUniSlot = nullptr;
    Show(_offerButtonPanel, false);
}

// Needs _point to be set; OnSecond tests it before calling here.
void BriefingWindow::UpdateRequirements() {
    ShipConfigLink ship;
    Rank rank = Rank::C;
    const MissionComplexity k = GetCurrentComplexity();
    // Also fills in the ship and rank that lock the complexity; rank is C unless the call changes
    // it.
    const bool locked = _point->IsLockedByShip(k, &ship, &rank);
    const Ptr<ShipConfig> shipConfig = ship.Load();
    const Ref<IShipManager> ships = AppController::Ship();
    // Both are needed: a lock whose ship config does not load is handled below like an open
    // complexity.
    if (locked && shipConfig) {
        Show(HelpRequestGroup, false);
        const Ref<ItemSourceFactory> factory = AppContainerHolder::GetOptional<ItemSourceFactory>();
        _source = factory ? factory->Create(shipConfig, false) : nullptr;
        if (_requirementPanel) {
            _requirementPanel->Node().SetActive(true);
            _requirementPanel->SetData(shipConfig, rank);
        }
        const bool owned = ships && ships->OwnedShip(ConfigId<ShipConfig>(shipConfig->ConfigId()), true);
        // An offer that has ended gets no tick: the tick would only bring the window back here.
        if (!owned && _source && _source->IsLimited() && _source->ButtonEnabled() && _source->Available()) {
            // Called once directly, so that the countdowns are brought up to date now and not only
            // at the next tick.
            OnSecond();
            if (const Ref<ITimeManager> time = AppController::Time()) {
                // This method can run many times for one opening; removing first keeps it to one
                // OnSecond per tick.
                time->SecondEvent.Remove(this, &BriefingWindow::OnSecond);
                time->SecondEvent.Add(this, &BriefingWindow::OnSecond);
            }
        }
    } else {
        // Left from another complexity or an earlier opening, it would stand for a ship this point does not ask for.
        _source = nullptr;
        Show(HelpRequestGroup, CoopSupported() && !_data->CoopData);
        if (_requirementPanel)
            _requirementPanel->Node().SetActive(false);
    }
    const Ptr<ShipData>& current = ships ? ships->PlayerShip() : nullptr;
    // Set when the point names a ship other than the one the player has now. With no current ship
    // a named ship is enough, and with no named ship it is false.
    _needShowShip = shipConfig && (!current || current->Config != shipConfig);
}

void BriefingWindow::OnDetailsPressed() {
    ShipConfigLink ship;
    // The lock is asked for again instead of being remembered, so the details match the complexity
    // chosen at the moment of the press.
    if (!_point || !_point->IsLockedByShip(GetCurrentComplexity(), &ship)) {
        Log::Error("Not locked");
        return;
    }
    BriefingSeams::OpenShipDetails(ship.Load());
}

void BriefingWindow::ActionGoToLootBox() {
    // _source is null while no ship locks the complexity, and the press then does nothing.
    if (_source)
        _source->OpenPopup();
}

} // namespace corvane
