// A file of the local storage, as each kind of it, and as the user id's file. The game keeps aside a file that does not
// read, and never stops on one; a file that reads is written again at the next save, and what is written must read
// back as the same.

#include "base/hash/crypt_utils.h"
#include "base/log.h"
#include "game/ground/app/storage/feature_storages.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/storage/storage_json.h"
#include "game/ground/connection/data/kept_mission_result.h"
#include "game/model/economy/bonuses/butler_storage.h"

#include <cstdlib>

namespace corvane {
namespace {

template <class T>
std::string Written(const T& storage) {
    return StorageJson::Write(ClassOf<T>(), ClassOf<T>().AddressOf(storage));
}

template <class T>
void ReadAs(std::string_view text) {
    const ClassInfo& info = ClassOf<T>();
    const Ptr<T> read = Make<T>();
    try {
        if (!StorageJson::Read(info, info.AddressOf(*read), text))
            return;
    } catch (const Error&) {
        return;
    }
    const std::string written = Written(*read);
    const Ptr<T> again = Make<T>();
    if (!StorageJson::Read(info, info.AddressOf(*again), written) || Written(*again) != written)
        std::abort();
}

} // namespace
} // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    const std::string_view text = AsText(ByteSpan(data, size));
    ReadAs<Settings>(text);
    ReadAs<TournamentStorage>(text);
    ReadAs<PatrolStorage>(text);
    ReadAs<ButlerStorage>(text);
    ReadAs<KeptMissionResult>(text);
    CryptUtils::Transform({data, size}, AsBytes("device key"));
    return 0;
}
