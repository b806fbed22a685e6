#pragma once

#include "game/app/container/manager.h"
#include "game/social/user_info.h"

#include <map>
#include <vector>

namespace corvane {

// The cache of other players' public profiles. It hands out profiles at once and fills them in from the server later.
class IInfoManager : public IManager {
public:
    // The profiles of these ids; missing ones are made and loaded in the background.
    virtual std::map<PlayerId, Ptr<IUserInfo>> Users(const std::vector<PlayerId>& uids) = 0;
};

} // namespace corvane
