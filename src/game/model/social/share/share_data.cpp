/*
 * Makes a debug share record that carries just the given network and a timestamp for an id.
 */
#include "game/model/social/share/share_data.h"

#include "base/date_time.h"

namespace corvane::ShareDataBuilder {

Ptr<ShareData> GenerateDebug(SocialNetwork network) {
    const auto data = Make<ShareData>();
    data->Network = network;
    data->Id = DateTime::Now().ToString();
    return data;
}

} // namespace corvane::ShareDataBuilder
