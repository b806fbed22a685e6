/*
 * Passes the game's calls on to the IDevice that SetDevice plugged in. Some functions only
 * forward, while others add a log line, a fallback or a translation of the answer. Callbacks are
 * wrapped by MainThread::PostingTo before the device gets them, because it may call them on any
 * thread.
 */
#include "game/ground/foundation/device/platform_tools.h"

#include "base/log.h"
#include "game/ground/foundation/dispatcher/main_thread.h"

namespace corvane::PlatformTools {
namespace {

Ptr<IDevice> device;

// The button's code becomes a bool before it is posted: -1 gives true, and any other code gives
// false.
IDevice::DialogCallback OkPressed(Callback<void(bool)> callback) {
    return [post = MainThread::PostingTo(std::move(callback))](int button) { post(button == IDevice::ButtonPositive); };
}

// What follows the network's domain. An address without the domain is taken to be the id already.
std::string_view FacebookGroupId(std::string_view url) {
    constexpr std::string_view domain = "facebook.com/";
    const size_t first = url.find(domain);
    if (first == url.npos)
        return url;
    // "facebook.com/123" gives "123". If the domain occurs twice, it is unclear where the id
    // starts, and the result is empty. The result points into `url`, so it must not outlive it.
    return first == url.rfind(domain) ? url.substr(first + domain.size()) : "";
}

} // namespace

// Takes the place of the device plugged in before. References got from Application, Device or
// Profiler came from that one, so do not keep them across this call.
void SetDevice(Ptr<IDevice> plugged) {
    device = std::move(plugged);
}

const ApplicationInfo& Application() {
    return device->Application();
}

bool IsWifiNetwork() {
    return device->IsWifiNetwork();
}

BatteryInfo Battery() {
    return device->Battery();
}

IProfiler& Profiler() {
    return device->Profiler();
}

void SetGraphicsTier(int tier) {
    device->SetGraphicsTier(tier);
}

void SetSleepTimeout(int seconds) {
    device->SetSleepTimeout(seconds);
}

void TryResetRotation() {
    device->TryResetRotation();
}

const DeviceInfo& Device() {
    return device->Info();
}

int GetSDKInt() {
    return device->GetSDKInt();
}

std::filesystem::path GetNoBackupPath() {
    return device->GetNoBackupFilesDir();
}

std::filesystem::path GetExternalPath() {
    const std::filesystem::path path = device->GetExternalPath();
    // A device without external storage answers with an empty path, which is replaced here by the
    // temporary cache folder.
    return path.empty() ? Application().TemporaryCachePath : path;
}

std::filesystem::path GetApkPath() {
    // This is the package folder that Application also names, not a single archive file.
    return Application().DataPath;
}

std::optional<Bytes> ReadAsset(std::string_view name) {
    try {
        // A null from the device comes back as it is, without a log line. An exception is logged
        // and becomes null, so the caller sees both alike.
        return device->ReadAsset(name);
    } catch (const std::exception&) {
        Log::Error("[TOOLS] ReadAsset(): Can't read {0}", name);
        return std::nullopt;
    }
}

std::optional<std::string> GetStringExtra(std::string_view name) {
    std::optional<std::string> value = device->GetStringExtra(name);
    Log::Info("GetStringExtra({0}) = {1}", name, value);
    return value;
}

int GetDisplayWidth() {
    return device->GetDisplayWidth();
}

int GetDisplayHeight() {
    return device->GetDisplayHeight();
}

float GetDPI() {
    return device->GetDPI();
}

bool IsExternalMusicPlaying() {
    const bool playing = device->IsExternalMusicPlaying();
    Log::Info("[TOOLS] IsExternalMusicActive: {0}", playing);
    return playing;
}

void Vibrate(int64_t milliseconds) {
    device->Vibrate(milliseconds);
}

bool CallAudioFocusService(std::string_view method) {
    return device->CallAudioFocusService(method);
}

void SetAudioFocusHandler(Callback<void(const std::string&)> handler) {
    // An empty handler goes to the device as an empty function, so only a real one is wrapped for
    // posting.
    device->SetAudioFocusHandler(handler ? std::function(MainThread::PostingTo(std::move(handler))) : nullptr);
}

void NeedRequestPermission(std::string_view permission, Callback<void(bool)> callback) {
    // The device may answer on another thread or before this call returns. Posting the answer
    // makes both cases look the same to the caller.
    device->NeedRequestPermission(permission, MainThread::PostingTo(std::move(callback)));
}

void RequestPermission(std::string_view permission, Callback<void(bool)> callback) {
    device->RequestPermission(permission, MainThread::PostingTo(std::move(callback)));
}

// True here does not mean that anything was stored: a value given to SetCloudValue is dropped, and
// GetCloudValue finds none.
bool SyncCloud() {
    return true;
}

std::optional<std::string> GetCloudValue(std::string_view) {
    return std::nullopt;
}

void SetCloudValue(std::string_view, std::string_view) {}

void CopyToClipboard(const std::string& text) {
    device->CopyToClipboard(text);
}

std::string GetFromClipboadrd() {
    return device->GetClipboard();
}

void OpenUrl(std::string_view url) {
    device->OpenUrl(url);
}

void OpenFacebookUrl(std::string_view url) {
    // The version is 0 for an application that is not installed, so 1 is the least that counts.
    // The id fills the same slot in either address.
    const bool installed = device->PackageVersion("com.facebook.katana") >= 1;
    device->OpenUrl(Args(installed ? "fb://page/{0}" : "https://www.facebook.com/{0}", FacebookGroupId(url)));
}

void Toast(std::string_view message) {
    device->Toast(message);
}

void SendEmail(std::string_view to, std::string_view subject, std::string_view text) {
    device->SendEmail(to, subject, text);
}

// Even with a single button the callback can get false, if the device reports any code but
// ButtonPositive.
void ShowDialog(std::string_view title, std::string_view message, std::string_view okButton,
                Callback<void(bool)> callback) {
    device->ShowAlertDialogOk(title, message, okButton, OkPressed(std::move(callback)));
}

// Shares OkPressed with the other overload, so the callback cannot tell the cancel button from
// another code that is not ButtonPositive.
void ShowDialog(std::string_view title, std::string_view message, std::string_view okButton,
                std::string_view cancelButton, Callback<void(bool)> callback) {
    device->ShowAlertDialogOkCancel(title, message, okButton, cancelButton, OkPressed(std::move(callback)));
}

} // namespace corvane::PlatformTools
