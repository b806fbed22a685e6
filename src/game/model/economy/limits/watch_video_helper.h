#pragma once

#include "base/object.h"

namespace corvane {

class ILimitData;

// Keeps the mark that a video was watched for one limit and that its reward has not come yet. The mark outlives the
// process, so a player who is cut off need not watch again.
class WatchVideoHelper {
public:
    // The limit may be null.
    explicit WatchVideoHelper(Ref<ILimitData> limit) : _limit(std::move(limit)) {}

    bool VideoWatched() const;
    void SetVideoWatched(bool watched) const;

    // Both are 0 while the limit is not available.
    int Left() const;
    int Max() const;

private:
    bool Available() const;

    Ref<ILimitData> _limit;
};

} // namespace corvane
