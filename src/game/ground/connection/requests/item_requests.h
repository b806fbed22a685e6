/*
 * Each struct is a message built in one step: the constructor hands a RequestAction and the reply
 * callback to RequestBase and stores the other arguments as fields. The response type in the
 * base's angle brackets also settles which Reply type the callback has. All parameters have
 * defaults, so a request can be made empty and filled in later through its public members.
 * Describe points at these members, so a member that is added or renamed has to be followed up
 * there.
 */
#pragma once

#include "game/ground/connection/protocol/request.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/connection/responses/item_responses.h"
#include "game/ground/content/configs/config_links.h"

// The requests that improve items, technologies and amulets.

namespace corvane {

struct UpgradeRequest : RequestBase<UpgradeResponse> {
    ItemId item;

    // With all parameters defaulted this is the default constructor too, and explicit keeps a bare
    // item id from turning into a request unnoticed.
    explicit UpgradeRequest(ItemId item = {}, Reply callback = {})
        : RequestBase(RequestAction::UpgradeRequest, std::move(callback)), item(item) {}
    static void Describe(Fields<UpgradeRequest>& f);
};

// The count is that of the levels.
struct UpgradeByCrystalRequest : RequestBase<UpgradeByCrystalResponse> {
    ItemId item;
    // Kept as given; 0 if the caller leaves it out.
    int32_t count;

    explicit UpgradeByCrystalRequest(ItemId item = {}, int32_t count = {}, Reply callback = {})
        : RequestBase(RequestAction::UpgradeByCrystalRequest, std::move(callback)), item(item), count(count) {}
    static void Describe(Fields<UpgradeByCrystalRequest>& f);
};

// The count is that of the item's evolution cards to spend.
struct EvoluteRequest : RequestBase<EvoluteResponse> {
    ItemId item;
    int32_t baseCount;

    explicit EvoluteRequest(ItemId item = {}, int32_t baseCount = {}, Reply callback = {})
        : RequestBase(RequestAction::EvoluteRequest, std::move(callback)), item(item), baseCount(baseCount) {}
    static void Describe(Fields<EvoluteRequest>& f);
};

// Item 0 empties the slot.
struct SetupSlotRequest : RequestBase<SetupSlotResponse> {
    int32_t slot;
    int64_t item;

    // The slot comes first. SetupSlotRequest(3) leaves item at 0 and so empties slot 3. Both are
    // integers, so swapped arguments still compile.
    explicit SetupSlotRequest(int32_t slot = {}, int64_t item = {}, Reply callback = {})
        : RequestBase(RequestAction::SetupSlotRequest, std::move(callback)), slot(slot), item(item) {}
    static void Describe(Fields<SetupSlotRequest>& f);
};

struct UpgradeTechnologyRequest : RequestBase<UpgradeTechnologyResponse> {
    ResourceId technology;
    bool byCrystals;

    // ConfigId<TechnologyConfig> shows at the call what kind of id is wanted; the member keeps a
    // plain ResourceId, with the kind gone.
    explicit UpgradeTechnologyRequest(ConfigId<TechnologyConfig> technology = {}, bool byCrystals = {},
                                      Reply callback = {})
        : RequestBase(RequestAction::UpgradeTechnologyRequest, std::move(callback)),
          technology(technology),
          byCrystals(byCrystals) {}
    ResourceId Technology() const { return technology; }
    static void Describe(Fields<UpgradeTechnologyRequest>& f);
};

struct UpgradeLabRequest : RequestBase<UpgradeLabResponse> {
    int32_t toLevel;

    explicit UpgradeLabRequest(int32_t toLevel = {}, Reply callback = {})
        : RequestBase(RequestAction::UpgradeLabRequest, std::move(callback)), toLevel(toLevel) {}
    int32_t ToLevel() const { return toLevel; }
    static void Describe(Fields<UpgradeLabRequest>& f);
};

// Collects the tech points that have been produced.
struct TakeProductionRequest : RequestBase<TakeProductionResponse> {
    explicit TakeProductionRequest(Reply callback = {})
        : RequestBase(RequestAction::TakeProductionRequest, std::move(callback)) {}
    static void Describe(Fields<TakeProductionRequest>& f);
};

struct EquipAmuletRequest : RequestBase<EquipAmuletResponse> {
    // True puts the amulet on, false takes it off. The flag is all that remains of the
    // constructor's ship: two different valid ships with amulet 7 both give equip true and
    // amuletId 7.
    bool equip;
    uint32_t amuletId;

    // No ship takes the amulet off. It takes the amulet's id until the amulet record exists.
    explicit EquipAmuletRequest(ConfigId<ShipConfig> ship = {}, uint32_t amuletId = {}, Reply callback = {})
        : RequestBase(RequestAction::EquipAmuletRequest, std::move(callback)),
          equip(ship.Valid()),
          amuletId(amuletId) {}
    bool Equip() const { return equip; }
    static void Describe(Fields<EquipAmuletRequest>& f);
};

// Holds the same single field as CompleteAmuletRequest; the action and the response type tell the
// two apart.
struct RerollAmuletShipRequest : RequestBase<RerollAmuletShipResponse> {
    uint32_t amuletId;

    explicit RerollAmuletShipRequest(uint32_t amuletId = {}, Reply callback = {})
        : RequestBase(RequestAction::RerollAmuletShipRequest, std::move(callback)), amuletId(amuletId) {}
    static void Describe(Fields<RerollAmuletShipRequest>& f);
};

// The modifiers are indexes.
struct RerollAmuletModifiersRequest : RequestBase<RerollAmuletModifiersResponse> {
    uint32_t amuletId;
    WireArray<int32_t> modifiers;

    // In the initialisers modifiers means the parameter, which hides the member. The move
    // therefore takes from the constructor's own copy, and a caller's list is left alone unless
    // the caller moved it in.
    explicit RerollAmuletModifiersRequest(uint32_t amuletId = {}, WireArray<int32_t> modifiers = {},
                                          Reply callback = {})
        : RequestBase(RequestAction::RerollAmuletModifiersRequest, std::move(callback)),
          amuletId(amuletId),
          modifiers(std::move(modifiers)) {}
    // Returns the member itself, so the reference lasts no longer than the request.
    const WireArray<int32_t>& Modifiers() const { return modifiers; }
    static void Describe(Fields<RerollAmuletModifiersRequest>& f);
};

struct CompleteAmuletRequest : RequestBase<CompleteAmuletResponse> {
    uint32_t amuletId;

    explicit CompleteAmuletRequest(uint32_t amuletId = {}, Reply callback = {})
        : RequestBase(RequestAction::CompleteAmuletRequest, std::move(callback)), amuletId(amuletId) {}
    static void Describe(Fields<CompleteAmuletRequest>& f);
};

} // namespace corvane
