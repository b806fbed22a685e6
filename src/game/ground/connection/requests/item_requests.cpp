/*
 * Lists the fields of the item, technology and amulet requests and ties each request type to a
 * number. A Describe names IRequest ahead of the request's own fields, then pairs a name with a
 * pointer to each member. The same names serve as $name in the TextForm templates. A new request
 * with fields needs both a Describe and an entry in the table at the end, as neither follows from
 * the other.
 */
#include "game/ground/connection/requests/item_requests.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void UpgradeRequest::Describe(Fields<UpgradeRequest>& f) {
    f.Base<IRequest>();
    f("item", &UpgradeRequest::item);
}

void UpgradeByCrystalRequest::Describe(Fields<UpgradeByCrystalRequest>& f) {
    f.Base<IRequest>();
    f("item", &UpgradeByCrystalRequest::item);
    f("count", &UpgradeByCrystalRequest::count);
}

void EvoluteRequest::Describe(Fields<EvoluteRequest>& f) {
    f.Base<IRequest>();
    f("item", &EvoluteRequest::item);
    f("baseCount", &EvoluteRequest::baseCount);
}

void SetupSlotRequest::Describe(Fields<SetupSlotRequest>& f) {
    f.Base<IRequest>();
    f("slot", &SetupSlotRequest::slot);
    f("item", &SetupSlotRequest::item);
}

void UpgradeTechnologyRequest::Describe(Fields<UpgradeTechnologyRequest>& f) {
    // $technology and $byCrystals have to match the names passed to f below; $request is not among
    // them and has to come with IRequest.
    f.With(TextForm{"(UpgradeTechnology){ request=$request, technology=$technology, byCrystals=$byCrystals }"});
    f.Base<IRequest>();
    f("technology", &UpgradeTechnologyRequest::technology);
    f("byCrystals", &UpgradeTechnologyRequest::byCrystals);
}

void UpgradeLabRequest::Describe(Fields<UpgradeLabRequest>& f) {
    f.With(TextForm{"(UpgradeLab){ request=$request, toLevel=$toLevel }"});
    f.Base<IRequest>();
    f("toLevel", &UpgradeLabRequest::toLevel);
}

void TakeProductionRequest::Describe(Fields<TakeProductionRequest>& f) {
    // The request has no field of its own and has a Describe for the sake of this text.
    f.With(TextForm{"(TakeProduction){ request=$request }"});
    f.Base<IRequest>();
}

void EquipAmuletRequest::Describe(Fields<EquipAmuletRequest>& f) {
    f.Base<IRequest>();
    f("equip", &EquipAmuletRequest::equip);
    f("amuletId", &EquipAmuletRequest::amuletId);
}

void RerollAmuletShipRequest::Describe(Fields<RerollAmuletShipRequest>& f) {
    f.Base<IRequest>();
    f("amuletId", &RerollAmuletShipRequest::amuletId);
}

void RerollAmuletModifiersRequest::Describe(Fields<RerollAmuletModifiersRequest>& f) {
    // The text says RerollAmuletAbilitiesRequest, not the type's name, so search printed text for
    // that. The square brackets belong to the template, not to the list.
    f.With(TextForm{"(RerollAmuletAbilitiesRequest){ request=$request, amuletId=$amuletId, modifiers=[$modifiers] }"});
    f.Base<IRequest>();
    f("amuletId", &RerollAmuletModifiersRequest::amuletId);
    f("modifiers", &RerollAmuletModifiersRequest::modifiers);
}

void CompleteAmuletRequest::Describe(Fields<CompleteAmuletRequest>& f) {
    f.Base<IRequest>();
    f("amuletId", &CompleteAmuletRequest::amuletId);
}

namespace {

// The anonymous namespace keeps the name types private to this source file, so other files can
// give their own tables the same name.
const WireTypes types = {
    WireScope::Requests,
    Wire<UpgradeRequest>(2553084648),
    Wire<UpgradeByCrystalRequest>(289372806),
    Wire<EvoluteRequest>(3646414460),
    Wire<SetupSlotRequest>(17282030),
    Wire<UpgradeTechnologyRequest>(4027308224),
    Wire<UpgradeLabRequest>(2530605279),
    Wire<TakeProductionRequest>(74984638),
    Wire<EquipAmuletRequest>(356228796),
    Wire<RerollAmuletShipRequest>(3442165552),
    Wire<RerollAmuletModifiersRequest>(4158863893),
    Wire<CompleteAmuletRequest>(564864344),
};

} // namespace
} // namespace corvane
