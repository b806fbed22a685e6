// The player's model in a login answer. One that reads must also print, and be written as text that reads again.

#include "base/bytes.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/serialization/json_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Ptr<ServerData> model;
    try {
        model = FromPlainJson<Ptr<ServerData>>(AsText({data, size}));
    } catch (const Error&) {
        return 0;
    }
    model->ToString();
    if (FromPlainJson<Ptr<ServerData>>(ToPlainJson(model))->uid != model->uid)
        std::abort();
    return 0;
}
