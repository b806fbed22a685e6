#pragma once

#include "base/object.h"

#include <cstdint>

namespace corvane {

class WindowData;

// The window data of the mail inbox, for the code beneath the screens that opens it. The mail screens are behind it,
// and the boot code plugs it in.
class IMailInboxSource {
public:
    static inline Ptr<IMailInboxSource> Current;

    virtual ~IMailInboxSource() = default;

    // The inbox, which opens the newest unread mail of that template once it is listed; 0 opens none.
    virtual Ptr<WindowData> InboxWindowData(uint32_t mailTemplateId) = 0;
};

} // namespace corvane
