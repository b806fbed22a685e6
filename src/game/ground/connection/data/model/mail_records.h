#pragma once

#include "base/ordered_map.h"
#include "game/ground/connection/mail_id.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/resource_id.h"

namespace corvane::server_data {

using MailParameters = OrderedMap<std::string, std::string>;

// A reward that comes with a mail.
struct Attachment {
    corvane::ResourceId ResourceId;
    int32_t Count = 0;

    static void Describe(Fields<Attachment>& f);
};

// A mail from the system or from another player.
struct Mail {
    MailId id;
    PlayerId from; // Invalid for the system.
    PlayerId to;
    DateTime time;
    DateTime expire;
    WireArray<Attachment> attachments;
    WireText title;
    WireText body;
    bool read = false;
    ResourceId mailResource; // Its template.
    WireText _params;        // The JSON text of an object of texts.

    static void Describe(Fields<Mail>& f);
    std::string DebugText() const;

    // What fills the places in the title and the body. A text that cannot be read is logged once, and gives none.
    const MailParameters& Parameters() const;

private:
    mutable std::optional<MailParameters> _dictParams;
};

} // namespace corvane::server_data
