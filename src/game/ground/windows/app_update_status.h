#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// How the client stands against the newest version that the server knows.
enum class AppUpdateStatus : int32_t { Current, CanUpdate, NeedUpdate, NeedUpdateServer };
CORVANE_ENUM(AppUpdateStatus, Current, CanUpdate, NeedUpdate, NeedUpdateServer)

} // namespace corvane
