/*
 * Finds the player's id at start, or makes one, and keeps it enciphered in a file and in the
 * cloud. The constructor tries the current file, the old file and then the cloud copy, and only if
 * all three fail is a new id made. Whatever it finds beyond the current file goes through SetId,
 * which stores it in both places, so the next start can read it from the first. Failed reads count
 * as no id, while a failed write of the file is thrown.
 */
#include "game/ground/connection/session/user_id_manager.h"

#include "base/files.h"
#include "base/guid.h"
#include "base/hash/crypt_utils.h"
#include "base/hash/hash_tools.h"
#include "base/log.h"
#include "game/ground/app/runner.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/launch_settings.h"

#include <fmt/format.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Ids already in the cloud are stored under this name and would not be found under another.
constexpr std::string_view CloudUserIdKey = "vornuser";

fs::path NewUserIdPath() {
    return PlatformTools::Application().PersistentDataPath / ".userIdNg";
}

fs::path OldUserIdPath() {
    return PlatformTools::Application().PersistentDataPath / ".userId";
}

// Appends to the file name and adds no separator, so ".bak" gives ".userIdNg.bak" in the same
// folder.
fs::path Beside(const char* suffix) {
    return NewUserIdPath() += suffix;
}

// The files that an unreadable id is kept as, the first one first: a second damaged file never replaces the first.
constexpr int KeptAsideFiles = 9;

// Index 0 gives ".bak", 1 gives ".bak2" and 8 gives ".bak9"; there is no ".bak1".
fs::path KeptAside(int index) {
    return index == 0 ? Beside(".bak") : NewUserIdPath() += fmt::format(".bak{0}", index + 1);
}

fs::path FreeKeptAside() {
    for (int index = 0; index < KeptAsideFiles - 1; ++index)
        if (std::error_code unused; !fs::exists(KeptAside(index), unused))
            return KeptAside(index);
    // Reached when the first eight names are taken. The ninth is used whether or not it exists, so
    // only the latest of any further files is kept.
    return KeptAside(KeptAsideFiles - 1);
}

std::string NewKey() {
    return LaunchSettings::Text("UserId.NewKey");
}

std::string CloudKey() {
    return LaunchSettings::Text("UserId.CloudKey");
}

// The key depends on the device's model, name and graphics, so an old file can no longer be read
// once one of them changes. The order of the parts must stay as it is for the same reason.
std::string OldKey() {
    const DeviceInfo& device = PlatformTools::Device();
    return HashTools::Md5(device.Model + device.Name + device.Graphics.Name + device.Graphics.Vendor +
                          LaunchSettings::Text("UserId.LegacySalt"));
}

// Empty if the bytes hold no id.
std::string Decipher(const std::optional<Bytes>& stored, const std::string& key) {
    const Bytes id = CryptUtils::Transform(stored.value_or(Bytes()), AsBytes(key)).value_or(Bytes());
    // A wrong key can give bytes without an error, so a single byte of 0x80 or more rejects them
    // all. The ids made here are GUID text, which is plain ASCII.
    return std::ranges::all_of(id, [](uint8_t byte) { return byte < 0x80; }) ? std::string(AsText(id)) : "";
}

std::string ReadFile(const fs::path& file, const std::string& key) {
    std::optional<Bytes> stored;
    Guarded([&] { stored = Files::TryRead(file); });
    return Decipher(stored, key);
}

void StoreInCloud(std::string_view id) {
    PlatformTools::SetCloudValue(CloudUserIdKey,
                                 ToBase64(CryptUtils::Transform(AsBytes(id), AsBytes(CloudKey())).value_or(Bytes())));
    PlatformTools::SyncCloud();
}

void Store(const std::string& id) {
    // Goes first, so the cloud copy is handed over even if the file cannot be written.
    StoreInCloud(id);
    try {
        // Private while it is still empty, so that the id is never readable by others.
        Files::Write(Beside(".new"), {}, Files::Survives::Process);
        fs::permissions(Beside(".new"), fs::perms::owner_read | fs::perms::owner_write);
        // A failed transform throws here, so the rename is not reached and the existing file stays
        // as it was.
        Files::Write(Beside(".new"), CryptUtils::Transform(AsBytes(id), AsBytes(NewKey())).value());
        // Replaces the id file in one step, so an interrupted write damages only the ".new" file.
        fs::rename(Beside(".new"), NewUserIdPath());
    } catch (const std::exception& error) {
        Log::Exception(error);
        PlatformTools::ShowDialog("Error", "Not enough free space", "Exit",
                                  {Owner::None(), [](bool) { Runner::Exit(); }});
        // Thrown on so that SetId does not announce an id that was not saved, and the constructor
        // does not remove the old file.
        throw;
    }
}

} // namespace

UserIdManager::UserIdManager() : _id(ReadFile(NewUserIdPath(), NewKey())) {
    if (!_id.empty())
        return;
    // One failed read must not lose the account for good.
    std::error_code missing;
    const fs::path aside = FreeKeptAside();
    // On a first start there is no file to move: the error code takes that quietly, and only a
    // real move is logged.
    fs::rename(NewUserIdPath(), aside, missing);
    if (!missing)
        Log::Error("[UserId] {0} holds no id: it is kept as {1}", NewUserIdPath(), aside);

    std::string found = ReadFile(OldUserIdPath(), OldKey());
    const bool legacy = !found.empty();
    if (!legacy)
        found = Decipher(FromBase64(PlatformTools::GetCloudValue(CloudUserIdKey).value_or("")), CloudKey());
    _isNewUser = found.empty();
    SetId(found);
    // Removed only once SetId has stored the id; if that throws, the old file is still there for
    // the next start.
    if (legacy)
        fs::remove(OldUserIdPath(), missing);
}

void UserIdManager::SetId(std::string id) {
    if (id.empty())
        id = Guid::NewGuid().ToString();
    const bool changed = std::exchange(_id, id) != id;
    // Stores even an unchanged id, which renews both copies, and comes before the event, so
    // listeners hear only of an id that is saved.
    Store(id);
    if (changed)
        NewIdEvent(id);
}

void UserIdManager::DeleteUserId() {
    Guarded([] {
        for (const fs::path& file : {OldUserIdPath(), NewUserIdPath()})
            fs::remove(file);
        // The files set aside may still hold the id, so they go too. Removing a file that does not
        // exist is not an error.
        for (int index = 0; index < KeptAsideFiles; ++index)
            fs::remove(KeptAside(index));
        StoreInCloud("");
    });
}

} // namespace corvane
