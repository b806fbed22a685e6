#pragma once

#include <cstdint>

namespace corvane {

// The kinds of the client's own statistics events, as the server counts them.
enum class CustomStatisticEventType : int32_t {
    Video_Watched = 68,
    Video_Skip = 69,
};

} // namespace corvane
