#pragma once

#include "base/fields/enum_info.h"
#include "game/ground/connection/protocol/record.h"

namespace corvane {

enum class ChunkType : int32_t { Favorite, Tutorial, PlatformDestroy };
CORVANE_ENUM(ChunkType, Favorite, Tutorial, PlatformDestroy)

// A deletion of the account that has been asked for. There is none unless the ticket is 1 or more.
struct AccountDeletion {
    DateTime RestoreExpireTime; // Until when it can be called off.
    int32_t TicketId = -1;

    static void Describe(Fields<AccountDeletion>& f);
};

// When push notifications may come, and which.
struct NotificationSettings {
    int32_t From = 0;
    int32_t To = 0;
    int32_t Mask = 0;

    static void Describe(Fields<NotificationSettings>& f);
};

// A piece of the client's own data that the server keeps for it.
struct Chunk {
    corvane::ChunkType ChunkType = {};
    WireText Data;

    static void Describe(Fields<Chunk>& f);
};

} // namespace corvane
