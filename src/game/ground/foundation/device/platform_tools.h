#pragma once

#include "base/callback.h"
#include "game/ground/foundation/device/device.h"

// The one gateway from the game to the device. Callbacks run on the main thread, never inside the call that asked.
namespace corvane::PlatformTools {

// The boot code plugs the device in; everything else here throws without one.
void SetDevice(Ptr<IDevice> device);

const ApplicationInfo& Application();
const DeviceInfo& Device();

int GetSDKInt();
// A writable folder that backups leave out.
std::filesystem::path GetNoBackupPath();
std::filesystem::path GetExternalPath();
std::filesystem::path GetApkPath();
// A file of the package. Never throws.
std::optional<Bytes> ReadAsset(std::string_view name);
std::optional<std::string> GetStringExtra(std::string_view name);

int GetDisplayWidth();
int GetDisplayHeight();
float GetDPI();
bool IsExternalMusicPlaying();
void Vibrate(int64_t milliseconds);
// See IDevice. The handler is called on the main thread.
bool CallAudioFocusService(std::string_view method);
void SetAudioFocusHandler(Callback<void(const std::string& state)> handler);

bool IsWifiNetwork();
BatteryInfo Battery();
IProfiler& Profiler();
void SetGraphicsTier(int tier);
// Go through SleepUtils.
void SetSleepTimeout(int seconds);
void TryResetRotation();

void NeedRequestPermission(std::string_view permission, Callback<void(bool needed)> callback);
void RequestPermission(std::string_view permission, Callback<void(bool granted)> callback);

// This platform has no cloud store: it keeps nothing.
bool SyncCloud();
std::optional<std::string> GetCloudValue(std::string_view name);
void SetCloudValue(std::string_view name, std::string_view value);

void CopyToClipboard(const std::string& text);
std::string GetFromClipboadrd();
void OpenUrl(std::string_view url);
// In the social network's own application if that is installed, else in the browser.
void OpenFacebookUrl(std::string_view url);
void Toast(std::string_view message);
void SendEmail(std::string_view to, std::string_view subject, std::string_view text);
void ShowDialog(std::string_view title, std::string_view message, std::string_view okButton,
                Callback<void(bool ok)> callback);
void ShowDialog(std::string_view title, std::string_view message, std::string_view okButton,
                std::string_view cancelButton, Callback<void(bool ok)> callback);

} // namespace corvane::PlatformTools
