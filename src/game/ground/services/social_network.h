#pragma once

#include "base/fields/enum_info.h"

namespace corvane {

// A way to sign in. The numbers are shared with the server and stored in the settings.
enum class SocialNetwork : int32_t {
    Unknown = 0,
    Facebook = 1,
    Twitter = 2,
    Odnoklassniki = 3,
    Larkpost = 4,
    Vkontakte = 5,
    GooglePlus = 6,
    GoogleGames = 7,
    Ostrel = 8,
    GameCenter = 9,
    Apple = 12,
    Halden = 14,
    Unkown = 253,
    NuvraId = 254,
};
CORVANE_ENUM(SocialNetwork, Unknown, Facebook, Twitter, Odnoklassniki, Larkpost, Vkontakte, GooglePlus, GoogleGames,
             Ostrel, GameCenter, Apple, Halden, Unkown, NuvraId)

} // namespace corvane
