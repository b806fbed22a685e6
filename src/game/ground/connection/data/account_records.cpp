/*
 * Lists the fields of the account records under their wire names and pairs each record with its
 * type id, so that the generic serialization can handle them.
 */
#include "game/ground/connection/data/account_records.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void AccountDeletion::Describe(Fields<AccountDeletion>& f) {
    f("RestoreExpireTime", &AccountDeletion::RestoreExpireTime);
    f("TicketId", &AccountDeletion::TicketId);
}

void NotificationSettings::Describe(Fields<NotificationSettings>& f) {
    // The JSON keys of From and To differ from their field names; Mask has no key of its own.
    f("From", &NotificationSettings::From).With(JsonKey{"notifyFrom"});
    f("To", &NotificationSettings::To).With(JsonKey{"notifyTo"});
    f("Mask", &NotificationSettings::Mask);
}

void Chunk::Describe(Fields<Chunk>& f) {
    f("ChunkType", &Chunk::ChunkType);
    f("Data", &Chunk::Data);
}

namespace {

const WireTypes types = {
    WireScope::Data,
    Wire<AccountDeletion>(755326489),
    Wire<NotificationSettings>(3167805160),
    Wire<Chunk>(1676858807),
};

} // namespace
} // namespace corvane
